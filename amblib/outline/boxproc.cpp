// The procedures installed on outline list and combo boxes: the standard
// messages answered on the entries' records, the keyboard and mouse
// handling, and destruction.
#include <algorithm>
#include <cstring>
#include <vector>

#include "hostrt.h"
#include "outlinebox.h"

namespace outline {

namespace {

// GetKeyState sets the high bit, making the result negative, while the key is down.
bool ctrlDown() { return GetKeyState(VK_CONTROL) < 0; }
// The virtual-key codes for digits and letters equal their ASCII characters, with letters in upper
// case.
bool alphanumeric(WPARAM key) { return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'); }

// A retired box only forwards; the last message forgets it.
LRESULT forward(Box* box, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = box->previous(msg, wp, lp);
  // forgetBox deletes the record, so the result is taken before it and nothing touches `box` after
  // it.
  if (msg == WM_NCDESTROY) forgetBox(box);
  return r;
}

// The box is released before WM_DESTROY is forwarded. If our procedure was put back, WM_NCDESTROY
// will not reach us, so the record is forgotten now. Otherwise it stays retired until forward
// forgets it at WM_NCDESTROY.
LRESULT onDestroy(Box* box, WPARAM wp, LPARAM lp) {
  releaseBox(box);
  LRESULT r = box->previous(WM_DESTROY, wp, lp);
  if (box->restored) forgetBox(box);
  return r;
}

LRESULT onNcDestroy(Box* box, WPARAM wp, LPARAM lp) {
  releaseBox(box);
  return forward(box, WM_NCDESTROY, wp, lp);
}

LRESULT onAddString(Box& box, int index, LPARAM lp) {
  // A null string adds an empty entry. The colour is the host's window-text colour, or the system
  // one, with the top byte masked off.
  const char* text = lp ? reinterpret_cast<const char*>(lp) : "";
  COLORREF color = HostGetWindowColor(box.window, COLOR_WINDOWTEXT);
  if (color == CLR_INVALID) color = GetSysColor(COLOR_WINDOWTEXT);
  return addRecord(box.window, index, text, color & 0xFFFFFF, 0, nullptr, nullptr, nullptr, 0);
}

// Returns the length without the terminator, or -1 for a non-record index or a null buffer. The
// buffer must hold length + 1 characters.
LRESULT onGetText(Box& box, WPARAM index, LPARAM buffer) {
  OutlineItem* item = itemAt(box, int(index));
  if (!item || !buffer) return -1;
  size_t n = std::strlen(item->text);
  std::memcpy(reinterpret_cast<char*>(buffer), item->text, n + 1);
  return LRESULT(n);
}

LRESULT onGetTextLen(Box& box, WPARAM index) {
  OutlineItem* item = itemAt(box, int(index));
  return item ? LRESULT(std::strlen(item->text)) : -1;
}

// A selected entry that is disabled is reported as no selection (-1).
LRESULT onGetCurSel(Box& box) {
  LRESULT sel = box.previous(box.msgs->getCurSel, 0, 0);
  OutlineItem* item = itemAt(box, int(sel));
  return item && (item->flags & kDisabled) ? -1 : sel;
}

// The real item data holds the record pointer, so the caller's data lives in the record's `value`,
// truncated to 32 bits when set.
LRESULT onGetItemData(Box& box, WPARAM index) {
  OutlineItem* item = itemAt(box, int(index));
  return item ? LRESULT(item->value) : -1;
}

LRESULT onSetItemData(Box& box, WPARAM index, LPARAM value) {
  OutlineItem* item = itemAt(box, int(index));
  if (!item) return -1;
  item->value = int32_t(value);
  return 1;
}

// Selected entries of a multi-select list that are not disabled.
std::vector<int> enabledSelection(Box& box) {
  std::vector<int> all;
  LRESULT n = box.previous(LB_GETSELCOUNT, 0, 0);
  if (n <= 0) return all;
  all.resize(size_t(n));
  n = box.previous(LB_GETSELITEMS, WPARAM(n), LPARAM(all.data()));
  // The second call may return LB_ERR; that leaves an empty vector.
  all.resize(size_t(std::max<LRESULT>(n, 0)));
  std::erase_if(all, [&](int i) {
    OutlineItem* item = itemAt(box, i);
    return item && (item->flags & kDisabled);
  });
  return all;
}

// A disabled entry always reads as unselected.
LRESULT onGetSel(Box& box, WPARAM index) {
  OutlineItem* item = itemAt(box, int(index));
  if (!item) return -1;
  return item->flags & kDisabled ? 0 : box.previous(LB_GETSEL, index, 0);
}

// Single-select lists pass through unchanged; multi-select lists count and copy only enabled
// entries, at most `max` of them.
LRESULT onGetSelCount(Box& box) {
  if (!box.multiSelect()) return box.previous(LB_GETSELCOUNT, 0, 0);
  return LRESULT(enabledSelection(box).size());
}

LRESULT onGetSelItems(Box& box, WPARAM max, LPARAM array) {
  if (!array) return -1;
  if (!box.multiSelect()) return box.previous(LB_GETSELITEMS, max, array);
  std::vector<int> sel = enabledSelection(box);
  size_t n = std::min(sel.size(), size_t(max));
  std::copy_n(sel.begin(), n, reinterpret_cast<int*>(array));
  return LRESULT(n);
}

// Stops are kept in pixels; a count that is negative, too large for the
// array it claims, or given without an array is refused.
LRESULT onSetTabStops(Box& box, WPARAM count, LPARAM stops) {
  OutlineListInfo* info = box.info;
  // A count of zero with a null array resets the stops; a tab count of -1 marks that no stops are
  // set.
  if (count == 0 && stops == 0) {
    if (info->tabStops) LocalFree(info->tabStops);
    info->tabStops = nullptr;
    info->tabCount = -1;
    return TRUE;
  }
  // The int cast catches WPARAM values that would be negative as an int.
  if (int(count) <= 0 || count > 1024 || !stops) return FALSE;
  if (IsBadReadPtr(reinterpret_cast<const void*>(stops), count * sizeof(INT))) return FALSE;
  HLOCAL block = LocalAlloc(LMEM_FIXED, count * sizeof(LONG));
  if (!block) return FALSE;
  auto* pixels = static_cast<LONG*>(block);
  const INT* units = reinterpret_cast<const INT*>(stops);
  int base = LOWORD(GetDialogBaseUnits());
  // Dialog units are converted to pixels with the width base unit: a base of 8 and a stop at 16
  // units gives 16 × 8 / 4 = 32 pixels.
  for (WPARAM i = 0; i < count; ++i) pixels[i] = units[i] * base / 4;
  if (info->tabStops) LocalFree(info->tabStops);
  info->tabStops = block;
  info->tabCount = LONG(count);
  return TRUE;
}

// The focus entry: the caret in a multi-select list, else the selection.
int currentEntry(Box& box) {
  if (box.multiSelect()) return int(box.previous(LB_GETCARETINDEX, 0, 0));
  return int(box.previous(box.msgs->getCurSel, 0, 0));
}

// The search begins after the current entry and wraps, examining each entry once with the current
// one last. Example: 5 entries with current 3 checks 4, 0, 1, 2, 3; no current (-1) starts at 0. A
// combo box is set with SendMessageA so onComboSetCurSel also updates its edit field.
void typeAhead(Box& box, char key) {
  int count = entryCount(box);
  if (count <= 0) return;
  int start = currentEntry(box);
  char prefix[2] = {key, 0};
  for (int k = 1; k <= count; ++k) {
    int i = (start + k) % count;
    if (i < 0) i += count;
    OutlineItem* item = itemAt(box, i);
    if (item && startsWithNoCase(item->text, prefix)) {
      if (box.combo) SendMessageA(box.window, CB_SETCURSEL, WPARAM(i), 0);
      else selectEntry(box, i);
      return;
    }
  }
}

void pageMove(Box& box, bool down) {
  int count = entryCount(box);
  if (count <= 0) return;
  // A page is the number of fully visible entries, at least 1. With no current entry the move goes
  // to entry 0; otherwise the target is clamped, so current 2 with page 8, moving up, gives 0.
  int page = std::max(1, visibleRange(box.window, nullptr, nullptr));
  int current = currentEntry(box);
  int target = current < 0 ? 0 : current + (down ? page : -page);
  selectEntry(box, std::clamp(target, 0, count - 1));
}

// The entry under a client point, or -1.
int entryAtPoint(Box& box, LPARAM lp) {
  LRESULT r = box.previous(LB_ITEMFROMPOINT, 0, lp);
  // A non-zero high word means the point lies outside the client area.
  if (HIWORD(r) || LOWORD(r) >= entryCount(box)) return -1;
  return LOWORD(r);
}

enum class Hit { None, Button, Text, Outside };

// A button hit counts only for nodes at level 1 or deeper that have children or are collapsed. Any
// other point is tested against the entry's highlight rectangle. When no DC can be had, the point
// is treated as a text hit. The coordinates are read as signed shorts.
Hit hitTest(Box& box, LPARAM lp, int* index) {
  *index = entryAtPoint(box, lp);
  OutlineItem* item = itemAt(box, *index);
  if (!item) return Hit::None;
  RECT rc;
  if (box.previous(LB_GETITEMRECT, WPARAM(*index), LPARAM(&rc)) == LB_ERR) return Hit::None;
  int x = short(LOWORD(lp)), y = short(HIWORD(lp));
  FontMetrics m = fontMetrics(box, nullptr);
  OutlineNode* node = item->node;
  if (node && node->level >= 1 && (node->firstChild || (item->flags & kCollapsed))) {
    Rect b = buttonRect(node->level, box.info->indent * (m.aveWidth / 2), {rc.left, rc.top, rc.right, rc.bottom});
    if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return Hit::Button;
  }
  HDC dc = GetDC(box.window);
  if (!dc) return Hit::Text;
  EntryLayout layout = entryLayout(box, dc, item, rc);
  ReleaseDC(box.window, dc);
  return x >= layout.highlight.left && x < layout.highlight.right ? Hit::Text : Hit::Outside;
}

LRESULT onButtonDown(Box& box, UINT msg, WPARAM wp, LPARAM lp) {
  if (box.style() & kStyleButtons) {
    int index;
    switch (hitTest(box, lp, &index)) {
    // The button press is posted and not passed on, so the selection does not move. A click beside
    // the text is swallowed entirely. Double clicks take the same path.
    case Hit::Button: PostMessageA(box.window, kMsgButton, WPARAM(index), 0); return 0;
    case Hit::Outside: return 0;
    default: break;
    }
  }
  return box.previous(msg, wp, lp);
}

LRESULT onRelease(Box& box, UINT msg, WPARAM wp, LPARAM lp) {
  // Only a left-button release is tested for a button hit; WM_KEYUP skips that test. kMsgSelect is
  // posted afterwards for a multi-select list, or when the list has a selection.
  if (msg == WM_LBUTTONUP && (box.style() & kStyleButtons)) {
    int index;
    if (hitTest(box, lp, &index) == Hit::Button) return 0;
  }
  if (box.multiSelect() || box.previous(LB_GETCURSEL, 0, 0) >= 0) PostMessageA(box.window, kMsgSelect, 0, 0);
  return box.previous(msg, wp, lp);
}

LRESULT onKeyDown(Box& box, WPARAM key, LPARAM lp) {
  // A letter or digit without Ctrl runs the box's own prefix search. A list swallows the key,
  // while a combo box also passes it on.
  if (alphanumeric(key) && !ctrlDown()) {
    typeAhead(box, char(key));
    return box.combo ? box.previous(WM_KEYDOWN, key, lp) : 0;
  }
  if (!box.combo && (key == VK_PRIOR || key == VK_NEXT)) {
    pageMove(box, key == VK_NEXT);
    return 0;
  }
  return box.previous(WM_KEYDOWN, key, lp);
}

LRESULT onSetFocus(Box& box, WPARAM lost, LPARAM lp) {
  // `lost` is the window losing focus. When it is a sibling under the same parent, the parent
  // record is flagged.
  if (lost && GetParent(HWND(lost)) == box.parent)
    if (Parent* p = findParent(box.parent); p && p->info) p->info->flags |= kParentSiblingFocus;
  return box.previous(WM_SETFOCUS, lost, lp);
}

// Sends WM_MEASUREITEM for every entry to the parent and applies the heights.
void remeasureAll(Box& box, UINT type) {
  int count = entryCount(box);
  for (int i = 0; i < count; ++i) {
    MEASUREITEMSTRUCT m{type, UINT(box.id), UINT(i), 0, 0, ULONG_PTR(box.previous(box.msgs->getData, i, 0))};
    // A combo box takes the height only when the parent handled the message; a list always takes
    // it, capped at 255.
    if (SendMessageA(box.parent, WM_MEASUREITEM, WPARAM(box.id), LPARAM(&m)) || !box.combo)
      box.previous(box.msgs->setItemHeight, WPARAM(i), LPARAM(std::min<UINT>(m.itemHeight, 255)));
  }
}

LRESULT onSetFont(Box& box, WPARAM wp, LPARAM lp) {
  // The font is forwarded first, so WM_GETFONT returns the new font when the caches refill. A
  // combo box's selection field is set to 1.5 × the text height, so 16 gives 24.
  box.previous(WM_SETFONT, wp, lp);
  box.fonts.clear();
  box.fontKnown = false;
  box.info->textHeight = 0;
  if (box.combo) {
    int h = fontMetrics(box, nullptr).height;
    box.previous(CB_SETITEMHEIGHT, WPARAM(-1), std::min(h + h / 2, 255));
  }
  remeasureAll(box, box.combo ? ODT_COMBOBOX : ODT_LISTBOX);
  return 1;
}

void setEditText(Box& box, int index) {
  // The style flag or a missing edit field leaves the edit text alone. An index without a record
  // clears it.
  if ((box.style() & kStyleNoEditCopy) || !box.info->editField) return;
  OutlineItem* item = itemAt(box, index);
  SetWindowTextA(box.info->editField, item ? item->text : "");
}

LRESULT onComboSetCurSel(Box& box, WPARAM index) {
  LRESULT r = box.previous(CB_SETCURSEL, index, 0);
  // fetchColours runs first so the edit field has been looked up before setEditText uses it.
  fetchColours(box);
  if (r >= 0) setEditText(box, int(r));
  return r;
}

// The edit field is painted in the selected entry's colour on the box background, with the brush
// the box owns. Without a selected record or a brush, the message is passed on.
LRESULT onCtlColorEdit(Box& box, WPARAM dc, LPARAM lp) {
  OutlineItem* item = itemAt(box, int(box.previous(CB_GETCURSEL, 0, 0)));
  fetchColours(box);
  if (!item || !box.info->editBrush) return box.previous(WM_CTLCOLOREDIT, dc, lp);
  SetTextColor(HDC(dc), item->color);
  SetBkColor(HDC(dc), box.info->background);
  return LRESULT(box.info->editBrush);
}

LRESULT handleList(Box& box, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_CREATE: {
    // The vertical scroll bar is shown before creation goes on. A horizontal-scroll style gets an
    // extent of twice the window width.
    ShowScrollBar(box.window, SB_VERT, TRUE);
    LRESULT r = box.previous(msg, wp, lp);
    if (box.style() & kStyleHScroll) {
      RECT rc;
      GetWindowRect(box.window, &rc);
      box.previous(LB_SETHORIZONTALEXTENT, WPARAM(2 * (rc.right - rc.left)), 0);
    }
    return r;
  }
  case WM_SETFOCUS: return onSetFocus(box, wp, lp);
  // Background erasing is skipped while the state flag is set.
  case WM_ERASEBKGND: return box.info->state & kStateNoErase ? 1 : box.previous(msg, wp, lp);
  case WM_SETFONT: return onSetFont(box, wp, lp);
  case WM_KEYDOWN: return entryCount(box) > 0 ? onKeyDown(box, wp, lp) : box.previous(msg, wp, lp);
  case WM_KEYUP:
  case WM_LBUTTONUP: return onRelease(box, msg, wp, lp);
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: return onButtonDown(box, msg, wp, lp);
  case LB_ADDSTRING: return onAddString(box, kAppend, lp);
  case LB_INSERTSTRING: return onAddString(box, int(wp), lp);
  case kMsgAdd: return box.previous(LB_ADDSTRING, 0, lp);
  case kMsgInsert: return box.previous(LB_INSERTSTRING, wp, lp);
  case LB_DELETESTRING: return deleteEntry(box, int(wp));
  case LB_GETTEXT: return onGetText(box, wp, lp);
  case LB_GETTEXTLEN: return onGetTextLen(box, wp);
  case LB_GETCURSEL: return onGetCurSel(box);
  case LB_GETSEL: return onGetSel(box, wp);
  case LB_GETSELCOUNT: return onGetSelCount(box);
  case LB_GETSELITEMS: return onGetSelItems(box, wp, lp);
  case LB_SELECTSTRING: return lp ? selectString(box, int(wp), reinterpret_cast<const char*>(lp)) : -1;
  case LB_SETTABSTOPS: return onSetTabStops(box, wp, lp);
  case LB_GETITEMDATA: return onGetItemData(box, wp);
  case LB_SETITEMDATA: return onSetItemData(box, wp, lp);
  }
  return box.previous(msg, wp, lp);
}

LRESULT handleCombo(Box& box, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_ERASEBKGND: return box.info->state & kStateNoErase ? 1 : box.previous(msg, wp, lp);
  case WM_SETFONT: return onSetFont(box, wp, lp);
  case WM_CTLCOLOREDIT: return onCtlColorEdit(box, wp, lp);
  case WM_KEYDOWN: return entryCount(box) > 0 ? onKeyDown(box, wp, lp) : box.previous(msg, wp, lp);
  case CB_ADDSTRING: return onAddString(box, kAppend, lp);
  case CB_INSERTSTRING: return onAddString(box, int(wp), lp);
  case kMsgAdd: return box.previous(CB_ADDSTRING, 0, lp);
  case kMsgInsert: return box.previous(CB_INSERTSTRING, wp, lp);
  case CB_DELETESTRING: return deleteEntry(box, int(wp));
  case CB_GETLBTEXT: return onGetText(box, wp, lp);
  case CB_GETLBTEXTLEN: return onGetTextLen(box, wp);
  case CB_GETCURSEL: return onGetCurSel(box);
  case CB_SETCURSEL: return onComboSetCurSel(box, wp);
  case CB_SELECTSTRING: return lp ? selectString(box, int(wp), reinterpret_cast<const char*>(lp)) : -1;
  case CB_GETITEMDATA: return onGetItemData(box, wp);
  case CB_SETITEMDATA: return onSetItemData(box, wp, lp);
  }
  return box.previous(msg, wp, lp);
}

// An unknown window goes to DefWindowProcA. Any exception ends in a return of 0, so none leaves
// the window procedure.
LRESULT boxProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, bool combo) {
  Box* box = findBox(w);
  if (!box) return DefWindowProcA(w, msg, wp, lp);
  try {
    if (box->retired) return forward(box, msg, wp, lp);
    if (msg == WM_DESTROY) return onDestroy(box, wp, lp);
    if (msg == WM_NCDESTROY) return onNcDestroy(box, wp, lp);
    return combo ? handleCombo(*box, msg, wp, lp) : handleList(*box, msg, wp, lp);
  } catch (...) {
    return 0;
  }
}

} // namespace

