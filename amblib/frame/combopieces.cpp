#include "combopieces.h"

#include <string>

#include "cmbbtn.h"
#include "hostrt.h"
#include "notify.h"

namespace amb {

const WORD ComboRoleTable[4] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_GRAYTEXT, COLOR_WINDOWTEXT};

DWORD ComboFieldStyle() {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  return HasNewShell() ? style : style | WS_BORDER;
}

void LayoutComboChildren(HWND combo, HWND field, HWND button, bool editable) {
  RECT client;
  GetClientRect(combo, &client);
  ComboChildren c = LayoutComboChildren(client.left, client.top, client.right - client.left,
                                        client.bottom - client.top, GetSystemMetrics(SM_CXVSCROLL), editable,
                                        HasNewShell());
  if (field)
    SetWindowPos(field, nullptr, 0, 0, c.fieldWidth, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (button)
    SetWindowPos(button, nullptr, c.buttonLeft, c.buttonTop, c.buttonWidth, c.buttonHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool PlaceDropDown(HWND combo, HWND popup) {
  RECT client, popupRect;
  GetClientRect(combo, &client);
  MapWindowPoints(combo, nullptr, reinterpret_cast<POINT*>(&client), 2);
  GetWindowRect(popup, &popupRect);
  DropDownPlace p = PlaceDropDown(client.left, client.top, client.bottom, popupRect.right - popupRect.left,
                                  popupRect.bottom - popupRect.top, GetSystemMetrics(SM_CXSCREEN),
                                  GetSystemMetrics(SM_CYSCREEN));
  SetWindowPos(popup, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return p.below;
}

HBRUSH ForwardCtlColor(HWND combo, HDC dc, UINT type, const char* who) {
  UINT message = 0;
  if (type <= CTLCOLOR_STATIC) {
    message = WM_CTLCOLORMSGBOX + type;
  } else {
    std::string line = std::string(who) + "::OnCtlColor() - Unknown Win32 CtlColor code.";
    OutputDebugStringA(line.c_str());
  }
  return HBRUSH(SendMessageA(GetParent(combo), message, WPARAM(dc), LPARAM(combo)));
}

void RefreshComboRoles(HWND combo, HDC dc, ColorRoles& roles) {
  HWND parent = GetParent(combo);
  SetTextColor(dc, roles.Get(ComboText));
  HBRUSH edit = HBRUSH(SendMessageA(parent, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(combo)));
  roles.Set(ComboFieldBack, SolidBrushColor(edit, roles.Get(ComboFieldBack)));
  roles.Set(ComboText, GetTextColor(dc));
  HBRUSH list = HBRUSH(SendMessageA(parent, WM_CTLCOLORLISTBOX, WPARAM(dc), LPARAM(combo)));
  roles.Set(ComboFace, SolidBrushColor(list, roles.Get(ComboFace)));
}

namespace {
void DrawComboFace(HWND combo, HDC target, const RECT& update, ColorRoles& roles) {
  RefreshComboRoles(combo, target, roles);
  CRect client;
  GetClientRect(combo, &client);
  if (client.IsRectEmpty()) return;
  CMemDC mem(target, client);
  CBrush face(roles.Get(ComboFace));
  CPen outline(PS_SOLID, 1, roles.Get(ComboFace));
  {
    CSelectObject brush(mem, face.GetSafeHandle());
    CSelectObject pen(mem, outline.GetSafeHandle());
    Rectangle(mem, client.left, client.top, client.right, client.bottom);
  }
  mem.Copy(&update);
}
} // namespace

void PaintCombo(HWND combo, ColorRoles& roles) {
  CPaintDC paint(combo);
  DrawComboFace(combo, paint, paint.m_ps.rcPaint, roles);
}

void PrintCombo(HWND combo, HDC target, ColorRoles& roles) {
  RECT client;
  GetClientRect(combo, &client);
  DrawComboFace(combo, target, client, roles);
}

} // namespace amb

IMPLEMENT_DYNAMIC(CComboField, CEdit)

WORD CComboField::CharCode(UINT) const { return 0; }

void CComboField::PostCode(WORD code) const { amb::NotifyOwner(GetParent(), m_hWnd, code); }

LRESULT CComboField::OnSetFocus(HWND previous) {
  HWND combo = GetParent();
  if (HostFocusMayMove(combo, 1, 0) == 1) {
    LRESULT r = Default();
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
    return r;
  }
  if (previous == combo && m_hPrevFocus && ::IsWindow(m_hPrevFocus)) ::SetFocus(m_hPrevFocus);
  return 0;
}

LRESULT CComboField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_SETFOCUS:
    return OnSetFocus(HWND(wParam));
  case WM_SYSKEYDOWN:
    if (wParam == VK_DOWN) {
      PostCode(CBN_DROPDOWN);
      return 0;
    }
    break;
  case WM_CHAR:
    if (WORD code = CharCode(UINT(wParam))) {
      PostCode(code);
      return 0;
    }
    break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}
