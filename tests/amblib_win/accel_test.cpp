// Accelerators served by the keyboard hook, and the wait cursor.
#include <gtest/gtest.h>

#include <string>

#include "ambwin.h"
#include "wintest.h"

using namespace wintest;

namespace {

// The accelerators send Fired with Tag as lParam and wParam 0, which firedCount looks for. KeyUp
// sets bits 31 and 30 of the hook's lParam (released, previously down) with a repeat count of 1;
// KeyDown is a repeat count of 1 with both bits clear.
constexpr UINT Fired = WM_COMMAND;
constexpr LPARAM Tag = 0x5150;
constexpr LPARAM KeyUp = LPARAM(0xC0000001), KeyDown = 1;

// Sets the modifier keys the hook reads with GetKeyState.
void holdModifiers(bool shift, bool ctrl, bool alt) {
  // Copies the thread's key state, sets or clears the pressed bit 0x80 of the three modifiers, and
  // writes it back. GetKeyState on this thread then sees them, and every other key keeps its
  // state.
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  keys[VK_MENU] = alt ? 0x80 : 0;
  SetKeyboardState(keys);
}

size_t firedCount(HWND w) {
  size_t n = 0;
  for (const Received& r : received(w))
    if (r.message == Fired && r.lParam == Tag && r.wParam == 0) ++n;
  return n;
}

// The modifier codes 1 to 7 require exactly the state with the same bits (1 Shift, 2 Ctrl, 4 Alt),
// while 0 and 8 match any state. For example, code 3 matches Shift+Ctrl but not Shift+Ctrl+Alt
// (state 7). A match is swallowed on the way down and on the way up, but it is sent only on the
// way up.
TEST(Accelerators, TheHookMatchesModifierCodesAgainstKeyStates) {
  HWND target = makeRecordingWindow(nullptr);
  for (LONG code = 0; code <= 8; ++code) {
    HLOCAL a = AmbWinLoadAccelerator(target, Fired, code, VK_F5, Tag);
    ASSERT_NE(a, nullptr);
    for (int state = 0; state < 8; ++state) {
      bool shift = state & 1, ctrl = state & 2, alt = state & 4;
      SCOPED_TRACE("code " + std::to_string(code) + " state " + std::to_string(state));
      holdModifiers(shift, ctrl, alt);
      bool match = code < 1 || code > 7 || code == state;
      // The window's record is forgotten before each down-and-up pair, so firedCount counts that
      // pair only.
      forget(target);
      EXPECT_EQ(KeyboardHookProc(HC_ACTION, VK_F5, KeyDown), match ? 1 : 0);
      EXPECT_EQ(firedCount(target), 0u) << "nothing on the way down";
      EXPECT_EQ(KeyboardHookProc(HC_ACTION, VK_F5, KeyUp), match ? 1 : 0);
      EXPECT_EQ(firedCount(target), match ? 1u : 0u) << "sent on the way up";
      EXPECT_EQ(KeyboardHookProc(HC_ACTION, VK_F6, KeyUp), 0) << "another key";
    }
    EXPECT_EQ(AmbWinFreeAccelerator(a), 1);
  }
  // Ctrl alone is held so that code 2 matches.
  holdModifiers(false, true, false);
  HLOCAL a = AmbWinLoadAccelerator(target, Fired, 2, VK_F5, Tag);
  forget(target);
  // HC_NOREMOVE is a peek at the key: the hook still swallows it but sends nothing.
  EXPECT_EQ(KeyboardHookProc(HC_NOREMOVE, VK_F5, KeyUp), 1) << "a peek swallows it";
  EXPECT_EQ(firedCount(target), 0u) << "but only taking the key sends";
  EXPECT_EQ(KeyboardHookProc(-1, VK_F5, KeyUp), 0) << "negative codes pass on";
  AmbWinFreeAccelerator(a);
  // The modifiers are released so that a later test does not start with Ctrl held.
  holdModifiers(false, false, false);
  DestroyWindow(target);
}

// A made-up window handle is refused at load. A block of the right kind that the library never
// handed out, null, or a record freed twice is refused at free. Unlinking B from the middle leaves
// C reachable, and only C's key-up fires in all.
TEST(Accelerators, FreeingOnlyListedRecords) {
  HWND target = makeRecordingWindow(nullptr);
  HLOCAL a = AmbWinLoadAccelerator(target, Fired, 0, 'A', Tag);
  HLOCAL b = AmbWinLoadAccelerator(target, Fired, 0, 'B', Tag);
  HLOCAL c = AmbWinLoadAccelerator(target, Fired, 0, 'C', Tag);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(AmbWinLoadAccelerator(HWND(0x1234), Fired, 0, 'D', Tag), nullptr);
  HLOCAL foreign = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 28);
  EXPECT_EQ(AmbWinFreeAccelerator(foreign), 0) << "never handed out";
  LocalFree(foreign);
  EXPECT_EQ(AmbWinFreeAccelerator(nullptr), 0);
  EXPECT_EQ(AmbWinFreeAccelerator(b), 1) << "from the middle";
  EXPECT_EQ(AmbWinFreeAccelerator(b), 0) << "already freed";
  holdModifiers(false, false, false);
  forget(target);
  EXPECT_EQ(KeyboardHookProc(HC_ACTION, 'C', KeyUp), 1) << "the list is still linked";
  EXPECT_EQ(KeyboardHookProc(HC_ACTION, 'B', KeyUp), 0);
  EXPECT_EQ(AmbWinFreeAccelerator(c), 1) << "the last";
  EXPECT_EQ(AmbWinFreeAccelerator(a), 1) << "the first";
  EXPECT_EQ(firedCount(target), 1u);
  DestroyWindow(target);
}

