/*
 * Packs a control's id and notification code into a posted WM_COMMAND.
 */
#include "notify.h"

namespace amb {
BOOL NotifyOwner(HWND notifyWindow, HWND control, WORD code) {
  WPARAM wParam = (WPARAM(GetDlgCtrlID(control)) & 0xFFFF) | (WPARAM(code) << 16);
  return PostMessageA(notifyWindow, WM_COMMAND, wParam, LPARAM(control)) ? 1 : 0;
}
} // namespace amb
