// Allocation failures injected into one loaded library: its import slots
// of the C runtime's malloc, calloc and realloc (behind operator new), of
// kernel32's LocalAlloc, LocalReAlloc, GlobalAlloc and GlobalReAlloc and of
// hostrt's HostStrCreate and HostArrayCreate and the host tools' block
// allocation (ordinals 163 and 164) are sent through counting
// wrappers, and the allocation numbered `failAt` (0 = the first) answers
// NULL. The slots are put back when the object goes.
#pragma once
#include <windows.h>

namespace robustness {

class FailingAllocation {
public:
  FailingAllocation(HMODULE module, int failAt);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Allocations the library asked for while this object lived.
  static int made();
  // Whether the allocation numbered failAt came (and failed).
  static bool failed();

private:
  HMODULE module_;
};

} // namespace robustness
