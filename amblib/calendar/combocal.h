// CComboCal: a date field with a drop-down month calendar, on the combo
// frame: the field (CEditDate), the drop-down button (CCmbBtn) and a hidden
// pop-up calendar (CCalendar, notify window = the combo). The host creates
// it from "AK:cComboCal" and its "AK:CalendarComboBox" property block.
#pragma once
#include <windows.h>

#include "calendar.h"
#include "combopieces.h"

// The date field: "+" (code 2), "-" (3), "T"/"t" (1) and Alt+Down (7) are
// posted to the combo instead of typed.
class CEditDate : public CComboField {
protected:
  WORD CharCode(UINT ch) const override;
};

class CComboCal : public CComboFrame {
  DECLARE_DYNAMIC(CComboCal)
public:
  CComboCal();

  BOOL SetProperties(const SPropComboCal& record);
  // Returns the previous picture.
  CString SetPicture(const char* picture);
  const CString& Picture() const { return m_strPicture; }
  // NULL while there is none.
  CCalendar* Calendar() const { return static_cast<CCalendar*>(DropDownObject()); }

private:
  amb::LiveObject<CComboCal> live_{this};

  LRESULT OnCreate(CREATESTRUCTA* cs) override;
  void PrepareDropDown() override;
  void OnFieldCode(WORD code) override;
  void OnDropDownCode(WORD code) override;
  void ShowDate(const HostDate& date);
  HostDate FieldDate() const;

  CString m_strPicture;  // the dates in the field are formatted with it
};
