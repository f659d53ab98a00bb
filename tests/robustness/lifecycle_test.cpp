// Every window class amblib and gridwin register, found at run time (every
// "AK:" and "Halvik:" name in the library's image that the system knows as
// a class of it, so classes that land later are covered): a control is
// created as a child of a form, painted, resized, clicked and keyed, and
// destroyed, many times; and as many creations are refused by a hook. The
// process's TLS indexes, kernel handles, GDI objects, windows and window
// properties come back to where they were, heap within a small tolerance.
#include "sweep.h"
#include "tally.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kCycles = 300;
constexpr long long kHeapTolerance = 64 * 1024;

// The class names a module registered: the strings of its image that begin
// with one of `prefixes` and name a class of the module.
std::vector<std::string> registeredClasses(HMODULE module, std::initializer_list<const char*> prefixes) {
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const BYTE*>(module) + dos->e_lfanew);
  const char* image = reinterpret_cast<const char*>(module);
  DWORD size = nt->OptionalHeader.SizeOfImage;
  std::set<std::string> names;
  for (DWORD i = 0; i + 4 < size; ++i) {
    for (const char* prefix : prefixes) {
      size_t n = strlen(prefix);
      if (i + n >= size || memcmp(image + i, prefix, n) != 0 || (i > 0 && image[i - 1] != 0)) continue;
      size_t end = i;
      while (end < size && end - i < 64 && image[end] > ' ' && image[end] < 127) ++end;
      if (end >= size || image[end] != 0) continue;
      std::string name(image + i, end - i);
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      if (GetClassInfoExA(module, name.c_str(), &wc) || GetClassInfoExA(nullptr, name.c_str(), &wc)) names.insert(name);
    }
  }
  return {names.begin(), names.end()};
}

struct ControlClass {
  const char* dll;
  std::string name;
};

std::vector<ControlClass> allClasses() {
  std::vector<ControlClass> all;
  static HMODULE amblib = LoadLibraryA("amblib.dll");
  static HMODULE gridwin = LoadLibraryA("gridwin.dll");
  for (const auto& n : registeredClasses(amblib, {"AK:"})) all.push_back({"amblib.dll", n});
  for (const auto& n : registeredClasses(gridwin, {"Halvik:"})) all.push_back({"gridwin.dll", n});
  return all;
}

HWND g_form;

HWND createDriveDestroy(const std::string& cls) {
  HWND w = CreateWindowExA(0, cls.c_str(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 200, 120, g_form,
                           HMENU(100), GetModuleHandleA(nullptr), nullptr);
  if (!w) return nullptr;
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  MoveWindow(w, 20, 20, 260, 160, TRUE);
  UpdateWindow(w);
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
  SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  SendMessageA(w, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(w, WM_KEYUP, VK_DOWN, 0);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  DestroyWindow(w);
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  return w;
}

// What `kCycles` runs of `cycle` leave behind ("" for nothing). A count
// that grew once may be a cache filled at a moment that depends on timing
// (something made on the first timer tick that happens to fall into the
// cycles); such a count settles, a leak does not: after growth the cycles
// run again and only what grows again is reported.
template <class Cycle> std::string growth(Cycle cycle, int cycles = kCycles) {
  tally::Counts before = tally::take();
  for (int i = 0; i < cycles; ++i) cycle();
  tally::Counts after = tally::take();
  std::string grown = tally::differences(before, after, kHeapTolerance);
  if (grown.empty()) return "";
  for (int i = 0; i < cycles; ++i) cycle();
  std::string again = tally::differences(after, tally::take(), kHeapTolerance);
  if (again.empty()) printf("[ lifecycle] settled after one growth: %s\n", grown.c_str());
  return again.empty() ? "" : grown + "; then " + again;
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
    tally::take();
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
