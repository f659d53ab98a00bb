// The palette combo box and its colour field.
#include "combopal.h"

#include <cstdio>

#include "combolayout.h"
#include "ambpal.h"
#include "combopieces.h"
#include "controlclass.h"
#include "hostrt.h"
#include "notify.h"
#include "propblob.h"

namespace {
// The 16-bit colour message (type in the high word of lParam).
constexpr UINT WM_CTLCOLOR_16 = 0x0019;
constexpr COLORREF MaxColor = 0xFFFFFF;
} // namespace

// ---- the colour field -------------------------------------------------------------

CEditColor::CEditColor() { amb::EnsureInnerClass("AK:EditColor"); }

BOOL CEditColor::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, "AK:EditColor", "", style, rect, parent, id);
}

LRESULT CEditColor::OnSetText(LPCSTR text) {
  if (!text || !*text) return FALSE;
  DWORD value = 0;
  for (LPCSTR c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return FALSE;
    value = value * 10 + DWORD(*c - '0');
    if (value > MaxColor) return FALSE;
  }
  LRESULT taken = Default();
  if (!taken) return FALSE;
  color_ = value;
  hasColor_ = true;
  Invalidate(FALSE);
  return TRUE;
}

void CEditColor::OnPaint() {
  CPaintDC paint(m_hWnd);
  RECT client;
  GetClientRect(&client);
  if (IsRectEmpty(&client)) return;
  CMemDC mem(paint, client);
  CBrush back(GetSysColor(COLOR_WINDOW));
  FillRect(mem, &client, back);
  RECT swatch = client;
  InflateRect(&swatch, -2, -2);
  if (hasColor_ && !IsRectEmpty(&swatch)) {
    CBrush fill(color_);
    CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
    FillRect(mem, &swatch, fill);
    FrameRect(mem, &swatch, frame);
  }
  if (::GetFocus() == m_hWnd) {
    RECT ring = client;
    InflateRect(&ring, -1, -1);
    SetTextColor(mem, RGB(0, 0, 0));
    SetBkColor(mem, RGB(255, 255, 255));
    DrawFocusRect(mem, &ring);
  }
  mem.Copy(&paint.m_ps.rcPaint);
}

void CEditColor::PostDropDown() const { amb::NotifyOwner(GetParent(), m_hWnd, CBN_DROPDOWN); }

LRESULT CEditColor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_SETTEXT: return OnSetText(reinterpret_cast<LPCSTR>(lParam));
  case WM_PAINT: OnPaint(); return 0;
  case WM_ERASEBKGND: return 1;
  case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_LBUTTONDOWN:
    PostDropDown();
    return 0;
  case WM_SYSKEYDOWN:
    if (wParam == VK_DOWN) {
      PostDropDown();
      return 0;
    }
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // The field keeps the focus the combo gives it; it only shows it.
    Invalidate(FALSE);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- the combo box ------------------------------------------------------------------

CComboPal::CComboPal() : roles_(amb::ComboRoleTable, 4) {}

CComboPal::~CComboPal() {
  delete field_;
  delete button_;
  delete palette_;
}

LRESULT CComboPal::OnCreate(CREATESTRUCTA* cs) {
  if (Default() == -1) return -1;
  if (!notify_) notify_ = cs->hwndParent;
  field_ = new CEditColor;
  button_ = new CCmbBtn;
  palette_ = new CColorPalette;
  RECT client;
  GetClientRect(&client);
  field_->Create(amb::ComboFieldStyle(), client, m_hWnd, 0);
  button_->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, m_hWnd, 0);
  // A pop-up's parent is the top-level owner: its notifications must come
  // here from the start.
  palette_->SetNotifyWindow(m_hWnd);
  RECT none{0, 0, 0, 0};
  palette_->Create(WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, none, m_hWnd, 0);
  SPropComboPal record;
  amb::LoadCreationRecord(m_hWnd, cs, "AK:ColorPaletteCombo", record, "CComboPal::OnCreate()");
  SetProperties(record);
  Layout();
  created_ = 1;
  return 0;
}

