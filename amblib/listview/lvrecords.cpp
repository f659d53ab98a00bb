/*
 * Reads and writes the list view's records in a fixed field order, with one helper serving both
 * directions. SPropHeaderListBox::Serialize resets itself when loading, reads the columns, refuses
 * a NULL one, then a version word: version 0 ends there, and version 2 or later adds the extended
 * style. SPropCmbHeaderLB writes the combo settings, then the list view settings, then a trailing
 * version word that loading never reads.
 */
#include "lvrecords.h"

#include "proprecords.h"

IMPLEMENT_SERIAL(SHdrLBColumn, CObject, 1)
IMPLEMENT_DYNAMIC(SPropHeaderListBox, CObject)
IMPLEMENT_DYNAMIC(SPropComboCtrl, CObject)
IMPLEMENT_DYNAMIC(SPropCmbHeaderLB, CObject)

namespace {
// Passed to SerializeVersion; the version it returns decides which fields below are stored or
// read.
constexpr DWORD HeaderListVersion = 2;
constexpr DWORD ComboCtrlVersion = 1;
constexpr DWORD ComboTailVersion = 1;

// One call per field for both directions, so a field has the same place in the stream whether
// storing or loading.
template <typename T>
void SerializeValue(CArchive& ar, T& value) {
  if (ar.IsStoring())
    ar << value;
  else
    ar >> value;
}
} // namespace

using amb::SerializeVersion;

void SHdrLBColumn::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << m_strText << m_nWidth << m_nFormat;
  else
    ar >> m_strText >> m_nWidth >> m_nFormat;
}

void CColumnArray::CopyFrom(const CColumnArray& other) {
  // Without this, RemoveAll would empty `other` before its columns were read.
  if (&other == this) return;
  RemoveAll();
  // Each copy is a new SHdrLBColumn, so the two arrays share no column object.
  for (int i = 0; i < other.GetSize(); ++i)
    Add(new SHdrLBColumn(other.At(i)->m_strText, other.At(i)->m_nWidth, other.At(i)->m_nFormat));
}

void SPropHeaderListBox::RestoreDefaults() {
  m_columns.RemoveAll();
  m_crBackground = DefaultColor;
  m_crText = DefaultColor;
  m_crTextBackground = DefaultColor;
  m_dwStyle = 0;
  m_nSortMode = CaseInsensitive;
  m_nLabelLimit = 0;
  m_largeImages.RemoveAll();
  m_smallImages.RemoveAll();
  m_dwExStyle = 0;
}

void SPropHeaderListBox::CopyFrom(const SPropHeaderListBox& other) {
  if (&other == this) return;
  m_columns.CopyFrom(other.m_columns);
  m_crBackground = other.m_crBackground;
  m_crText = other.m_crText;
  m_crTextBackground = other.m_crTextBackground;
  m_dwStyle = other.m_dwStyle;
  m_nSortMode = other.m_nSortMode;
  m_nLabelLimit = other.m_nLabelLimit;
  m_largeImages.RemoveAll();
  for (int i = 0; i < other.m_largeImages.GetSize(); ++i) m_largeImages.Add(other.m_largeImages[i]);
  m_smallImages.RemoveAll();
  for (int i = 0; i < other.m_smallImages.GetSize(); ++i) m_smallImages.Add(other.m_smallImages[i]);
  m_dwExStyle = other.m_dwExStyle;
}

void SPropHeaderListBox::Serialize(CArchive& ar) {
  // Fields that an older version lacks keep their defaults: a version 1 block leaves m_dwExStyle
  // at 0.
  if (ar.IsLoading()) RestoreDefaults();
  m_columns.Serialize(ar);
  if (ar.IsLoading())
    for (int i = 0; i < m_columns.GetSize(); ++i)
      if (!m_columns.GetAt(i)) AfxThrowArchiveException(CArchiveException::badClass);
  DWORD version = SerializeVersion(ar, HeaderListVersion);
  // A version 0 block holds only the columns; on loading, the colours, styles and images stay as
  // RestoreDefaults set them.
  if (version == 0) return;
  SerializeValue(ar, m_crBackground);
  SerializeValue(ar, m_crText);
  SerializeValue(ar, m_crTextBackground);
  SerializeValue(ar, m_dwStyle);
  SerializeValue(ar, m_nSortMode);
  SerializeValue(ar, m_nLabelLimit);
  m_largeImages.Serialize(ar);
  m_smallImages.Serialize(ar);
  if (version >= 2) SerializeValue(ar, m_dwExStyle);
}

void SPropComboCtrl::Serialize(CArchive& ar) {
  if (SerializeVersion(ar, ComboCtrlVersion) == 0) return;
  amb::SerializeFlag(ar, m_bEditable);
  SerializeValue(ar, m_strPicture);
}

// Field not editable, and list view style bits 1 (LVS_REPORT), so the drop-down shows its headers.
SPropCmbHeaderLB::SPropCmbHeaderLB() : m_combo(0) { m_listView.m_dwStyle = 1; }

void SPropCmbHeaderLB::Serialize(CArchive& ar) {
  // SPropComboCtrl::Serialize returns early on version 0, so its fields are reset here instead.
  if (ar.IsLoading()) {
    m_combo.m_bEditable = 0;
    m_combo.m_strPicture = CString();
  }
  m_combo.Serialize(ar);
  m_listView.Serialize(ar);
  // Only written, so loading stops after the list view.
  if (ar.IsStoring()) ar << ComboTailVersion;
}
