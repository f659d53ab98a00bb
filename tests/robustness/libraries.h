// The libraries we ship and the stand-in DLLs they load, by file name.
#pragma once
#include <windows.h>

namespace robustness {

inline const char* const kProductLibraries[] = {"amblib.dll", "gridwin.dll", "outkit.dll", "dbcaps.dll",
                                                "trxshare.dll"};
inline const char* const kStandInLibraries[] = {"hostrt.dll", "hostnum.dll", "hosttools.dll", "dbclient.dll",
                                                "odbbridge32.dll"};

// Loads and frees `file` `times` times, as a host does when forms that name
// it open and close; false as soon as a load fails.
inline bool loadAndFree(const char* file, int times) {
  for (int i = 0; i < times; ++i) {
    HMODULE h = LoadLibraryA(file);
    if (!h) return false;
    FreeLibrary(h);
  }
  return true;
}

} // namespace robustness
