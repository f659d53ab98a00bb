// The calendar combo box: creation, its children's notifications, the
// drop-down, and the field's date keys.
#include "combocal.h"

#include <vector>

#include "controlclass.h"
#include "hostdates.h"
#include "hostnum.h"
#include "propblob.h"

IMPLEMENT_DYNAMIC(CComboCal, CWnd)

namespace {
// The 16-bit colour message (type in the high word of lParam), which
// Win32 headers no longer name.
constexpr UINT WM_CTLCOLOR_16 = 0x0019;
} // namespace

WORD CEditDate::CharCode(UINT ch) const {
  switch (ch) {
  case '+':
    return 2;
  case '-':
    return 3;
  case 'T':
  case 't':
    return 1;
  }
  return 0;
}

CComboCal::CComboCal() = default;

CComboCal::~CComboCal() {
  delete m_pEdit;
  delete m_pButton;
  delete m_pCalendar;
}

// ---- Creation ----

LRESULT CComboCal::OnCreate(CREATESTRUCTA* cs) {
  if (Default() == -1) return -1;
  if (!m_hNotifyWnd) m_hNotifyWnd = cs->hwndParent;
  SPropComboCal record;
  m_pEdit = new CEditDate;
  m_pButton = new CCmbBtn;
  m_pCalendar = new CCalendar;
  CRect client;
  GetClientRect(&client);
  m_pEdit->Create(amb::ComboFieldStyle(), client, m_hWnd, 0);
  m_pButton->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, m_hWnd, 0);
  m_pCalendar->NotifyWindow(m_hWnd);
  m_pCalendar->Create(0, WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, CRect(), m_hWnd, 0);
  amb::LoadCreationRecord(m_hWnd, cs, "AK:CalendarComboBox", record, "CComboCal::OnCreate()");
  SetProperties(record);
  Layout();
  m_bCreated = 1;
  return 0;
}

