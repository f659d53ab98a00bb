// The month calendar as a host drives it: created from its block, keys,
// marking, mouse, timers and notifications.
#include <gtest/gtest.h>

#include "calhost.h"

using namespace calhost;
using pieces::DebugCapture;

namespace {

SPropCalendar demoRecord() {
  SPropCalendar r;
  r.m_bShowGridlines = 1;
  r.m_bShowSpecial = 1;
  r.m_bMultipleSelection = 1;
  r.m_nInitialDateMode = SPropCalendar::StaticDate;
  r.m_strStaticDate = "2024-02-14";
  return r;
}

LONG style(void* cal) { return api().GetStyle(cal); }

} // namespace

TEST(CalendarHost, CreatedFromItsBlock) {
  SPropCalendar r = demoRecord();
  Form f(&r, nullptr);
  ASSERT_TRUE(f.cal);
  EXPECT_EQ(style(f.cal), 0x3CC | 0x0400 | 0x0800 | 0x0020);
  EXPECT_EQ(focus(f.cal), "2024-02-14");
  // Every flag of the block shows in the style bits.
  SPropCalendar all;
  all.m_bAutoSize = 1, all.m_bEnableButtons = 0, all.m_bDropDownChild = 0, all.m_bEnableKeyboard = 0;
  all.m_bShowFocus = 0, all.m_bAlternateButtons = 1, all.m_bEtchedLook = 1, all.m_bSelectExtra = 0;
  all.m_bSelectSpecial = 0, all.m_bShowExtra = 0;
  Form g(&all, nullptr);
  EXPECT_EQ(style(g.cal), 0x1011);
}

TEST(CalendarHost, DefaultsWithoutABlock) {
  DebugCapture debug;
  Form f(nullptr, nullptr);
  EXPECT_EQ(style(f.cal), 0x3CC);
  EXPECT_EQ(focus(f.cal), text(today()));
  EXPECT_EQ(debug.text, "");
}

// A block that does not load leaves the defaults: the window and the form
// are still created.
TEST(CalendarHost, GarbledBlockKeepsTheDefaults) {
  DebugCapture debug;
  Standalone s;
  std::string t = "Form frm\n  Custom cal\n    @class = AK:cCalendar\n    @rect = 0 0 200 200\n"
                  "    $AK:Calendar = hex 01 00 00 00 01 00 00 00 01 01 02 00 00 00 01 00\n";
  HOUTLINE o = HostOutlineFromText(t.c_str(), nullptr);
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frm"), nullptr, HOST_CREATE_RUNTIME, 0);
  ASSERT_TRUE(form);
  HWND w = FindWindowExA(form, nullptr, "AK:cCalendar", nullptr);
  ASSERT_TRUE(w);
  EXPECT_EQ(style(reinterpret_cast<void*>(HostGetAnnouncedPointer(w))), 0x3CC);
  EXPECT_EQ(debug.text, "CDlgCalendar::OnCreate() - Property block \"AK:Calendar\" does not load; defaults kept.\n");
  DestroyWindow(form);
  HostReleaseApp(o);
}

