// The calendar's input: keys, mouse, timers and focus.
#include "calendar.h"

#include "hostdates.h"

namespace {
// The high bit of GetKeyState is set while the key is down as of the message being handled.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }
} // namespace

// ---- Keyboard ----

LRESULT CCalendar::OnKeyDown(WPARAM key, LPARAM) {
  // With the keyboard turned off every key goes to the default handling.
  if (!m_bEnableKeyboard) return Default();
  bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  switch (key) {
  case VK_RETURN:
  case VK_ESCAPE:
    // Enter and Escape only close a drop-down; OnButtonUp first ends any press in progress, so no
    // timer or pressed state outlives the close-up.
    if (!m_bDropDownChild) return Default();
    OnButtonUp(POINT{-1, -1});
    Notify(NotifyCloseUp);
    return 0;
  case VK_SPACE:
  case VK_INSERT:
  case VK_DELETE:
    // Selection keys are swallowed even when multiple selection is off.
    if (m_bMultipleSelection) OnSelectionKey(key, ctrl, shift);
    return 0;
  case VK_LEFT:
    // Arrow keys move by a day or a week; MoveDays drops a move past the calendar's range.
    MoveDays(-1);
    return 0;
  case VK_RIGHT:
    MoveDays(1);
    return 0;
  case VK_UP:
    MoveDays(-7);
    return 0;
  case VK_DOWN:
    MoveDays(7);
    return 0;
  case VK_PRIOR:  // Page Up: the next month (year)
    ctrl ? StepYears(1) : StepMonths(1);
    return 0;
  case VK_NEXT:
    ctrl ? StepYears(-1) : StepMonths(-1);
    return 0;
  case VK_HOME:
  case VK_END:
    // Home and End, with or without Ctrl and Shift, are resolved by OnHomeEnd.
    OnHomeEnd(key == VK_END, ctrl, shift);
    return 0;
  }
  return Default();
}

// Space toggles (Shift: marks the range from the anchor), Insert marks,
// Delete unmarks (Shift: the range); without Ctrl the other marks go first.
void CCalendar::OnSelectionKey(WPARAM key, bool ctrl, bool shift) {
  cal::Ymd anchor;
  // A missing or invalid anchor falls back to the focus, so the first Shift range covers just the
  // focus day.
  if (!caldate::Parts(m_anchorDate, anchor) || !cal::IsValid(anchor)) anchor = m_focus;
  bool space = key == VK_SPACE;
  // Read before ClearMarks, which can remove the focus day's own mark.
  bool marked = IsMarked(m_focusDate) != FALSE;
  if (!ctrl) ClearMarks(FALSE);
  if (shift) {
    if (key == VK_DELETE) {
      cal::Ymd from = anchor, to = m_focus;
      // The walk always runs forward: a focus of 2024-03-05 with an anchor of 2024-03-10 is
      // swapped to 03-05 through 03-10.
      if (cal::DaysBetween(from, to) < 0) std::swap(from, to);
      // IsValid also ends the walk at the edge of the calendar's range if `to` is never reached.
      for (cal::Ymd d = from; cal::IsValid(d); d = cal::AddDays(d, 1)) {
        Mark(d, false);
        if (d == to) break;
      }
    } else {
      MarkRange(anchor, m_focus, space);
    }
  } else {
    if (space) {
      if (!marked && MayMark(m_focus, false)) Mark(m_focus, true);
      if (marked && ctrl) Mark(m_focus, false);
    } else {
      Mark(m_focus, key == VK_INSERT);
    }
    // Only an unshifted key moves the anchor, so repeated Shift keys keep extending from the same
    // day.
    m_anchorDate = m_focusDate;
  }
  // All the mark changes above are shown by one full redraw.
  RedrawAll(TRUE);
}

void CCalendar::MoveDays(int days) {
  // Example: a focus of 2024-03-01 and Left give 2024-02-29; an invalid target leaves the focus
  // where it is.
  cal::Ymd target = cal::AddDays(m_focus, days);
  if (cal::IsValid(target)) FocusOn(target, TRUE);
}

