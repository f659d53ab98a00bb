// The Win32 side of amblib's combo boxes (calendar, palette, list view):
// laying out the field and button, placing the drop-down part, forwarding
// the children's colour messages, the combo's own colours taken from its
// parent, and the field every combo's edit derives from.
#pragma once
#include <windows.h>

#include "colorroles.h"
#include "combolayout.h"
#include "fwctrl.h"

namespace amb {

// The four colour roles of a combo box and their system colours.
enum ComboRole { ComboFace = 0, ComboFieldBack = 1, ComboDisabledText = 2, ComboText = 3 };
extern const WORD ComboRoleTable[4];  // COLOR_BTNFACE, COLOR_WINDOW, COLOR_GRAYTEXT, COLOR_WINDOWTEXT

// Field style: child, visible, tab stop, automatic horizontal scrolling;
// WS_BORDER too under the old shell.
DWORD ComboFieldStyle();

// Resizes the field (no move) and places the button at the right of the
// combo's client area.
void LayoutComboChildren(HWND combo, HWND field, HWND button, bool editable);
// Moves the drop-down part (its size kept) below the combo's client area,
// or above it when there is no room below; true when below.
bool PlaceDropDown(HWND combo, HWND popup);

// A child's WM_CTLCOLOR... (type 0..6) goes to the combo's parent as the
// matching message (306..312) with the child's DC and the combo's window;
// the parent's brush is the answer. Any other type writes "<who>::
// OnCtlColor() - Unknown Win32 CtlColor code." and sends message 0.
HBRUSH ForwardCtlColor(HWND combo, HDC dc, UINT type, const char* who);

// Before painting: asks the parent with WM_CTLCOLOREDIT and
// WM_CTLCOLORLISTBOX (the combo's DC and window) and keeps the edit brush's
// colour as ComboFieldBack, the text colour the parent set as ComboText and
// the list-box brush's colour as ComboFace. An answer that is no solid
// brush (NULL, a pattern) keeps that role's colour.
void RefreshComboRoles(HWND combo, HDC dc, ColorRoles& roles);
// WM_PAINT of a combo: refreshes the roles from the parent (above) with
// the paint DC, then draws the client area, through a memory bitmap, as a
// rectangle outlined and filled with the face role.
void PaintCombo(HWND combo, ColorRoles& roles);
// The same for WM_PRINTCLIENT: the whole client area into `target`.
void PrintCombo(HWND combo, HDC target, ColorRoles& roles);

// A combo's WM_DESTROY: destroys the windows of the parts it owns (the
// drop-down part is a child of the form, so it would outlive the combo; when
// the form went first it is gone already),
// deletes the objects and forgets them. A part already gone is skipped.
template <class... Part>
void DestroyComboParts(Part*&... parts) {
  for (CWnd* part : {static_cast<CWnd*>(parts)...})
    if (part && part->m_hWnd) part->DestroyWindow();
  ((delete parts, parts = nullptr), ...);
}

} // namespace amb

// The field of a combo box: an edit that asks the host before it takes the
// focus, selects its text when it gets it, and turns Alt+Down and the keys
// a derived field names into WM_COMMAND codes posted to the combo (its
// parent) instead of typing them.
class CComboField : public CEdit {
  DECLARE_DYNAMIC(CComboField)
public:
  // The window that had the focus before the combo (set by the combo on
  // its WM_SETFOCUS); the focus goes back there when the host refuses it.
  HWND m_hPrevFocus = nullptr;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  // The code a character posts instead of being typed; 0 types it.
  virtual WORD CharCode(UINT ch) const;
  void PostCode(WORD code) const;

private:
  LRESULT OnSetFocus(HWND previous);
};
