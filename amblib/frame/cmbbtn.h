// CCmbBtn: the drop-down button at the right of amblib's combo boxes
// (class "AK:CmbBtn"). It draws itself (through a memory bitmap) and
// reports one thing: a press released inside it posts notification 7
// (CBN_DROPDOWN) to its parent.
#pragma once
#include <windows.h>

#include "fwwnd.h"

namespace amb {
// Whether the system draws the "new shell" look (Windows 95 and NT 4 on):
// GetVersionEx reports platform 1, or platform 2 with major version 4 or
// higher. Under it the combo boxes draw flat: the button keeps its full
// rectangle, the field has no WS_BORDER and no gap before the button.
bool HasNewShell();
} // namespace amb

class CCmbBtn : public CWnd {
  DECLARE_DYNAMIC(CCmbBtn)
public:
  enum : WORD {
    StateDisabled = 0x01,
    StateHidden = 0x02,
    StateOutside = 0x04,  // the pointer has left the pressed button
    StatePressed = 0x08,  // pressed, mouse captured
  };

  // A child of `parent` with the identifier; a width or height below 1
  // takes the system's scroll-arrow size. Registers "AK:CmbBtn" first
  // (raises CResourceException when that is refused).
  BOOL Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  WORD State() const { return m_wState; }
  bool IsPressed() const { return (m_wState & (StatePressed | StateOutside)) == StatePressed; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  LRESULT OnCreate(CREATESTRUCTA* cs);
  void OnButtonDown();
  void OnMouseMove(LPARAM point);
  void OnButtonUp();
  LRESULT OnSetFocus();
  void OnPaint();
  void Paint(HDC dc, RECT rect);
  void Redraw();

  BOOL m_bCreated = 0;
  DWORD m_dwStyle = 0;          // from the creation structure
  WORD m_wState = 0;
  int m_nRequestedWidth = 0;    // from the creation rectangle
  int m_nRequestedHeight = 0;
};