// The focus day in the month `delta` months away (clamped to its length);
// nothing beyond 0001-01 .. 9999-12.
void CCalendar::StepMonths(int delta) {
  cal::Ymd target = cal::StepMonths(m_focus, delta);
  if (!cal::IsValid(target)) return;
  ShowMonth(target.year, target.month, FALSE);
  FocusOn(target, TRUE);
}

// The same month and day in another year; a day the host refuses there
// (February 29 in a common year) becomes the month's last day.
void CCalendar::StepYears(int delta) {
  // The year range is checked before the host is asked, so caldate::Make never sees a year outside
  // MinYear to MaxYear.
  cal::Ymd target{m_focus.year + delta, m_focus.month, m_focus.day};
  if (target.year < cal::MinYear || target.year > cal::MaxYear) return;
  HostDate asked;
  // Example: 2024-02-29 plus one year asks for 2025-02-29; Make refuses it and cal::StepYears
  // supplies the replacement.
  if (!caldate::Make(target, asked)) target = cal::StepYears(m_focus, delta);
  FocusOn(target, TRUE);
}

void CCalendar::OnHomeEnd(bool end, bool ctrl, bool shift) {
  cal::Ymd target;
  if (ctrl && shift) {
    // Ctrl+Shift uses the shown year (m_nYear) and Ctrl alone the shown month, not the focus
    // date's.
    target = end ? cal::Ymd{m_nYear, 12, 31} : cal::Ymd{m_nYear, 1, 1};
  } else if (ctrl) {
    target = {m_nYear, m_nMonth, end ? cal::DaysInMonth(m_nYear, m_nMonth) : 1};
  } else {
    int cell = m_grid.CellOf(m_focus);
    if (cell < 0) return;
    // Rows hold 7 cells: cell 17 lies in the row starting at 14, so Home targets 14 and End 20.
    int row = cell / 7 * 7;
    int to = end ? row + 6 : row;
    // With extra days hidden the target is clamped to the month's own cells, firstCell to
    // lastCell.
    if (!m_bShowExtra) to = end ? std::min(to, m_grid.lastCell) : std::max(to, m_grid.firstCell);
    target = m_grid.DateOf(to);
  }
  if (cal::IsValid(target)) FocusOn(target, TRUE);
}

// ---- Mouse ----

