// The month calendar's arithmetic, without windows.h: the day grid of a
// month (42 cells, Sunday first), cells and dates, stepping by months and
// years, special-day rules and their keys, and the layout of title,
// weekday header and day cells. The host gives the calendar its dates and
// the weekday of each month's first day; everything else is counted here.
#pragma once
#include <array>
#include <string>

namespace cal {

constexpr int Cells = 42;
constexpr int MinYear = 1, MaxYear = 9999;

struct Ymd {
  int year = 0, month = 0, day = 0;
  friend bool operator==(const Ymd&, const Ymd&) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
bool IsValid(const Ymd& date);         // a real date of the years 1..9999
// The host numbers weekdays 0 = Saturday, 1 = Sunday .. 6 = Friday; the
// calendar 1 = Sunday .. 7 = Saturday.
int WeekdayFromHost(int hostWeekday);
// Week of the month of a day: (d + 6) / 7, 1..5.
int WeekOfMonth(int day);
// Days between two dates (b - a); both must be valid.
long DaysBetween(const Ymd& a, const Ymd& b);
// The date `days` days later (earlier when negative); invalid (all 0) when
// that leaves the years 1..9999.
Ymd AddDays(const Ymd& date, long days);

// One displayed month.
struct MonthGrid {
  int year = 0, month = 0;
  int firstCell = 0;  // the 1st's cell: weekday(1st) - 1
  int lastCell = 0;   // first + days in month - 1

  // weekdayOfFirst: 1 = Sunday .. 7 = Saturday.
  static MonthGrid Make(int year, int month, int weekdayOfFirst);
  bool IsExtra(int cell) const { return cell < firstCell || cell > lastCell; }
  // The date a cell shows: the 1st + (cell - first) days (neighbouring
  // months' days in the extra cells). Invalid outside the years 1..9999.
  Ymd DateOf(int cell) const;
  // The cell showing the date, -1 when it is not on this grid.
  int CellOf(const Ymd& date) const;
  int Weekday(int cell) const { return cell % 7 + 1; }
};

// The month `delta` months away with the day clamped to its length;
// invalid (all 0) beyond 0001-01 .. 9999-12.
Ymd StepMonths(const Ymd& date, int delta);
// The same month and day `delta` years away, the day clamped (February 29
// in a common year gives the 28th); invalid beyond the years 1..9999.
Ymd StepYears(const Ymd& date, int delta);

// ---- Special days ----

enum RuleType {
  OneDate = 1,         // year, month, day
  EveryWeek = 2,       // weekday
  EveryMonth = 3,      // day
  NthWeekday = 4,      // weekday, week
  EveryYear = 5,       // month, day
  NthWeekdayOfMonth = 6,  // month, weekday, week
};

struct RuleFields {
  int year = 0, month = 0, day = 0, weekday = 0, week = 0;
};

// The fields a rule of the type keeps; the others are 0. Type outside 1..6:
// all 0.
RuleFields FieldsForType(int type, const RuleFields& given);
// Whether the values the type uses are in range: type 1..6, weekday
// 1..7, week 1..5, a valid date (year, month and day as used; a day of
// every month 1..31, an annual date valid in a leap year).
bool IsValidRule(int type, const RuleFields& given);
// "%04d%02d%02d%02d%02d" of year, month, day, weekday, week.
std::string RuleKey(const RuleFields& fields);
// The keys a date matches, types 1 to 6 in that order.
std::array<std::string, 6> LookupKeys(const Ymd& date, int weekday);
// The date a rule is reported with: its year, month and day, with 2000, 1
// and 1 for the fields its type leaves at 0.
Ymd ReportedDate(const RuleFields& fields);

// The key of a midnight date in the picture "yyyy-MM-dd-hh.mm.ss.mmmmmm",
// as the host formats it.
std::string MidnightKey(const Ymd& date);

// ---- Layout ----

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Layout {
  int cellWidth = 0, cellHeight = 0;
  Rect grid;       // 7 x cell width + 6 by 8 x cell height + 7, centred
  Rect prevButton, nextButton, title, header, days;
  Rect Cell(int index) const;
  // The cell under a point of the day area, -1 elsewhere (gridlines too).
  int CellAt(int x, int y) const;
};

// baseCellWidth/Height from the font (tmAveCharWidth + 6 x it / 10;
// tmHeight + tmHeight / 3).
Layout ComputeLayout(int clientWidth, int clientHeight, int baseCellWidth, int baseCellHeight);
// The window size that fits the grid: 7 x cell width + 8 by 8 x cell
// height + 9.
void AutoSizeOf(const Layout& layout, int& width, int& height);

} // namespace cal
