// The list view's in-place editor: a :Long frame over the focus cell
// holding a standard EDIT whose window procedure the table replaces.
//
// Its life: openEditor (validated focus move, frame and edit created over
// the cell, the cell's text loaded, the selection set, the focus given);
// typing (the first change sets internal 0x100000 and 0x400, and flags the
// row edited with TBLN_ROWEDITED when it was not); closeEditor after an
// accepted validation (commit, focus move, scrolling): a changed text is
// stored with the cell's modified bit, TBLN_CELLSTORED when the typing was
// the user's, the editor goes and TBLN_COMMITTED follows.
//
// Keys inside the editor: Enter commits; Esc puts the cell's text back and
// commits (nothing is stored); Tab / Shift+Tab commit and open the next /
// previous shown editable column of the row; Up / Down open the same
// column in the previous / next shown row. Everything else is the edit's.
#include "listview.h"

#include <algorithm>
#include <cstring>

namespace gridwin {

namespace {

constexpr int kEditId = 1;
constexpr int kButtonId = 2;
constexpr UINT kEditorResize = 1223;  // to the frame: wParam 0, lParam its client size

HWND tableOfFrame(HWND frame) { return HWND(LONG_PTR(GetWindowLongA(frame, 0))); }

TableData* tableOfEdit(HWND edit, HWND* table) {
  HWND frame = GetParent(edit);
  *table = frame ? tableOfFrame(frame) : nullptr;
  TableData* t = *table && IsWindow(*table) ? tableOf(*table) : nullptr;
  return t && t->editor == frame ? t : nullptr;
}

int focusIndex(const TableData* t) {
  int index = t->focusColumnId - TBL_COLUMN_ID_BASE;
  return t->focusColumnId && index < t->columnCount ? index : -1;
}

bool shownEditable(TableData* t, int index) {
  DWORD f = column(t, index).columnFlags;
  return (f & (TBLCF_VISIBLE | TBLCF_EDITABLE)) == (TBLCF_VISIBLE | TBLCF_EDITABLE);
}

// A column whose typing could not be kept: no capacity (EM_LIMITTEXT 0
// would mean "no limit" and the text would be cut to nothing at store),
// not editable, or holding counted bytes rather than text.
bool readOnlyColumn(TableData* t, int index) {
  ColumnData& c = column(t, index);
  return c.maxDataLength <= 0 || !(c.columnFlags & TBLCF_EDITABLE) || c.dataType == 1 || dropDownReadOnly(t, index);
}

void applyLimit(TableData* t, HWND edit, int index) {
  bool readOnly = readOnlyColumn(t, index);
  SendMessageA(edit, EM_SETREADONLY, readOnly, 0);
  SendMessageA(edit, EM_LIMITTEXT, readOnly ? 1 : column(t, index).maxDataLength, 0);
}

void setEditText(TableData* t, HWND edit, const char* text) {
  t->editorLoading = true;
  SetWindowTextA(edit, text);
  t->editorLoading = false;
}

// The cell's text of the focus row, NUL-terminated, in a block the caller
// frees; nullptr when out of memory.
char* cellText(TableData* t, LONG row, int index) {
  CellView c;
  bool has = t->store && column(t, index).dataType != 1 && t->store->cell(row, index, c);
  DWORD length = has ? c.length : 0;
  auto* text = static_cast<char*>(tableAlloc(t, length + 1));
  if (!text) return nullptr;
  if (length) std::memcpy(text, c.value, length);
  text[length] = 0;
  return text;
}

char* editText(TableData* t, HWND edit) {
  int length = GetWindowTextLengthA(edit);
  auto* text = static_cast<char*>(tableAlloc(t, length + 1));
  if (text) GetWindowTextA(edit, text, length + 1);
  return text;
}

// The first change of the text by the user.
void edited(TableData*& t) {
  if (t->editorLoading || (t->tableFlags & TF_ROWEDITED)) {
    if (!t->editorLoading) t->tableFlags |= TF_EDITTEXTSET;
    return;
  }
  t->tableFlags |= TF_EDITTEXTSET | TF_ROWEDITED;
  if (!t->store || (t->store->flags(t->focusRow) & TBL_ROW_EDITED)) return;
  t->store->changeFlags(t->focusRow, TBL_ROW_EDITED, true);
  notify(t, TBLN_ROWEDITED, t->focusColumnId);
}

void focusChanged(TableData*& t, bool gaining, HWND partner) {
  HWND w = t->window;
  HWND columnWnd = columnWindowOfId(t, t->focusColumnId);
  (gaining ? t->focusEntering : t->focusLeaving) = columnWnd;
  t->focusPartner = partner;
  notify(t, gaining ? TBLN_SETFOCUS : TBLN_KILLFOCUS, t->focusColumnId);
  if (refresh(t, w)) t->focusEntering = t->focusLeaving = t->focusPartner = nullptr;
}

LONG nextShownRow(TableData*& t, LONG row, int step) {
  bool split = isSplitRow(row);
  for (LONG r = row + step;; r += step) {
    if (step > 0 && !split && !fetchOpenRangeUpTo(t, r)) return TBL_ROW_SCRATCH;
    if (!t || !inRange(t, r)) return TBL_ROW_SCRATCH;
    if (!(rowFlags(t, r) & TBL_ROW_HIDDEN)) return r;
  }
}

int nextEditableColumn(TableData* t, int index, int step) {
  int pos = 0;
  while (pos < t->columnCount && t->order[pos] != index) ++pos;
  for (pos += step; pos >= 0 && pos < t->columnCount; pos += step)
    if (shownEditable(t, t->order[pos])) return t->order[pos];
  return -1;
}

// Esc: the cell's own text comes back and nothing will be stored.
void undo(TableData* t, HWND edit) {
  int index = focusIndex(t);
  if (index < 0) return;
  if (char* text = cellText(t, t->focusRow, index)) {
    setEditText(t, edit, text);
    tableFree(text);
  }
  t->tableFlags &= ~(TF_EDITTEXTSET | TF_ROWEDITED);
}

// The editor's keys; true when handled.
bool editorKey(TableData*& t, HWND edit, UINT vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  LONG row = t->focusRow;
  int index = focusIndex(t);
  switch (vk) {
  case VK_RETURN:
    commit(t);
    return true;
  case VK_ESCAPE:
    undo(t, edit);
    commit(t);
    return true;
  case VK_TAB: {
    if (ctrl) return false;
    int next = nextEditableColumn(t, index, shift ? -1 : 1);
    if (next >= 0) openEditor(t, row, next, -1, -1, nullptr);
    else commit(t);
    return true;
  }
  case VK_UP:
  case VK_DOWN: {
    if (GetWindowLongA(edit, GWL_STYLE) & ES_MULTILINE) return false;
    LONG next = nextShownRow(t, row, vk == VK_DOWN ? 1 : -1);
    if (t && next != TBL_ROW_SCRATCH) openEditor(t, next, index, -1, -1, nullptr);
    return true;
  }
  }
  return false;
}

LRESULT CALLBACK EditProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    HWND table;
    TableData* t = tableOfEdit(edit, &table);
    // The edit's own procedure is its class's: it still runs for an edit
    // that is being destroyed after the table let go of it.
    auto original = WNDPROC(GetClassLongPtrA(edit, GCLP_WNDPROC));
    if (!t) return CallWindowProcA(original, edit, msg, wp, lp);
    switch (msg) {
    case WM_GETDLGCODE:
      return CallWindowProcA(original, edit, msg, wp, lp) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (dropDownKey(t, UINT(wp)) || (wp == VK_F4 && (toggleDropDown(t), true))) return 0;
      if (refresh(t, table) && editorKey(t, edit, UINT(wp))) return 0;
      break;
    case WM_SYSKEYDOWN:
      if (wp == VK_DOWN || wp == VK_UP) {
        toggleDropDown(t);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wp == '\r' || wp == '\t' || wp == 27) return 0;  // handled at WM_KEYDOWN
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      LRESULT r = CallWindowProcA(original, edit, msg, wp, lp);
      if (refresh(t, table) && t->editor == GetParent(edit)) focusChanged(t, msg == WM_SETFOCUS, HWND(wp));
      return r;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE: {
      if (msg == WM_MOUSEMOVE && GetCapture() != edit) break;
      DWORD before = DWORD(SendMessageA(edit, EM_GETSEL, 0, 0));
      LRESULT r = CallWindowProcA(original, edit, msg, wp, lp);
      if (IsWindow(edit) && DWORD(SendMessageA(edit, EM_GETSEL, 0, 0)) != before && refresh(t, table))
        notify(t, TBLN_EDITSELCHANGE, t->focusColumnId);
      return r;
    }
    }
    return CallWindowProcA(original, edit, msg, wp, lp);
  } catch (...) {
    return 0;
  }
}

