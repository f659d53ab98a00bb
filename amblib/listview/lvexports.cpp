// The list view's exported functions, each in the control frame with its
// failure text (string table 152..197).
#include "amblv.h"
#include "hoststring.h"
#include "listview.h"
#include "lvcombo.h"
#include "picture.h"

#include <cstring>

using amb::TableText;
using amb::framed;

namespace {

// A host array counts as numeric only when its element type is HOST_TYPE_NUMBER; both string
// types, short and long, pass IsStringArray.
bool IsNumberArray(HARRAY a) { return HostArrayGetType(a) == HOST_TYPE_NUMBER; }
bool IsStringArray(HARRAY a) {
  LONG type = HostArrayGetType(a);
  return type == HOST_TYPE_STRING || type == HOST_TYPE_LONGSTRING;
}

// The array's lower bound when it holds at least `count` elements from
// there; false for an unknown handle or a shorter array.
bool HoldsFromLower(HARRAY a, LONG count, LONG* lower) {
  // Only the element count and the lower bound are asked for (the third output is passed as null).
  // A count of 0 passes for any array the host knows; for example, count 3 against 5 elements
  // passes and sets the lower bound, while 6 against 5 fails.
  LONG elements = 0;
  return HostArrayGetBounds(a, &elements, lower, nullptr) && count <= elements;
}

// An element's text, read no further than the size the host reports.
CString ElementText(HARRAY strings, LONG index) {
  // A failed read or a null string handle gives an empty text, so one bad element does not stop
  // the reading of a column list.
  HSTRING s = 0;
  if (!HostArrayGetString(strings, index, &s) || !s) return CString();
  DWORD size = 0;
  LPCSTR text = HostStrLock(s, &size);
  // strnlen stops at the reported size, so a text without a terminator inside its buffer is cut at
  // `size` bytes rather than read past it.
  return text ? CString(text, int(strnlen(text, size))) : CString();
}

LONG ElementNumber(HARRAY numbers, LONG index) {
  // A failed read gives 0, which becomes that column's width or format.
  HostNumber n{};
  return HostArrayGetNumber(numbers, index, &n) ? HostNumberToLong(n) : 0;
}

// The columns the three arrays describe, read from each array's lower
// bound; false (nothing read) when the count is negative or passes the end
// of an array.
bool ReadColumns(HARRAY titles, HARRAY widths, HARRAY formats, LONG count, CColumnArray* columns) {
  // Every check runs before the first Add, so `columns` is either left as it was or gets all
  // `count` entries. Each array is indexed from its own lower bound, so arrays based at 0 and at 1
  // can be mixed. A count of 0 passes and yields an empty array.
  LONG t = 0, w = 0, f = 0;
  if (count < 0 || !IsStringArray(titles) || !IsNumberArray(widths) || !IsNumberArray(formats)) return false;
  if (!HoldsFromLower(titles, count, &t) || !HoldsFromLower(widths, count, &w) || !HoldsFromLower(formats, count, &f))
    return false;
  for (LONG i = 0; i < count; ++i)
    columns->Add(new SHdrLBColumn(ElementText(titles, t + i), ElementNumber(widths, w + i), ElementNumber(formats, f + i)));
  return true;
}

} // namespace

extern "C" {

// Each export hands framed its name, its failure text and a result of the function's own type: -1
// where an index, colour or sort setting is read, 0 for counts, styles and states, FALSE for
// actions, and a null list view here.
CHeaderListBox* WINAPI AmbLVGetListView(CDlgHeaderLB* window) {
  return framed("AmbLVGetListView", TableText{152}, static_cast<CHeaderListBox*>(nullptr), window,
                [](CDlgHeaderLB& w) { return w.ListView(); });
}

// The combo's drop-down list, which is NULL before the combo is created or after it is destroyed.
CHeaderListBox* WINAPI AmbLVCmbGetListView(CCmbHeaderLB* combo) {
  return framed("AmbLVCmbGetListView", TableText{196}, static_cast<CHeaderListBox*>(nullptr), combo,
                [](CCmbHeaderLB& c) { return c.ListView(); });
}

LONG WINAPI AmbLVGetBkColor(CHeaderListBox* lv) {
  return framed("AmbLVGetBkColor", TableText{153}, LONG(-1), lv, [](CHeaderListBox& l) { return LONG(l.GetBkColor()); });
}

BOOL WINAPI AmbLVSetBkColor(CHeaderListBox* lv, COLORREF color) {
  // The whole client area is invalidated and erased whether or not the colour was taken, so the
  // list repaints in whatever colour it now has.
  return framed("AmbLVSetBkColor", TableText{154}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    BOOL set = l.SetBkColor(color);
    InvalidateRect(l.m_hWnd, nullptr, TRUE);
    return set;
  });
}

