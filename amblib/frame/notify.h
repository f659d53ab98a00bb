// How amblib's controls report user actions to their owners.
#pragma once
#include <windows.h>

namespace amb {
// Posts WM_COMMAND to `notifyWindow` with wParam = (control id & 0xFFFF) |
// code << 16 and lParam = the control's window. 1 when posted, else 0.
// The codes are the combo-box notification numbers (1 selection change,
// 2 focus lost, 7 drop-down, 8 close-up, ...).
BOOL NotifyOwner(HWND notifyWindow, HWND control, WORD code);
} // namespace amb
