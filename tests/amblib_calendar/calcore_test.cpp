// The calendar's arithmetic: the day grid, stepping, rules, keys and
// layout, as tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "calcore.h"

using namespace cal;

// The grid has 42 cells, six rows of seven. firstCell is weekdayOfFirst - 1 and lastCell is
// firstCell plus the month's length minus 1. For example, 2024-02 with weekday 5 gives 4 and 4 +
// 29 - 1 = 32, and a Saturday 1st (7) in June gives 6 and 6 + 30 - 1 = 35.
TEST(DayGrid, FirstAndLastCells) {
  struct Case {
    int year, month, weekdayOfFirst;
    int first, last;
  };
  const Case cases[] = {
      {2024, 2, 5, 4, 32},   // Thursday 1st, leap February
      {2015, 2, 1, 0, 27},   // a common February starting on Sunday: four rows
      {2023, 9, 6, 5, 34},
      {2024, 6, 7, 6, 35},   // a Saturday 1st uses the sixth row
      {2024, 3, 6, 5, 35},
  };
  for (const Case& c : cases) {
    MonthGrid g = MonthGrid::Make(c.year, c.month, c.weekdayOfFirst);
    EXPECT_EQ(g.firstCell, c.first) << c.year << "-" << c.month;
    EXPECT_EQ(g.lastCell, c.last) << c.year << "-" << c.month;
  }
}

// Cells before firstCell show the previous month and cells after lastCell the next one. With
// February 1st in cell 4, cell 0 is four days back (January 28) and cell 41 is eight days after
// March 1st. Dates outside the 42 cells map to -1.
TEST(DayGrid, CellsAndDates) {
  MonthGrid g = MonthGrid::Make(2024, 2, 5);  // February 2024
  struct Case {
    int cell;
    Ymd date;
  };
  const Case cases[] = {{0, {2024, 1, 28}}, {3, {2024, 1, 31}}, {4, {2024, 2, 1}},
                        {32, {2024, 2, 29}}, {33, {2024, 3, 1}}, {41, {2024, 3, 9}}};
  for (const Case& c : cases) {
    EXPECT_EQ(g.DateOf(c.cell), c.date) << c.cell;
    EXPECT_EQ(g.CellOf(c.date), c.cell) << c.cell;
    EXPECT_EQ(g.IsExtra(c.cell), c.cell < 4 || c.cell > 32);
  }
  EXPECT_EQ(g.CellOf({2024, 3, 10}), -1);
  EXPECT_EQ(g.CellOf({2024, 1, 27}), -1);
  EXPECT_EQ(g.Weekday(4), 5);
  // The ends of the calendar: no neighbouring month to show.
  MonthGrid first = MonthGrid::Make(1, 1, 2);
  EXPECT_FALSE(IsValid(first.DateOf(0)));
  EXPECT_EQ(first.DateOf(1), (Ymd{1, 1, 1}));
  MonthGrid last = MonthGrid::Make(9999, 12, 4);
  EXPECT_FALSE(IsValid(last.DateOf(41)));
}

// A month or year step keeps the day when it exists and otherwise clamps it to the new month's
// last day. A step past either end of the range gives the all-zero Ymd.
TEST(DayGrid, StepsClampAndStopAtTheEnds) {
  struct Case {
    const char* what;
    Ymd from;
    int months, years;
    Ymd expected;  // all 0: no step
  };
  const Case cases[] = {
      {"month into a shorter one", {2024, 1, 31}, 1, 0, {2024, 2, 29}},
      {"month back across the year", {2024, 1, 15}, -1, 0, {2023, 12, 15}},
      {"past 9999-12", {9999, 12, 5}, 1, 0, {}},
      {"before 0001-01", {1, 1, 5}, -1, 0, {}},
      {"year from February 29", {2024, 2, 29}, 0, 1, {2025, 2, 28}},
      {"year to a leap year", {2023, 2, 28}, 0, 1, {2024, 2, 28}},
      {"year past 9999", {9999, 3, 1}, 0, 1, {}},
  };
  for (const Case& c : cases) {
    Ymd got = c.years ? StepYears(c.from, c.years) : StepMonths(c.from, c.months);
    EXPECT_EQ(got, c.expected) << c.what;
  }
  EXPECT_EQ(AddDays({2024, 1, 31}, 1), (Ymd{2024, 2, 1}));
  EXPECT_EQ(AddDays({2024, 3, 1}, -1), (Ymd{2024, 2, 29}));
  // Seven days reach 2024-01-01, the 366 days of leap 2024 reach 2025-01-01 at day 373, and 27
  // more give January 28.
  EXPECT_EQ(AddDays({2023, 12, 25}, 400), (Ymd{2025, 1, 28}));
  EXPECT_EQ(AddDays({9999, 12, 31}, 1), Ymd{});
  EXPECT_EQ(AddDays({1, 1, 1}, -1), Ymd{});
  // This is the difference between the ends, so the whole range holds 3,652,059 days counting
  // both.
  EXPECT_EQ(DaysBetween({1, 1, 1}, {9999, 12, 31}), 3652058);
}

