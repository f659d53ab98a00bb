// The arithmetic of the spin field and the meter, without windows: the
// decimal adjust, formatting and reading the shown number, stepping within
// the limits, and where the buttons and the meter's bar lie.
//
// The spin field keeps a whole number v and shows v x 10^d, d being the
// decimal adjust: with d = -2 the value 345 shows "3.45". The adjust is
// kept within -9..9, so that 10^|d| and every shown value fit in 64 bits.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace amb::spin {

constexpr int32_t MinAdjust = -9;
constexpr int32_t MaxAdjust = 9;
constexpr bool isValidAdjust(int64_t d) { return d >= MinAdjust && d <= MaxAdjust; }

// The four design settings, with their defaults.
struct Settings {
  int32_t minimum = 1;
  int32_t maximum = 0x7FFFFFFF;
  int32_t increment = 1;
  int32_t adjust = 0;
};

// v x 10^d for d > 0, v / 10^-d truncated toward zero for d < 0; d within
// -9..9.
int64_t scale(int64_t v, int d);

// The shown text of v: v itself for d = 0; otherwise the whole part, and,
// when the rest is not 0, "." and the rest padded with zeros to -d digits.
// A value between -1 and 0 keeps its sign ("-0.05").
std::string format(int32_t v, int d);

// The value a text shows under adjust d: the text's exact value x 10^-d,
// truncated toward zero. The text is what the host reads as a number:
// blanks, a sign, digits with at most one point (at least one digit), an
// optional exponent, blanks. Nothing for any other text, and for a value
// beyond 32 bits.
std::optional<int32_t> parse(std::string_view text, int d);

enum class Direction { up, down };

// One step from v: up adds the increment, then keeps at least the minimum
// and at most the maximum; down subtracts it, then keeps at most the
// maximum and at least the minimum. Computed in 64 bits, so the top and the
// bottom of the range never wrap round.
int32_t step(int32_t v, const Settings& s, Direction direction);

// Where a step starts: the minimum for an empty text; the text's value when
// the increment is not 0 and the host accepts the text as a number (and its
// value lies within 32 bits); otherwise the value as it was.
int32_t stepStart(int32_t value, const Settings& s, std::string_view text, bool hostAccepts);

// Auto-repeat: a held button steps once more than 300 ms have passed since
// the press (tick counts wrap round).
bool repeatDue(uint32_t pressTime, uint32_t now);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool empty() const { return right <= left || bottom <= top; }
};

// The parts of a spin window with client rectangle c: the button column
// at the right (2 x (h / 3) wide), its upper and lower halves (h / 2 high
// each), and the edit field left of the buttons, one pixel beyond the
// client area at the left, top and bottom so that its border does not show
// there.
struct SpinParts {
  Rect buttons, upper, lower, edit;
};
SpinParts spinParts(const Rect& client);

// The meter's bar for percentage p (0..100) in client rectangle c:
// vertical when c is at least as high as wide, filled from the bottom;
// otherwise filled from the left.
struct MeterBar {
  bool vertical = false;
  int boundary = 0;
  Rect filled, empty;
};
MeterBar meterBar(const Rect& client, int p);

} // namespace amb::spin
