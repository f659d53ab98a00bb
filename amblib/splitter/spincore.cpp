/*
 * Converts the spin field's stored whole number to and from its shown decimal text, steps it
 * within its limits, and lays out the button and meter rectangles. format and parse both go
 * through scale, and scale indexes Powers by the adjust, so they rely on the adjust staying within
 * -9..9. stepStart uses parse to choose the value a step begins from, and step then applies the
 * increment.
 */
#include "spincore.h"

#include <algorithm>

namespace amb::spin {

namespace {

// Indexed by |d|, so it covers exactly the adjust range -9..9. scale assumes d has already been
// checked.
constexpr int64_t Powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Clamps in 64 bits before narrowing, so a product beyond 32 bits never wraps.
int32_t clamp32(int64_t v, int32_t low, int32_t high) { return int32_t(std::min<int64_t>(std::max<int64_t>(v, low), high)); }

} // namespace

int64_t scale(int64_t v, int d) {
  if (d > 0) return v * Powers[d];
  if (d < 0) return v / Powers[-d];
  return v;
}

std::string format(int32_t v, int d) {
  if (d >= 0) return std::to_string(scale(v, d));
  int64_t whole = scale(v, d);
  // rest is the part that truncation dropped, and it keeps v's sign. v = -345 with d = -2 gives
  // whole -3 and rest -45, shown as "-3.45". v = -5 gives whole 0, which is why the sign is
  // written as "-0".
  int64_t rest = v - scale(whole, -d);
  std::string text = v < 0 && whole == 0 ? "-0" : std::to_string(whole);
  if (rest != 0) {
    std::string digits = std::to_string(rest < 0 ? -rest : rest);
    text += '.';
    // Pads to -d digits: rest 5 with d = -2 becomes "05". |rest| is below 10^-d, so the count
    // never goes below zero.
    text.append(size_t(-d) - digits.size(), '0');
    text += digits;
  }
  return text;
}

std::optional<int32_t> parse(std::string_view t, int d) {
  if (!isValidAdjust(d)) return std::nullopt;
  size_t i = 0, n = t.size();
  while (i < n && isBlank(t[i])) ++i;
  bool negative = false;
  // Only one sign is read. In "+-5" the second sign leaves no digits, so parse fails.
  if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  std::string digits;
  int64_t pointAt = -1;
  // A second point ends the digits, and the unread point then fails the text.
  for (; i < n; ++i) {
    if (isDigit(t[i])) digits += t[i];
    else if (t[i] == '.' && pointAt < 0) pointAt = int64_t(digits.size());
    else break;
  }
  if (digits.empty()) return std::nullopt;
  // With no point, the point sits after the last digit.
  if (pointAt < 0) pointAt = int64_t(digits.size());
  int64_t exponent = 0;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) expNegative = t[i++] == '-';
    size_t start = i;
    // Once the exponent reaches 100000000, further digits are consumed but no longer added, so the
    // exponent cannot overflow.
    for (; i < n && isDigit(t[i]); ++i)
      if (exponent < 100000000) exponent = exponent * 10 + (t[i] - '0');
    // An 'e' with no digits after it fails the whole text.
    if (i == start) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  while (i < n && isBlank(t[i])) ++i;
  if (i != n) return std::nullopt;

  // The value is 0.D x 10^(pointAt + exponent) with D the digits; shifted
  // by -d, its whole part is made of the first pointAt + exponent - d
  // digits (zeros past the end), of which those after the leading zeros
  // count.
  size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  // "3.45" with d = -2: digits "345", pointAt 1, first 0, so 3 whole digits give 345. "0.05" with
  // d = -1: digits "005", first 2, so 1+1-2 = 0 and the result is 0.
  int64_t wholeDigits = pointAt + exponent - d - int64_t(first);
  if (wholeDigits <= 0) return 0;
  if (wholeDigits > 10) return std::nullopt;  // at least 10^10
  int64_t value = 0;
  for (int64_t k = 0; k < wholeDigits; ++k) {
    size_t at = first + size_t(k);
    // Positions past the digits count as zeros. "12e3" with d = 0 reads 1,2,0,0,0 and gives 12000.
    value = value * 10 + (at < digits.size() ? digits[at] - '0' : 0);
  }
  if (negative) value = -value;
  // Ten digits can still exceed 32 bits, for example 9999999999. The sign is applied before this
  // check, so -2147483648 passes.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return int32_t(value);
}

int32_t step(int32_t v, const Settings& s, Direction direction) {
  if (direction == Direction::up) {
    // The minimum is applied first, so when the minimum lies above the maximum, up yields the
    // maximum and down yields the minimum.
    int64_t r = std::max<int64_t>(int64_t(v) + s.increment, s.minimum);
    return int32_t(std::min<int64_t>(r, s.maximum));
  }
  int64_t r = std::min<int64_t>(int64_t(v) - s.increment, s.maximum);
  return int32_t(std::max<int64_t>(r, s.minimum));
}

int32_t stepStart(int32_t value, const Settings& s, std::string_view text, bool hostAccepts) {
  // Empty text starts from the minimum even when the increment is 0.
  if (text.empty()) return s.minimum;
  if (s.increment == 0 || !hostAccepts) return value;
  // Text that does not parse keeps the stored value.
  return parse(text, s.adjust).value_or(value);
}

// Unsigned subtraction copes with the tick count wrapping: a press at 0xFFFFFF00 and now at 0x100
// give 0x200, which is 512 ms.
bool repeatDue(uint32_t pressTime, uint32_t now) { return uint32_t(now - pressTime) > 300; }

SpinParts spinParts(const Rect& c) {
  int h = c.bottom - c.top;
  // h = 30 gives a 20-wide button column with halves 15 high. For an odd h, the middle row belongs
  // to neither half.
  int left = c.right - 2 * (h / 3);
  SpinParts p;
  p.buttons = {left, c.top, c.right, c.bottom};
  p.upper = {left, c.top, c.right, c.top + h / 2};
  p.lower = {left, c.bottom - h / 2, c.right, c.bottom};
  p.edit = {c.left - 1, c.top - 1, left, c.bottom + 1};
  return p;
}

MeterBar meterBar(const Rect& c, int p) {
  MeterBar bar;
  bar.vertical = c.bottom - c.top >= c.right - c.left;
  if (bar.vertical) {
    // With c = {0,0,20,100} and p = 30, the boundary is 70 and the filled part is 70..100.
    // Clamping keeps a p outside 0..100 inside c.
    bar.boundary = clamp32(int64_t(100 - p) * c.bottom / 100, c.top, c.bottom);
    bar.filled = {c.left, bar.boundary, c.right, c.bottom};
    bar.empty = {c.left, c.top, c.right, bar.boundary};
  } else {
    bar.boundary = clamp32(int64_t(c.right) * p / 100, c.left, c.right);
    bar.filled = {c.left, c.top, bar.boundary, c.bottom};
    bar.empty = {bar.boundary, c.top, c.right, c.bottom};
  }
  return bar;
}

} // namespace amb::spin
