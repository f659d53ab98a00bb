// The palette's object: its lists, focus and style, and its message
// handlers. Painting is in palpaint.cpp.
#include "palette.h"

#include "controlclass.h"
#include "fwdlg.h"
#include "hostrt.h"
#include "notify.h"
#include "picture.h"
#include "propblob.h"
#include "resource.h"

using namespace amb::pal;

namespace {
// Roles 0, 2 and 6 take role 1's colour while they use their default.
const WORD PaletteRoleTable[RoleCount] = {
    amb::DerivedRole, COLOR_WINDOW,         amb::DerivedRole, COLOR_BTNHIGHLIGHT,
    COLOR_BTNSHADOW,  COLOR_WINDOWFRAME,    amb::DerivedRole, COLOR_GRAYTEXT,
    COLOR_WINDOWTEXT, COLOR_HIGHLIGHTTEXT,  COLOR_HIGHLIGHT,  COLOR_WINDOWFRAME,
};

// The font a palette starts with: 8-point bold "MS Sans Serif".
HFONT CreateStartFont(HWND window) {
  // Reads the window's vertical pixels per inch, so the 8-point size scales with the display;
  // without a device context it falls back to 96.
  HDC dc = GetDC(window);
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(window, dc);
  LOGFONTA lf{};
  // A negative height asks for the character height rather than the cell height, converted from
  // points by dpi/72; at 96 dpi, -(8 * 96 / 72) gives -10 with integer division.
  lf.lfHeight = -(8 * dpi / 72);
  lf.lfWeight = FW_BOLD;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  lstrcpyA(lf.lfFaceName, "MS Sans Serif");
  return CreateFontIndirectA(&lf);
}

CString OtherColorText() { return AfxLoadString(IDS_OtherColor); }

// Only areas 0 (main colours) and 1 (recent colours) count here; the focus numbering differs, with
// the menu as area 1 and the recent colours as area 2.
bool ValidArea(int area) { return area == 0 || area == 1; }
} // namespace

// The fixed entry is added with id 0, and OnMenuChosen opens the colour dialog only for id 0, so
// this entry is the one that opens it.
CColorPalette::CColorPalette() : roles_(PaletteRoleTable, RoleCount) {
  amb::EnsureInnerClass("AK:ColorPalette");
  fixed_.Add(new SPaletteMenu(OtherColorText(), 0));
}

CColorPalette::~CColorPalette() = default;

BOOL CColorPalette::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, "AK:ColorPalette", "", style, rect, parent, id);
}

// ---- colour roles ------------------------------------------------------------

COLORREF CColorPalette::GetRoleColor(int role) const {
  // A role outside the table gives CLR_INVALID. A derived role resolves through role 1, so roles
  // 0, 2 and 6 report role 1's colour until they get their own.
  if (!roles_.Has(role)) return CLR_INVALID;
  if (roles_.IsDerived(role)) return GetRoleColor(1);
  return roles_.Get(role);
}

COLORREF CColorPalette::SetRoleColor(int role, COLORREF color, bool redraw) {
  if (!roles_.Has(role)) return CLR_INVALID;
  // The previous colour is read through GetRoleColor, so a role that was derived reports role 1's
  // colour rather than a stored one.
  COLORREF previous = GetRoleColor(role);
  roles_.Set(role, color);
  if (redraw) InvalidateRole(role);
  return previous;
}

// ---- colours -----------------------------------------------------------------

int CColorPalette::ColorCount(int area) const {
  // Any other area counts zero, which the exports pass straight back as their result.
  return area == 0 ? props_.m_colors.GetSize() : area == 1 ? mru_.GetSize() : 0;
}

LONG CColorPalette::ColorAt(int area, int index) const {
  // The count check also rejects a bad area, because ColorCount gives 0 for it.
  if (!ValidArea(area) || index < 0 || index >= ColorCount(area)) return -1;
  return LONG((area == 0 ? props_.m_colors : mru_).ColorAt(index));
}

