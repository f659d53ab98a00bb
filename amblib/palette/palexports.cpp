// The palette's exported functions, each in the control frame with its
// failure text (string table 128..148).
#include <cstring>
#include <vector>

#include "ambpal.h"
#include "hoststring.h"
#include "palette.h"

using amb::TableText;
using amb::framed;

namespace {

// A null text becomes an empty string, so the entry is still made.
CString TextOrEmpty(LPCSTR text) { return CString(text ? text : ""); }

bool IsNumberArray(HARRAY a) { return HostArrayGetType(a) == HOST_TYPE_NUMBER; }
bool IsStringArray(HARRAY a) {
  // Both of the host's string kinds are accepted.
  LONG type = HostArrayGetType(a);
  return type == HOST_TYPE_STRING || type == HOST_TYPE_LONGSTRING;
}

// An element's text, read no further than the size the host reports.
CString ElementText(HARRAY strings, LONG index) {
  HSTRING s = 0;
  // A failed read or a null handle gives empty text, so the entry is still added with an empty
  // caption.
  if (!HostArrayGetString(strings, index, &s) || !s) return CString();
  DWORD size = 0;
  LPCSTR text = HostStrLock(s, &size);
  if (!text) return CString();
  // strnlen stops at the first NUL within the reported size and never reads past it.
  return CString(text, int(strnlen(text, size)));
}

COLORREF ElementColor(HARRAY numbers, LONG index) {
  HostNumber n{};
  // The read's result is not checked; on failure n stays value-initialised and is converted as it
  // is.
  HostArrayGetNumber(numbers, index, &n);
  return COLORREF(HostNumberToUnsigned(n));
}

WORD ElementWord(HARRAY numbers, LONG index) {
  HostNumber n{};
  HostArrayGetNumber(numbers, index, &n);
  return HostNumberToWord(n);
}

} // namespace

