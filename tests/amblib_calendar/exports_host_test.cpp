// Each AmbCal export: its normal answer, a NULL pointer (message box and
// failure value), a destroyed calendar's pointer (failure value, no box),
// and the bad inputs they refuse.
#include <gtest/gtest.h>

#include <functional>

#include "calhost.h"

using namespace calhost;
using pieces::DebugCapture;

namespace {

// Builds a one-dimensional number array by setting elements 0, 1, 2 in turn. Setting past the end
// grows it, so numbers({1, 2, 3}) ends with upper bound 2 and numbers({}) stays empty.
HARRAY numbers(std::initializer_list<LONG> values) {
  HARRAY a = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  LONG i = 0;
  for (LONG v : values) {
    HostNumber n;
    HostNumberFromLong(&n, v);
    HostArraySetNumber(a, i++, n);
  }
  return a;
}

// Empties the array with lower bound lower (upper lower - 1), then fills count strings "Name1",
// "Name2", and so on. The first one carries 300 extra '!' characters, so an over-long element is
// always among them.
HARRAY strings(int count, int lower = 0) {
  HARRAY a = HostArrayCreate(HOST_TYPE_STRING, 1);
  HostArraySetUpperBound(a, lower, lower - 1);
  for (int i = 0; i < count; ++i) {
    std::string t = "Name" + std::to_string(i + 1) + std::string(i == 0 ? 300 : 0, '!');
    HostArraySetString(a, lower + i, HostStrFromText(t.c_str()));
  }
  return a;
}

LONG number(HARRAY a, LONG i) {
  HostNumber n{};
  HostArrayGetNumber(a, i, &n);
  return HostNumberToLong(n);
}

} // namespace

