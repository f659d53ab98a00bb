// 10,000 load/free cycles of each library and stand-in DLL in one process:
// what the process holds after the first ten cycles and after all of them.
// The counts are taken as the unload tests take them (tests/robustness).
#include "libraries.h"
#include "tally.h"

#include <cstdio>
#include <cstdlib>

namespace {

DWORD g_loadError;  // why the last load that failed did

int cycle(const char* file, int times) {
  for (int i = 0; i < times; ++i) {
    HMODULE h = LoadLibraryA(file);
    if (!h) {
      g_loadError = GetLastError();
      return i;
    }
    FreeLibrary(h);
  }
  return times;
}

void print(const char* label, const tally::Counts& c) {
  printf("    %-12s TLS free %4d  kernel handles %4d  GDI objects %4d  windows %3d  heap %9lld bytes\n", label,
         c.tlsFree, c.kernelHandles, c.gdiObjects, c.windows, c.heapBytes);
}

void printSpace(const char* label, const tally::AddressSpace& s) {
  printf("    %-12s address space committed %6lld KB, reserved or committed %7lld KB\n", label, s.committed / 1024,
         s.used / 1024);
}

void measure(const char* file, int cycles) {
  cycle(file, 10);
  tally::Counts before = tally::take();
  tally::AddressSpace spaceBefore = tally::addressSpace();
  int done = cycle(file, cycles);
  tally::Counts after = tally::take();
  tally::AddressSpace spaceAfter = tally::addressSpace();
  if (done < cycles)
    printf("  %s: %d cycles (a load failed, error %lu)\n", file, done, static_cast<unsigned long>(g_loadError));
  else
    printf("  %s: %d cycles\n", file, done);
  print("after 10", before);
  print("after all", after);
  printSpace("after 10", spaceBefore);
  printSpace("after all", spaceAfter);
  printf("    heap per cycle %.1f bytes\n", double(after.heapBytes - before.heapBytes) / (done ? done : 1));
  fflush(stdout);  // a long run shows each library as it is done
}

} // namespace

// unload [cycles [dll...]]: by default 10,000 cycles of every library and stand-in.
int main(int argc, char** argv) {
  int cycles = argc > 1 ? atoi(argv[1]) : 10000;
  printf("unload: LoadLibrary + FreeLibrary, %d cycles of each DLL in one process\n", cycles);
  if (argc > 2) {
    for (int i = 2; i < argc; ++i) measure(argv[i], cycles);
    return 0;
  }
  for (const char* file : robustness::kProductLibraries) measure(file, cycles);
  for (const char* file : robustness::kStandInLibraries) measure(file, cycles);
  return 0;
}
