// The calendar combo box: creation, its children's notifications, the
// drop-down, and the field's date keys. The combo frame answers the
// messages every combo box shares.
#include "combocal.h"

#include <vector>

#include "controlclass.h"
#include "hostdates.h"
#include "hostnum.h"
#include "propblob.h"

IMPLEMENT_DYNAMIC(CComboCal, CComboFrame)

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

CComboCal::CComboCal() : CComboFrame("CComboCal", FALSE) {}

// ---- Creation ----

LRESULT CComboCal::OnCreate(CREATESTRUCTA* cs) {
  if (!BeginCreate(cs)) return -1;
  SPropComboCal record;
  auto* edit = new CEditDate;
  auto* calendar = new CCalendar;
  SetChildren(edit, calendar);
  CRect client;
  GetClientRect(&client);
  edit->Create(amb::ComboFieldStyle(), client, m_hWnd, 0);
  CreateButton();
  calendar->NotifyWindow(m_hWnd);
  calendar->Create(0, WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, CRect(), m_hWnd, 0);
  amb::LoadCreationRecord(m_hWnd, cs, "AK:CalendarComboBox", record, "CComboCal::OnCreate()");
  SetProperties(record);
  m_bCreated = 1;
  Layout();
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

// ---- Settings ----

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
  CString text = FieldObject() ? FieldObject()->GetWindowText() : CString();
  HostDate date{};
  cal::Ymd parts;
  if (HostDateFromText(&date, text) && caldate::Parts(date, parts)) return date;
  return caldate::Today();
}

// ---- Dropping down ----

// The calendar opens at the field's date.
void CComboCal::PrepareDropDown() { Calendar()->SetFocusDate(FieldDate(), TRUE); }

// ---- Children ----

void CComboCal::OnDropDownCode(WORD code) {
  switch (code) {
  case CCalendar::NotifyFocus:
    ShowDate(Calendar()->FocusDate());
    Notify(1);
    break;
  case CCalendar::NotifyLostFocus:
  case CCalendar::NotifyMonth:
    Notify(code);
    break;
  case CCalendar::NotifyCloseUp:
    PassCloseUp();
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
