// Last stop of the tour: what a long-lived host does to the libraries.
// Each library and stand-in is loaded and freed many times (the process
// keeps its TLS indexes, handles, GDI objects and heap), then every named
// export of the five libraries is called with bad arguments (the sweep of
// the tests, tests/robustness): none may fault, abort or hang.
#include "tour.h"

#include "libraries.h"
#include "sweep.h"
#include "tally.h"

namespace {

constexpr int kCycles = 100;
// The cycles give the heap back to the byte; the host's own work between
// two counts (a timer, a repaint) may move it a little.
constexpr long long kHeapTolerance = 1024;

void loadFreeCycles(Tour& t, const char* file) {
  // A library the host itself keeps loaded only counts its references up and down.
  const char* kept = GetModuleHandleA(file) ? " (kept loaded by the host)" : "";
  robustness::loadAndFree(file, 2);
  tally::Counts before = tally::take();
  bool loaded = robustness::loadAndFree(file, kCycles);
  tally::Counts after = tally::take();
  long long heapGrowth = after.heapBytes - before.heapBytes;
  t.check(loaded && before.tlsFree == after.tlsFree && before.kernelHandles == after.kernelHandles &&
              before.gdiObjects == after.gdiObjects && before.windows == after.windows &&
              heapGrowth <= kHeapTolerance,
          "%-16s %d load/free cycles: free TLS indexes %d -> %d, kernel handles %d -> %d, GDI objects %d -> %d, "
          "heap %+lld bytes%s",
          file, loaded ? kCycles : 0, before.tlsFree, after.tlsFree, before.kernelHandles, after.kernelHandles,
          before.gdiObjects, after.gdiObjects, heapGrowth, kept);
}

void run(Tour& t) {
  for (const char* file : robustness::kProductLibraries) loadFreeCycles(t, file);
  for (const char* file : robustness::kStandInLibraries) loadFreeCycles(t, file);

  robustness::BoxAnswerer answerer;
  int exports = 0, calls = 0;
  for (const char* file : robustness::kProductLibraries) {
    robustness::SweepResult r = robustness::sweepLibrary(file);
    exports += r.exports;
    calls += r.calls;
    t.check(r.faults.empty() && r.broken.empty(), "sweep of %-13s %3d exports, %5d calls, %d faults%s%s", file,
            r.exports, r.calls, int(r.faults.size()), r.faults.empty() ? "" : ": first ",
            r.faults.empty() ? r.broken.c_str() : r.faults.front().c_str());
  }
  t.report("sweep: %d exports called, %d calls in all, %d modal boxes answered", exports, calls,
           robustness::BoxAnswerer::answered());
}

TourStep step("99-robustness", "Robustness: load/free cycles and the export sweep", run);

} // namespace
