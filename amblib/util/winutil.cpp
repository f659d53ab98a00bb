// Window utilities: behaviour flags on fields ("AK:WinFlags": required,
// kept on clearing, path display, read-only) with the parent procedure
// ("AK:ParentWinFlags") that enables dependent windows while no required
// field is empty; clearing forms; window properties, text, style, place
// and tab order.
#include <string>
#include <vector>

#include "ambwin.h"
#include "pathfit.h"
#include "util.h"
#include "winrecord.h"

namespace amb::util {
namespace {

constexpr char FlagsProperty[] = "AK:WinFlags";
constexpr char ParentProperty[] = "AK:ParentWinFlags";
// forEachDescendant returns this for a missing form, so it differs from a count of 0 and from any
// count.
constexpr LONG InvalidParameter = -87;

constexpr DWORD DataFields = HOST_OBJ_DATAFIELD | HOST_OBJ_MULTILINE;
constexpr DWORD CheckBoxes = HOST_OBJ_CHECKBOX | HOST_OBJ_OPTION;
// AmbWinClearAllFields walks these types; clearField chooses how to empty each of them.
constexpr DWORD ClearedTypes = DataFields | CheckBoxes | HOST_OBJ_LISTBOX | HOST_OBJ_COMBOBOX | HOST_OBJ_PICTURE;

// previous must stay the first member, because previousProc reads the replaced procedure as the
// record's first word. flags holds the WF_ bits.
struct WindowFlags {  // 8 bytes
  WNDPROC previous;
  DWORD flags;
};
static_assert(sizeof(WindowFlags) == 8);

struct ParentFlags {  // 4 bytes
  WNDPROC previous;
};
static_assert(sizeof(ParentFlags) == 4);

LRESULT CALLBACK FlagProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void freeRecord(HLOCAL record) { LocalFree(record); }

// Both kinds free their record with LocalFree alone, because neither record owns anything else.
const Subclass FlagsSubclass{FlagsProperty, FlagProc, freeRecord};
const Subclass ParentSubclass{ParentProperty, ParentProc, freeRecord};

bool isChild(HWND window) { return GetWindowLongA(window, GWL_STYLE) & WS_CHILD; }
bool isDataField(HWND window) { return HostGetObjectType(window) & DataFields; }

// A window that was never flagged has no record and reads as 0.
DWORD flagsOf(HWND window) {
  Locked<WindowFlags> f(recordOf(window, FlagsProperty));
  return f ? f->flags : 0;
}

// The direct children in z-order, gathered first so that enabling or disabling them cannot upset
// the walk.
std::vector<HWND> childrenOf(HWND parent) {
  std::vector<HWND> children;
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) children.push_back(w);
  return children;
}

// ---- Required fields ------------------------------------------------------------

bool isEmpty(HWND window) {
  DWORD type = HostGetObjectType(window);
  LONG style = GetWindowLongA(window, GWL_STYLE);
  if (type & DataFields) return HostFieldIsNull(window);
  if (type & HOST_OBJ_LISTBOX) {
    // A multiple or extended selection list box counts as empty when nothing is selected, judged
    // by its selection count.
    if (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) return SendMessageA(window, LB_GETSELCOUNT, 0, 0) <= 0;
    return HostListGetSelection(window) == -1;
  }
  if (type & HOST_OBJ_COMBOBOX) {
    bool noSelection = HostListGetSelection(window) == -1;
    // CBS_DROPDOWNLIST is 3 and includes the CBS_SIMPLE (1) and CBS_DROPDOWN (2) bits, so the
    // whole mask is compared; style & 3 alone would also be true for a CBS_DROPDOWN box.
    if ((style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) return noSelection;
    // An editable combo box is empty only when it has neither a selection nor any text.
    return noSelection && HostFieldIsNull(window);
  }
  // Check boxes, pictures and other types never count as empty.
  return false;
}

HWND firstEmptyRequired(const std::vector<HWND>& windows) {
  for (HWND w : windows)
    if ((flagsOf(w) & WF_Required) && isEmpty(w)) return w;
  return nullptr;
}

// The windows a change below `parent` concerns: its children, or, when it
// is itself a child (a page), the children of every child of its parent.
// The required fields are looked for in the same set that is enabled.
std::vector<HWND> formOf(HWND parent) {
  if (!isChild(parent)) return childrenOf(parent);
  std::vector<HWND> all;
  for (HWND page : childrenOf(GetParent(parent)))
    for (HWND w : childrenOf(page)) all.push_back(w);
  return all;
}

// Every WF_NeedsRequired window in the set is disabled while any required field there is empty,
// and enabled otherwise.
void updateDependents(HWND parent) {
  std::vector<HWND> form = formOf(parent);
  bool missing = firstEmptyRequired(form) != nullptr;
  for (HWND w : form)
    if (flagsOf(w) & WF_NeedsRequired) missing ? HostDisableWindow(w) : HostEnableWindow(w);
}

// Changes of a field, a list's or a combo box's selection (1), a combo
// box's text (5) and an edit's text (0x300) from a child window; an
// accelerator's code 1 comes with lParam 0.
bool isFieldChange(WPARAM wParam, LPARAM lParam) {
  WORD code = HIWORD(wParam);
  return lParam && (code == 1 || code == 5 || code == EN_CHANGE);
}

LRESULT parentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_COMMAND:
    // The dependents are updated before the previous procedure sees the command.
    if (isFieldChange(wParam, lParam)) updateDependents(window);
    break;
  case WM_DESTROY:
  case WM_NCDESTROY:
    return endOfWindow(window, ParentSubclass, message, wParam, lParam);
  }
  return passOn(window, ParentProperty, message, wParam, lParam);
}

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return parentMessage(window, message, wParam, lParam);
  } catch (...) {
    // If handling throws, the message is still passed on unchanged.
    return passOn(window, ParentProperty, message, wParam, lParam);
  }
}

