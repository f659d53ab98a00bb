// CComboCal: a date field with a drop-down month calendar. Three children,
// each with identifier 0 (told apart by the handle in lParam): the field
// (CEditDate), the drop-down button (CCmbBtn) and a hidden pop-up
// calendar (CCalendar, notify window = the combo). The host creates it from
// "AK:cComboCal" and its "AK:CalendarComboBox" property block.
#pragma once
#include <windows.h>

#include "calendar.h"
#include "cmbbtn.h"
#include "combopieces.h"

// The date field: "+" (code 2), "-" (3), "T"/"t" (1) and Alt+Down (7) are
// posted to the combo instead of typed.
class CEditDate : public CComboField {
protected:
  WORD CharCode(UINT ch) const override;
};

class CComboCal : public CWnd {
  DECLARE_DYNAMIC(CComboCal)
public:
  enum : WORD { StateDisabled = 0x01 };

  CComboCal();
  ~CComboCal() override;

  BOOL SetProperties(const SPropComboCal& record);
  // Both return the previous value.
  BOOL SetEditable(BOOL editable, BOOL redraw);
  CString SetPicture(const char* picture);
  BOOL GetEditable() const { return m_bEditable; }
  const CString& Picture() const { return m_strPicture; }
  // NULL while there is none.
  CCalendar* Calendar() const { return m_pCalendar && m_pCalendar->m_hWnd ? m_pCalendar : nullptr; }
  HWND Field() const { return m_pEdit ? m_pEdit->m_hWnd : nullptr; }
  HWND Button() const { return m_pButton ? m_pButton->m_hWnd : nullptr; }
  COLORREF RoleColor(int role) const { return m_roles.Get(role); }
  void DropDown();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  HBRUSH OnCtlColor(HDC dc, HWND child, UINT type) override;

private:
  amb::LiveObject<CComboCal> live_{this};

  LRESULT OnCreate(CREATESTRUCTA* cs);
  void OnDestroy();
  void OnSetFont(HFONT font, BOOL redraw);
  void OnSetFocus(HWND previous);
  void OnCalendarCode(WORD code);
  void OnFieldCode(WORD code);
  void ShowDate(const HostDate& date);
  HostDate FieldDate() const;
  void Layout();
  void Notify(WORD code) const { amb::NotifyOwner(m_hNotifyWnd, m_hWnd, code); }

  BOOL m_bCreated = 0;
  BOOL m_bEditable = 0;
  BOOL m_bDroppedDown = 0;           // dropped down, close-up not yet reported
  amb::ColorRoles m_roles{amb::ComboRoleTable, 4};  // face, field, disabled text, text
  CString m_strPicture;
  HFONT m_hFont = nullptr;           // the last WM_SETFONT's (not owned)
  HWND m_hNotifyWnd = nullptr;       // the parent unless set before creation
  WORD m_wState = 0;
  CEditDate* m_pEdit = nullptr;
  CCmbBtn* m_pButton = nullptr;
  CCalendar* m_pCalendar = nullptr;  // a pop-up owned by the form
};
