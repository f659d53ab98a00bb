// The combo frame and the list-view combo box: creation, the children's
// notifications, dropping down and closing up.
#include "lvcombo.h"

#include "controlclass.h"
#include "hostrt.h"
#include "propblob.h"

namespace {
// The 16-bit colour message (type in the high word of lParam), which
// Win32 headers no longer name.
constexpr UINT WM_CTLCOLOR_16 = 0x0019;
// Posted to the combo's own window for the host: a close-up (a click) and
// a change of the field's text.
constexpr UINT HostClick = 0x2006;
constexpr UINT HostEdited = 0x2004;
constexpr SIZE DropDownSize = {350, 250};
} // namespace

// ---- The frame: creation ----

CComboCtrl::CComboCtrl() = default;

CComboCtrl::~CComboCtrl() { delete m_pButton; }

LRESULT CComboCtrl::OnCreate(CREATESTRUCTA* cs) {
  if (Default() == -1) return -1;
  if (!m_hNotifyWnd) m_hNotifyWnd = cs->hwndParent;
  SendMessage(WM_SETFONT, WPARAM(m_hFont), FALSE);
  m_wState = 0;
  m_pButton = new CCmbBtn;
  RECT client;
  GetClientRect(&client);
  m_pButton->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, m_hWnd, 0);
  Layout();
  m_bCreated = 1;
  return 0;
}

void CComboCtrl::OnDestroy() {
  m_bCreated = 0;
  amb::DestroyComboParts(m_pButton);
}

// ---- The frame: settings ----

BOOL CComboCtrl::SetEditable(BOOL editable, BOOL redraw) {
  BOOL old = m_bEditable;
  m_bEditable = editable;
  if (HWND field = Field()) ::SendMessageA(field, EM_SETREADONLY, editable ? FALSE : TRUE, 0);
  Layout();
  Invalidate(TRUE);
  if (redraw) UpdateWindow();
  return old;
}

CString CComboCtrl::SetPicture(const char* picture) {
  CString old = m_strPicture;
  m_strPicture = picture ? picture : "";
  return old;
}

void CComboCtrl::Layout() {
  if (!IsCreated()) return;
  amb::LayoutComboChildren(m_hWnd, Field(), Button(), m_bEditable != FALSE);
  // The drop-down keeps its window size wherever it goes.
  if (HWND drop = DropDownWindow()) amb::PlaceDropDown(m_hWnd, drop);
}

// ---- The frame: dropping down and closing up ----

