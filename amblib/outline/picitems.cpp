/*
 * Reads and writes the design-time picture list: each entry as five fields in fixed order, the
 * array through CObArray, and a loaded array holding any null entry is emptied and refused.
 */
#include "picitems.h"

IMPLEMENT_SERIAL_NAMED(CPicItem, CObject, 1, "PICITEM")
IMPLEMENT_DYNAMIC(CPicItemArray, CObArray)

void CPicItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nValue << m_wLoadFlags << m_strText << m_strFileName << m_strResourceName;
    return;
  }
  if (ar.GetObjectSchema() != 1) AfxThrowArchiveException(CArchiveException::badSchema);
  ar >> m_nValue >> m_wLoadFlags >> m_strText >> m_strFileName >> m_strResourceName;
}

void CPicItemArray::Serialize(CArchive& ar) {
  CObArray::Serialize(ar);
  if (ar.IsStoring()) return;
  for (int i = 0; i < GetSize(); ++i)
    if (!GetAt(i)) {
      RemoveAll();
      AfxThrowArchiveException(CArchiveException::generic);
    }
}
