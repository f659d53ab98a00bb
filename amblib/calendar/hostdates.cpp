/*
 * Thin wrappers over the host's date runtime: Parts and Make convert between host dates and
 * cal::Ymd, and Weekday and Today are built on them, Today passing the current moment through both
 * to drop its time.
 */
#include "hostdates.h"

namespace caldate {

bool Parts(const HostDate& date, cal::Ymd& out) {
  cal::Ymd d{HostDateYear(date), HostDateMonth(date), HostDateDay(date)};
  if (!cal::IsValid(d)) return false;
  out = d;
  return true;
}

bool Make(const cal::Ymd& date, HostDate& out) {
  HostDate made{};
  if (!HostDateMake(&made, date.year, date.month, date.day, 0, 0, 0)) return false;
  out = made;
  return true;
}

int Weekday(const cal::Ymd& date) {
  HostDate d;
  if (!Make(date, d)) return 0;
  int w = HostDateWeekday(d);
  return w < 0 ? 0 : cal::WeekdayFromHost(w);
}

HostDate Today() {
  HostDate now{};
  HostDateNow(&now);
  cal::Ymd d;
  HostDate today = now;
  // When either step fails, the moment from HostDateNow is returned with its time of day.
  if (Parts(now, d)) Make(d, today);
  return today;
}

std::string Key(const HostDate& date) {
  char key[48];
  if (HostFormatDateTime(date, "yyyy-MM-dd-hh.mm.ss.mmmmmm", key, sizeof key) < 0) return {};
  return key;
}

bool IsEmpty(const HostDate& date) { return date.bytes[0] == 0; }

} // namespace caldate