// ---- The flag procedure -----------------------------------------------------------

int textWidth(HWND window, std::string_view text) {
  HDC dc = GetDC(window);
  HFONT font = HFONT(SendMessageA(window, WM_GETFONT, 0, 0));
  // When the window returns no font, the system font is used for measuring.
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

// The caller's text may be read-only: the shortened one is a copy.
LRESULT setPathText(HWND window, WPARAM wParam, const char* text) {
  RECT client;
  GetClientRect(window, &client);
  std::string shown =
      pathfit::fit(text, client.right - client.left, [window](std::string_view t) { return textWidth(window, t); });
  // The shortened copy goes straight to the previous procedure, so the window stores the fitted
  // path; calling passOn avoids re-entering flagMessage.
  return passOn(window, FlagsProperty, WM_SETTEXT, wParam, LPARAM(shown.c_str()));
}

LRESULT flagMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD flags = flagsOf(window);
  switch (message) {
  case WM_SETTEXT:
    if ((flags & WF_PathDisplay) && lParam) return setPathText(window, wParam, reinterpret_cast<const char*>(lParam));
    break;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_LBUTTONDBLCLK:
    // Read-only windows that are not data fields swallow left clicks by returning 1. Data fields
    // are made read-only with EM_SETREADONLY instead, in setFlags.
    if ((flags & WF_ReadOnly) && !isDataField(window)) return 1;
    break;
  case WM_DESTROY:
  case WM_NCDESTROY:
    return endOfWindow(window, FlagsSubclass, message, wParam, lParam);
  }
  return passOn(window, FlagsProperty, message, wParam, lParam);
}

LRESULT CALLBACK FlagProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return flagMessage(window, message, wParam, lParam);
  } catch (...) {
    return passOn(window, FlagsProperty, message, wParam, lParam);
  }
}

// ---- Setting flags ----------------------------------------------------------------

// Subclasses the window as `kind` says, under a new record (once).
bool subclassOnce(HWND window, const Subclass& kind, size_t size) {
  // A window that already has a record keeps it, along with its flags.
  if (recordOf(window, kind.property)) return true;
  HLOCAL record = newBlock(size);
  if (record && attachSubclass(window, kind, record)) return true;
  // The block is freed here because attachSubclass has not taken ownership of it.
  if (record) LocalFree(record);
  return false;
}