// A handler that frees its own accelerator while the hook runs.
HLOCAL g_self;
// Frees its own accelerator while the hook is sending, and clears g_self so the test can see that
// the handler ran.
LRESULT CALLBACK freeingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_APP) {
    AmbWinFreeAccelerator(g_self);
    g_self = nullptr;
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

// Modifier code 0 matches in any key state. The hook still reports the key as taken although its
// record went during the send. The next press finds no accelerator and passes on with 0.
TEST(Accelerators, AHandlerMayFreeItsRecord) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = freeingProc;
  wc.lpszClassName = "AmbWinFreeingTarget";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "AmbWinFreeingTarget", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  g_self = AmbWinLoadAccelerator(w, WM_APP, 0, VK_F9, 0);
  EXPECT_EQ(KeyboardHookProc(HC_ACTION, VK_F9, KeyUp), 1);
  EXPECT_EQ(g_self, nullptr);
  EXPECT_EQ(KeyboardHookProc(HC_ACTION, VK_F9, KeyUp), 0);
  DestroyWindow(w);
}

// Real keys: injected input reaches the hook when the thread takes the key
// messages (posted key messages never reach WH_KEYBOARD under Wine).
void press(BYTE key, bool withCtrl) {
  // Ctrl goes down before the key and comes up after it, so the key is seen with Ctrl held.
  if (withCtrl) keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event(key, 0, 0, 0);
  keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
  if (withCtrl) keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
}

// Presses the key at `window` (made the foreground window) until `arrived`
// says the keys were taken. Test programs running side by side share the
// desktop: when another one took the foreground meanwhile, it tries again.
template <class F> void pressAt(HWND window, HWND focus, BYTE key, bool withCtrl, F arrived) {
  // Each attempt first pumps messages with a condition that never holds, letting the foreground
  // change settle. It presses only if the window really is in front. The loop ends once the keys
  // arrived, or once the window kept the foreground, because then a missing arrival is the real
  // result and not keys that went elsewhere.
  for (int attempt = 0; attempt < 5; ++attempt) {
    SetForegroundWindow(window);
    SetFocus(focus);
    pumpUntil([] { return false; }, 20);
    if (GetForegroundWindow() != window) continue;
    press(key, withCtrl);
    pumpUntil(arrived, 1000);
    if (arrived() || GetForegroundWindow() == window) return;
  }
}

