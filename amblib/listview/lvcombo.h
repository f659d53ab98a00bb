// The list-view combo box ("AK:cListViewDropDown"): CComboCtrl, a combo
// frame (field, drop-down button, drop-down window, colours, layout,
// notifications) built from the frame's combo pieces, and CCmbHeaderLB,
// which gives it an edit field and a header list box as its drop-down.
//
// Choosing a row and putting its text into the field is the application's
// part: the combo opens the list and reports that (7), and each close-up
// once (8, with the host's click message 0x2006 to its own window); the
// list's clicks reach the combo's parent in the combo's name.
#pragma once
#include <windows.h>

#include "cmbbtn.h"
#include "colorroles.h"
#include "combopieces.h"
#include "frame.h"
#include "listview.h"
#include "notify.h"

class CComboCtrl : public CWnd {
public:
  enum : WORD { StateDisabled = 0x01 };
  // Codes the combo posts to its notify window besides 7 and 8.
  enum : WORD { NotifyFieldChanged = 0x300, NotifyListReport = 0xFF9B };

  CComboCtrl();
  ~CComboCtrl() override;

  // Both return the previous value.
  BOOL SetEditable(BOOL editable, BOOL redraw);
  CString SetPicture(const char* picture);
  BOOL GetEditable() const { return m_bEditable; }
  const CString& Picture() const { return m_strPicture; }
  HWND Field() const { return m_pField && m_pField->m_hWnd ? m_pField->m_hWnd : nullptr; }
  HWND Button() const { return m_pButton && m_pButton->m_hWnd ? m_pButton->m_hWnd : nullptr; }
  HWND DropDownWindow() const { return m_pDropDown && m_pDropDown->m_hWnd ? m_pDropDown->m_hWnd : nullptr; }
  void DropDown();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  HBRUSH OnCtlColor(HDC dc, HWND child, UINT type) override;

protected:
  // Layout waits until the derived combo has made its children.
  virtual BOOL IsCreated() const { return m_bCreated; }
  // The derived combo's field and drop-down window (its own objects).
  void SetChildren(CComboField* field, CWnd* dropDown) {
    m_pField = field;
    m_pDropDown = dropDown;
  }
  // Shows the drop-down window without taking the focus.
  virtual void OpenDropDown();
  // Codes from the drop-down window other than the close-up.
  virtual void OnDropDownCode(WORD) {}
  void Layout();
  void Notify(WORD code) const { amb::NotifyOwner(m_hNotifyWnd, m_hWnd, code); }
  LRESULT OnCreate(CREATESTRUCTA* cs);
  void OnDestroy();

private:
  void OnCloseUp();
  void OnFieldCode(WORD code);
  void OnSetFont(HFONT font, BOOL redraw);
  void OnSetFocus(HWND previous);

  BOOL m_bCreated = 0;
  BOOL m_bEditable = 1;
  amb::ColorRoles m_roles{amb::ComboRoleTable, 4};  // face, field, disabled text, text
  CString m_strPicture;              // stored only: the field does not format with it
  HFONT m_hFont = nullptr;           // the last WM_SETFONT's (not owned)
  HWND m_hNotifyWnd = nullptr;       // the parent unless set before creation
  WORD m_wState = 0;
  CCmbBtn* m_pButton = nullptr;      // owned
  CComboField* m_pField = nullptr;   // the derived combo's
  CWnd* m_pDropDown = nullptr;       // the derived combo's; a pop-up
};

class CCmbHeaderLB : public CComboCtrl {
public:
  CCmbHeaderLB() = default;
  ~CCmbHeaderLB() override;
  // The drop-down list, NULL before creation or after destruction.
  CHeaderListBox* ListView() const { return m_pList && m_pList->m_hWnd ? m_pList : nullptr; }
  BOOL SetProperties(const SPropCmbHeaderLB& record);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  BOOL IsCreated() const override { return m_bCreated; }
  void OpenDropDown() override;
  void OnDropDownCode(WORD code) override;

private:
  LRESULT OnCreate(CREATESTRUCTA* cs);
  void OnDestroy();

  BOOL m_bCreated = 0;
  CComboField* m_pEdit = nullptr;     // owned: the field
  CHeaderListBox* m_pList = nullptr;  // owned: the drop-down list
  amb::LiveObject<CCmbHeaderLB> live_{this};
};