bool CComboPal::SetProperties(const SPropComboPal& record) {
  CColorPalette* palette = Palette();
  if (!palette) return false;
  bool applied = palette->SetProperties(record);
  // The palette's set-up reports are no user's choice: the field keeps
  // what it shows.
  MSG msg;
  while (PeekMessageA(&msg, m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
    if (HWND(msg.lParam) != palette->m_hWnd) DispatchMessageA(&msg);
  return applied;
}

void CComboPal::OnDestroy() {
  created_ = 0;
  amb::DestroyComboParts(field_, button_, palette_);
}

void CComboPal::Layout() { amb::LayoutComboChildren(m_hWnd, Field(), Button(), false); }

void CComboPal::PlacePalette() {
  CColorPalette* palette = Palette();
  if (!palette) return;
  RECT client;
  GetClientRect(&client);
  MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  amb::DropDownPlace place =
      amb::PlaceDropDown(client.left, client.top, client.bottom, palette->GridWidth(), palette->GridHeight(),
                         GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  palette->SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CComboPal::DropDown() {
  CColorPalette* palette = Palette();
  if (palette && HostFocusMayMove(m_hWnd, 0, 0)) {
    Layout();
    PlacePalette();
    palette->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    palette->SetFocus();
  }
  Notify(CBN_DROPDOWN);
}

void CComboPal::Notify(WORD code) const { amb::NotifyOwner(notify_, m_hWnd, code); }

void CComboPal::OnPaletteCode(WORD code) {
  CColorPalette* palette = Palette();
  if (!palette) return;
  if (code == amb::pal::NotifyFocusMoved) {
    amb::pal::Focus f = palette->FocusItem();
    if (f.area != amb::pal::MainArea && f.area != amb::pal::MRUArea) return;
    LONG color = palette->ColorAt(f.area == amb::pal::MainArea ? 0 : 1, f.index);
    if (color == -1) return;
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(color));
    ::SetWindowTextA(Field(), text);
    Notify(1);
  } else if (code == amb::pal::NotifyClose) {
    // Taking the focus back hides an open palette, which reports the
    // close once more; that one goes to the owner.
    if (palette->IsWindowVisible())
      SetFocus();
    else
      Notify(CBN_CLOSEUP);
  }
}

BOOL CComboPal::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND from = HWND(lParam);
  WORD code = HIWORD(wParam);
  if (!from) return FALSE;
  if (from == Button() || from == Field()) {
    if (code == CBN_DROPDOWN) DropDown();
  } else if (Palette() && from == Palette()->m_hWnd) {
    OnPaletteCode(code);
  } else {
    return FALSE;
  }
  return TRUE;
}

HBRUSH CComboPal::OnCtlColor(HDC dc, HWND, UINT type) { return amb::ForwardCtlColor(m_hWnd, dc, type, "CComboPal"); }

void CComboPal::OnSetFont(HFONT font, BOOL redraw) {
  font_ = font;
  for (HWND child : {Field(), Button(), Palette() ? Palette()->m_hWnd : nullptr})
    if (child) ::SendMessageA(child, WM_SETFONT, WPARAM(font), redraw);
  if (!created_) return;
  Layout();
  Invalidate(TRUE);
  UpdateWindow();
}

LRESULT CComboPal::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE: return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_DESTROY: OnDestroy(); return Default();
  case WM_GETTEXT:
  case WM_GETTEXTLENGTH:
  case WM_SETTEXT: return Field() ? ::SendMessageA(Field(), message, wParam, lParam) : 0;
  case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_ERASEBKGND: return 1;
  case WM_PAINT: amb::PaintCombo(m_hWnd, roles_); return 0;
  case WM_CTLCOLOR_16: return LRESULT(OnCtlColor(HDC(wParam), nullptr, HIWORD(lParam)));
  case WM_ENABLE:
    state_ = wParam ? WORD(state_ & ~1) : WORD(state_ | 1);
    Invalidate(TRUE);
    UpdateWindow();
    return 0;
  case WM_SETFONT: OnSetFont(HFONT(wParam), BOOL(lParam)); return 0;
  case WM_GETFONT: return LRESULT(font_);
  case WM_SETFOCUS:
    if (HWND field = Field()) ::SetFocus(field);
    return 0;
  case WM_LBUTTONDOWN:
    if (::GetFocus() != m_hWnd && !::IsChild(m_hWnd, ::GetFocus())) SetFocus();
    return 0;
  case WM_CANCELMODE:
    Default();
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    return 0;
  case WM_WINDOWPOSCHANGED: {
    LRESULT r = Default();
    if (created_) Layout();
    return r;
  }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

AMB_HOST_CONTROL("AK:cComboPal", CComboPal);

// ---- the combo's exported functions ---------------------------------------------------

extern "C" {

CColorPalette* WINAPI AmbPalCmbPaletteGet(CComboPal* combo) {
  return amb::framed("AmbPalCmbPaletteGet", amb::TableText{149}, static_cast<CColorPalette*>(nullptr), combo,
                     [](CComboPal& c) { return c.Palette(); });
}

LONG WINAPI AmbPalCmbStyleGet(CComboPal* combo) {
  return amb::framed("AmbPalCmbStyleGet", amb::TableText{150}, LONG(0), combo, [](CComboPal& c) {
    return c.Palette() ? c.Palette()->PaletteStyle() : LONG(0);
  });
}

LONG WINAPI AmbPalCmbStyleSet(CComboPal* combo, LONG mask, BOOL on) {
  return amb::framed("AmbPalCmbStyleSet", amb::TableText{151}, LONG(0), combo, [&](CComboPal& c) {
    return c.Palette() ? c.Palette()->SetPaletteStyle(mask, on != 0) : LONG(0);
  });
}

} // extern "C"
