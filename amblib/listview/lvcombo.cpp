// The list-view combo box: the frame's rules (creation, dropping down,
// closing up, the field's changes) and the combo with its list. The combo
// frame answers the messages every combo box shares.
#include "lvcombo.h"

#include "controlclass.h"
#include "hostrt.h"
#include "propblob.h"

namespace {
// Posted to the combo's own window for the host: a close-up (a click) and
// a change of the field's text.
constexpr UINT HostClick = 0x2006;
constexpr UINT HostEdited = 0x2004;
constexpr SIZE DropDownSize = {350, 250};
} // namespace

// ---- The frame: creation and settings ----

CComboCtrl::CComboCtrl() : CComboFrame("CComboCtrl", TRUE) {}

LRESULT CComboCtrl::OnCreate(CREATESTRUCTA* cs) {
  if (!BeginCreate(cs)) return -1;
  SendMessage(WM_SETFONT, WPARAM(m_hFont), FALSE);
  m_wState = 0;
  CreateButton();
  return 0;
}

CString CComboCtrl::SetPicture(const char* picture) {
  CString old = m_strPicture;
  m_strPicture = picture ? picture : "";
  return old;
}

// ---- The frame: dropping down and closing up ----

// The list starts from the field's text.
void CComboCtrl::PrepareDropDown() {
  CWnd* field = FieldObject();
  ::SetWindowTextA(DropDownWindow(), field ? static_cast<const char*>(field->GetWindowText()) : "");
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

void CComboCtrl::OnDropDownCode(WORD code) {
  if (code == CBN_CLOSEUP) OnCloseUp();
}

void CComboCtrl::OnFieldCode(WORD code) {
  if (code == CBN_DROPDOWN) {
    DropDown();
  } else if (code == EN_CHANGE && m_bCreated) {
    // Texts set while the combo is being made are no user's edits.
    HostSetEditFlag(m_hWnd, TRUE);
    Notify(NotifyFieldChanged);
    PostMessage(HostEdited, 0, 0);
  }
}

// ---- The list-view combo box ----

LRESULT CCmbHeaderLB::OnCreate(CREATESTRUCTA* cs) {
  if (CComboCtrl::OnCreate(cs) == -1) return -1;
  try {
    SPropCmbHeaderLB record;
    auto* edit = new CComboField;
    // Its clicks go to the combo's parent, in the combo's name.
    auto* list = new CHeaderListBox(cs->hwndParent, m_hWnd);
    SetChildren(edit, list);
    RECT client;
    GetClientRect(&client);
    edit->Create(amb::ComboFieldStyle(), client, m_hWnd, 0);
    RECT popup = {client.left, client.top, client.left + DropDownSize.cx, client.top + DropDownSize.cy};
    if (!list->CreateDropDown(popup)) return -1;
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

// The list opens without taking the focus: it stays in the field.
void CCmbHeaderLB::OpenDropDown() { ListView()->Open(); }

// The list's report: its window text goes into the field. Nothing in the
// list sends it; an application may.
void CCmbHeaderLB::OnDropDownCode(WORD code) {
  if (code != NotifyListReport) {
    CComboCtrl::OnDropDownCode(code);
    return;
  }
  ::SetWindowTextA(Field(), ListView()->GetWindowText());
  Notify(NotifyListReport);
}

LRESULT CCmbHeaderLB::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == amb::LVM_AmbRefit) {
    Layout();
    return 0;
  }
  return CComboFrame::WindowProc(message, wParam, lParam);
}

AMB_HOST_CONTROL("AK:cListViewDropDown", CCmbHeaderLB);