namespace {
bool Inside(const cal::Rect& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
} // namespace

// The class has no CS_DBLCLKS: a second press within the double-click
// time and rectangle counts as a double click.
bool CCalendar::IsSecondClick(POINT p) {
  DWORD now = GetMessageTime();
  // DWORD subtraction wraps, so the interval stays right when the tick count rolls over; the area
  // is centred on the last press, so with SM_CXDOUBLECLK of 4 the second press may be 2 pixels
  // off.
  bool second = m_bHaveLastPress && now - m_lastPressTime <= GetDoubleClickTime() &&
                abs(p.x - m_lastPress.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                abs(p.y - m_lastPress.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  // After a double click the next press starts fresh, so three quick presses make one double
  // click, not two.
  m_bHaveLastPress = !second;
  m_lastPressTime = now;
  m_lastPress = p;
  return second;
}

void CCalendar::OnButtonDown(POINT p, bool doubleClick) {
  CRect client;
  GetClientRect(&client);
  // A drop-down holds capture, so a press outside its client area still arrives here and closes
  // it.
  if (m_bDropDownChild && !client.PtInRect(p)) {
    ReleaseCapture();
    Notify(NotifyCloseUp);
    return;
  }
  if (::GetFocus() != m_hWnd) SetFocus();
  bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  bool prev = Inside(m_layout.prevButton, p), next = Inside(m_layout.nextButton, p);
  if (prev || next) {
    // A press on a button breaks any pending double click on the days.
    m_bHaveLastPress = false;
    if (!m_bEnableButtons) return;
    m_wState = WORD((m_wState & ~StateOutside) | (prev ? StatePrevPressed : StateNextPressed));
    RedrawAll(TRUE);
    if (!m_bDropDownChild) SetCapture();
    // While held, the timer repeats the step every 250 ms and the release in OnButtonUp steps once
    // more; Ctrl is read here for the timer and again at release.
    SetTimer(ctrl ? (prev ? TimerPrevYear : TimerNextYear) : (prev ? TimerPrevMonth : TimerNextMonth), 250);
    return;
  }
  int cell = m_layout.CellAt(p.x, p.y);
  if (cell < 0) return;
  // Days of neighbouring months take a press only when they are both shown and selectable.
  if (m_grid.IsExtra(cell) && !(m_bShowExtra && m_bSelectExtra)) return;
  // IsSecondClick runs first so it records this press even when the message is already
  // WM_LBUTTONDBLCLK.
  doubleClick = IsSecondClick(p) || doubleClick;
  m_wState = WORD((m_wState & ~StateOutside) | StateDaysPressed);
  cal::Ymd date = m_grid.DateOf(cell);
  if (cal::IsValid(date)) FocusOn(date, TRUE);
  // With multiple selection a click acts as Space with the same Ctrl and Shift.
  if (m_bMultipleSelection) OnSelectionKey(VK_SPACE, ctrl, shift);
  if (!m_bDropDownChild) SetCapture();
  // Posted after FocusOn, so the cell index carried is the newly focused one.
  if (doubleClick) PostMessage(HostDoubleClick, WPARAM(m_nFocusCell));
}

void CCalendar::OnMouseMove(POINT p) {
  // Moving off a pressed button stops the repeat timers and sets StateOutside; moving back clears
  // the bit but does not restart them, and only a change of state redraws.
  if (m_wState & (StatePrevPressed | StateNextPressed)) {
    const cal::Rect& button = (m_wState & StatePrevPressed) ? m_layout.prevButton : m_layout.nextButton;
    WORD before = m_wState;
    if (Inside(button, p)) {
      m_wState &= WORD(~StateOutside);
    } else {
      m_wState |= StateOutside;
      StopTimers(TimerNextMonth, TimerPrevYear);
    }
    if (before != m_wState) RedrawAll(TRUE);
    return;
  }
  if (!(m_wState & StateDaysPressed)) return;
  CRect client;
  GetClientRect(&client);
  // Dragging above or below the client area scrolls a week every 75 ms, the opposite timer stopped
  // first.
  if (p.y < 0) {
    KillTimer(TimerWeekForward);
    SetTimer(TimerWeekBack, 75);
  } else if (p.y >= client.bottom) {
    KillTimer(TimerWeekBack);
    SetTimer(TimerWeekForward, 75);
  } else {
    StopTimers(TimerWeekForward, TimerWeekBack);
    int cell = m_layout.CellAt(p.x, p.y);
    // No change while the pointer stays in the focused cell.
    if (cell < 0 || cell == m_nFocusCell) return;
    if (m_grid.IsExtra(cell) && !(m_bShowExtra && m_bSelectExtra)) return;
    cal::Ymd date = m_grid.DateOf(cell);
    if (cal::IsValid(date)) FocusOn(date, TRUE);
  }
}

void CCalendar::OnButtonUp(POINT) {
  // A drop-down keeps its capture here; OnKillFocus gives it back.
  if (!m_bDropDownChild && GetCapture() == m_hWnd) ReleaseCapture();
  StopTimers(TimerWeekForward, TimerPrevYear);
  WORD pressed = m_wState & (StatePrevPressed | StateNextPressed | StateDaysPressed);
  bool valid = !(m_wState & StateOutside);
  m_wState &= WORD(~(StatePrevPressed | StateNextPressed | StateDaysPressed | StateOutside));
  // A release outside the button causes no step, only a redraw that drops the pressed look.
  if (!pressed || !valid) {
    if (pressed) RedrawAll(TRUE);
    return;
  }
  if (pressed & (StatePrevPressed | StateNextPressed)) {
    int step = (pressed & StatePrevPressed) ? -1 : 1;
    KeyDown(VK_CONTROL) ? StepYears(step) : StepMonths(step);
    RedrawAll(TRUE);
    // TimerRepaint draws once more after 100 ms and then kills itself in OnTimer.
    SetTimer(TimerRepaint, 100);
    return;
  }
  // A release on the days posts HostClick with the focused cell; a drop-down then closes.
  PostMessage(HostClick, WPARAM(m_nFocusCell));
  if (m_bDropDownChild) Notify(NotifyCloseUp);
}

void CCalendar::StopTimers(UINT_PTR from, UINT_PTR to) {
  // Kills each id from `from` to `to` inclusive, so a timer is stopped only if its id falls in
  // that range.
  for (UINT_PTR id = from; id <= to; ++id) KillTimer(id);
}

void CCalendar::StopMouse() {
  m_wState &= WORD(~(StatePrevPressed | StateNextPressed | StateDaysPressed | StateOutside));
  if (GetCapture() == m_hWnd) ReleaseCapture();
  StopTimers(TimerWeekForward, TimerPrevYear);
  RedrawAll(TRUE);
}

void CCalendar::OnTimer(UINT_PTR id) {
  switch (id) {
  case TimerWeekForward:
    MoveDays(7);
    break;
  case TimerWeekBack:
    MoveDays(-7);
    break;
  case TimerRepaint:
    KillTimer(TimerRepaint);
    RedrawAll(TRUE);
    break;
  case TimerNextMonth:
    StepMonths(1);
    break;
  case TimerPrevMonth:
    StepMonths(-1);
    break;
  case TimerNextYear:
    StepYears(1);
    break;
  case TimerPrevYear:
    StepYears(-1);
    break;
  }
}

// ---- Focus ----

void CCalendar::OnSetFocus() {
  // When HostFocusMayMove refuses, the focus cell is not repainted and a drop-down does not take
  // capture.
  if (!HostFocusMayMove(m_hWnd, 0, 0)) return;
  InvalidateCell(m_nFocusCell);
  // A drop-down takes capture on focus so clicks outside it reach OnButtonDown.
  if (m_bDropDownChild) SetCapture();
}

void CCalendar::OnKillFocus() {
  if (m_bDropDownChild) {
    if (GetCapture() == m_hWnd) ReleaseCapture();
    ShowWindow(SW_HIDE);
    Notify(NotifyCloseUp);
  } else {
    InvalidateCell(m_nFocusCell);
  }
  // Sent in both cases, after a drop-down has closed.
  Notify(NotifyLostFocus);
}

// ---- Dispatch ----

LRESULT CCalendar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_DESTROY:
    // Clearing the created flag makes Paint return early, and the timers are stopped with the
    // window.
    SetCreated(0);
    StopTimers(TimerWeekForward, TimerPrevYear);
    return 0;
  case WM_ERASEBKGND:
    // Paint covers the whole client area from its memory bitmap, so erasing would only flicker.
    return 1;
  case WM_PAINT:
    OnPaint();
    return 0;
  case WM_PRINTCLIENT: {
    CRect client;
    GetClientRect(&client);
    Paint(HDC(wParam), client);
    return 0;
  }
  case WM_KEYDOWN:
    return OnKeyDown(wParam, lParam);
  case WM_LBUTTONDOWN:
    OnButtonDown(CPoint(lParam), false);
    return 0;
  case WM_LBUTTONDBLCLK:
    // Handled alongside IsSecondClick, which detects double clicks itself because the class has no
    // CS_DBLCLKS.
    OnButtonDown(CPoint(lParam), true);
    return 0;
  case WM_MOUSEMOVE:
    OnMouseMove(CPoint(lParam));
    return 0;
  case WM_LBUTTONUP:
    OnButtonUp(CPoint(lParam));
    return 0;
  case WM_CANCELMODE:
    // Default handling first, then every press, capture and timer ends.
    Default();
    StopMouse();
    return 0;
  case WM_TIMER:
    OnTimer(wParam);
    return 0;
  case WM_SETFOCUS:
    OnSetFocus();
    return 0;
  case WM_KILLFOCUS:
    OnKillFocus();
    return 0;
  }
  return CGenericControl::WindowProc(message, wParam, lParam);
}
