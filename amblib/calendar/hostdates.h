// The calendar's few dealings with host dates: parts, making one at
// midnight, the weekday, today, and the key a marked date is kept under.
#pragma once
#include <string>

#include "calcore.h"
#include "hostrt.h"

namespace caldate {

// The date's year, month and day; false for the empty or an invalid date.
bool Parts(const HostDate& date, cal::Ymd& out);
// The date at midnight; false when the host refuses it.
bool Make(const cal::Ymd& date, HostDate& out);
// 1 = Sunday .. 7 = Saturday; 0 when the host refuses the date.
int Weekday(const cal::Ymd& date);
// Today at midnight.
HostDate Today();
// "yyyy-MM-dd-hh.mm.ss.mmmmmm" of the date as the host formats it; empty
// for a date the host cannot format.
std::string Key(const HostDate& date);
bool IsEmpty(const HostDate& date);

} // namespace caldate