// The edit fills the frame, less the drop-down button at its right.
void placeChildren(HWND frame, int width, int height) {
  HWND edit = GetDlgItem(frame, kEditId);
  HWND button = GetDlgItem(frame, kButtonId);
  int buttonWidth = button ? std::min(GetSystemMetrics(SM_CXVSCROLL), width / 2) : 0;
  if (edit) MoveWindow(edit, 0, 0, width - buttonWidth, height, TRUE);
  if (button) MoveWindow(button, width - buttonWidth, 0, buttonWidth, height, TRUE);
}

// The frame's messages other than those it passes to its edit.
LRESULT frameMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  HWND edit = GetDlgItem(w, kEditId);
  HWND table = tableOfFrame(w);
  switch (msg) {
  case WM_SETFOCUS:
    if (edit) SetFocus(edit);
    return 0;
  case WM_SIZE:
  case kEditorResize:
    placeChildren(w, LOWORD(lp), HIWORD(lp));
    return 0;
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORSTATIC:
    if (table && IsWindow(table)) return SendMessageA(table, msg, wp, lp);
    break;
  case WM_COMMAND:
    if (LOWORD(wp) == kEditId && HIWORD(wp) == EN_CHANGE && table && IsWindow(table)) {
      TableData* t = tableOf(table);
      if (t && t->editor == w) edited(t);
      return 0;
    }
    break;
  case EM_LIMITTEXT:
    // 1091 passes the column's new capacity: 0 makes the editor read-only.
    if (TableData* t = table && IsWindow(table) ? tableOf(table) : nullptr; t && edit && focusIndex(t) >= 0) {
      applyLimit(t, edit, focusIndex(t));
      return 0;
    }
    break;
  case WM_DESTROY:
    if (TableData* t = table && IsWindow(table) ? tableOf(table) : nullptr; t && t->editor == w) t->editor = nullptr;
    return 0;
  }
  bool editMessage = (msg >= EM_GETSEL && msg <= EM_GETIMESTATUS) || (msg >= WM_CUT && msg <= WM_CLEAR);
  if (editMessage && edit) return SendMessageA(edit, msg, wp, lp);
  return DefWindowProcA(w, msg, wp, lp);
}