// Keys from a focus date; Page Up is the next month.
TEST(CalendarHost, KeyTable) {
  struct Case {
    const char* from;
    UINT vk;
    bool ctrl, shift;
    const char* to;
  };
  const Case cases[] = {
      {"2024-02-14", VK_LEFT, false, false, "2024-02-13"},
      {"2024-02-14", VK_RIGHT, false, false, "2024-02-15"},
      {"2024-02-14", VK_UP, false, false, "2024-02-07"},
      {"2024-02-14", VK_DOWN, false, false, "2024-02-21"},
      {"2024-02-14", VK_PRIOR, false, false, "2024-03-14"},
      {"2024-02-14", VK_NEXT, false, false, "2024-01-14"},
      {"2024-02-14", VK_PRIOR, true, false, "2025-02-14"},
      {"2024-02-14", VK_NEXT, true, false, "2023-02-14"},
      {"2024-02-14", VK_HOME, false, false, "2024-02-11"},
      {"2024-02-14", VK_END, false, false, "2024-02-17"},
      {"2024-02-14", VK_HOME, true, false, "2024-02-01"},
      {"2024-02-14", VK_END, true, false, "2024-02-29"},
      {"2024-02-14", VK_HOME, true, true, "2024-01-01"},
      {"2024-02-14", VK_END, true, true, "2024-12-31"},
      {"2024-02-01", VK_LEFT, false, false, "2024-01-31"},
      {"2024-02-01", VK_HOME, false, false, "2024-01-28"},  // the row's first cell, an extra day
      {"2024-01-31", VK_PRIOR, false, false, "2024-02-29"},
      {"2024-02-29", VK_PRIOR, true, false, "2025-02-28"},  // the host refuses 2025-02-29
      {"2024-02-29", VK_NEXT, true, false, "2023-02-28"},
      {"9999-12-31", VK_RIGHT, false, false, "9999-12-31"},
      {"9999-12-15", VK_PRIOR, false, false, "9999-12-15"},
      {"9999-06-15", VK_PRIOR, true, false, "9999-06-15"},
      {"0001-01-01", VK_LEFT, false, false, "0001-01-01"},
      {"0001-01-15", VK_NEXT, false, false, "0001-01-15"},
  };
  Standalone s;
  for (const Case& c : cases) {
    Date d{};
    ASSERT_TRUE(HostDateFromText(&d, c.from));
    ASSERT_EQ(api().SetFocusDate(s.cal, d), 1);
    key(s.window, c.vk, c.ctrl, c.shift);
    EXPECT_EQ(focus(s.cal), c.to) << c.from << " key " << c.vk << (c.ctrl ? " ctrl" : "") << (c.shift ? " shift" : "");
  }
}

TEST(CalendarHost, KeysWithoutExtraDaysAndWithoutKeyboard) {
  SPropCalendar r;
  r.m_bShowExtra = 0;
  Standalone s(&r);
  api().SetFocusDate(s.cal, date(2024, 2, 1));
  key(s.window, VK_HOME);
  EXPECT_EQ(focus(s.cal), "2024-02-01");
  api().SetFocusDate(s.cal, date(2024, 2, 29));
  key(s.window, VK_END);
  EXPECT_EQ(focus(s.cal), "2024-02-29");
  key(s.window, VK_RIGHT);
  EXPECT_EQ(focus(s.cal), "2024-03-01");

  api().SetStyle(s.cal, 0x0008, 0);
  key(s.window, VK_RIGHT);
  EXPECT_EQ(focus(s.cal), "2024-03-01");
}

TEST(CalendarHost, Notifications) {
  Standalone s;
  api().SetFocusDate(s.cal, date(2024, 2, 14));
  s.parent.pump();
  s.parent.commands.clear();
  api().SetFocusDate(s.cal, date(2024, 2, 15));
  auto got = s.parent.pump();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(HIWORD(got[0].first), 1);
  EXPECT_EQ(got[0].second, LPARAM(s.window));
  s.parent.commands.clear();
  key(s.window, VK_PRIOR);
  got = s.parent.pump();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(HIWORD(got[0].first), 3);  // the month first
  EXPECT_EQ(HIWORD(got[1].first), 1);
}

// Single selection: the mark follows the focus.
TEST(CalendarHost, SingleSelectionMarksTheFocus) {
  Standalone s;
  api().SetFocusDate(s.cal, date(2024, 2, 14));
  EXPECT_EQ(api().IsDateMarked(s.cal, date(2024, 2, 14)), 1);
  key(s.window, VK_RIGHT);
  EXPECT_EQ(api().IsDateMarked(s.cal, date(2024, 2, 14)), 0);
  EXPECT_EQ(api().IsDateMarked(s.cal, date(2024, 2, 15)), 1);
  // A special day is not marked while select special is off.
  api().SetStyle(s.cal, 0x0080, 0);
  api().SpecialDate(s.cal, 1, date(2024, 2, 16), 0, 0, RGB(255, 0, 0), RGB(0, 0, 255), 1);
  key(s.window, VK_RIGHT);
  EXPECT_EQ(focus(s.cal), "2024-02-16");
  EXPECT_EQ(api().IsDateMarked(s.cal, date(2024, 2, 16)), 0);
}

