// Whether the modifier keys held down match an accelerator's modifier
// code. Pure.
#pragma once
#include <cstdint>

namespace keymatch {

// 1 Shift alone, 2 Ctrl alone, 3 Shift + Ctrl, 4 Alt alone, 5 Shift + Alt,
// 6 Ctrl + Alt, 7 all three; any other code matches whatever is held.
constexpr bool matches(int32_t code, bool shift, bool ctrl, bool alt) {
  if (code < 1 || code > 7) return true;
  return shift == bool(code & 1) && ctrl == bool(code & 2) && alt == bool(code & 4);
}

} // namespace keymatch