HWND createFrame(TableData* t, const RECT& r) {
  char cls[28];
  lstrcpyA(cls, t->classPrefix);
  lstrcatA(cls, ":Long");
  HWND frame = CreateWindowExA(0, cls, "", WS_CHILD | WS_CLIPCHILDREN, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, listOf(t)->clip, nullptr, t->instance, nullptr);
  if (frame) SetWindowLongA(frame, 0, LONG(LONG_PTR(t->window)));
  return frame;
}

HWND createEdit(TableData* t, HWND frame, const RECT& r) {
  DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
  if (t->linesPerRow > 1) style |= ES_MULTILINE | ES_AUTOVSCROLL;
  return CreateWindowExA(0, "EDIT", "", style, 0, 0, r.right - r.left, r.bottom - r.top, frame,
                         HMENU(INT_PTR(kEditId)), t->instance, nullptr);
}

void select(HWND edit, LONG selStart, LONG selEnd, const POINT* click, HWND clip) {
  if (click) {
    POINT p = *click;
    MapWindowPoints(clip, edit, &p, 1);
    LRESULT at = SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(std::max<LONG>(p.x, 0), std::max<LONG>(p.y, 0)));
    WORD caret = LOWORD(at);
    SendMessageA(edit, EM_SETSEL, caret, caret);
  } else if (selStart < 0) {
    SendMessageA(edit, EM_SETSEL, 0, -1);
  } else {
    SendMessageA(edit, EM_SETSEL, selStart, selEnd);
  }
}

// The frame and its edit over the focus cell, loaded with its text.
bool build(TableData*& t, LONG row, int index, const RECT& r) {
  HWND frame = createFrame(t, r);
  HWND edit = frame ? createEdit(t, frame, r) : nullptr;
  char* text = edit ? cellText(t, row, index) : nullptr;
  if (!text) {
    if (frame) DestroyWindow(frame);
    notify(t, TBLN_ERROR, TBL_COLUMN_ID_BASE + index);
    return false;
  }
  SendMessageA(edit, WM_SETFONT, WPARAM(t->font), 0);
  if (hasDropDownButton(t, index)) {
    HWND button = CreateWindowExA(0, ":DropDownBtn", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame,
                                  HMENU(INT_PTR(kButtonId)), g_instance, nullptr);
    if (button) SetWindowLongA(button, 0, LONG(LONG_PTR(t->window)));
    placeChildren(frame, r.right - r.left, r.bottom - r.top);
  }
  t->editProc = WNDPROC(SetWindowLongPtrA(edit, GWLP_WNDPROC, LONG_PTR(EditProc)));
  t->editorProc = WNDPROC(GetWindowLongPtrA(frame, GWLP_WNDPROC));
  t->editor = frame;
  t->tableFlags &= ~(TF_EDITTEXTSET | TF_ROWEDITED);
  setEditText(t, edit, text);
  tableFree(text);
  SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
  applyLimit(t, edit, index);
  return true;
}

} // namespace

HWND editorEdit(const TableData* t) { return t->editor ? GetDlgItem(t->editor, kEditId) : nullptr; }

bool editingCell(TableData* t, LONG row, int index) {
  return t->editor && row == t->focusRow && index == focusIndex(t);
}