// The 'S' key messages that reach the focused child. Ctrl's own messages are not kept.
std::vector<UINT> g_keys;
LRESULT CALLBACK keyRecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if ((m == WM_KEYDOWN || m == WM_KEYUP) && wp == 'S') g_keys.push_back(m);
  return DefWindowProcA(w, m, wp, lp);
}

TEST(Accelerators, RealKeysThroughTheHook) {
  HWND target = makeRecordingWindow(nullptr, "keys");
  WNDCLASSA wc{};
  wc.lpfnWndProc = keyRecordingProc;
  wc.lpszClassName = "AmbWinKeyTarget";
  RegisterClassA(&wc);
  HWND focus = CreateWindowExA(0, "AmbWinKeyTarget", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, target, nullptr,
                               nullptr, nullptr);
  // Code 2 is Ctrl alone, so only Ctrl+S matches.
  HLOCAL a = AmbWinLoadAccelerator(target, Fired, 2, 'S', Tag);
  forget(target);
  g_keys.clear();
  pressAt(target, focus, 'S', true, [&] { return firedCount(target) > 0; });
  EXPECT_EQ(firedCount(target), 1u) << "Ctrl+S fired once";
  EXPECT_TRUE(g_keys.empty()) << "the keys were swallowed";

  forget(target);
  pressAt(target, focus, 'S', false, [&] { return g_keys.size() >= 2; });
  EXPECT_EQ(firedCount(target), 0u) << "S alone is not Ctrl+S";
  EXPECT_EQ(g_keys.size(), 2u) << "and reaches the window";

  EXPECT_EQ(AmbWinFreeAccelerator(a), 1);
  g_keys.clear();
  // With the accelerator freed, Ctrl+S reaches the child as a key-down and a key-up and fires
  // nothing.
  pressAt(target, focus, 'S', true, [&] { return g_keys.size() >= 2; });
  EXPECT_EQ(firedCount(target), 0u) << "freed: the hook is gone";
  EXPECT_EQ(g_keys.size(), 2u);
  DestroyWindow(target);
}

// ---- The wait cursor ------------------------------------------------------------------

std::string waitLog() {
  // Each "HostAnnounceWait " entry in the host's log is followed by one character; the 17
  // characters of that prefix are skipped to reach it. The characters are joined in order, e.g.
  // two entries announcing 1 and then 0 give "10".
  char log[4096] = "";
  HostTestLog(log, sizeof log);
  std::string all = log, waits;
  for (size_t at = 0; (at = all.find("HostAnnounceWait ", at)) != std::string::npos; at += 17)
    waits += all[at + 17];
  return waits;
}

// Modes 1 and 0 nest: only the first 1, and the 0 that brings the count back to none, are
// announced. Modes 9 and -3 announce nothing, and every call returns the system wait cursor.
TEST(WaitCursor, NestingAnnouncesTheOutermostWaitOnly) {
  HostTestClearLog();
  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  for (LONG mode : {1, 1, 0, 0, 0, 1, 0, 9, -3}) EXPECT_EQ(AmbWaitCursor(mode), wait) << "mode " << mode;
  EXPECT_EQ(waitLog(), "1010") << "the third 0 stays at 0, so the next wait is announced";
}

// ShowCursor returns the new display count, so one raise followed by one lowering yields the
// current count and leaves it unchanged.
int cursorCount() {
  ShowCursor(TRUE);
  return ShowCursor(FALSE);
}

