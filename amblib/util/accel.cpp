// Keyboard accelerators served by a thread keyboard hook, and the wait
// cursor with its nesting count and the hidden window that holds the mouse.
#include "ambwin.h"
#include "controlclass.h"
#include "keymatch.h"
#include "library.h"
#include "util.h"
#include "winrecord.h"

namespace amb::util {
namespace {

// ---- Accelerators ------------------------------------------------------------------

struct Accelerator {  // 28 bytes; its handle is the accelerator handle
  LONG modifiers;     // the modifier code (keymatch)
  WORD key;           // virtual key
  WORD padding;
  HWND window;        // gets `message` with wParam 0 and `lParam`
  UINT message;
  LPARAM lParam;
  HLOCAL next;
  HLOCAL previous;
};
static_assert(sizeof(Accelerator) == 28);

// The list of the thread that loaded the first accelerator, and its hook.
HLOCAL g_first, g_last;
HHOOK g_hook;

bool listed(HLOCAL h) {
  for (HLOCAL at = g_first; at;) {
    if (at == h) return true;
    Locked<Accelerator> a(at);
    at = a ? a->next : nullptr;
  }
  return false;
}

void setLink(HLOCAL record, HLOCAL Accelerator::*link, HLOCAL value) {
  Locked<Accelerator> a(record);
  if (a) a.get()->*link = value;
}

HLOCAL loadAccelerator(HWND window, UINT message, LONG modifiers, WORD key, LPARAM lParam) {
  if (!window || !IsWindow(window)) return nullptr;
  HLOCAL record = newBlock(sizeof(Accelerator));
  if (!record) return nullptr;
  // The hook is this library's own, whatever name it was loaded under.
  if (!g_hook) g_hook = SetWindowsHookExA(WH_KEYBOARD, KeyboardHookProc, ModuleInstance(), GetCurrentThreadId());
  if (!g_hook) {
    LocalFree(record);
    return nullptr;
  }
  {
    Locked<Accelerator> a(record);
    *a = {modifiers, key, 0, window, message, lParam, nullptr, g_last};
  }
  if (g_last) setLink(g_last, &Accelerator::next, record);
  else g_first = record;
  g_last = record;
  return record;
}

void removeHook() {
  if (g_hook) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
}

// Only records of the list are unlinked: a freed or foreign handle is
// never locked.
LONG freeAccelerator(HLOCAL record) {
  if (!record || !listed(record)) return 0;
  HLOCAL next, previous;
  {
    Locked<Accelerator> a(record);
    next = a->next;
    previous = a->previous;
  }
  if (previous) setLink(previous, &Accelerator::next, next);
  else g_first = next;
  if (next) setLink(next, &Accelerator::previous, previous);
  else g_last = previous;
  LocalFree(record);
  if (!g_first) removeHook();
  return 1;
}

// A matching key is swallowed; its message goes out when the key comes up
// (lParam bit 31), and only when the message is taken from the queue
// (HC_ACTION), not when somebody merely peeks at it.
LRESULT hookKey(int code, WPARAM key, LPARAM lParam) {
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  for (HLOCAL at = g_first; at;) {
    Accelerator a;
    {
      Locked<Accelerator> p(at);
      if (!p) break;
      a = *p;
    }
    if (a.key == LOWORD(key) && keymatch::matches(a.modifiers, shift, ctrl, alt)) {
      // The handler may free records: nothing is read after the send.
      if (code == HC_ACTION && (DWORD(lParam) & 0x80000000)) SendMessageA(a.window, a.message, 0, a.lParam);
      return 1;
    }
    at = a.next;
  }
  return CallNextHookEx(g_hook, code, key, lParam);
}

// ---- The wait cursor ------------------------------------------------------------------

constexpr char CaptureClass[] = "Amb:MouseCapture";

LONG g_waits;                // nesting count of modes 1 and 0
bool g_cursorSaved;          // mode 2 has saved g_previousCursor
HCURSOR g_previousCursor;
HWND g_capture;              // mode 4's window

// Tests stand in for a machine without a mouse (Wine always has one) with
// the environment variable AMB_TEST_NO_MOUSE; nothing else reads it.
bool mousePresent() { return environment("AMB_TEST_NO_MOUSE").empty() && GetSystemMetrics(SM_MOUSEPRESENT); }

// Without a mouse the pointer is shown, centred, only while waiting.
void showPointer(bool show) {
  if (mousePresent()) return;
  ShowCursor(show);
  if (show) SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
}

bool captureOpen() { return g_capture && IsWindow(g_capture); }

void openCapture() {
  if (captureOpen()) return;
  EnsurePlainClass(CaptureClass, DefWindowProcA, IDC_WAIT);
  g_capture = CreateWindowExA(0, CaptureClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, ModuleInstance(), nullptr);
  if (g_capture) SetCapture(g_capture);
}

void closeCapture() {
  if (!captureOpen()) return;
  if (GetCapture() == g_capture) ReleaseCapture();
  DestroyWindow(g_capture);
  g_capture = nullptr;
}

void waitMode(LONG mode, HCURSOR wait) {
  switch (mode) {
  case 0:
    if (g_waits > 0 && --g_waits == 0) HostAnnounceWait(FALSE);
    break;
  case 1:
    if (g_waits++ == 0) HostAnnounceWait(TRUE);
    break;
  case 2: {
    HCURSOR before = SetCursor(wait);
    if (g_cursorSaved) break;
    g_previousCursor = before;
    g_cursorSaved = true;
    showPointer(true);
    break;
  }
  case 3:
    if (!g_cursorSaved) break;
    SetCursor(g_previousCursor);
    g_cursorSaved = false;
    showPointer(false);
    break;
  case 4:
    openCapture();
    break;
  case 5:
    closeCapture();
    break;
  }
}

// At unload: nothing of this library may stay behind in the process.
void releaseAll() {
  closeCapture();
  while (g_first) freeAccelerator(g_first);
  removeHook();
}
UnloadStep g_release(&releaseAll);

} // namespace
} // namespace amb::util

using namespace amb::util;

extern "C" HLOCAL WINAPI AmbWinLoadAccelerator(HWND window, UINT message, LONG modifiers, WORD key, LPARAM lParam) {
  return loadAccelerator(window, message, modifiers, key, lParam);
}

extern "C" LONG WINAPI AmbWinFreeAccelerator(HLOCAL accelerator) { return freeAccelerator(accelerator); }

extern "C" LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return CallNextHookEx(g_hook, code, wParam, lParam);
  try {
    return hookKey(code, wParam, lParam);
  } catch (...) {
    return CallNextHookEx(g_hook, code, wParam, lParam);
  }
}

extern "C" HCURSOR WINAPI AmbWaitCursor(LONG mode) {
  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  try {
    waitMode(mode, wait);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return wait;
}
