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
// The heap comes back to the byte (even winpthreads' own records, which it
// has no call to free, go at unload: docs/building.md), apart from what the
// system's own libraries may keep for the process.
constexpr long long kHeapTolerance = 0;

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
  ASSERT_TRUE(robustness::loadAndFree(file, 10)) << file;
  tally::Counts before = tally::take();
  ASSERT_TRUE(robustness::loadAndFree(file, kCycles)) << file << ": a load failed";
  tally::Counts after = tally::take();
  EXPECT_EQ(tally::differences(before, after, kHeapTolerance), "") << file << " after " << kCycles << " load/free cycles";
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
  EXPECT_EQ(tally::differences(before, after, kHeapTolerance), "");
}

DWORD WINAPI throwOnAnotherThread(void* probe) {
  return reinterpret_cast<LONG(WINAPI*)(LONG)>(probe)(7) == 7 ? 0 : 1;
}

// A host's other threads call in too: the runtime's records of a thread
// that used the library and ended before the unload are given back with it.
TEST_F(UnloadLimits, RecordsOfOtherThreadsGoWithTheLibrary) {
  auto cycles = [&](int times) {
    for (int i = 0; i < times; ++i) {
      HMODULE h = LoadLibraryA("throwprobe.dll");
      if (!h) return false;
      void* probe = reinterpret_cast<void*>(GetProcAddress(h, "ThrowProbeCatch"));
      HANDLE thread = CreateThread(nullptr, 0, throwOnAnotherThread, probe, 0, nullptr);
      DWORD caught = 1;
      WaitForSingleObject(thread, INFINITE);
      GetExitCodeThread(thread, &caught);
      CloseHandle(thread);
      FreeLibrary(h);
      if (caught != 0) return false;
    }
    return true;
  };
  ASSERT_TRUE(cycles(10));
  tally::Counts before = tally::take();
  ASSERT_TRUE(cycles(300));
  EXPECT_EQ(tally::differences(before, tally::take(), kHeapTolerance), "");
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
