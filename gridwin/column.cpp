// Column windows: hidden children of the table (id 0x8000 + index) that
// answer the column messages and carry the column's title as window text.
#include "table.h"

#include <algorithm>
#include <cstring>

namespace gridwin {

namespace {

// Only bits inside this mask can be changed by TBLM_SETCOLFLAGS; setColumnFlags drops any other
// bits of the request without reporting it.
constexpr DWORD kSettableColumnFlags = 0x1A1FFFF;
// A change to any of these bits makes setColumnFlags commit the table first, and the change is
// refused if the commit fails.
constexpr DWORD kCommitColumnFlags = 0x1 | 0x2 | 0x4 | 0x10 | 0x800000;
// setCellColor compares colors as unsigned, so any value at or above this one clears the cell's
// color instead of setting it.
constexpr LPARAM kNoColor = 0x3000000;

// A short-lived handle built by findColumn for one message. data() looks the record up through
// column(t, index) on every call instead of keeping a reference to it.
struct Column {
  TableData* t;
  int index;
  HWND window;
  ColumnData& data() const { return column(t, index); }
  // Matches the control id createColumnWindow gives the window, which findColumn turns back into
  // the index.
  WORD id() const { return WORD(TBL_COLUMN_ID_BASE + index); }
};

// Succeeds only when initColumn has marked the window as attached, its parent has a table record,
// and the control id falls within the current column count. Callers run it again after any step
// that can reach the host, because that step may rebuild or free the table.
bool findColumn(HWND w, Column& c) {
  if (!GetWindowLongA(w, 0)) return false;  // the record is not attached yet
  HWND table = GetParent(w);
  TableData* t = table ? tableOf(table) : nullptr;
  if (!t) return false;
  int index = GetDlgCtrlID(w) - TBL_COLUMN_ID_BASE;
  if (index < 0 || index >= t->columnCount) return false;
  c = Column{t, index, w};
  return true;
}

// Every cell setter returns 0 unless a store exists and the context row is marked TBL_ROW_PRESENT.
bool contextHasData(const Column& c) { return c.t->store && (rowFlags(c.t, c.t->contextRow) & TBL_ROW_PRESENT); }

void cellChanged(const Column& c) {
  // A row being fetched is painted by whoever asked for it: repainting it
  // now would paint the page twice.
  if (c.t->tableFlags & TF_FETCHING) return;
  if (c.t->view.repaintRows) c.t->view.repaintRows(c.t, c.t->contextRow, c.t->contextRow, 0, false);
}

// lp is a text pointer, and null counts as empty text. For data type 1, the values 10002 and 10003
// are not pointers: they are stored as a 2-byte counted value.
LRESULT setCellText(const Column& c, LPARAM lp) {
  if (!contextHasData(c)) return 0;
  ColumnData& d = c.data();
  LONG row = c.t->contextRow;
  if (d.dataType == 1 && (lp == 10002 || lp == 10003)) {
    WORD value = WORD(lp);
    if (!c.t->store->setCountedValue(row, c.index, &value, 2)) return 0;
    cellChanged(c);
    return 1;
  }
  const char* text = lp ? reinterpret_cast<const char*>(lp) : "";
  // For type 1, maxDataLength holds 4 extra bytes (see TBLM_SETMAXLENGTH and capLength), so the
  // text limit takes them off again, with a floor of 0. For example, maxDataLength 24 allows 20
  // characters.
  LONG limit = d.dataType == 1 ? std::max<LONG>(0, d.maxDataLength - 4) : d.maxDataLength;
  LONG length = std::min<LONG>(lstrlenA(text), limit);
  char local[256];
  // Text that fits in 256 bytes with its NUL uses the stack buffer. A length of 255 still uses
  // local, while 256 needs tableAlloc and is freed below.
  char* copy = length < LONG(sizeof local) ? local : static_cast<char*>(tableAlloc(c.t, length + 1));
  if (!copy) {
    notify(c.t, TBLN_ERROR, c.id());
    return 0;
  }
  std::memcpy(copy, text, length);
  copy[length] = 0;
  // When both case flags are set, lowercase takes precedence.
  if (d.columnFlags & TBLCF_LOWERCASE)
    CharLowerBuffA(copy, length);
  else if (d.columnFlags & TBLCF_UPPERCASE)
    CharUpperBuffA(copy, length);
  bool ok = d.dataType == 1 ? c.t->store->setCountedValue(row, c.index, copy, length)
                            : c.t->store->setCell(row, c.index, copy, length);
  // The editor is refilled with the converted text before copy is freed, and only when the stored
  // cell is the one being edited.
  if (ok && editingCell(c.t, row, c.index)) fillEditor(c.t, copy);
  if (copy != local) tableFree(copy);
  if (!ok) {
    notify(c.t, TBLN_ERROR, c.id());
    return 0;
  }
  cellChanged(c);
  return 1;
}

LRESULT setCellData(const Column& c, const TBLCELLDATA* data) {
  ColumnData& d = c.data();
  if (!data || d.dataType != 1 || !contextHasData(c)) return 0;
  // A negative length becomes 0. Data type 1 keeps 4 bytes of maxDataLength for itself, as in
  // setCellText. A null pointer is refused only when some bytes are to be copied.
  LONG length = std::clamp<LONG>(data->length, 0, std::max<LONG>(0, d.maxDataLength - 4));
  if (length && !data->data) return 0;
  if (!c.t->store->setCountedValue(c.t->contextRow, c.index, data->data, length)) return 0;
  cellChanged(c);
  return 1;
}

LRESULT setCellColor(const Column& c, WPARAM keepRow, LPARAM color) {
  if (!contextHasData(c)) return 0;
  LONG row = c.t->contextRow;
  // The store's last argument is true for every wp except exactly 1.
  bool ok = DWORD(color) >= DWORD(kNoColor) ? c.t->store->clearCellColor(row, c.index)
                                            : c.t->store->setCellColor(row, c.index, DWORD(color), keepRow != 1);
  if (ok) cellChanged(c);
  return ok;
}

LRESULT getCellColor(const Column& c) {
  CellView cell;
  // The cell's own color wins. Without one, the TBLH_CELLCOLOR hook gets the table window and a
  // DC, and if it returns nonzero, the text color it left on that DC is the answer.
  if (contextHasData(c) && c.t->store->cell(c.t->contextRow, c.index, cell) && cell.colored) return cell.color;
  if (auto hook = TblCellColorHook(c.t->hooks[TBLH_CELLCOLOR])) {
    HWND table = c.t->window;
    HDC dc = GetDC(table);
    COLORREF color = hook(table, dc) ? GetTextColor(dc) : GetSysColor(COLOR_WINDOWTEXT);
    ReleaseDC(table, dc);
    return color;
  }
  return GetSysColor(COLOR_WINDOWTEXT);
}

LRESULT setWidth(const Column& c, LONG width) {
  // Widths below one character are raised to charWidth. A width that ends up unchanged returns 0,
  // and then neither the layout nor the host hears of it.
  width = std::max(width, c.t->charWidth);
  if (width == c.data().width) return 0;
  c.data().width = width;
  if (c.t->view.layoutChanged) c.t->view.layoutChanged(c.t, VC_EXTENT);
  notify(c.t, TBLN_COLRESIZED, c.id());
  return 1;
}

// order maps display position to column index, so finding the position takes a linear search. The
// result is -1 if the index is missing.
int positionOf(const Column& c) {
  for (int pos = 0; pos < c.t->columnCount; ++pos)
    if (c.t->order[pos] == c.index) return pos;
  return -1;
}

LRESULT setPosition(const Column& c, LONG position) {
  int from = positionOf(c);
  if (from < 0 || position < 0 || position >= c.t->columnCount) return 0;
  // position is a display position. moveColumn shifts the columns in between by one.
  moveColumn(c.t, from, position);
  if (c.t->view.layoutChanged) c.t->view.layoutChanged(c.t, VC_COLUMNORDER);
  notify(c.t, TBLN_COLMOVED, c.id());
  return 1;
}

// c is taken by value because findColumn rewrites it after the commit. changed holds only the bits
// that really flip, so setting a bit that is already set sends no selection notice.
LRESULT setColumnFlags(Column c, bool set, DWORD mask) {
  mask &= kSettableColumnFlags;
  ColumnData& d = c.data();
  DWORD next = set ? d.columnFlags | mask : d.columnFlags & ~mask;
  DWORD changed = next ^ d.columnFlags;
  if (changed & kCommitColumnFlags) {
    HWND w = c.window;
    // commit can reach the host, which may rebuild the table. The window is kept so the column can
    // be found again, and if it is gone the flags stay unapplied.
    if (!commit(c.t) || !findColumn(w, c)) return 0;
  }
  // The record is read again here instead of through d, since d may point into a record that was
  // replaced during the commit.
  c.data().columnFlags = next;
  if (c.t->view.columnFlagsChanged) c.t->view.columnFlagsChanged(c.t, c.index, changed);
  // The host is notified only when TBLCF_SELECTED actually toggles.
  if (changed & TBLCF_SELECTED) notify(c.t, (next & TBLCF_SELECTED) ? TBLN_COLFLAGSET : TBLN_COLFLAGCLEARED, c.id());
  return 1;
}

LRESULT setTitle(const Column& c, const char* text) {
  // The new copy is made before the old title is freed, so a failed allocation leaves the current
  // title in place.
  char* title = copyText(c.t, text);
  if (!title) return FALSE;
  tableFree(c.data().title);
  c.data().title = title;
  if (c.t->view.layoutChanged) c.t->view.layoutChanged(c.t, VC_TITLE);
  return TRUE;
}

// Returns the number of characters copied, without the NUL, and truncates to size - 1. For
// example, title "Amount" with size 5 gives "Amou" and returns 4. A null buffer or size 0 returns
// 0.
LRESULT getTitle(const Column& c, WPARAM size, char* buffer) {
  const char* title = c.data().title ? c.data().title : "";
  LONG length = lstrlenA(title);
  if (!buffer || LONG(size) <= 0) return 0;
  LONG n = std::min<LONG>(length, LONG(size) - 1);
  std::memcpy(buffer, title, n);
  buffer[n] = 0;
  return n;
}

LRESULT format(const Column& c, UINT msg, WPARAM kind, LPARAM lp) {
  ColumnData& d = c.data();
  // Only format kind 1 (wp) is handled. Every other kind answers 0 for all three messages.
  if (kind != 1) return 0;
  switch (msg) {
  case TBLM_SETFORMAT: {
    auto* data = reinterpret_cast<const TBLCELLDATA*>(lp);
    if (!data || data->length < 0 || (data->length && !data->data)) return 0;
    void* copy = nullptr;
    if (data->length) {
      copy = tableAlloc(c.t, data->length);
      if (!copy) {
        notify(c.t, TBLN_ERROR, c.id());
        return 0;
      }
      std::memcpy(copy, data->data, data->length);
    }
    // The old block is released only after the new copy has succeeded. A zero length stores a null
    // block with length 0.
    tableFree(d.formatData);
    d.formatData = copy;
    d.formatLength = data->length;
    d.formatKind = 1;
    return 1;
  }
  case TBLM_GETFORMAT: {
    auto* out = reinterpret_cast<const TBLBUFFER*>(lp);
    if (!out || !out->buffer || out->size < 0) return 0;
    // Copies at most out->size bytes and returns the count copied, which can be less than the full
    // format length.
    LONG n = std::min(out->size, d.formatLength);
    if (n > 0) std::memcpy(out->buffer, d.formatData, n);
    return n;
  }
  case TBLM_GETFORMATLENGTH:
    return d.formatKind == 1 ? d.formatLength : 0;
  }
  return 0;
}

// EM_GETMODIFY / EM_SETMODIFY on the context row's cell.
LRESULT cellModified(const Column& c, UINT msg, WPARAM wp) {
  if (!contextHasData(c)) return 0;
  // The result is whatever the store returns. EM_GETMODIFY reports the cell's modified mark, and 0
  // if the cell cannot be read.
  if (msg == EM_SETMODIFY) return c.t->store->setCellModified(c.t->contextRow, c.index, wp != 0);
  CellView cell;
  return c.t->store->cell(c.t->contextRow, c.index, cell) && cell.modified;
}

void destroyed(Column c) {
  // building is true only while fillTable runs, so the host never hears of columns from a creation
  // that did not finish.
  if (c.t->building) return;  // a creation that failed: nothing the host knew of
  HWND w = c.window;
  if (auto hook = TblColumnDestroyedHook(c.t->hooks[TBLH_COLUMNDESTROYED])) hook(WM_DESTROY, w, 0);
  // The hook, the notification and the commit can each reach the host, which may free the table.
  // The column is found again after each one, and the drop-down is freed last.
  if (!findColumn(w, c)) return;
  notify(c.t, TBLN_DESTROY, c.id());
  if (!findColumn(w, c)) return;
  commit(c.t);
  if (!findColumn(w, c)) return;
  freeDropDown(c.data());
}

// While the column's cell is being edited, edit messages reach the edit
// and keys and mouse messages the edit's own procedure.
bool editorMessage(Column& c, UINT msg, WPARAM wp, LPARAM lp, LRESULT& r) {
  // Forwarding happens only while the table is active and the focus row's cell in this column is
  // being edited.
  if (!isActive(c.t) || !editingCell(c.t, c.t->focusRow, c.index)) return false;
  HWND edit = editorEdit(c.t);
  bool editMsg = (msg >= 0xB0 && msg <= 0xB6) || (msg >= 0xB8 && msg <= 0xBE) || msg == 0xC1 || msg == 0xC2 ||
                 (msg >= 0xC4 && msg <= 0xC9) || (msg >= WM_CUT && msg <= WM_CLEAR);
  bool input = (msg >= WM_KEYFIRST && msg <= 0x0108) || (msg >= WM_MOUSEFIRST && msg <= 0x0209);
  if (!edit || !(editMsg || input)) return false;
  // Edit messages go through SendMessage to the edit window. Keyboard and mouse messages go to the
  // edit class's procedure from GetClassLongPtr, which skips any subclass procedure on that
  // window.
  r = editMsg ? SendMessageA(edit, msg, wp, lp)
              : CallWindowProcA(WNDPROC(GetClassLongPtrA(edit, GCLP_WNDPROC)), edit, msg, wp, lp);
  return true;
}

bool handle(Column& c, UINT msg, WPARAM wp, LPARAM lp, LRESULT& r) {
  ColumnData& d = c.data();
  // The editor gets the first chance at each message. A false return sends the message on to
  // DefWindowProcA.
  if (editorMessage(c, msg, wp, lp, r)) return true;
  switch (msg) {
  case WM_DESTROY: destroyed(c); r = 0; return true;
  // Focus passes to the cell editor if there is one, and to the table otherwise.
  case WM_SETFOCUS: SetFocus(c.t->editor ? c.t->editor : c.t->window); r = 0; return true;
  case WM_SETTEXT: r = setTitle(c, reinterpret_cast<const char*>(lp)); return true;
  case WM_GETTEXT: r = getTitle(c, wp, reinterpret_cast<char*>(lp)); return true;
  case WM_GETTEXTLENGTH: r = lstrlenA(d.title); return true;
  case EM_GETMODIFY:
  case EM_SETMODIFY:
    // On an inactive table, these two messages fall through to DefWindowProcA.
    if (!isActive(c.t)) return false;
    r = cellModified(c, msg, wp);
    return true;
  case TBLM_SETCELLTEXT: r = setCellText(c, lp); return true;
  case TBLM_GETDATATYPE: r = d.dataType; return true;
  case TBLM_GETWIDTH: r = d.width; return true;
  case TBLM_GETPOSITION: r = positionOf(c); return true;
  case TBLM_SETPOSITION: r = setPosition(c, LONG(lp)); return true;
  case TBLM_SETWIDTH: r = setWidth(c, LONG(lp)); return true;
  case TBLM_QUERYCOLFLAGS: r = (d.columnFlags & DWORD(lp)) != 0; return true;
  case TBLM_SETCOLFLAGS: r = setColumnFlags(c, wp != 0, DWORD(lp)); return true;
  case TBLM_SETCELLDATA: r = setCellData(c, reinterpret_cast<const TBLCELLDATA*>(lp)); return true;
  case TBLM_SETMAXLENGTH:
    // The clamp and the extra 4 bytes for type 1 match capLength, which is used at creation. An
    // editor that is open on this column gets the new limit at once.
    d.maxDataLength = std::clamp<LONG>(LONG(lp), 0, kMaxDataLength);
    if (d.dataType == 1) d.maxDataLength = std::min<LONG>(d.maxDataLength + 4, kMaxDataLength);
    if (editingCell(c.t, c.t->focusRow, c.index)) SendMessageA(c.t->editor, EM_LIMITTEXT, d.maxDataLength, 0);
    r = 1;
    return true;
  case TBLM_SETCELLCOLOR: r = setCellColor(c, wp, lp); return true;
  case TBLM_GETCELLCOLOR: r = getCellColor(c); return true;
  case TBLM_GETMAXLENGTH: r = d.maxDataLength; return true;
  case TBLM_SETFORMPOS:
  case TBLM_GETFORMPOS:
    // Form positions apply only to view types 2 and 3 with TF_FORMCONTROLS. Otherwise both
    // messages return 0.
    if ((c.t->viewType != 2 && c.t->viewType != 3) || !(c.t->tableFlags & TF_FORMCONTROLS)) return r = 0, true;
    if (msg == TBLM_GETFORMPOS) return r = MAKELONG(d.formX, d.formY), true;
    // Each word of lp is read as a signed 16-bit coordinate, so negative positions survive.
    d.formX = SHORT(LOWORD(lp));
    d.formY = SHORT(HIWORD(lp));
    d.columnFlags |= 0x20000;  // placed by its form position from now on
    if (c.t->view.layoutChanged) c.t->view.layoutChanged(c.t, VC_EXTENT);
    r = 1;
    return true;
  case TBLM_SETCOLSTATE:
    // Only the low 12 bits of lp are set or cleared. wp chooses which.
    d.extra3 = wp ? d.extra3 | (lp & 0xFFF) : d.extra3 & ~DWORD(lp & 0xFFF);
    r = 1;
    return true;
  case TBLM_QUERYCOLSTATE: r = (d.extra3 & DWORD(lp) & 0xFFF) != 0; return true;
  case TBLM_GETDROPDOWN: r = LRESULT(d.dropDown); return true;
  case TBLM_SETCELLKIND: r = setCellKind(c.t, c.index, LONG(lp)); return true;
  case TBLM_SETHOSTDROPDOWN: r = setHostDropDown(c.t, c.index, HWND(lp)); return true;
  case TBLM_GETCELLKIND: r = d.cellKind; return true;
  case TBLM_GETCOLEXTRA: r = d.extra2; return true;
  case TBLM_SETCOLEXTRA: d.extra2 = DWORD(lp); r = 1; return true;
  case TBLM_SETFORMAT: case TBLM_GETFORMAT: case TBLM_GETFORMATLENGTH: r = format(c, msg, wp, lp); return true;
  }
  return false;
}

} // namespace

// Any exception ends the message with 0. Messages handle does not take, and all messages for
// windows not yet attached, go to DefWindowProcA.
LRESULT CALLBACK ColumnProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    // At WM_NCCREATE window long 0 is still zero, so findColumn fails and this message reaches
    // DefWindowProcA.
    if (msg == WM_NCCREATE) SetClassLongA(w, 0, TBL_COLUMN_CLASS_MARK);
    Column c;
    LRESULT r = 0;
    if (findColumn(w, c) && handle(c, msg, wp, lp, r)) return r;
  } catch (...) {
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

} // namespace gridwin
