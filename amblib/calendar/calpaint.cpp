// The calendar's painter: the whole client area into a memory bitmap,
// copied to the screen in one piece, so a change shows without flicker
// and WM_ERASEBKGND has nothing to do.
#include "calendar.h"

#include <cstdio>

#include "hostdates.h"

namespace {

// The colours of the roles for one paint, and a pen and a solid brush per
// role, made when first used.
class RoleTools {
public:
  // Colours are read once per paint, after RefreshRoles has updated roles 0, 1 and 9.
  explicit RoleTools(const CCalendar& c) {
    for (int role = 0; role < 16; ++role) color[role] = c.GetColor(role);
  }
  // Pens and brushes are created on first use and deleted with the object at the end of Paint,
  // since CPen and CBrush delete their GDI objects when destroyed.
  HGDIOBJ Pen(int role) {
    if (!pens[role].GetSafeHandle()) pens[role].CreatePen(PS_SOLID, 1, color[role]);
    return pens[role].GetSafeHandle();
  }
  HGDIOBJ Brush(int role) {
    if (!brushes[role].GetSafeHandle()) brushes[role].CreateSolidBrush(color[role]);
    return brushes[role].GetSafeHandle();
  }
  // Indexed by role; every role used must be below 16.
  COLORREF color[16];

private:
  CPen pens[16];
  CBrush brushes[16];
};

RECT ToRect(const cal::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
  SetBkColor(dc, color);
  // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour, which
  // the DC keeps afterwards.
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void Text(HDC dc, const RECT& r, const char* text, int length, COLORREF color) {
  SetTextColor(dc, color);
  // DrawTextA takes a writable rectangle, so a copy is passed.
  RECT box = r;
  DrawTextA(dc, text, length, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// An inner 3-D frame: light at the top and left, `dark` elsewhere.
void InnerFrame(HDC dc, const RECT& r, HPEN light, HPEN dark) {
  // Example with {0,0,10,10}: light from (0,8) up to (0,0) and right to (9,0); dark from (8,1)
  // down to (8,8) and left to (0,8), since LineTo leaves out its end point.
  CSelectObject pen(dc, light);
  Line(dc, r.left, r.bottom - 2, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, dark);
  Line(dc, r.right - 2, r.top + 1, r.right - 2, r.bottom - 2);
  LineTo(dc, r.left, r.bottom - 2);
}

bool Meets(const RECT& a, const RECT& b) {
  RECT i;
  return IntersectRect(&i, &a, &b) != FALSE;
}

// Set only for the length of Paint; the Paint methods dereference it and must be called from
// there.
RoleTools* g_tools;  // the paint in progress (painting never nests)

} // namespace

// Roles 0, 1 and 9 follow the etched look or the notify window's colours.
void CCalendar::RefreshRoles(HDC dc) {
  // The etched look takes face and text colours from the system and does not ask the notify
  // window.
  if (m_bEtchedLook) {
    StoreColor(0, GetSysColor(COLOR_BTNFACE));
    StoreColor(1, GetSysColor(COLOR_BTNFACE));
    StoreColor(9, GetSysColor(COLOR_BTNTEXT));
    return;
  }
  // Role 9 is set as the text colour first, so a notify window that leaves the text colour alone
  // keeps role 9 unchanged.
  SetTextColor(dc, GetColor(9));
  // The notify window is asked for colours the way a list box asks its parent.
  HBRUSH brush = HBRUSH(::SendMessageA(m_hNotifyWnd, WM_CTLCOLORLISTBOX, WPARAM(dc), LPARAM(m_hWnd)));
  // An answer that is no solid brush keeps the colours the roles have.
  COLORREF back = amb::SolidBrushColor(brush, CLR_INVALID);
  if (back != CLR_INVALID) {
    StoreColor(0, back);
    StoreColor(1, back);
  }
  StoreColor(9, GetTextColor(dc));
}

void CCalendar::OnPaint() {
  CPaintDC paint(m_hWnd);
  Paint(paint, paint.m_ps.rcPaint);
}

// The whole client area into a memory bitmap, copied to `target` clipped
// to `update` (WM_PAINT, and WM_PRINTCLIENT with the whole area).
void CCalendar::Paint(HDC target, const RECT& update) {
  CRect client;
  GetClientRect(&client);
  // Nothing is drawn before creation or after WM_DESTROY has cleared the flag.
  if (client.IsRectEmpty() || !m_bCreated) return;
  CMemDC mem(target, client);
  RefreshRoles(mem);
  RoleTools tools(*this);
  g_tools = &tools;
  CSelectObject font(mem, m_font.GetSafeHandle());
  SetBkMode(mem, TRANSPARENT);
  // Role 0 fills the whole client area, then role 3 the band from the top down to the header's
  // bottom.
  Fill(mem, client, tools.color[0]);
  Fill(mem, RECT{0, 0, client.right, m_layout.header.bottom}, tools.color[3]);
  // The title is skipped when it lies outside the update area; the days are checked cell by cell
  // in PaintDays.
  if (Meets(ToRect(m_layout.title), update)) PaintTitle(mem);
  PaintHeader(mem);
  PaintButton(mem, m_layout.prevButton, true);
  PaintButton(mem, m_layout.nextButton, false);
  PaintDays(mem, update);
  if (m_bShowGridlines) PaintGridlines(mem);
  // Cleared before the copy so the pointer never outlives `tools`.
  g_tools = nullptr;
  // Only the update rectangle is copied, though the bitmap holds the whole area.
  mem.Copy(&update);
}

void CCalendar::PaintTitle(HDC dc) {
  RoleTools& t = *g_tools;
  RECT r = ToRect(m_layout.title);
  Fill(dc, r, t.color[3]);
  char year[16];
  // Example: 2024 gives " 2024" and year 5 gives " 0005"; the leading space parts it from the
  // month name.
  std::snprintf(year, sizeof year, " %04i", m_nYear);
  CString title = MonthName(m_nMonth) + year;
  Text(dc, r, title, title.GetLength(), t.color[(m_wState & StateDisabled) ? 12 : 13]);
  {
    CSelectObject pen(dc, t.Pen(15));
    Line(dc, r.left, r.top, r.left, r.bottom);
    Line(dc, r.right, r.top, r.right, r.bottom);
    Line(dc, r.left, r.bottom, r.right + 1, r.bottom);
  }
  InnerFrame(dc, RECT{r.left + 1, r.top, r.right, r.bottom}, HPEN(t.Pen(6)), HPEN(t.Pen(5)));
}

void CCalendar::PaintHeader(HDC dc) {
  RoleTools& t = *g_tools;
  CRect client;
  GetClientRect(&client);
  RECT band{0, m_layout.header.top, client.right, m_layout.header.bottom};
  Fill(dc, band, t.color[3]);
  COLORREF text = t.color[(m_wState & StateDisabled) ? 12 : 10];
  for (int column = 0; column < 7; ++column) {
    cal::Rect cell = m_layout.Cell(column);
    RECT r{cell.left, band.top, cell.right, band.bottom};
    // Column to weekday: with a start of 1, column 0 is 1 and column 6 is 7; with a start of 2,
    // column 6 gives (1+6)%7+1 = 1.
    const CString& name = WeekdayName((m_nStartWeekday - 1 + column) % 7 + 1);
    // At most two characters of each name; a shorter name is drawn whole.
    Text(dc, r, name, name.GetLength() < 2 ? name.GetLength() : 2, text);
  }
  {
    CSelectObject pen(dc, t.Pen(15));
    Line(dc, band.left, band.bottom, band.right, band.bottom);
  }
  InnerFrame(dc, RECT{band.left, band.top, band.right, band.bottom}, HPEN(t.Pen(6)), HPEN(t.Pen(5)));
}

void CCalendar::PaintButton(HDC dc, const cal::Rect& cr, bool previous) {
  RoleTools& t = *g_tools;
  RECT r = ToRect(cr);
  WORD bit = previous ? StatePrevPressed : StateNextPressed;
  // Drawn pressed only while the pointer is still inside the button.
  bool pressed = (m_wState & bit) && !(m_wState & StateOutside);
  bool disabled = !m_bEnableButtons || (m_wState & StateDisabled);
  Fill(dc, r, t.color[5]);
  if (pressed) {
    CSelectObject pen(dc, t.Pen(7));
    Line(dc, r.left, r.bottom - 1, r.left, r.top);
    LineTo(dc, r.right, r.top);
  } else {
    // A disabled button draws its shadow in the face colour (role 5), so it looks flat.
    int shadow = disabled ? 5 : 7;
    InnerFrame(dc, r, HPEN(t.Pen(6)), HPEN(t.Pen(shadow)));
    InnerFrame(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, HPEN(t.Pen(5)), HPEN(t.Pen(shadow)));
  }
  {
    CSelectObject pen(dc, t.Pen(15));
    Line(dc, r.left, r.bottom, r.right, r.bottom);
  }
  // The arrow: previous points down (left), next up (right).
  int shift = pressed ? 1 : 0;
  int width = r.right - r.left, height = r.bottom - r.top;
  POINT tri[3];
  if (!m_bAlternateButtons) {
    // Example: height 18 gives third 4; with top 0 the base is at row 6 and the apex at 10, so the
    // previous arrow points down and the swapped next arrow up.
    int third = (height - 4) / 3, half = width / 2;
    int x = r.left + half + shift, base = r.top + 2 + third + shift, apex = r.top + 2 + 2 * third + shift;
    if (!previous) std::swap(base, apex);
    tri[0] = {x - third, base};
    tri[1] = {x + third, base};
    tri[2] = {x, apex};
  } else {
    int third = (width - 4) / 3, half = height / 2;
    // Here the apex lies left of the base, so the previous arrow points left and the swapped next
    // arrow right.
    int y = r.top + half + shift, base = r.left + 2 + 2 * third + shift, apex = r.left + 2 + third + shift;
    if (!previous) std::swap(base, apex);
    tri[0] = {base, y - third};
    tri[1] = {base, y + third};
    tri[2] = {apex, y};
  }
  // Pen and brush share the role, so the outline matches the fill.
  int arrow = disabled ? 12 : 8;
  CSelectObject pen(dc, t.Pen(arrow));
  CSelectObject brush(dc, t.Brush(arrow));
  Polygon(dc, tri, 3);
}

void CCalendar::PaintDays(HDC dc, const RECT& update) {
  RoleTools& t = *g_tools;
  bool disabled = (m_wState & StateDisabled) != 0;
  bool focusMark = m_bShowFocus && ::GetFocus() == m_hWnd && !disabled;
  for (int i = 0; i < cal::Cells; ++i) {
    RECT r = ToRect(m_layout.Cell(i));
    // Cells outside the update area are skipped, except the focus cell, which is always repainted
    // with its focus mark.
    if (!Meets(r, update) && i != m_nFocusCell) continue;
    cal::Ymd date = m_grid.DateOf(i);
    bool extra = m_grid.IsExtra(i);
    bool shown = cal::IsValid(date) && (!extra || m_bShowExtra);  // hidden extra days stay blank
    CObject* found;
    // Marks are found by the date's midnight key string; the IsEmpty check skips the lookup when
    // nothing is marked.
    bool marked = shown && !m_marked.IsEmpty() && m_marked.Lookup(cal::MidnightKey(date).c_str(), found);
    const SSpecialRule* rule = (shown && m_bShowSpecial) ? RuleFor(date, m_grid.Weekday(i)) : nullptr;
    bool special = false;
    COLORREF back, text;
    // A mark wins over a shown extra day, which wins over a special rule, which wins over the
    // plain colours.
    if (marked) {
      back = t.color[4], text = t.color[14];
    } else if (extra && m_bShowExtra) {
      back = t.color[2], text = t.color[11];
    } else if (rule) {
      back = rule->background, text = rule->text, special = true;
    } else {
      back = t.color[1], text = t.color[9];
    }
    // Disabled text turns to role 12, except that a special rule keeps its own text colour.
    if (disabled && !special) text = t.color[12];
    Fill(dc, r, back);
    if (shown) {
      char day[8];
      int n = std::snprintf(day, sizeof day, "%i", date.day);
      Text(dc, r, day, n, text);
    }
    if (i != m_nFocusCell || !focusMark) continue;
    if (m_bEtchedLook) {
      // The etched focus mark is a sunken double frame, one pixel wider and taller than the cell.
      InnerFrame(dc, RECT{r.left, r.top, r.right + 1, r.bottom + 1}, HPEN(t.Pen(7)), HPEN(t.Pen(6)));
      InnerFrame(dc, RECT{r.left + 1, r.top + 1, r.right, r.bottom}, HPEN(t.Pen(15)), HPEN(t.Pen(1)));
    } else {
      RECT f = r;
      // With gridlines the focus rectangle is inset one pixel so it stays off the lines.
      if (m_bShowGridlines) InflateRect(&f, -1, -1);
      // DrawFocusRect combines its dots with the pixels by XOR using the DC's text and background
      // colours, so they are set to this cell's.
      SetTextColor(dc, text);
      SetBkColor(dc, back);
      DrawFocusRect(dc, &f);
    }
  }
}

void CCalendar::PaintGridlines(HDC dc) {
  RoleTools& t = *g_tools;
  CRect client;
  GetClientRect(&client);
  CSelectObject pen(dc, t.Pen(m_bEtchedLook ? 7 : 15));
  const cal::Rect& d = m_layout.days;
  for (int k = 1; k <= 6; ++k) {
    // Each cell is cellWidth plus a 1-pixel line: with left 0 and width 20 the six lines fall at x
    // 20, 41, 62 and so on.
    int x = d.left + (m_layout.cellWidth + 1) * k - 1;
    Line(dc, x, d.top, x, client.bottom);
  }
  for (int k = 1; k <= 5; ++k) {
    // Five horizontal lines part the six rows and span the whole client width.
    int y = d.top + (m_layout.cellHeight + 1) * k - 1;
    Line(dc, 0, y, client.right, y);
  }
}
