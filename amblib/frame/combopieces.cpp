/*
 * Gives amblib's combo boxes their shared Win32 behaviour. Free functions in amb measure the
 * combo's client area, pass it to the pure layout and placement helpers, and move the field,
 * button and drop-down window with SetWindowPos. Colours come from the combo's parent: child
 * colour messages are forwarded to it, and before each paint RefreshComboRoles asks it for brushes
 * and stores their colours in the frame's ColorRoles. CComboField hands certain keys to its parent
 * as codes, and CComboFrame::OnCommand tells its three children apart by the sending handle.
 * Layout does nothing until m_bCreated is set, and m_bDroppedDown pairs each opening with one
 * CBN_CLOSEUP.
 */
#include "combopieces.h"

#include <string>

#include "cmbbtn.h"
#include "hostrt.h"
#include "notify.h"

namespace amb {

// Indexed by ComboRole: entry 0 goes with ComboFace and entry 3 with ComboText. Reordering either
// this table or the enum breaks the pairing.
const WORD ComboRoleTable[4] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_GRAYTEXT, COLOR_WINDOWTEXT};

DWORD ComboFieldStyle() {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  // The border is added only when HasNewShell() is false, so under the new shell the field draws
  // none of its own.
  return HasNewShell() ? style : style | WS_BORDER;
}