// Multiple selection: Space, Insert and Delete, with Ctrl and Shift.
TEST(CalendarHost, MultipleSelectionKeys) {
  SPropCalendar r;
  r.m_bMultipleSelection = 1;
  Standalone s(&r);
  auto marked = [&] {
    std::string all;
    for (int d = 10; d <= 20; ++d) all += api().IsDateMarked(s.cal, date(2024, 2, d)) ? 'x' : '.';
    return all;
  };
  auto at = [&](int day) { api().SetFocusDate(s.cal, date(2024, 2, day)); };
  struct Step {
    int day;
    UINT vk;
    bool ctrl, shift;
    const char* marks;  // days 10..20
  };
  const Step steps[] = {
      {12, VK_SPACE, false, false, "..x........"},
      {14, VK_SPACE, true, false, "..x.x......"},   // Ctrl keeps the others
      {14, VK_SPACE, true, false, "..x........"},   // and toggles
      {16, VK_SPACE, true, true, "..x.xxx...."},    // range from the anchor (14) keeping the others
      {11, VK_SPACE, false, true, ".xxxx......"},   // range back to the anchor, others cleared
      {18, VK_INSERT, true, false, ".xxxx...x.."},
      {19, VK_INSERT, false, false, ".........x."},  // without Ctrl the others go
      {17, VK_INSERT, true, true, ".......xxx."},    // range 17..19 from anchor 19
      {18, VK_DELETE, true, false, ".......x.x."},
      {20, VK_DELETE, false, false, "..........."},
  };
  for (const Step& st : steps) {
    at(st.day);
    key(s.window, st.vk, st.ctrl, st.shift);
    EXPECT_EQ(marked(), st.marks) << st.day << " " << st.vk;
  }
}

// An anchor never set is the focus date; a range runs from the earlier date.
TEST(CalendarHost, RangesFromAnUnsetOrLaterAnchor) {
  SPropCalendar r;
  r.m_bMultipleSelection = 1;
  Standalone s(&r);
  api().SetFocusDate(s.cal, date(2024, 2, 14));
  key(s.window, VK_SPACE, false, true);
  Date got[1];
  HARRAY dates = HostArrayCreate(HOST_TYPE_DATE, 1);
  EXPECT_EQ(api().GetMarked(s.cal, dates), 1);
  HostArrayGetDate(dates, 0, &got[0]);
  EXPECT_EQ(text(got[0]), "2024-02-14");
  api().SetFocusDate(s.cal, date(2024, 2, 20));
  key(s.window, VK_SPACE);  // anchor 20
  api().SetFocusDate(s.cal, date(2024, 2, 17));
  key(s.window, VK_SPACE, false, true);
  EXPECT_EQ(api().GetMarked(s.cal, dates), 4);
  HostArrayFree(dates);
}