extern "C" {

LONG WINAPI AmbPalColorGet(CColorPalette* palette, LONG role) {
  // Each export passes framed its name, its string-table text, the fallback result and the
  // palette, together with a lambda that does the work.
  return framed("AmbPalColorGet", TableText{128}, LONG(-1), palette,
                [&](CColorPalette& p) { return LONG(p.GetRoleColor(role)); });
}

LONG WINAPI AmbPalColorSet(CColorPalette* palette, LONG role, COLORREF color) {
  // The result is the role's previous colour, or CLR_INVALID cast to LONG for a role outside
  // 0..11.
  return framed("AmbPalColorSet", TableText{129}, LONG(-1), palette,
                [&](CColorPalette& p) { return LONG(p.SetRoleColor(role, color, true)); });
}

LONG WINAPI AmbPalColorMainSet(CColorPalette* palette, LONG index, COLORREF color) {
  // An index past the end appends, and the result is then -1, the same as for a refused call.
  return framed("AmbPalColorMainSet", TableText{130}, LONG(-1), palette,
                [&](CColorPalette& p) { return p.PutColor(0, index, color, true); });
}

LONG WINAPI AmbPalColorMainSetAll(CColorPalette* palette, HARRAY numbers) {
  return framed("AmbPalColorMainSetAll", TableText{131}, LONG(-1), palette, [&](CColorPalette& p) {
    if (!IsNumberArray(numbers)) return LONG(-1);
    LONG upper = HostArrayGetUpperBound(numbers, 1);
    // An array with no bound, or one above the host's element limit, is refused before anything
    // changes.
    if (upper == HOST_NO_BOUND || upper >= HOST_ARRAY_MAX_ELEMENTS) return LONG(-1);
    // Elements are read from index 0 through upper; an upper bound of 4 gives 5 colours, and a
    // result of zero colours clears the main list.
    std::vector<COLORREF> colors(upper + 1 > 0 ? size_t(upper + 1) : 0);
    for (LONG i = 0; i <= upper; ++i) colors[i] = ElementColor(numbers, i);
    p.SetMainColors(colors.data(), int(colors.size()));
    return LONG(colors.size());
  });
}

LONG WINAPI AmbPalColorPaletteGet(CColorPalette* palette, LONG area, LONG index) {
  return framed("AmbPalColorPaletteGet", TableText{132}, LONG(-1), palette,
                [&](CColorPalette& p) { return p.ColorAt(area, index); });
}

LONG WINAPI AmbPalColorPaletteGetAll(CColorPalette* palette, LONG area, HARRAY numbers) {
  return framed("AmbPalColorPaletteGetAll", TableText{133}, LONG(-1), palette, [&](CColorPalette& p) {
    LONG n = p.ColorCount(area);
    // Zero (also the result for a bad area) is returned before the array is touched.
    if (n < 1) return n;
    if (!IsNumberArray(numbers)) return LONG(-1);
    amb::openFromZero(numbers);
    // The bound is set to n - 1, so 3 colours fill indices 0..2.
    if (!HostArraySetBound(numbers, 1, n - 1)) return LONG(-1);
    for (LONG i = 0; i < n; ++i) {
      HostNumber value{};
      // ColorAt's LONG is turned back into the unsigned colour value; a failed conversion or store
      // gives -1, with some elements possibly already written.
      if (!HostNumberFromUnsigned(&value, UINT(p.ColorAt(area, i))) || !HostArraySetNumber(numbers, i, value))
        return LONG(-1);
    }
    return n;
  });
}

BOOL WINAPI AmbPalFocusGet(CColorPalette* palette, LONG* area, LONG* index) {
  return framed("AmbPalFocusGet", TableText{134}, BOOL(0), palette, [&](CColorPalette& p) {
    // Null out-pointers are refused and nothing is written.
    if (!area || !index) return BOOL(0);
    *area = p.FocusItem().area;
    *index = p.FocusItem().index;
    return BOOL(1);
  });
}

BOOL WINAPI AmbPalFocusSet(CColorPalette* palette, LONG area, LONG index) {
  return framed("AmbPalFocusSet", TableText{135}, BOOL(0), palette, [&](CColorPalette& p) {
    // A negative area leaves the focus unchanged; the result is 1 either way, including when
    // SetFocusItem refuses the item.
    if (area >= 0) p.SetFocusItem(index, area, true);
    return BOOL(1);
  });
}

LONG WINAPI AmbPalMenuAdd(CColorPalette* palette, LPCSTR text, WORD id) {
  return framed("AmbPalMenuAdd", TableText{136}, LONG(-1), palette,
                [&](CColorPalette& p) { return LONG(p.AddEntry(TextOrEmpty(text), id, true)); });
}

BOOL WINAPI AmbPalMenuClear(CColorPalette* palette) {
  return framed("AmbPalMenuClear", TableText{137}, BOOL(0), palette, [](CColorPalette& p) {
    p.ClearEntries(true);
    return BOOL(1);
  });
}

BOOL WINAPI AmbPalMenuGet(CColorPalette* palette, LONG index, HSTRING* text, WORD* id) {
  return framed("AmbPalMenuGet", TableText{138}, BOOL(0), palette, [&](CColorPalette& p) {
    const SPaletteMenu* entry = p.UserEntry(index);
    // Only the user's entries can be read; the string is handed to the caller only after it was
    // made.
    if (!entry || !text || !id) return BOOL(0);
    HSTRING made = amb::MakeHostStringRetry(entry->m_strText);
    if (!made) return BOOL(0);
    *text = made;
    *id = entry->m_wId;
    return BOOL(1);
  });
}

LONG WINAPI AmbPalMenuGetAll(CColorPalette* palette, HARRAY strings, HARRAY numbers) {
  return framed("AmbPalMenuGetAll", TableText{139}, LONG(-1), palette, [&](CColorPalette& p) {
    if (!IsStringArray(strings) || !IsNumberArray(numbers)) return LONG(-1);
    LONG n = p.UserEntryCount();
    // With no user entries, 0 is returned before the arrays are touched.
    if (n < 1) return n;
    amb::openFromZero(strings);
    amb::openFromZero(numbers);
    for (LONG i = 0; i < n; ++i) {
      const SPaletteMenu* entry = p.UserEntry(i);
      HSTRING made = amb::MakeHostStringRetry(entry->m_strText);
      if (!made) return LONG(-1);
      // If the array does not take the new string, it is freed here before returning -1.
      if (!HostArraySetString(strings, i, made)) {
        HostStrFree(made);
        return LONG(-1);
      }
      HostNumber value{};
      if (!HostNumberFromWord(&value, entry->m_wId) || !HostArraySetNumber(numbers, i, value)) return LONG(-1);
    }
    return n;
  });
}

BOOL WINAPI AmbPalMenuInsert(CColorPalette* palette, LONG index, LPCSTR text, WORD id) {
  return framed("AmbPalMenuInsert", TableText{140}, BOOL(0), palette,
                [&](CColorPalette& p) { return BOOL(p.InsertEntry(index, TextOrEmpty(text), id, true)); });
}

BOOL WINAPI AmbPalMenuRemove(CColorPalette* palette, LONG index) {
  return framed("AmbPalMenuRemove", TableText{141}, BOOL(0), palette,
                [&](CColorPalette& p) { return BOOL(p.RemoveEntry(index, true)); });
}

BOOL WINAPI AmbPalMenuSet(CColorPalette* palette, LONG index, LPCSTR text, WORD id) {
  return framed("AmbPalMenuSet", TableText{142}, BOOL(0), palette,
                [&](CColorPalette& p) { return BOOL(p.SetEntry(index, TextOrEmpty(text), id, true)); });
}

LONG WINAPI AmbPalMenuSetAll(CColorPalette* palette, HARRAY strings, HARRAY numbers) {
  return framed("AmbPalMenuSetAll", TableText{143}, LONG(-1), palette, [&](CColorPalette& p) {
    if (!IsStringArray(strings) || !IsNumberArray(numbers)) return LONG(-1);
    LONG count = 0, lower = 0, upper = 0;
    // The count comes from the numbers array; the strings are read at the same positions, starting
    // at its lower bound.
    if (!HostArrayGetBounds(numbers, &count, &lower, &upper)) return LONG(-1);
    CMenuArray entries;
    for (LONG i = 0; i < count; ++i)
      entries.Add(new SPaletteMenu(ElementText(strings, lower + i), ElementWord(numbers, lower + i)));
    p.SetEntries(entries);
    // The result is the count after the replacement, not the number read.
    return LONG(p.UserEntryCount());
  });
}

BOOL WINAPI AmbPalMRUClear(CColorPalette* palette) {
  return framed("AmbPalMRUClear", TableText{144}, BOOL(0), palette, [](CColorPalette& p) {
    p.ClearMRU(true);
    return BOOL(1);
  });
}

LONG WINAPI AmbPalMRUMaxGet(CColorPalette* palette) {
  return framed("AmbPalMRUMaxGet", TableText{145}, LONG(-1), palette, [](CColorPalette& p) { return p.MRUMax(); });
}

LONG WINAPI AmbPalMRUMaxSet(CColorPalette* palette, LONG maximum) {
  return framed("AmbPalMRUMaxSet", TableText{146}, LONG(-1), palette,
                [&](CColorPalette& p) { return p.SetMRUMax(maximum, true); });
}

LONG WINAPI AmbPalStyleGet(CColorPalette* palette) {
  return framed("AmbPalStyleGet", TableText{147}, LONG(0), palette, [](CColorPalette& p) { return p.PaletteStyle(); });
}

LONG WINAPI AmbPalStyleSet(CColorPalette* palette, LONG mask, BOOL on) {
  // The BOOL is narrowed to on/off; the result is the style bits from before the change.
  return framed("AmbPalStyleSet", TableText{148}, LONG(0), palette,
                [&](CColorPalette& p) { return p.SetPaletteStyle(mask, on != 0); });
}

} // extern "C"
