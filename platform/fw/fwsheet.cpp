// Property sheets over the system property sheet, and the colour dialog.
#include "fwdlg.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)
IMPLEMENT_DYNAMIC(CColorDialog, CObject)

INT_PTR FwBindDialog(CDialog* dialog, HWND window, WPARAM wParam, LPARAM lParam, bool modal);

namespace {
// A page's WM_INITDIALOG carries its PROPSHEETPAGE, whose lParam is the
// page object.
INT_PTR CALLBACK pageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message other than a WM_INITDIALOG with a page answers FALSE here, which leaves it to
  // default dialog processing.
  if (message != WM_INITDIALOG || !lParam) return FALSE;
  const PROPSHEETPAGEA* page = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
  // The PROPSHEETPAGEA received carries the lParam set in the constructor, which is the page
  // object to bind.
  return FwBindDialog(reinterpret_cast<CPropertyPage*>(page->lParam), window, wParam, lParam, false);
}
}  // namespace

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId, nullptr), m_psp() {
  m_psp.dwSize = sizeof m_psp;
  m_psp.dwFlags = PSP_DEFAULT;
  m_psp.hInstance = AfxGetResourceHandle();
  m_psp.pszTemplate = MAKEINTRESOURCEA(templateId);
  m_psp.pfnDlgProc = pageProc;
  // The page pointer travels in lParam so that pageProc can find the object.
  m_psp.lParam = reinterpret_cast<LPARAM>(this);
  if (captionId) {
    m_strCaption = AfxLoadString(captionId);
    m_psp.dwFlags |= PSP_USETITLE;
    // pszTitle points into m_strCaption, so the caption must stay unchanged while the sheet shows
    // the page.
    m_psp.pszTitle = m_strCaption;
  }
}

BOOL CPropertyPage::OnSetActive() {
  // Only the first activation after DoModal skips UpdateData(FALSE); later activations refill the
  // controls from the members.
  if (m_bFirstSetActive)
    m_bFirstSetActive = false;  // OnInitDialog has just filled the controls
  else
    UpdateData(FALSE);
  return TRUE;
}

// A failed UpdateData(TRUE) keeps the page active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::SetModified(BOOL changed) {
  HWND sheet = GetParent();
  if (sheet) ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd, 0);
}

// The sheet takes a page's answer from the SendMessage result (the page
// runs AfxWndProc) and, as with any dialog, from DWLP_MSGRESULT.
BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  switch (header->code) {
  case PSN_SETACTIVE:
    *result = OnSetActive() ? 0 : -1;
    break;
  case PSN_KILLACTIVE:
    *result = OnKillActive() ? FALSE : TRUE;
    break;
  case PSN_APPLY:
    if (OnApply()) {
      // Any one page that applies successfully makes DoModal answer IDOK.
      if (m_pSheet) m_pSheet->m_bApplied = true;
      *result = PSNRET_NOERROR;
    } else {
      *result = PSNRET_INVALID_NOCHANGEPAGE;
    }
    break;
  case PSN_RESET:
    OnCancel();
    *result = 0;
    break;
  default:
    return CDialog::OnNotify(wParam, lParam, result);
  }
  SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, *result);
  return TRUE;
}

CPropertySheet::CPropertySheet(const char* caption, HWND parent, UINT selectPage) : m_psh(), m_strCaption(caption) {
  m_psh.dwSize = sizeof m_psh;
  // PSH_NOAPPLYNOW removes the Apply button. PSH_PROPSHEETPAGE means ppsp holds full page
  // structures rather than page handles.
  m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
  m_psh.hwndParent = parent;
  m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  m_pages.push_back(page);
  // m_pSheet lets the page mark the sheet as applied when it handles PSN_APPLY.
  page->m_pSheet = this;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) AfxThrowNotSupportedException();
  return m_pages[index];
}

INT_PTR CPropertySheet::DoModal() {
  std::vector<PROPSHEETPAGEA> pages;
  pages.reserve(m_pages.size());
  for (CPropertyPage* page : m_pages) {
    // Reset on every run so that each page's first activation skips UpdateData(FALSE).
    page->m_bFirstSetActive = true;
    // Copies m_psp, so changes made to a page's m_psp after this point do not reach the current
    // run.
    pages.push_back(page->m_psp);
  }
  m_psh.hInstance = AfxGetResourceHandle();
  if (!m_psh.hwndParent) m_psh.hwndParent = GetActiveWindow();
  m_psh.pszCaption = m_strCaption;
  m_psh.nPages = static_cast<UINT>(pages.size());
  // pages is a local vector, which stays alive until PropertySheetA returns.
  m_psh.ppsp = pages.data();
  m_bApplied = false;
  static const auto propertySheet = AfxSystemFunction<decltype(&PropertySheetA)>("comctl32.dll", "PropertySheetA");
  INT_PTR result = propertySheet ? propertySheet(&m_psh) : -1;
  if (result < 0) return -1;
  // Past an error, the answer depends only on whether some page applied, not on PropertySheetA's
  // result.
  return m_bApplied ? IDOK : IDCANCEL;
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, HWND parent) : m_cc() {
  m_cc.lStructSize = sizeof m_cc;
  m_cc.hwndOwner = parent;
  m_cc.rgbResult = initial;
  // All dialogs share one static array of 16 custom colours, so colours the user defines carry
  // over to later dialogs in the process.
  m_cc.lpCustColors = GetSavedCustomColors();
  // An initial colour of 0 leaves CC_RGBINIT off, so that colour is not preselected.
  m_cc.Flags = flags | (initial ? CC_RGBINIT : 0);
}

INT_PTR CColorDialog::DoModal() {
  if (!m_cc.hwndOwner) m_cc.hwndOwner = GetActiveWindow();
  static const auto chooseColor = AfxSystemFunction<decltype(&ChooseColorA)>("comdlg32.dll", "ChooseColorA");
  // Answers IDCANCEL also when ChooseColorA cannot be found.
  return chooseColor && chooseColor(&m_cc) ? IDOK : IDCANCEL;
}

COLORREF* CColorDialog::GetSavedCustomColors() {
  static COLORREF custom[16] = {
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
  return custom;
}