bool watchParent(HWND window) {
  HWND parent = GetParent(window);
  if (!parent || !subclassOnce(parent, ParentSubclass, sizeof(ParentFlags))) return false;
  // When the parent is a page, every sibling page is also watched, matching the set that formOf
  // checks. The first failure stops the walk, and pages already subclassed stay subclassed.
  if (isChild(parent))
    for (HWND page : childrenOf(GetParent(parent)))
      if (!subclassOnce(page, ParentSubclass, sizeof(ParentFlags))) return false;
  return true;
}

void setStyleBits(HWND window, LONG bits, bool on) {
  LONG style = GetWindowLongA(window, GWL_STYLE);
  SetWindowLongA(window, GWL_STYLE, on ? style | bits : style & ~bits);
}

LONG setFlags(HWND window, DWORD flags, bool on) {
  if (!window || !IsWindow(window)) return 0;
  // The parent is subclassed before the flag is set, so a dependent flag never exists without a
  // procedure to update it.
  if (on && (flags & WF_NeedsRequired) && !watchParent(window)) return 0;
  if (!subclassOnce(window, FlagsSubclass, sizeof(WindowFlags))) return 0;
  DWORD before, after;
  {
    Locked<WindowFlags> f(recordOf(window, FlagsProperty));
    if (!f) return 0;
    before = f->flags;
    f->flags = on ? before | flags : before & ~flags;
    after = f->flags;
  }
  // Style changes only when WF_ReadOnly actually flips. For example, with before 0 and after
  // WF_ReadOnly, WS_TABSTOP is removed and a data field gets EM_SETREADONLY TRUE.
  if ((before ^ after) & WF_ReadOnly) {
    bool readOnly = after & WF_ReadOnly;
    setStyleBits(window, WS_TABSTOP, !readOnly);
    if (isDataField(window)) SendMessageA(window, EM_SETREADONLY, readOnly, 0);
  }
  return 1;
}

// ---- Clearing -------------------------------------------------------------------

bool clearField(HWND w, DWORD type) {
  if (type & DataFields) return HostClearField(w);
  if (type & HOST_OBJ_COMBOBOX) {
    // A combo box has its text cleared and then its list; the result comes from clearing the list.
    HostClearField(w);
    return HostListClear(w);
  }
  if (type & CheckBoxes) {
    SendMessageA(w, BM_SETCHECK, BST_UNCHECKED, 0);
    return true;
  }
  if (type & HOST_OBJ_LISTBOX) return HostListClear(w);
  if (type & HOST_OBJ_PICTURE) return HostClearPicture(w);
  return false;
}

template <class F> LONG forEachDescendant(HWND form, DWORD types, F f) {
  if (!form || !IsWindow(form)) return InvalidParameter;
  LONG count = 0;
  // Counts only the windows for which f returns true.
  for (HWND w = HostFirstChildOfType(form, types); w; w = HostNextChildOfType(form, w, types))
    if (f(w)) ++count;
  return count;
}

// ---- Properties -------------------------------------------------------------------

struct PropList {
  std::vector<std::string> names;
  std::vector<LONG> values;
};

// An atom passed as the name is written "#n", as the system writes it.
BOOL CALLBACK collectProp(HWND, LPSTR name, HANDLE value, ULONG_PTR list) {
  try {
    auto* props = reinterpret_cast<PropList*>(list);
    // An atom name has a zero high word, so its number is written instead. For example, atom 49200
    // becomes "#49200".
    props->names.push_back(HIWORD(DWORD_PTR(name)) ? std::string(name)
                                                   : "#" + std::to_string(LOWORD(DWORD_PTR(name))));
    props->values.push_back(LONG(DWORD_PTR(value)));
    return TRUE;
  } catch (...) {
    // Returning FALSE ends the enumeration, so the lists keep what was gathered before the
    // failure.
    return FALSE;
  }
}