bool openEditor(TableData*& t, LONG row, int index, LONG selStart, LONG selEnd, const POINT* click) {
  if (!t->listData || index < 0 || index >= t->columnCount) return false;
  if (!(column(t, index).columnFlags & TBLCF_VISIBLE)) return false;
  HWND w = t->window;
  WORD id = WORD(TBL_COLUMN_ID_BASE + index);
  if (!editingCell(t, row, index)) {
    if (!moveFocus(t, row, id) || !refresh(t, w) || !t->listData) return false;
    if (t->editor && !editingCell(t, row, index)) return false;  // the host moved the focus meanwhile
  }
  if (!t->editor) {
    if (column(t, index).dataType == 1 || !t->view.scrollIntoView) return false;
    t->view.scrollIntoView(t, row, index, 0);
    int got = fetchRow(t, row);
    RECT r;
    if (!refresh(t, w) || got != 1 || !t->listData || !t->view.cellRect(t, row, index, &r)) return false;
    if (!build(t, row, index, r)) return false;
  }
  HWND edit = editorEdit(t);
  bool opened = !IsWindowVisible(t->editor);
  select(edit, selStart, selEnd, click, listOf(t)->clip);
  ShowWindow(t->editor, SW_SHOW);
  SetFocus(edit);
  if (!refresh(t, w) || !t->editor) return false;
  if (opened && dropsAtOnce(t, index)) toggleDropDown(t);
  return refresh(t, w) && t->editor != nullptr;
}

void closeEditor(TableData*& t) {
  HWND w = t->window;
  closeDropDown(t);  // a multi-line drop-down gives its text back first
  if (!refresh(t, w)) return;
  HWND frame = t->editor;
  if (!frame) return;
  HWND edit = editorEdit(t);
  int index = focusIndex(t);
  LONG row = t->focusRow;
  bool store = (t->tableFlags & TF_EDITTEXTSET) && edit && index >= 0;
  bool typed = t->tableFlags & TF_ROWEDITED;
  char* text = store ? editText(t, edit) : nullptr;
  t->tableFlags &= ~(TF_EDITTEXTSET | TF_ROWEDITED);
  t->editor = nullptr;
  HWND focus = GetFocus();
  if (focus == edit || focus == frame) SetFocus(w);
  DestroyWindow(frame);
  if (!refresh(t, w)) return tableFree(text);
  if (text) {
    // The column's own store: case conversion and the capacity apply.
    LONG context = t->contextRow;
    t->contextRow = row;
    bool stored = SendMessageA(columnWindow(t, index), TBLM_SETCELLTEXT, 0, LPARAM(text));
    tableFree(text);
    if (!refresh(t, w)) return;
    if (stored) t->store->setCellModified(row, index, true);
    t->contextRow = context;
    if (stored && typed) notify(t, TBLN_CELLSTORED, TBL_COLUMN_ID_BASE + index);
    if (!refresh(t, w)) return;
  }
  notify(t, TBLN_COMMITTED, TBL_COLUMN_ID_BASE + index);
}

void fillEditor(TableData* t, const char* text) {
  HWND edit = editorEdit(t);
  if (!edit) return;
  setEditText(t, edit, text);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  t->tableFlags |= TF_EDITTEXTSET;
}

LRESULT editorColors(TableData*& t, HDC dc) {
  HWND w = t->window;
  int index = focusIndex(t);
  HWND col = index >= 0 ? columnWindow(t, index) : nullptr;
  HBRUSH brush = nullptr;
  if (auto hook = TblCellBrushHook(t->hooks[TBLH_CELLBRUSH])) {
    brush = hook(w, dc, col);
    if (!refresh(t, w)) return 0;
  }
  if (!brush) brush = t->windowBrush;
  LOGBRUSH lb{};
  if (GetObjectA(brush, sizeof lb, &lb) && lb.lbStyle == BS_SOLID) SetBkColor(dc, lb.lbColor);
  if (col) {
    LONG context = t->contextRow;
    t->contextRow = t->focusRow;
    COLORREF color = COLORREF(SendMessageA(col, TBLM_GETCELLCOLOR, 0, 0));
    if (!refresh(t, w)) return LRESULT(brush);
    t->contextRow = context;
    SetTextColor(dc, color);
  }
  return LRESULT(brush);
}

void placeEditor(TableData* t) {
  int index = focusIndex(t);
  RECT r;
  if (!t->editor || index < 0 || !t->view.cellRect || !t->view.cellRect(t, t->focusRow, index, &r)) return;
  RECT client;
  GetClientRect(t->editor, &client);
  SendMessageA(t->editor, kEditorResize, 0, MAKELPARAM(client.right, client.bottom));
  MoveWindow(t->editor, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

LRESULT CALLBACK EditorFrameProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    return frameMessage(w, msg, wp, lp);
  } catch (...) {
    return 0;
  }
}

} // namespace gridwin
