// Paging a host-created month calendar through 240 months (Page Down and
// UpdateWindow, multiple selection so the marks stay) with 0, 10,000 and
// 100,000 marked dates and 50 special-day rules, against SysMonthCal32
// paging the same months (MCM_SETCURSEL and UpdateWindow) in the same run.
// Also the cost per date of AmbCalMarkDates and AmbCalGetMarked.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <initializer_list>

#include "ambcal.h"
#include "hostnum.h"

namespace {

// Twenty years of months; each timing is divided by this, so the results are seconds per page.
constexpr int kPages = 240;

// Counter ticks divided by ticks per second; only differences between two calls are used.
double now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

// Dispatches whatever this thread has queued, without waiting, so messages left by one measurement
// are handled outside the next timed span.
void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

HostDate makeDate(int y, int m, int d) {
  HostDate out{};
  HostDateMake(&out, y, m, d, 0, 0, 0);
  return out;
}

// `count` consecutive dates from 1900-01-01.
HARRAY datesFrom1900(long count) {
  HARRAY a = HostArrayCreate(HOST_TYPE_DATE, 1);
  // Sizing once to count - 1 gives indices 0 to count - 1 (9,999 for 10,000 dates).
  HostArraySetUpperBound(a, 0, count - 1);  // one allocation, not one a date
  HostDate d = makeDate(1900, 1, 1);
  for (long i = 0; i < count; ++i) {
    HostArraySetDate(a, i, d);
    // Adding 1 moves d to the following day, which makes the dates consecutive.
    HostNumberAdd(&d, d, 1);
  }
  return a;
}

struct Calendar {
  Calendar() {
    // The form's description, parsed into an outline from which the form and its calendar child
    // are created.
    outline = HostOutlineFromText(
        "Form frm\n  @rect = 0 0 400 300\n  Custom cal\n    @class = AK:cCalendar\n    @rect = 10 10 300 240\n"
        "    $AK:Calendar = hex 01 00 00 00 00 01 00 01 01 01 02 00 00 00 00 01 01 01 00 01 00 00 00 00 00 00 00\n",
        nullptr);
    form = HostCreateWindow(outline, HostFindItem(outline, 0, "frm"), nullptr, HOST_CREATE_RUNTIME, 0);
    // The calendar is found as the form's child of its class.
    window = FindWindowExA(form, nullptr, "AK:cCalendar", nullptr);
    // This pointer is what every AmbCal call in the bench receives.
    cal = reinterpret_cast<void*>(HostGetAnnouncedPointer(window));
    // i % 28 + 1 runs 1 to 28 and then repeats, so the 50 rules fall on 28 days of January 2000,
    // each with its own last colour component (200 to 249).
    for (int i = 0; i < 50; ++i)
      AmbCalSpecialDate(cal, 3, makeDate(2000, 1, i % 28 + 1), 0, 0, RGB(0, 0, 128), RGB(255, 255, 200 + i), 1);
  }
  ~Calendar() {
    // The window goes before the outline it was built from.
    DestroyWindow(form);
    HostReleaseApp(outline);
  }
  // Seconds per page.
  double page() {
    // Every call starts from the same month, painted here outside the timing.
    AmbCalSetFocusDate(cal, makeDate(2024, 12, 15));
    UpdateWindow(window);
    double start = now();
    for (int i = 0; i < kPages; ++i) {
      // Page Down with a repeat count of 1; UpdateWindow then paints the new month inside the
      // timed span.
      SendMessageA(window, WM_KEYDOWN, VK_NEXT, 1);
      UpdateWindow(window);
    }
    double t = (now() - start) / kPages;
    pump();
    return t;
  }
  HOUTLINE outline;
  HWND form, window;
  void* cal;
};

double peerPage() {
  // Registers the month calendar class before it is created.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES};
  InitCommonControlsEx(&icc);
  HWND w = CreateWindowExA(0, MONTHCAL_CLASSA, "", WS_POPUP | WS_VISIBLE, 10, 10, 300, 240, nullptr, nullptr,
                           nullptr, nullptr);
  SYSTEMTIME st{};
  st.wYear = 2024, st.wMonth = 12, st.wDay = 15;
  SendMessageA(w, MCM_SETCURSEL, 0, LPARAM(&st));
  UpdateWindow(w);
  double start = now();
  for (int i = 0; i < kPages; ++i) {
    // Steps back one month, wrapping January to December of the year before: 240 steps take
    // 2024-12 to 2004-12. Day 15 exists in every month.
    if (--st.wMonth == 0) st.wMonth = 12, --st.wYear;
    SendMessageA(w, MCM_SETCURSEL, 0, LPARAM(&st));
    UpdateWindow(w);
  }
  double t = (now() - start) / kPages;
  DestroyWindow(w);
  pump();
  return t;
}

} // namespace

int main() {
  LoadLibraryA("amblib.dll");
  // The peer is measured first, before the calendar form exists.
  double peer = peerPage();
  std::printf("calendar paging, %d months, SysMonthCal32: %.3f ms a page\n", kPages, peer * 1e3);
  Calendar c;
  double none = 0, perMark10k = 0, perGet10k = 0;
  for (long marks : {0L, 10000L, 100000L}) {
    // Each count starts from no marks.
    AmbCalClearMarked(c.cal);
    HARRAY dates = datesFrom1900(marks);
    double start = now();
    LONG done = AmbCalMarkDates(c.cal, dates, 1);
    // Zero marks would divide by zero, so that time is left at 0.
    double markTime = marks ? (now() - start) / marks : 0;
    HARRAY out = HostArrayCreate(HOST_TYPE_DATE, 1);
    start = now();
    LONG got = AmbCalGetMarked(c.cal, out);
    double getTime = marks ? (now() - start) / marks : 0;
    double t = c.page();
    // The list starts at 0, so none is set before any later t / none.
    if (marks == 0) none = t;
    std::printf("  %6ld marks (%ld marked, %ld read back): %.3f ms a page, %.2fx the peer, %.2fx no marks", marks,
                long(done), long(got), t * 1e3, t / peer, t / none);
    if (marks) std::printf("; %.2f us a date to mark, %.2f us to read", markTime * 1e6, getTime * 1e6);
    // Kept so 100,000 can be compared: 0.50 us against 0.40 us prints 1.25x, a per-date cost that
    // grows with the count.
    if (marks == 10000) perMark10k = markTime, perGet10k = getTime;
    if (marks == 100000)
      std::printf("\n  per date at 100,000 vs 10,000: marking %.2fx, reading %.2fx", markTime / perMark10k,
                  getTime / perGet10k);
    std::printf("\n");
    HostArrayFree(dates);
    HostArrayFree(out);
  }
  return 0;
}
