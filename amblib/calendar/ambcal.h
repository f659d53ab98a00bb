// The month calendar's and the calendar combo box's exports as application
// code (and the sample host) calls them. The first argument is the pointer
// the control announced with AKM_ControlCreate (0x6008); for the combo's
// calendar, AmbCalCmbGetCalendar's answer. Dates are host dates by value.
#pragma once
#include <windows.h>

#include "hostrt.h"

#ifdef __cplusplus
extern "C" {
#endif

LONG WINAPI AmbCalClearMarked(void* cal);
LONG WINAPI AmbCalClearSpecials(void* cal);
LONG WINAPI AmbCalGetColor(void* cal, LONG role);                  // -1 for a role outside 0..15
LONG WINAPI AmbCalSetColor(void* cal, LONG role, COLORREF color);  // the previous colour, -1
LONG WINAPI AmbCalGetFocusDate(void* cal, HostDate* date);
LONG WINAPI AmbCalSetFocusDate(void* cal, HostDate date);
LONG WINAPI AmbCalGetMarked(void* cal, HARRAY dates);              // count; bounds 0 .. n-1
LONG WINAPI AmbCalIsDateMarked(void* cal, HostDate date);
LONG WINAPI AmbCalMarkDate(void* cal, HostDate date, LONG mark);
LONG WINAPI AmbCalMarkDates(void* cal, HARRAY dates, LONG mark);  // dates marked
// Rule types: 1 one date, 2 a weekday every week, 3 a day every month, 4
// the n-th weekday every month, 5 a date every year, 6 the n-th weekday of
// a month every year. Weekdays 1 = Sunday .. 7, weeks 1..5.
LONG WINAPI AmbCalSpecialDate(void* cal, LONG type, HostDate date, LONG weekday, LONG week, COLORREF text,
                              COLORREF background, LONG add);
LONG WINAPI AmbCalIsDateSpecial(void* cal, LONG type, HostDate date, LONG weekday, LONG week);
LONG WINAPI AmbCalGetSpecials(void* cal, HARRAY types, HARRAY dates, HARRAY weekdays, HARRAY weeks);
LONG WINAPI AmbCalGetStartWD(void* cal);
LONG WINAPI AmbCalSetStartWD(void* cal, LONG weekday);
LONG WINAPI AmbCalGetStyle(void* cal);
LONG WINAPI AmbCalSetStyle(void* cal, LONG mask, LONG on);
LONG WINAPI AmbCalSetMonths(void* cal, HARRAY names);    // 12 strings
LONG WINAPI AmbCalSetWeekDays(void* cal, HARRAY names);  // 7 strings, Sunday first

LONG WINAPI AmbCalCmbGetCalendar(void* combo);
LONG WINAPI AmbCalCmbGetEditable(void* combo);
LONG WINAPI AmbCalCmbSetEditable(void* combo, LONG editable);
LONG WINAPI AmbCalCmbGetPicture(void* combo, LPSTR buffer, LONG size);
LONG WINAPI AmbCalCmbSetPicture(void* combo, LPCSTR picture);
LONG WINAPI AmbCalCmbGetStyle(void* combo);
LONG WINAPI AmbCalCmbSetStyle(void* combo, LONG mask, LONG on);

#ifdef __cplusplus
}
#endif
