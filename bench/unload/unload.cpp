// 10,000 load/free cycles of each library and stand-in DLL in one process:
// what the process holds after the first ten cycles and after all of them.
// The counts are taken as the unload tests take them (tests/robustness).
#include "libraries.h"
#include "tally.h"

#include <cstdio>
#include <cstdlib>

namespace {

int cycle(const char* file, int times) {
  for (int i = 0; i < times; ++i) {
    HMODULE h = LoadLibraryA(file);
    if (!h) return i;
    FreeLibrary(h);
  }
  return times;
}

void print(const char* label, const tally::Counts& c) {
  printf("    %-12s TLS free %4d  kernel handles %4d  GDI objects %4d  windows %3d  heap %9lld bytes\n", label,
         c.tlsFree, c.kernelHandles, c.gdiObjects, c.windows, c.heapBytes);
}

void measure(const char* file, int cycles) {
  cycle(file, 10);
  tally::Counts before = tally::take();
  int done = cycle(file, cycles);
  tally::Counts after = tally::take();
  printf("  %s: %d cycles%s\n", file, done, done < cycles ? " (a load failed)" : "");
  print("after 10", before);
  print("after all", after);
  printf("    heap per cycle %.1f bytes\n", double(after.heapBytes - before.heapBytes) / (done ? done : 1));
  fflush(stdout);  // a long run shows each library as it is done
}

} // namespace

int main(int argc, char** argv) {
  int cycles = argc > 1 ? atoi(argv[1]) : 10000;
  printf("unload: LoadLibrary + FreeLibrary, %d cycles of each DLL in one process\n", cycles);
  for (const char* file : robustness::kProductLibraries) measure(file, cycles);
  for (const char* file : robustness::kStandInLibraries) measure(file, cycles);
  return 0;
}
