// Every window class amblib and gridwin register, found at run time (every
// "AK:" and "Halvik:" name in the library's image that the system knows as
// a class of it, so classes that land later are covered): a control is
// created as a child of a form, painted, resized, clicked and keyed, and
// destroyed, many times; and as many creations are refused by a hook. The
// process's TLS indexes, kernel handles, GDI objects, windows and window
// properties, and the menus, cursors, hooks and timers the libraries made,
// come back to where they were, heap within a small tolerance.
#include "cycles.h"
#include "sweep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kCycles = 300;
using cycles::ControlClass;

std::vector<ControlClass> allClasses() { return cycles::controlClasses(); }

HWND g_form;

HWND createDriveDestroy(const std::string& cls) { return cycles::createDriveDestroy(g_form, cls); }

template <class Cycle> std::string growth(Cycle cycle, int cycles = kCycles) {
  return cycles::growth(cycle, cycles);
}

HHOOK g_refuseHook;
LRESULT CALLBACK refuseCreation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && GetParent(HWND(wParam)) == g_form) return 1;
  return CallNextHookEx(g_refuseHook, code, wParam, lParam);
}

class ControlLifecycle : public testing::Test {
protected:
  // A click or key may open a control's dialog (the palette's colour
  // dialog, for one): it is cancelled.
  robustness::BoxAnswerer answerer_;