// Mode 2 saves the current cursor and shows the wait cursor, and mode 3 puts the saved one back. A
// second 2 while waiting does not overwrite the saved arrow with the hourglass.
TEST(WaitCursor, TheCursorAndItsPredecessor) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW), wait = LoadCursorA(nullptr, IDC_WAIT);
  SetCursor(arrow);  // a fresh Wine thread has none
  AmbWaitCursor(3);
  EXPECT_EQ(GetCursor(), arrow) << "3 without 2 changes nothing";
  AmbWaitCursor(2);
  EXPECT_EQ(GetCursor(), wait);
  AmbWaitCursor(2);
  AmbWaitCursor(3);
  EXPECT_EQ(GetCursor(), arrow) << "the first saved cursor comes back, not the hourglass";
  AmbWaitCursor(3);
  EXPECT_EQ(GetCursor(), arrow);
}

// Without a mouse, the nested 2s raise the display count once and centre the pointer on the
// screen, and the 3s lower it once. Passing nullptr removes the variable, after which 2 and 3
// leave the count alone.
TEST(WaitCursor, WithoutAMouseThePointerShowsWhileWaiting) {
  SetEnvironmentVariableA("AMB_TEST_NO_MOUSE", "1");
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  int before = cursorCount();
  AmbWaitCursor(2);
  AmbWaitCursor(2);
  EXPECT_EQ(cursorCount(), before + 1) << "shown once";
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, GetSystemMetrics(SM_CXSCREEN) / 2);
  EXPECT_EQ(p.y, GetSystemMetrics(SM_CYSCREEN) / 2);
  AmbWaitCursor(3);
  AmbWaitCursor(3);
  EXPECT_EQ(cursorCount(), before) << "hidden again, once";
  SetEnvironmentVariableA("AMB_TEST_NO_MOUSE", nullptr);
  AmbWaitCursor(2);
  AmbWaitCursor(3);
  EXPECT_EQ(cursorCount(), before) << "with a mouse the pointer is left alone";
}