LRESULT CALLBACK listProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return boxProc(w, msg, wp, lp, false); }
LRESULT CALLBACK comboProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return boxProc(w, msg, wp, lp, true); }

// ---- Searching, selecting, scrolling -------------------------------------------

bool startsWithNoCase(const char* text, const char* prefix) {
  const CaseMap& map = systemCase();
  // Each character pair is compared upper-cased. An empty prefix always matches, and text shorter
  // than the prefix never does.
  for (; *prefix; ++text, ++prefix)
    if (!*text || map.upper(*text) != map.upper(*prefix)) return false;
  return true;
}

int findString(Box& box, int start, const char* text) {
  int count = entryCount(box);
  if (count <= 0 || !text) return -1;
  // A start outside the range becomes the last entry, so the search begins at 0. Example: 4
  // entries with start 1 checks 2, 3, 0, 1.
  if (start < 0 || start >= count) start = count - 1;
  for (int k = 1; k <= count; ++k) {
    int i = (start + k) % count;
    OutlineItem* item = itemAt(box, i);
    if (item && startsWithNoCase(item->text, text)) return i;
  }
  return -1;
}

namespace {
// The displayed node after `start` (pre-order, wrapping) whose text
// begins with `text`; its index, or -1.
int findInTree(Box& box, OutlineNode* start, const char* text) {
  OutlineNode* root = box.root;
  OutlineNode* n = start;
  for (;;) {
    n = nextPreorder(n, root);
    // The walk wraps to the root's first child. Hidden nodes are skipped, and so are nodes not in
    // the box, for which indexOf gives -1.
    if (!n) n = root->firstChild;
    if (!n) return -1;
    if (startsWithNoCase(n->item->text, text) && !(n->item->flags & kHidden)) {
      int index = indexOf(box, n->item);
      if (index >= 0) return index;
    }
    if (n == start) return -1;
  }
}
} // namespace