PropList propsOf(HWND window) {
  PropList props;
  EnumPropsExA(window, collectProp, LPARAM(&props));
  return props;
}

bool hasProp(HWND window, const char* name) {
  for (const std::string& n : propsOf(window).names)
    if (!lstrcmpiA(n.c_str(), name)) return true;
  return false;
}

LONG enumProps(HWND window, HARRAY names, HARRAY values) {
  if (!window || !IsWindow(window)) return 0;
  PropList props = propsOf(window);
  LONG count = LONG(props.names.size());
  openFromZero(names);
  openFromZero(values);
  for (LONG i = 0; i < count; ++i) {
    // A string the array does not take (no such array) is freed again.
    HSTRING name = MakeHostStringRetry(props.names[i].c_str());
    if (name && !HostArraySetString(names, i, name)) HostStrFree(name);
    HostNumber n;
    HostNumberFromLong(&n, props.values[i]);
    HostArraySetNumber(values, i, n);
  }
  // With no properties the upper bound passed is -1.
  HostArraySetUpperBound(names, 0, count - 1);
  HostArraySetUpperBound(values, 0, count - 1);
  return count;
}

// The window text without its "&" mnemonic markers ("&&" is one "&").
std::string withoutMarkers(HWND window) {
  char text[512] = "";
  // Text longer than 511 characters is cut off.
  GetWindowTextA(window, text, sizeof text);
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '&') {
      // A lone '&' is dropped and a doubled one keeps a single '&'. For example, "&&Save &As"
      // becomes "&Save As".
      if (p[1] != '&') continue;
      ++p;
    }
    out += *p;
  }
  return out;
}

bool isWindow(HWND w) { return w && IsWindow(w); }

} // namespace
} // namespace amb::util

using namespace amb::util;

extern "C" LONG WINAPI AmbWinSetFlags(HWND window, DWORD flags, BOOL on) {
  return guarded(LONG(0), [&] { return setFlags(window, flags, on); });
}

extern "C" DWORD WINAPI AmbWinGetFlags(HWND window) { return isWindow(window) ? flagsOf(window) : 0; }

extern "C" HWND WINAPI AmbWinIsRequiredFieldNull(HWND form) {
  // Only the form's direct children are checked, not the page-wide set that formOf gathers.
  return guarded(HWND(nullptr), [&] { return isWindow(form) ? firstEmptyRequired(childrenOf(form)) : nullptr; });
}

extern "C" LONG WINAPI AmbWinClearAllFields(HWND form) {
  return forEachDescendant(form, ClearedTypes, [](HWND w) {
    // Windows flagged WF_NoClear are skipped and not counted.
    return !(flagsOf(w) & WF_NoClear) && clearField(w, HostGetObjectType(w));
  });
}

extern "C" LONG WINAPI AmbWinClearAllEditFlags(HWND form) {
  return forEachDescendant(form, DataFields, [](HWND w) {
    // A field is counted when HostSetEditFlag returns a value that is not negative.
    return !(flagsOf(w) & WF_NoClearEdit) && HostSetEditFlag(w, FALSE) >= 0;
  });
}

extern "C" LONG WINAPI AmbWinEnumProps(HWND window, HARRAY names, HARRAY values) {
  return guarded(LONG(0), [&] { return enumProps(window, names, values); });
}

extern "C" LONG WINAPI AmbWinGetProp(HWND window, LPCSTR name) {
  return isWindow(window) && name ? LONG(DWORD_PTR(GetPropA(window, name))) : 0;
}

extern "C" BOOL WINAPI AmbWinSetProp(HWND window, LPCSTR name, LONG value) {
  // Only the low 16 bits are stored. For example, 0x12345 is stored as 0x2345.
  return isWindow(window) && name && SetPropA(window, name, HANDLE(DWORD_PTR(value & 0xFFFF)));
}

// RemoveProp answers the value, which may be 0: whether there was one is
// asked first.
extern "C" BOOL WINAPI AmbWinRemoveProp(HWND window, LPCSTR name) {
  return guarded(BOOL(FALSE), [&] {
    if (!isWindow(window) || !name || !hasProp(window, name)) return FALSE;
    RemovePropA(window, name);
    return TRUE;
  });
}

