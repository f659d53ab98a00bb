// The palette combo box, on the combo frame: a colour field (CEditColor),
// a drop-down button (CCmbBtn) and a drop-down palette (CColorPalette, a
// pop-up owned by the combo's form); never editable. The host creates it
// from "AK:cComboPal"; the drop-down palette's settings come from the
// "AK:ColorPaletteCombo" block.
#pragma once
#include <windows.h>

#include "combopieces.h"
#include "frame.h"
#include "fwwnd.h"
#include "palette.h"

// A swatch that shows one colour; its text is the colour in decimal.
class CEditColor : public CWnd {
public:
  // The first field registers "AK:EditColor".
  CEditColor();
  BOOL Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool HasColor() const { return hasColor_; }
  COLORREF Color() const { return color_; }

private:
  // Decimal digits up to 0xFFFFFF are taken; anything else is refused.
  LRESULT OnSetText(LPCSTR text);
  void OnPaint();
  void PostDropDown() const;

  COLORREF color_ = 0;     // the colour shown
  bool hasColor_ = false;  // false until a text was taken
};

class CComboPal : public CComboFrame {
public:
  CComboPal();

  // The drop-down palette, NULL before creation or after destruction.
  CColorPalette* Palette() const { return static_cast<CColorPalette*>(DropDownObject()); }
  // Gives the drop-down palette the record's settings (at creation, and
  // when the designer reports changed properties); false after an
  // exception or before creation.
  bool SetProperties(const SPropComboPal& record);

private:
  LRESULT OnCreate(CREATESTRUCTA* cs) override;
  void PlaceDropDown() override;
  void OnFieldCode(WORD code) override;
  void OnDropDownCode(WORD code) override;

  amb::LiveObject<CComboPal> live_{this};
};