LONG WINAPI AmbLVGetItemCount(CHeaderListBox* lv) {
  return framed("AmbLVGetItemCount", TableText{155}, LONG(0), lv, [](CHeaderListBox& l) { return LONG(l.GetItemCount()); });
}

LONG WINAPI AmbLVGetNextItem(CHeaderListBox* lv, LONG start, LONG flags) {
  // `start` and `flags` pass straight to the list view's next-item search; -1 as the start
  // searches from the first item.
  return framed("AmbLVGetNextItem", TableText{156}, LONG(-1), lv,
                [&](CHeaderListBox& l) { return LONG(l.GetNextItem(start, flags)); });
}

BOOL WINAPI AmbLVGetItemRect(CHeaderListBox* lv, LONG index, RECT* rect, LONG code) {
  // `code` chooses the part of the item to measure (bounds, icon, label and so on) and is passed
  // through unchanged.
  return framed("AmbLVGetItemRect", TableText{157}, BOOL(FALSE), lv,
                [&](CHeaderListBox& l) { return l.GetItemRect(index, rect, UINT(code)); });
}

BOOL WINAPI AmbLVSetItemPosition(CHeaderListBox* lv, LONG index, LONG x, LONG y) {
  // The two coordinates are packed into a POINT for the 32-bit position call.
  return framed("AmbLVSetItemPosition", TableText{158}, BOOL(FALSE), lv,
                [&](CHeaderListBox& l) { return l.SetItemPosition32(index, POINT{x, y}); });
}

BOOL WINAPI AmbLVGetItemPosition(CHeaderListBox* lv, LONG index, POINT* point) {
  return framed("AmbLVGetItemPosition", TableText{159}, BOOL(FALSE), lv,
                [&](CHeaderListBox& l) { return l.GetItemPosition(index, point); });
}

LONG WINAPI AmbLVGetStringWidth(CHeaderListBox* lv, LPCSTR text) {
  return framed("AmbLVGetStringWidth", TableText{160}, LONG(0), lv,
                [&](CHeaderListBox& l) { return LONG(l.GetStringWidth(text)); });
}

BOOL WINAPI AmbLVGetColumn(CHeaderListBox* lv, LONG column, LONG* format, LONG* width, HSTRING* text) {
  // All three outputs are required, and none is written unless the column exists and its text
  // became a host string; a null from MakeHostStringRetry fails the call with the outputs
  // unchanged.
  return framed("AmbLVGetColumn", TableText{161}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    CString columnText;
    int cx = 0, fmt = 0;
    if (!format || !width || !text || !l.GetColumnInfo(column, &columnText, &cx, &fmt)) return BOOL(FALSE);
    HSTRING made = amb::MakeHostStringRetry(columnText);
    if (!made) return BOOL(FALSE);
    *format = fmt;
    *width = cx;
    *text = made;
    return BOOL(TRUE);
  });
}

BOOL WINAPI AmbLVSetColumn(CHeaderListBox* lv, LONG column, LONG mask, LPCSTR text, LONG format, LONG width) {
  // Only the parts the mask names are applied; the other fields of the zeroed structure are
  // ignored.
  return framed("AmbLVSetColumn", TableText{162}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    LVCOLUMNA col = {};
    // With a null `text`, LVCF_TEXT is cleared so the list view never reads a null pszText; every
    // other bit of the mask passes as given. For example, LVCF_TEXT | LVCF_WIDTH with no text sets
    // the width alone.
    col.mask = UINT(mask) & (text ? ~0u : ~UINT(LVCF_TEXT));
    col.pszText = const_cast<char*>(text);
    col.fmt = format;
    col.cx = width;
    BOOL set = l.SetColumn(column, &col);
    ::InvalidateRect(l.m_hWnd, nullptr, TRUE);
    return set;
  });
}