void LayoutComboChildren(HWND combo, HWND field, HWND button, bool editable) {
  RECT client;
  GetClientRect(combo, &client);
  // The pure helper gets the client origin and size, the system scrollbar width and the shell
  // flag, and returns sizes for the field and a rectangle for the button.
  ComboChildren c = LayoutComboChildren(client.left, client.top, client.right - client.left,
                                        client.bottom - client.top, GetSystemMetrics(SM_CXVSCROLL), editable,
                                        HasNewShell());
  // Either child may be null and is then skipped. The field keeps its position and takes only the
  // computed width and height.
  if (field)
    SetWindowPos(field, nullptr, 0, 0, c.fieldWidth, c.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (button)
    SetWindowPos(button, nullptr, c.buttonLeft, c.buttonTop, c.buttonWidth, c.buttonHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool PlaceDropDown(HWND combo, HWND popup) {
  RECT client, popupRect;
  GetClientRect(combo, &client);
  // Turns the client rectangle's two corners into screen coordinates, because the pop-up is placed
  // in screen space against the screen's width and height.
  MapWindowPoints(combo, nullptr, reinterpret_cast<POINT*>(&client), 2);
  GetWindowRect(popup, &popupRect);
  DropDownPlace p = PlaceDropDown(client.left, client.top, client.bottom, popupRect.right - popupRect.left,
                                  popupRect.bottom - popupRect.top, GetSystemMetrics(SM_CXSCREEN),
                                  GetSystemMetrics(SM_CYSCREEN));
  // Only moved: SWP_NOSIZE keeps the pop-up's own size.
  SetWindowPos(popup, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return p.below;
}

HBRUSH ForwardCtlColor(HWND combo, HDC dc, UINT type, const char* who) {
  UINT message = 0;
  // CTLCOLOR_MSGBOX..CTLCOLOR_STATIC (0..6) line up with the consecutive WM_CTLCOLOR... messages.
  // For example, CTLCOLOR_EDIT (1) gives WM_CTLCOLORMSGBOX + 1 = WM_CTLCOLOREDIT.
  if (type <= CTLCOLOR_STATIC) {
    message = WM_CTLCOLORMSGBOX + type;
  } else {
    std::string line = std::string(who) + "::OnCtlColor() - Unknown Win32 CtlColor code.";
    OutputDebugStringA(line.c_str());
  }
  // The combo's handle, not the child's, goes in lParam, so the parent sees the combo as the
  // control asking.
  return HBRUSH(SendMessageA(GetParent(combo), message, WPARAM(dc), LPARAM(combo)));
}

void RefreshComboRoles(HWND combo, HDC dc, ColorRoles& roles) {
  HWND parent = GetParent(combo);
  // The current role colour is set first, so a parent that leaves the text colour alone hands back
  // the same ComboText when it is read below.
  SetTextColor(dc, roles.Get(ComboText));
  HBRUSH edit = HBRUSH(SendMessageA(parent, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(combo)));
  roles.Set(ComboFieldBack, SolidBrushColor(edit, roles.Get(ComboFieldBack)));
  roles.Set(ComboText, GetTextColor(dc));
  HBRUSH list = HBRUSH(SendMessageA(parent, WM_CTLCOLORLISTBOX, WPARAM(dc), LPARAM(combo)));
  roles.Set(ComboFace, SolidBrushColor(list, roles.Get(ComboFace)));
}

namespace {
// Shared by WM_PAINT and WM_PRINTCLIENT. It refreshes the roles using the target DC, draws the
// whole client area into a memory DC, and copies only the `update` rectangle to the target.
void DrawComboFace(HWND combo, HDC target, const RECT& update, ColorRoles& roles) {
  RefreshComboRoles(combo, target, roles);
  CRect client;
  GetClientRect(combo, &client);
  // An empty client area skips the drawing, though the roles have already been refreshed.
  if (client.IsRectEmpty()) return;
  CMemDC mem(target, client);
  CBrush face(roles.Get(ComboFace));
  // The outline uses the face colour too, so Rectangle leaves no visible border.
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
  // Copies only the invalid rectangle the paint DC reports.
  DrawComboFace(combo, paint, paint.m_ps.rcPaint, roles);
}

void PrintCombo(HWND combo, HDC target, ColorRoles& roles) {
  RECT client;
  GetClientRect(combo, &client);
  // A print request has no update region, so the whole client area is copied.
  DrawComboFace(combo, target, client, roles);
}

} // namespace amb

IMPLEMENT_DYNAMIC(CComboField, CEdit)

WORD CComboField::CharCode(UINT) const { return 0; }

// Passes the field's own handle with the code, which is how CComboFrame::OnCommand routes it to
// OnFieldCode.
void CComboField::PostCode(WORD code) const { amb::NotifyOwner(GetParent(), m_hWnd, code); }

LRESULT CComboField::OnSetFocus(HWND previous) {
  HWND combo = GetParent();
  // The edit takes the focus normally only when the host answers 1 for the combo. It then selects
  // all text (0 to -1) and scrolls the caret into view.
  if (HostFocusMayMove(combo, 1, 0) == 1) {
    LRESULT r = Default();
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
    return r;
  }
  // When the host refuses, the focus goes back to the window the combo recorded. This happens only
  // if the focus arrived through the combo and that window still exists.
  if (previous == combo && m_hPrevFocus && ::IsWindow(m_hPrevFocus)) ::SetFocus(m_hPrevFocus);
  return 0;
}

LRESULT CComboField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_SETFOCUS:
    return OnSetFocus(HWND(wParam));
  case WM_SYSKEYDOWN:
    // Alt+Down arrives as WM_SYSKEYDOWN and is turned into a drop-down request to the combo
    // instead of reaching the edit.
    if (wParam == VK_DOWN) {
      PostCode(CBN_DROPDOWN);
      return 0;
    }
    break;
  case WM_CHAR:
    // The base CharCode returns 0, so every character is typed. A derived field returns a non-zero
    // code for the characters the combo should handle, and those are swallowed.
    if (WORD code = CharCode(UINT(wParam))) {
      PostCode(code);
      return 0;
    }
    break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

// ---- The frame of every combo box ----

IMPLEMENT_DYNAMIC(CComboFrame, CWnd)

namespace {
// The 16-bit colour message (type in the high word of lParam), which
// Win32 headers no longer name.
constexpr UINT WM_CTLCOLOR_16 = 0x0019;

// Destroys a child's window (the drop-down part is a pop-up owned by the
// form, so it would outlive the combo; when the form went first it is
// gone already), deletes the object and forgets it.
void DestroyPart(CWnd*& part) {
  if (part && part->m_hWnd) part->DestroyWindow();
  delete part;
  part = nullptr;
}
} // namespace

CComboFrame::CComboFrame(const char* name, BOOL editable) : m_bEditable(editable), m_name(name) {}

// Covers objects whose window never saw WM_DESTROY. After OnDestroy the pointers are null, so
// these deletes do nothing.
CComboFrame::~CComboFrame() {
  delete m_pField;
  delete m_pButton;
  delete m_pDropDown;
}

// ---- Creation and destruction ----

bool CComboFrame::BeginCreate(const CREATESTRUCTA* cs) {
  // Default() runs the framework's own WM_CREATE handling, and -1 from it means the creation
  // failed.
  if (Default() == -1) return false;
  // Keeps a window set earlier through SetNotifyWindow; otherwise the creating parent hears the
  // notifications.
  if (!m_hNotifyWnd) m_hNotifyWnd = cs->hwndParent;
  return true;
}

void CComboFrame::SetChildren(CWnd* field, CWnd* dropDown) {
  m_pField = field;
  m_pDropDown = dropDown;
}

void CComboFrame::CreateButton() {
  auto* button = new CCmbBtn;
  m_pButton = button;
  RECT client;
  GetClientRect(&client);
  button->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, m_hWnd, 0);
}

void CComboFrame::OnDestroy() {
  // Cleared first so that any Layout reached during teardown returns at once.
  m_bCreated = 0;
  DestroyPart(m_pField);
  DestroyPart(m_pButton);
  DestroyPart(m_pDropDown);
}

// ---- Settings and layout ----

BOOL CComboFrame::SetEditable(BOOL editable, BOOL redraw) {
  BOOL old = m_bEditable;
  m_bEditable = editable;
  // Read-only is the inverse of editable: editable 0 sends wParam TRUE.
  if (HWND field = Field()) ::SendMessageA(field, EM_SETREADONLY, editable ? FALSE : TRUE, 0);
  Layout();
  Invalidate(TRUE);
  if (redraw) UpdateWindow();
  return old;
}

void CComboFrame::Layout() {
  // Before OnCreate sets m_bCreated the children may not exist yet, so size and font changes do no
  // layout.
  if (!m_bCreated) return;
  amb::LayoutComboChildren(m_hWnd, Field(), Button(), m_bEditable != FALSE);
  PlaceDropDown();
}

void CComboFrame::PlaceDropDown() {
  if (HWND drop = DropDownWindow()) amb::PlaceDropDown(m_hWnd, drop);
}

// ---- Dropping down and closing up ----

void CComboFrame::DropDown() {
  // Opens only if the part's window exists and the host answers 1. CBN_DROPDOWN still goes to the
  // notify window when it does not open.
  if (DropDownWindow() && HostFocusMayMove(m_hWnd, m_bEditable, 0) == 1) {
    PrepareDropDown();
    // Runs after PrepareDropDown, so PlaceDropDown positions the pop-up with the size the
    // preparation left it.
    Layout();
    OpenDropDown();
  }
  Notify(CBN_DROPDOWN);
}

void CComboFrame::OpenDropDown() {
  HWND drop = DropDownWindow();
  ::SetWindowPos(drop, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  // Marks an opening, so the next PassCloseUp that finds the part hidden sends exactly one
  // CBN_CLOSEUP and clears it.
  m_bDroppedDown = 1;
  ::SetFocus(drop);
}

void CComboFrame::PassCloseUp() {
  // While the pop-up is still visible, taking the focus back is what makes it hide and report
  // again. That second call finds it hidden and reports to the owner.
  if (::IsWindowVisible(DropDownWindow())) {
    SetFocus();
  } else if (m_bDroppedDown) {
    m_bDroppedDown = 0;
    Notify(CBN_CLOSEUP);
  }
}

// ---- Children ----

BOOL CComboFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND from = HWND(lParam);
  WORD code = HIWORD(wParam);
  // A WM_COMMAND with no control handle (a menu or an accelerator) is left to the default
  // handling.
  if (!from) return FALSE;
  // All three children use identifier 0, so only the handle tells them apart. From the button,
  // only CBN_DROPDOWN is acted on.
  if (from == Button()) {
    if (code == CBN_DROPDOWN) DropDown();
  } else if (from == Field()) {
    OnFieldCode(code);
  } else if (from == DropDownWindow()) {
    OnDropDownCode(code);
  } else {
    return FALSE;
  }
  return TRUE;
}

HBRUSH CComboFrame::OnCtlColor(HDC dc, HWND, UINT type) {
  HBRUSH brush = amb::ForwardCtlColor(m_hWnd, dc, type, m_name);
  // Applied after the parent has answered, so disabled edit text always ends up in the
  // disabled-text role's colour.
  if (type == CTLCOLOR_EDIT && (m_wState & StateDisabled)) SetTextColor(dc, m_roles.Get(amb::ComboDisabledText));
  return brush;
}

// ---- Messages ----

void CComboFrame::OnEnable(BOOL enabled) {
  // Only the StateDisabled bit changes; the other bits of m_wState are kept.
  m_wState = enabled ? WORD(m_wState & ~StateDisabled) : WORD(m_wState | StateDisabled);
  Invalidate(TRUE);
  UpdateWindow();
}

void CComboFrame::OnSetFont(HFONT font, BOOL redraw) {
  m_hFont = font;
  // The font reaches each existing child even before m_bCreated is set. Layout and repainting wait
  // until creation has finished.
  for (HWND child : {Field(), Button(), DropDownWindow()})
    if (child) ::SendMessageA(child, WM_SETFONT, WPARAM(font), redraw);
  if (!m_bCreated) return;
  Layout();
  Invalidate(TRUE);
  UpdateWindow();
}

// The focus goes on to the field; a field that asks the host first learns
// where to give it back.
void CComboFrame::OnSetFocus(HWND previous) {
  HWND field = Field();
  if (!field) return;
  // Only a CComboField records the previous focus; any other field type just receives the focus.
  if (auto* edit = dynamic_cast<CComboField*>(m_pField)) edit->m_hPrevFocus = previous;
  ::SetFocus(field);
}

LRESULT CComboFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE: return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_DESTROY: OnDestroy(); return Default();
  case WM_GETTEXT:
  case WM_GETTEXTLENGTH:
  // The combo's text is its field's text. Without a field, these messages return 0.
  case WM_SETTEXT: return Field() ? ::SendMessageA(Field(), message, wParam, lParam) : 0;
  case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
  // The paint covers the whole client area, so erasing is reported as done.
  case WM_ERASEBKGND: return 1;
  case WM_PAINT: amb::PaintCombo(m_hWnd, m_roles); return 0;
  case WM_PRINTCLIENT: amb::PrintCombo(m_hWnd, HDC(wParam), m_roles); return 0;
  // The 16-bit form carries the type in the high word of lParam; no child handle is passed.
  case WM_CTLCOLOR_16: return LRESULT(OnCtlColor(HDC(wParam), nullptr, HIWORD(lParam)));
  case WM_ENABLE: OnEnable(BOOL(wParam)); return 0;
  case WM_SETFONT: OnSetFont(HFONT(wParam), BOOL(lParam)); return 0;
  case WM_GETFONT: return LRESULT(m_hFont);
  case WM_SETFOCUS: OnSetFocus(HWND(wParam)); return 0;
  case WM_LBUTTONDOWN:
    // A click takes the focus only when neither the combo nor any of its children has it, so it
    // does not pull the focus away from the field.
    if (::GetFocus() != m_hWnd && !::IsChild(m_hWnd, ::GetFocus())) SetFocus();
    return 0;
  case WM_CANCELMODE:
    Default();
    // Drops a mouse capture the combo still holds when the system cancels a mode.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    return 0;
  case WM_WINDOWPOSCHANGED: {
    // Default runs first, so the new size is in place before the children are laid out again.
    LRESULT r = Default();
    Layout();
    return r;
  }
  default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
