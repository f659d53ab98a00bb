// Form views (view types 2-4): the focus row shown as one control per
// shown column on the :FormClip pane, the navigation buttons and the row
// caption above them, and the cell types (check box, radio-button group)
// whose controls store database values.
//
// Layout: the buttons "<<" "<" ">" ">>" "<>" (ids 0x7FF6-0x7FFA, 20 x 20)
// stand in a bar at the top of the pane with the caption "Row: n of: m"
// beside them. Below, in display order, each shown column's control: at
// its form position when column flag 0x20000 is set (view 2 adds the form
// origin, slot 24: the corner under the bar), otherwise one under the
// other at the left margin, the column title painted to its left. View 4
// sizes the table to its content and has no scroll bars.
//
// Controls: an EDIT (four rows high and multi-line with 0x100000), a
// "ZQCtrlCheckBox" (label from the value data) or a "ZQCtrlGroupBox" of
// "ZQCtrlRadioButton"s, all of the host runtime's classes. Loading a row
// sets the controls without storing anything; a click or an edit change
// stores the database value in the focus row's cell (modified bit), marks
// the row edited and sends TBLN_CELLEDITED, then on the row's first change
// TBLN_ROWEDITED. A row whose cell matches no radio button shows the
// group's default button (extra1) checked; nothing is stored until the
// user chooses.
#include "celltype.h"
#include "hosttools.h"
#include "table.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gridwin {

namespace {

constexpr int kButtonFirst = 0x7FF6;
constexpr int kButtonCount = 5;
constexpr int kButtonSize = 20;
constexpr int kMargin = 5;
constexpr int kBarHeight = kButtonSize + 2 * 3;
constexpr DWORD kTypeRadio = 0x40000;
constexpr DWORD kTypeCheck = 0x80000;
constexpr DWORD kTall = 0x100000;
constexpr DWORD kIgnoreCase = 0x200000;
constexpr DWORD kFormPositioned = 0x20000;
constexpr DWORD kControlDisabled = 0x20;
constexpr UINT kStringRow = 10008, kStringOf = 10007;

struct FormView {
  HWND container;
  HWND clip;
  HWND buttons[kButtonCount];
  bool loading;  // controls being filled from the row: their changes are no edits
  bool storing;  // a control's value going into the cell: no reload
  LONG labelWidth;
  POINT scroll;  // how far the pane is scrolled (views 2 and 3)
};

FormView* formOf(TableData* t) { return static_cast<FormView*>(t->formData); }


const char* valueData(ColumnData& c) { return static_cast<const char*>(c.valueData); }

bool sameValue(const ColumnData& c, std::string_view a, std::string_view b) {
  std::string x(a), y(b);
  return (c.columnFlags & kIgnoreCase) ? lstrcmpiA(x.c_str(), y.c_str()) == 0 : HtTextEqual(x.c_str(), y.c_str());
}

SIZE textSize(TableData* t, std::string_view text) {
  HDC dc = GetDC(t->window);
  HGDIOBJ old = SelectObject(dc, t->font ? HGDIOBJ(t->font) : GetStockObject(SYSTEM_FONT));
  SIZE size{0, t->charHeight};
  if (!text.empty()) GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(t->window, dc);
  return size;
}

// --- the controls ------------------------------------------------------------------

HWND makeChild(TableData* t, HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h,
               int id) {
  HWND c = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, HMENU(INT_PTR(id)),
                           t->instance, nullptr);
  if (c) SendMessageA(c, WM_SETFONT, WPARAM(t->font), 0);
  return c;
}

HWND makeRadioGroup(TableData* t, ColumnData& c, int id) {
  RadioGroupValues v = readRadioGroup(valueData(c), c.valueDataLength);
  LONG row = t->fullRowHeight;
  HWND group = makeChild(t, formOf(t)->clip, "ZQCtrlGroupBox", std::string(v.label).c_str(), BS_GROUPBOX, 0, 0, 0,
                         3 * row, id);
  if (!group) return nullptr;
  LONG x = kMargin;
  for (size_t i = 0; i < v.buttons.size(); ++i) {
    LONG label = textSize(t, v.buttons[i].label).cx;
    DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    makeChild(t, group, "ZQCtrlRadioButton", std::string(v.buttons[i].label).c_str(), style, x, row, label + 40, row,
              int(i + 1));
    x += label + 45;
  }
  MoveWindow(group, 0, 0, x + kMargin, 3 * row, FALSE);
  return group;
}

