// Library-wide state of amblib, made at start-up and kept until shut-down,
// and the small services every part of the library uses.
#pragma once
#include <windows.h>

#include "fwwnd.h"
#include "resource.h"

namespace amb {

// The library's own module: resources (dialogs, strings, bitmaps) load
// from it, never from the host program.
HINSTANCE ModuleInstance();

// Icon sizes for pictures and image lists: large = SM_CXICON x SM_CYICON,
// small = 16 x 16.
SIZE LargeIconSize();
SIZE SmallIconSize();

// "AK_LOGO", the designer's tool-palette bitmap (transparent colour
// 0xC0C0C0), loaded when first asked for; owned by the library.
HBITMAP LogoBitmap();

// The ten host-language class names of the library's list and combo boxes
// (keys and values alike), for the designer to recognise its objects.
CMapStringToString& HostClassNames();

// A string of the library's string table; empty when there is none.
CString LoadText(UINT id);

// A function of a system library that only a few exports need, bound when
// first asked for: loading amblib then does not load that library too (nor
// freeing amblib unload it). The library stays loaded once bound. nullptr
// when it cannot be had.
template <class F> F SystemFunction(const char* module, const char* name) {
  HMODULE m = LoadLibraryA(module);
  return m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}

} // namespace amb
