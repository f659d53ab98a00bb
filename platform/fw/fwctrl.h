// Objects over system controls: CListCtrl (SysListView32) and CEdit.
#pragma once
#include "fwwnd.h"

// Wraps a list view bound to m_hWnd. Most members send one message, passing their arguments as
// wParam and lParam unchanged.
class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
public:
  // Creates the list view (registering the common controls first).
  BOOL Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  // Sends a message even when no window is bound; m_hWnd is not checked.
  int GetItemCount() const { return (int)SendMessage(LVM_GETITEMCOUNT); }
  int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column) { return (BOOL)SendMessage(LVM_DELETECOLUMN, column); }
  int GetColumnWidth(int column) const { return (int)SendMessage(LVM_GETCOLUMNWIDTH, column); }
  // MAKELPARAM puts the width in the low word and 0 in the high word.
  BOOL SetColumnWidth(int column, int width) { return (BOOL)SendMessage(LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0)); }
  // Returns the new item's index, or -1 when the list view refuses the item.
  int InsertItem(const LVITEMA* item) { return (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)item); }
  int InsertItem(int index, const char* text, int image = -1);
  BOOL SetItem(const LVITEMA* item) { return (BOOL)SendMessage(LVM_SETITEMA, 0, (LPARAM)item); }
  // The caller sets mask, iItem and iSubItem first; only the fields named in mask are filled.
  BOOL GetItem(LVITEMA* item) const { return (BOOL)SendMessage(LVM_GETITEMA, 0, (LPARAM)item); }
  BOOL SetItemText(int index, int subItem, const char* text);
  CString GetItemText(int index, int subItem) const;
  BOOL SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  BOOL SetItemState(int index, UINT state, UINT mask);
  // Only the state bits in mask are returned.
  UINT GetItemState(int index, UINT mask) const { return (UINT)SendMessage(LVM_GETITEMSTATE, index, mask); }
  // A start of -1 searches from the first item; -1 comes back when no item matches.
  int GetNextItem(int start, int flags) const { return (int)SendMessage(LVM_GETNEXTITEM, start, flags); }
  BOOL DeleteItem(int index) { return (BOOL)SendMessage(LVM_DELETEITEM, index); }
  BOOL DeleteAllItems() { return (BOOL)SendMessage(LVM_DELETEALLITEMS); }
  // With partialOk TRUE, a partly visible item counts as visible and is not scrolled.
  BOOL EnsureVisible(int index, BOOL partialOk) { return (BOOL)SendMessage(LVM_ENSUREVISIBLE, index, partialOk); }
  COLORREF GetBkColor() const { return (COLORREF)SendMessage(LVM_GETBKCOLOR); }
  BOOL SetBkColor(COLORREF c) { return (BOOL)SendMessage(LVM_SETBKCOLOR, 0, c); }
  COLORREF GetTextColor() const { return (COLORREF)SendMessage(LVM_GETTEXTCOLOR); }
  BOOL SetTextColor(COLORREF c) { return (BOOL)SendMessage(LVM_SETTEXTCOLOR, 0, c); }
  COLORREF GetTextBkColor() const { return (COLORREF)SendMessage(LVM_GETTEXTBKCOLOR); }
  BOOL SetTextBkColor(COLORREF c) { return (BOOL)SendMessage(LVM_SETTEXTBKCOLOR, 0, c); }
  // LVSIL_NORMAL or LVSIL_SMALL; returns the list attached before.
  HIMAGELIST SetImageList(HIMAGELIST list, int which) { return (HIMAGELIST)SendMessage(LVM_SETIMAGELIST, which, (LPARAM)list); }
  HIMAGELIST GetImageList(int which) const { return (HIMAGELIST)SendMessage(LVM_GETIMAGELIST, which); }
  HWND GetEditControl() const { return (HWND)SendMessage(LVM_GETEDITCONTROL); }
  HWND GetHeaderCtrl() const { return (HWND)SendMessage(LVM_GETHEADER); }
  // Out pointers must not be NULL: a NULL one gives FALSE (or -1, 0)
  // without asking the list view.
  BOOL GetItemRect(int index, RECT* rect, UINT code) const;
  // The address of the by-value copy is sent. That is enough because SendMessage returns before
  // the copy goes out of scope.
  BOOL SetItemPosition32(int index, POINT point) { return (BOOL)SendMessage(LVM_SETITEMPOSITION32, index, (LPARAM)&point); }
  // Each getter below with a null out pointer sends nothing and returns its failure value.
  BOOL GetItemPosition(int index, POINT* point) const { return point ? (BOOL)SendMessage(LVM_GETITEMPOSITION, index, (LPARAM)point) : FALSE; }
  int GetStringWidth(const char* text) const { return text ? (int)SendMessage(LVM_GETSTRINGWIDTHA, 0, (LPARAM)text) : 0; }
  BOOL GetColumn(int column, LVCOLUMNA* col) const { return col ? (BOOL)SendMessage(LVM_GETCOLUMNA, column, (LPARAM)col) : FALSE; }
  BOOL SetColumn(int column, const LVCOLUMNA* col) { return col ? (BOOL)SendMessage(LVM_SETCOLUMNA, column, (LPARAM)col) : FALSE; }
  BOOL GetViewRect(RECT* rect) const { return rect ? (BOOL)SendMessage(LVM_GETVIEWRECT, 0, (LPARAM)rect) : FALSE; }
  int GetTopIndex() const { return (int)SendMessage(LVM_GETTOPINDEX); }
  int GetCountPerPage() const { return (int)SendMessage(LVM_GETCOUNTPERPAGE); }
  BOOL GetOrigin(POINT* point) const { return point ? (BOOL)SendMessage(LVM_GETORIGIN, 0, (LPARAM)point) : FALSE; }
  UINT GetSelectedCount() const { return (UINT)SendMessage(LVM_GETSELECTEDCOUNT); }
  // With start -1 the search begins at the first item. -1 is returned both when nothing is found
  // and when info is null.
  int FindItem(const LVFINDINFOA* info, int start = -1) const { return info ? (int)SendMessage(LVM_FINDITEMA, start, (LPARAM)info) : -1; }
  int HitTest(LVHITTESTINFO* info) const { return info ? (int)SendMessage(LVM_HITTEST, 0, (LPARAM)info) : -1; }
  BOOL Scroll(int dx, int dy) { return (BOOL)SendMessage(LVM_SCROLL, dx, dy); }
  // code is the list view's alignment value, passed as wParam.
  BOOL Arrange(UINT code) { return (BOOL)SendMessage(LVM_ARRANGE, code); }
  DWORD GetExtendedStyle() const { return (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE); }
  // Sets every extended style bit; the styles before.
  DWORD SetExtendedStyle(DWORD exStyle) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, exStyle); }

  // Sorts with a comparison of two items' data; the comparison may raise
  // framework exceptions: the sort then stops comparing and the exception
  // is raised again once the list view has returned.
  typedef int (*CompareFunc)(LPARAM data1, LPARAM data2, LPARAM context);
  // data1 and data2 are the items' lParam values, as set by SetItemData. A negative, zero or
  // positive result orders the pair. The list view's own result is returned only when no exception
  // was stored.
  BOOL SortItems(CompareFunc compare, LPARAM context);
};

// Wraps an edit control; each member sends a single EM_ message.
class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
public:
  BOOL Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  // 0 lets the control use its largest limit.
  void LimitText(int maxChars = 0) { SendMessage(EM_LIMITTEXT, maxChars); }
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  // The selection start is in the low word and the end in the high word.
  DWORD GetSel() const { return (DWORD)SendMessage(EM_GETSEL); }
  // With canUndo FALSE, the replacement cannot be undone.
  void ReplaceSel(const char* text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, (LPARAM)text); }
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, readOnly); }
  BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
  // Sets or clears the control's modified flag, which GetModify reads back.
  void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
};