LONG CColorPalette::PutColor(int area, int index, COLORREF color, bool update) {
  if (!ValidArea(area) || index < 0) return -1;
  CColorArray& list = area == 0 ? props_.m_colors : mru_;
  // An index at or past the end appends at the end rather than at that index; with 3 colours,
  // index 10 puts the new colour at index 3. The count changed, so the layout is redone and -1
  // reports that nothing was replaced.
  if (index >= list.GetSize()) {
    list.Add(new SPaletteColor(color));
    Relayout(update);
    return -1;
  }
  LONG previous = LONG(list.ColorAt(index));
  list.At(index)->m_color = color;
  // A replacement keeps the count, so only that cell is repainted. Colour area 1 maps to MRUArea
  // because the focus numbering puts the menu between the two colour areas.
  if (created_) {
    RECT cell = FocusFrame({area == 0 ? MainArea : MRUArea, index});
    InvalidateRect(&cell, FALSE);
    if (update) UpdateWindow();
  }
  return previous;
}

void CColorPalette::RemoveAllMain() {
  props_.m_colors.RemoveAll();
  Relayout(false);
}

void CColorPalette::SetMainColors(const COLORREF* colors, int count) {
  // The old colours are cleared and all the new ones added before one Relayout, so the layout and
  // repaint happen once rather than for each colour.
  props_.m_colors.RemoveAll();
  for (int i = 0; i < count; ++i) props_.m_colors.Add(new SPaletteColor(colors[i]));
  Relayout(true);
}

void CColorPalette::InsertMRU(int index, COLORREF color, bool redraw) {
  // Clamps the index to 0..size; with 2 recent colours, index 7 becomes 2, an append.
  index = index < 0 ? 0 : index > mru_.GetSize() ? mru_.GetSize() : index;
  mru_.InsertAt(index, new SPaletteColor(color));
  // Trimming after the insert drops colours from the end, the oldest ones; with a maximum of 0 the
  // inserted colour itself is dropped again.
  if (mru_.GetSize() > props_.m_nMRUMax) mru_.SetSize(props_.m_nMRUMax);
  Relayout(redraw);
}

void CColorPalette::ClearMRU(bool redraw) {
  mru_.RemoveAll();
  Relayout(redraw);
}

LONG CColorPalette::SetMRUMax(LONG maximum, bool redraw) {
  LONG previous = props_.m_nMRUMax;
  // Clamps to 0..255, so 300 becomes 255 and -5 becomes 0; a lower maximum then trims the recent
  // list from the end.
  props_.m_nMRUMax = maximum < 0 ? 0 : maximum > 255 ? 255 : maximum;
  if (mru_.GetSize() > props_.m_nMRUMax) mru_.SetSize(props_.m_nMRUMax);
  Relayout(redraw);
  return previous;
}

// ---- menu entries ----------------------------------------------------------------

const SPaletteMenu* CColorPalette::UserEntry(int index) const {
  // Only the user's entries can be read here; the fixed entries are reachable only through Entry.
  return index >= 0 && index < UserEntryCount() ? props_.m_menu.At(index) : nullptr;
}

const SPaletteMenu* CColorPalette::Entry(int index) const {
  if (index < 0 || index >= EntryCount()) return nullptr;
  // Indices past the user's entries map into fixed_; with 2 user entries, index 2 is fixed_[0].
  return index < UserEntryCount() ? props_.m_menu.At(index) : fixed_.At(index - UserEntryCount());
}

int CColorPalette::AddEntry(const CString& text, WORD id, bool redraw) {
  int index = props_.m_menu.Add(new SPaletteMenu(text, id));
  Relayout(redraw);
  return index;
}

bool CColorPalette::InsertEntry(int index, const CString& text, WORD id, bool redraw) {
  if (index < 0) return false;
  // An index past the user's entries is clamped to an append, so nothing can be inserted among the
  // fixed entries.
  if (index > UserEntryCount()) index = UserEntryCount();
  props_.m_menu.InsertAt(index, new SPaletteMenu(text, id));
  Relayout(redraw);
  return true;
}

