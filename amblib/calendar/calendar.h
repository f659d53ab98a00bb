// CCalendar: the month calendar. A title row (month and year between the
// previous and next buttons), a row of weekday abbreviations and 6 x 7 day
// cells; a focus cell moved by mouse and keyboard, marked days (one or
// many), special-day rules with their own colours. Dates are the host's;
// the grid arithmetic is calcore's.
//
// "AK:Calendar" carries the calendars the library makes itself (a combo
// box's drop-down part), "AK:cCalendar" those the host creates
// (CDlgCalendar, which reads its "AK:Calendar" property block).
#pragma once
#include <windows.h>

#include "calcore.h"
#include "frame.h"
#include "genericcontrol.h"
#include "hostrt.h"

// A host date kept in a map (marked dates).
class CCalDate : public CObject {
public:
  explicit CCalDate(const HostDate& d) : value(d) {}
  HostDate value;
};

// A special-day rule: its type (1..6), the fields the type uses (the
// others 0) and its colours.
class SSpecialRule : public CObject {
public:
  int type = 0;
  cal::RuleFields fields;
  COLORREF background = 0;
  COLORREF text = 0;
};

class CCalendar : public CGenericControl {
  DECLARE_DYNAMIC(CCalendar)
public:
  // Style bits (AmbCalGetStyle / AmbCalSetStyle).
  enum : DWORD {
    StyleAutoSize = 0x0001, StyleDropDownChild = 0x0002, StyleEnableButtons = 0x0004,
    StyleEnableKeyboard = 0x0008, StyleEtchedLook = 0x0010, StyleMultipleSelection = 0x0020,
    StyleSelectExtra = 0x0040, StyleSelectSpecial = 0x0080, StyleShowExtra = 0x0100, StyleShowFocus = 0x0200,
    StyleShowGridlines = 0x0400, StyleShowSpecial = 0x0800, StyleAlternateButtons = 0x1000,
  };
  // Notifications.
  enum : WORD { NotifyFocus = 1, NotifyLostFocus = 2, NotifyMonth = 3, NotifyCloseUp = 8, NotifyNoMemory = 0xFFFF };
  // Messages to the host: a click / double click released on a day.
  enum : UINT { HostClick = 0x2006, HostDoubleClick = 0x2009 };
  // Mouse state bits (beside the base's disabled and hidden).
  enum : WORD { StateOutside = 0x04, StatePrevPressed = 0x08, StateNextPressed = 0x10, StateDaysPressed = 0x20 };
  // Timers.
  enum : UINT_PTR {
    TimerWeekForward = 500, TimerWeekBack = 501, TimerRepaint = 502, TimerNextMonth = 503,
    TimerPrevMonth = 504, TimerNextYear = 505, TimerPrevYear = 506,
  };

  CCalendar();
  ~CCalendar() override;

  // A calendar the library makes itself (class "AK:Calendar").
  BOOL Create(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, UINT id);

  // ---- Operations (each redraws only once created; update = 1 paints at once) ----
  BOOL SetProperties(const SPropCalendar& record);
  void ShowMonth(int year, int month, BOOL update);
  // FALSE for a date the host does not take.
  BOOL SetFocusDate(const HostDate& date, BOOL update);
  const HostDate& FocusDate() const { return m_focusDate; }
  int FocusCell() const { return m_nFocusCell; }
  // FALSE for an invalid date; an allocation failure notifies 0xFFFF.
  BOOL MarkDate(const HostDate& date, BOOL on, BOOL update);
  void ClearMarks(BOOL update);
  BOOL IsMarked(const HostDate& date) const;
  const CMapStringToOb& Marks() const { return m_marked; }
  // FALSE for a rule out of range (see cal::IsValidRule).
  BOOL SetRule(int type, const cal::RuleFields& fields, COLORREF text, COLORREF background, BOOL add, BOOL update);
  void ClearRules(BOOL update);
  // Whether a rule of any type matches the key fields of these values.
  BOOL MatchesRule(const cal::RuleFields& fields) const;
  const CMapStringToOb& Rules() const { return m_rules; }
  DWORD GetStyleBits() const;
  // Sets every flag in the mask (0x1000 first, then 0x0001 upward);
  // returns the previous bits.
  DWORD SetStyleBits(DWORD mask, BOOL on, BOOL update);
  COLORREF SetColor(int role, COLORREF color, BOOL redraw) override;
  int DisplayedYear() const { return m_nYear; }
  int DisplayedMonth() const { return m_nMonth; }
  const cal::Layout& Layout() const { return m_layout; }

