// The calendar's arithmetic takes whatever numbers application code and
// stored blocks give it: any year, month, day, weekday, week, rule type and
// client size. Nothing may overflow or index out of range, and what the
// grid answers must agree with itself.
#include "calcore.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
int32_t take(const uint8_t*& p, size_t& n) {
  int32_t v = 0;
  size_t k = n < 4 ? n : 4;
  std::memcpy(&v, p, k);
  p += k;
  n -= k;
  return v;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t y = take(data, size), m = take(data, size), d = take(data, size), w = take(data, size);
  int32_t type = take(data, size), week = take(data, size), cw = take(data, size), ch = take(data, size);
  cal::Ymd date{y, m, d};
  cal::RuleFields f{y, m, d, w, week};
  if (cal::IsValidRule(type, f)) {
    std::string key = cal::RuleKey(cal::FieldsForType(type, f));
    if (key.size() != 12) std::abort();  // fixed width for every accepted rule
    if (!cal::IsValid(cal::ReportedDate(cal::FieldsForType(type, f)))) std::abort();
  }
  if (cal::IsValid(date)) {
    cal::Ymd first{y, m, 1};
    int weekday = int(cal::DaysBetween({1, 1, 1}, first) % 7 + 1) % 7 + 1;  // 0001-01-01 was a Monday
    cal::MonthGrid g = cal::MonthGrid::Make(y, m, weekday);
    int cell = g.CellOf(date);
    if (cell < 0 || !(g.DateOf(cell) == date)) std::abort();
    for (int i = 0; i < cal::Cells; ++i) {
      cal::Ymd shown = g.DateOf(i);
      if (cal::IsValid(shown) && g.CellOf(shown) != i) std::abort();
    }
    (void)cal::StepMonths(date, int(w % 240));
    (void)cal::StepYears(date, int(week % 100));
    (void)cal::AddDays(date, long(w % 100000));
    (void)cal::LookupKeys(date, int(w % 8));
  }
  int width = int(uint32_t(cw) % 5000), height = int(uint32_t(ch) % 5000);
  cal::Layout l = cal::ComputeLayout(width, height, int(uint32_t(w) % 64), int(uint32_t(week) % 64));
  for (int i = 0; i < cal::Cells; ++i) {
    cal::Rect r = l.Cell(i);
    if (l.cellWidth > 0 && l.cellHeight > 0 && l.CellAt(r.left, r.top) != i) std::abort();
  }
  return 0;
}