bool CColorPalette::RemoveEntry(int index, bool redraw) {
  if (index < 0 || index >= UserEntryCount()) return false;
  props_.m_menu.RemoveAt(index);
  Relayout(redraw);
  return true;
}

bool CColorPalette::SetEntry(int index, const CString& text, WORD id, bool redraw) {
  if (index < 0) return false;
  // An index at or past the end appends at the end, as PutColor does, rather than at that index.
  if (index >= UserEntryCount())
    props_.m_menu.Add(new SPaletteMenu(text, id));
  else
    props_.m_menu.SetAt(index, new SPaletteMenu(text, id));
  Relayout(redraw);
  return true;
}

void CColorPalette::SetEntries(const CMenuArray& entries) {
  props_.m_menu.CopyFrom(entries);
  Relayout(true);
}

void CColorPalette::ClearEntries(bool redraw) {
  props_.m_menu.RemoveAll();
  Relayout(redraw);
}

// ---- style and settings ------------------------------------------------------------

LONG CColorPalette::PaletteStyle() const {
  return (props_.m_bAutoSize ? StyleAutoSize : 0) | (props_.m_bDropDown ? StyleDropDown : 0) |
         (props_.m_bMRUEnabled ? StyleMRU : 0) | (props_.m_bKeepSelection ? StyleKeepSelection : 0);
}

LONG CColorPalette::SetPaletteStyle(LONG mask, bool on) {
  LONG previous = PaletteStyle();
  if (mask & StyleAutoSize) props_.m_bAutoSize = on;
  if (mask & StyleDropDown) props_.m_bDropDown = on;
  if (mask & StyleKeepSelection) props_.m_bKeepSelection = on;
  // The MRU flag also owns the fixed entry. Turning it on adds that entry, and the IsEmpty check
  // stops a second copy. Turning it off removes the entry and every recent colour.
  if (mask & StyleMRU) {
    props_.m_bMRUEnabled = on;
    if (on && fixed_.IsEmpty()) fixed_.Add(new SPaletteMenu(OtherColorText(), 0));
    if (!on) {
      fixed_.RemoveAll();
      mru_.RemoveAll();
    }
  }
  Relayout(true);
  return previous;
}

