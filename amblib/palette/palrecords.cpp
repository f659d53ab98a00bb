/*
 * Stores, loads and copies the palette's records. Each colour and menu entry writes a version word
 * before its data. SPropPalette loads by restoring defaults, reading both typed arrays through the
 * same archive, refusing NULL elements, then reading a versioned tail of four flags and the MRU
 * maximum. SPropComboPal changes two defaults and appends a word when storing. CopyFrom rebuilds
 * an array from new elements.
 */
#include "palrecords.h"

#include "proprecords.h"

IMPLEMENT_SERIAL(SPaletteColor, CObject, 1)
IMPLEMENT_SERIAL(SPaletteMenu, CObject, 1)
IMPLEMENT_DYNAMIC(SPropPalette, CObject)
IMPLEMENT_DYNAMIC(SPropComboPal, SPropPalette)

namespace amb {
const COLORREF DefaultPaletteColors[8] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                          0xFF00FF, 0xFFFF00, 0x000000, 0xFFFFFF};
} // namespace amb

namespace {
constexpr DWORD ElementVersion = 1;
constexpr DWORD TailVersion = 1;

// A NULL element would be drawn and handed out as a colour or an entry.
void RefuseNullElements(const CObArray& array) {
  for (int i = 0; i < array.GetSize(); ++i)
    if (!array.GetAt(i)) AfxThrowArchiveException(CArchiveException::badClass);
}
} // namespace

void SPaletteColor::Serialize(CArchive& ar) {
  // On version 0 the element keeps its constructor values: colour 0, or empty text with id 0.
  if (amb::SerializeVersion(ar, ElementVersion) == 0) return;
  if (ar.IsStoring())
    ar << DWORD(m_color);
  else
    ar >> m_color;
}

void SPaletteMenu::Serialize(CArchive& ar) {
  if (amb::SerializeVersion(ar, ElementVersion) == 0) return;
  if (ar.IsStoring())
    ar << m_strText << m_wId;
  else
    ar >> m_strText >> m_wId;
}

void CColorArray::CopyFrom(const CColorArray& other) {
  // Both arrays own their elements, so without this check RemoveAll would empty the source before
  // it is copied.
  if (&other == this) return;
  RemoveAll();
  for (int i = 0; i < other.GetSize(); ++i) Add(new SPaletteColor(other.ColorAt(i)));
}

void CMenuArray::CopyFrom(const CMenuArray& other) {
  if (&other == this) return;
  RemoveAll();
  for (int i = 0; i < other.GetSize(); ++i) Add(new SPaletteMenu(other.At(i)->m_strText, other.At(i)->m_wId));
}

// The qualified call makes the constructor run this class's defaults explicitly.
SPropPalette::SPropPalette() { SPropPalette::RestoreDefaults(); }

void SPropPalette::RestoreDefaults() {
  m_bAutoSize = 0;
  m_bDropDown = 0;
  m_bMRUEnabled = 1;
  m_bKeepSelection = 0;
  // Emptying first keeps repeated restores from piling up default colours.
  m_colors.RemoveAll();
  for (COLORREF c : amb::DefaultPaletteColors) m_colors.Add(new SPaletteColor(c));
  m_menu.RemoveAll();
  m_nMRUMax = amb::DefaultMRUMax;
}

void SPropPalette::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    // Resetting first means a tail with version 0 leaves the flags and the MRU maximum at their
    // defaults.
    RestoreDefaults();
  }
  m_colors.Serialize(ar);
  m_menu.Serialize(ar);
  if (ar.IsLoading()) {
    // Checked only after both arrays are read, because they share the one archive's tags.
    RefuseNullElements(m_colors);
    RefuseNullElements(m_menu);
  }
  if (amb::SerializeVersion(ar, TailVersion) == 0) return;
  amb::SerializeFlag(ar, m_bAutoSize);
  amb::SerializeFlag(ar, m_bDropDown);
  amb::SerializeFlag(ar, m_bMRUEnabled);
  amb::SerializeFlag(ar, m_bKeepSelection);
  if (ar.IsStoring())
    ar << m_nMRUMax;
  else
    ar >> m_nMRUMax;
}

SPropComboPal::SPropComboPal() { SPropComboPal::RestoreDefaults(); }

void SPropComboPal::RestoreDefaults() {
  // The base defaults run first, then the two combo flags are set on top of them.
  SPropPalette::RestoreDefaults();
  m_bAutoSize = 1;
  m_bDropDown = 1;
}

void SPropComboPal::Serialize(CArchive& ar) {
  SPropPalette::Serialize(ar);
  // Only stored; loading reads nothing after the palette's tail.
  if (ar.IsStoring()) ar << DWORD(1);
}