TEST(DayGrid, WeekdaysAndWeeks) {
  // Host value 0 becomes 7, and 1 through 6 stay as they are.
  EXPECT_EQ(WeekdayFromHost(0), 7);
  EXPECT_EQ(WeekdayFromHost(1), 1);
  EXPECT_EQ(WeekdayFromHost(6), 6);
  // Days 1-7 are week 1 and days 8-14 are week 2, so days 29-31 make week 5.
  const int weeks[][2] = {{1, 1}, {7, 1}, {8, 2}, {28, 4}, {29, 5}, {31, 5}};
  for (const auto& w : weeks) EXPECT_EQ(WeekOfMonth(w[0]), w[1]) << w[0];
}

// Each type keeps only its fields; the key is fixed-width; values out of
// range are refused before they make keys of other widths.
TEST(SpecialRules, KeysAndValidity) {
  // The fields are year, month, day, weekday and week. A key writes them as 4+2+2+2+2 digits, with
  // zero for each field the type drops: type 1 keeps the date, type 4 weekday and week, type 6
  // month, weekday and week.
  const RuleFields all{2024, 2, 14, 4, 2};
  struct Case {
    int type;
    const char* key;
  };
  const Case cases[] = {{1, "202402140000"}, {2, "000000000400"}, {3, "000000140000"},
                        {4, "000000000402"}, {5, "000002140000"}, {6, "000002000402"}};
  for (const Case& c : cases) {
    EXPECT_EQ(RuleKey(FieldsForType(c.type, all)), c.key) << c.type;
    EXPECT_TRUE(IsValidRule(c.type, all)) << c.type;
  }
  // For 2024-02-14 on weekday 4, day 14 is week 2. The six lookup keys, in type order, equal the
  // keys above, so a date can match a rule of any type.
  auto keys = LookupKeys({2024, 2, 14}, 4);
  for (int t = 1; t <= 6; ++t) EXPECT_EQ(keys[t - 1], cases[t - 1].key);

  struct Bad {
    const char* what;
    int type;
    RuleFields f;
  };
  // A type 1 date must exist (2023 is not a leap year). Types without a year accept a day that
  // exists in some year, such as February 29 (see the last check), but not February 30.
  const Bad bad[] = {
      {"type 0", 0, all},
      {"type 7", 7, all},
      {"weekday 8", 2, {0, 0, 0, 8, 0}},
      {"weekday 0", 4, {0, 0, 0, 0, 1}},
      {"week 6", 4, {0, 0, 0, 3, 6}},
      {"week 0", 6, {0, 5, 0, 3, 0}},
      {"invalid date", 1, {2023, 2, 29, 0, 0}},
      {"day 32", 3, {0, 0, 32, 0, 0}},
      {"February 30 every year", 5, {0, 2, 30, 0, 0}},
      {"month 13", 6, {0, 13, 0, 1, 1}},
  };
  for (const Bad& b : bad) EXPECT_FALSE(IsValidRule(b.type, b.f)) << b.what;
  // Fields a type does not use are not checked.
  EXPECT_TRUE(IsValidRule(2, {0, 99, 99, 3, 99}));
  EXPECT_TRUE(IsValidRule(5, {0, 2, 29, 0, 0}));
}

