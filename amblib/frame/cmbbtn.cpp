/*
 * Implements the drop-down button window: it registers its class, sizes itself at creation,
 * follows a press through bits in m_wState while it holds the mouse capture, and draws through a
 * memory DC. Button down sets Pressed and captures the mouse; mouse moves switch Outside on and
 * off while pressed; button up releases the capture and notifies the parent with CBN_DROPDOWN only
 * when the press is still inside. WM_ENABLE and WM_SHOWWINDOW keep the Disabled and Hidden bits in
 * step, and WM_PAINT and WM_PRINTCLIENT both draw through Paint.
 */
#include "cmbbtn.h"

#include "controlclass.h"
#include "hostrt.h"
#include "notify.h"

IMPLEMENT_DYNAMIC(CCmbBtn, CWnd)

namespace {
// The system's combo-box arrow bitmap (OBM_COMBO, named only with OEMRESOURCE).
constexpr UINT ObmCombo = 32738;
} // namespace

namespace amb {
bool HasNewShell() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  // When the version cannot be read, the new-shell look is assumed.
  if (!GetVersionExA(&info)) return true;
  return info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ||
         (info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 4);
}
} // namespace amb

BOOL CCmbBtn::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  amb::EnsureInnerClass("AK:CmbBtn");
  return CWnd::Create("AK:CmbBtn", "", style, rect, parent, id);
}

LRESULT CCmbBtn::OnCreate(CREATESTRUCTA* cs) {
  // Default runs the standard creation first; its -1 fails the creation before any sizing happens.
  if (Default() == -1) return -1;
  m_nRequestedWidth = cs->cx;
  m_nRequestedHeight = cs->cy;
  // For example, a requested width of 0 takes the SM_CXVSCROLL width, so the button matches a
  // scroll arrow.
  int width = m_nRequestedWidth < 1 ? GetSystemMetrics(SM_CXVSCROLL) : m_nRequestedWidth;
  int height = m_nRequestedHeight < 1 ? GetSystemMetrics(SM_CYVSCROLL) : m_nRequestedHeight;
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_bCreated = 1;
  // Clears the low five state bits, so a new button starts released, enabled and shown.
  m_wState &= WORD(~0x1F);
  m_dwStyle = cs->style;
  return 0;
}

void CCmbBtn::Redraw() {
  Invalidate(FALSE);
  UpdateWindow();
}

void CCmbBtn::OnButtonDown() {
  m_wState |= StatePressed;
  // A new press always starts inside the button.
  m_wState &= WORD(~StateOutside);
  Redraw();
  SetCapture();
}

void CCmbBtn::OnMouseMove(LPARAM point) {
  if (!(m_wState & StatePressed)) return;
  CRect client;
  GetClientRect(&client);
  WORD before = m_wState;
  if (client.PtInRect(CPoint(point)))
    m_wState &= WORD(~StateOutside);
  else
    m_wState |= StateOutside;
  // Redraws only when the pointer crosses the edge, not on every move.
  if (m_wState != before) Redraw();
}

void CCmbBtn::OnButtonUp() {
  if (GetCapture() == m_hWnd) ReleaseCapture();
  // Read before the bits are cleared: a release outside the button sends no notification.
  bool dropDown = IsPressed();
  m_wState &= WORD(~(StatePressed | StateOutside));
  if (!dropDown) return;
  Redraw();
  amb::NotifyOwner(GetParent(), m_hWnd, CBN_DROPDOWN);
}

LRESULT CCmbBtn::OnSetFocus() {
  // When the host refuses the focus change, the default focus handling is skipped.
  if (!HostFocusMayMove(m_hWnd, 0, 0)) return 0;
  return Default();
}

