// The calendar's object: its state and the operations the exported
// functions, the combo box and the input handlers use.
#include "calendar.h"

#include <algorithm>
#include <vector>

#include "controlclass.h"
#include "hostdates.h"
#include "library.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CCalendar, CGenericControl)

// Roles: 0 background, 1 day cells, 2 extra days, 3 title band, 4 marked
// days, 5-8 buttons (face, highlight, shadow, arrow), 9 day text, 10
// header text, 11 extra-day text, 12 disabled text, 13 title text, 14
// marked-day text, 15 frame lines.
const WORD CCalendar::RoleTable[16] = {
    amb::DerivedRole, COLOR_WINDOW,     amb::DerivedRole,   COLOR_BTNFACE,    COLOR_HIGHLIGHT, COLOR_BTNFACE,
    COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNTEXT,     COLOR_WINDOWTEXT, amb::DerivedRole, COLOR_GRAYTEXT,
    COLOR_GRAYTEXT,   amb::DerivedRole, COLOR_HIGHLIGHTTEXT, COLOR_WINDOWFRAME};

namespace {

// The names every calendar shows, loaded on first use.
struct Names {
  // Slot 0 holds the placeholder for out-of-range numbers, so months 1..12 and weekdays 1..7 index
  // the arrays directly.
  CString months[13];
  CString weekdays[8];
  bool loaded = false;
};
Names& names() {
  static Names n;
  // The names are loaded from string resources on the first call; later calls return the same
  // static object.
  if (!n.loaded) {
    n.months[0] = "NULL MONTH";
    n.weekdays[0] = "NULL WEEKDAY";
    for (int i = 1; i <= 12; ++i) n.months[i] = amb::LoadText(IDS_MonthFirst + i - 1);
    for (int i = 1; i <= 7; ++i) n.weekdays[i] = amb::LoadText(IDS_WeekdayFirst + i - 1);
    n.loaded = true;
  }
  return n;
}

// Every calendar alive, to redraw them when the names change.
std::vector<CCalendar*>& calendars() {
  // The pointers are not owned: each CCalendar adds itself when constructed and removes itself
  // when destroyed.
  static std::vector<CCalendar*> all;
  return all;
}

} // namespace

CCalendar::CCalendar() : CGenericControl(RoleTable, 16) { calendars().push_back(this); }