  // Names shared by every calendar (month 1..12, weekday 1..7, Sunday
  // first); the calendars redraw.
  static void SetMonthNames(const CString (&names)[12]);
  static void SetWeekdayNames(const CString (&names)[7]);
  static const CString& MonthName(int month);
  static const CString& WeekdayName(int weekday);

  // ---- CGenericControl ----
  void AutoSize(BOOL resize) override;
  void RecalcMetrics() override;
  void PositionGrid() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  COLORREF DerivedColor(int role) const override;
  LRESULT OnCreate(CREATESTRUCTA* cs);

private:
  amb::LiveObject<CCalendar> live_{this};

  // ---- calendar.cpp ----
  bool IsSpecial(const cal::Ymd& date) const;
  const SSpecialRule* RuleFor(const cal::Ymd& date, int weekday) const;
  bool MayMark(const cal::Ymd& date, bool extra) const;
  bool Mark(const cal::Ymd& date, bool on);
  void MarkRange(const cal::Ymd& from, const cal::Ymd& to, bool restricted);
  cal::Ymd FocusYmd() const { return m_focus; }
  bool FocusOn(const cal::Ymd& date, BOOL update);
  void InvalidateCell(int cell);
  void InvalidateDate(const cal::Ymd& date);
  void RedrawAll(BOOL update);
  void SetMonth(const cal::Ymd& date);

  // ---- calinput.cpp ----
  LRESULT OnKeyDown(WPARAM key, LPARAM flags);
  void OnSelectionKey(WPARAM key, bool ctrl, bool shift);
  void StepMonths(int delta);
  void StepYears(int delta);
  void MoveDays(int days);
  void OnHomeEnd(bool end, bool ctrl, bool shift);
  void OnButtonDown(POINT p, bool doubleClick);
  void OnMouseMove(POINT p);
  void OnButtonUp(POINT p);
  void OnTimer(UINT_PTR id);
  void StopTimers(UINT_PTR from, UINT_PTR to);
  void StopMouse();
  bool IsSecondClick(POINT p);
  void OnSetFocus();
  void OnKillFocus();

  // ---- calpaint.cpp ----
  void OnPaint();
  void Paint(HDC target, const RECT& update);
  void RefreshRoles(HDC dc);
  void PaintTitle(HDC dc);
  void PaintHeader(HDC dc);
  void PaintButton(HDC dc, const cal::Rect& r, bool previous);
  void PaintDays(HDC dc, const RECT& update);
  void PaintGridlines(HDC dc);

  static const WORD RoleTable[16];

  BOOL m_bAlternateButtons = 0;
  BOOL m_bEtchedLook = 0;
  BOOL m_bSelectExtra = 1;
  BOOL m_bSelectSpecial = 1;
  BOOL m_bShowExtra = 1;
  BOOL m_bShowGridlines = 0;
  BOOL m_bShowSpecial = 0;
  HostDate m_anchorDate{};     // start of a Shift range; empty until set
  HostDate m_focusDate{};      // always at midnight
  cal::Ymd m_focus;            // the focus date's parts
  CMapStringToOb m_marked;     // date key -> CCalDate
  CMapStringToOb m_rules;      // rule key -> SSpecialRule
  cal::Layout m_layout;        // buttons, title, header, day area, cells
  cal::MonthGrid m_grid;       // the displayed month
  int m_nYear = 0, m_nMonth = 0;
  int m_nFocusCell = -1;       // -1 while no focus cell
  int m_nStartWeekday = 1;     // always Sunday
  DWORD m_lastPressTime = 0;   // the previous press in the day area, for
  POINT m_lastPress{};         //   double clicks the class style does not give
  bool m_bHaveLastPress = false;
};