HWND makeControl(TableData* t, int index) {
  ColumnData& c = column(t, index);
  int id = TBL_COLUMN_ID_BASE + index;
  LONG row = t->fullRowHeight;
  if (c.columnFlags & kTypeRadio) return makeRadioGroup(t, c, id);
  if (c.columnFlags & kTypeCheck) {
    CheckBoxValues v = readCheckBox(valueData(c), c.valueDataLength);
    return makeChild(t, formOf(t)->clip, "ZQCtrlCheckBox", std::string(v.label).c_str(),
                     BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0, 0, textSize(t, v.label).cx + 40, row, id);
  }
  bool tall = c.columnFlags & kTall;
  DWORD style = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | (tall ? ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL : 0);
  bool readOnly = !(c.columnFlags & TBLCF_EDITABLE) || c.maxDataLength <= 0 || c.dataType == 1;
  if (readOnly) style |= ES_READONLY;
  HWND edit = makeChild(t, formOf(t)->clip, "EDIT", "", style, 0, 0, c.width, tall ? 4 * row : row, id);
  if (edit && !readOnly) SendMessageA(edit, EM_LIMITTEXT, c.maxDataLength, 0);
  return edit;
}

void destroyControl(ColumnData& c) {
  if (c.cellControl && IsWindow(c.cellControl)) DestroyWindow(c.cellControl);
  c.cellControl = nullptr;
}

void enableControl(ColumnData& c) {
  bool buttonType = c.columnFlags & (kTypeRadio | kTypeCheck);
  bool enabled = !(c.columnFlags & kControlDisabled) && (!buttonType || (c.columnFlags & TBLCF_EDITABLE));
  if (!c.cellControl) return;
  EnableWindow(c.cellControl, enabled);
  for (HWND b = GetWindow(c.cellControl, GW_CHILD); b; b = GetWindow(b, GW_HWNDNEXT)) EnableWindow(b, enabled);
}

POINT formOrigin(TableData* t) {
  POINT p{0, 0};
  if (t->viewType == 2 && t->view.view24) t->view.view24(t, &p);
  return p;
}

// Controls made for every shown column (none for hidden ones) and placed.
void layoutControls(TableData* t) {
  FormView* fv = formOf(t);
  LONG labels = 0;
  for (int i = 0; i < t->columnCount; ++i)
    if (column(t, i).columnFlags & TBLCF_VISIBLE) labels = std::max(labels, textSize(t, column(t, i).title ? column(t, i).title : "").cx);
  fv->labelWidth = labels ? labels + 2 * kMargin : kMargin;
  LONG y = kBarHeight + kMargin;
  POINT origin = formOrigin(t);
  for (int pos = 0; pos < t->columnCount; ++pos) {
    int index = t->order[pos];
    ColumnData& c = column(t, index);
    if (!(c.columnFlags & TBLCF_VISIBLE)) {
      destroyControl(c);
      continue;
    }
    if (!c.cellControl) c.cellControl = makeControl(t, index);
    if (!c.cellControl) continue;  // the form shows nothing for it
    enableControl(c);
    RECT r;
    GetWindowRect(c.cellControl, &r);
    LONG w = r.right - r.left, h = r.bottom - r.top;
    if ((c.columnFlags & kFormPositioned) && t->viewType != 4) {
      MoveWindow(c.cellControl, c.formX + origin.x, c.formY + origin.y, w, h, TRUE);
    } else {
      MoveWindow(c.cellControl, fv->labelWidth, y, w, h, TRUE);
      y += h + kMargin;
    }
  }
}