BOOL WINAPI AmbLVGetViewRect(CHeaderListBox* lv, RECT* rect) {
  return framed("AmbLVGetViewRect", TableText{163}, BOOL(FALSE), lv, [&](CHeaderListBox& l) { return l.GetViewRect(rect); });
}

LONG WINAPI AmbLVGetTextColor(CHeaderListBox* lv) {
  // The colour is read back as a LONG; -1 is the framed result when the call does not run.
  return framed("AmbLVGetTextColor", TableText{164}, LONG(-1), lv, [](CHeaderListBox& l) { return LONG(l.GetTextColor()); });
}

BOOL WINAPI AmbLVSetTextColor(CHeaderListBox* lv, COLORREF color) {
  return framed("AmbLVSetTextColor", TableText{165}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    BOOL set = l.SetTextColor(color);
    InvalidateRect(l.m_hWnd, nullptr, TRUE);
    return set;
  });
}

LONG WINAPI AmbLVGetTextBkColor(CHeaderListBox* lv) {
  return framed("AmbLVGetTextBkColor", TableText{166}, LONG(-1), lv, [](CHeaderListBox& l) { return LONG(l.GetTextBkColor()); });
}

BOOL WINAPI AmbLVSetTextBkColor(CHeaderListBox* lv, COLORREF color) {
  return framed("AmbLVSetTextBkColor", TableText{167}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    BOOL set = l.SetTextBkColor(color);
    InvalidateRect(l.m_hWnd, nullptr, TRUE);
    return set;
  });
}

LONG WINAPI AmbLVGetTopIndex(CHeaderListBox* lv) {
  return framed("AmbLVGetTopIndex", TableText{168}, LONG(-1), lv, [](CHeaderListBox& l) { return LONG(l.GetTopIndex()); });
}

LONG WINAPI AmbLVGetCountPerPage(CHeaderListBox* lv) {
  return framed("AmbLVGetCountPerPage", TableText{169}, LONG(0), lv, [](CHeaderListBox& l) { return LONG(l.GetCountPerPage()); });
}

BOOL WINAPI AmbLVGetOrigin(CHeaderListBox* lv, POINT* point) {
  return framed("AmbLVGetOrigin", TableText{170}, BOOL(FALSE), lv, [&](CHeaderListBox& l) { return l.GetOrigin(point); });
}

LONG WINAPI AmbLVGetItemState(CHeaderListBox* lv, LONG index, LONG mask) {
  // `mask` selects which LVIS_ state bits are read; the others come back as 0.
  return framed("AmbLVGetItemState", TableText{171}, LONG(0), lv,
                [&](CHeaderListBox& l) { return LONG(l.GetItemState(index, UINT(mask))); });
}

BOOL WINAPI AmbLVSetItemState(CHeaderListBox* lv, LONG index, LONG state, LONG mask) {
  // Only the state bits that `mask` names are changed to their values in `state`.
  return framed("AmbLVSetItemState", TableText{172}, BOOL(FALSE), lv,
                [&](CHeaderListBox& l) { return l.SetItemState(index, UINT(state), UINT(mask)); });
}

BOOL WINAPI AmbLVGetItem(CHeaderListBox* lv, LONG index, LONG subItem, HSTRING* text, LONG* image, LONG* value) {
  // All three outputs are required, and none is written unless GetRow found the row and its text
  // became a host string. The image starts at -1 and the value at 0 in case GetRow leaves them
  // unset.
  return framed("AmbLVGetItem", TableText{173}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    CString rowText;
    int img = -1;
    long val = 0;
    if (!text || !image || !value || !l.GetRow(index, subItem, &rowText, &img, &val)) return BOOL(FALSE);
    HSTRING made = amb::MakeHostStringRetry(rowText);
    if (!made) return BOOL(FALSE);
    *text = made;
    *image = img;
    *value = LONG(val);
    return BOOL(TRUE);
  });
}

