// The palette combo box: a colour field (CEditColor), a drop-down button
// (CCmbBtn) and a drop-down palette (CColorPalette, a pop-up owned by the
// combo). The host creates it from "AK:cComboPal"; the drop-down palette's
// settings come from the "AK:ColorPaletteCombo" block.
#pragma once
#include <windows.h>

#include "cmbbtn.h"
#include "colorroles.h"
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

class CComboPal : public CWnd {
public:
  CComboPal();
  ~CComboPal() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The drop-down palette, NULL before creation or after destruction.
  CColorPalette* Palette() const { return palette_ && palette_->m_hWnd ? palette_ : nullptr; }
  HWND Field() const { return field_ && field_->m_hWnd ? field_->m_hWnd : nullptr; }
  HWND Button() const { return button_ && button_->m_hWnd ? button_->m_hWnd : nullptr; }
  void SetNotifyWindow(HWND window) { notify_ = window; }
  // Gives the drop-down palette the record's settings (at creation, and
  // when the designer reports changed properties); false after an
  // exception or before creation.
  bool SetProperties(const SPropComboPal& record);

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  HBRUSH OnCtlColor(HDC dc, HWND child, UINT type) override;

private:
  LRESULT OnCreate(CREATESTRUCTA* cs);
  void OnDestroy();
  void OnSetFont(HFONT font, BOOL redraw);
  void OnPaletteCode(WORD code);
  void Layout();
  void PlacePalette();
  void DropDown();
  void Notify(WORD code) const;

  CEditColor* field_ = nullptr;      // the colour field
  CCmbBtn* button_ = nullptr;        // the drop-down button
  CColorPalette* palette_ = nullptr; // the drop-down palette (a pop-up)
  amb::ColorRoles roles_;            // face, field background, disabled text, text
  HWND notify_ = nullptr;            // receives the combo's notifications
  HFONT font_ = nullptr;             // the font last set
  WORD state_ = 0;                   // 0x1 disabled
  BOOL created_ = 0;                 // WM_CREATE finished
  amb::LiveObject<CComboPal> live_{this};
};
