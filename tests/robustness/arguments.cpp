#include "arguments.h"

#include <windows.h>

#include <cstring>

#include "hostrt.h"

namespace robustness {

namespace {

constexpr DWORD kPage = 4096;

// `bytes` of usable memory ending exactly where a faulting page begins, with
// a faulting page before it too. Returns the first usable byte.
char* guardedBlock(DWORD bytes) {
  DWORD pages = (bytes + kPage - 1) / kPage;
  auto* base = static_cast<char*>(VirtualAlloc(nullptr, (pages + 2) * kPage, MEM_RESERVE, PAGE_NOACCESS));
  VirtualAlloc(base + kPage, pages * kPage, MEM_COMMIT, PAGE_READWRITE);
  return base + kPage + pages * kPage - bytes;
}

// A string of `length` characters followed by `zeros` zero bytes, the last
// of them just before a faulting page.
uint32_t stringAtGuard(DWORD length, DWORD zeros = 1) {
  char* s = guardedBlock(length + zeros);
  memset(s, 'A', length);
  memset(s + length, 0, zeros);
  return uint32_t(uintptr_t(s));
}

HWND plainWindow(const char* cls) {
  return CreateWindowExA(0, cls, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

std::vector<OddArgument> make() {
  std::vector<OddArgument> odd;
  // Reserved, never committed and 64 KB aligned: no window (its low word is
  // 0), no object, and any access faults.
  void* nowhere = VirtualAlloc(nullptr, 0x10000, MEM_RESERVE, PAGE_NOACCESS);
  odd.push_back({"a number that was never a window", uint32_t(uintptr_t(nowhere)), true, 0});
  HWND destroyed = plainWindow("STATIC");
  DestroyWindow(destroyed);
  odd.push_back({"a destroyed window", uint32_t(uintptr_t(destroyed)), true, 0});
  odd.push_back({"a window of another class", uint32_t(uintptr_t(plainWindow("BUTTON"))), true, 0});
  odd.push_back({"the desktop window", uint32_t(uintptr_t(GetDesktopWindow())), true, 0});

  // Object pointers: an object's worth of memory whose bytes look like a
  // freed one (what a host keeps after the object's window is gone), a block
  // of ours no library handed out, and the same block off by one byte. The
  // memory stays ours, so an export that writes through the pointer harms
  // nothing but the argument itself.
  char* stale = guardedBlock(512);
  memset(stale, 0xDD, 511);
  stale[511] = 0;
  odd.push_back({"a stale object pointer", uint32_t(uintptr_t(stale)), false, 512});
  char* foreign = guardedBlock(512);
  memset(foreign, 0xCC, 511);
  foreign[511] = 0;
  odd.push_back({"a foreign object pointer", uint32_t(uintptr_t(foreign)), false, 512});
  odd.push_back({"a misaligned object pointer", uint32_t(uintptr_t(foreign + 1)), false, 511});

  odd.push_back({"index or size -1", 0xFFFFFFFFu, true, 0});
  odd.push_back({"index one past an empty list", 1u, true, 0});
  odd.push_back({"index or size 0x7FFFFFFF", 0x7FFFFFFFu, true, 0});

  // Sixteen zero bytes: an empty string, and as much as a pointer to a
  // handle, a number or a host value may take.
  odd.push_back({"an empty string at a faulting page", stringAtGuard(0, 16), false, 16});
  odd.push_back({"a page-long string at a faulting page", stringAtGuard(kPage - 1), false, kPage});
  odd.push_back({"a 70,000-byte string at a faulting page", stringAtGuard(70000 - 1), false, 70000});

  HSTRING string = HostStrFromText("freed");
  HostStrFree(string);
  odd.push_back({"a freed host string", uint32_t(string), true, 0});
  HARRAY array = HostArrayCreate(HOST_TYPE_STRING, 1);
  HostArrayFree(array);
  odd.push_back({"a freed host array", uint32_t(array), true, 0});
  return odd;
}

} // namespace

const std::vector<OddArgument>& oddArguments() {
  static const std::vector<OddArgument> odd = make();
  return odd;
}

void* guardedResultBuffer() {
  static char* block = guardedBlock(kPage);
  memset(block, 0, kPage);
  return block;
}

} // namespace robustness