CCalendar::~CCalendar() {
  auto& all = calendars();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

BOOL CCalendar::Create(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, UINT id) {
  // The window class is registered on demand before CreateEx uses its name.
  amb::EnsureInnerClass("AK:Calendar");
  return CreateEx(exStyle, "AK:Calendar", "", style, rect, parent, id);
}

COLORREF CCalendar::DerivedColor(int role) const {
  // Extra days (2) follow the day cells (1), and header and title text (10, 13) follow the day
  // text (9). Role 0 and any other role get the system window colour.
  switch (role) {
  case 2:
    return GetColor(1);
  case 10:
  case 13:
    return GetColor(9);
  }
  return GetSysColor(COLOR_WINDOW);
}

COLORREF CCalendar::SetColor(int role, COLORREF color, BOOL redraw) {
  // A role that roles_ rejects returns CLR_INVALID and nothing is stored.
  if (!roles_.Has(role)) return CLR_INVALID;
  COLORREF old = GetColor(role);
  StoreColor(role, color);
  if (redraw) RedrawAll(TRUE);
  return old;
}

// ---- Names ----

const CString& CCalendar::MonthName(int month) { return names().months[month >= 1 && month <= 12 ? month : 0]; }
// Out-of-range numbers give the placeholder in slot 0.
const CString& CCalendar::WeekdayName(int weekday) {
  return names().weekdays[weekday >= 1 && weekday <= 7 ? weekday : 0];
}

void CCalendar::SetMonthNames(const CString (&list)[12]) {
  // names() runs before the copy, so the first-use resource load cannot later overwrite these
  // names.
  Names& n = names();
  for (int i = 0; i < 12; ++i) n.months[i + 1] = list[i];
  // Calendars without a window yet are skipped.
  for (CCalendar* c : calendars())
    if (c->m_bCreated) c->RedrawAll(TRUE);
}

void CCalendar::SetWeekdayNames(const CString (&list)[7]) {
  Names& n = names();
  for (int i = 0; i < 7; ++i) n.weekdays[i + 1] = list[i];
  for (CCalendar* c : calendars())
    if (c->m_bCreated) c->RedrawAll(TRUE);
}

// ---- Creation and settings ----

LRESULT CCalendar::OnCreate(CREATESTRUCTA* cs) {
  // The base handles WM_CREATE first; its -1 aborts creation before any calendar state is set.
  if (CGenericControl::WindowProc(WM_CREATE, 0, LPARAM(cs)) == -1) return -1;
  SetProperties(SPropCalendar());
  // AutoSize acts only when m_bAutoSize is exactly 1 and the window exists.
  AutoSize(m_bAutoSize);
  SetCreated(1);
  RecalcMetrics();
  HostDate today = caldate::Today();
  cal::Ymd t;
  if (caldate::Parts(today, t)) ShowMonth(t.year, t.month, FALSE);
  SetFocusDate(today, FALSE);
  return 0;
}

BOOL CCalendar::SetProperties(const SPropCalendar& r) {
  try {
    PropertiesSet(r);
    m_bAlternateButtons = r.m_bAlternateButtons;
    m_bEtchedLook = r.m_bEtchedLook;
    m_bSelectExtra = r.m_bSelectExtra;
    m_bSelectSpecial = r.m_bSelectSpecial;
    m_bShowExtra = r.m_bShowExtra;
    m_bShowGridlines = r.m_bShowGridlines;
    m_bShowSpecial = r.m_bShowSpecial;
    HostDate initial = caldate::Today();
    HostDate parsed{};
    // The static date replaces today only when the text parses and the result also splits into
    // year, month and day.
    if (r.m_nInitialDateMode == SPropCalendar::StaticDate && HostDateFromText(&parsed, r.m_strStaticDate)) {
      cal::Ymd d;
      if (caldate::Parts(parsed, d)) initial = parsed;
    }
    cal::Ymd d;
    if (caldate::Parts(initial, d)) ShowMonth(d.year, d.month, FALSE);
    SetFocusDate(initial, FALSE);
    if (m_bCreated) {
      AutoSize(m_bAutoSize);
      RedrawAll(FALSE);
    }
    return 1;
  } catch (CException* e) {
    e->Delete();
  }
  OutputDebugStringA("CCalendar::SetProperties() - Unable to assign run-time settings.\n");
  return 0;
}

DWORD CCalendar::GetStyleBits() const {
  // Every non-zero flag adds its bit; m_bSelectExtra and m_bShowExtra alone give 0x0140.
  const std::pair<DWORD, BOOL> flags[] = {
      {StyleAutoSize, m_bAutoSize},         {StyleDropDownChild, m_bDropDownChild},
      {StyleEnableButtons, m_bEnableButtons}, {StyleEnableKeyboard, m_bEnableKeyboard},
      {StyleEtchedLook, m_bEtchedLook},     {StyleMultipleSelection, m_bMultipleSelection},
      {StyleSelectExtra, m_bSelectExtra},   {StyleSelectSpecial, m_bSelectSpecial},
      {StyleShowExtra, m_bShowExtra},       {StyleShowFocus, m_bShowFocus},
      {StyleShowGridlines, m_bShowGridlines}, {StyleShowSpecial, m_bShowSpecial},
      {StyleAlternateButtons, m_bAlternateButtons}};
  DWORD bits = 0;
  for (const auto& f : flags)
    if (f.second) bits |= f.first;
  return bits;
}

DWORD CCalendar::SetStyleBits(DWORD mask, BOOL on, BOOL update) {
  DWORD old = GetStyleBits();
  // Any non-zero on is stored as 1, which AutoSize's test for exactly 1 needs.
  BOOL value = on ? 1 : 0;
  // flags[i] pairs with bits[i], so a new style needs an entry at the same place in both arrays.
  BOOL* const flags[] = {&m_bAlternateButtons, &m_bAutoSize,    &m_bDropDownChild,     &m_bEnableButtons,
                         &m_bEnableKeyboard,   &m_bEtchedLook,  &m_bMultipleSelection, &m_bSelectExtra,
                         &m_bSelectSpecial,    &m_bShowExtra,   &m_bShowFocus,         &m_bShowGridlines,
                         &m_bShowSpecial};
  const DWORD bits[] = {StyleAlternateButtons, StyleAutoSize,    StyleDropDownChild,     StyleEnableButtons,
                        StyleEnableKeyboard,   StyleEtchedLook,  StyleMultipleSelection, StyleSelectExtra,
                        StyleSelectSpecial,    StyleShowExtra,   StyleShowFocus,         StyleShowGridlines,
                        StyleShowSpecial};
  for (size_t i = 0; i < sizeof bits / sizeof bits[0]; ++i)
    if (mask & bits[i]) *flags[i] = value;
  if (m_bCreated) {
    // Only turning auto-size on resizes the window; clearing it leaves the size as it is.
    if ((mask & StyleAutoSize) && m_bAutoSize) AutoSize(1);
    RedrawAll(update);
  }
  return old;
}

// ---- Layout ----

void CCalendar::RecalcMetrics() {
  CGenericControl::RecalcMetrics();
  PositionGrid();
}

void CCalendar::PositionGrid() {
  CRect client;
  GetClientRect(&client);
  m_layout = cal::ComputeLayout(client.Width(), client.Height(), m_nBaseCellWidth, m_nBaseCellHeight);
  m_rcGrid.SetRect(m_layout.grid.left, m_layout.grid.top, m_layout.grid.right, m_layout.grid.bottom);
}

void CCalendar::AutoSize(BOOL resize) {
  if (resize != 1 || !m_hWnd) return;
  // A cell width of 0 means no layout has been computed yet, and AutoSizeOf needs the cell sizes.
  if (m_layout.cellWidth == 0) PositionGrid();
  int width, height;
  cal::AutoSizeOf(m_layout, width, height);
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The new client size changes the layout, so the metrics are recalculated once the calendar is
  // created.
  if (m_bCreated) RecalcMetrics();
}

// ---- Month and focus ----

void CCalendar::SetMonth(const cal::Ymd& date) {
  m_nYear = date.year;
  m_nMonth = date.month;
  // The grid is built from the host's weekday of the month's 1st; the day of the date is ignored.
  m_grid = cal::MonthGrid::Make(date.year, date.month, caldate::Weekday({date.year, date.month, 1}));
}

void CCalendar::ShowMonth(int year, int month, BOOL update) {
  // Showing the month already shown does nothing: no redraw and no notification 3.
  if (year == m_nYear && month == m_nMonth) return;
  if (!cal::IsValid({year, month, 1})) return;
  SetMonth({year, month, 1});
  // The old cell number means nothing in the new grid; FocusOn sets it again.
  m_nFocusCell = -1;
  RedrawAll(update);
  Notify(NotifyMonth);
}

BOOL CCalendar::SetFocusDate(const HostDate& date, BOOL update) {
  cal::Ymd d;
  if (!caldate::Parts(date, d)) return FALSE;
  return FocusOn(d, update) ? TRUE : FALSE;
}

// Moves the focus (and, in single selection, the mark) to the date,
// showing its month; notifies 1.
bool CCalendar::FocusOn(const cal::Ymd& date, BOOL update) {
  HostDate midnight;
  // A date the host cannot make fails before anything changes.
  if (!caldate::Make(date, midnight)) return false;
  bool extra = date.year != m_nYear || date.month != m_nMonth;
  cal::Ymd old = m_focus;
  bool hadFocus = cal::IsValid(old);
  // A date outside the displayed month brings its month into view first, so CellOf below finds a
  // cell.
  if (extra) ShowMonth(date.year, date.month, FALSE);
  if (hadFocus) InvalidateDate(old);
  m_focusDate = midnight;
  m_focus = date;
  m_nFocusCell = m_grid.CellOf(date);
  InvalidateCell(m_nFocusCell);
  if (!m_bMultipleSelection) {
    // In single selection the mark follows the focus, and the old date is unmarked unless it is
    // the same date.
    if (hadFocus && !(old == date)) Mark(old, false);
    // The focus day is in the displayed month now: only the special-day
    // restriction can keep it unmarked.
    if (MayMark(date, false)) Mark(date, true);
  }
  if (m_bCreated && update) UpdateWindow();
  Notify(NotifyFocus);
  return true;
}

// ---- Marks ----

bool CCalendar::IsSpecial(const cal::Ymd& date) const {
  return !m_rules.IsEmpty() && RuleFor(date, caldate::Weekday(date)) != nullptr;
}

const SSpecialRule* CCalendar::RuleFor(const cal::Ymd& date, int weekday) const {
  if (m_rules.IsEmpty()) return nullptr;
  // Keys are tried in type order 1 to 6 and the first stored one wins, so a one-date rule
  // overrides a weekly rule on the same day.
  for (const std::string& key : cal::LookupKeys(date, weekday)) {
    CObject* rule;
    if (m_rules.Lookup(key.c_str(), rule)) return static_cast<const SSpecialRule*>(rule);
  }
  return nullptr;
}

bool CCalendar::MayMark(const cal::Ymd& date, bool extra) const {
  // Days of neighbouring months need Select extra; special days need Select special.
  if (extra && !m_bSelectExtra) return false;
  if (!m_bSelectSpecial && IsSpecial(date)) return false;
  return true;
}

// Marks or unmarks a midnight date; false when no memory was left.
bool CCalendar::Mark(const cal::Ymd& date, bool on) {
  HostDate d;
  if (!caldate::Make(date, d)) return false;
  return MarkDate(d, on, FALSE) != FALSE;
}

BOOL CCalendar::MarkDate(const HostDate& date, BOOL on, BOOL update) {
  std::string key = caldate::Key(date);
  cal::Ymd d;
  // An empty key, or a date that does not split into parts, gives FALSE with no change.
  if (key.empty() || !caldate::Parts(date, d)) return FALSE;
  if (on) {
    CCalDate* copy = nullptr;
    try {
      copy = new CCalDate(date);
      // Keyed by the date key, so marking a date twice keeps one entry.
      m_marked.SetAt(key.c_str(), copy);
    } catch (CMemoryException* e) {
      // On allocation failure the new copy is deleted, 0xFFFF is notified and FALSE is returned.
      e->Delete();
      delete copy;
      Notify(NotifyNoMemory);
      return FALSE;
    }
  } else {
    m_marked.RemoveKey(key.c_str());
  }
  // Only the date's cell is repainted, and nothing when the date is not on the displayed grid.
  InvalidateDate(d);
  if (m_bCreated && update) UpdateWindow();
  return TRUE;
}

void CCalendar::ClearMarks(BOOL update) {
  m_marked.RemoveAll();
  RedrawAll(update);
}

BOOL CCalendar::IsMarked(const HostDate& date) const {
  std::string key = caldate::Key(date);
  CObject* found;
  return !key.empty() && m_marked.Lookup(key.c_str(), found);
}

// Every date from the earlier to the later of the two.
void CCalendar::MarkRange(const cal::Ymd& a, const cal::Ymd& b, bool restricted) {
  cal::Ymd from = a, to = b;
  // Marking from the 15th to the 10th marks the 10th through the 15th.
  if (cal::DaysBetween(from, to) < 0) std::swap(from, to);
  // The loop stops after to, or when stepping past 9999-12-31 gives an invalid date.
  for (cal::Ymd d = from; cal::IsValid(d); d = cal::AddDays(d, 1)) {
    bool extra = d.year != m_nYear || d.month != m_nMonth;
    if (!restricted || MayMark(d, extra)) Mark(d, true);
    if (d == to) break;
  }
}

// ---- Rules ----

BOOL CCalendar::SetRule(int type, const cal::RuleFields& given, COLORREF text, COLORREF background, BOOL add,
                        BOOL update) {
  if (!cal::IsValidRule(type, given)) return FALSE;
  // Unused fields are zeroed, so the stored key matches the keys LookupKeys builds for a date.
  cal::RuleFields fields = cal::FieldsForType(type, given);
  std::string key = cal::RuleKey(fields);
  if (add) {
    SSpecialRule* rule = nullptr;
    try {
      rule = new SSpecialRule;
      rule->type = type;
      rule->fields = fields;
      rule->text = text;
      rule->background = background;
      // A rule with the same key replaces the stored one, so adding a weekly Monday again changes
      // its colours.
      m_rules.SetAt(key.c_str(), rule);
    } catch (CMemoryException* e) {
      e->Delete();
      delete rule;
      Notify(NotifyNoMemory);
      return FALSE;
    }
  } else {
    // Removal needs only the key fields; the colours are ignored.
    m_rules.RemoveKey(key.c_str());
  }
  // A rule can affect many cells, so the whole calendar is redrawn.
  RedrawAll(update);
  return TRUE;
}

void CCalendar::ClearRules(BOOL update) {
  m_rules.RemoveAll();
  RedrawAll(update);
}

BOOL CCalendar::MatchesRule(const cal::RuleFields& f) const {
  if (m_rules.IsEmpty()) return FALSE;
  for (int type = 1; type <= 6; ++type) {
    CObject* rule;
    // Projects the caller's fields onto each type in turn; unlike RuleFor, the weekday and week
    // come from the caller, not from a date.
    if (m_rules.Lookup(cal::RuleKey(cal::FieldsForType(type, f)).c_str(), rule)) return TRUE;
  }
  return FALSE;
}

// ---- Redrawing ----

void CCalendar::InvalidateCell(int cell) {
  if (!m_bCreated || cell < 0 || cell >= cal::Cells) return;
  cal::Rect r = m_layout.Cell(cell);
  // The rectangle is grown one pixel on every side to cover the cell's gridlines; FALSE leaves the
  // background unerased.
  RECT rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
  InvalidateRect(&rect, FALSE);
}

void CCalendar::InvalidateDate(const cal::Ymd& date) { InvalidateCell(m_grid.CellOf(date)); }

void CCalendar::RedrawAll(BOOL update) {
  if (!m_bCreated) return;
  Invalidate(FALSE);
  if (update) UpdateWindow();
}
