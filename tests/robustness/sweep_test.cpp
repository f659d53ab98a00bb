// Every named export of the five libraries, read from their export tables
// at run time (so an export that lands later is swept without anyone
// listing it), called first with all arguments zero and then with one odd
// argument at a time: windows that are not what it expects, stale, foreign
// and misaligned object pointers, out-of-range numbers, strings that end at
// a faulting page, freed host handles. Every call must return without a
// fault, abort or hang, and leave the process's heaps intact and able to
// create windows. Modal boxes raised by design are answered.
#include <windows.h>

#include "callguard.h"
#include "libraries.h"
#include "sweep.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class ExportSweep : public testing::TestWithParam<const char*> {};

TEST_P(ExportSweep, EveryExportSurvivesBadArguments) {
  robustness::BoxAnswerer answerer;
  robustness::SweepResult r = robustness::sweepLibrary(GetParam());
  for (const auto& fault : r.faults) ADD_FAILURE() << fault;
  EXPECT_EQ(r.broken, "");
  EXPECT_GT(r.exports, 0);
  printf("[ sweep    ] %s: %d exports, %d calls\n", GetParam(), r.exports, r.calls);
  for (const auto& slot : r.outputBuffers) printf("[ sweep    ]   output buffer of the caller's size: %s\n", slot.c_str());
}

// The watchdog ends the process, so a false alarm stops the whole sweep:
// a call begun in the watchdog's own millisecond once looked 49 days old.
TEST(SweepWatchdog, CallsOverdueOnlyAfterTheirTime) {
  struct Case {
    LONG started;
    DWORD now;
    bool overdue;
  } cases[] = {
      {0, 100000, false},                 // no call in progress
      {1001, 1000, false},                // started (rounded up to odd) within the current tick
      {1001, 21001, false},               // exactly the limit
      {1001, 21002, true},                // just past it
      {LONG(0xFFFFF001), 0x3000, false},  // tick count wrapped during the call
      {LONG(0xFFFFF001), 0x6000, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(robustness::overdue(c.started, c.now, 20), c.overdue) << "started " << c.started << ", now " << c.now;
}

INSTANTIATE_TEST_SUITE_P(Products, ExportSweep, testing::ValuesIn(robustness::kProductLibraries),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

} // namespace
