// The header list box: a SysListView32 whose rows' texts live in the
// object (CHeaderRows), handed to the list view on request, sorted by a
// click on a column header; and CDlgHeaderLB, the window the host creates
// from "AK:cListView", which owns one and keeps it filling its client area.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "frame.h"
#include "fwctrl.h"
#include "lvimages.h"
#include "lvrecords.h"
#include "lvrows.h"
#include "lvsort.h"

class CHeaderListBox : public CListCtrl {
public:
  // notify: receives the forwarded clicks; named: the window they name
  // (its control id goes with them).
  CHeaderListBox(HWND notify, HWND named) : m_hNotify(notify), m_hNamed(named) {}

  BOOL CreateIn(HWND parent, const RECT& rect, UINT id);
  // The list of a combo box (the named window): a hidden pop-up owned by
  // it. Open, it holds the mouse capture and closes on a press outside its
  // window, on the button's release, on Alt+Up, Escape or the loss of the
  // focus; each close is reported once, as code 8 to the combo.
  BOOL CreateDropDown(const RECT& rect);
  // Shows the drop-down without activating it (the focus stays where it is).
  void Open();
  // Hides an open drop-down and reports it; nothing when it is closed.
  void CloseUp();
  bool IsOpen() const { return m_bOpen; }
  // Drops every row and column, then takes the settings.
  void SetProperties(const SPropHeaderListBox& record);

  // Rows by display index. InsertRow: the new index or -1.
  int InsertRow(int index, const char* label, int image, long value);
  BOOL DeleteRow(int index);
  BOOL DeleteAllRows();
  // mask: LVIF_TEXT (the text of `subItem`), LVIF_IMAGE, LVIF_PARAM (the value).
  BOOL SetRow(int index, int subItem, UINT mask, const char* text, int image, long value);
  // LVFI_STRING / LVFI_PARTIAL (and LVFI_WRAP) over the labels the object
  // keeps, ignoring case; other searches go to the list view. -1: none.
  int FindLabel(int start, UINT flags, const char* text) const;
  // The columns the list view has (its header's items).
  int ColumnCount() const;
  // The row's whole text (empty when it has none) and value; the item's
  // image. FALSE for an index outside the list.
  BOOL GetRow(int index, int subItem, CString* text, int* image, long* value) const;
  // The column's whole text, width and format. FALSE for no such column.
  BOOL GetColumnInfo(int column, CString* text, int* width, int* format) const;
  // Replaces every column with these.
  BOOL AssignColumns(const CColumnArray& columns);

  // The pictures: both image lists are made on first use and attached to
  // the list view (normal and small); each function keeps them in step.
  CImageListPair& Images() { return m_images; }
  // The new image's index, -1 on failure.
  int AddImage(const amb::CPicture* picture);

  CHeaderSortState& SortState() { return m_sort; }
  // Sorts by the sort state's column and order.
  BOOL SortRows();

  // Low 16 bits of the window style (the LVS_ bits).
  DWORD GetListStyle() const;
  BOOL ChangeListStyle(DWORD bits, BOOL set);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  // The row key the item at `index` carries; false for no such item.
  bool KeyOf(int index, int* key) const;
  void OnGetDispInfo(NMLVDISPINFOA& info) const;
  void OnColumnClick(const NMLISTVIEW& info);
  void OnBeginLabelEdit();
  void OnEndLabelEdit(const NMLVDISPINFOA& info);
  void ForwardClick(int code);
  LRESULT OnDropDownPress(WPARAM wParam, LPARAM lParam);
  void PassPressTo(HWND child, WPARAM wParam, POINT screen);
  void RetakeCapture();
  static int CompareRows(LPARAM keyA, LPARAM keyB, LPARAM self);
  void InsertColumns(const CColumnArray& columns);
  void AttachImages();
  void ReleaseImages();

  HWND m_hNotify;                  // gets the four clicks as WM_COMMAND
  HWND m_hNamed;                   // named in their lParam; a drop-down's combo
  mutable HWND m_hHeader = nullptr; // the list view's header, found on first use
  bool m_bRedraw = true;           // WM_SETREDRAW's last word
  bool m_bDropDown = false;        // the list of a combo box
  bool m_bOpen = false;            // a drop-down shown, its close not yet reported
  SPropHeaderListBox m_settings;   // as applied last
  CHeaderRows m_rows;              // every row's texts and value, by key
  CHeaderSortState m_sort;         // last sort column and order
  CImageListPair m_images;         // owned; the list view only shows them
  amb::LiveObject<CHeaderListBox> live_{this};
};

// The host-created window ("AK:cListView").
class CDlgHeaderLB : public CWnd {
public:
  CHeaderListBox* ListView() { return m_pList; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  ~CDlgHeaderLB() override;

private:
  LRESULT OnCreate(CREATESTRUCTA* cs);
  void FitList();

  CHeaderListBox* m_pList = nullptr;  // owned; filling the client area
  amb::LiveObject<CDlgHeaderLB> live_{this};
};

namespace amb {
// Sent by the window to itself after creation, and by the designer after a
// change of properties: the list is fitted to the client area again.
constexpr UINT LVM_AmbRefit = 0x600A;
} // namespace amb