void CComboCtrl::OpenDropDown() {
  ::SetWindowPos(DropDownWindow(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CComboCtrl::DropDown() {
  HWND drop = DropDownWindow();
  if (drop && HostFocusMayMove(m_hWnd, m_bEditable, 0) == 1) {
    ::SetWindowTextA(drop, m_pField ? static_cast<const char*>(m_pField->GetWindowText()) : "");
    Layout();
    OpenDropDown();
  }
  Notify(CBN_DROPDOWN);
}

// The drop-down reports each close-up once: the focus comes back to the
// field unless the user moved it to another window meanwhile (the form
// itself is where the system leaves it when an active pop-up hides), then
// the owner hears 8 and the host its click message.
void CComboCtrl::OnCloseUp() {
  HWND focus = ::GetFocus();
  HWND drop = DropDownWindow();
  bool ours = !focus || focus == m_hWnd || ::IsChild(m_hWnd, focus) || focus == drop || (drop && ::IsChild(drop, focus)) ||
              focus == ::GetAncestor(m_hWnd, GA_ROOT);
  if (ours) SetFocus();
  Notify(CBN_CLOSEUP);
  PostMessage(HostClick, 0, 0);
}

// ---- The frame: children ----

BOOL CComboCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND from = HWND(lParam);
  WORD code = HIWORD(wParam);
  if (!from) return FALSE;
  if (from == Button()) {
    if (code == CBN_DROPDOWN) DropDown();
  } else if (from == Field()) {
    OnFieldCode(code);
  } else if (from == DropDownWindow()) {
    if (code == CBN_CLOSEUP)
      OnCloseUp();
    else
      OnDropDownCode(code);
  } else {
    return FALSE;
  }
  return TRUE;
}

void CComboCtrl::OnFieldCode(WORD code) {
  if (code == CBN_DROPDOWN) {
    DropDown();
  } else if (code == EN_CHANGE && IsCreated()) {
    // Texts set while the combo is being made are no user's edits.
    HostSetEditFlag(m_hWnd, TRUE);
    Notify(NotifyFieldChanged);
    PostMessage(HostEdited, 0, 0);
  }
}

// ---- The frame: messages ----

HBRUSH CComboCtrl::OnCtlColor(HDC dc, HWND, UINT type) {
  HBRUSH brush = amb::ForwardCtlColor(m_hWnd, dc, type, "CComboCtrl");
  if (type == CTLCOLOR_EDIT && (m_wState & StateDisabled)) SetTextColor(dc, m_roles.Get(amb::ComboDisabledText));
  return brush;
}

void CComboCtrl::OnSetFont(HFONT font, BOOL redraw) {
  m_hFont = font;
  for (HWND child : {Field(), Button(), DropDownWindow()})
    if (child) ::SendMessageA(child, WM_SETFONT, WPARAM(font), redraw);
  if (!IsCreated()) return;
  Layout();
  Invalidate(TRUE);
  UpdateWindow();
}

void CComboCtrl::OnSetFocus(HWND previous) {
  if (!Field()) return;
  m_pField->m_hPrevFocus = previous;
  ::SetFocus(Field());
}

LRESULT CComboCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE: return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_DESTROY: OnDestroy(); return Default();
  case WM_GETTEXT:
  case WM_GETTEXTLENGTH:
  case WM_SETTEXT: return Field() ? ::SendMessageA(Field(), message, wParam, lParam) : 0;
  case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_ERASEBKGND: return 1;
  case WM_PAINT: amb::PaintCombo(m_hWnd, m_roles); return 0;
  case WM_PRINTCLIENT: amb::PrintCombo(m_hWnd, HDC(wParam), m_roles); return 0;
  case WM_CTLCOLOR_16: return LRESULT(OnCtlColor(HDC(wParam), nullptr, HIWORD(lParam)));
  case WM_ENABLE:
    m_wState = wParam ? WORD(m_wState & ~StateDisabled) : WORD(m_wState | StateDisabled);
    Invalidate(TRUE);
    UpdateWindow();
    return 0;
  case WM_SETFONT: OnSetFont(HFONT(wParam), BOOL(lParam)); return 0;
  case WM_GETFONT: return LRESULT(m_hFont);
  case WM_SETFOCUS: OnSetFocus(HWND(wParam)); return 0;
  case WM_LBUTTONDOWN:
    if (::GetFocus() != m_hWnd && !::IsChild(m_hWnd, ::GetFocus())) SetFocus();
    return 0;
  case WM_CANCELMODE:
    Default();
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    return 0;
  case WM_WINDOWPOSCHANGED: {
    LRESULT r = Default();
    Layout();
    return r;
  }
  default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- The list-view combo box ----

CCmbHeaderLB::~CCmbHeaderLB() {
  delete m_pEdit;
  delete m_pList;
}

LRESULT CCmbHeaderLB::OnCreate(CREATESTRUCTA* cs) {
  if (CComboCtrl::OnCreate(cs) == -1) return -1;
  try {
    SPropCmbHeaderLB record;
    m_pEdit = new CComboField;
    // Its clicks go to the combo's parent, in the combo's name.
    m_pList = new CHeaderListBox(cs->hwndParent, m_hWnd);
    SetChildren(m_pEdit, m_pList);
    RECT client;
    GetClientRect(&client);
    m_pEdit->Create(amb::ComboFieldStyle(), client, m_hWnd, 0);
    RECT popup = {client.left, client.top, client.left + DropDownSize.cx, client.top + DropDownSize.cy};
    if (!m_pList->CreateDropDown(popup)) return -1;
    amb::LoadCreationRecord(m_hWnd, cs, "AK:CmbHeaderListBox", record, "CCmbHeaderLB::OnCreate()");
    SetProperties(record);
  } catch (CException* e) {
    e->Delete();
    return -1;
  } catch (...) {
    return -1;
  }
  m_bCreated = 1;
  SendMessage(amb::LVM_AmbRefit);
  return 0;
}

BOOL CCmbHeaderLB::SetProperties(const SPropCmbHeaderLB& record) {
  SetEditable(record.m_combo.m_bEditable, FALSE);
  SetPicture(record.m_combo.m_strPicture);
  CHeaderListBox* list = ListView();
  if (!list) return FALSE;
  ::SetWindowTextA(Field(), list->GetWindowText());
  list->SetProperties(record.m_listView);
  return TRUE;
}

void CCmbHeaderLB::OnDestroy() {
  m_bCreated = 0;
  SetChildren(nullptr, nullptr);
  amb::DestroyComboParts(m_pEdit, m_pList);
  CComboCtrl::OnDestroy();
}

void CCmbHeaderLB::OpenDropDown() {
  if (CHeaderListBox* list = ListView()) list->Open();
}

// The list's report: its window text goes into the field. Nothing in the
// list sends it; an application may.
void CCmbHeaderLB::OnDropDownCode(WORD code) {
  if (code != NotifyListReport) return;
  if (CHeaderListBox* list = ListView()) ::SetWindowTextA(Field(), list->GetWindowText());
  Notify(NotifyListReport);
}

LRESULT CCmbHeaderLB::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE: return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_DESTROY: OnDestroy(); return Default();
  case amb::LVM_AmbRefit: Layout(); return 0;
  default: break;
  }
  return CComboCtrl::WindowProc(message, wParam, lParam);
}

AMB_HOST_CONTROL("AK:cListViewDropDown", CCmbHeaderLB);
