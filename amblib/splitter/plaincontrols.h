// What the spin field and the meter share, and what the designer asks of
// the spin field.
#pragma once
#include <windows.h>

#include "spincore.h"

namespace amb {

// The colour messages, which both controls send on to their parent:
// the old WM_CTLCOLOR (0x19) and WM_CTLCOLORMSGBOX .. WM_CTLCOLORSTATIC.
inline bool IsColorMessage(UINT message) {
  return message == 0x19 || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

// For the designer: gives a spin window its four settings (an adjust
// outside -9..9 leaves the adjust as it was) and empties its text; false
// when `window` has no spin record.
bool SetSpinSettings(HWND window, const spin::Settings& settings);

} // namespace amb
