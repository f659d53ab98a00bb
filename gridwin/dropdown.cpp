// Drop-downs of the in-place editor (cellKind 2-5): each column's window
// (a list for kinds 2 and 3, a multi-line edit for 4, the host's own window
// for 5) lives hidden in the shared :DropDown pop-up; editing such a cell
// puts a :DropDownBtn beside the edit, and dropping shows the column's
// window in the pop-up under the cell.
//
// A kind-5 column made from a creation record starts with a list like kind
// 2 (the host fills it) until TBLM_SETHOSTDROPDOWN gives the host's window.
// Lists (id 1): WS_CHILD | 0x800081 (0x800083 with column flag 0x80: sorted),
// WS_VSCROLL with column flag 0x40. Edit (id 2): WS_CHILD | 0x800044
// (0xA00044 with 0x40). Both report to the pop-up, which passes WM_COMMAND
// ids 1 and 2 to chooseFromDropDown.
//
// An empty list is filled by the host when it drops: slot 19 (column id,
// table, focus row), or WM_USER + 1 to the parent (wParam the column id,
// lParam {table, focus row}). The item matching the editor's text is
// selected. A click on an item (a double click with option 0x100) or Enter
// chooses it: the text goes into the editor as typed text, all selected,
// TBLN_DROPDOWNSELECT follows and the pop-up closes. The multi-line edit
// (kind 4) starts with the editor's text; closing it puts its text back
// into the editor (TBLN_DROPDOWNSELECT when it changed). A host window
// (kind 5) is only shown and hidden: what it chooses it sets itself.
//
// Option bits of the column's extra3 (TBLM_SETCOLSTATE):
//   0x10  drop down as soon as the editor opens
//   0x20  the editor takes no typing: values come from the drop-down only
//   0x100 a double click chooses (a single click only selects)
//   0x200 the pop-up is as wide as the list's widest item (at least the cell)
//   0x400 no button: Alt+Down or F4 drops
//   0x800 a choice also commits the cell
#include "table.h"

#include <algorithm>
#include <string>

