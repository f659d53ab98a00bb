// The exported functions on entries by index, and on the box as a whole.
// Entries are read through the previous procedure (itemAt); only records
// the store made are touched.
#include <algorithm>
#include <cstring>
#include <vector>

#include "amboutline.h"
#include "guard.h"
#include "hoststring.h"
#include "outlinebox.h"

namespace outline {
namespace {

// Returned when the window is neither a list nor a combo box, or when the text array's bounds
// cannot be read.
constexpr LONG kInvalid = -87;
// Returned when no device context can be had or the selection buffer cannot be allocated; the
// scroll-width and populate exports also report any exception with it.
constexpr LONG kNoMemory = -8;

// Runs `op(box, item)` for the record at index of an outline box.
template <class R, class Op> R onEntry(HWND w, LONG index, R failure, Op op) {
  // The failure value is returned when the window is no outline box, when the index holds no
  // record (itemAt gives null), or when anything throws; each export picks its own failure value
  // (-1, 0 or FALSE).
  return guarded(failure, [&]() -> R {
    Box* box = outlineBox(w);
    if (!box) return failure;
    OutlineItem* item = itemAt(*box, int(index));
    return item ? op(*box, item) : failure;
  });
}

// Like onEntry without an index: op runs only for a window that is an outline box.
template <class R, class Op> R onBox(HWND w, R failure, Op op) {
  return guarded(failure, [&]() -> R {
    Box* box = outlineBox(w);
    return box ? op(*box) : failure;
  });
}

// Reads the window style directly, so it also works on plain lists that have no Box; a combo box
// is never multi-select here.
bool isMulti(HWND w) { return boxKind(w) == Kind::List && (GetWindowLongA(w, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)); }

// Clears the selection of one entry: multi-select lists unselect it, other
// boxes lose their selection.
void clearSelectionOf(Box& box, int index) {
  // The combo path sends to the window itself, while list paths call the previous procedure
  // directly; a single-select list simply loses its whole selection.
  if (box.combo) SendMessageA(box.window, CB_SETCURSEL, WPARAM(-1), 0);
  else if (box.multiSelect()) box.previous(LB_SETSEL, FALSE, index);
  else box.previous(LB_SETCURSEL, WPARAM(-1), 0);
}

// In a multi-select list this adds the entry to the selection; in other boxes it replaces the
// selection.
void selectOne(Box& box, int index) {
  if (box.combo) SendMessageA(box.window, CB_SETCURSEL, WPARAM(index), 0);
  else if (box.multiSelect()) box.previous(LB_SETSEL, TRUE, index);
  else box.previous(LB_SETCURSEL, WPARAM(index), 0);
}

LONG setFlags(Box& box, OutlineItem* item, int index, DWORD flags, BOOL set) {
  // A deleted entry is gone: nothing after the delete may touch it (its
  // index now belongs to the entry that moved in).
  if (flags & kDeleteRequest) {
    // The delete returns before the flags are stored, so the request bit never lands in any
    // record.
    deleteEntry(box, index);
    return 1;
  }
  if (flags & kHidden) {
    // A flat entry has no node, so it is also added to the box's hiddenFlat list before its list
    // entry is removed.
    if (!item->node) box.hiddenFlat.push_back(item);
    unlistEntry(box, item, index);
  }
  // A hidden entry has no list entry left, so the selection is changed only when kHidden is not
  // part of the request.
  if (!(flags & kHidden) && (flags & kSelected)) {
    if (set) selectOne(box, index);
    else clearSelectionOf(box, index);
  }
  // Expanding needs a node and a visible entry, and happens only on set: clearing kExpanded only
  // changes the bit.
  if (set && (flags & kExpanded) && !(flags & kHidden) && item->node) expandEntry(box, item->node, index);
  item->flags = set ? item->flags | flags : item->flags & ~flags;
  // Only bits in the top byte (disabled through expanded) cause a repaint. For example, set with
  // 0x05000000 selects the entry, ORs both bits in and repaints it; the line bits, kCollapsed and
  // kUnopened change only the record.
  if (!(flags & kHidden) && (flags & 0xFF000000)) repaintEntry(box, index);
  return 1;
}

HSTRING emptyString() { return amb::MakeHostStringRetry(""); }

// The text extent of a plain entry (LB_GETTEXT); -1 when it cannot be read.
int plainWidth(HWND w, bool combo, HDC dc, int index) {
  // A negative length is the box's error result; the buffer gets one extra byte for the
  // terminator.
  LRESULT len = SendMessageA(w, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, WPARAM(index), 0);
  if (len < 0) return -1;
  std::vector<char> text(size_t(len) + 1);
  if (SendMessageA(w, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(index), LPARAM(text.data())) < 0) return -1;
  SIZE size{};
  // The length is taken with strlen because the text copied back may be shorter than the reported
  // length.
  GetTextExtentPoint32A(dc, text.data(), int(std::strlen(text.data())), &size);
  return size.cx;
}

LONG setScrollWidth(HWND w, LONG index) {
  Kind kind = boxKind(w);
  if (kind == Kind::None) return kInvalid;
  bool combo = kind == Kind::Combo;
  Box* box = outlineBox(w);
  HDC dc = GetDC(w);
  // The font is selected into the DC before measuring; without a DC nothing is measured.
  if (!dc) return kNoMemory;
  HFONT font = HFONT(SendMessageA(w, WM_GETFONT, 0, 0));
  // WM_GETFONT returns null for a box that still uses the system font, so the stock system font is
  // measured instead.
  HGDIOBJ old = SelectObject(dc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  int count = int(SendMessageA(w, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  // A negative index measures every entry; otherwise only that one. With count 5, index 2 gives
  // the range 2..3, and index 7 gives 7..5, which is empty, so nothing changes and 0 is returned.
  // Doing the sum in 64 bits keeps index + 1 from overflowing.
  int from = index < 0 ? 0 : int(index), to = index < 0 ? count : int(std::min<long long>(count, index + 1LL));
  int widest = 0;
  LONG result = 0;
  for (int i = from; i < to && result == 0; ++i) {
    OutlineItem* item = box ? itemAt(*box, i) : nullptr;
    // Outline records are measured with entryWidth; entries without a record fall back to their
    // list text.
    int width = item ? entryWidth(*box, dc, item) : plainWidth(w, combo, dc, i);
    // An unreadable entry ends the loop with -1, but the DC is still restored and released below.
    if (width < 0) result = -1;
    // Half an average character is added as padding: a width of 120 with tmAveCharWidth 7 becomes
    // 123.
    widest = std::max(widest, width + int(tm.tmAveCharWidth) / 2);
  }
  SelectObject(dc, old);
  ReleaseDC(w, dc);
  if (result) return result;
  RECT rc;
  GetWindowRect(w, &rc);
  int client = rc.right - rc.left - GetSystemMetrics(SM_CXVSCROLL);
  LONG extent = LONG(SendMessageA(w, combo ? CB_GETHORIZONTALEXTENT : LB_GETHORIZONTALEXTENT, 0, 0));
  // The extent only grows. It is set only when the widest entry is wider than both the window
  // (minus a vertical scroll bar) and the current extent, and the view then scrolls back to the
  // left edge.
  if (widest > client && widest > extent) {
    SendMessageA(w, combo ? CB_SETHORIZONTALEXTENT : LB_SETHORIZONTALEXTENT, WPARAM(widest), 0);
    SendMessageA(w, WM_HSCROLL, SB_TOP, 0);
  }
  return 0;
}

LONG deleteSelected(HWND w) {
  Kind kind = boxKind(w);
  if (kind == Kind::None) return kInvalid;
  // A combo box or single-select list deletes its one selected entry; with no selection, the
  // negative result of the selection query is returned unchanged.
  if (kind == Kind::Combo || !isMulti(w)) {
    UINT getSel = kind == Kind::Combo ? CB_GETCURSEL : LB_GETCURSEL;
    LRESULT sel = SendMessageA(w, getSel, 0, 0);
    if (sel < 0) return LONG(sel);
    SendMessageA(w, kind == Kind::Combo ? CB_DELETESTRING : LB_DELETESTRING, WPARAM(sel), 0);
    return 1;
  }
  LRESULT n = SendMessageA(w, LB_GETSELCOUNT, 0, 0);
  if (n < 0) return LONG(n);
  std::vector<int> selected;
  try {
    selected.resize(size_t(n));
  } catch (...) {
    return kNoMemory;
  }
  // The box may report fewer entries than were counted; the vector is cut to the number actually
  // filled, and a negative result becomes an empty vector.
  n = SendMessageA(w, LB_GETSELITEMS, WPARAM(n), LPARAM(selected.data()));
  selected.resize(size_t(std::max<LRESULT>(n, 0)));
  // From the last: removing an entry (and with it its displayed
  // descendants, which follow it) never moves an entry still to come.
  std::sort(selected.rbegin(), selected.rend());
  // Redraw is off while deleting and the whole box is invalidated afterwards, so the box repaints
  // once instead of once per deletion.
  SendMessageA(w, WM_SETREDRAW, FALSE, 0);
  LONG deleted = 0;
  for (int i : selected)
    if (SendMessageA(w, LB_DELETESTRING, WPARAM(i), 0) >= 0) ++deleted;
  SendMessageA(w, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(w, nullptr, TRUE);
  return deleted;
}

LONG populate(HWND w, HARRAY texts, HARRAY values) {
  Kind kind = boxKind(w);
  if (kind == Kind::None) return kInvalid;
  bool combo = kind == Kind::Combo;
  LONG count = 0, lower = 0, upper = 0;
  // The array may start at any lower bound, and exactly count elements are read from it.
  if (!HostArrayGetBounds(texts, &count, &lower, &upper)) return kInvalid;
  SendMessageA(w, WM_SETREDRAW, FALSE, 0);
  // Existing entries are cleared first, so the box holds only the array's texts afterwards.
  HostListClear(w);
  LONG added = 0;
  for (LONG i = lower; added < count; ++i, ++added) {
    HSTRING s = 0;
    HostArrayGetString(texts, i, &s);
    // A missing string is added as an empty entry.
    const char* text = s ? HostStrLock(s, nullptr) : "";
    LRESULT r = SendMessageA(w, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, LPARAM(text ? text : ""));
    // On a failed add, redraw is restored and the negative result returned; the entries already
    // added stay in the box.
    if (r < 0) {
      SendMessageA(w, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(w, nullptr, TRUE);
      return LONG(r);
    }
    HostNumber number{};
    // The value at the same array index i pairs with the text, so both arrays need the same lower
    // bound; a missing number leaves the item data the add gave it.
    if (values && HostArrayGetNumber(values, i, &number))
      SendMessageA(w, combo ? CB_SETITEMDATA : LB_SETITEMDATA, WPARAM(r), HostNumberToLong(number));
  }
  SendMessageA(w, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(w, nullptr, TRUE);
  return added;
}

} // namespace
} // namespace outline

using namespace outline;

extern "C" {

DWORD WINAPI AmbListGetStyle(HWND w) {
  // Returns 0 for a window that is not an outline box.
  return onBox(w, DWORD(0), [](Box& b) { return b.info->style; });
}

LONG WINAPI AmbListGetFlags(HWND w, LONG i) {
  // The returned flags include the line bits the store derives, not only the flags the caller set.
  return onEntry(w, i, LONG(-1), [](Box&, OutlineItem* item) { return LONG(item->flags); });
}

LONG WINAPI AmbListSetFlags(HWND w, LONG i, DWORD flags, BOOL set) {
  return onEntry(w, i, LONG(-1), [&](Box& b, OutlineItem* item) { return setFlags(b, item, int(i), flags, set); });
}

LONG WINAPI AmbListGetColor(HWND w, LONG i) {
  // Only the RGB part is returned; the top byte of a colour given to the add functions is kept in
  // the flags, not here.
  return onEntry(w, i, LONG(-1), [](Box&, OutlineItem* item) { return LONG(item->color & 0xFFFFFF); });
}

LONG WINAPI AmbListSetColor(HWND w, LONG i, COLORREF c) {
  // Unlike most entry exports, this one fails with 0 rather than -1.
  return onEntry(w, i, LONG(0), [&](Box& b, OutlineItem* item) {
    item->color = c & 0xFFFFFF;
    repaintEntry(b, int(i));
    return LONG(1);
  });
}

LONG WINAPI AmbListDisableItem(HWND w, LONG i, COLORREF c) {
  return onEntry(w, i, LONG(-1), [&](Box& b, OutlineItem* item) {
    // The selection is cleared before disabling, so a disabled entry is never left selected; the
    // return value is the index.
    clearSelectionOf(b, int(i));
    item->flags |= kDisabled;
    item->color = c & 0xFFFFFF;
    repaintEntry(b, int(i));
    return i;
  });
}

LONG WINAPI AmbListEnableItem(HWND w, LONG i, COLORREF c) {
  return onEntry(w, i, LONG(-1), [&](Box& b, OutlineItem* item) {
    // Enabling does not restore any selection that disabling removed.
    item->flags &= ~kDisabled;
    item->color = c & 0xFFFFFF;
    repaintEntry(b, int(i));
    return i;
  });
}

LONG WINAPI AmbListGetValue(HWND w, LONG i) {
  // Works on any list or combo box, outline or not; the box's error result is returned as it is.
  return guarded(LONG(kInvalid), [&] {
    Kind kind = boxKind(w);
    if (kind == Kind::None) return LONG(kInvalid);
    return LONG(SendMessageA(w, kind == Kind::Combo ? CB_GETITEMDATA : LB_GETITEMDATA, WPARAM(i), 0));
  });
}

LONG WINAPI AmbListSetValue(HWND w, LONG i, LONG v) {
  return guarded(LONG(kInvalid), [&] {
    Kind kind = boxKind(w);
    if (kind == Kind::None) return LONG(kInvalid);
    return LONG(SendMessageA(w, kind == Kind::Combo ? CB_SETITEMDATA : LB_SETITEMDATA, WPARAM(i), v));
  });
}

// The search starts after start and wraps around, so start itself is checked last. With count 4
// and start 2, indexes 3, 0, 1, 2 are checked in that order. An out-of-range start searches from
// index 0.
LONG WINAPI AmbListFindValue(HWND w, LONG start, LONG v) {
  return onBox(w, LONG(-1), [&](Box& b) {
    int count = entryCount(b);
    if (count <= 0) return LONG(-1);
    int from = start < 0 || start >= count ? count - 1 : int(start);
    for (int k = 1; k <= count; ++k) {
      int i = (from + k) % count;
      OutlineItem* item = itemAt(b, i);
      if (item && item->value == v) return LONG(i);
    }
    return LONG(-1);
  });
}

LONG WINAPI AmbListFindString(HWND w, LONG start, LPCSTR text) {
  return onBox(w, LONG(-1), [&](Box& b) { return LONG(findString(b, int(start), text)); });
}

HSTRING WINAPI AmbListGetText(HWND w, LONG i) {
  return guarded(HSTRING(0), [&] {
    Box* box = outlineBox(w);
    OutlineItem* item = box ? itemAt(*box, int(i)) : nullptr;
    // A missing record gives an empty string, while an exception gives 0.
    return item ? amb::MakeHostStringRetry(item->text) : emptyString();
  });
}

BOOL WINAPI AmbListSetText(HWND w, LONG i, LPCSTR text) {
  return onEntry(w, i, BOOL(FALSE), [&](Box& b, OutlineItem* item) {
    // A null text fails. The text is converted to the box style's case, and when memory runs short
    // the old text is kept.
    if (!text || !setText(item, text, b.style(), systemCase())) return FALSE;
    // The entry is measured again because its text, font or picture changed.
    remeasureEntry(b, int(i));
    return TRUE;
  });
}

HFONT WINAPI AmbListGetFont(HWND w, LONG i) {
  return onEntry(w, i, HFONT(0), [](Box&, OutlineItem* item) { return HFONT(item->font); });
}

BOOL WINAPI AmbListSetFont(HWND w, LONG i, HFONT font) {
  return onEntry(w, i, BOOL(FALSE), [&](Box& b, OutlineItem* item) {
    // A null font means the box's own font.
    item->font = font;
    remeasureEntry(b, int(i));
    return TRUE;
  });
}

BOOL WINAPI AmbListGetPicture(HWND w, LONG i, HPICTURE* p, HPICTURE* p2) {
  // Either out pointer may be null, and then that picture is not returned.
  return onEntry(w, i, BOOL(FALSE), [&](Box&, OutlineItem* item) {
    if (p) *p = HPICTURE(item->picture);
    if (p2) *p2 = HPICTURE(item->picture2);
    return TRUE;
  });
}

BOOL WINAPI AmbListSetPicture(HWND w, LONG i, HPICTURE p, HPICTURE p2) {
  return onEntry(w, i, BOOL(FALSE), [&](Box& b, OutlineItem* item) {
    item->picture = p;
    item->picture2 = p2;
    remeasureEntry(b, int(i));
    return TRUE;
  });
}

HOUTLINENODE WINAPI AmbListGetItemHandle(HWND w, LONG i) {
  return onBox(w, HOUTLINENODE(0), [&](Box& b) -> HOUTLINENODE {
    // Index -1 asks for the root of the box's tree; a flat entry gives null.
    if (i == -1) return outline::rootOf(b);
    OutlineItem* item = itemAt(b, int(i));
    return item ? item->node : nullptr;
  });
}

LONG WINAPI AmbListGetFocusIndex(HWND w) {
  return onBox(w, LONG(-1), [](Box& b) {
    // A combo box reports its selection and a list reports its caret, which in a multi-select list
    // need not be selected.
    return LONG(b.combo ? b.previous(CB_GETCURSEL, 0, 0) : b.previous(LB_GETCARETINDEX, 0, 0));
  });
}

LONG WINAPI AmbListSetFocusIndex(HWND w, LONG i) {
  return onBox(w, LONG(-1), [&](Box& b) {
    if (b.combo) return LONG(SendMessageA(w, CB_SETCURSEL, WPARAM(i), 0));
    // A multi-select list moves only the caret and keeps its selection; a single-select list
    // changes its selection.
    return LONG(b.previous(b.multiSelect() ? LB_SETCARETINDEX : LB_SETCURSEL, WPARAM(i), 0));
  });
}

LONG WINAPI AmbListClearSelection(HWND w) {
  return onBox(w, LONG(0), [](Box& b) {
    if (b.combo) SendMessageA(b.window, CB_SETCURSEL, WPARAM(-1), 0);
    else if (b.multiSelect()) b.previous(LB_SETSEL, FALSE, -1);
    else b.previous(LB_SETCURSEL, WPARAM(-1), 0);
    return LONG(1);
  });
}

LONG WINAPI AmbListDeleteSelected(HWND w) {
  return guarded(LONG(kInvalid), [&] { return deleteSelected(w); });
}

BOOL WINAPI AmbListIsMultiSelect(HWND w) {
  return onBox(w, BOOL(FALSE), [](Box& b) { return BOOL(b.multiSelect()); });
}

LONG WINAPI AmbListGetDropdownState(HWND w) {
  // Lists have no drop-down, so they report 0.
  return onBox(w, LONG(0), [](Box& b) { return b.combo ? LONG(b.previous(CB_GETDROPPEDSTATE, 0, 0)) : LONG(0); });
}

LONG WINAPI AmbListSetDropdownState(HWND w, BOOL state) {
  return onBox(w, LONG(0), [&](Box& b) { return b.combo ? LONG(b.previous(CB_SHOWDROPDOWN, state, 0)) : LONG(0); });
}

BOOL WINAPI AmbListScroll(HWND w, LONG top) {
  return onBox(w, BOOL(FALSE), [&](Box& b) {
    // LB_ERR and CB_ERR share the value -1, so a single comparison covers both box kinds.
    return BOOL(b.previous(b.combo ? CB_SETTOPINDEX : LB_SETTOPINDEX, WPARAM(top), 0) != LB_ERR);
  });
}

LONG WINAPI AmbListGetVisibleRange(HWND w, LONG* first, LONG* last) {
  return guarded(LONG(kInvalid), [&] {
    // Only plain lists answer this; either out pointer may be null.
    if (boxKind(w) != Kind::List) return LONG(kInvalid);
    int f = 0, l = 0;
    LONG n = visibleRange(w, &f, &l);
    if (first) *first = f;
    if (last) *last = l;
    return n;
  });
}

LONG WINAPI AmbListGetIndexFromPoint(HWND w, LONG x, LONG y) {
  return onBox(w, LONG(-1), [&](Box& b) {
    if (b.combo) return LONG(-1);
    RECT rc;
    GetClientRect(w, &rc);
    // Points outside the client area, and any point in a combo box, give -1.
    if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom) return LONG(-1);
    int count = entryCount(b);
    int sum = 0;
    // Item heights are summed from the top index, so entries of different heights are handled.
    // With top index 3 and heights 16 and 20, y = 25 passes entry 3 (sum 16) and lands in entry 4
    // (sum 36). The walk stops at the client bottom or at the last entry.
    for (int i = std::max(0, int(b.previous(LB_GETTOPINDEX, 0, 0))); i < count && sum < rc.bottom; ++i) {
      sum += int(b.previous(LB_GETITEMHEIGHT, WPARAM(i), 0));
      if (y < sum) return LONG(i);
    }
    return LONG(-1);
  });
}

LONG WINAPI AmbListSetScrollWidth(HWND w, LONG i) {
  return guarded(LONG(kNoMemory), [&] { return setScrollWidth(w, i); });
}

// Indentation is counted in half average widths: beyond 255 a level would
// be wider than any screen, and negative ones mean nothing.
BOOL WINAPI AmbListSetIndent(HWND w, LONG indent) {
  return onBox(w, BOOL(FALSE), [&](Box& b) {
    if (indent < 0 || indent > 255) return FALSE;
    b.info->indent = indent;
    InvalidateRect(w, nullptr, TRUE);
    return TRUE;
  });
}

BOOL WINAPI AmbListSetOutlineRedraw(HWND w, LONG flag) {
  return onBox(w, BOOL(FALSE), [&](Box&) {
    // Any value is stored in the global, but only 0 (host redraw off) and 1 (redraw on, repainting
    // child windows too) act on the window.
    g_outlineRedraw = flag;
    if (flag == 0) HostListSetRedraw(w, FALSE);
    if (flag == 1) {
      SendMessageA(w, WM_SETREDRAW, TRUE, 0);
      RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    return TRUE;
  });
}

LONG WINAPI AmbListArrayPopulate(HWND w, HARRAY texts) {
  // Without a values array, the item data is left as the add gave it.
  return guarded(LONG(kNoMemory), [&] { return populate(w, texts, 0); });
}

LONG WINAPI AmbListArrayPopulateValue(HWND w, HARRAY texts, HARRAY values) {
  return guarded(LONG(kNoMemory), [&] { return populate(w, texts, values); });
}

} // extern "C"
