// The list-view combo box ("AK:cListViewDropDown"): CComboCtrl, the combo
// frame every combo box shares (field, drop-down button, drop-down window,
// colours, layout, notifications) with the list-view combo's own rules,
// and CCmbHeaderLB, which gives it an edit field and a header list box as
// its drop-down.
//
// Choosing a row and putting its text into the field is the application's
// part: the combo opens the list and reports that (7), and each close-up
// once (8, with the host's click message 0x2006 to its own window); the
// list's clicks reach the combo's parent in the combo's name.
#pragma once
#include <windows.h>

#include "combopieces.h"
#include "frame.h"
#include "listview.h"

// The list-view combo's own layer of the combo frame: editable by default,
// a stored picture, the field's text carried into the drop-down, and the
// close-up and field changes reported to the host too.
class CComboCtrl : public CComboFrame {
public:
  // Codes the combo posts to its notify window besides 7 and 8.
  enum : WORD { NotifyFieldChanged = 0x300, NotifyListReport = 0xFF9B };

  // Returns the previous picture.
  CString SetPicture(const char* picture);
  const CString& Picture() const { return m_strPicture; }

protected:
  CComboCtrl();
  // The frame's part of creation: the button; the derived combo makes the
  // field and the drop-down window, then sets m_bCreated.
  LRESULT OnCreate(CREATESTRUCTA* cs) override;
  void OnDropDownCode(WORD code) override;

private:
  void PrepareDropDown() override;
  void OnFieldCode(WORD code) override;
  void OnCloseUp();

  CString m_strPicture;  // stored only: the field does not format with it
};

class CCmbHeaderLB : public CComboCtrl {
public:
  CCmbHeaderLB() = default;
  // The drop-down list, NULL before creation or after destruction.
  CHeaderListBox* ListView() const { return static_cast<CHeaderListBox*>(DropDownObject()); }
  BOOL SetProperties(const SPropCmbHeaderLB& record);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  LRESULT OnCreate(CREATESTRUCTA* cs) override;
  void OpenDropDown() override;
  void OnDropDownCode(WORD code) override;

  amb::LiveObject<CCmbHeaderLB> live_{this};
};