LRESULT selectString(Box& box, int start, const char* text) {
  OutlineItem* from = itemAt(box, start);
  // The tree search is used when the box has a tree and the start is -1 or an entry with a node;
  // otherwise the flat search is used. A multi-select list adds the found entry to the selection.
  bool tree = box.root && box.root->firstChild && (start < 0 || (from && from->node));
  int found;
  if (tree) found = findInTree(box, from && from->node ? from->node : box.root, text);
  else found = findString(box, start, text);
  if (found < 0) return -1;
  if (box.combo) SendMessageA(box.window, CB_SETCURSEL, WPARAM(found), 0);
  else if (box.multiSelect()) box.previous(LB_SETSEL, TRUE, found);
  else box.previous(LB_SETCURSEL, WPARAM(found), 0);
  return found;
}

int visibleRange(HWND list, int* first, int* last) {
  int top = int(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  int count = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
  RECT rc;
  GetClientRect(list, &rc);
  int n = 0, sum = 0;
  // Only fully visible entries are counted: with heights of 16 and a client height of 100 that is
  // 6, since a 7th would end at 112. The last entry is top + n - 1.
  for (int i = std::max(top, 0); i < count; ++i) {
    sum += int(SendMessageA(list, LB_GETITEMHEIGHT, WPARAM(i), 0));
    if (sum > rc.bottom) break;
    ++n;
  }
  if (first) *first = top;
  if (last) *last = top + n - 1;
  return n;
}

// In a multi-select list only the caret moves, not the selection.
void selectEntry(Box& box, int index) {
  if (box.combo) box.previous(CB_SETCURSEL, WPARAM(index), 0);
  else if (box.multiSelect()) box.previous(LB_SETCARETINDEX, WPARAM(index), 0);
  else box.previous(LB_SETCURSEL, WPARAM(index), 0);
}

} // namespace outline
