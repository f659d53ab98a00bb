// Loading and freeing each library many times in one process, as a host
// does when forms that name a library open and close: the process keeps
// its TLS indexes, handles, GDI objects and windows, and a load that cannot
// succeed fails as a clean LoadLibrary failure instead of ending the process.
#include "libraries.h"
#include "tally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cycles of each library. All run in one process, whose TLS indexes used to
// run out after about 1,085 cycles in all (fewer for the libraries that took
// two or three a cycle); together the tests here run over 4,000.
constexpr int kCycles = 300;
constexpr int kExceptionCycles = 1200;
// winpthreads keeps a few small records of its own per load of each of our
// DLLs (its mutexes, the loading thread's entry, its key table) and offers
// no call to free them: up to about 0.5 KB a cycle (docs/building.md).
constexpr long long kRuntimeHeapPerCycle = 640;

bool cycle(const char* file, int times) {
  for (int i = 0; i < times; ++i) {
    HMODULE h = LoadLibraryA(file);
    if (!h) return false;
    FreeLibrary(h);
  }
  return true;
}

// Our DLLs that come and go with `file` (itself and the stand-ins it imports).
int ourModulesLoadedWith(const char* file) {
  HMODULE h = LoadLibraryA(file);
  if (!h) return 0;
  int count = 0;
  for (const char* dll : robustness::kProductLibraries)
    if (GetModuleHandleA(dll)) ++count;
  for (const char* dll : robustness::kStandInLibraries)
    if (GetModuleHandleA(dll)) ++count;
  FreeLibrary(h);
  return count;
}

// The system libraries ours import stay loaded, as in a host, and their
// one-time start-up is behind us. A window stays open, as a host's main
// window does, so the thread keeps its input-method window throughout.
void settleSystemLibraries() {
  for (const char* system : {"user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll", "shell32.dll"})
    LoadLibraryA(system);
  static HWND mainWindow = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  (void)mainWindow;
  tally::take();  // its own first calls open what they keep
}

class UnloadCycles : public testing::TestWithParam<const char*> {
protected:
  static void SetUpTestSuite() { settleSystemLibraries(); }
};

class UnloadLimits : public testing::Test {
protected:
  static void SetUpTestSuite() { settleSystemLibraries(); }
};

TEST_P(UnloadCycles, GiveBackWhatTheyTake) {
  const char* file = GetParam();
  ASSERT_TRUE(cycle(file, 10)) << file;
  long long heapTolerance = kCycles * kRuntimeHeapPerCycle * ourModulesLoadedWith(file);
  tally::Counts before = tally::take();
  ASSERT_TRUE(cycle(file, kCycles)) << file << ": a load failed";
  tally::Counts after = tally::take();
  EXPECT_EQ(tally::differences(before, after, heapTolerance), "") << file << " after " << kCycles << " load/free cycles";
}

std::string fileStem(const testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Products, UnloadCycles, testing::ValuesIn(robustness::kProductLibraries), fileStem);
INSTANTIATE_TEST_SUITE_P(StandIns, UnloadCycles, testing::ValuesIn(robustness::kStandInLibraries), fileStem);

// Every TLS index of the process held by someone else.
struct AllTlsIndexesTaken {
  std::vector<DWORD> taken;
  AllTlsIndexesTaken() {
    for (DWORD i; (i = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(i);
  }
  ~AllTlsIndexesTaken() {
    for (DWORD i : taken) TlsFree(i);
  }
};

TEST_F(UnloadLimits, LoadWithoutTlsIndexesFailsCleanly) {
  for (const char* file : robustness::kProductLibraries) {
    {
      AllTlsIndexesTaken none;
      EXPECT_EQ(LoadLibraryA(file), nullptr) << file;
    }
    HMODULE h = LoadLibraryA(file);
    EXPECT_NE(h, nullptr) << file << " does not load once indexes are free again";
    if (h) FreeLibrary(h);
  }
}

// A library that throws and catches inside: exceptions work in every loaded
// copy, and the runtime records its first exception wakes are given back.
TEST_F(UnloadLimits, ExceptionsWorkInEveryLoadedCopy) {
  auto loadCatchFree = [](int times) {
    for (int i = 0; i < times; ++i) {
      HMODULE h = LoadLibraryA("throwprobe.dll");
      if (!h) return false;
      auto probe = reinterpret_cast<LONG(WINAPI*)(LONG)>(reinterpret_cast<void*>(GetProcAddress(h, "ThrowProbeCatch")));
      bool caught = probe && probe(40) == 40;
      FreeLibrary(h);
      if (!caught) return false;
    }
    return true;
  };
  ASSERT_TRUE(loadCatchFree(10));
  tally::Counts before = tally::take();
  ASSERT_TRUE(loadCatchFree(kExceptionCycles));
  tally::Counts after = tally::take();
  EXPECT_EQ(tally::differences(before, after, kExceptionCycles * kRuntimeHeapPerCycle), "");
}

// The counts see what they count: a brush, an event, a window with a
// property, a TLS index and a heap block left behind each show.
struct DeliberateLeaks {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  BOOL prop = SetPropA(window, "leak", HANDLE(1));
  DWORD index = TlsAlloc();
  void* block = HeapAlloc(GetProcessHeap(), 0, 100000);
  ~DeliberateLeaks() {
    HeapFree(GetProcessHeap(), 0, block);
    TlsFree(index);
    RemovePropA(window, "leak");
    DestroyWindow(window);
    CloseHandle(event);
    DeleteObject(brush);
  }
};

TEST_F(UnloadLimits, CountsSeeDeliberateLeaks) {
  delete new DeliberateLeaks;  // first uses of each kind are behind us
  tally::Counts before = tally::take();
  {
    DeliberateLeaks leaks;
    tally::Counts after = tally::take();
    EXPECT_EQ(after.gdiObjects, before.gdiObjects + 1);
    EXPECT_EQ(after.kernelHandles, before.kernelHandles + 1);
    EXPECT_EQ(after.windows, before.windows + 1);
    EXPECT_EQ(after.windowProps, before.windowProps + 1);
    EXPECT_EQ(after.tlsFree, before.tlsFree - 1);
    EXPECT_GE(after.heapBytes, before.heapBytes + 100000);
  }
  EXPECT_EQ(tally::differences(before, tally::take(), 1000), "");
}

} // namespace
