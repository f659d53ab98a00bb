// The host-language class of a designer object ("cCalendar",
// "cListBox", ...), as every designer entry point resolves it from the
// object's outline item.
//
// An item of type 1 is a splitter bar: "cSplitterWindow", whatever its
// attributes say. A custom control (type 22) names its window class in
// attribute 286; the library's eight control classes map to their host
// classes, compared without regard to case (some under other names:
// "AK:cPalette" is a "cColorPalette", "AK:cComboCal" a
// "cCalendarDropDown", "AK:cComboPal" a "cColorPaletteDropDown",
// "AK:cSplitter" a "cSplitterWindow"). Any other custom control, and every
// other item, takes attribute 287 as stored. The callers then compare the
// result exactly (case-sensitive).
//
// Attributes are read into a bounded buffer: a class name is at most
// HostClassMax characters (longer ones are cut); a missing attribute, an
// unknown item or a window without item gives the empty class.
#pragma once
#include <windows.h>

#include "fwcore.h"
#include "hostrt.h"

namespace amb {

constexpr int HostClassMax = 127;

// The host class of one of the library's window classes (compared without
// regard to case), nullptr for any other window class or NULL.
const char* HostClassOfWindowClass(const char* windowClass);

// The host class of an outline item; "" when it has none.
CString HostClassOfItem(HOUTLINE outline, HITEM item);
// The host class of the item behind a designer window; "" when the window
// has no item (NULL and invalid windows included).
CString HostClassOfWindow(HWND window);

} // namespace amb