BOOL WINAPI AmbLVSetItem(CHeaderListBox* lv, LONG mask, LONG index, LONG subItem, LPCSTR text, LONG image, LONG value) {
  // The host passes the mask first; SetRow takes the index first, so the arguments are reordered
  // here.
  return framed("AmbLVSetItem", TableText{174}, BOOL(FALSE), lv,
                [&](CHeaderListBox& l) { return l.SetRow(index, subItem, UINT(mask), text, image, value); });
}

LONG WINAPI AmbLVGetSelectedCount(CHeaderListBox* lv) {
  return framed("AmbLVGetSelectedCount", TableText{175}, LONG(0), lv,
                [](CHeaderListBox& l) { return LONG(l.GetSelectedCount()); });
}

LONG WINAPI AmbLVInsertItem(CHeaderListBox* lv, LONG index, LPCSTR text, LONG image, LONG value) {
  // InsertRow returns the new row's display index, or -1 when the row was not inserted.
  return framed("AmbLVInsertItem", TableText{176}, LONG(-1), lv,
                [&](CHeaderListBox& l) { return LONG(l.InsertRow(index, text, image, value)); });
}

BOOL WINAPI AmbLVDeleteItem(CHeaderListBox* lv, LONG index) {
  return framed("AmbLVDeleteItem", TableText{178}, BOOL(FALSE), lv, [&](CHeaderListBox& l) { return l.DeleteRow(index); });
}

BOOL WINAPI AmbLVDeleteAllItems(CHeaderListBox* lv) {
  return framed("AmbLVDeleteAllItems", TableText{179}, BOOL(FALSE), lv, [](CHeaderListBox& l) { return l.DeleteAllRows(); });
}

LONG WINAPI AmbLVFindItem(CHeaderListBox* lv, LONG start, LONG flags, LPCSTR text) {
  // String and partial searches compare the labels the object keeps, ignoring case; every other
  // flag combination goes to the list view itself.
  return framed("AmbLVFindItem", TableText{180}, LONG(-1), lv,
                [&](CHeaderListBox& l) { return LONG(l.FindLabel(start, UINT(flags), text)); });
}

LONG WINAPI AmbLVHitTest(CHeaderListBox* lv, LONG x, LONG y, LONG* flags) {
  return framed("AmbLVHitTest", TableText{181}, LONG(-1), lv, [&](CHeaderListBox& l) {
    // The flags output is required; without it the hit test does not run and -1 comes back.
    if (!flags) return LONG(-1);
    LVHITTESTINFO hit = {};
    hit.pt = POINT{x, y};
    LONG index = l.HitTest(&hit);
    *flags = LONG(hit.flags);
    return index;
  });
}

BOOL WINAPI AmbLVEnsureVisible(CHeaderListBox* lv, LONG index, BOOL partialOk) {
  return framed("AmbLVEnsureVisible", TableText{182}, BOOL(FALSE), lv,
                [&](CHeaderListBox& l) { return l.EnsureVisible(index, partialOk); });
}

BOOL WINAPI AmbLVScroll(CHeaderListBox* lv, LONG dx, LONG dy) {
  return framed("AmbLVScroll", TableText{183}, BOOL(FALSE), lv, [&](CHeaderListBox& l) { return l.Scroll(dx, dy); });
}

BOOL WINAPI AmbLVArrange(CHeaderListBox* lv, LONG code) {
  // `code` is the list view's arrange code, passed through as given.
  return framed("AmbLVArrange", TableText{184}, BOOL(FALSE), lv, [&](CHeaderListBox& l) { return l.Arrange(UINT(code)); });
}

LONG WINAPI AmbLVGetStyle(CHeaderListBox* lv) {
  // Only the low 16 bits of the window style, the LVS_ bits, come back.
  return framed("AmbLVGetStyle", TableText{185}, LONG(0), lv, [](CHeaderListBox& l) { return LONG(l.GetListStyle()); });
}

BOOL WINAPI AmbLVSetStyle(CHeaderListBox* lv, LONG style, BOOL set) {
  // `set` decides whether the bits in `style` are turned on or off.
  return framed("AmbLVSetStyle", TableText{186}, BOOL(FALSE), lv,
                [&](CHeaderListBox& l) { return l.ChangeListStyle(DWORD(style), set); });
}

LONG WINAPI AmbLVGetSortColumn(CHeaderListBox* lv) {
  return framed("AmbLVGetSortColumn", TableText{188}, LONG(-1), lv,
                [](CHeaderListBox& l) { return LONG(l.SortState().Column()); });
}

