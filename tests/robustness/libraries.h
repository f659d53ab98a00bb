// The libraries we ship and the stand-in DLLs they load, by file name.
#pragma once

namespace robustness {

inline const char* const kProductLibraries[] = {"amblib.dll", "gridwin.dll", "outkit.dll", "dbcaps.dll",
                                                "trxshare.dll"};
inline const char* const kStandInLibraries[] = {"hostrt.dll", "hostnum.dll", "hosttools.dll", "dbclient.dll",
                                                "odbbridge32.dll"};

} // namespace robustness