bool CColorPalette::SetProperties(const SPropPalette& record) {
  try {
    // All four flags are cleared first, so the second call leaves exactly the record's flags set.
    // Clearing StyleMRU also empties the recent colours, so a record never inherits the old ones.
    SetPaletteStyle(StyleAutoSize | StyleDropDown | StyleMRU | StyleKeepSelection, false);
    SetPaletteStyle((record.m_bAutoSize ? StyleAutoSize : 0) | (record.m_bDropDown ? StyleDropDown : 0) |
                        (record.m_bMRUEnabled ? StyleMRU : 0) | (record.m_bKeepSelection ? StyleKeepSelection : 0),
                    true);
    // The copies do not lay out by themselves; the Relayout in SetMRUMax covers them and also
    // trims the recent list to the record's maximum.
    props_.m_colors.CopyFrom(record.m_colors);
    props_.m_menu.CopyFrom(record.m_menu);
    SetMRUMax(record.m_nMRUMax, true);
    return true;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  OutputDebugStringA("CColorPalette::SetProperties() - Unable to assign run-time settings.\n");
  return false;
}

// ---- focus ---------------------------------------------------------------------

Counts CColorPalette::Counts() const {
  // Order is main colours, menu entries (the user's and the fixed ones), then recent colours,
  // matching the focus areas 0, 1 and 2.
  return {props_.m_colors.GetSize(), EntryCount(), mru_.GetSize()};
}

bool CColorPalette::SetFocusItem(int index, int area, bool update) {
  if (area == -1) area = focus_.area;
  Focus next{area, index};
  // An item that does not exist changes nothing and sends no notification.
  if (!IsItem(Counts(), next)) return false;
  // Both the old focus frame and the new one are invalidated before focus_ changes, so both
  // repaint. Before creation only the value changes.
  if (created_) {
    InvalidateFocus();
    RECT r = FocusFrame(next);
    InvalidateRect(&r, FALSE);
  }
  focus_ = next;
  if (created_ && update) UpdateWindow();
  // Sent even when the same item is focused again, as OnSetFocus does.
  Notify(NotifyFocusMoved);
  return true;
}

void CColorPalette::RepairFocus() {
  // After the counts change, focus is moved to an item that still exists. A repair to NoArea is
  // stored directly, with no repaint and no notification.
  Focus repaired = Repair(Counts(), focus_);
  if (repaired == focus_) return;
  if (repaired.area == NoArea) {
    focus_ = repaired;
    return;
  }
  SetFocusItem(repaired.index, repaired.area, false);
}

void CColorPalette::StepFocus(int d) {
  Focus next = Step(Counts(), focus_, d);
  // A step that gives NoArea leaves the focus where it is.
  if (next.area != NoArea) SetFocusItem(next.index, next.area, true);
}

void CColorPalette::ChooseFocused() {
  if (focus_.area != MenuArea) return;
  // Only menu entries are chosen by key; the entry's id is posted in lParam, so OnMenuChosen runs
  // after the current message returns.
  if (const SPaletteMenu* entry = Entry(focus_.index)) PostMessage(MenuChosen, WPARAM(m_hWnd), entry->m_wId);
}

void CColorPalette::Notify(WORD code) const { amb::NotifyOwner(notify_, m_hWnd, code); }

void CColorPalette::SendNotify(WORD code) const {
  // The WM_COMMAND carries the control id in the low word, the code in the high word and the
  // palette's handle in lParam.
  if (!::IsWindow(notify_)) return;
  ::SendMessageA(notify_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID() & 0xFFFF, code), LPARAM(m_hWnd));
}

// ---- layout ----------------------------------------------------------------------

void CColorPalette::Relayout(bool redraw) {
  // Before the window exists there is nothing to measure; list changes made earlier are laid out
  // at creation.
  if (!m_hWnd) return;
  RECT client;
  GetClientRect(&client);
  // The width our own auto-size produced is no new request: deriving W
  // from it again would widen the palette with every list change.
  if (client.right != autoClientWidth_ || contentWidth_ == 0) contentWidth_ = ContentWidth(client.right, metrics_);
  layout_ = ComputeLayout(contentWidth_, client.right, metrics_, Counts());
  // The counts may have shrunk, so the focus must be moved back onto an existing item.
  RepairFocus();
  // Set during auto-size's own resize and during OnWindowPosChanged; stopping here keeps
  // ApplyAutoSize from recursing through SetWindowPos.
  if (relayingOut_) return;
  ApplyAutoSize();
  if (!created_) return;
  Invalidate(FALSE);
  if (redraw) UpdateWindow();
}

