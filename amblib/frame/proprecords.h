// Property records: the design settings of a control as the designer's
// dialogs edit them and as they travel, serialised, in the control's
// property block ("AK:Calendar", "AK:CalendarComboBox", ...).
//
// Plain objects with public fields (dialogs bind to them). Serialize writes
// straight into the archive, without class tags. Flags are 32-bit in
// memory and one byte in the block: loading replaces only a flag's low
// byte. Each part starts with a version word; an older version reads what
// it knew and leaves the rest at the defaults, a later one's extra bytes at
// the end are not read. No windows.h: the records are fuzzed natively.
#pragma once
#include "fwcore.h"

// The six behaviour flags every drawn control shares.
class SPropGeneric : public CObject {
  DECLARE_DYNAMIC(SPropGeneric)
public:
  BOOL m_bAutoSize = 0;          // the control sizes its window to its grid
  BOOL m_bEnableButtons = 1;     // the scroll buttons react to the mouse
  BOOL m_bDropDownChild = 0;     // the control is a combo box's drop-down part
  BOOL m_bEnableKeyboard = 1;    // navigation keys work
  BOOL m_bMultipleSelection = 0; // more than one item may be marked
  BOOL m_bShowFocus = 1;         // the focus item has a focus rectangle

  void Serialize(CArchive& ar) override;
};

// The month calendar's settings.
class SPropCalendar : public SPropGeneric {
  DECLARE_DYNAMIC(SPropCalendar)
public:
  enum InitialDate { CurrentDate = 0, StaticDate = 1 };

  BOOL m_bAlternateButtons = 0;  // left/right arrows instead of down/up
  BOOL m_bEtchedLook = 0;
  BOOL m_bSelectExtra = 1;       // days of the neighbouring months may be marked
  BOOL m_bSelectSpecial = 1;     // special days may be marked
  BOOL m_bShowExtra = 1;         // days of the neighbouring months are shown
  BOOL m_bShowGridlines = 0;
  BOOL m_bShowSpecial = 0;       // special days show their colours
  LONG m_nInitialDateMode = CurrentDate;
  CString m_strStaticDate;       // the initial date's text in StaticDate mode

  void Serialize(CArchive& ar) override;
};

// The calendar combo box: its drop-down calendar's settings and its own.
class SPropComboCal : public CObject {
  DECLARE_DYNAMIC(SPropComboCal)
public:
  SPropComboCal();

  SPropCalendar m_calendar;      // auto-size and drop-down child default to 1
  BOOL m_bEditable = 0;          // the user may type into the date field
  CString m_strPicture;          // the picture dates are shown with

  void Serialize(CArchive& ar) override;
};

namespace amb {
// Stores a flag as one byte / loads one byte into a flag's low byte.
void SerializeFlag(CArchive& ar, BOOL& flag);
// Stores `current` and answers it / loads and answers the stored version.
DWORD SerializeVersion(CArchive& ar, DWORD current);
} // namespace amb
