// The probe's own exports: the library's allocations made to fail, and
// counted.
#include <windows.h>

#include "fwexcept.h"

extern "C" {
void WINAPI ProbeFailAllocations(LONG count, LONG skip) { FwFailAllocations(UINT(count), UINT(skip)); }
LONG WINAPI ProbeLiveAllocations(void) { return FwLiveAllocations(); }
}