void CColorPalette::ApplyAutoSize() {
  if (!props_.m_bAutoSize) return;
  RECT window;
  GetWindowRect(&window);
  // Already at the auto size: no SetWindowPos, so there is no further WM_WINDOWPOSCHANGED.
  if (window.right - window.left == layout_.AutoWidth() && window.bottom - window.top == layout_.AutoHeight()) return;
  // Makes the WM_WINDOWPOSCHANGED caused by this SetWindowPos return early in OnWindowPosChanged.
  relayingOut_ = true;
  SetWindowPos(nullptr, 0, 0, layout_.AutoWidth(), layout_.AutoHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  relayingOut_ = false;
  RECT client;
  GetClientRect(&client);
  autoClientWidth_ = client.right;
  // Relaid out with the client width that resulted, which may differ from the one asked for.
  layout_ = ComputeLayout(contentWidth_, client.right, metrics_, Counts());
}

// ---- messages -----------------------------------------------------------------------

LRESULT CColorPalette::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The SHORT casts keep coordinates left of or above the client area negative; OnLButtonDown
  // needs this to detect captured presses outside the palette.
  POINT p{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
  switch (message) {
  case WM_CREATE: return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_PAINT: OnPaint(); return 0;
  // Reports the background as erased, so the system does not erase it before the palette paints
  // its own face.
  case WM_ERASEBKGND: return 1;
  case WM_SETFONT: OnSetFont(HFONT(wParam)); return 0;
  case WM_GETFONT: return LRESULT(font_.GetSafeHandle());
  // Default runs first, then the layout follows the new size.
  case WM_WINDOWPOSCHANGED: Default(); OnWindowPosChanged(); return 0;
  // Asks for arrow keys and characters, so a dialog host does not use them to move between
  // controls.
  case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
  case WM_KEYDOWN: OnKeyDown(UINT(wParam)); return 0;
  case WM_SYSKEYDOWN: OnSysKeyDown(UINT(wParam), lParam); return 0;
  case WM_LBUTTONDOWN: OnLButtonDown(p); return 0;
  case WM_LBUTTONDBLCLK: OnDoubleClick(p); return 0;
  case WM_MOUSEMOVE: OnMouseMove(p); return 0;
  case WM_LBUTTONUP: OnLButtonUp(p); return 0;
  case WM_SETFOCUS: OnSetFocus(); return 0;
  case WM_KILLFOCUS: OnKillFocus(); return 0;
  case WM_ENABLE: OnEnable(BOOL(wParam)); return 0;
  case WM_SHOWWINDOW:
    state_ = wParam ? WORD(state_ & ~Hidden) : WORD(state_ | Hidden);
    return Default();
  case WM_CANCELMODE:
    // A cancelled mode releases only a capture this window holds.
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    return 0;
  case MenuChosen: OnMenuChosen(WORD(lParam)); return 0;
  default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

LRESULT CColorPalette::OnCreate(CREATESTRUCTA* cs) {
  (void)cs;
  // Default performs the base creation; -1 aborts creating the window.
  if (Default() == -1) return -1;
  // A notify window set before creation is kept; otherwise notifications go to the parent.
  if (!notify_) notify_ = GetParent();
  HFONT start = CreateStartFont(m_hWnd);
  // The start font goes through WM_SETFONT, which keeps its own copy in font_, so the temporary
  // font is deleted right away.
  SendMessage(WM_SETFONT, WPARAM(start));
  if (start) DeleteObject(start);
  state_ &= WORD(~(Tracking | Outside));
  Relayout(false);
  // created_ is still 0, so this only sets the focus value (and notifies) without invalidating.
  SetFocusItem(0, MainArea, false);
  // From here on, PutColor, SetFocusItem and Relayout repaint.
  created_ = 1;
  return 0;
}

void CColorPalette::OnSetFont(HFONT font) {
  // When KeepFontCopy reports no change, the metrics and layout stay as they are.
  if (!amb::KeepFontCopy(font_, font)) return;
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = SelectObject(dc, font_.GetSafeHandle());
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  metrics_ = {tm.tmHeight, tm.tmAveCharWidth};
  // Resets both widths, so the next Relayout derives W again from the client width for the new
  // font.
  autoClientWidth_ = -1;
  contentWidth_ = 0;
  Relayout(true);
}

void CColorPalette::OnWindowPosChanged() {
  // A user resize relays out, but with relayingOut_ set Relayout skips ApplyAutoSize, so auto-size
  // does not fight the new size; auto-size's own move is ignored entirely.
  if (!created_ || relayingOut_) return;
  relayingOut_ = true;
  Relayout(false);
  relayingOut_ = false;
  Invalidate(FALSE);
}

void CColorPalette::OnEnable(BOOL enabled) {
  state_ = enabled ? WORD(state_ & ~Disabled) : WORD(state_ | Disabled);
  Invalidate(FALSE);
  UpdateWindow();
}

void CColorPalette::OnKeyDown(UINT key) {
  switch (key) {
  case VK_RETURN:
  case VK_SPACE: ChooseFocused(); break;
  case VK_ESCAPE:
    // Escape closes only a drop-down palette, and it ends any press being tracked.
    if (!props_.m_bDropDown) break;
    state_ &= WORD(~(Tracking | Outside));
    Notify(NotifyClose);
    break;
  case VK_LEFT: StepFocus(-1); break;
  case VK_RIGHT: StepFocus(1); break;
  case VK_UP:
  case VK_DOWN: {
    // Up and down step by the area's column count; with 8 main columns, down moves from index 3 to
    // 11. Menu entries move one at a time.
    int rows = focus_.area == MainArea ? layout_.mainColumns : focus_.area == MRUArea ? layout_.mruColumns : 1;
    StepFocus(key == VK_UP ? -rows : rows);
    break;
  }
  default: Default();
  }
}

void CColorPalette::OnSysKeyDown(UINT key, LPARAM lParam) {
  (void)lParam;
  // Alt+Up closes a drop-down palette; other system keys go to default handling.
  if (key == VK_UP && props_.m_bDropDown)
    Notify(NotifyClose);
  else
    Default();
}

bool CColorPalette::IsDoubleClick(POINT p) {
  DWORD now = GetTickCount();
  // Matches the system rule: within the double-click time and within half the double-click
  // rectangle on each axis. The unsigned subtraction still works when the tick count wraps.
  bool twice = lastPressValid_ && now - lastPressTime_ <= GetDoubleClickTime() &&
               abs(p.x - lastPress_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
               abs(p.y - lastPress_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  // After a double click the next press cannot pair with it, so a third quick press starts a new
  // sequence.
  lastPressValid_ = !twice;
  lastPressTime_ = now;
  lastPress_ = p;
  return twice;
}

void CColorPalette::OnLButtonDown(POINT p) {
  RECT client;
  GetClientRect(&client);
  // A drop-down palette holds the capture from OnSetFocus, so a press outside its client area
  // arrives here and closes it.
  if (props_.m_bDropDown && !PtInRect(&client, p)) {
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    Notify(NotifyClose);
    return;
  }
  // The classes have no CS_DBLCLKS: a quick second press is the double click.
  if (IsDoubleClick(p)) {
    OnDoubleClick(p);
    return;
  }
  // SetFocus can run focus handlers that destroy the window, so the handle is saved and checked
  // afterwards.
  HWND self = m_hWnd;
  if (::GetFocus() != self) ::SetFocus(self);
  if (!::IsWindow(self)) return;
  state_ &= WORD(~(Tracking | Outside));
  // Marks each area that holds the point, shifting TrackMain by the area number: main gives 0x8,
  // menu 0x10 and recent 0x20. Bounds are inclusive.
  for (int area = MainArea; area <= MRUArea; ++area) {
    const Box& a = layout_.AreaBox(area);
    if (p.x >= a.left && p.x <= a.right && p.y >= a.top && p.y <= a.bottom) state_ |= WORD(TrackMain << area);
  }
  Focus hit = layout_.HitTest(p.x, p.y);
  if (hit.area != NoArea) SetFocusItem(hit.index, hit.area, true);
  // A palette that is not a drop-down captures the mouse for the drag; a drop-down one already
  // holds the capture.
  if (!props_.m_bDropDown) SetCapture();
}

void CColorPalette::OnMouseMove(POINT p) {
  if (!(state_ & Tracking)) return;
  const Box& g = layout_.grid;
  // Leaving the grid marks Outside, so the release chooses nothing; the focus stays on the last
  // item it reached.
  if (p.x < g.left || p.x >= g.right || p.y < g.top || p.y >= g.bottom) {
    state_ |= Outside;
    return;
  }
  state_ &= WORD(~Outside);
  Focus hit = layout_.HitTest(p.x, p.y);
  if (hit.area != NoArea && hit != focus_) SetFocusItem(hit.index, hit.area, true);
}

void CColorPalette::OnLButtonUp(POINT p) {
  (void)p;
  if (!props_.m_bDropDown && ::GetCapture() == m_hWnd) ReleaseCapture();
  // A release counts only if a press began in an area and the pointer is still inside the grid.
  bool released = (state_ & Tracking) && !(state_ & Outside);
  state_ &= WORD(~(Tracking | Outside));
  if (!released || focus_.area == NoArea) return;
  // The host always gets the area and index. A menu entry is then also chosen, and a colour closes
  // a drop-down palette.
  PostMessage(HostClick, WPARAM(focus_.area), LPARAM(focus_.index));
  if (focus_.area == MenuArea)
    ChooseFocused();
  else if (props_.m_bDropDown)
    Notify(NotifyClose);
}

void CColorPalette::OnDoubleClick(POINT p) {
  const Box& g = layout_.grid;
  // The first press already moved the focus, so a double click inside the grid reports the focused
  // item.
  if (p.x < g.left || p.x >= g.right || p.y < g.top || p.y >= g.bottom || focus_.area == NoArea) return;
  PostMessage(HostDoubleClick, WPARAM(focus_.area), LPARAM(focus_.index));
}

void CColorPalette::OnSetFocus() {
  // When HostFocusMayMove refuses, the palette neither repaints its focus nor takes the capture.
  if (!HostFocusMayMove(m_hWnd, 0, 0)) return;
  if (focus_.area != NoArea) SetFocusItem(focus_.index, focus_.area, true);
  // A drop-down palette takes the capture, so presses outside it still reach OnLButtonDown.
  if (props_.m_bDropDown) SetCapture();
}

void CColorPalette::OnKillFocus() {
  // A drop-down palette hides when it loses focus, and the close is sent rather than posted, so
  // the owner handles it before this returns.
  if (props_.m_bDropDown) {
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    ShowWindow(SW_HIDE);
    SendNotify(NotifyClose);
  } else {
    InvalidateFocus();
  }
  SendNotify(NotifyFocusLost);
}

void CColorPalette::OnMenuChosen(WORD id) {
  // Only id 0, the fixed entry's id, with recent colours enabled opens the dialog; other ids do
  // nothing here.
  if (id != 0 || !props_.m_bMRUEnabled) return;
  HWND self = m_hWnd;
  // The owner and the drop-down flag are read before the modal dialog, because the palette may be
  // gone when it returns.
  HWND owner = GetParent();
  bool dropDown = props_.m_bDropDown;
  // Black is a colour too: start on the most recent one whenever there is one.
  bool hasRecent = !mru_.IsEmpty();
  // CC_RGBINIT applies only when a recent colour exists; otherwise the dialog starts without a
  // preset colour.
  CColorDialog dialog(hasRecent ? mru_.ColorAt(0) : 0, hasRecent ? CC_RGBINIT : 0, owner);
  INT_PTR answer = dialog.DoModal();
  // The palette's window may have gone while the dialog ran.
  if (!::IsWindow(self)) return;
  // Repaints the owner where the dialog covered it.
  if (dropDown && ::IsWindow(owner)) ::InvalidateRect(owner, nullptr, TRUE);
  if (answer != IDOK) return;
  // InsertMRU trims to the maximum; with a maximum of 0 the list stays empty and SetFocusItem
  // refuses, leaving the focus where it was.
  InsertMRU(0, dialog.GetColor(), false);
  SetFocusItem(0, MRUArea, false);
}

// ---- the host's palette ------------------------------------------------------------------

LRESULT CDlgPalette::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CREATE) return CColorPalette::WindowProc(message, wParam, lParam);
  auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
  // The base creation runs first; if the block cannot be loaded, the palette keeps its defaults.
  if (OnCreate(cs) == -1) return -1;
  SPropPalette record;
  if (amb::LoadCreationRecord(m_hWnd, cs, "AK:ColorPalette", record, "CDlgPalette::OnCreate()"))
    SetProperties(record);
  return 0;
}

AMB_HOST_CONTROL("AK:cPalette", CDlgPalette);