extern "C" HWND WINAPI AmbWinGetHandle(HWND form, LPCSTR text, DWORD type) {
  return guarded(HWND(nullptr), [&]() -> HWND {
    if (!isWindow(form) || !text) return nullptr;
    for (HWND w = HostFirstChildOfType(form, type); w; w = HostNextChildOfType(form, w, type))
      if (withoutMarkers(w) == text) return w;
    return nullptr;
  });
}

extern "C" HSTRING WINAPI AmbWinGetText(HWND window) {
  return guarded(HSTRING(0), [&] {
    if (!isWindow(window)) return result("");
    std::string text(size_t(GetWindowTextLengthA(window)) + 1, '\0');
    // The buffer is cut down to the number of characters actually copied, which can be fewer than
    // the reported length.
    text.resize(size_t(GetWindowTextA(window, text.data(), int(text.size()))));
    return result(text);
  });
}

extern "C" LONG WINAPI AmbWinGetStyle(HWND window) {
  return isWindow(window) ? GetWindowLongA(window, GWL_STYLE) : -1;
}

// The previous style may be 0: only the last error tells a failure.
extern "C" BOOL WINAPI AmbWinSetStyle(HWND window, DWORD bits, BOOL on) {
  if (!isWindow(window)) return FALSE;
  LONG style = GetWindowLongA(window, GWL_STYLE);
  SetLastError(0);
  LONG previous = SetWindowLongA(window, GWL_STYLE, on ? style | LONG(bits) : style & ~LONG(bits));
  // A previous style of 0 with the last error still 0 counts as success.
  return previous != 0 || GetLastError() == 0;
}

extern "C" BOOL WINAPI AmbWinMove(HWND window, LONG x, LONG y, LONG width, LONG height) {
  // The window is moved without repainting.
  return isWindow(window) && MoveWindow(window, x, y, width, height, FALSE);
}

extern "C" LONG WINAPI AmbWinSetSelect(HWND window, LONG start, LONG end) {
  if (!isWindow(window)) return 0;
  DWORD type = HostGetObjectType(window);
  if (type & DataFields) {
    SendMessageA(window, EM_SETSEL, WPARAM(start), LPARAM(end));
    return 1;
  }
  if (type & HOST_OBJ_COMBOBOX) {
    // CB_SETEDITSEL packs both positions into 16-bit halves of lParam.
    SendMessageA(window, CB_SETEDITSEL, 0, MAKELPARAM(start, end));
    return 1;
  }
  return 0;
}

extern "C" BOOL WINAPI AmbWinSetTabOrder(HWND window, HWND after) {
  if (!isWindow(window) || (after && !IsWindow(after))) return FALSE;
  // With no window to follow, the window leaves the tab order by losing WS_TABSTOP, and its place
  // is kept.
  if (!after) {
    setStyleBits(window, WS_TABSTOP, false);
    return TRUE;
  }
  // The window is placed right after `after` in z-order, which is the order that tabbing follows.
  return SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

extern "C" BOOL WINAPI AmbWinIsWindow(HWND window) { return isWindow(window); }
extern "C" BOOL WINAPI AmbWinIsChild(HWND parent, HWND window) { return isWindow(parent) && IsChild(parent, window); }
extern "C" BOOL WINAPI AmbWinIsMaximized(HWND window) { return isWindow(window) && IsZoomed(window); }
extern "C" BOOL WINAPI AmbWinIsMinimized(HWND window) { return isWindow(window) && IsIconic(window); }
extern "C" BOOL WINAPI AmbWinIsRestored(HWND window) {
  return isWindow(window) && !IsZoomed(window) && !IsIconic(window);
}

extern "C" BOOL WINAPI AmbWinShow(HWND window, LONG mode) {
  if (!isWindow(window)) return FALSE;
  // ShowWindow reports whether the window was visible before the call, not whether it succeeded,
  // so TRUE is returned for any window.
  ShowWindow(window, mode);
  return TRUE;
}