TEST(SpecialRules, ReportedDatesFillUnusedFields) {
  // Fields a type drops are reported as year 2000, month 1 and day 1. Year 2000 is a leap year, so
  // a type 5 rule for February 29 reports a real date.
  EXPECT_EQ(ReportedDate(FieldsForType(1, {2024, 2, 14, 4, 2})), (Ymd{2024, 2, 14}));
  EXPECT_EQ(ReportedDate(FieldsForType(2, {2024, 2, 14, 4, 2})), (Ymd{2000, 1, 1}));
  EXPECT_EQ(ReportedDate(FieldsForType(3, {2024, 2, 14, 4, 2})), (Ymd{2000, 1, 14}));
  EXPECT_EQ(ReportedDate(FieldsForType(5, {2024, 2, 29, 4, 2})), (Ymd{2000, 2, 29}));
  EXPECT_EQ(ReportedDate(FieldsForType(6, {2024, 7, 14, 4, 2})), (Ymd{2000, 7, 1}));
}

// The grid is seven cells wide and eight high, with one-pixel gaps. At 300x200 it is 7*41+6 = 293
// wide and starts at (300-293)/2 = 3. When the cell minimum is larger than the client, the left
// edge is 0 rather than negative.
TEST(CalendarLayout, ClientSizes) {
  struct Case {
    int width, height, baseW, baseH;
    int cellW, cellH;
  };
  const Case cases[] = {
      {0, 0, 9, 17, 22, 17},      // nothing yet: the font's minimum (base width x 2.5)
      {300, 200, 9, 17, 41, 24},
      {160, 150, 9, 17, 22, 17},  // smaller than the minimum: the grid overhangs
      {700, 500, 11, 21, 99, 61},
  };
  for (const Case& c : cases) {
    Layout l = ComputeLayout(c.width, c.height, c.baseW, c.baseH);
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(l.cellWidth, c.cellW);
    EXPECT_EQ(l.cellHeight, c.cellH);
    EXPECT_EQ(l.grid.Width(), 7 * c.cellW + 6);
    EXPECT_EQ(l.grid.Height(), 8 * c.cellH + 7);
    EXPECT_EQ(l.grid.left, std::max(0, (c.width - l.grid.Width()) / 2));
    // The button width is the cell height made odd: 24 becomes 25, and 17 stays 17.
    int buttonWidth = c.cellH + (c.cellH % 2 == 0);
    EXPECT_EQ(l.prevButton, (Rect{0, 0, buttonWidth, c.cellH}));
    EXPECT_EQ(l.nextButton, (Rect{c.width - buttonWidth, 0, c.width, c.cellH}));
    EXPECT_EQ(l.title, (Rect{buttonWidth, 0, c.width - buttonWidth - 1, c.cellH}));
    EXPECT_EQ(l.header.top, c.cellH + 1);
    EXPECT_EQ(l.days.top, 2 * c.cellH + 2);
    // Cell 9 is row 1, column 2, and each cell step adds the cell size plus a one-pixel gap.
    EXPECT_EQ(l.Cell(9), (Rect{l.days.left + 2 * (c.cellW + 1), l.days.top + c.cellH + 1,
                               l.days.left + 2 * (c.cellW + 1) + c.cellW, l.days.top + 2 * c.cellH + 1}));
    EXPECT_EQ(l.CellAt(l.Cell(40).left + 1, l.Cell(40).top + 1), 40);
    // A point one pixel left of the day area hits no cell.
    EXPECT_EQ(l.CellAt(l.days.left - 1, l.days.top), -1);
    int w, h;
    AutoSizeOf(l, w, h);
    // Auto-size adds one pixel around the grid on each side: 7 * cellW + 6 + 2 wide.
    EXPECT_EQ(w, 7 * c.cellW + 8);
    EXPECT_EQ(h, 8 * c.cellH + 9);
  }
}

TEST(CalendarKeys, MidnightKeyMatchesTheHostPicture) {
  // The year is zero-padded to four digits, and the time part is always midnight.
  EXPECT_EQ(MidnightKey({2024, 2, 14}), "2024-02-14-00.00.00.000000");
  EXPECT_EQ(MidnightKey({1, 1, 1}), "0001-01-01-00.00.00.000000");
}

