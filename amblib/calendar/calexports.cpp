// The month calendar's exported functions. Each runs in the frame (NULL or
// stale pointer, exceptions) and answers its failure value for bad input.
#include "calendar.h"
#include "hostdates.h"

namespace {

using amb::InlineText;

// The fields of a rule given as a date, a weekday and a week; the date's
// parts are 0 when it is empty or invalid.
cal::RuleFields FieldsOf(const HostDate& date, LONG weekday, LONG week) {
  cal::RuleFields f;
  cal::Ymd d;
  // The comma expression assigns all three parts only when caldate::Parts succeeds; otherwise the
  // date part of `f` stays as constructed.
  if (caldate::Parts(date, d)) f.year = d.year, f.month = d.month, f.day = d.day;
  // The weekday and week are copied whether or not the date reads, so they always reach the rule.
  f.weekday = int(weekday);
  f.week = int(week);
  return f;
}

// True only when the value converts to a host number and the store at `index` succeeds.
bool SetNumber(HARRAY array, LONG index, LONG value) {
  HostNumber n;
  return HostNumberFromLong(&n, value) && HostArraySetNumber(array, index, n);
}

// Reads every element of a string array of exactly `count` elements;
// false when the count differs or an element has no text.
template <size_t N> bool ReadNames(HARRAY array, CString (&out)[N]) {
  LONG count = 0, lower = 0, upper = 0;
  // A wrong count fails before any element is read, so `out` is untouched; a failure part-way
  // leaves the earlier entries filled.
  if (!HostArrayGetBounds(array, &count, &lower, &upper) || count != LONG(N)) return false;
  for (size_t i = 0; i < N; ++i) {
    HSTRING s = 0;
    // Elements are read from the host's lower bound up, so the array need not start at 0.
    if (!HostArrayGetString(array, lower + LONG(i), &s)) return false;
    DWORD size = 0;
    const char* text = HostStrLock(s, &size);
    if (!text) return false;
    // The size is treated as counting a terminator: "Jan" with size 4 gives a 3-character name,
    // and a size of 0 gives an empty name.
    out[i] = CString(text, size ? int(size - 1) : 0);
  }
  return true;
}

} // namespace

