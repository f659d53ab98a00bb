// What the menu, message box and window utility tests share: top-level
// windows that record what reaches them, host strings read back, and
// pictures written to files and loaded as application code loads them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "hostrt.h"

namespace wintest {

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A visible top-level window (with a menu bar when `menu` is given) that
// records the AKM_MenuSelect, WM_COMMAND and WM_SYSCOMMAND messages
// reaching its own procedure, and answers WM_SYSCOMMAND without acting on it.
HWND makeRecordingWindow(HMENU menu, const char* title = "test");
// What the window recorded (oldest first), and forgetting it.
const std::vector<Received>& received(HWND window);
void forget(HWND window);

// The text of a host string (freed).
std::string take(HSTRING s);

// A 16 x 16 bitmap picture: its top-left pixel (the transparent colour)
// white, the rest `colour` (0xRRGGBB). Freed with AmbPicFree.
LPVOID loadBitmapPicture(unsigned colour);
// A 32 x 32 icon picture (all blue).
LPVOID loadIconPicture();

// Runs the message loop until `done` or `ms` milliseconds pass.
template <class F> void pumpUntil(F done, int ms = 2000) {
  DWORD end = GetTickCount() + DWORD(ms);
  MSG msg;
  while (!done() && GetTickCount() < end) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

} // namespace wintest