// Every export with a NULL pointer: message 48 in a box, the failure value,
// and with a destroyed calendar's pointer the failure value alone.
TEST(CalendarExports, NullAndStalePointers) {
  const Api& a = api();
  Date d = date(2024, 2, 14);
  // One date array serves every case that takes an array, and it is freed after the loop.
  HARRAY arr = HostArrayCreate(HOST_TYPE_DATE, 1);
  struct Case {
    const char* name;
    std::function<LONG(void*)> call;
    LONG failure;
  };
  const Case cases[] = {
      {"AmbCalClearMarked", [&](void* c) { return a.ClearMarked(c); }, 0},
      {"AmbCalClearSpecials", [&](void* c) { return a.ClearSpecials(c); }, 0},
      {"AmbCalGetColor", [&](void* c) { return a.GetColor(c, 1); }, -1},
      {"AmbCalSetColor", [&](void* c) { return a.SetColor(c, 1, 0); }, -1},
      {"AmbCalGetFocusDate", [&](void* c) { Date o; return a.GetFocusDate(c, &o); }, 0},
      {"AmbCalSetFocusDate", [&](void* c) { return a.SetFocusDate(c, d); }, 0},
      {"AmbCalGetMarked", [&](void* c) { return a.GetMarked(c, arr); }, -1},
      {"AmbCalIsDateMarked", [&](void* c) { return a.IsDateMarked(c, d); }, 0},
      {"AmbCalMarkDate", [&](void* c) { return a.MarkDate(c, d, 1); }, 0},
      {"AmbCalMarkDates", [&](void* c) { return a.MarkDates(c, arr, 1); }, -1},
      {"AmbCalSpecialDate", [&](void* c) { return a.SpecialDate(c, 1, d, 0, 0, 0, 0, 1); }, 0},
      {"AmbCalIsDateSpecial", [&](void* c) { return a.IsDateSpecial(c, 1, d, 0, 0); }, 0},
      {"AmbCalGetSpecials", [&](void* c) { return a.GetSpecials(c, arr, arr, arr, arr); }, -1},
      {"AmbCalGetStartWD", [&](void* c) { return a.GetStartWD(c); }, -1},
      {"AmbCalSetStartWD", [&](void* c) { return a.SetStartWD(c, 2); }, -1},
      {"AmbCalGetStyle", [&](void* c) { return a.GetStyle(c); }, 0},
      {"AmbCalSetStyle", [&](void* c) { return a.SetStyle(c, 1, 1); }, 0},
      {"AmbCalSetMonths", [&](void* c) { return a.SetMonths(c, arr); }, 0},
      {"AmbCalSetWeekDays", [&](void* c) { return a.SetWeekDays(c, arr); }, 0},
      {"AmbCalCmbGetCalendar", [&](void* c) { return a.CmbGetCalendar(c); }, 0},
      {"AmbCalCmbGetEditable", [&](void* c) { return a.CmbGetEditable(c); }, 0},
      {"AmbCalCmbSetEditable", [&](void* c) { return a.CmbSetEditable(c, 1); }, 0},
      {"AmbCalCmbGetPicture", [&](void* c) { char b[8]; return a.CmbGetPicture(c, b, 8); }, 0},
      {"AmbCalCmbSetPicture", [&](void* c) { return a.CmbSetPicture(c, "dd"); }, 0},
      {"AmbCalCmbGetStyle", [&](void* c) { return a.CmbGetStyle(c); }, 0},
      {"AmbCalCmbSetStyle", [&](void* c) { return a.CmbSetStyle(c, 1, 1); }, 0},
  };
  // The form is built and destroyed inside the block, so both pointers name objects that no longer
  // exist when the loop uses them.
  void* staleCal;
  void* staleCombo;
  {
    Form f(nullptr, nullptr);
    staleCal = f.cal;
    staleCombo = f.combo;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      ModalOk boxes;
      DebugCapture debug;
      // A NULL pointer must give exactly one message box whose text names the export followed by
      // "()". The debug output must start with that same name.
      EXPECT_EQ(c.call(nullptr), c.failure);
      EXPECT_EQ(ModalOk::seen, 1);
      EXPECT_NE(ModalOk::lastText.find(std::string(c.name) + "()"), std::string::npos) << ModalOk::lastText;
      EXPECT_EQ(debug.text.rfind(std::string(c.name) + "()", 0), 0u) << debug.text;
    }
    ModalOk boxes;
    DebugCapture debug;
    // Exports with "Cmb" in the name take a combo pointer and the rest take a calendar pointer, so
    // each gets a stale pointer of its own kind.
    bool comboFunction = std::string(c.name).find("Cmb") != std::string::npos;
    EXPECT_EQ(c.call(comboFunction ? staleCombo : staleCal), c.failure);
    EXPECT_EQ(ModalOk::seen, 0);
    // A stale pointer is refused quietly: no box, only a debug line containing " - Unable to".
    EXPECT_NE(debug.text.find(" - Unable to"), std::string::npos);
  }
  HostArrayFree(arr);
}