namespace gridwin {

namespace {

constexpr int kListId = 1, kEditId = 2;
constexpr DWORD kSortedList = 0x80, kScrolled = 0x40;

HWND g_droppedTable;  // the table whose column's window the pop-up shows

// Our own list: kinds 2 and 3, and 5 until the host gives its window.
bool isList(const ColumnData& c) { return c.cellKind >= 2 && c.cellKind != 4 && !c.hostDropDown; }

int editingIndex(const TableData* t) {
  int index = t->focusColumnId - TBL_COLUMN_ID_BASE;
  return t->editor && t->focusColumnId && index < t->columnCount ? index : -1;
}

LRESULT requestList(TableData* t, int index) {
  WORD id = WORD(TBL_COLUMN_ID_BASE + index);
  if (auto hook = TblDropDownListHook(t->hooks[TBLH_DROPDOWNLIST])) return hook(id, t->window, t->focusRow);
  TBLFETCHREQUEST request{t->window, t->focusRow};
  return SendMessageA(GetParent(t->window), WM_USER + 1, id, LPARAM(&request));
}

std::string windowText(HWND w) {
  int length = GetWindowTextLengthA(w);
  std::string text(size_t(std::max(length, 0)) + 1, '\0');
  text.resize(size_t(GetWindowTextA(w, text.data(), length + 1)));
  return text;
}

std::string listText(HWND list, LRESULT item) {
  LRESULT length = SendMessageA(list, LB_GETTEXTLEN, item, 0);
  if (length < 0) return std::string();
  std::string text(size_t(length) + 1, '\0');
  LRESULT got = SendMessageA(list, LB_GETTEXT, item, LPARAM(text.data()));
  text.resize(size_t(std::max<LRESULT>(got, 0)));
  return text;
}

LONG widestItem(HWND list) {
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(list, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  for (LRESULT i = 0, n = SendMessageA(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
    std::string s = listText(list, i);
    SIZE size{};
    GetTextExtentPoint32A(dc, s.data(), int(s.size()), &size);
    widest = std::max(widest, size.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return widest + GetSystemMetrics(SM_CXVSCROLL) + 8;
}

// Where the pop-up goes: under the cell (above it when the screen ends),
// at most a quarter of the screen high.
RECT popupRect(TableData* t, ColumnData& c, HWND dd) {
  RECT cell;
  GetWindowRect(t->editor, &cell);
  LONG screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  LONG width = cell.right - cell.left;
  LONG height = screenH / 4;
  if (isList(c)) {
    LRESULT items = std::max<LRESULT>(1, SendMessageA(dd, LB_GETCOUNT, 0, 0));
    LRESULT itemHeight = std::max<LRESULT>(1, SendMessageA(dd, LB_GETITEMHEIGHT, 0, 0));
    height = std::min<LONG>(height, LONG(items * itemHeight) + 2 * GetSystemMetrics(SM_CYBORDER) + 2);
    if (c.extra3 & 0x200) width = std::max(width, widestItem(dd));
  } else if (c.cellKind == 4) {
    height = std::min<LONG>(height, 6 * t->fullRowHeight);
  } else {
    RECT own;
    GetWindowRect(dd, &own);
    width = std::max<LONG>(width, own.right - own.left);
    height = std::min<LONG>(height, std::max<LONG>(own.bottom - own.top, t->fullRowHeight));
  }
  LONG y = cell.bottom + height <= screenH ? cell.bottom : cell.top - height;
  LONG x = std::clamp<LONG>(cell.left, 0, std::max<LONG>(0, screenW - width));
  return RECT{x, y, x + width, y + height};
}

void hidePopup() {
  HWND popup = dropDownPopup();
  g_droppedTable = nullptr;
  if (!popup) return;
  for (HWND child = GetWindow(popup, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ShowWindow(child, SW_HIDE);
  ShowWindow(popup, SW_HIDE);
}

// The editor gets the text as if typed: the row is marked edited.
void putIntoEditor(TableData*& t, int index, const std::string& text) {
  HWND w = t->window;
  HWND edit = editorEdit(t);
  if (!edit) return;
  SetWindowTextA(edit, text.c_str());
  SendMessageA(edit, EM_SETSEL, 0, -1);
  if (refresh(t, w)) notify(t, TBLN_DROPDOWNSELECT, TBL_COLUMN_ID_BASE + index);
}

void closeUp(TableData*& t, bool keepEditText) {
  int index = editingIndex(t);
  if (g_droppedTable != t->window) return;
  HWND dd = index >= 0 ? column(t, index).dropDown : nullptr;
  bool fromEdit = index >= 0 && column(t, index).cellKind == 4 && dd;
  std::string text = fromEdit ? windowText(dd) : std::string();
  hidePopup();
  HWND edit = editorEdit(t);
  if (fromEdit && keepEditText && edit && text != windowText(edit)) putIntoEditor(t, index, text);
}

void choose(TableData*& t, HWND list) {
  int index = editingIndex(t);
  LRESULT item = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (index < 0 || item < 0) return;
  std::string text = listText(list, item);
  HWND w = t->window;
  hidePopup();
  putIntoEditor(t, index, text);
  if (refresh(t, w) && t->editor && (column(t, index).extra3 & 0x800)) commit(t);
}

} // namespace

HWND createDropDownWindow(TableData* t, ColumnData& c) {
  HWND popup = dropDownPopup();
  bool scrolled = c.columnFlags & kScrolled;
  if (c.cellKind == 4)
    return CreateWindowExA(0, "EDIT", "", WS_CHILD | (scrolled ? 0xA00044 : 0x800044), 0, 0, 0, 0, popup,
                           HMENU(INT_PTR(kEditId)), t->instance, nullptr);
  if (c.cellKind >= 2) {
    DWORD style = WS_CHILD | ((c.columnFlags & kSortedList) ? 0x800083 : 0x800081) | (scrolled ? WS_VSCROLL : 0);
    HWND list = CreateWindowExA(0, "LISTBOX", "", style, 0, 0, 0, 0, popup, HMENU(INT_PTR(kListId)), t->instance,
                                nullptr);
    if (list) SendMessageA(list, WM_SETFONT, WPARAM(t->font), 0);
    return list;
  }
  return nullptr;
}

void freeDropDown(ColumnData& c) {
  HWND dd = c.dropDown;
  c.dropDown = nullptr;
  if (!dd || !IsWindow(dd)) return;
  if (GetParent(dd) == dropDownPopup() && IsWindowVisible(dd)) hidePopup();
  if (c.hostDropDown) {
    // The host's window stays the host's: handed back hidden.
    ShowWindow(dd, SW_HIDE);
    SetParent(dd, nullptr);
  } else {
    DestroyWindow(dd);
  }
  c.hostDropDown = 0;
}

LRESULT setCellKind(TableData*& t, int index, LONG kind) {
  if (kind < 0 || kind > 4) return 0;
  if (editingIndex(t) == index && !commit(t)) return 0;
  ColumnData& c = column(t, index);
  freeDropDown(c);
  c.cellKind = kind;
  c.internalFlags = kind == 1 ? c.internalFlags | 1 : c.internalFlags & ~DWORD(1);
  if (kind >= 2) {
    c.dropDown = createDropDownWindow(t, c);
    if (!c.dropDown) {
      notify(t, TBLN_ERROR, TBL_COLUMN_ID_BASE + index);
      return 0;
    }
  }
  return 1;
}

LRESULT setHostDropDown(TableData*& t, int index, HWND host) {
  if (!host || !IsWindow(host) || host == t->window || IsChild(host, t->window)) return 0;
  if (editingIndex(t) == index && !commit(t)) return 0;
  ColumnData& c = column(t, index);
  freeDropDown(c);
  c.cellKind = 5;
  c.hostDropDown = 1;
  c.internalFlags &= ~DWORD(1);
  ShowWindow(host, SW_HIDE);
  SetWindowLongA(host, GWL_STYLE, (GetWindowLongA(host, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
  SetParent(host, dropDownPopup());
  c.dropDown = host;
  return 1;
}

bool hasDropDownButton(TableData* t, int index) {
  ColumnData& c = column(t, index);
  return c.cellKind >= 2 && !(c.extra3 & 0x400);
}

bool dropDownReadOnly(TableData* t, int index) {
  ColumnData& c = column(t, index);
  return c.cellKind >= 2 && (c.extra3 & 0x20);
}

bool dropsAtOnce(TableData* t, int index) {
  ColumnData& c = column(t, index);
  return c.cellKind >= 2 && (c.extra3 & 0x10);
}

bool isDropped(TableData* t) { return g_droppedTable && g_droppedTable == t->window; }

void closeDropDown(TableData*& t) {
  if (isDropped(t)) closeUp(t, true);
}

void toggleDropDown(TableData*& t) {
  int index = editingIndex(t);
  if (index < 0) return;
  if (isDropped(t)) return closeUp(t, true);
  ColumnData& c = column(t, index);
  HWND dd = c.dropDown;
  HWND popup = dropDownPopup();
  if (!dd || !popup || !IsWindow(dd)) return;
  if (g_droppedTable && IsWindow(g_droppedTable)) hidePopup();
  HWND w = t->window;
  HWND edit = editorEdit(t);
  std::string current = edit ? windowText(edit) : std::string();
  if (c.cellKind == 4) {
    SetWindowTextA(dd, current.c_str());
  } else if (c.hostDropDown || SendMessageA(dd, LB_GETCOUNT, 0, 0) <= 0) {
    requestList(t, index);
    if (!refresh(t, w) || editingIndex(t) != index) return;
  }
  ColumnData& again = column(t, index);
  dd = again.dropDown;
  if (!dd || !IsWindow(dd)) return;
  if (isList(again))
    SendMessageA(dd, LB_SETCURSEL, WPARAM(SendMessageA(dd, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(current.c_str()))), 0);
  RECT r = popupRect(t, again, dd);
  SetWindowPos(popup, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  MoveWindow(dd, 0, 0, r.right - r.left, r.bottom - r.top, TRUE);
  ShowWindow(dd, SW_SHOWNA);
  g_droppedTable = w;
}

// The editor's keys while the pop-up shows a list; true when handled.
bool dropDownKey(TableData*& t, UINT vk) {
  int index = editingIndex(t);
  if (!isDropped(t) || index < 0) return false;
  ColumnData& c = column(t, index);
  HWND dd = c.dropDown;
  switch (vk) {
  case VK_ESCAPE:
    closeUp(t, false);
    return true;
  case VK_RETURN:
    if (isList(c)) choose(t, dd);
    else closeUp(t, true);
    return true;
  case VK_UP:
  case VK_DOWN: {
    if (!isList(c)) return false;
    LRESULT count = SendMessageA(dd, LB_GETCOUNT, 0, 0);
    LRESULT at = SendMessageA(dd, LB_GETCURSEL, 0, 0) + (vk == VK_DOWN ? 1 : -1);
    if (count > 0) SendMessageA(dd, LB_SETCURSEL, WPARAM(std::clamp<LRESULT>(at, 0, count - 1)), 0);
    return true;
  }
  }
  return false;
}

// WM_COMMAND of the pop-up's windows (ids 1 and 2).
void dropDownCommand(WPARAM wp, LPARAM lp) try {
  if (!g_droppedTable || !IsWindow(g_droppedTable)) return;
  TableData* t = tableOf(g_droppedTable);
  int index = t ? editingIndex(t) : -1;
  if (index < 0 || HWND(lp) != column(t, index).dropDown || !isList(column(t, index)) || LOWORD(wp) != kListId) return;
  bool doubleOnly = column(t, index).extra3 & 0x100;
  WORD code = HIWORD(wp);
  if (code == LBN_DBLCLK || (code == LBN_SELCHANGE && !doubleOnly)) choose(t, HWND(lp));
} catch (...) {
}

void dropDownButtonClicked(HWND button) try {
  HWND table = HWND(LONG_PTR(GetWindowLongA(button, 0)));
  TableData* t = table && IsWindow(table) ? tableOf(table) : nullptr;
  if (!t || !t->editor || GetParent(button) != t->editor) return;
  if (HWND edit = editorEdit(t); edit && GetFocus() != edit) SetFocus(edit);
  if (refresh(t, table)) toggleDropDown(t);
} catch (...) {
}

} // namespace gridwin