// Clicks, holds (timers sent, never waited for), drags, double clicks and
// cancelling.
TEST(CalendarHost, Mouse) {
  Form f(nullptr, nullptr);
  api().SetFocusDate(f.cal, date(2024, 2, 14));
  cal::Layout l = layoutOf(f.calWindow);
  POINT day20 = centre(l.Cell(4 + 19));
  click(f.calWindow, day20.x, day20.y);
  EXPECT_EQ(focus(f.cal), "2024-02-20");
  EXPECT_EQ(f.hostMessages(0x2006), 1);
  UINT m;
  WPARAM wp;
  LPARAM lp;
  LONG n = HostRecordedMessage(f.calWindow, 0, nullptr, nullptr, nullptr);
  HostRecordedMessage(f.calWindow, n - 1, &m, &wp, &lp);
  EXPECT_EQ(wp, WPARAM(23));

  // A second press at the same place within the double-click time.
  click(f.calWindow, day20.x, day20.y);
  EXPECT_EQ(f.hostMessages(0x2009), 1);

  // The previous button: one step on release; held, the timer repeats.
  POINT prev = centre(l.prevButton);
  SendMessageA(f.calWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(prev.x, prev.y));
  EXPECT_EQ(GetCapture(), f.calWindow);
  SendMessageA(f.calWindow, WM_TIMER, 504, 0);
  EXPECT_EQ(focus(f.cal), "2024-01-20");
  SendMessageA(f.calWindow, WM_LBUTTONUP, 0, MAKELPARAM(prev.x, prev.y));
  EXPECT_EQ(focus(f.cal), "2023-12-20");
  EXPECT_EQ(GetCapture(), nullptr);
  // Released outside: no step.
  SendMessageA(f.calWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(prev.x, prev.y));
  SendMessageA(f.calWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(prev.x + 100, prev.y + 100));
  SendMessageA(f.calWindow, WM_LBUTTONUP, 0, MAKELPARAM(prev.x + 100, prev.y + 100));
  EXPECT_EQ(focus(f.cal), "2023-12-20");
  // The next button with Ctrl: a year on release; timers 505/506 step years.
  POINT next = centre(l.nextButton);
  click(f.calWindow, next.x, next.y, true);
  EXPECT_EQ(focus(f.cal), "2024-12-20");
  SendMessageA(f.calWindow, WM_TIMER, 505, 0);
  EXPECT_EQ(focus(f.cal), "2025-12-20");
  SendMessageA(f.calWindow, WM_TIMER, 506, 0);
  SendMessageA(f.calWindow, WM_TIMER, 503, 0);
  EXPECT_EQ(focus(f.cal), "2025-01-20");

  // Dragging below the window scrolls forward a week a tick.
  api().SetFocusDate(f.cal, date(2024, 2, 14));
  POINT day14 = centre(l.Cell(4 + 13));
  SendMessageA(f.calWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(day14.x, day14.y));
  SendMessageA(f.calWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(day20.x, day20.y));
  EXPECT_EQ(focus(f.cal), "2024-02-20");
  SendMessageA(f.calWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(day20.x, 500));
  SendMessageA(f.calWindow, WM_TIMER, 500, 0);
  EXPECT_EQ(focus(f.cal), "2024-02-27");
  SendMessageA(f.calWindow, WM_TIMER, 501, 0);
  EXPECT_EQ(focus(f.cal), "2024-02-20");
  SendMessageA(f.calWindow, WM_CANCELMODE, 0, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  SendMessageA(f.calWindow, WM_LBUTTONUP, 0, MAKELPARAM(day20.x, day20.y));
  EXPECT_EQ(f.hostMessages(0x2006), 2);  // nothing more after cancelling
}

// An extra day takes the focus by mouse only while show extra and select
// extra are both on.
TEST(CalendarHost, ClicksOnExtraDays) {
  Standalone s;
  api().SetFocusDate(s.cal, date(2024, 2, 14));
  cal::Layout l = layoutOf(s.window);
  POINT jan28 = centre(l.Cell(0));
  api().SetStyle(s.cal, 0x0040, 0);
  click(s.window, jan28.x, jan28.y);
  EXPECT_EQ(focus(s.cal), "2024-02-14");
  api().SetStyle(s.cal, 0x0040, 1);
  click(s.window, jan28.x, jan28.y);
  EXPECT_EQ(focus(s.cal), "2024-01-28");
}

TEST(CalendarHost, LayoutFollowsTheClientSize) {
  for (SIZE size : {SIZE{250, 200}, SIZE{400, 300}, SIZE{120, 100}}) {
    Standalone s(nullptr, size.cx, size.cy);
    cal::Layout want = layoutOf(s.window);
    // The 1st of February 2024 (cell 4) is where the layout puts it: a
    // click there focuses it.
    api().SetFocusDate(s.cal, date(2024, 2, 14));
    POINT p = centre(want.Cell(4));
    click(s.window, p.x, p.y);
    EXPECT_EQ(focus(s.cal), "2024-02-01") << size.cx << "x" << size.cy;
  }
}

// Auto-size: the window takes 7 x cell width + 8 by 8 x cell height + 9.
TEST(CalendarHost, AutoSize) {
  SPropCalendar r;
  r.m_bAutoSize = 1;
  Standalone s(&r, 300, 250);
  RECT w;
  GetWindowRect(s.window, &w);
  cal::Layout l = layoutOf(s.window);
  EXPECT_EQ(w.right - w.left, 7 * l.cellWidth + 8);
  EXPECT_EQ(w.bottom - w.top, 8 * l.cellHeight + 9);
}
