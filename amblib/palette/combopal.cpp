// The palette combo box and its colour field.
#include "combopal.h"

#include <cstdio>

#include "ambpal.h"
#include "controlclass.h"
#include "propblob.h"

namespace {
// The largest colour value the field accepts; a decimal text above it is refused.
constexpr COLORREF MaxColor = 0xFFFFFF;
} // namespace

// ---- the colour field -------------------------------------------------------------

CEditColor::CEditColor() { amb::EnsureInnerClass("AK:EditColor"); }

// Uses the class name the constructor passes to amb::EnsureInnerClass, so a field must be
// constructed before it is created.
BOOL CEditColor::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, "AK:EditColor", "", style, rect, parent, id);
}

// Only a non-empty run of decimal digits at most MaxColor is taken. For example, "16777215"
// passes, "16777216" fails at its last digit, and "12a" fails at 'a'. Because the check runs after
// each digit, value never grows past 0xFFFFFF * 10 + 9 and the DWORD cannot overflow.
LRESULT CEditColor::OnSetText(LPCSTR text) {
  if (!text || !*text) return FALSE;
  DWORD value = 0;
  for (LPCSTR c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return FALSE;
    value = value * 10 + DWORD(*c - '0');
    if (value > MaxColor) return FALSE;
  }
  // The default handling stores the text first. Colour and flag change only when it succeeds, so a
  // refused text leaves the old swatch showing.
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
  // The background is filled here, in a memory DC, which is why WM_ERASEBKGND can report it done.
  // Only the invalid rectangle is copied to the screen.
  CMemDC mem(paint, client);
  CBrush back(GetSysColor(COLOR_WINDOW));
  FillRect(mem, &client, back);
  RECT swatch = client;
  // The swatch sits 2 pixels in from each edge, leaving room for the focus ring drawn 1 pixel in.
  // A client 4 pixels wide or high leaves an empty swatch, and none is drawn.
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
    // Fixed black and white keep the ring's dotted pattern independent of whatever colours the
    // memory DC holds.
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
  // Arrow keys and characters come to the field instead of being used by dialog navigation.
  case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_LBUTTONDOWN:
    PostDropDown();
    return 0;
  // Only Alt+Down drops the palette; other system keys go to the default handling.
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

CComboPal::CComboPal() : CComboFrame("CComboPal", FALSE) {}

// Returning -1 fails the window's creation. The palette is given its notify window before it is
// created, and the creation record is applied only once both children exist.
LRESULT CComboPal::OnCreate(CREATESTRUCTA* cs) {
  if (!BeginCreate(cs)) return -1;
  auto* field = new CEditColor;
  auto* palette = new CColorPalette;
  SetChildren(field, palette);
  RECT client;
  GetClientRect(&client);
  field->Create(amb::ComboFieldStyle(), client, m_hWnd, 0);
  CreateButton();
  // A pop-up's parent is the top-level owner: its notifications must come
  // here from the start.
  palette->SetNotifyWindow(m_hWnd);
  RECT none{0, 0, 0, 0};
  // The pop-up starts with no size and without WS_VISIBLE. PlaceDropDown later moves it with
  // SWP_NOSIZE.
  palette->Create(WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, none, m_hWnd, 0);
  SPropComboPal record;
  amb::LoadCreationRecord(m_hWnd, cs, "AK:ColorPaletteCombo", record, "CComboPal::OnCreate()");
  SetProperties(record);
  m_bCreated = 1;
  Layout();
  return 0;
}

bool CComboPal::SetProperties(const SPropComboPal& record) {
  CColorPalette* palette = Palette();
  if (!palette) return false;
  bool applied = palette->SetProperties(record);
  // The palette's set-up reports are no user's choice: the field keeps
  // what it shows.
  MSG msg;
  // Only messages posted to the combo are removed. The palette's own commands are dropped and any
  // other command is dispatched as usual.
  while (PeekMessageA(&msg, m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
    if (HWND(msg.lParam) != palette->m_hWnd) DispatchMessageA(&msg);
  return applied;
}

// Like every drop-down part, but the room it needs is its grid's size.
void CComboPal::PlaceDropDown() {
  CColorPalette* palette = Palette();
  if (!palette) return;
  RECT client;
  GetClientRect(&client);
  // Two points turn the client rectangle into screen coordinates, as a pop-up is placed on the
  // screen.
  MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  amb::DropDownPlace place =
      amb::PlaceDropDown(client.left, client.top, client.bottom, palette->GridWidth(), palette->GridHeight(),
                         GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  palette->SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A click or Alt+Down in the field drops the palette down.
void CComboPal::OnFieldCode(WORD code) {
  if (code == CBN_DROPDOWN) DropDown();
}

void CComboPal::OnDropDownCode(WORD code) {
  CColorPalette* palette = Palette();
  if (code == amb::pal::NotifyFocusMoved) {
    amb::pal::Focus f = palette->FocusItem();
    // Focus on the menu area carries no colour and leaves the field as it is.
    if (f.area != amb::pal::MainArea && f.area != amb::pal::MRUArea) return;
    LONG color = palette->ColorAt(f.area == amb::pal::MainArea ? 0 : 1, f.index);
    // -1 means the focused place holds no colour.
    if (color == -1) return;
    char text[16];
    // The colour goes in as decimal text, which OnSetText parses back into the swatch; for
    // example, 255 becomes "255".
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(color));
    ::SetWindowTextA(Field(), text);
    Notify(1);
  } else if (code == amb::pal::NotifyClose) {
    PassCloseUp();
  }
}

AMB_HOST_CONTROL("AK:cComboPal", CComboPal);

// ---- the combo's exported functions ---------------------------------------------------

extern "C" {

// The combo is passed with the fallback nullptr, which is also the result when the combo has no
// palette.
CColorPalette* WINAPI AmbPalCmbPaletteGet(CComboPal* combo) {
  return amb::framed("AmbPalCmbPaletteGet", amb::TableText{149}, static_cast<CColorPalette*>(nullptr), combo,
                     [](CComboPal& c) { return c.Palette(); });
}

LONG WINAPI AmbPalCmbStyleGet(CComboPal* combo) {
  return amb::framed("AmbPalCmbStyleGet", amb::TableText{150}, LONG(0), combo, [](CComboPal& c) {
    return c.Palette() ? c.Palette()->PaletteStyle() : LONG(0);
  });
}

// The nonzero `on` becomes true; without a palette the result is 0.
LONG WINAPI AmbPalCmbStyleSet(CComboPal* combo, LONG mask, BOOL on) {
  return amb::framed("AmbPalCmbStyleSet", amb::TableText{151}, LONG(0), combo, [&](CComboPal& c) {
    return c.Palette() ? c.Palette()->SetPaletteStyle(mask, on != 0) : LONG(0);
  });
}

} // extern "C"