BOOL WINAPI AmbLVSetSortColumn(CHeaderListBox* lv, LONG column) {
  return framed("AmbLVSetSortColumn", TableText{189}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    // Only the sort state changes here; the rows stay in place until AmbLVSortItems sorts them.
    l.SortState().SetColumn(column);
    return BOOL(TRUE);
  });
}

LONG WINAPI AmbLVGetSortOrder(CHeaderListBox* lv) {
  return framed("AmbLVGetSortOrder", TableText{177}, LONG(-1), lv,
                [](CHeaderListBox& l) { return LONG(l.SortState().Order()); });
}

BOOL WINAPI AmbLVSetSortOrder(CHeaderListBox* lv, LONG order) {
  return framed("AmbLVSetSortOrder", TableText{197}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    // Stored like the column, and applied only by the next sort.
    l.SortState().SetOrder(order);
    return BOOL(TRUE);
  });
}

BOOL WINAPI AmbLVSortItems(CHeaderListBox* lv) {
  // Sorts by the column and order held in the sort state.
  return framed("AmbLVSortItems", TableText{190}, BOOL(FALSE), lv, [](CHeaderListBox& l) { return l.SortRows(); });
}

BOOL WINAPI AmbLVColumnsAssign(CHeaderListBox* lv, HARRAY titles, HARRAY widths, HARRAY formats, LONG count) {
  return framed("AmbLVColumnsAssign", TableText{187}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    // The columns are read into a local array first, so a bad array or count fails the call before
    // the list's columns are touched.
    CColumnArray columns;
    return ReadColumns(titles, widths, formats, count, &columns) ? l.AssignColumns(columns) : BOOL(FALSE);
  });
}

LONG WINAPI AmbLVImageAdd(CHeaderListBox* lv, LPVOID handle, LONG* index) {
  // The handle is only cast here; IsLivePicture checks it inside the frame before it is used.
  auto* picture = static_cast<amb::CPicture*>(handle);
  return framed("AmbLVImageAdd", TableText{191}, LONG(-1), lv, [&](CHeaderListBox& l) {
    if (!index || !amb::IsLivePicture(picture)) return LONG(-1);
    LONG added = l.AddImage(picture);
    // The output index is written only when the image was added.
    if (added >= 0) *index = added;
    return added;
  });
}

LONG WINAPI AmbLVImageCountGet(CHeaderListBox* lv) {
  // Before the first image is added the lists do not exist, and the count is 0.
  return framed("AmbLVImageCountGet", TableText{192}, LONG(-1), lv,
                [](CHeaderListBox& l) { return LONG(l.Images().Count()); });
}

BOOL WINAPI AmbLVImageRemove(CHeaderListBox* lv, LONG index) {
  return framed("AmbLVImageRemove", TableText{193}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    // An index outside the lists fails the removal; the list is repainted either way.
    BOOL removed = l.Images().Remove(index);
    ::InvalidateRect(l.m_hWnd, nullptr, TRUE);
    return removed;
  });
}

BOOL WINAPI AmbLVImageRemoveAll(CHeaderListBox* lv) {
  return framed("AmbLVImageRemoveAll", TableText{194}, BOOL(FALSE), lv, [](CHeaderListBox& l) {
    // With no image lists yet the removal reports success.
    BOOL removed = l.Images().RemoveAll();
    ::InvalidateRect(l.m_hWnd, nullptr, TRUE);
    return removed;
  });
}

BOOL WINAPI AmbLVImageReplace(CHeaderListBox* lv, LONG index, LPVOID handle, LONG* replaced) {
  auto* picture = static_cast<amb::CPicture*>(handle);
  return framed("AmbLVImageReplace", TableText{195}, BOOL(FALSE), lv, [&](CHeaderListBox& l) {
    // `replaced` gets the index, and the list repaints, only when every check passed and both
    // sizes were replaced.
    if (!replaced || !amb::IsLivePicture(picture) || !l.Images().Replace(index, picture)) return BOOL(FALSE);
    *replaced = index;
    ::InvalidateRect(l.m_hWnd, nullptr, TRUE);
    return BOOL(TRUE);
  });
}

} // extern "C"