// View 4: the table is as large as what the form shows.
void fitTableToContent(TableData* t) {
  FormView* fv = formOf(t);
  RECT content{0, 0, kMargin + kButtonCount * (kButtonSize + 2), kBarHeight};
  for (int i = 0; i < t->columnCount; ++i)
    if (HWND c = column(t, i).cellControl) {
      RECT r;
      GetWindowRect(c, &r);
      MapWindowPoints(nullptr, fv->clip, reinterpret_cast<POINT*>(&r), 2);
      UnionRect(&content, &content, &r);
    }
  RECT window{0, 0, content.right + kMargin, content.bottom + kMargin};
  AdjustWindowRectEx(&window, GetWindowLongA(t->window, GWL_STYLE), FALSE, GetWindowLongA(t->window, GWL_EXSTYLE));
  SetWindowPos(t->window, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- a row in the controls ---------------------------------------------------------

std::string cellText(TableData* t, LONG row, int index) {
  CellView c;
  if (!t->store || column(t, index).dataType == 1 || !t->store->cell(row, index, c)) return std::string();
  return std::string(reinterpret_cast<const char*>(c.value), c.length);
}

void showValue(ColumnData& c, const std::string& text) {
  if (c.columnFlags & kTypeCheck) {
    CheckBoxValues v = readCheckBox(valueData(c), c.valueDataLength);
    SendMessageA(c.cellControl, BM_SETCHECK, sameValue(c, text, v.on) ? BST_CHECKED : BST_UNCHECKED, 0);
  } else if (c.columnFlags & kTypeRadio) {
    RadioGroupValues v = readRadioGroup(valueData(c), c.valueDataLength);
    size_t chosen = v.buttons.size();
    for (size_t i = 0; i < v.buttons.size() && chosen == v.buttons.size(); ++i)
      if (sameValue(c, text, v.buttons[i].value)) chosen = i;
    if (chosen == v.buttons.size() && c.extra1 < v.buttons.size()) chosen = c.extra1;  // out of range: no default
    for (size_t i = 0; i < v.buttons.size(); ++i)
      SendMessageA(GetDlgItem(c.cellControl, int(i + 1)), BM_SETCHECK, i == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
  } else {
    SetWindowTextA(c.cellControl, text.c_str());
  }
}

void updateButtons(TableData* t) {
  FormView* fv = formOf(t);
  bool has = inRange(t, t->focusRow);
  bool notFirst = has && t->focusRow > (isSplitRow(t->focusRow) ? t->splitFirst : t->rangeFirst);
  bool notLast = has && (t->focusRow < (isSplitRow(t->focusRow) ? t->splitLast : t->rangeLast) ||
                         (t->tableFlags & TF_OPENRANGE));
  const bool enabled[kButtonCount] = {notFirst, notFirst, notLast, notLast, true};
  for (int i = 0; i < kButtonCount; ++i) EnableWindow(fv->buttons[i], enabled[i]);
  RECT caption{kMargin + kButtonCount * (kButtonSize + 2) + kMargin, 0, 10000, kBarHeight};
  InvalidateRect(fv->clip, &caption, TRUE);
}

void loadRow(TableData*& t) {
  FormView* fv = formOf(t);
  if (!fv || fv->storing) return;
  HWND w = t->window;
  LONG row = t->focusRow;
  bool has = inRange(t, row) && fetchRow(t, row) == 1;
  if (!refresh(t, w) || !(fv = formOf(t))) return;
  fv->loading = true;
  for (int i = 0; i < t->columnCount; ++i) {
    ColumnData& c = column(t, i);
    if (c.cellControl) showValue(c, has ? cellText(t, row, i) : std::string());
  }
  fv->loading = false;
  updateButtons(t);
}

// --- storing what the user chose -------------------------------------------------

void store(TableData*& t, int index, const std::string& value) {
  HWND w = t->window;
  LONG row = t->focusRow;
  if (!inRange(t, row)) return;
  LONG context = t->contextRow;
  t->contextRow = row;
  formOf(t)->storing = true;
  bool stored = SendMessageA(columnWindow(t, index), TBLM_SETCELLTEXT, 0, LPARAM(value.c_str()));
  if (!refresh(t, w)) return;
  if (FormView* fv = formOf(t)) fv->storing = false;
  t->contextRow = context;
  if (!stored) return;
  t->store->setCellModified(row, index, true);
  bool first = !(t->store->flags(row) & TBL_ROW_EDITED);
  if (first) t->store->changeFlags(row, TBL_ROW_EDITED, true);
  notify(t, TBLN_CELLEDITED, TBL_COLUMN_ID_BASE + index);
  if (first && refresh(t, w)) notify(t, TBLN_ROWEDITED, TBL_COLUMN_ID_BASE + index);
}

// A control's notification; true when it was one of the form's.
bool controlCommand(TableData*& t, HWND control, WORD code) {
  for (int i = 0; i < t->columnCount; ++i) {
    ColumnData& c = column(t, i);
    if (!c.cellControl) continue;
    if (control == c.cellControl) {
      if (formOf(t)->loading) return true;
      if (c.columnFlags & kTypeCheck) {
        if (code != BN_CLICKED) return true;
        CheckBoxValues v = readCheckBox(valueData(c), c.valueDataLength);
        bool on = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        store(t, i, std::string(on ? v.on : v.off));
      } else if (!(c.columnFlags & kTypeRadio) && code == EN_CHANGE) {
        int length = GetWindowTextLengthA(control);
        std::string text(size_t(length) + 1, '\0');
        text.resize(size_t(GetWindowTextA(control, text.data(), length + 1)));
        store(t, i, text);
      }
      return true;
    }
    if ((c.columnFlags & kTypeRadio) && GetParent(control) == c.cellControl) {
      if (formOf(t)->loading || code != BN_CLICKED) return true;
      RadioGroupValues v = readRadioGroup(valueData(c), c.valueDataLength);
      size_t button = size_t(GetDlgCtrlID(control) - 1);
      if (button < v.buttons.size()) store(t, i, std::string(v.buttons[button].value));
      return true;
    }
  }
  return false;
}

LONG shownRowFrom(TableData* t, LONG row, int step) {
  bool split = isSplitRow(t->focusRow);
  LONG first = split ? t->splitFirst : t->rangeFirst, last = split ? t->splitLast : t->rangeLast;
  for (; row >= first && row <= last; row += step)
    if (!(rowFlags(t, row) & TBL_ROW_HIDDEN)) return row;
  return TBL_ROW_SCRATCH;
}

void navigate(TableData*& t, int button) {
  HWND w = t->window;
  bool split = isSplitRow(t->focusRow);
  LONG target = TBL_ROW_SCRATCH;
  switch (button) {
  case 0: target = shownRowFrom(t, split ? t->splitFirst : t->rangeFirst, 1); break;
  case 1: target = shownRowFrom(t, t->focusRow - 1, -1); break;
  case 2:
    if (!split && !fetchOpenRangeUpTo(t, t->focusRow + 1)) return;
    target = shownRowFrom(t, t->focusRow + 1, 1);
    break;
  case 3:
    if (!split) getLastRow(t);
    if (!refresh(t, w)) return;
    target = shownRowFrom(t, split ? t->splitLast : t->rangeLast, -1);
    break;
  case 4:
    // Posted: the pane and this button go with the view.
    PostMessageA(w, TBLM_SETVIEW, TBL_VIEW_LIST, 0);
    return;
  }
  if (target != TBL_ROW_SCRATCH) moveFocus(t, target, 0);
}

// --- view slots -------------------------------------------------------------------------

void detach(TableData* t) {
  FormView* fv = formOf(t);
  if (!fv) return;
  for (int i = 0; i < t->columnCount; ++i) column(t, i).cellControl = nullptr;  // they go with the pane
  t->formData = nullptr;
  if (IsWindow(fv->container)) DestroyWindow(fv->container);
  tableFree(fv);
}

void paint(TableData*, HDC dc, const PAINTSTRUCT* ps, HBRUSH background) { FillRect(dc, &ps->rcPaint, background); }
void showOrRepaint(TableData* t, bool) { InvalidateRect(formOf(t)->clip, nullptr, FALSE); }
void repaintRows(TableData* t, LONG first, LONG last, int, bool) {
  if (first <= t->focusRow && t->focusRow <= last) loadRow(t);
}
void nothing(TableData*) {}
bool noCell(TableData*, LONG, int, RECT*) { return false; }

// The form's extent: the bar and every control, with a margin.
SIZE contentSize(TableData* t) {
  FormView* fv = formOf(t);
  RECT content{0, 0, kMargin + kButtonCount * (kButtonSize + 2), kBarHeight};
  for (int i = 0; i < t->columnCount; ++i)
    if (HWND c = column(t, i).cellControl) {
      RECT r;
      GetWindowRect(c, &r);
      MapWindowPoints(nullptr, fv->clip, reinterpret_cast<POINT*>(&r), 2);
      UnionRect(&content, &content, &r);
    }
  return SIZE{content.right + kMargin, content.bottom + kMargin};
}

// Views 2 and 3 scroll by moving the pane (as large as the form) inside the
// container, whose scroll bars show where it stands.
void placePane(TableData* t) {
  FormView* fv = formOf(t);
  RECT client;
  GetClientRect(fv->container, &client);
  SIZE content = contentSize(t);
  if (t->viewType != 4) {
    fv->scroll.x = std::clamp<LONG>(fv->scroll.x, 0, std::max<LONG>(0, content.cx - client.right));
    fv->scroll.y = std::clamp<LONG>(fv->scroll.y, 0, std::max<LONG>(0, content.cy - client.bottom));
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, int(content.cx) - 1, UINT(client.right),
                  int(fv->scroll.x), 0};
    SetScrollInfo(fv->container, SB_HORZ, &si, TRUE);
    si = SCROLLINFO{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, int(content.cy) - 1, UINT(client.bottom),
                    int(fv->scroll.y), 0};
    SetScrollInfo(fv->container, SB_VERT, &si, TRUE);
    GetClientRect(fv->container, &client);  // the bars may have come or gone
  }
  MoveWindow(fv->clip, -fv->scroll.x, -fv->scroll.y, std::max(content.cx, client.right),
             std::max(content.cy, client.bottom), TRUE);
}

void scrollForm(TableData* t, bool vertical, WORD code) {
  FormView* fv = formOf(t);
  RECT client;
  GetClientRect(fv->container, &client);
  LONG page = vertical ? client.bottom : client.right;
  LONG& at = vertical ? fv->scroll.y : fv->scroll.x;
  SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
  GetScrollInfo(fv->container, vertical ? SB_VERT : SB_HORZ, &si);
  switch (code) {
  case SB_LINEUP: at -= t->fullRowHeight; break;
  case SB_LINEDOWN: at += t->fullRowHeight; break;
  case SB_PAGEUP: at -= page; break;
  case SB_PAGEDOWN: at += page; break;
  case SB_TOP: at = 0; break;
  case SB_BOTTOM: at = LONG_MAX / 2; break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION: at = si.nTrackPos; break;
  default: return;
  }
  placePane(t);
}

void layoutChanged(TableData* t, int code) {
  FormView* fv = formOf(t);
  RECT r;
  GetClientRect(t->window, &r);
  MoveWindow(fv->container, 0, 0, r.right, r.bottom, TRUE);
  switch (code) {
  case VC_CONTEXTROW:
  case VC_CELL:
  case VC_CELLCOLOR:
    return;
  case VC_FOCUSROW:
  case VC_RANGE:
    loadRow(t);
    return;
  }
  layoutControls(t);
  loadRow(t);
  if (!(fv = formOf(t))) return;
  if (t->viewType == 4 && code != VC_EXTENT) fitTableToContent(t);
  placePane(t);
  InvalidateRect(fv->clip, nullptr, TRUE);
}
void rowsReset(TableData* t) { layoutChanged(t, VC_RANGE); }
void flagsChanged(TableData*, DWORD, DWORD) {}

bool handleMessage(TableData* t, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
  if (msg == WM_MOUSEWHEEL && t->viewType != 4) {
    // Three rows a notch, as the list view.
    int notches = SHORT(HIWORD(wp)) / WHEEL_DELTA;
    for (int i = 0; i < 3 * std::abs(notches); ++i) scrollForm(t, true, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
    *r = 0;
    return true;
  }
  if (msg != WM_COMMAND || !lp || !isActive(t)) return false;
  HWND control = HWND(lp);
  int id = LOWORD(wp);
  if (id >= kButtonFirst && id < kButtonFirst + kButtonCount && GetParent(control) == formOf(t)->clip) {
    if (HIWORD(wp) == BN_CLICKED) navigate(t, id - kButtonFirst);
    *r = 0;
    return true;
  }
  if (!controlCommand(t, control, HIWORD(wp))) return false;
  *r = 0;
  return true;
}

WORD columnQuery(TableData*, WORD, LPARAM) { return 0; }
LONG oneRow(TableData*) { return 1; }  // a form shows one row
LONG noSplitRows(TableData*) { return 0; }
void extraMetrics(TableData*, TBLMETRICS*) {}
LRESULT scrollPos(TableData*, int) { return 0; }
bool scrollIntoView(TableData* t, LONG row, int, int) {
  if (row >= 0) t->topRow = row;
  InvalidateRect(formOf(t)->clip, nullptr, FALSE);
  return true;
}
void columnFlagsChanged(TableData* t, int index, DWORD changed) {
  ColumnData& c = column(t, index);
  if (changed & TBLCF_VISIBLE) return layoutChanged(t, VC_EXTENT);
  if (changed & (kControlDisabled | TBLCF_EDITABLE)) enableControl(c);
}
void drawFocus(TableData*, HDC) {}
void origin(TableData*, POINT* p) { *p = POINT{kMargin, kBarHeight + kMargin}; }

constexpr ViewOps kFormOps = {
    detach,        paint,     showOrRepaint, repaintRows, nothing,       noCell,        layoutChanged,
    rowsReset,     flagsChanged, handleMessage, columnQuery, nullptr,    nullptr,       oneRow,
    extraMetrics,  scrollPos, scrollIntoView, nothing,    nothing,       oneRow,        noSplitRows,
    columnFlagsChanged, drawFocus, nothing,  origin,
};

// The form's container: its scroll bars move the pane; the rest is the
// container's own.
LRESULT CALLBACK FormContainerProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    TableData* t = IsWindow(GetParent(w)) ? tableOf(GetParent(w)) : nullptr;
    if (t && t->formData && formOf(t)->container == w && (msg == WM_VSCROLL || msg == WM_HSCROLL)) {
      scrollForm(t, msg == WM_VSCROLL, LOWORD(wp));
      return 0;
    }
  } catch (...) {
    return 0;
  }
  return ContainerProc(w, msg, wp, lp);
}

bool createButtons(TableData* t, FormView* fv) {
  static const char* const labels[kButtonCount] = {"<<", "<", ">", ">>", "<>"};
  for (int i = 0; i < kButtonCount; ++i) {
    fv->buttons[i] = makeChild(t, fv->clip, "BUTTON", labels[i], BS_PUSHBUTTON, kMargin + i * (kButtonSize + 2), 3,
                               kButtonSize, kButtonSize, kButtonFirst + i);
    if (!fv->buttons[i]) return false;
  }
  return true;
}

// The caption and the titles of the laid-out edits.
void paintClip(TableData* t, HDC dc) {
  FormView* fv = formOf(t);
  HGDIOBJ old = SelectObject(dc, t->font ? HGDIOBJ(t->font) : GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  char row[32] = "Row:", of[32] = "of:";
  LoadStringA(g_instance, kStringRow, row, sizeof row);
  LoadStringA(g_instance, kStringOf, of, sizeof of);
  std::string caption = std::string(row) + " ";
  if (inRange(t, t->focusRow)) caption += std::to_string(t->focusRow - (isSplitRow(t->focusRow) ? t->splitFirst : t->rangeFirst) + 1);
  caption += std::string(" ") + of + " " + std::to_string(std::max<LONG>(0, t->rangeLast - t->rangeFirst + 1));
  if (t->tableFlags & TF_OPENRANGE) caption += "+";
  TextOutA(dc, kMargin + kButtonCount * (kButtonSize + 2) + kMargin, (kBarHeight - t->charHeight) / 2, caption.c_str(),
           int(caption.size()));
  for (int i = 0; i < t->columnCount; ++i) {
    ColumnData& c = column(t, i);
    if (!c.cellControl || (c.columnFlags & (kTypeCheck | kTypeRadio)) || !c.title) continue;
    RECT r;
    GetWindowRect(c.cellControl, &r);
    MapWindowPoints(nullptr, fv->clip, reinterpret_cast<POINT*>(&r), 2);
    LONG width = textSize(t, c.title).cx;
    if (r.left - width - kMargin >= 0) TextOutA(dc, r.left - width - kMargin, r.top + 2, c.title, lstrlenA(c.title));
  }
  SelectObject(dc, old);
}

} // namespace

bool attachFormView(TableData* t) {
  auto* fv = static_cast<FormView*>(tableAlloc(t, sizeof(FormView)));
  if (!fv) return false;
  std::memset(fv, 0, sizeof *fv);
  char cls[28];
  lstrcpyA(cls, t->classPrefix);
  lstrcatA(cls, ":Container");
  DWORD scroll = t->viewType == 4 ? 0 : WS_VSCROLL | WS_HSCROLL;
  fv->container = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | scroll, 0, 0, 0, 0,
                                  t->window, nullptr, t->instance, nullptr);
  lstrcpyA(cls, t->classPrefix);
  lstrcatA(cls, ":FormClip");
  // Not WS_CLIPCHILDREN: a group box paints only its frame and label, so
  // the pane's background must be under it.
  fv->clip = fv->container ? CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, fv->container, nullptr,
                                             t->instance, nullptr)
                           : nullptr;
  t->formData = fv;
  if (!fv->clip || !createButtons(t, fv)) {
    t->formData = nullptr;
    if (fv->container) DestroyWindow(fv->container);
    tableFree(fv);
    return false;
  }
  SetWindowLongPtrA(fv->container, GWLP_WNDPROC, LONG_PTR(FormContainerProc));
  t->view = kFormOps;
  layoutChanged(t, VC_COLUMNADDED);
  return true;
}

