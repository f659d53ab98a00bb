// Create/drive/destroy cycles of every control class amblib and gridwin
// register (10,000 of each unless a count is given; `bench_lifecycle
// [cycles [class...]]` for some classes only): what the process holds
// after the first ten cycles and after all of them, and the time a cycle
// takes. The cycles and counts are those of the lifecycle tests
// (tests/robustness), run longer.
#include "cycles.h"
#include "sweep.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double seconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return double(now.QuadPart) / double(frequency.QuadPart);
}

void cycleClass(HWND form, const cycles::ControlClass& c, int count) {
  if (!cycles::createDriveDestroy(form, c.name)) {
    printf("  %-12s %-28s refuses a creation without a creation record\n", c.dll, c.name.c_str());
    return;
  }
  auto cycle = [&] {
    cycles::createDriveDestroy(form, c.name);
    cycles::forgetHostLog();
  };
  for (int i = 0; i < 10; ++i) cycle();
  cycles::Counts before = cycles::take();
  double start = seconds();
  for (int i = 0; i < count; ++i) cycle();
  double elapsed = seconds() - start;
  cycles::Counts after = cycles::take();
  std::string grown = cycles::differences(before, after);
  printf("  %-12s %-28s %6d cycles, %6.2f ms a cycle, heap %+lld bytes: %s\n", c.dll, c.name.c_str(), count,
         1000 * elapsed / count, after.process.heapBytes - before.process.heapBytes,
         grown.empty() ? "counts as after the first ten" : grown.c_str());
  fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? atoi(argv[1]) : 10000;
  if (count <= 0) count = 10000;
  HWND form = CreateWindowExA(0, "STATIC", "form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                              nullptr, nullptr);
  robustness::BoxAnswerer answerer;  // a click may open a control's dialog (the palette's colours): cancelled
  std::vector<cycles::ControlClass> classes = cycles::controlClasses();
  printf("lifecycle: create/paint/resize/click/key/destroy cycles of %d control classes\n", int(classes.size()));
  for (const auto& c : classes) {
    bool chosen = argc <= 2;
    for (int i = 2; i < argc; ++i) chosen = chosen || c.name == argv[i];
    if (chosen) cycleClass(form, c, count);
  }
  DestroyWindow(form);
  return 0;
}
