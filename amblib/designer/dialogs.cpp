// The small property dialogs: the calendars (700, 800), the spin field
// (101), the splitter (1200), font-name boxes (401) and directory boxes
// (601), and the data exchange every dialog shares.
#include "dialogs.h"

namespace amb::designer {

// ---- Data exchange ----------------------------------------------------------------

void DDX_Flag(CDataExchange* dx, int id, BOOL& flag) {
  int checked = flag != 0;
  DDX_Check(dx, id, checked);
  // Writing only on a change keeps a stored value such as 2 while the box still shows it checked;
  // once the user toggles the box, 0 or 1 is stored.
  if (dx->m_bSaveAndValidate && checked != (flag != 0)) flag = checked;
}

void DDX_Bit(CDataExchange* dx, int id, DWORD& bits, DWORD bit) {
  int checked = (bits & bit) != 0;
  DDX_Check(dx, id, checked);
  // Only `bit` is touched: with bits 0x5 and bit 0x4 unchecked, saving gives 0x1.
  if (dx->m_bSaveAndValidate) bits = checked ? (bits | bit) : (bits & ~bit);
}

void DDX_Choice(CDataExchange* dx, int firstId, LONG& stored, int shown) {
  int index = shown;
  DDX_Radio(dx, firstId, index);
  // A stored value the group cannot show exactly (a sort mode of 7 shown as index 0) survives
  // unless another button is chosen; -1, which DDX_Radio gives when no button is checked, also
  // leaves it.
  if (dx->m_bSaveAndValidate && index != shown && index >= 0) stored = index;
}

CString ColorText(COLORREF color) {
  CString text;
  // RGB(255, 128, 0) gives "255, 128, 0".
  text.Format("%u, %u, %u", unsigned(GetRValue(color)), unsigned(GetGValue(color)), unsigned(GetBValue(color)));
  return text;
}

// ---- Calendars ------------------------------------------------------------------------

CCalendarDialog::CCalendarDialog(SPropCalendar& calendar, HWND owner)
    : CDialog(IDD_Calendar, owner), m_calendar(calendar), m_combo(nullptr) {}

// m_calendar refers into combo.m_calendar, so the calendar settings edited here land in the combo
// record.
CCalendarDialog::CCalendarDialog(SPropComboCal& combo, HWND owner)
    : CDialog(IDD_CalendarDropDown, owner), m_calendar(combo.m_calendar), m_combo(&combo) {}

BOOL CCalendarDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Runs after the base call, whose first data exchange has set the radio buttons this reads.
  EnableStaticText();
  return TRUE;
}

// Each check box has its own flag; the ids do not follow the captions.
void CCalendarDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Flag(dx, IDC_CalAlternateButtons, m_calendar.m_bAlternateButtons);
  DDX_Flag(dx, IDC_CalEnableButtons, m_calendar.m_bEnableButtons);
  DDX_Flag(dx, IDC_CalEnableKeyboard, m_calendar.m_bEnableKeyboard);
  DDX_Flag(dx, IDC_CalEtchedLook, m_calendar.m_bEtchedLook);
  // Dialog 800 has no boxes for these three, so a combo record keeps them as loaded.
  if (!m_combo) {
    DDX_Flag(dx, IDC_CalMultipleSelection, m_calendar.m_bMultipleSelection);
    DDX_Flag(dx, IDC_CalSelectExtra, m_calendar.m_bSelectExtra);
    DDX_Flag(dx, IDC_CalSelectSpecial, m_calendar.m_bSelectSpecial);
  }
  DDX_Flag(dx, IDC_CalShowExtra, m_calendar.m_bShowExtra);
  DDX_Flag(dx, IDC_CalShowFocus, m_calendar.m_bShowFocus);
  DDX_Flag(dx, IDC_CalShowGridlines, m_calendar.m_bShowGridlines);
  DDX_Flag(dx, IDC_CalShowSpecial, m_calendar.m_bShowSpecial);
  // Radio 0 is the current date and 1 the static date; any stored mode other than StaticDate shows
  // as 0, and the mode is rewritten, as the chosen index, only when the user switches buttons.
  DDX_Choice(dx, IDC_CalCurrentDate, m_calendar.m_nInitialDateMode,
             m_calendar.m_nInitialDateMode == SPropCalendar::StaticDate ? 1 : 0);
  DDX_Text(dx, IDC_CalStaticText, m_calendar.m_strStaticDate);
  if (m_combo) {
    DDX_Flag(dx, IDC_CalEditable, m_combo->m_bEditable);
    DDX_Text(dx, IDC_CalPicture, m_combo->m_strPicture);
    // An over-long picture fails the exchange with the framework's message, and the dialog stays
    // open.
    DDV_MaxChars(dx, m_combo->m_strPicture, 256);
  }
}

BOOL CCalendarDialog::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
  case IDC_CalCurrentDate:
  case IDC_CalStaticDate:
    // Switching the radio group enables or disables the date text at once.
    EnableStaticText();
    return FALSE;
  case IDC_Help:
    return TRUE;  // the library ships no help file: nothing to show
  }
  return FALSE;
}

// The date text matters only for a static initial date.
void CCalendarDialog::EnableStaticText() {
  ::EnableWindow(GetDlgItem(IDC_CalStaticText), IsDlgButtonChecked(IDC_CalStaticDate) == BST_CHECKED);
}

// ---- Spin field ------------------------------------------------------------------------

void CSpinFieldDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_SpinMinimum, m_settings.minimum);
  DDX_Text(dx, IDC_SpinMaximum, m_settings.maximum);
  // The minimum cannot lie above the maximum just taken.
  DDV_MinMaxInt(dx, m_settings.maximum, m_settings.minimum, INT_MAX);
  DDX_Text(dx, IDC_SpinIncrement, m_settings.increment);
  DDX_Text(dx, IDC_SpinAdjust, m_settings.adjust);
  // 10^d must stay within what the spin field computes with.
  DDV_MinMaxInt(dx, m_settings.adjust, spin::MinAdjust, spin::MaxAdjust);
}

// ---- Splitter ----------------------------------------------------------------------------

void CSplitterDialog::DoDataExchange(CDataExchange* dx) {
  LONG orientation = m_record.orientation;
  // Any non-zero orientation shows as vertical and is kept as stored unless the user picks
  // horizontal, which writes 0.
  DDX_Choice(dx, IDC_SplitHorizontal, orientation, orientation != 0 ? 1 : 0);
  m_record.orientation = WORD(orientation);
  DDX_Flag(dx, IDC_SplitDisplay, m_record.displayHandle);
  DDX_Flag(dx, IDC_SplitInvert, m_record.invertWhenDragging);
}

// ---- Font-name boxes ---------------------------------------------------------------------

void CFontNameDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Flag(dx, IDC_FontPrinter, m_choice.printer);
  DDX_Flag(dx, IDC_FontScreen, m_choice.screen);
  // Checked on save only, after both flags are taken; Fail keeps the dialog open after the
  // message.
  if (dx->m_bSaveAndValidate && !m_choice.printer && !m_choice.screen) {
    AfxMessageBox("Choose printer fonts, screen fonts or both.", MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
  }
}

// ---- Directory boxes ---------------------------------------------------------------------

void CDirectoryDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_DirPath, m_path);
  // MAX_PATH - 1 leaves room for the terminator in a MAX_PATH buffer.
  DDV_MaxChars(dx, m_path, MAX_PATH - 1);
}

} // namespace amb::designer