extern "C" {

// Answers 1 once the marks are cleared and 0 when the frame fails.
LONG WINAPI AmbCalClearMarked(CCalendar* cal) {
  return amb::framed("AmbCalClearMarked", InlineText(" - Unable to clear selected dates.\n"), LONG(0), cal,
                     [](CCalendar& c) {
                       // The exported setters pass TRUE as the last flag, while AmbCalMarkDates
                       // passes FALSE for each date and calls UpdateWindow once itself.
                       c.ClearMarks(TRUE);
                       return LONG(1);
                     });
}

LONG WINAPI AmbCalClearSpecials(CCalendar* cal) {
  return amb::framed("AmbCalClearSpecials", InlineText(" - Unable to clear special dates.\n"), LONG(0), cal,
                     [](CCalendar& c) {
                       c.ClearRules(TRUE);
                       return LONG(1);
                     });
}

// A colour of the form 0x00BBGGRR is never negative as a LONG, so the failure value -1 cannot be
// mistaken for any RGB value.
LONG WINAPI AmbCalGetColor(CCalendar* cal, LONG role) {
  return amb::framed("AmbCalGetColor", InlineText(" - Unable to retrieve color for specified role.\n"), LONG(-1), cal,
                     [&](CCalendar& c) { return LONG(c.GetColor(int(role))); });
}

LONG WINAPI AmbCalSetColor(CCalendar* cal, LONG role, COLORREF color) {
  // SetColor's result becomes the answer as a LONG; -1 when the frame fails.
  return amb::framed("AmbCalSetColor", InlineText(" - Unable to assign color to specified role.\n"), LONG(-1), cal,
                     [&](CCalendar& c) { return LONG(c.SetColor(int(role), color, TRUE)); });
}

LONG WINAPI AmbCalGetFocusDate(CCalendar* cal, HostDate* out) {
  return amb::framed("AmbCalGetFocusDate", InlineText(" - Unable to retrieve current datetime.\n"), LONG(0), cal,
                     [&](CCalendar& c) {
                       // A null `out` is a failure, answered as 0 inside the frame without
                       // touching the calendar.
                       if (!out) return LONG(0);
                       *out = c.FocusDate();
                       return LONG(1);
                     });
}

// SetFocusDate's result is the answer, so its refusal and a frame failure both read as 0.
LONG WINAPI AmbCalSetFocusDate(CCalendar* cal, HostDate date) {
  return amb::framed("AmbCalSetFocusDate", InlineText(" - Unable to assign new focus by date.\n"), LONG(0), cal,
                     [&](CCalendar& c) { return LONG(c.SetFocusDate(date, TRUE)); });
}

LONG WINAPI AmbCalGetMarked(CCalendar* cal, HARRAY dates) {
  return amb::framed("AmbCalGetMarked", InlineText(" - Unable to retrieve marked dates.\n"), LONG(-1), cal,
                     [&](CCalendar& c) {
                       // Only a date array is filled; any other host type answers -1 before
                       // anything changes.
                       if (HostArrayGetType(dates) != HOST_TYPE_DATE) return LONG(-1);
                       const CMapStringToOb& marks = c.Marks();
                       LONG n = marks.GetCount();
                       // The array is resized to exactly n elements, indices 0 to n-1, before it
                       // is filled.
                       if (!HostArraySetUpperBound(dates, 0, n - 1)) return LONG(-1);
                       LONG i = 0;
                       // Dates come in the map's iteration order, which follows its hashing and
                       // not calendar order.
                       for (POSITION pos = marks.GetStartPosition(); pos; ++i)
                         HostArraySetDate(dates, i, static_cast<CCalDate*>(marks.GetNextValue(pos))->value);
                       // The answer is the mark count, so 0 means no marks and -1 a failure.
                       return n;
                     });
}

LONG WINAPI AmbCalIsDateMarked(CCalendar* cal, HostDate date) {
  return amb::framed("AmbCalIsDateMarked", InlineText(" - Unable to determine if specified date is marked.\n"),
                     LONG(0), cal, [&](CCalendar& c) { return LONG(c.IsMarked(date)); });
}

LONG WINAPI AmbCalMarkDate(CCalendar* cal, HostDate date, LONG mark) {
  // A non-zero `mark` adds the date and zero removes it; the answer is MarkDate's result.
  return amb::framed("AmbCalMarkDate", InlineText(" - Unable to add/remove date from selection list.\n"), LONG(0),
                     cal, [&](CCalendar& c) { return LONG(c.MarkDate(date, mark != 0, TRUE)); });
}

LONG WINAPI AmbCalMarkDates(CCalendar* cal, HARRAY dates, LONG mark) {
  return amb::framed("AmbCalMarkDates", InlineText(" - Unable to add/remove multiple dates from selection list.\n"),
                     LONG(-1), cal, [&](CCalendar& c) {
                       LONG count = 0, lower = 0;
                       // The date type is checked and the bounds read before any date is marked,
                       // so a bad array changes nothing.
                       if (HostArrayGetType(dates) != HOST_TYPE_DATE ||
                           !HostArrayGetBounds(dates, &count, &lower, nullptr))
                         return LONG(-1);
                       LONG done = 0;
                       // Unreadable elements and dates MarkDate refuses are skipped, so the answer
                       // counts only accepted dates: 5 elements with one refused answer 4.
                       for (LONG i = 0; i < count; ++i) {
                         HostDate d{};
                         if (HostArrayGetDate(dates, lower + i, &d) && c.MarkDate(d, mark != 0, FALSE)) ++done;
                       }
                       // Each MarkDate above passes FALSE; one UpdateWindow afterwards shows the
                       // whole batch.
                       c.UpdateWindow();
                       return done;
                     });
}

LONG WINAPI AmbCalSpecialDate(CCalendar* cal, LONG type, HostDate date, LONG weekday, LONG week, COLORREF text,
                              COLORREF background, LONG add) {
  // `type` picks the rule kind, FieldsOf packs the date, weekday and week, and a non-zero `add`
  // adds the rule while zero removes it; `text` and `background` are the colours PaintDays uses
  // for matching days.
  return amb::framed("AmbCalSpecialDate", InlineText(" - Unable to add/remove date from special rule list.\n"),
                     LONG(0), cal, [&](CCalendar& c) {
                       return LONG(c.SetRule(int(type), FieldsOf(date, weekday, week), text, background, add != 0,
                                             TRUE));
                     });
}

LONG WINAPI AmbCalIsDateSpecial(CCalendar* cal, LONG, HostDate date, LONG weekday, LONG week) {
  // The answer is whether the packed fields match a stored rule, 0 when the frame fails.
  return amb::framed("AmbCalIsDateSpecial", InlineText(" - Unable to determine if specified date is special.\n"),
                     LONG(0), cal, [&](CCalendar& c) { return LONG(c.MatchesRule(FieldsOf(date, weekday, week))); });
}

LONG WINAPI AmbCalGetSpecials(CCalendar* cal, HARRAY types, HARRAY dates, HARRAY weekdays, HARRAY weeks) {
  return amb::framed(
      "AmbCalGetSpecials", InlineText(" - Unable to retrieve special weekdays.\n"), LONG(-1), cal, [&](CCalendar& c) {
        // All four arrays must have the right host type before any is resized, so one wrong type
        // leaves every array as it was.
        if (HostArrayGetType(types) != HOST_TYPE_NUMBER || HostArrayGetType(dates) != HOST_TYPE_DATE ||
            HostArrayGetType(weekdays) != HOST_TYPE_NUMBER || HostArrayGetType(weeks) != HOST_TYPE_NUMBER)
          return LONG(-1);
        const CMapStringToOb& rules = c.Rules();
        LONG n = rules.GetCount();
        // All four arrays get the same n elements, so index i of each describes the same rule.
        for (HARRAY a : {types, dates, weekdays, weeks})
          if (!HostArraySetUpperBound(a, 0, n - 1)) return LONG(-1);
        LONG i = 0;
        for (POSITION pos = rules.GetStartPosition(); pos; ++i) {
          const SSpecialRule& rule = *static_cast<SSpecialRule*>(rules.GetNextValue(pos));
          HostDate d{};
          // The rule's fields become a host date through cal::ReportedDate; the weekday and week
          // are reported in their own arrays.
          caldate::Make(cal::ReportedDate(rule.fields), d);
          SetNumber(types, i, rule.type);
          HostArraySetDate(dates, i, d);
          SetNumber(weekdays, i, rule.fields.weekday);
          SetNumber(weeks, i, rule.fields.week);
        }
        return n;
      });
}

LONG WINAPI AmbCalGetStartWD(CCalendar* cal) {
  // Answers 1 (Sunday) for any calendar the frame accepts, -1 when it fails.
  return amb::framed("AmbCalGetStartWD", InlineText(" - Unable to retrieve starting weekday.\n"), LONG(-1), cal,
                     [](CCalendar&) { return LONG(1); });
}

// Weeks always start on Sunday: any argument leaves 1.
LONG WINAPI AmbCalSetStartWD(CCalendar* cal, LONG) {
  return amb::framed("AmbCalSetStartWD", InlineText(" - Unable to assign new week start.\n"), LONG(-1), cal,
                     [](CCalendar&) { return LONG(1); });
}

LONG WINAPI AmbCalGetStyle(CCalendar* cal) {
  // The failure value 0 also reads as no style bits set.
  return amb::framed("AmbCalGetStyle", InlineText(" - Unable to retrieve style bits.\n"), LONG(0), cal,
                     [](CCalendar& c) { return LONG(c.GetStyleBits()); });
}

LONG WINAPI AmbCalSetStyle(CCalendar* cal, LONG mask, LONG on) {
  // Bits in `mask` are set when `on` is non-zero and cleared when it is zero; the mask is taken as
  // a DWORD, so -1 covers every bit.
  return amb::framed("AmbCalSetStyle", InlineText(" - Unable to update style bits.\n"), LONG(0), cal,
                     [&](CCalendar& c) { return LONG(c.SetStyleBits(DWORD(mask), on != 0, TRUE)); });
}

LONG WINAPI AmbCalSetMonths(CCalendar* cal, HARRAY names) {
  // Exactly 12 names are required; the calendar pointer is still checked by the frame, though the
  // names are set through the class, not the instance.
  return amb::framed("AmbCalSetMonths", InlineText(" - Unable to assign text for month names.\n"), LONG(0), cal,
                     [&](CCalendar&) {
                       CString list[12];
                       if (!ReadNames(names, list)) return LONG(0);
                       CCalendar::SetMonthNames(list);
                       return LONG(1);
                     });
}

LONG WINAPI AmbCalSetWeekDays(CCalendar* cal, HARRAY names) {
  // Exactly 7 names are required; PaintHeader shows at most the first two characters of each.
  return amb::framed("AmbCalSetWeekDays", InlineText(" - Unable to assign text for weekday names.\n"), LONG(0), cal,
                     [&](CCalendar&) {
                       CString list[7];
                       if (!ReadNames(names, list)) return LONG(0);
                       CCalendar::SetWeekdayNames(list);
                       return LONG(1);
                     });
}

} // extern "C"
