// The design-time picture list of a list or combo box: the entries that
// AmbPopulatePictureFromProperty puts into the box, stored as the string
// property "AK:PicItems" of the box's outline item. The designer's
// picture-list dialog edits the same array and stores it back.
//
// Stored form: the element count, then each element as a tagged object of
// class "PICITEM" (schema 1): value (32 bits), load flags (16 bits), text,
// file name, resource name. The array itself carries no class tag.
// No windows.h: loaded from any bytes by the fuzzer.
#pragma once
#include "fwcore.h"

// One entry: its text and value, and where its picture comes from.
class CPicItem : public CObject {
  DECLARE_SERIAL(CPicItem)
public:
  // The source bits of the load flags (AmbPicLoad's): exactly one decides.
  enum : WORD { FromModule = 0x0200, FromFile = 0x0400, FromHost = 0x0800 };

  LONG m_nValue = 0;        // the entry's value
  WORD m_wLoadFlags = 0;    // AmbPicLoad flags (format, source, icon size)
  CString m_strText;        // the entry's text
  CString m_strFileName;    // picture file, or library or program file
  CString m_strResourceName;

  // Loading refuses another schema (CArchiveException::badSchema): its
  // fields are unknown, so nothing after it could be read either.
  void Serialize(CArchive& ar) override;
};

// The whole list, owning its entries.
class CPicItemArray : public CObArray {
  DECLARE_DYNAMIC(CPicItemArray)
public:
  CPicItemArray() : CObArray(RUNTIME_CLASS(CPicItem), true) {}

  CPicItem* GetItem(int index) const { return static_cast<CPicItem*>(GetAt(index)); }

  // Count, then the tagged entries. A stored NULL entry is refused when
  // loading (CArchiveException::generic, the array left empty): every
  // entry of the list is a picture with a text.
  void Serialize(CArchive& ar) override;
};
