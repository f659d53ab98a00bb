// Each representative export run once per allocation it makes, with that
// allocation failing (the library's own malloc, operator new, local and
// global memory, host strings and arrays): the call returns its result or
// its failure value, a host string it cannot create shows the recovery
// prompt (answered here), nothing faults, the caller's data is either
// untouched or complete, and nothing is left behind.
#include "allocfail.h"
#include "hostrt.h"
#include "sweep.h"
#include "tally.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using robustness::FailingAllocation;

std::string textOf(HSTRING s) {
  const char* text = s ? HostStrLock(s, nullptr) : nullptr;
  return text ? text : "";
}

// Runs `call` with allocation 0, 1, 2, ... of `module` failing until a run
// makes no more allocations than the one to fail; returns the runs.
template <class Call> int eachAllocationFailing(HMODULE module, Call call) {
  for (int failAt = 0;; ++failAt) {
    int made;
    {
      FailingAllocation failing(module, failAt);
      call(failAt);
      made = FailingAllocation::made();
    }
    if (made <= failAt) {
      printf("[ allocfail] %d allocations, each failed in turn\n", failAt);
      return failAt + 1;
    }
  }
}

class AllocationFailure : public testing::Test {
protected:
  robustness::BoxAnswerer answerer_;  // the recovery prompt: "Halt Application", the loop retries
  HMODULE amblib_ = LoadLibraryA("amblib.dll");
  HMODULE gridwin_ = LoadLibraryA("gridwin.dll");
  ~AllocationFailure() override {
    FreeLibrary(gridwin_);
    FreeLibrary(amblib_);
  }
};

using Substitute = HSTRING(WINAPI*)(LPCSTR, LPCSTR, LPCSTR);
using FillString = LONG(WINAPI*)(HARRAY, LPCSTR, LONG);

TEST_F(AllocationFailure, StringBuildingGivesTheStringOrItsFailureValue) {
  auto substitute = reinterpret_cast<Substitute>(reinterpret_cast<void*>(GetProcAddress(amblib_, "AmbStrSubstitute")));
  ASSERT_TRUE(substitute);
  int prompts = 0, refused = 0;
  int runs = eachAllocationFailing(amblib_, [&](int failAt) {
    LONG liveBefore = HostTestLiveStrings();
    LONG haltsBefore = HostHaltCount();
    HSTRING s = substitute("one-two-three-four-five", "-", " + ");
    if (HostHaltCount() > haltsBefore) {
      // The host could not make the result: the prompt, answered, and the retry.
      ++prompts;
      EXPECT_NE(s, 0) << "allocation " << failAt << " failing";
    }
    refused += s == 0;
    if (s) {
      EXPECT_EQ(textOf(s), "one + two + three + four + five") << "allocation " << failAt << " failing";
      HostStrFree(s);
    }
    EXPECT_EQ(HostTestLiveStrings(), liveBefore) << "allocation " << failAt << " failing";
  });
  EXPECT_GT(runs, 2);
  EXPECT_EQ(prompts, 1);
  EXPECT_GT(refused, 0);  // the failures did reach the library
}

TEST_F(AllocationFailure, ArrayFillingLeavesTheArrayWholeOrUntouched) {
  auto fill = reinterpret_cast<FillString>(reinterpret_cast<void*>(GetProcAddress(amblib_, "AmbArrayFillString")));
  ASSERT_TRUE(fill);
  int prompts = 0;
  int runs = eachAllocationFailing(amblib_, [&](int failAt) {
    HARRAY array = HostArrayCreate(HOST_TYPE_STRING, 1);
    for (LONG i = 0; i < 3; ++i) HostArraySetString(array, i, HostStrFromText("old"));
    LONG haltsBefore = HostHaltCount();
    LONG result = fill(array, "new", 5);
    prompts += HostHaltCount() > haltsBefore;
    std::vector<std::string> now;
    for (LONG i = 0; i <= HostArrayGetUpperBound(array, 1); ++i) {
      HSTRING s = 0;
      HostArrayGetString(array, i, &s);
      now.push_back(textOf(s));
    }
    std::vector<std::string> whole(5, "new"), untouched(3, "old");
    if (result == 1)
      EXPECT_EQ(now, whole) << "allocation " << failAt << " failing";
    else
      EXPECT_EQ(now, untouched) << "result " << result << " with allocation " << failAt << " failing";
    HostArrayFree(array);
  });
  EXPECT_GT(runs, 1);
  EXPECT_GT(prompts, 0);  // each element's string goes through the recovery prompt
}

TEST_F(AllocationFailure, TableCreationMakesAWorkingTableOrNoneAndLeavesNothing) {
  HWND form = CreateWindowExA(0, "STATIC", "form", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  auto makeTable = [&] {
    return CreateWindowExA(0, "Halvik:Table", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, form, HMENU(7),
                           GetModuleHandleA(nullptr), nullptr);
  };
  DestroyWindow(makeTable());
  tally::Counts before = tally::take();
  int created = 0;
  int runs = eachAllocationFailing(gridwin_, [&](int failAt) {
    HWND table = makeTable();
    if (table) {
      ++created;
      UpdateWindow(table);
      MoveWindow(table, 0, 0, 320, 220, TRUE);
      UpdateWindow(table);
      DestroyWindow(table);
    }
    EXPECT_EQ(tally::differences(before, tally::take(), 64 * 1024), "") << "allocation " << failAt << " failing";
  });
  EXPECT_GT(runs, 1);
  EXPECT_GT(created, 0);
  EXPECT_LT(created, runs);  // some creations were refused
  DestroyWindow(form);
}

using BrandCall = int(WINAPI*)(int);
using BrandQuery = int(WINAPI*)(int, int);

TEST_F(AllocationFailure, CapabilityRegistrationGivesTheBrandOrNothing) {
  HMODULE dbcaps = LoadLibraryA("dbcaps.dll");
  auto registerBrand = reinterpret_cast<BrandCall>(reinterpret_cast<void*>(GetProcAddress(dbcaps, "SrvCapBRegister")));
  auto freeBrand = reinterpret_cast<BrandCall>(reinterpret_cast<void*>(GetProcAddress(dbcaps, "SrvCapBFree")));
  auto queryInt = reinterpret_cast<BrandQuery>(reinterpret_cast<void*>(GetProcAddress(dbcaps, "SrvCapBQueryServerInt")));
  ASSERT_TRUE(registerBrand && freeBrand && queryInt);
  ASSERT_EQ(registerBrand(1), 1);
  int expected = queryInt(1, 4);
  ASSERT_EQ(freeBrand(1), 1);
  ASSERT_EQ(queryInt(1, 4), -2);
  int refused = 0;
  int runs = eachAllocationFailing(dbcaps, [&](int failAt) {
    int registered = registerBrand(1);
    if (registered == 1) {
      EXPECT_EQ(queryInt(1, 4), expected) << "allocation " << failAt << " failing";
      EXPECT_EQ(freeBrand(1), 1);
    } else {
      ++refused;
      EXPECT_EQ(registered, 0) << "allocation " << failAt << " failing";
      EXPECT_EQ(queryInt(1, 4), -2) << "a refused brand is not half registered";
    }
  });
  EXPECT_GT(runs, 1);
  EXPECT_GT(refused, 0);
  EXPECT_EQ(registerBrand(1), 1) << "registers again once memory is back";
  EXPECT_EQ(queryInt(1, 4), expected);
  freeBrand(1);
  FreeLibrary(dbcaps);
}

} // namespace
