/*
 * Serialises the property records field by field in a fixed order, with each part headed by its
 * own version word. SPropCalendar writes its base part first, and SPropComboCal writes its
 * embedded calendar first. A block is therefore a chain of versioned parts, and store and load
 * must walk that chain in the same order.
 */
#include "proprecords.h"

IMPLEMENT_DYNAMIC(SPropGeneric, CObject)
IMPLEMENT_DYNAMIC(SPropCalendar, SPropGeneric)
IMPLEMENT_DYNAMIC(SPropComboCal, CObject)

namespace amb {
void SerializeFlag(CArchive& ar, BOOL& flag) {
  if (ar.IsStoring()) {
    ar << BYTE(flag);
  } else {
    BYTE low;
    ar >> low;
    // Only the low byte is replaced: a flag holding 0x100 that loads byte 1 becomes 0x101, while a
    // flag of 0 or 1 becomes exactly the stored byte.
    flag = BOOL((DWORD(flag) & ~0xFFu) | low);
  }
}

DWORD SerializeVersion(CArchive& ar, DWORD current) {
  if (ar.IsStoring()) {
    ar << current;
    return current;
  }
  DWORD stored;
  ar >> stored;
  // A load returns the stored version rather than current, so each part can stop where an older
  // layout ended.
  return stored;
}
} // namespace amb

using amb::SerializeFlag;
using amb::SerializeVersion;

namespace {
constexpr DWORD GenericVersion = 1;
constexpr DWORD CalendarVersion = 2;
constexpr DWORD ComboCalVersion = 1;

} // namespace

void SPropGeneric::Serialize(CArchive& ar) {
  // A version of 0 means the part carries no fields, so every flag keeps its default.
  if (SerializeVersion(ar, GenericVersion) == 0) return;
  SerializeFlag(ar, m_bAutoSize);
  SerializeFlag(ar, m_bEnableButtons);
  SerializeFlag(ar, m_bDropDownChild);
  SerializeFlag(ar, m_bEnableKeyboard);
  SerializeFlag(ar, m_bMultipleSelection);
  SerializeFlag(ar, m_bShowFocus);
}

void SPropCalendar::Serialize(CArchive& ar) {
  SPropGeneric::Serialize(ar);
  DWORD version = SerializeVersion(ar, CalendarVersion);
  if (version < 1) return;
  SerializeFlag(ar, m_bEtchedLook);
  SerializeFlag(ar, m_bSelectExtra);
  SerializeFlag(ar, m_bSelectSpecial);
  SerializeFlag(ar, m_bShowExtra);
  SerializeFlag(ar, m_bShowGridlines);
  SerializeFlag(ar, m_bShowSpecial);
  if (ar.IsStoring())
    ar << m_nInitialDateMode << m_strStaticDate;
  else
    ar >> m_nInitialDateMode >> m_strStaticDate;
  // A version-1 part ends after the static date, so m_bAlternateButtons keeps its default of 0.
  if (version < 2) return;
  SerializeFlag(ar, m_bAlternateButtons);
}

SPropComboCal::SPropComboCal() {
  // These run after the members' own initialisers, so a combo's calendar defaults to auto-size and
  // drop-down child. A load overrides them only when the stored bytes reach those flags.
  m_calendar.m_bAutoSize = 1;
  m_calendar.m_bDropDownChild = 1;
}

void SPropComboCal::Serialize(CArchive& ar) {
  m_calendar.Serialize(ar);
  if (SerializeVersion(ar, ComboCalVersion) == 0) return;
  SerializeFlag(ar, m_bEditable);
  if (ar.IsStoring())
    ar << m_strPicture;
  else
    ar >> m_strPicture;
}
