/*
 * Gives amblib's drawn controls their shared state: colour roles that are either explicit or
 * follow a system colour, a private font copy whose metrics set the base cell size, enabled/hidden
 * bits and six behaviour flags. WindowProc sends creation, font, enable, show, Alt-key and
 * position messages to handlers and passes the rest to CWnd. Layout work waits for m_bCreated,
 * which the subclass sets after this WM_CREATE.
 */
#include "genericcontrol.h"

#include "picture.h"

IMPLEMENT_DYNAMIC(CGenericControl, CWnd)


namespace {
const WORD BaseRoles[4] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_GRAYTEXT, COLOR_WINDOWFRAME};

// The default font: 8-point bold "MS Sans Serif", variable pitch, Swiss.
HFONT CreateDefaultFont(HWND window) {
  HDC dc = GetDC(window);
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(window, dc);
  LOGFONTA lf{};
  // A negative height asks for the character height in pixels: at 96 dpi, 8 * 96 / 72 = 10, so
  // -10; at 120 dpi it is -13.
  lf.lfHeight = -(8 * dpi / 72);
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  lstrcpyA(lf.lfFaceName, "MS Sans Serif");
  return CreateFontIndirectA(&lf);
}
} // namespace

CGenericControl::CGenericControl() : roles_(BaseRoles, 4) {}
CGenericControl::CGenericControl(const WORD* roleTable, int roleCount) : roles_(roleTable, roleCount) {}

COLORREF CGenericControl::GetColor(int role) const {
  if (!roles_.Has(role)) return CLR_INVALID;
  // A derived role is resolved through the virtual DerivedColor, so a subclass can map its own
  // roles.
  if (roles_.IsDerived(role)) return DerivedColor(role);
  return roles_.Get(role);
}

COLORREF CGenericControl::DerivedColor(int role) const {
  return GetSysColor(role == RoleText ? COLOR_WINDOWTEXT : COLOR_WINDOW);
}

COLORREF CGenericControl::SetColor(int role, COLORREF color, BOOL redraw) {
  if (!roles_.Has(role)) return CLR_INVALID;
  // The old value is read before storing, so a derived role reports the system colour it was
  // showing.
  COLORREF old = GetColor(role);
  roles_.Set(role, color);
  // Only a redraw of exactly 1 repaints, only for the four base roles, and only once the window
  // exists.
  if (redraw == 1 && role <= RoleFrame && m_hWnd) Invalidate(TRUE);
  return old;
}

HWND CGenericControl::NotifyWindow(HWND window) {
  if (window) m_hNotifyWnd = window;
  return m_hNotifyWnd;
}

BOOL CGenericControl::PropertiesSet(const SPropGeneric& record) {
  try {
    SetAutoSize(record.m_bAutoSize);
    SetDropDownChild(record.m_bDropDownChild);
    SetEnableButtons(record.m_bEnableButtons);
    SetEnableKeyboard(record.m_bEnableKeyboard);
    SetMultipleSelection(record.m_bMultipleSelection);
    SetShowFocus(record.m_bShowFocus);
    return 1;
  } catch (CException* e) {
    e->Delete();
  }
  OutputDebugStringA("CGenericControl::PropertiesSet() - Unable to assign run-time settings.\n");
  return 0;
}

void CGenericControl::RecalcMetrics() {
  CClientDC dc(m_hWnd);
  CSelectObject font(dc, m_font.GetSafeHandle());
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  // Integer steps: an average width of 7 and a height of 13 give 7 + 42 / 10 = 11 and 13 + 13 / 3
  // = 17.
  m_nBaseCellWidth = tm.tmAveCharWidth + (6 * tm.tmAveCharWidth) / 10;
  m_nBaseCellHeight = tm.tmHeight + tm.tmHeight / 3;
}

LRESULT CGenericControl::OnCreate(CREATESTRUCTA* cs) {
  if (Default() == -1) return -1;
  if (!m_hNotifyWnd) m_hNotifyWnd = cs->hwndParent;
  HFONT font = CreateDefaultFont(m_hWnd);
  // OnSetFont keeps its own copy, so the temporary font can be deleted right after.
  SendMessage(WM_SETFONT, WPARAM(font), 0);
  if (font) DeleteObject(font);
  m_wState = 0;
  PropertiesSet(SPropGeneric());
  return 0;
}

void CGenericControl::OnSetFont(HFONT font) {
  if (!amb::KeepFontCopy(m_font, font)) return;
  RecalcMetrics();
  // Before the subclass marks itself created, only the metrics change.
  if (!m_bCreated) return;
  AutoSize(m_bAutoSize);
  Invalidate(TRUE);
  UpdateWindow();
}

void CGenericControl::OnEnable(BOOL enabled) {
  Default();
  if (enabled)
    m_wState &= WORD(~StateDisabled);
  else
    m_wState |= StateDisabled;
  Invalidate(TRUE);
  UpdateWindow();
}

LRESULT CGenericControl::OnSysKeyDown(WPARAM key, LPARAM) {
  // Alt+Up in a drop-down child posts close-up to the owner and swallows the key.
  if (key == VK_UP && m_bDropDownChild) {
    Notify(CBN_CLOSEUP);
    return 0;
  }
  return Default();
}

LRESULT CGenericControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_DESTROY:
    return 0;
  case WM_GETDLGCODE:
    // Arrow keys and characters reach the control instead of dialog navigation.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_SETFONT:
    OnSetFont(HFONT(wParam));
    return 0;
  case WM_GETFONT:
    return LRESULT(m_font.GetSafeHandle());
  case WM_ENABLE:
    OnEnable(BOOL(wParam));
    return 0;
  case WM_SHOWWINDOW:
    if (wParam)
      m_wState &= WORD(~StateHidden);
    else
      m_wState |= StateHidden;
    return Default();
  case WM_SYSKEYDOWN:
    return OnSysKeyDown(wParam, lParam);
  case WM_WINDOWPOSCHANGED: {
    LRESULT r = Default();
    if (m_bCreated) RecalcMetrics();
    return r;
  }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
