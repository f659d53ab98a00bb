// The test's own copy of the spin field ("AK:SpinProbe"), whose
// auto-repeat reads the clock set here.
#pragma once
#include <windows.h>

namespace spinprobe {
void setTicks(DWORD ticks);
const char* className();
} // namespace spinprobe