void CCmbBtn::Paint(HDC dc, RECT area) {
  CRect r(area);
  // Under the old look the frame is drawn one pixel inside the client area.
  if (!amb::HasNewShell()) r.DeflateRect(1, 1);
  CBrush face(GetSysColor(COLOR_BTNFACE));
  CPen text(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  CPen facePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
  {
    CSelectObject brush(dc, face.GetSafeHandle());
    CSelectObject pen(dc, text.GetSafeHandle());
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
  CRect inner(r);
  inner.DeflateRect(1, 1);
  // Pressed gives a sunken edge (shadow on the left and top only). Released gives a raised edge
  // (highlight on the left and top, shadow on the right and bottom); when disabled the shadow is
  // drawn in the face colour, so the dark edge disappears.
  if (IsPressed()) {
    CSelectObject pen(dc, shadow.GetSafeHandle());
    MoveToEx(dc, inner.left, inner.bottom - 1, nullptr);
    LineTo(dc, inner.left, inner.top);
    LineTo(dc, inner.right, inner.top);
  } else {
    bool disabled = (m_wState & StateDisabled) != 0;
    {
      CSelectObject pen(dc, light.GetSafeHandle());
      MoveToEx(dc, inner.left, inner.bottom - 1, nullptr);
      LineTo(dc, inner.left, inner.top);
      LineTo(dc, inner.right - 1, inner.top);
    }
    CSelectObject pen(dc, disabled ? facePen.GetSafeHandle() : shadow.GetSafeHandle());
    MoveToEx(dc, inner.right - 1, inner.top, nullptr);
    LineTo(dc, inner.right - 1, inner.bottom - 1);
    LineTo(dc, inner.left - 1, inner.bottom - 1);
  }
  HBITMAP arrow = LoadBitmapA(nullptr, MAKEINTRESOURCEA(ObmCombo));
  if (!arrow) return;
  BITMAP bm;
  GetObjectA(arrow, sizeof bm, &bm);
  // Centred, and shifted one pixel right and down while pressed; a 17-pixel rectangle with a
  // 9-pixel bitmap gives left + 4, or left + 5 when pressed.
  int x = r.left + (r.Width() - bm.bmWidth) / 2 + (IsPressed() ? 1 : 0);
  int y = r.top + (r.Height() - bm.bmHeight) / 2 + (IsPressed() ? 1 : 0);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, arrow);
  // SRCAND keeps the face colour under the bitmap's white and darkens it only where the arrow is
  // dark.
  BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, source, 0, 0, SRCAND);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(arrow);
}

void CCmbBtn::OnPaint() {
  CPaintDC paint(m_hWnd);
  CRect client;
  GetClientRect(&client);
  // An empty client area is not drawn, so no empty memory DC is made.
  if (client.IsRectEmpty()) return;
  CMemDC mem(paint, client);
  Paint(mem, client);
  mem.Copy(&paint.m_ps.rcPaint);
}

LRESULT CCmbBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    OnButtonDown();
    return 0;
  case WM_MOUSEMOVE:
    OnMouseMove(lParam);
    return 0;
  case WM_LBUTTONUP:
    OnButtonUp();
    return 0;
  case WM_CANCELMODE: {
    LRESULT r = Default();
    m_wState &= WORD(~StatePressed);
    if (GetCapture() == m_hWnd) ReleaseCapture();
    return r;
  }
  case WM_ENABLE:
    if (wParam)
      m_wState &= WORD(~StateDisabled);
    else
      m_wState |= StateDisabled;
    Invalidate(TRUE);
    UpdateWindow();
    return 0;
  case WM_SHOWWINDOW:
    if (wParam)
      m_wState &= WORD(~StateHidden);
    else
      m_wState |= StateHidden;
    return Default();
  case WM_SETFOCUS:
    return OnSetFocus();
  case WM_ERASEBKGND:
    // Reports the background as erased because Paint fills the whole client area itself.
    return 1;
  case WM_PAINT:
    OnPaint();
    return 0;
  case WM_PRINTCLIENT: {
    CRect client;
    GetClientRect(&client);
    CMemDC mem(HDC(wParam), client);
    Paint(mem, client);
    mem.Copy();
    return 0;
  }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