  static void SetUpTestSuite() {
    g_form = CreateWindowExA(0, "STATIC", "form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                             nullptr, nullptr);
    cycles::take();
  }
};

TEST(LifecycleCounts, ASteadyLeakIsReportedAndACacheFilledOnceIsNot) {
  std::vector<HBRUSH> leaked;
  EXPECT_NE(growth([&] { leaked.push_back(CreateSolidBrush(RGB(1, 2, 3))); }), "");
  HBRUSH cache = nullptr;
  EXPECT_EQ(growth([&] {
              if (!cache) cache = CreateSolidBrush(RGB(4, 5, 6));
            }),
            "");
  for (HBRUSH b : leaked) DeleteObject(b);
  DeleteObject(cache);
}

LRESULT CALLBACK passHook(int code, WPARAM wParam, LPARAM lParam) { return CallNextHookEx(nullptr, code, wParam, lParam); }
void CALLBACK ignoreTick(HWND, UINT, UINT_PTR, DWORD) {}

HWND plainWindow() {
  return CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

HCURSOR plainCursor() {
  static const BYTE andMask[128] = {}, xorMask[128] = {};
  return CreateCursor(GetModuleHandleA(nullptr), 0, 0, 32, 32, andMask, xorMask);
}

// The USER counts, planted through the counting wrappers on this test
// program's own imports: what is not given back is caught, what is given
// back (or ends with its window, or never needed giving back) is not.
TEST(LifecycleCounts, EveryUserObjectCountCatchesALeakAndOnlyALeak) {
  robustness::CountedUserObjects counted(GetModuleHandleA(nullptr));
  std::vector<HMENU> menus;
  std::vector<HCURSOR> cursors;
  std::vector<HHOOK> hooks;
  std::vector<UINT_PTR> threadTimers;
  HWND keeper = plainWindow();
  UINT_PTR nextId = 1;
  struct Case {
    const char* what;
    std::function<void()> cycle;
    const char* caught;  // nullptr: nothing may be reported
  };
  const Case cases[] = {
      {"a menu not destroyed", [&] { menus.push_back(CreatePopupMenu()); }, "menus"},
      {"a menu destroyed", [&] { DestroyMenu(CreateMenu()); }, nullptr},
      {"a menu that goes with its window",
       [&] {
         HWND w = plainWindow();
         HMENU bar = CreateMenu();
         AppendMenuA(bar, MF_POPUP, UINT_PTR(CreatePopupMenu()), "File");
         SetMenu(w, bar);
         DestroyWindow(w);
       },
       nullptr},
      {"a cursor not destroyed", [&] { cursors.push_back(plainCursor()); }, "cursors and icons"},
      {"a cursor destroyed", [&] { DestroyCursor(plainCursor()); }, nullptr},
      {"an icon copied and destroyed", [&] { DestroyIcon(CopyIcon(LoadIconA(nullptr, IDI_APPLICATION))); }, nullptr},
      {"a shared cursor loaded", [&] { LoadCursorA(nullptr, IDC_ARROW); }, nullptr},
      {"a hook not removed",
       [&] { hooks.push_back(SetWindowsHookExA(WH_CBT, passHook, nullptr, GetCurrentThreadId())); }, "hooks"},
      {"a hook removed",
       [&] { UnhookWindowsHookEx(SetWindowsHookExA(WH_CBT, passHook, nullptr, GetCurrentThreadId())); }, nullptr},
      {"a window timer not killed", [&] { SetTimer(keeper, nextId++, 60000, nullptr); }, "timers"},
      {"a thread timer not killed", [&] { threadTimers.push_back(SetTimer(nullptr, 0, 60000, ignoreTick)); }, "timers"},
      {"a window timer killed",
       [&] {
         SetTimer(keeper, 7, 60000, nullptr);
         KillTimer(keeper, 7);
       },
       nullptr},
      {"a window timer set again", [&] { SetTimer(keeper, 8, 60000, nullptr); }, nullptr},
      {"a timer that ends with its window",
       [&] {
         HWND w = plainWindow();
         SetTimer(w, 1, 60000, nullptr);
         DestroyWindow(w);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    std::string grown = growth(c.cycle, 3);
    if (c.caught)
      EXPECT_NE(grown.find(c.caught), std::string::npos) << c.what << ": " << grown;
    else
      EXPECT_EQ(grown, "") << c.what;
  }
  for (HMENU m : menus) DestroyMenu(m);
  for (HCURSOR c : cursors) DestroyCursor(c);
  for (HHOOK h : hooks) UnhookWindowsHookEx(h);
  for (UINT_PTR t : threadTimers) KillTimer(nullptr, t);
  DestroyWindow(keeper);
  robustness::UserObjects left = robustness::CountedUserObjects::live();
  EXPECT_EQ(left.menus + left.cursors + left.hooks + left.timers, 0) << "the planted leaks given back";
}

TEST_F(ControlLifecycle, EveryRegisteredClassIsFound) {
  auto classes = allClasses();
  bool table = false, calendar = false;
  for (const auto& c : classes) {
    table = table || c.name == "Halvik:Table";
    calendar = calendar || c.name == "AK:cCalendar";
  }
  EXPECT_TRUE(table);
  EXPECT_TRUE(calendar);
}

TEST_F(ControlLifecycle, CreateDriveDestroyLeavesNothingBehind) {
  int created = 0;
  for (const auto& c : allClasses()) {
    if (!createDriveDestroy(c.name)) {
      printf("[ lifecycle] %s class %s refuses a creation without a creation record\n", c.dll, c.name.c_str());
      continue;
    }
    ++created;
    createDriveDestroy(c.name);
    EXPECT_EQ(growth([&] { createDriveDestroy(c.name); }), "")
        << c.dll << " class " << c.name << " after " << kCycles << " create/drive/destroy cycles";
  }
  EXPECT_GT(created, 0);
  printf("[ lifecycle] %d calls of the counted USER functions so far\n", robustness::CountedUserObjects::calls());
}

TEST_F(ControlLifecycle, AFormHoldingOneOfEachLeavesNothingBehind) {
  auto classes = allClasses();
  int made = 0;
  auto cycle = [&] {
    HWND form = CreateWindowExA(0, "STATIC", "form of each", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                nullptr, nullptr, nullptr);
    int slot = 0;
    for (const auto& c : classes) {
      HWND w = CreateWindowExA(0, c.name.c_str(), "", WS_CHILD | WS_VISIBLE, 10 + slot % 4 * 190, 10 + slot / 4 % 5 * 110,
                               180, 100, form, HMENU(INT_PTR(100 + slot)), GetModuleHandleA(nullptr), nullptr);
      made += w != nullptr;
      ++slot;
    }
    UpdateWindow(form);
    MoveWindow(form, 10, 10, 820, 620, TRUE);
    UpdateWindow(form);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    DestroyWindow(form);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  };
  cycle();
  EXPECT_GE(made, int(classes.size()) - 1) << "every class but the drop-down list view (it needs a creation record)";
  constexpr int kFormCycles = 100;
  EXPECT_EQ(growth(cycle, kFormCycles), "") << "after " << kFormCycles << " forms holding one control of each class";
}

TEST_F(ControlLifecycle, RefusedCreationsLeaveNothingBehind) {
  g_refuseHook = SetWindowsHookExA(WH_CBT, refuseCreation, nullptr, GetCurrentThreadId());
  for (const auto& c : allClasses()) {
    createDriveDestroy(c.name);
    bool refused = true;
    EXPECT_EQ(growth([&] { refused = refused && !createDriveDestroy(c.name); }), "")
        << c.dll << " class " << c.name << " after " << kCycles << " refused creations";
    EXPECT_TRUE(refused) << c.name << " was created against the hook";
  }
  UnhookWindowsHookEx(g_refuseHook);
}

} // namespace
