// amblib_lprobe.dll's own export: how many objects amblib's live-object
// registry lists, so that create/destroy cycles can see an entry left behind.
#include <windows.h>

#include "frame.h"

extern "C" LONG WINAPI ProbeLiveObjects(void) { return LONG(amb::live::count()); }
