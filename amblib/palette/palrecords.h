// The palette's records: one colour, one menu entry, the arrays holding
// them, and the design settings stored in the blocks "AK:ColorPalette"
// (SPropPalette) and "AK:ColorPaletteCombo" (SPropComboPal).
//
// The stored class names are "SPaletteColor" and "SPaletteMenu" (schema 1
// written, any schema read). Each element starts with a version word;
// version 0 means that nothing follows. SPropPalette writes both arrays
// and its tail through one archive, so class and object tags count across
// both arrays (after the eight default colours the menu class has index 10).
// No windows.h: the records are tested natively and fuzzed.
#pragma once
#include "fwcore.h"

typedef DWORD COLORREF;

class SPaletteColor : public CObject {
  DECLARE_SERIAL(SPaletteColor)
public:
  explicit SPaletteColor(COLORREF color = 0) : m_color(color) {}
  void Serialize(CArchive& ar) override;

  COLORREF m_color;  // 0x00BBGGRR
};

class SPaletteMenu : public CObject {
  DECLARE_SERIAL(SPaletteMenu)
public:
  explicit SPaletteMenu(const CString& text = CString(), WORD id = 0) : m_strText(text), m_wId(id) {}
  void Serialize(CArchive& ar) override;

  CString m_strText;  // shown in the menu area
  WORD m_wId;         // reported with 0x6007; 0 = "Other Color..."
};

// Owning arrays that load only their own element class.
class CColorArray : public CObArray {
public:
  CColorArray() : CObArray(RUNTIME_CLASS(SPaletteColor), true) {}
  SPaletteColor* At(int i) const { return static_cast<SPaletteColor*>(GetAt(i)); }
  COLORREF ColorAt(int i) const { return At(i)->m_color; }
  // Replaces the contents by copies of `other`'s elements.
  void CopyFrom(const CColorArray& other);
};

class CMenuArray : public CObArray {
public:
  CMenuArray() : CObArray(RUNTIME_CLASS(SPaletteMenu), true) {}
  SPaletteMenu* At(int i) const { return static_cast<SPaletteMenu*>(GetAt(i)); }
  void CopyFrom(const CMenuArray& other);
};

// The palette's design settings.
class SPropPalette : public CObject {
  DECLARE_DYNAMIC(SPropPalette)
public:
  SPropPalette();
  // Loading first restores every default (both arrays emptied) and refuses
  // (CArchiveException::badClass) a block holding a NULL element.
  void Serialize(CArchive& ar) override;
  // The defaults of this kind of record.
  virtual void RestoreDefaults();

  BOOL m_bAutoSize;       // style 1: the window takes the grid's size
  BOOL m_bDropDown;       // style 2: the palette is a combo's drop-down part
  BOOL m_bMRUEnabled;     // style 4: recent colours and "Other Color..."
  BOOL m_bKeepSelection;  // style 8: the focus frame shows without the focus
  CColorArray m_colors;   // the main colours
  CMenuArray m_menu;      // the user's menu entries
  LONG m_nMRUMax;         // kept as stored; the palette clamps it to 0..255
};

// The palette combo box's drop-down palette: auto-size and drop-down
// default (and are reset on loading) to 1. A version word (1) follows the
// palette's form; it is written, never read.
class SPropComboPal : public SPropPalette {
  DECLARE_DYNAMIC(SPropComboPal)
public:
  SPropComboPal();
  void Serialize(CArchive& ar) override;
  void RestoreDefaults() override;
};

namespace amb {
// The eight main colours a new palette starts with.
extern const COLORREF DefaultPaletteColors[8];
constexpr LONG DefaultMRUMax = 8;
} // namespace amb
