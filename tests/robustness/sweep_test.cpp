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

// What the documented failure looks like with every argument zero, for a
// few exports of each family: a framed control function shows message 48
// for the NULL control pointer and returns its failure value; utilities and
// the other libraries return theirs without a box.
TEST(FailureValues, RepresentativeExportsOfEachFamily) {
  struct Case {
    const char* dll;
    const char* name;
    int arguments;
    int32_t failure;
    bool box;  // message 48 for the NULL control pointer
  } cases[] = {
      {"amblib.dll", "AmbLVGetBkColor", 1, -1, true},
      {"amblib.dll", "AmbLVSetBkColor", 2, 0, true},
      {"amblib.dll", "AmbLVGetItemCount", 1, 0, true},
      {"amblib.dll", "AmbLVGetNextItem", 3, -1, true},
      {"amblib.dll", "AmbPalColorGet", 2, -1, true},
      {"amblib.dll", "AmbPalFocusGet", 3, 0, true},
      {"amblib.dll", "AmbPalMRUMaxGet", 1, -1, true},
      {"amblib.dll", "AmbPalMenuAdd", 3, -1, true},
      {"amblib.dll", "AmbCalGetColor", 2, -1, true},
      {"amblib.dll", "AmbSplitGetOrientation", 1, -1, true},
      {"amblib.dll", "AmbSplitSetChild", 3, 0, true},
      {"amblib.dll", "AmbArraySort", 3, -1, false},
      {"gridwin.dll", "TblIsWindowOfTable", 1, 0, false},
      {"dbcaps.dll", "SrvCapQuerySupportedServers", 1, 0, false},
      {"dbcaps.dll", "SrvCapQuerySQLParamList", 1, 0, false},
      {"dbcaps.dll", "SrvCapQueryColTypeInfo", 1, 0, false},
  };
  robustness::BoxAnswerer answerer;
  for (const Case& c : cases) {
    HMODULE module = LoadLibraryA(c.dll);
    FARPROC fn = GetProcAddress(module, c.name);
    ASSERT_NE(fn, nullptr) << c.dll << "!" << c.name;
    uint32_t slots[robustness::kArgumentSlots] = {};
    int boxesBefore = robustness::BoxAnswerer::answered();
    robustness::CallResult r = robustness::guardedCall(fn, slots);
    EXPECT_FALSE(r.faulted) << c.name << ": " << robustness::describeFault(r);
    EXPECT_EQ(r.bytesPopped, 4 * c.arguments) << c.name;
    EXPECT_EQ(int32_t(r.value), c.failure) << c.name;
    EXPECT_EQ(robustness::BoxAnswerer::answered() - boxesBefore, c.box ? 1 : 0) << c.name;
    FreeLibrary(module);
  }
}

INSTANTIATE_TEST_SUITE_P(Products, ExportSweep, testing::ValuesIn(robustness::kProductLibraries),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

} // namespace
