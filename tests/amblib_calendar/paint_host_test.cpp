// The calendar's pixels: cell kinds, gridlines, the focus mark, the
// notify window's colours, the etched look, the buttons, and a background
// erase that changes nothing.
#include <gtest/gtest.h>

#include "calhost.h"

using namespace calhost;
using pieces::pixel;

namespace {

// A pixel inside a cell, away from its number.
COLORREF cellColour(HWND w, const cal::Layout& l, int cell) {
  cal::Rect r = l.Cell(cell);
  return pixel(w, r.left + 2, r.top + 2);
}

void repaint(HWND w) {
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
}

} // namespace

TEST(CalendarPaint, CellKinds) {
  SPropCalendar r;
  r.m_bShowSpecial = 1;
  r.m_bMultipleSelection = 1;
  Standalone s(&r);
  const Api& a = api();
  a.SetFocusDate(s.cal, date(2024, 2, 14));
  a.ClearMarked(s.cal);
  a.MarkDate(s.cal, date(2024, 2, 6), 1);
  a.SpecialDate(s.cal, 2, emptyDate(), 1, 0, RGB(0, 0, 128), RGB(255, 255, 0), 1);  // Sundays
  a.SpecialDate(s.cal, 1, date(2024, 2, 18), 0, 0, RGB(0, 0, 0), RGB(0, 255, 255), 1);  // wins on the 18th
  UpdateWindow(s.window);
  cal::Layout l = layoutOf(s.window);
  struct Case {
    const char* what;
    int cell;
    COLORREF colour;
  };
  const Case cases[] = {
      {"marked day", 4 + 5, GetSysColor(COLOR_HIGHLIGHT)},
      {"ordinary day", 4 + 6, GetSysColor(COLOR_WINDOW)},
      {"extra day", 0, GetSysColor(COLOR_WINDOW)},
      {"a Sunday", 4 + 10, RGB(255, 255, 0)},
      {"one date before its weekday", 4 + 17, RGB(0, 255, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(cellColour(s.window, l, c.cell), c.colour) << c.what;
  // Extra days that are not shown show no mark.
  a.MarkDate(s.cal, date(2024, 1, 28), 1);
  a.SetStyle(s.cal, 0x0100, 0);
  EXPECT_EQ(cellColour(s.window, l, 0), GetSysColor(COLOR_WINDOW));
  a.SetStyle(s.cal, 0x0100, 1);
  EXPECT_EQ(cellColour(s.window, l, 0), GetSysColor(COLOR_HIGHLIGHT));
  // The special colours show only with show special.
  a.SetStyle(s.cal, 0x0800, 0);
  EXPECT_EQ(cellColour(s.window, l, 4 + 10), GetSysColor(COLOR_WINDOW));
}

TEST(CalendarPaint, GridlinesAndTheFocusMark) {
  SPropCalendar r;
  r.m_bShowGridlines = 1;
  Standalone s(&r);
  api().SetFocusDate(s.cal, date(2024, 2, 14));
  cal::Layout l = layoutOf(s.window);
  cal::Rect f = l.Cell(4 + 13);
  auto marksOnTheEdge = [&] {
    int changed = 0;
    for (int i = f.left + 1; i < f.right - 1; ++i)
      if (pixel(s.window, i, f.top + 1) != GetSysColor(COLOR_HIGHLIGHT)) ++changed;
    return changed;
  };
  // Another test program may hold the foreground (and so the focus) for a
  // moment: take it back and look again.
  int changed = 0;
  for (int attempt = 0; attempt < 5 && !changed; ++attempt) {
    if (attempt) SetForegroundWindow(s.parent.hwnd);
    SetFocus(s.window);
    UpdateWindow(s.window);
    changed = GetFocus() == s.window ? marksOnTheEdge() : 0;
  }
  int x = l.days.left + (l.cellWidth + 1) * 2 - 1;
  EXPECT_EQ(pixel(s.window, x, l.days.top + 3), GetSysColor(COLOR_WINDOWFRAME));
  int y = l.days.top + (l.cellHeight + 1) * 3 - 1;
  EXPECT_EQ(pixel(s.window, 1, y), GetSysColor(COLOR_WINDOWFRAME));
  // The focus cell (single selection: marked) has a dotted rectangle one
  // pixel inside its edge while the calendar has the focus.
  EXPECT_GT(changed, 0);
  SetFocus(s.parent.hwnd);
  UpdateWindow(s.window);
  EXPECT_EQ(marksOnTheEdge(), 0);
}

// Roles 0, 1 and 9 come from the notify window's WM_CTLCOLORLISTBOX before
// each paint; a NULL or patterned answer keeps the colours.
TEST(CalendarPaint, TheNotifyWindowsColours) {
  Standalone s;
  api().SetFocusDate(s.cal, date(2024, 2, 14));
  cal::Layout l = layoutOf(s.window);
  s.parent.listBrush = CreateSolidBrush(RGB(200, 10, 10));
  s.parent.textColor = RGB(0, 90, 0);
  repaint(s.window);
  EXPECT_EQ(cellColour(s.window, l, 4 + 6), RGB(200, 10, 10));
  EXPECT_EQ(api().GetColor(s.cal, 1), LONG(RGB(200, 10, 10)));
  EXPECT_EQ(api().GetColor(s.cal, 9), LONG(RGB(0, 90, 0)));
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 200));
  s.parent.listBrush = hatch;
  repaint(s.window);
  EXPECT_EQ(cellColour(s.window, l, 4 + 6), RGB(200, 10, 10));
  s.parent.listBrush = HBRUSH(GetStockObject(NULL_PEN));
  repaint(s.window);
  EXPECT_EQ(cellColour(s.window, l, 4 + 6), RGB(200, 10, 10));
  // A colour set for role 1 is overwritten by the next paint.
  s.parent.listBrush = nullptr;
  api().SetColor(s.cal, 1, RGB(1, 2, 3));
  EXPECT_EQ(cellColour(s.window, l, 4 + 6), GetSysColor(COLOR_WINDOW));
  DeleteObject(hatch);
}

TEST(CalendarPaint, EtchedLook) {
  SPropCalendar r;
  r.m_bEtchedLook = 1;
  r.m_bShowGridlines = 1;
  Standalone s(&r);
  s.parent.listBrush = CreateSolidBrush(RGB(200, 10, 10));
  api().SetFocusDate(s.cal, date(2024, 2, 14));
  repaint(s.window);
  cal::Layout l = layoutOf(s.window);
  EXPECT_EQ(cellColour(s.window, l, 4 + 6), GetSysColor(COLOR_BTNFACE));
  int x = l.days.left + (l.cellWidth + 1) * 2 - 1;
  EXPECT_EQ(pixel(s.window, x, l.days.top + 3), GetSysColor(COLOR_BTNSHADOW));
  DeleteObject(s.parent.listBrush);
  s.parent.listBrush = nullptr;
}

TEST(CalendarPaint, ButtonsAndErasing) {
  Standalone s;
  api().SetFocusDate(s.cal, date(2024, 2, 14));
  UpdateWindow(s.window);
  cal::Layout l = layoutOf(s.window);
  const cal::Rect& b = l.prevButton;
  EXPECT_EQ(pixel(s.window, b.left, b.top + 3), GetSysColor(COLOR_BTNHIGHLIGHT));
  POINT p = centre(b);
  SendMessageA(s.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  EXPECT_EQ(pixel(s.window, b.left, b.top + 3), GetSysColor(COLOR_BTNSHADOW));
  SendMessageA(s.window, WM_CANCELMODE, 0, 0);
  EXPECT_EQ(pixel(s.window, b.left, b.top + 3), GetSysColor(COLOR_BTNHIGHLIGHT));
  // The arrow of the previous button points down: its base row is wider
  // than its apex row.
  int third = (b.Height() - 4) / 3;
  auto dark = [&](int y) {
    int n = 0;
    for (int x = b.left; x < b.right; ++x)
      if (pixel(s.window, x, y) == GetSysColor(COLOR_BTNTEXT)) ++n;
    return n;
  };
  EXPECT_GT(dark(b.top + 2 + third), dark(b.top + 2 + 2 * third));

  // WM_ERASEBKGND changes no pixel.
  HDC dc = GetDC(s.window);
  COLORREF before = pixel(s.window, 5, l.days.top + 5);
  SetBkColor(dc, RGB(255, 0, 255));
  SendMessageA(s.window, WM_ERASEBKGND, WPARAM(dc), 0);
  ReleaseDC(s.window, dc);
  EXPECT_EQ(pixel(s.window, 5, l.days.top + 5), before);
}

// Objects the system makes once (cached brushes, realised fonts) are made
// by the first rounds. The process's table also counts what the system
// makes for activation changes that other test programs cause, so a leak
// shows as growth of at least one object a round.
TEST(CalendarPaint, NoGdiObjectsLeft) {
  auto round = [] {
    Standalone s;
    api().SetFocusDate(s.cal, date(2024, 2, 14));
    SetFocus(s.window);
    repaint(s.window);
    key(s.window, VK_PRIOR);
  };
  round();
  round();
  int before = pieces::gdiObjects();
  const int rounds = 12;
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_LT(pieces::gdiObjects() - before, rounds);
}