TEST(CalendarExports, ColoursAndRoles) {
  Standalone s;
  const Api& a = api();
  EXPECT_EQ(a.GetColor(s.cal, 4), LONG(GetSysColor(COLOR_HIGHLIGHT)));
  // On a fresh calendar, role 13 reads the same colour as role 9.
  EXPECT_EQ(a.GetColor(s.cal, 13), a.GetColor(s.cal, 9));
  // SetColor answers the colour it replaces, here the system highlight colour that role 4 starts
  // with.
  EXPECT_EQ(a.SetColor(s.cal, 4, RGB(1, 2, 3)), LONG(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(a.GetColor(s.cal, 4), LONG(RGB(1, 2, 3)));
  // Roles outside 0..15 are refused and change nothing.
  for (LONG role : {-1L, 16L, 1000L, LONG(0x80000000)}) {
    EXPECT_EQ(a.GetColor(s.cal, role), -1) << role;
    EXPECT_EQ(a.SetColor(s.cal, role, RGB(9, 9, 9)), -1) << role;
  }
}

TEST(CalendarExports, FocusDate) {
  Standalone s;
  const Api& a = api();
  // The 13:30 time is dropped: the focus is kept as the day alone and read back at hour 0.
  EXPECT_EQ(a.SetFocusDate(s.cal, date(2024, 2, 14, 13, 30)), 1);
  Date out = date(1999, 1, 1);
  EXPECT_EQ(a.GetFocusDate(s.cal, &out), 1);
  EXPECT_EQ(text(out), "2024-02-14");
  EXPECT_EQ(HostDateHour(out), 0);  // at midnight
  // Refused: NULL, the empty date, malformed bytes. The focus stays.
  EXPECT_EQ(a.GetFocusDate(s.cal, nullptr), 0);
  EXPECT_EQ(a.SetFocusDate(s.cal, emptyDate()), 0);
  Date junk{};
  junk.bytes[0] = 12;
  junk.bytes[1] = 0xFF;
  // A byte pattern that is no valid date is refused like NULL and the empty date, and the focus
  // read below is still the 14th.
  EXPECT_EQ(a.SetFocusDate(s.cal, junk), 0);
  EXPECT_EQ(focus(s.cal), "2024-02-14");
}

TEST(CalendarExports, MarkingDates) {
  SPropCalendar r;
  // Multiple selection is on, so several marks can be held at once.
  r.m_bMultipleSelection = 1;
  Standalone s(&r);
  const Api& a = api();
  // Starts from no marks, whatever the defaults hold.
  a.ClearMarked(s.cal);
  EXPECT_EQ(a.MarkDate(s.cal, date(2024, 2, 10), 1), 1);
  EXPECT_EQ(a.MarkDate(s.cal, emptyDate(), 1), 0);
  EXPECT_EQ(a.IsDateMarked(s.cal, date(2024, 2, 10)), 1);
  // A time of day makes another key, which no day cell shows.
  EXPECT_EQ(a.MarkDate(s.cal, date(2024, 2, 11, 8, 0), 1), 1);
  EXPECT_EQ(a.IsDateMarked(s.cal, date(2024, 2, 11)), 0);

  HARRAY list = HostArrayCreate(HOST_TYPE_DATE, 1);
  HostArraySetDate(list, 0, date(2024, 3, 1));
  HostArraySetDate(list, 1, emptyDate());  // an invalid element counts as a failure
  HostArraySetDate(list, 2, date(2024, 3, 2));
  // Of the three elements, one is empty, so two are marked and the count of successes, 2, is
  // returned.
  EXPECT_EQ(a.MarkDates(s.cal, list, 1), 2);
  EXPECT_EQ(a.IsDateMarked(s.cal, date(2024, 3, 2)), 1);

  HARRAY out = HostArrayCreate(HOST_TYPE_DATE, 1);
  // out starts with bounds 5..9, which shows that GetMarked rebounds it from 0.
  HostArraySetUpperBound(out, 5, 9);
  // Four marks exist: the 10th, the 11th at 08:00, and March 1 and 2. The array becomes 0..3.
  EXPECT_EQ(a.GetMarked(s.cal, out), 4);
  EXPECT_EQ(HostArrayGetLowerBound(out, 1), 0);
  EXPECT_EQ(HostArrayGetUpperBound(out, 1), 3);
  // A last argument of 0 unmarks the same two valid dates, leaving the two February marks.
  EXPECT_EQ(a.MarkDates(s.cal, list, 0), 2);
  EXPECT_EQ(a.GetMarked(s.cal, out), 2);
  EXPECT_EQ(a.ClearMarked(s.cal), 1);
  EXPECT_EQ(a.GetMarked(s.cal, out), 0);
  // With no marks left, the array is emptied to upper bound -1 rather than left as it was.
  EXPECT_EQ(HostArrayGetUpperBound(out, 1), -1);

  // Arrays of another type: -1, bounds untouched.
  HARRAY wrong = numbers({1, 2, 3});
  EXPECT_EQ(a.GetMarked(s.cal, wrong), -1);
  EXPECT_EQ(a.MarkDates(s.cal, wrong, 1), -1);
  EXPECT_EQ(HostArrayGetUpperBound(wrong, 1), 2);
  // A handle that names no array is refused with -1 as well.
  EXPECT_EQ(a.GetMarked(s.cal, 0x7777), -1);
  for (HARRAY h : {list, out, wrong}) HostArrayFree(h);
}

TEST(CalendarExports, SpecialRules) {
  Standalone s;
  const Api& a = api();
  Date d = date(2024, 2, 14);  // a Wednesday (4), second week
  // Before any rule is added, nothing is special.
  EXPECT_EQ(a.IsDateSpecial(s.cal, 1, d, 4, 2), 0);
  struct Case {
    LONG type;
    Date date;
    LONG weekday, week;
    LONG result;
  };
  // Each row is type, date, weekday, week and expected result. The first six rows add one rule of
  // each type 1 to 6, and every later row must be refused.
  const Case cases[] = {
      {1, d, 0, 0, 1}, {2, emptyDate(), 1, 0, 1}, {3, d, 0, 0, 1}, {4, emptyDate(), 4, 2, 1},
      {5, d, 0, 0, 1}, {6, d, 4, 2, 1},
      // Refused: type, weekday, week out of range, a date the type needs.
      {0, d, 0, 0, 0}, {7, d, 1, 1, 0}, {2, d, 8, 0, 0}, {2, d, 0, 0, 0}, {4, d, 3, 6, 0},
      {6, d, 3, 0, 0}, {1, emptyDate(), 0, 0, 0}, {3, emptyDate(), 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(a.SpecialDate(s.cal, c.type, c.date, c.weekday, c.week, RGB(1, 1, 1), RGB(2, 2, 2), 1), c.result)
        << c.type << " " << c.weekday << " " << c.week;
  // Type 0 matches against the stored rules, and July 14, 2023 is caught by its day of the month.
  EXPECT_EQ(a.IsDateSpecial(s.cal, 0, date(2023, 7, 14), 0, 0), 1);  // day 14 of every month
  EXPECT_EQ(a.IsDateSpecial(s.cal, 0, emptyDate(), 1, 0), 1);        // Sundays

  HARRAY types = numbers({}), dates = HostArrayCreate(HOST_TYPE_DATE, 1), weekdays = numbers({}), weeks = numbers({});
  // The four output arrays are filled in parallel, one index per rule, six rules in all.
  EXPECT_EQ(a.GetSpecials(s.cal, types, dates, weekdays, weeks), 6);
  // Every rule reports a real date: unused fields are 2000, 1 and 1.
  std::string all;
  for (LONG i = 0; i < 6; ++i) {
    Date got{};
    HostArrayGetDate(dates, i, &got);
    all += std::to_string(number(types, i)) + ":" + text(got) + ":" + std::to_string(number(weekdays, i)) + ":" +
           std::to_string(number(weeks, i)) + " ";
  }
  // Fields a type does not use come back as year 2000, month 1, day 1. So type 3 keeps only its
  // day (2000-01-14) and type 5 its month and day (2000-02-14).
  EXPECT_EQ(all, "1:2024-02-14:0:0 2:2000-01-01:1:0 3:2000-01-14:0:0 4:2000-01-01:4:2 5:2000-02-14:0:0 "
                 "6:2000-02-01:4:2 ");
  // Another type among the four arrays: -1, no bounds changed.
  HARRAY wrong = HostArrayCreate(HOST_TYPE_STRING, 1);
  // Every array's type is checked before any is written, so types keeps upper bound 5 from the
  // earlier call.
  EXPECT_EQ(a.GetSpecials(s.cal, types, wrong, weekdays, weeks), -1);
  // A 0 handle among the four is refused too.
  EXPECT_EQ(a.GetSpecials(s.cal, types, dates, weekdays, 0), -1);
  EXPECT_EQ(HostArrayGetUpperBound(types, 1), 5);

  EXPECT_EQ(a.SpecialDate(s.cal, 2, emptyDate(), 1, 0, 0, 0, 0), 1);  // removed
  EXPECT_EQ(a.IsDateSpecial(s.cal, 0, emptyDate(), 1, 0), 0);
  EXPECT_EQ(a.ClearSpecials(s.cal), 1);
  EXPECT_EQ(a.GetSpecials(s.cal, types, dates, weekdays, weeks), 0);
  EXPECT_EQ(HostArrayGetUpperBound(dates, 1), -1);
  for (HARRAY h : {types, dates, weekdays, weeks, wrong}) HostArrayFree(h);
}

TEST(CalendarExports, StyleAndWeekStart) {
  Standalone s;
  const Api& a = api();
  EXPECT_EQ(a.GetStartWD(s.cal), 1);
  EXPECT_EQ(a.SetStartWD(s.cal, 2), 1);
  EXPECT_EQ(a.GetStartWD(s.cal), 1);
  // SetStyle returns the style it replaces, 0x3CC on a fresh calendar. A last argument of 1 sets
  // the given bits and 0 clears them.
  EXPECT_EQ(a.SetStyle(s.cal, 0x0400, 1), 0x3CC);
  EXPECT_EQ(a.GetStyle(s.cal), 0x3CC | 0x0400);
  // Clearing 0x1FFF removes every bit present, so the style reads 0. Setting it again gives
  // exactly 0x1FFF.
  EXPECT_EQ(a.SetStyle(s.cal, 0x1FFF, 0), 0x3CC | 0x0400);
  EXPECT_EQ(a.GetStyle(s.cal), 0);
  EXPECT_EQ(a.SetStyle(s.cal, 0x1FFF, 1), 0);
  EXPECT_EQ(a.GetStyle(s.cal), 0x1FFF);
}

// The names are read whole before any is replaced; they are shared by
// every calendar.
TEST(CalendarExports, MonthAndWeekdayNames) {
  Standalone s;
  const Api& a = api();
  // eleven is one short of the months and twelve starts at lower bound 1. seven matches the
  // weekdays, and broken has twelve elements with the last one emptied below.
  HARRAY eleven = strings(11), twelve = strings(12, 1), seven = strings(7), broken = strings(12);
  HostArraySetString(broken, 11, 0);  // an element without text
  // Refused: the wrong count, an element without text, and twelve names given as weekdays.
  EXPECT_EQ(a.SetMonths(s.cal, eleven), 0);
  EXPECT_EQ(a.SetMonths(s.cal, broken), 0);
  EXPECT_EQ(a.SetWeekDays(s.cal, twelve), 0);
  // A lower bound of 1 is accepted, and so is the 300-character first name.
  EXPECT_EQ(a.SetMonths(s.cal, twelve), 1);
  EXPECT_EQ(a.SetWeekDays(s.cal, seven), 1);
  // Back to the library's own names for the other tests.
  HARRAY months = HostArrayCreate(HOST_TYPE_STRING, 1), days = HostArrayCreate(HOST_TYPE_STRING, 1);
  const char* m[] = {"January", "February", "March",     "April",   "May",      "June",
                     "July",    "August",   "September", "October", "November", "December"};
  const char* w[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 12; ++i) HostArraySetString(months, i, HostStrFromText(m[i]));
  for (int i = 0; i < 7; ++i) HostArraySetString(days, i, HostStrFromText(w[i]));
  EXPECT_EQ(a.SetMonths(s.cal, months), 1);
  EXPECT_EQ(a.SetWeekDays(s.cal, days), 1);
  for (HARRAY h : {eleven, twelve, seven, broken, months, days}) HostArrayFree(h);
}

TEST(CalendarExports, NoHostStringsLeft) {
  // Counts live host strings before the form is made, so any string left by its properties,
  // picture or marks shows up as a difference.
  LONG before = HostTestLiveStrings();
  {
    SPropCalendar r;
    r.m_nInitialDateMode = SPropCalendar::StaticDate;
    r.m_strStaticDate = "2024-02-14";
    SPropComboCal c;
    c.m_strPicture = "dd MMM yyyy";
    // The form gets a static initial date and a picture, so both string-holding properties are
    // loaded and then released.
    Form f(&r, &c);
    api().MarkDate(f.cal, date(2024, 2, 3), 1);
  }
  EXPECT_EQ(HostTestLiveStrings(), before);
}