BOOL CComboCal::SetProperties(const SPropComboCal& r) {
  try {
    if (CCalendar* cal = Calendar()) {
      cal->SetProperties(r.m_calendar);
      // The pop-up needs its grid size before it first drops down.
      cal->AutoSize(TRUE);
      // Its set-up notifications are answered here, at once.
      MSG msg;
      while (PeekMessageA(&msg, m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        if (HWND(msg.lParam) != cal->m_hWnd) DispatchMessageA(&msg);
    }
    SetEditable(r.m_bEditable, FALSE);
    SetPicture(r.m_strPicture);
    if (r.m_calendar.m_nInitialDateMode == SPropCalendar::StaticDate && r.m_calendar.m_strStaticDate.IsEmpty())
      ::SetWindowTextA(Field(), "");
    return 1;
  } catch (CException* e) {
    e->Delete();
  }
  OutputDebugStringA("CComboCal::SetProperties() - Unable to assign run-time settings.\n");
  return 0;
}

void CComboCal::OnDestroy() {
  m_bCreated = 0;
  amb::DestroyComboParts(m_pEdit, m_pButton, m_pCalendar);
}

// ---- Settings ----

BOOL CComboCal::SetEditable(BOOL editable, BOOL redraw) {
  BOOL old = m_bEditable;
  m_bEditable = editable;
  if (HWND field = Field()) ::SendMessageA(field, EM_SETREADONLY, editable ? FALSE : TRUE, 0);
  Layout();
  Invalidate(TRUE);
  if (redraw) UpdateWindow();
  return old;
}

CString CComboCal::SetPicture(const char* picture) {
  CString old = m_strPicture;
  m_strPicture = picture ? picture : "";
  if (CCalendar* cal = Calendar()) ShowDate(cal->FocusDate());
  return old;
}

// The date in the field, formatted with the picture.
void CComboCal::ShowDate(const HostDate& date) {
  std::vector<char> text(64);
  LONG length;
  while ((length = HostFormatDateTime(date, m_strPicture, text.data(), LONG(text.size()))) < 0 &&
         text.size() < 0x100000)
    text.resize(text.size() * 4);
  ::SetWindowTextA(Field(), length < 0 ? "" : text.data());
}

// The field's date; today when its text does not read as one.
HostDate CComboCal::FieldDate() const {
  CString text = m_pEdit ? m_pEdit->GetWindowText() : CString();
  HostDate date{};
  cal::Ymd parts;
  if (HostDateFromText(&date, text) && caldate::Parts(date, parts)) return date;
  return caldate::Today();
}

void CComboCal::Layout() {
  amb::LayoutComboChildren(m_hWnd, Field(), Button(), m_bEditable != FALSE);
  if (CCalendar* cal = Calendar()) amb::PlaceDropDown(m_hWnd, cal->m_hWnd);
}

// ---- Dropping down ----

void CComboCal::DropDown() {
  CCalendar* cal = Calendar();
  if (cal && HostFocusMayMove(m_hWnd, m_bEditable, 0) == 1) {
    cal->SetFocusDate(FieldDate(), TRUE);
    Layout();
    cal->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    m_bDroppedDown = 1;
    cal->SetFocus();
  }
  Notify(CBN_DROPDOWN);
}

// ---- Children ----

BOOL CComboCal::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND from = HWND(lParam);
  WORD code = HIWORD(wParam);
  if (!from) return FALSE;
  if (from == Button()) {
    if (code == CBN_DROPDOWN) DropDown();
  } else if (m_pCalendar && from == m_pCalendar->m_hWnd) {
    OnCalendarCode(code);
  } else if (from == Field()) {
    OnFieldCode(code);
  } else {
    return FALSE;
  }
  return TRUE;
}

void CComboCal::OnCalendarCode(WORD code) {
  CCalendar* cal = Calendar();
  switch (code) {
  case CCalendar::NotifyFocus:
    if (cal) ShowDate(cal->FocusDate());
    Notify(1);
    break;
  case CCalendar::NotifyLostFocus:
  case CCalendar::NotifyMonth:
    Notify(code);
    break;
  case CCalendar::NotifyCloseUp:
    // While it is open, taking the focus back closes it: the calendar,
    // losing the focus, hides itself and reports the close-up once more,
    // which then goes to the owner, once for each drop-down.
    if (cal && cal->IsWindowVisible()) {
      SetFocus();
    } else if (m_bDroppedDown) {
      m_bDroppedDown = 0;
      Notify(CBN_CLOSEUP);
    }
    break;
  }
}

void CComboCal::OnFieldCode(WORD code) {
  if (code == EN_CHANGE) {
    HostSetEditFlag(m_hWnd, TRUE);
    return;
  }
  if (code == CBN_DROPDOWN) {
    DropDown();
    return;
  }
  if (code < 1 || code > 3) return;
  HostDate date = code == 1 ? caldate::Today() : FieldDate();
  if (code != 1 && !HostNumberAdd(&date, date, code == 2 ? 1 : -1)) return;  // past 0001-01-01 or 9999-12-31
  cal::Ymd parts;
  HostDate midnight{};
  if (!caldate::Parts(date, parts) || !caldate::Make(parts, midnight)) return;
  ShowDate(midnight);
  Notify(1);
}

// ---- Messages ----

HBRUSH CComboCal::OnCtlColor(HDC dc, HWND, UINT type) {
  HBRUSH brush = amb::ForwardCtlColor(m_hWnd, dc, type, "CComboCal");
  if (type == CTLCOLOR_EDIT && (m_wState & StateDisabled)) SetTextColor(dc, m_roles.Get(amb::ComboDisabledText));
  return brush;
}

void CComboCal::OnSetFont(HFONT font, BOOL redraw) {
  m_hFont = font;
  for (HWND child : {Field(), Button(), Calendar() ? Calendar()->m_hWnd : nullptr})
    if (child) ::SendMessageA(child, WM_SETFONT, WPARAM(font), redraw);
  if (!m_bCreated) return;
  Layout();
  Invalidate(TRUE);
  UpdateWindow();
}

void CComboCal::OnSetFocus(HWND previous) {
  if (!m_pEdit || !m_pEdit->m_hWnd) return;
  m_pEdit->m_hPrevFocus = previous;
  m_pEdit->SetFocus();
}

LRESULT CComboCal::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_DESTROY:
    OnDestroy();
    return Default();
  case WM_GETTEXT:
  case WM_GETTEXTLENGTH:
  case WM_SETTEXT:
    return Field() ? ::SendMessageA(Field(), message, wParam, lParam) : 0;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_ERASEBKGND:
    return 1;
  case WM_PAINT:
    amb::PaintCombo(m_hWnd, m_roles);
    return 0;
  case WM_PRINTCLIENT:
    amb::PrintCombo(m_hWnd, HDC(wParam), m_roles);
    return 0;
  case WM_CTLCOLOR_16:
    return LRESULT(OnCtlColor(HDC(wParam), nullptr, HIWORD(lParam)));
  case WM_ENABLE:
    m_wState = wParam ? WORD(m_wState & ~StateDisabled) : WORD(m_wState | StateDisabled);
    Invalidate(TRUE);
    UpdateWindow();
    return 0;
  case WM_SETFONT:
    OnSetFont(HFONT(wParam), BOOL(lParam));
    return 0;
  case WM_GETFONT:
    return LRESULT(m_hFont);
  case WM_SETFOCUS:
    OnSetFocus(HWND(wParam));
    return 0;
  case WM_LBUTTONDOWN:
    if (::GetFocus() != m_hWnd && !::IsChild(m_hWnd, ::GetFocus())) SetFocus();
    return 0;
  case WM_CANCELMODE:
    Default();
    if (GetCapture() == m_hWnd) ReleaseCapture();
    return 0;
  case WM_WINDOWPOSCHANGED: {
    LRESULT r = Default();
    if (m_bCreated) Layout();
    return r;
  }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