bool setView(TableData* t, int viewType) {
  if (viewType < 0 || viewType > 4) return false;
  if (t->view.detach) t->view.detach(t);
  t->view = ViewOps{};
  t->viewType = WORD(viewType);
  if (viewType == TBL_VIEW_NONE) return true;
  return viewType == TBL_VIEW_LIST ? attachListView(t) : attachFormView(t);
}

// TBLM_SETFOCUSCELL in a form view: after the focus move, the cell's control
// takes the keyboard focus (an edit with the selection asked for).
void focusFormControl(TableData* t, int index, LONG selStart, LONG selEnd) {
  HWND control = formOf(t) ? column(t, index).cellControl : nullptr;
  if (!control) return;
  SetFocus(control);
  if (!(column(t, index).columnFlags & (kTypeRadio | kTypeCheck)))
    SendMessageA(control, EM_SETSEL, selStart < 0 ? 0 : selStart, selStart < 0 ? -1 : selEnd);
}

// TBLM_SETCELLTYPE: the column's cell type replaced from the host.
LRESULT setCellType(TableData*& t, int index, const TBLCELLTYPE* type) {
  if (!type || (t->viewType != 2 && t->viewType != 3)) return 0;
  LONG length = type->dataLength;
  if (length < 0 || (length > 0 && !type->data)) return 0;
  DWORD kinds = type->typeFlags & (kTypeRadio | kTypeCheck | kTall | kIgnoreCase);
  if ((kinds & kTypeRadio) && (kinds & kTypeCheck)) return 0;
  void* copy = nullptr;
  if (length > 0) {
    copy = tableAlloc(t, DWORD(length));
    if (!copy) {
      notify(t, TBLN_ERROR, TBL_COLUMN_ID_BASE + index);
      return 0;
    }
    std::memcpy(copy, type->data, size_t(length));
  }
  ColumnData& c = column(t, index);
  destroyControl(c);
  c.columnFlags = (c.columnFlags & ~(kTypeRadio | kTypeCheck | kTall | kIgnoreCase)) | kinds;
  c.extra1 = (kinds & kTypeCheck) ? 0 : type->extra1;
  c.cellHeight = t->fullRowHeight * ((kinds & kTall) ? 4 : 1);
  tableFree(c.valueData);
  c.valueData = copy;
  c.valueDataLength = length;
  if (formOf(t)) layoutChanged(t, VC_EXTENT);
  notify(t, TBLN_CELLTYPECHANGED, TBL_COLUMN_ID_BASE + index);
  return 1;
}

LRESULT CALLBACK FormClipProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    HWND table = GetParent(GetParent(w));
    TableData* t = table && IsWindow(table) ? tableOf(table) : nullptr;
    bool mine = t && t->formData && formOf(t)->clip == w;
    switch (msg) {
    case WM_COMMAND:
      // The controls report to the table, which acts while active.
      if (mine) return SendMessageA(table, WM_COMMAND, wp, lp);
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // Check boxes, radio buttons and the group on the pane's own colour.
      SetBkColor(HDC(wp), GetSysColor(COLOR_WINDOW));
      SetTextColor(HDC(wp), GetSysColor(COLOR_WINDOWTEXT));
      return LRESULT(GetSysColorBrush(COLOR_WINDOW));
    case WM_PAINT:
      if (mine) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        paintClip(t, dc);
        EndPaint(w, &ps);
        return 0;
      }
      break;
    }
  } catch (...) {
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

} // namespace gridwin
