/*
 * Sends one module's allocation imports through wrappers that count every call and make one
 * numbered call return NULL. The constructor resets the count, saves each import slot it finds and
 * writes the matching wrapper into it. The destructor writes the saved pointers back and disarms
 * the failure. The count and the failure number are globals shared by every wrapper, so
 * allocations are numbered across all wrapped functions in call order.
 */
#include "allocfail.h"
#include "importslots.h"

#include <cstdlib>
#include <cstring>

#include "hostrt.h"

namespace robustness {

namespace {

int g_made;
// -1 disarms: the count starts at 0 and only grows, so it never equals -1.
int g_failAt = -1;

// Counts one allocation; true when it is the one to fail.
bool failNow() { return g_made++ == g_failAt; }

// A failed call never reaches the real function, so a failing realloc leaves p allocated, as a
// real failure would.
void* __cdecl failingMalloc(size_t n) { return failNow() ? nullptr : malloc(n); }
void* __cdecl failingCalloc(size_t n, size_t size) { return failNow() ? nullptr : calloc(n, size); }
void* __cdecl failingRealloc(void* p, size_t n) { return failNow() ? nullptr : realloc(p, n); }
HLOCAL WINAPI failingLocalAlloc(UINT flags, SIZE_T n) { return failNow() ? nullptr : LocalAlloc(flags, n); }
HLOCAL WINAPI failingLocalReAlloc(HLOCAL h, SIZE_T n, UINT flags) {
  return failNow() ? nullptr : LocalReAlloc(h, n, flags);
}
HGLOBAL WINAPI failingGlobalAlloc(UINT flags, SIZE_T n) { return failNow() ? nullptr : GlobalAlloc(flags, n); }
HGLOBAL WINAPI failingGlobalReAlloc(HGLOBAL h, SIZE_T n, UINT flags) {
  return failNow() ? nullptr : GlobalReAlloc(h, n, flags);
}
HSTRING HOSTAPI failingHostStrCreate(DWORD size) { return failNow() ? 0 : HostStrCreate(size); }
HARRAY HOSTAPI failingHostArrayCreate(LONG type, LONG dimensions) {
  return failNow() ? 0 : HostArrayCreate(type, dimensions);
}

// The host tools library's blocks, imported by ordinal.
using HtAllocProc = void*(WINAPI*)(DWORD);
using HtReallocProc = void*(WINAPI*)(void*, DWORD);
// The real function is looked up once, on the first call, by ordinal from the already loaded
// hosttools.dll.
void* WINAPI failingHtAlloc(DWORD n) {
  static auto real = reinterpret_cast<HtAllocProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("hosttools.dll"), MAKEINTRESOURCEA(163))));
  return failNow() ? nullptr : real(n);
}
void* WINAPI failingHtRealloc(void* p, DWORD n) {
  static auto real = reinterpret_cast<HtReallocProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("hosttools.dll"), MAKEINTRESOURCEA(164))));
  return failNow() ? nullptr : real(p, n);
}

struct Redirect {
  const char* dll;
  const char* function;  // or MAKEINTRESOURCE(ordinal)
  void* wrapper;
};

const Redirect kRedirects[] = {
    {"msvcrt.dll", "malloc", reinterpret_cast<void*>(failingMalloc)},
    {"msvcrt.dll", "calloc", reinterpret_cast<void*>(failingCalloc)},
    {"msvcrt.dll", "realloc", reinterpret_cast<void*>(failingRealloc)},
    {"kernel32.dll", "LocalAlloc", reinterpret_cast<void*>(failingLocalAlloc)},
    {"kernel32.dll", "LocalReAlloc", reinterpret_cast<void*>(failingLocalReAlloc)},
    {"kernel32.dll", "GlobalAlloc", reinterpret_cast<void*>(failingGlobalAlloc)},
    {"kernel32.dll", "GlobalReAlloc", reinterpret_cast<void*>(failingGlobalReAlloc)},
    {"hostrt.dll", "HostStrCreate", reinterpret_cast<void*>(failingHostStrCreate)},
    {"hostrt.dll", "HostArrayCreate", reinterpret_cast<void*>(failingHostArrayCreate)},
    {"hosttools.dll", MAKEINTRESOURCEA(163), reinterpret_cast<void*>(failingHtAlloc)},
    {"hosttools.dll", MAKEINTRESOURCEA(164), reinterpret_cast<void*>(failingHtRealloc)},
};

// Holds the saved slot values, at the same index as kRedirects.
void* g_original[sizeof kRedirects / sizeof kRedirects[0]];

} // namespace

FailingAllocation::FailingAllocation(HMODULE module, int failAt) : module_(module) {
  // Resetting before patching makes allocation 0 the first one after construction.
  g_made = 0;
  g_failAt = failAt;
  for (size_t i = 0; i < sizeof kRedirects / sizeof kRedirects[0]; ++i)
    if (void** slot = importSlot(module_, kRedirects[i].dll, kRedirects[i].function)) {
      g_original[i] = *slot;
      writeSlot(slot, kRedirects[i].wrapper);
    }
}

FailingAllocation::~FailingAllocation() {
  for (size_t i = 0; i < sizeof kRedirects / sizeof kRedirects[0]; ++i)
    if (void** slot = importSlot(module_, kRedirects[i].dll, kRedirects[i].function)) writeSlot(slot, g_original[i]);
  g_failAt = -1;
}

int FailingAllocation::made() { return g_made; }
// With failAt 3 and five calls made this is true, while with three calls made, call 3 never came.
// The destructor sets failAt to -1, so read this first.
bool FailingAllocation::failed() { return g_failAt >= 0 && g_made > g_failAt; }

} // namespace robustness
