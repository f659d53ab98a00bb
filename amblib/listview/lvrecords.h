// The list view's records: one column, the design settings stored in the
// block "AK:HeaderListBox" (SPropHeaderListBox), and the list-view combo
// box's settings stored in "AK:CmbHeaderListBox" (SPropCmbHeaderLB).
//
// The column class is stored as "SHdrLBColumn" (schema 1 written, any
// schema read: every schema holds text, width and format). Loading first
// restores every default, so a block that fails halfway is discarded by
// the caller, never half applied. No windows.h: tested natively and fuzzed.
#pragma once
#include "fwcore.h"

typedef DWORD COLORREF;

class SHdrLBColumn : public CObject {
  DECLARE_SERIAL(SHdrLBColumn)
public:
  explicit SHdrLBColumn(const CString& text = CString(), LONG width = 0, LONG format = 0)
      : m_strText(text), m_nWidth(width), m_nFormat(format) {}
  void Serialize(CArchive& ar) override;

  CString m_strText;  // the header's text
  LONG m_nWidth;      // in pixels
  LONG m_nFormat;     // LVCFMT_LEFT (0), LVCFMT_RIGHT (1) or LVCFMT_CENTER (2)
};

// Owning array that loads only columns.
class CColumnArray : public CObArray {
public:
  CColumnArray() : CObArray(RUNTIME_CLASS(SHdrLBColumn), true) {}
  SHdrLBColumn* At(int i) const { return static_cast<SHdrLBColumn*>(GetAt(i)); }
  void CopyFrom(const CColumnArray& other);
};

// The settings of a header list box.
class SPropHeaderListBox : public CObject {
  DECLARE_DYNAMIC(SPropHeaderListBox)
public:
  // How header clicks compare texts.
  enum SortMode { CaseInsensitive = 0, ByteOrder = 1 };
  static constexpr COLORREF DefaultColor = 0xFFFFFFFF;  // the list view's own

  SPropHeaderListBox() { RestoreDefaults(); }
  // Loading refuses (CArchiveException::badClass) a NULL column.
  void Serialize(CArchive& ar) override;
  virtual void RestoreDefaults();
  void CopyFrom(const SPropHeaderListBox& other);

  CColumnArray m_columns;
  COLORREF m_crBackground;      // LVM_SETBKCOLOR unless DefaultColor
  COLORREF m_crText;            // LVM_SETTEXTCOLOR unless DefaultColor
  COLORREF m_crTextBackground;  // LVM_SETTEXTBKCOLOR unless DefaultColor
  DWORD m_dwStyle;              // low 16 bits: the list view's LVS_ style
  LONG m_nSortMode;             // SortMode; any other value sorts case-insensitively
  LONG m_nLabelLimit;           // EM_LIMITTEXT for label editing (0: the edit's maximum)
  CStringArray m_largeImages;   // image files of the normal image list
  CStringArray m_smallImages;   // image files of the small image list
  DWORD m_dwExStyle;            // LVS_EX_ extended style (from version 2 on)
};

// The combo box frame's own settings.
class SPropComboCtrl : public CObject {
  DECLARE_DYNAMIC(SPropComboCtrl)
public:
  explicit SPropComboCtrl(BOOL editable = 1) : m_bEditable(editable) {}
  void Serialize(CArchive& ar) override;

  BOOL m_bEditable;       // the user may type into the field
  CString m_strPicture;   // the field's picture
};

// The list-view combo box: a field that is not editable by default and a
// drop-down list in report view (its headers show). A version word (1)
// follows both forms; it is written, never read.
class SPropCmbHeaderLB : public CObject {
  DECLARE_DYNAMIC(SPropCmbHeaderLB)
public:
  SPropCmbHeaderLB();
  void Serialize(CArchive& ar) override;

  SPropComboCtrl m_combo;
  SPropHeaderListBox m_listView;
};
