// The spin field's and the meter's arithmetic, by tables.
#include <gtest/gtest.h>

#include <climits>

#include "hostrt.h"
#include "spincore.h"

namespace spin = amb::spin;
using spin::Direction;

namespace {

// Checks the windowless functions of amb::spin against tables. These cover formatting and parsing
// values with a decimal adjust, stepping within limits, choosing where a step starts from the
// shown text, the repeat delay, and the geometry of the spin buttons and the meter bar. The parse
// tests also set the core beside the host's own number reading (HostIsNumberText,
// HostNumberFromText, HostNumberToInteger), so the two must agree on which texts are numbers and
// on what they are worth.
struct FormatCase {
  int32_t value;
  int adjust;
  const char* text;
};

TEST(SpinFormat, ShowsTheValueTimesTenToTheAdjust) {
  // A whole result drops the point (300 at -2 is "3"), but a fraction keeps every adjust digit
  // ("3.10"). Positive adjusts append zeros past the 32-bit range, and INT_MIN formats without
  // overflow.
  const FormatCase cases[] = {
      {345, -2, "3.45"},        {305, -2, "3.05"},   {300, -2, "3"},        {310, -2, "3.10"},
      {0, 0, "0"},              {-17, 0, "-17"},     {12, 3, "12000"},      {-345, -2, "-3.45"},
      {-5, -2, "-0.05"},        {5, -2, "0.05"},     {-99, -2, "-0.99"},    {-100, -2, "-1"},
      {INT_MAX, 0, "2147483647"}, {INT_MIN, 0, "-2147483648"},
      {INT_MAX, 9, "2147483647000000000"}, {INT_MIN, 9, "-2147483648000000000"},
      {INT_MAX, -9, "2.147483647"}, {INT_MIN, -9, "-2.147483648"}, {1, -9, "0.000000001"},
      {-1, -9, "-0.000000001"}, {INT_MIN, -2, "-21474836.48"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(spin::format(c.value, c.adjust), c.text) << c.value << " d=" << c.adjust;
}

TEST(SpinScale, TruncatesTowardZero) {
  EXPECT_EQ(spin::scale(345, -2), 3);
  EXPECT_EQ(spin::scale(-345, -2), -3);
  EXPECT_EQ(spin::scale(7, 2), 700);
  // The result is 64-bit because INT_MIN times 10^9 does not fit in 32 bits.
  EXPECT_EQ(spin::scale(INT_MIN, 9), int64_t(INT_MIN) * 1000000000);
}

struct ParseCase {
  const char* text;
  int adjust;
  std::optional<int32_t> value;
};

TEST(SpinParse, ReadsTheTextsValueShiftedByTheAdjust) {
  // Digits past the adjust are cut toward zero, so "1.999" at -2 is 199 and "-1.999" is -199. A
  // positive adjust divides, so "1234.9" at 1 is 123. Only the final value must fit in 32 bits:
  // "12345678901" at 2 gives 123456789, while "21474836.48" at -2 would be 2147483648 and is
  // refused. Adjusts of 10 and -10 are refused outright.
  const ParseCase cases[] = {
      {"1.5", -2, 150},        {"1.05", -2, 105},     {"3.45", -2, 345},       {"3", -2, 300},
      {"1.999", -2, 199},      {"-1.999", -2, -199},  {"-0.05", -2, -5},       {"0.05", -2, 5},
      {".5", -1, 5},           {"-.5", -1, -5},       {"5.", 0, 5},            {"  42  ", 0, 42},
      {"\t-7\t", 0, -7},       {"+8", 0, 8},          {"1234.9", 1, 123},      {"-1234.9", 1, -123},
      {"1.5e1", -2, 1500},     {"15E-1", 0, 1},       {"1e-70", 0, 0},         {"0.000", 0, 0},
      {"-0", 0, 0},            {"2147483647", 0, INT_MAX}, {"-2147483648", 0, INT_MIN},
      {"2147483648", 0, {}},   {"-2147483649", 0, {}},     {"21474836.47", -2, INT_MAX},
      {"21474836.48", -2, {}}, {"12345678901", 2, 123456789}, {"1e10", 0, {}}, {"1e999999999999", 0, {}},
      {"0.0000000000000000000000000000012345678912", 0, 0},
      {"1.2345678901234567890123", -9, 1234567890},
      {"00000000000000000000000000000000000000000012", 0, 12},
      {"2.147483647", -9, INT_MAX}, {"-2.147483648", -9, INT_MIN}, {"2147483647000000000", 9, INT_MAX},
      {"", 0, {}}, {"-", 0, {}}, {".", 0, {}}, {"1,000", 0, {}}, {"0x10", 0, {}}, {"1e", 0, {}},
      {"1.2.3", 0, {}}, {"1 2", 0, {}}, {"abc", 0, {}}, {"1", 10, {}}, {"1", -10, {}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(spin::parse(c.text, c.adjust), c.value) << '"' << c.text << "\" d=" << c.adjust;
}

TEST(SpinParse, GivesBackEveryFormattedValue) {
  const int32_t values[] = {0, 1, -1, 5, -5, 99, -99, 100, 305, -305, 123456789, INT_MAX, INT_MIN, INT_MIN + 1};
  // Runs over every adjust from MinAdjust to MaxAdjust and includes INT_MIN, whose magnitude has
  // no positive 32-bit counterpart.
  for (int d = spin::MinAdjust; d <= spin::MaxAdjust; ++d)
    for (int32_t v : values) {
      std::string text = spin::format(v, d);
      // A positive adjust shows whole multiples: they read back exactly.
      EXPECT_EQ(spin::parse(text, d), v) << text << " d=" << d;
    }
}

// The shell reads a text only when the host accepts it; the core must read
// it to the same value (the host keeps 22 digits: these texts have fewer).
TEST(SpinParse, ReadsTextsAsTheHostDoes) {
  const char* const texts[] = {"0",   "17",   "-17",  " 42 ", "\t+8\t", "1.9",     "-1.9",       ".5",
                               "5.",  "1.5e1", "15E-1", "2e3", "-2e-1",   "-0.0001", "2147483647", "-2147483648",
                               "0.000", "1e-70", "",     "-",    ".",       "1,000",   "0x10",       "1e",
                               "1.2.3", "1 2",   "abc",  "++1",  "1e+",     " ",       "1e5 x",      "e5"};
  for (const char* t : texts) {
    bool host = HostIsNumberText(t);
    std::optional<int32_t> core = spin::parse(t, 0);
    // Both must accept or both must refuse each text. Values are compared only where both accept.
    EXPECT_EQ(core.has_value(), host != FALSE) << '"' << t << '"';
    if (!host || !core) continue;
    HostNumber n;
    HostNumberFromText(&n, t);
    EXPECT_EQ(*core, HostNumberToInteger(n)) << '"' << t << '"';
  }
  // An adjust of -d reads as the host reads the text times 10^d.
  const char* const fractions[] = {"1.5", "1.05", "-3.999", "0.07", "123.456789"};
  for (const char* t : fractions)
    for (int d = 1; d <= 6; ++d) {
      // The host has no adjust, so an exponent shifts its value instead: "1.05" with d = 2 becomes
      // "1.05e2", 105, which must equal parse("1.05", -2).
      std::string scaled = std::string(t) + "e" + std::to_string(d);
      HostNumber n;
      ASSERT_TRUE(HostNumberFromText(&n, scaled.c_str()));
      EXPECT_EQ(spin::parse(t, -d), HostNumberToInteger(n)) << t << " d=-" << d;
    }
}

struct StepCase {
  int32_t value, minimum, maximum, increment;
  Direction direction;
  int32_t result;
};

TEST(SpinStep, StaysWithinTheLimits) {
  // Results clamp to the limits rather than wrap. For example, 9 up by 3 under a maximum of 10
  // gives 10, and INT_MAX up by INT_MAX stays INT_MAX. The increment is added as given, so a
  // negative one makes up go down (5 up by -2 is 3).
  const StepCase cases[] = {
      {9, 0, 10, 3, Direction::up, 10},
      {1, 0, 10, 3, Direction::down, 0},
      {4, 0, 10, 3, Direction::up, 7},
      {INT_MAX, 1, INT_MAX, 1, Direction::up, INT_MAX},   // no wrap round to the minimum
      {INT_MIN, INT_MIN, 0, 1, Direction::down, INT_MIN},
      {INT_MAX, INT_MIN, INT_MAX, INT_MAX, Direction::up, INT_MAX},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, Direction::down, INT_MIN},
      {0, 1, INT_MAX, 1, Direction::up, 1},
      {5, 10, 0, 1, Direction::up, 0},     // minimum above maximum: up ends at the maximum
      {5, 10, 0, 1, Direction::down, 10},  // and down at the minimum
      {5, 0, 10, -2, Direction::up, 3},
  };
  for (const StepCase& c : cases) {
    // The aggregate order is minimum, maximum, increment, adjust.
    spin::Settings s{c.minimum, c.maximum, c.increment, 0};
    EXPECT_EQ(spin::step(c.value, s, c.direction), c.result) << c.value << " by " << c.increment;
  }
}

TEST(SpinStep, StartsFromTheTextShown) {
  spin::Settings s;  // 1 .. INT_MAX, increment 1
  // An empty text starts from the minimum, whatever the current value is.
  EXPECT_EQ(spin::stepStart(40, s, "", true), 1);
  EXPECT_EQ(spin::step(spin::stepStart(0, s, "", true), s, Direction::up), 2);
  EXPECT_EQ(spin::stepStart(40, s, "17", true), 17);
  EXPECT_EQ(spin::stepStart(40, s, "x", false), 40);            // refused by the host
  // Text that cannot fit in 32 bits keeps the current value, just as a host refusal does.
  EXPECT_EQ(spin::stepStart(40, s, "99999999999", true), 40);   // beyond 32 bits
  spin::Settings noRead{1, 100, 0, 0};
  // With an increment of 0 the text is not read and the current value is kept.
  EXPECT_EQ(spin::stepStart(40, noRead, "17", true), 40);
  spin::Settings cents{0, 100000, 1, -2};
  // At adjust -2, "1.5" reads as 150, and one step makes 151, shown as "1.51".
  EXPECT_EQ(spin::format(spin::step(spin::stepStart(0, cents, "1.5", true), cents, Direction::up), -2), "1.51");
  EXPECT_EQ(spin::format(spin::step(spin::stepStart(0, cents, "1.05", true), cents, Direction::up), -2), "1.06");
  spin::Settings signedCents{-100, 100, 1, -2};
  EXPECT_EQ(spin::format(spin::step(spin::stepStart(0, signedCents, "-0.05", true), signedCents, Direction::up), -2),
            "-0.04");
}

TEST(SpinRepeat, StepsOnlyAfterMoreThan300Milliseconds) {
  EXPECT_FALSE(spin::repeatDue(1000, 1000));
  EXPECT_FALSE(spin::repeatDue(1000, 1300));
  EXPECT_TRUE(spin::repeatDue(1000, 1301));
  // The tick difference is unsigned, so 0x100 - 0xFFFFFF00 wraps to 0x200, which is 512 ms and
  // due. 0x2C gives 0x12C, exactly 300, which is not due.
  EXPECT_TRUE(spin::repeatDue(0xFFFFFF00u, 0x00000100u));  // across the wrap of the tick count
  EXPECT_FALSE(spin::repeatDue(0xFFFFFF00u, 0x0000002Cu));
}

TEST(SpinParts, ButtonsTakeTwoThirdsOfTheHeightAtTheRight) {
  // The buttons are 16 wide, two thirds of the height 24, so they start at 84. The edit rectangle
  // reaches one pixel past the left, top and bottom.
  spin::SpinParts p = spin::spinParts({0, 0, 100, 24});
  EXPECT_EQ(p.buttons, (spin::Rect{84, 0, 100, 24}));
  EXPECT_EQ(p.upper, (spin::Rect{84, 0, 100, 12}));
  EXPECT_EQ(p.lower, (spin::Rect{84, 12, 100, 24}));
  EXPECT_EQ(p.edit, (spin::Rect{-1, -1, 84, 25}));
  // At a height of 25, two thirds truncates to 16, so the buttons start at 74. The upper button
  // ends at 12 and the lower begins at 13, so row 12 belongs to neither.
  spin::SpinParts odd = spin::spinParts({0, 0, 90, 25});
  EXPECT_EQ(odd.buttons.left, 74);
  EXPECT_EQ(odd.upper.bottom, 12);
  EXPECT_EQ(odd.lower.top, 13);
}

struct MeterCase {
  spin::Rect client;
  int p;
  bool vertical;
  int boundary;
};

TEST(MeterBar, FillsFromTheLeftOrFromTheBottom) {
  // A horizontal bar's boundary is width times percent / 100, truncated, so a width of 3 at 50%
  // gives 1. A vertical bar's boundary is counted from the top as height minus that amount, so a
  // height of 200 at 30% gives 140. Square clients count as vertical.
  const MeterCase cases[] = {
      {{0, 0, 200, 20}, 30, false, 60},  {{0, 0, 200, 20}, 0, false, 0},   {{0, 0, 200, 20}, 100, false, 200},
      {{0, 0, 20, 200}, 30, true, 140},  {{0, 0, 20, 200}, 100, true, 0},  {{0, 0, 20, 200}, 0, true, 200},
      {{0, 0, 50, 50}, 50, true, 25},    {{0, 0, 3, 2}, 50, false, 1},
  };
  for (const MeterCase& c : cases) {
    spin::MeterBar bar = spin::meterBar(c.client, c.p);
    EXPECT_EQ(bar.vertical, c.vertical);
    EXPECT_EQ(bar.boundary, c.boundary) << c.p;
    // When vertical the filled part lies below the boundary, otherwise to its left; the empty part
    // is the rest of the client.
    if (c.vertical) {
      EXPECT_EQ(bar.filled, (spin::Rect{0, c.boundary, c.client.right, c.client.bottom}));
      EXPECT_EQ(bar.empty, (spin::Rect{0, 0, c.client.right, c.boundary}));
    } else {
      EXPECT_EQ(bar.filled, (spin::Rect{0, 0, c.boundary, c.client.bottom}));
      EXPECT_EQ(bar.empty, (spin::Rect{c.boundary, 0, c.client.right, c.client.bottom}));
    }
  }
}

} // namespace
