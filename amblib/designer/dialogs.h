// The designer's property dialogs. Each edits a record the editor loaded
// from the object's property block (a copy: the live control is never
// touched); OK takes the controls' values into the record, Cancel leaves
// it alone. A setting a dialog does not show stays as it was loaded, and a
// control that shows a stored value it cannot tell apart from another
// (a flag byte of 2, a sort mode of 7) writes it back unchanged unless the
// user changes the choice.
#pragma once
#include <windows.h>

#include "dialogids.h"
#include "fwdlg.h"
#include "lvrecords.h"
#include "palrecords.h"
#include "picitems.h"
#include "proprecords.h"
#include "spincore.h"
#include "splitprops.h"

namespace amb::designer {

// ---- Data exchange the records need ----------------------------------------

// A flag as a check box: checked when not 0; saving keeps the stored value
// while the box still shows it.
void DDX_Flag(CDataExchange* dx, int id, BOOL& flag);
// One bit of a style word as a check box.
void DDX_Bit(CDataExchange* dx, int id, DWORD& bits, DWORD bit);
// A radio group showing `shown` (the index the stored value means); saving
// stores the index only when the user chose another one.
void DDX_Choice(CDataExchange* dx, int firstId, LONG& stored, int shown);
// A colour as "R, G, B" text.
CString ColorText(COLORREF color);

// ---- 700 "Calendar Properties" and 800 "Calendar DropDown Properties" ---------

class CCalendarDialog : public CDialog {
public:
  CCalendarDialog(SPropCalendar& calendar, HWND owner);
  CCalendarDialog(SPropComboCal& combo, HWND owner);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void EnableStaticText();
  SPropCalendar& m_calendar;
  SPropComboCal* m_combo;  // 800 only
};

// ---- 101 "Spin Field Properties" --------------------------------------------------

class CSpinFieldDialog : public CDialog {
public:
  CSpinFieldDialog(spin::Settings& settings, HWND owner) : CDialog(IDD_SpinField, owner), m_settings(settings) {}

protected:
  // The four numbers are signed 32-bit; a decimal adjust outside -9..9 and
  // a minimum above the maximum are refused with the framework's message.
  void DoDataExchange(CDataExchange* dx) override;

private:
  spin::Settings& m_settings;
};

// ---- 1200 "Splitter Window Properties" ------------------------------------------

class CSplitterDialog : public CDialog {
public:
  CSplitterDialog(SPropSplitter& record, HWND owner) : CDialog(IDD_Splitter, owner), m_record(record) {}

protected:
  void DoDataExchange(CDataExchange* dx) override;

private:
  SPropSplitter& m_record;
};

// ---- 401 "Font Name Properties" ---------------------------------------------------

// Which fonts a font-name box lists: "AK:FontNamePrinter" and
// "AK:FontNameScreen", "YES" or "NO" each.
struct FontNameChoice {
  BOOL printer = 1;
  BOOL screen = 0;
};

class CFontNameDialog : public CDialog {
public:
  CFontNameDialog(FontNameChoice& choice, HWND owner) : CDialog(IDD_FontName, owner), m_choice(choice) {}

protected:
  // At least one kind of font must be chosen.
  void DoDataExchange(CDataExchange* dx) override;

private:
  FontNameChoice& m_choice;
};

// ---- 601 "Directory Properties" ---------------------------------------------------

class CDirectoryDialog : public CDialog {
public:
  CDirectoryDialog(CString& path, HWND owner) : CDialog(IDD_Directory, owner), m_path(path) {}

protected:
  void DoDataExchange(CDataExchange* dx) override;

private:
  CString& m_path;
};

// ---- 900 "Color Palette Properties" and 1000 "Color Palette DropDown Properties" --

class CPaletteDialog : public CDialog {
public:
  // dropDown: dialog 1000, whose palette is a combo box's drop-down part:
  // OK writes auto-size and drop-down as 1.
  CPaletteDialog(SPropPalette& record, bool dropDown, HWND owner);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void FillColors(int select);
  void FillMenu(int select);
  int Selected(int listId) const;
  void AddColor();
  void ChangeColor();
  void DeleteColor();
  void AddMenuEntry();
  void DeleteMenuEntry();
  bool PickColor(COLORREF& color);
  void DrawColorItem(const DRAWITEMSTRUCT& item);

  SPropPalette& m_record;
  bool m_bDropDown;
};

// ---- 501 "Picture Properties" --------------------------------------------------------

// The picture boxes' design-time entries ("AK:PicItems"): text, value and
// where each picture comes from. Entries are edited in the array itself,
// the editor's copy.
class CPictureDialog : public CDialog {
public:
  CPictureDialog(CPicItemArray& items, HWND owner) : CDialog(IDD_Picture, owner), m_items(items) {}

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void Fill(int select);
  int Selected() const;
  void ShowSelected();
  // The edits into `item` (its other load-flag bits kept); false, with
  // the user told, when they do not make an entry with a picture.
  bool Take(CPicItem& item);
  void Add();
  void Change();
  void Delete();
  void Move(int by);

  CPicItemArray& m_items;
};

// ---- The list-view sheets -------------------------------------------------------------

// Shows the sheet "cListView Properties" on the record; IDOK when confirmed.
INT_PTR RunListViewSheet(SPropHeaderListBox& record, HWND owner);
// "cListViewDropDown Properties": the list view's pages, "General" with the
// combo box's editable flag and picture.
INT_PTR RunListViewDropDownSheet(SPropCmbHeaderLB& record, HWND owner);

} // namespace amb::designer