// Counts this thread's windows of the capture class; 32 characters hold its 16-character name.
BOOL CALLBACK countCaptureWindow(HWND w, LPARAM count) {
  char cls[32] = "";
  GetClassNameA(w, cls, sizeof cls);
  if (!lstrcmpA(cls, "Amb:MouseCapture")) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int captureWindows() {
  int n = 0;
  EnumThreadWindows(GetCurrentThreadId(), countCaptureWindow, LPARAM(&n));
  return n;
}

// Mode 4 makes a hidden window that takes the mouse capture, and mode 5 destroys it and releases
// the capture. The last 5 has nothing left to end.
TEST(WaitCursor, OneCaptureWindowHoldsTheMouse) {
  AmbWaitCursor(5);
  EXPECT_EQ(captureWindows(), 0) << "5 without 4 does nothing";
  AmbWaitCursor(4);
  AmbWaitCursor(4);
  EXPECT_EQ(captureWindows(), 1) << "a second 4 makes no second window";
  HWND capture = GetCapture();
  char cls[32] = "";
  GetClassNameA(capture, cls, sizeof cls);
  EXPECT_STREQ(cls, "Amb:MouseCapture");
  EXPECT_FALSE(IsWindowVisible(capture));
  AmbWaitCursor(5);
  EXPECT_EQ(captureWindows(), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  AmbWaitCursor(5);
}

} // namespace

namespace {

// A copy of the library under another file name keeps its own hook, and
// its unload leaves no hook, capture window or class behind.
TEST(Unload, ACopyServesItsOwnAcceleratorsAndLeavesNothingBehind) {
  // Under another file name, LoadLibraryA loads a second instance with its own data instead of
  // returning the module already loaded. CopyFileA with FALSE overwrites a copy left from an
  // earlier run.
  char dir[MAX_PATH], original[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  std::string copied = std::string(dir) + "ambwin_copy.dll";
  ASSERT_TRUE(GetModuleFileNameA(GetModuleHandleA("amblib.dll"), original, MAX_PATH));
  ASSERT_TRUE(CopyFileA(original, copied.c_str(), FALSE));
  HMODULE copy = LoadLibraryA(copied.c_str());
  ASSERT_NE(copy, nullptr);
  // The copy's exports are fetched by name and cast through void* to the header's function types.
  auto load = reinterpret_cast<decltype(&AmbWinLoadAccelerator)>(
      reinterpret_cast<void*>(GetProcAddress(copy, "AmbWinLoadAccelerator")));
  auto wait =
      reinterpret_cast<decltype(&AmbWaitCursor)>(reinterpret_cast<void*>(GetProcAddress(copy, "AmbWaitCursor")));
  ASSERT_TRUE(load && wait);

  HWND target = makeRecordingWindow(nullptr, "copy");
  ASSERT_NE(load(target, Fired, 2, 'K', Tag), nullptr);
  forget(target);
  pressAt(target, target, 'K', true, [&] { return firedCount(target) > 0; });
  EXPECT_EQ(firedCount(target), 1u) << "the copy's hook serves the copy's accelerators";
  // Mode 4 through the copy makes the copy's own capture window.
  wait(4);
  EXPECT_EQ(captureWindows(), 1);

  // Windows the copy subclassed: a field with flags under a form it
  // watches, and a window with owner-drawn menu items.
  auto setFlags = reinterpret_cast<decltype(&AmbWinSetFlags)>(
      reinterpret_cast<void*>(GetProcAddress(copy, "AmbWinSetFlags")));
  auto insertFont = reinterpret_cast<decltype(&AmbMenuInsertFont)>(
      reinterpret_cast<void*>(GetProcAddress(copy, "AmbMenuInsertFont")));
  // The window and the field procedures are recorded before the copy subclasses them, so the
  // unload can be checked to put them back.
  HWND menuWindow = makeRecordingWindow(CreateMenu(), "copy menu");
  WNDPROC menuProc = WNDPROC(GetWindowLongPtrA(menuWindow, GWLP_WNDPROC));
  HWND field = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, menuWindow, nullptr, nullptr, nullptr);
  WNDPROC fieldProc = WNDPROC(GetWindowLongPtrA(field, GWLP_WNDPROC));
  ASSERT_EQ(setFlags(field, WF_Required | WF_PathDisplay, TRUE), 1);
  ASSERT_EQ(setFlags(field, WF_NeedsRequired, TRUE), 1);
  ASSERT_LT(insertFont(menuWindow, GetMenu(menuWindow), -1, nullptr, "&x"), 0);

  FreeLibrary(copy);  // its accelerator, hook, capture window and subclasses still there
  EXPECT_EQ(WNDPROC(GetWindowLongPtrA(field, GWLP_WNDPROC)), fieldProc) << "the field's procedure is back";
  EXPECT_EQ(WNDPROC(GetWindowLongPtrA(menuWindow, GWLP_WNDPROC)), menuProc) << "and the form's";
  for (const char* property : {"AK:WinFlags", "AK:ParentWinFlags", "AK:Menu"}) {
    EXPECT_EQ(GetPropA(field, property), nullptr) << property;
    EXPECT_EQ(GetPropA(menuWindow, property), nullptr) << property;
  }
  SetWindowTextA(field, "C:\\FOLDER\\FILE.TXT");  // would run the unloaded procedures otherwise
  EXPECT_EQ(SendMessageA(menuWindow, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), LPARAM(field)), 0);
  DestroyWindow(menuWindow);
  EXPECT_EQ(captureWindows(), 0) << "the capture window went at unload";
  EXPECT_EQ(GetCapture(), nullptr);
  WNDCLASSA wc;
  // The copy's module handle, though unloaded, is used to look up the class; no class may be found
  // under it.
  EXPECT_FALSE(GetClassInfoA(copy, "Amb:MouseCapture", &wc)) << "and so did its class";
  forget(target);
  // A hook left behind would call into the unloaded library.
  pressAt(target, target, 'K', true, [] { return false; });
  EXPECT_EQ(firedCount(target), 0u);
  DestroyWindow(target);
  DeleteFileA(copied.c_str());
}

} // namespace
