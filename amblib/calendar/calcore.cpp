/*
 * Counts dates in the proleptic Gregorian calendar by turning them into day numbers from
 * 0001-01-01 and back, with a short cut for steps that stay inside one month. MonthGrid places a
 * month on 42 cells starting from the cell of its 1st, and DateOf and CellOf convert between cells
 * and dates through StepMonths and DaysBetween. Special-day rules become text keys by zeroing the
 * fields their type ignores, so LookupKeys gives the six keys a date can match. ComputeLayout
 * splits the client area into button, title, header and day rows, with one-pixel lines between
 * them.
 */
#include "calcore.h"

#include <algorithm>
#include <cstdio>

namespace cal {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsValid(const Ymd& d) {
  // The month is not checked directly: DaysInMonth gives 0 outside 1..12, so no day passes.
  return d.year >= MinYear && d.year <= MaxYear && d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

int WeekdayFromHost(int hostWeekday) { return hostWeekday == 0 ? 7 : hostWeekday; }

int WeekOfMonth(int day) { return (day + 6) / 7; }

namespace {
// Days since 0001-01-01 (proleptic Gregorian), valid dates only.
long DayNumber(const Ymd& d) {
  long y = d.year - 1;
  // Counts the whole years before this one; for 2000-01-01, y = 1999 gives 729635 + 499 - 19 + 4 =
  // 730119.
  long n = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < d.month; ++m) n += DaysInMonth(d.year, m);
  return n + d.day - 1;
}
const long LastDayNumber = DayNumber({MaxYear, 12, 31});

Ymd FromDayNumber(long n) {
  if (n < 0 || n > LastDayNumber) return {};
  // No year has more than 366 days, so n = 730119 starts at 1995 and the loop climbs to 2000.
  int year = int(n / 366) + 1;  // never past the answer
  while (DayNumber({year + 1, 1, 1}) <= n) ++year;
  n -= DayNumber({year, 1, 1});
  int month = 1;
  while (n >= DaysInMonth(year, month)) n -= DaysInMonth(year, month++);
  return {year, month, int(n) + 1};
}
} // namespace

long DaysBetween(const Ymd& a, const Ymd& b) { return DayNumber(b) - DayNumber(a); }

Ymd AddDays(const Ymd& date, long days) {
  if (!IsValid(date)) return {};
  // Within the month and its neighbours without counting from year 1.
  Ymd d = date;
  // Applies only when the result stays in the same month; 2024-01-30 plus 2 gives 32, so the
  // day-number path returns 2024-02-01, or an all-zero date past 9999-12-31.
  long day = d.day + days;
  if (day >= 1 && day <= DaysInMonth(d.year, d.month)) return {d.year, d.month, int(day)};
  return FromDayNumber(DayNumber(date) + days);
}

MonthGrid MonthGrid::Make(int year, int month, int weekdayOfFirst) {
  MonthGrid g;
  g.year = year;
  g.month = month;
  // A month whose 1st is a Wednesday (4) starts at cell 3; with 30 days its last cell is 32.
  g.firstCell = weekdayOfFirst - 1;
  g.lastCell = g.firstCell + DaysInMonth(year, month) - 1;
  return g;
}

Ymd MonthGrid::DateOf(int cell) const {
  if (cell >= firstCell && cell <= lastCell) return {year, month, cell - firstCell + 1};
  if (cell < firstCell) {
    Ymd prev = StepMonths({year, month, 1}, -1);
    if (!IsValid(prev)) return {};
    // With firstCell 3 and a 31-day previous month, cell 0 shows the 29th.
    return {prev.year, prev.month, DaysInMonth(prev.year, prev.month) - (firstCell - cell) + 1};
  }
  Ymd next = StepMonths({year, month, 1}, 1);
  if (!IsValid(next)) return {};
  // With lastCell 32, cell 33 shows the next month's 1st.
  return {next.year, next.month, cell - lastCell};
}

int MonthGrid::CellOf(const Ymd& date) const {
  if (!IsValid(date) || !IsValid({year, month, 1})) return -1;
  long offset = DaysBetween({year, month, 1}, date);
  long cell = firstCell + offset;
  return cell >= 0 && cell < Cells ? int(cell) : -1;
}

Ymd StepMonths(const Ymd& date, int delta) {
  // Months are counted from year 0, so 2024-01 minus one gives 24287, which is year 2023, month
  // 12; indexes under 12 fall below MinYear. The clamp turns 2024-03-31 minus one month into
  // 2024-02-29.
  long index = long(date.year) * 12 + (date.month - 1) + delta;
  int year = int(index / 12), month = int(index % 12) + 1;
  if (index < 0 || year < MinYear || year > MaxYear) return {};
  return {year, month, std::min(date.day, DaysInMonth(year, month))};
}

Ymd StepYears(const Ymd& date, int delta) {
  int year = date.year + delta;
  if (year < MinYear || year > MaxYear) return {};
  return {year, date.month, std::min(date.day, DaysInMonth(year, date.month))};
}

RuleFields FieldsForType(int type, const RuleFields& g) {
  RuleFields f;
  switch (type) {
  case OneDate:
    f.year = g.year, f.month = g.month, f.day = g.day;
    break;
  case EveryWeek:
    f.weekday = g.weekday;
    break;
  case EveryMonth:
    f.day = g.day;
    break;
  case NthWeekday:
    f.weekday = g.weekday, f.week = g.week;
    break;
  case EveryYear:
    f.month = g.month, f.day = g.day;
    break;
  case NthWeekdayOfMonth:
    f.month = g.month, f.weekday = g.weekday, f.week = g.week;
    break;
  }
  return f;
}

bool IsValidRule(int type, const RuleFields& g) {
  auto weekdayOk = [&] { return g.weekday >= 1 && g.weekday <= 7; };
  auto weekOk = [&] { return g.week >= 1 && g.week <= 5; };
  switch (type) {
  case OneDate:
    return IsValid({g.year, g.month, g.day});
  case EveryWeek:
    return weekdayOk();
  case EveryMonth:
    return g.day >= 1 && g.day <= 31;
  case NthWeekday:
    return weekdayOk() && weekOk();
  case EveryYear:
    // 2000 is a leap year, so February 29 is accepted as an annual date.
    return IsValid({2000, g.month, g.day});
  case NthWeekdayOfMonth:
    return g.month >= 1 && g.month <= 12 && weekdayOk() && weekOk();
  }
  return false;
}

std::string RuleKey(const RuleFields& f) {
  char key[32];
  // A one-date rule for 2024-03-15 gives "202403150000" and a weekly Monday gives "000000000200".
  std::snprintf(key, sizeof key, "%04d%02d%02d%02d%02d", f.year, f.month, f.day, f.weekday, f.week);
  return key;
}

std::array<std::string, 6> LookupKeys(const Ymd& date, int weekday) {
  RuleFields all{date.year, date.month, date.day, weekday, WeekOfMonth(date.day)};
  std::array<std::string, 6> keys;
  // Every type is projected from the full fields, just as stored rules are, so the keys agree; a
  // Tuesday the 12th (weekday 3, week 2) gives type 4 key "000000000302".
  for (int type = 1; type <= 6; ++type) keys[type - 1] = RuleKey(FieldsForType(type, all));
  return keys;
}

Ymd ReportedDate(const RuleFields& f) {
  return {f.year ? f.year : 2000, f.month ? f.month : 1, f.day ? f.day : 1};
}

std::string MidnightKey(const Ymd& d) {
  char key[40];
  std::snprintf(key, sizeof key, "%04d-%02d-%02d-00.00.00.000000", d.year, d.month, d.day);
  return key;
}

Rect Layout::Cell(int i) const {
  Rect r;
  r.left = days.left + (cellWidth + 1) * (i % 7);
  r.top = days.top + (cellHeight + 1) * (i / 7);
  r.right = r.left + cellWidth;
  r.bottom = r.top + cellHeight;
  return r;
}

int Layout::CellAt(int x, int y) const {
  if (x < days.left || x >= days.right || y < days.top || y >= days.bottom) return -1;
  // Divides by the pitch, which is the cell size plus its line, so the line after a cell counts to
  // that cell; min caps the column at 6 and the row at 5.
  int column = std::min(6, (x - days.left) / (cellWidth + 1));
  int row = std::min(5, (y - days.top) / (cellHeight + 1));
  return row * 7 + column;
}

Layout ComputeLayout(int clientWidth, int clientHeight, int baseCellWidth, int baseCellHeight) {
  Layout l;
  // Eight rows and seven columns, each with one pixel for its line, never smaller than the font
  // base. A 300 x 240 client with base 10 x 16 gives 41 x 29 cells and a 293 x 239 grid at left 3,
  // top 0.
  l.cellHeight = std::max(baseCellHeight, clientHeight / 8 - 1);
  l.cellWidth = std::max(baseCellWidth * 250 / 100, clientWidth / 7 - 1);
  int gridWidth = 7 * l.cellWidth + 6, gridHeight = 8 * l.cellHeight + 7;
  l.grid.left = std::max(0, (clientWidth - gridWidth) / 2);
  l.grid.top = std::max(0, (clientHeight - gridHeight) / 2);
  l.grid.right = l.grid.left + gridWidth;
  l.grid.bottom = l.grid.top + gridHeight;

  // The button width is the cell height made odd: 28 gives 29.
  int buttonWidth = l.cellHeight + (l.cellHeight % 2 == 0 ? 1 : 0);
  l.prevButton = {0, 0, buttonWidth, l.cellHeight};
  l.nextButton = {clientWidth - buttonWidth, 0, clientWidth, l.cellHeight};
  l.title = {l.prevButton.right, 0, l.nextButton.left - 1, l.cellHeight};
  l.header = {l.grid.left, l.title.bottom + 1, l.grid.right, l.title.bottom + 1 + l.cellHeight};
  l.days.left = l.grid.left;
  l.days.top = l.header.bottom + 1;
  l.days.right = l.days.left + 7 * l.cellWidth + 6;
  l.days.bottom = l.days.top + 6 * l.cellHeight + 5;
  return l;
}

void AutoSizeOf(const Layout& l, int& width, int& height) {
  // Cells of 41 x 29 give 295 x 241, the grid plus a pixel on each side.
  width = 7 * l.cellWidth + 8;
  height = 8 * l.cellHeight + 9;
}

} // namespace cal
