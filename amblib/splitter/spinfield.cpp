// The spin field ("AK:cSpinField"): an edit field for a whole number with
// two arrow buttons at its right that step it between a minimum and a
// maximum. Plain procedure, no object: the state is a record in movable
// local memory, its handle in window word 0 and in the property
// "AK:SpinParent" of the spin window and of its edit field.
#include <cstring>
#include <string>

#include "ambsplit.h"
#include "controlclass.h"
#include "hostrt.h"
#include "hoststring.h"
#include "library.h"
#include "plaincontrols.h"
#include "propblob.h"

using amb::spin::Direction;
using amb::spin::Rect;

// The tick count the auto-repeat measures with; the test build reads a
// clock of its own here.
#ifdef AMB_SPIN_TICKS
extern "C" DWORD WINAPI AMB_SPIN_TICKS();
#else
#define AMB_SPIN_TICKS GetTickCount
#endif

namespace {

const char RecordProperty[] = "AK:SpinParent";
constexpr UINT_PTR RepeatTimer = 1;
constexpr UINT RepeatMilliseconds = 75;

// State bits.
constexpr LONG DesignMode = 1;       // no edit field
constexpr LONG UpperPressed = 2;
constexpr LONG LowerPressed = 4;
constexpr LONG UpperReleased = 8;    // released over itself; painting clears it
constexpr LONG LowerReleased = 16;

struct SpinRecord {
  LONG value;
  LONG minimum;
  LONG maximum;
  LONG increment;      // 0: typed text is not read before a step
  LONG adjust;         // decimal adjust d: the value shows as value x 10^d
  HWND edit;           // the edit field (none in design mode)
  HWND owner;          // the spin window
  HWND previousFocus;  // had the focus before the spin window got it
  HFONT font;          // from WM_SETFONT
  WNDPROC editProc;    // the edit field's own procedure
  LONG state;          // the bits above
  UINT_PTR timer;      // auto-repeat timer, 0 when not running
  DWORD pressTime;     // tick count at the press
};
static_assert(sizeof(SpinRecord) == 52, "the spin record is 52 bytes");

HLOCAL recordHandle(HWND spin) { return HLOCAL(GetWindowLongPtrA(spin, 0)); }

// The record locked for the time of one message; false when it cannot be.
class Locked {
public:
  explicit Locked(HLOCAL handle)
      : handle_(handle), record_(handle ? static_cast<SpinRecord*>(LocalLock(handle)) : nullptr) {}
  explicit Locked(HWND spin) : Locked(recordHandle(spin)) {}
  ~Locked() {
    if (record_) LocalUnlock(handle_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  explicit operator bool() const { return record_ != nullptr; }
  SpinRecord* operator->() const { return record_; }
  SpinRecord& operator*() const { return *record_; }

private:
  HLOCAL handle_;
  SpinRecord* record_;
};

amb::spin::Settings settingsOf(const SpinRecord& r) { return {r.minimum, r.maximum, r.increment, r.adjust}; }

// The four stored settings; an adjust outside -9..9 keeps the one in force.
void applySettings(SpinRecord& r, const amb::spin::Settings& s) {
  r.minimum = s.minimum;
  r.maximum = s.maximum;
  r.increment = s.increment;
  if (amb::spin::isValidAdjust(s.adjust)) r.adjust = s.adjust;
}

void applyRaw(SpinRecord& r, const void* bytes) {
  amb::spin::Settings s;
  std::memcpy(&s, bytes, 16);
  applySettings(r, s);
}

Rect clientRect(HWND w) {
  RECT c;
  GetClientRect(w, &c);
  return {c.left, c.top, c.right, c.bottom};
}

std::string windowText(HWND w) {
  int n = GetWindowTextLengthA(w);
  std::string text(size_t(n > 0 ? n : 0) + 1, '\0');
  text.resize(size_t(GetWindowTextA(w, text.data(), n + 1)));
  return text;
}

void repaintButtons(HWND spin) {
  Rect b = amb::spin::spinParts(clientRect(spin)).buttons;
  RECT r{b.left, b.top, b.right, b.bottom};
  InvalidateRect(spin, &r, FALSE);
  UpdateWindow(spin);
}

void stopRepeat(HWND spin, SpinRecord& r) {
  if (r.timer) KillTimer(spin, r.timer);
  r.timer = 0;
}

// ---- creation and destruction -------------------------------------------------

LRESULT CALLBACK SpinEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

// The design settings: the item's "AK:SpinField" block when it has one of
// the stored length; only when there is none, the designer's record
// {16, memory handle} that the creation block's third word points to.
void applyStoredSettings(HWND spin, const CREATESTRUCTA* cs, SpinRecord& r) {
  // One byte more than the settings: a longer block shows as 17 bytes.
  BYTE raw[17];
  LONG stored = amb::ReadPropertyRaw(HostOutlineOfWindow(spin), HostItemOfWindow(spin), "AK:SpinField", raw, 17);
  if (stored == 16) applyRaw(r, raw);
  if (stored != -1) return;
  const DWORD* createBlock = cs ? static_cast<const DWORD*>(cs->lpCreateParams) : nullptr;
  const DWORD* designRecord = createBlock ? reinterpret_cast<const DWORD*>(createBlock[2]) : nullptr;
  if (!designRecord || designRecord[0] != 16) return;
  HGLOBAL memory = HGLOBAL(designRecord[1]);
  const void* values = GlobalLock(memory);
  if (!values) return;
  if (GlobalSize(memory) >= 16) applyRaw(r, values);
  GlobalUnlock(memory);
}

bool createEdit(HWND spin, HLOCAL handle, SpinRecord& r) {
  Rect e = amb::spin::spinParts(clientRect(spin)).edit;
  HWND edit = CreateWindowExA(0, "edit", "", 0x50810080, e.left, e.top, e.right - e.left, e.bottom - e.top, spin,
                              HMENU(1), amb::ModuleInstance(), nullptr);
  if (!edit) return false;
  if (!SetPropA(edit, RecordProperty, handle)) {
    DestroyWindow(edit);
    return false;
  }
  SendMessageA(edit, WM_SETFONT, WPARAM(r.font), FALSE);
  r.editProc = WNDPROC(SetWindowLongPtrA(edit, GWLP_WNDPROC, LONG_PTR(SpinEditProc)));
  r.edit = edit;
  return true;
}

void freeRecord(HWND spin, HLOCAL handle) {
  RemovePropA(spin, RecordProperty);
  // Later messages find no record rather than a freed block.
  SetWindowLongPtrA(spin, 0, 0);
  LocalFree(handle);
}

void destroyEdit(SpinRecord& r) {
  if (!r.edit || !IsWindow(r.edit)) return;
  if (WNDPROC(GetWindowLongPtrA(r.edit, GWLP_WNDPROC)) == SpinEditProc)
    SetWindowLongPtrA(r.edit, GWLP_WNDPROC, LONG_PTR(r.editProc));
  RemovePropA(r.edit, RecordProperty);
  DestroyWindow(r.edit);
  r.edit = nullptr;
}

bool initRecord(HWND spin, HLOCAL handle, const CREATESTRUCTA* cs) {
  Locked r(handle);
  if (!r || !SetPropA(spin, RecordProperty, handle)) return false;
  r->minimum = 1;
  r->maximum = 0x7FFFFFFF;
  r->increment = 1;
  r->owner = spin;
  applyStoredSettings(spin, cs, *r);
  if (!amb::WantsStoredSettings(cs)) {
    r->state |= DesignMode;
    return true;
  }
  return createEdit(spin, handle, *r);
}

LRESULT onCreate(HWND spin, const CREATESTRUCTA* cs) {
  HLOCAL handle = LocalAlloc(LHND, sizeof(SpinRecord));
  if (!handle) return -1;
  SetWindowLongPtrA(spin, 0, LONG_PTR(handle));
  if (!initRecord(spin, handle, cs)) {
    freeRecord(spin, handle);
    return -1;
  }
  return DefWindowProcA(spin, WM_CREATE, 0, LPARAM(cs));
}

void onDestroy(HWND spin) {
  HLOCAL handle = recordHandle(spin);
  if (!handle) return;
  {
    Locked r(handle);
    if (r) {
      stopRepeat(spin, *r);
      destroyEdit(*r);
    }
  }
  freeRecord(spin, handle);
}

// ---- the spin messages ----------------------------------------------------------

// The text is read and written through the spin window itself: at run time
// that is the edit field's text, in design mode the window's own.
LRESULT setLimit(HWND spin, LONG SpinRecord::*limit, LONG value) {
  {
    Locked r(spin);
    if (!r) return 0;
    (*r).*limit = value;
  }
  SetWindowTextA(spin, "");
  return 1;
}

LRESULT setIncrement(HWND spin, LONG adjust, LONG increment) {
  {
    Locked r(spin);
    if (!r || increment == 0 || !amb::spin::isValidAdjust(adjust)) return 0;
    r->increment = increment;
    r->adjust = adjust;
  }
  SetWindowTextA(spin, "");
  return 1;
}

LRESULT setValue(HWND spin, LONG value) {
  std::string text;
  {
    Locked r(spin);
    if (!r || value < r->minimum || value > r->maximum) return 0;
    r->value = value;
    text = amb::spin::format(value, r->adjust);
  }
  SetWindowTextA(spin, text.c_str());
  return 1;
}

LRESULT stepOnce(HWND spin, Direction direction) {
  std::string shown = windowText(spin);
  bool accepted = !shown.empty() && HostIsNumberText(shown.c_str());
  std::string text;
  {
    Locked r(spin);
    if (!r) return 0;
    amb::spin::Settings s = settingsOf(*r);
    r->value = amb::spin::step(amb::spin::stepStart(r->value, s, shown, accepted), s, direction);
    text = amb::spin::format(r->value, r->adjust);
  }
  SetWindowTextA(spin, text.c_str());
  return 1;
}

LRESULT textAsHostString(HWND spin) {
  if (!Locked(spin)) return 0;
  return LRESULT(amb::MakeHostStringRetry(windowText(spin).c_str()));
}

HWND editOf(HWND spin) {
  Locked r(spin);
  return r ? r->edit : nullptr;
}

void onSetFont(HWND spin, HFONT font, LPARAM redraw) {
  HWND edit;
  {
    Locked r(spin);
    if (!r) return;
    r->font = font;
    edit = r->edit;
  }
  if (edit) SendMessageA(edit, WM_SETFONT, WPARAM(font), redraw);
}

LRESULT fontOf(HWND spin) {
  Locked r(spin);
  return r ? LRESULT(r->font) : 0;
}

void onSize(HWND spin) {
  if (HWND edit = editOf(spin)) {
    Rect e = amb::spin::spinParts(clientRect(spin)).edit;
    MoveWindow(edit, e.left, e.top, e.right - e.left, e.bottom - e.top, TRUE);
  }
}

// ---- mouse and auto-repeat ------------------------------------------------------------

void onButtonDown(HWND spin, CPoint p) {
  HWND edit = editOf(spin);
  if (!edit || GetFocus() != edit) SetFocus(spin);
  amb::spin::SpinParts parts = amb::spin::spinParts(clientRect(spin));
  bool pressed;
  {
    Locked r(spin);
    if (!r) return;
    if (parts.upper.contains(p.x, p.y)) r->state |= UpperPressed;
    else if (parts.lower.contains(p.x, p.y)) r->state |= LowerPressed;
    pressed = r->state & (UpperPressed | LowerPressed);
    r->timer = SetTimer(spin, RepeatTimer, RepeatMilliseconds, nullptr);
    r->pressTime = AMB_SPIN_TICKS();
  }
  if (!pressed) return;
  repaintButtons(spin);
  SetCapture(spin);
}

// Ends a press without a step: the pointer left the button, or another
// window took the mouse.
void abandonPress(HWND spin) {
  {
    Locked r(spin);
    if (!r) return;
    r->state &= ~(UpperPressed | LowerPressed);
    stopRepeat(spin, *r);
  }
  repaintButtons(spin);
  if (GetCapture() == spin) ReleaseCapture();
}

void onMouseMove(HWND spin, CPoint p) {
  if (GetCapture() != spin) return;
  amb::spin::SpinParts parts = amb::spin::spinParts(clientRect(spin));
  bool left;
  {
    Locked r(spin);
    if (!r) return;
    left = ((r->state & UpperPressed) && !parts.upper.contains(p.x, p.y)) ||
           ((r->state & LowerPressed) && !parts.lower.contains(p.x, p.y));
  }
  if (left) abandonPress(spin);
}

void onButtonUp(HWND spin, CPoint p) {
  amb::spin::SpinParts parts = amb::spin::spinParts(clientRect(spin));
  LONG released = 0;
  {
    Locked r(spin);
    if (!r) return;
    // The timer also runs after a press beside the buttons: any release
    // ends it.
    stopRepeat(spin, *r);
    if (GetCapture() != spin) return;
    if ((r->state & UpperPressed) && parts.upper.contains(p.x, p.y)) released = UpperReleased;
    else if ((r->state & LowerPressed) && parts.lower.contains(p.x, p.y)) released = LowerReleased;
    r->state = (r->state & ~(UpperPressed | LowerPressed)) | released;
  }
  repaintButtons(spin);
  if (released) stepOnce(spin, released == UpperReleased ? Direction::up : Direction::down);
  ReleaseCapture();
}

void onTimer(HWND spin) {
  LONG pressed;
  {
    Locked r(spin);
    if (!r) return;
    pressed = r->state & (UpperPressed | LowerPressed);
    if (!pressed) {
      stopRepeat(spin, *r);
      return;
    }
    if (!amb::spin::repeatDue(r->pressTime, AMB_SPIN_TICKS())) return;
  }
  stepOnce(spin, pressed & UpperPressed ? Direction::up : Direction::down);
}

void onCaptureChanged(HWND spin, HWND newCapture) {
  if (newCapture == spin) return;
  bool pressed;
  {
    Locked r(spin);
    pressed = r && (r->state & (UpperPressed | LowerPressed));
  }
  if (pressed) abandonPress(spin);
}

// ---- keys and focus ----------------------------------------------------------------------

// The spin window passes the focus on: forward into its edit field with all
// of its text selected; backward (the focus comes from its own edit field)
// to the window before it, selecting a data field's text.
void onSetFocus(HWND spin, HWND previous) {
  HWND edit;
  {
    Locked r(spin);
    if (!r) return;
    r->previousFocus = previous;
    edit = r->edit;
  }
  if (!edit) return;
  if (previous != edit) {
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    return;
  }
  HWND before = GetWindow(spin, GW_HWNDPREV);
  if (!before) return;
  SetFocus(before);
  if (HostGetObjectType(before) & (HOST_OBJ_DATAFIELD | HOST_OBJ_MULTILINE)) SendMessageA(before, EM_SETSEL, 0, -1);
}

// Set while the focus is sent back after a refusal, so that two fields
// that both refuse do not send it to and fro for ever.
bool g_returningFocus;

// The host may refuse the focus to the edit field: it then goes back to
// the window that lost it or, when that was the spin window, to the window
// before the spin window had it.
void checkFocusMayMove(HWND spin, HWND lost, HWND previousFocus) {
  if (g_returningFocus || HostFocusMayMove(spin, 1, 0)) return;
  HWND back = lost == spin ? previousFocus : lost;
  if (!back || !IsWindow(back)) return;
  g_returningFocus = true;
  SetFocus(back);
  g_returningFocus = false;
}

LRESULT CALLBACK SpinEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  HWND spin = nullptr, previousFocus = nullptr;
  {
    Locked r(HLOCAL(GetPropA(edit, RecordProperty)));
    if (r) proc = r->editProc, spin = r->owner, previousFocus = r->previousFocus;
  }
  if (!proc) proc = WNDPROC(GetClassLongPtrA(edit, GCLP_WNDPROC));
  try {
    if (spin && message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
      SendMessageA(spin, wParam == VK_UP ? SPINM_STEPUP : SPINM_STEPDOWN, 0, 0);
      return 0;
    }
    LRESULT result = CallWindowProcA(proc, edit, message, wParam, lParam);
    if (spin && message == WM_SETFOCUS) checkFocusMayMove(spin, HWND(wParam), previousFocus);
    return result;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return 0;
}

// ---- painting ----------------------------------------------------------------------------

void fill(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
  RECT r{left, top, right, bottom};
  FillRect(dc, &r, brush);
}

// A button face: sunken (a shadow line at its top and left) or raised
// (white top and left, shadow bottom and right), with a black triangle
// pointing up or down, moved one pixel right and down while pressed.
void paintButton(HDC dc, const RECT& f, bool pressed, Direction direction) {
  HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW), white = HBRUSH(GetStockObject(WHITE_BRUSH));
  if (pressed) {
    fill(dc, f.left, f.top, f.right, f.top + 1, shadow);
    fill(dc, f.left, f.top, f.left + 1, f.bottom, shadow);
  } else {
    fill(dc, f.left, f.top, f.right, f.top + 1, white);
    fill(dc, f.left, f.top, f.left + 1, f.bottom, white);
    fill(dc, f.left, f.bottom - 1, f.right, f.bottom, shadow);
    fill(dc, f.right - 1, f.top, f.right, f.bottom, shadow);
  }
  int w = f.right - f.left, h = f.bottom - f.top;
  int half = (w < h ? w : h) / 4;
  if (half < 1) return;
  int shift = pressed ? 1 : 0;
  int cx = f.left + w / 2 + shift, cy = f.top + h / 2 + shift;
  int tip = direction == Direction::up ? cy - half / 2 - 1 : cy + half / 2 + 1;
  int base = direction == Direction::up ? tip + half : tip - half;
  POINT corners[3] = {{cx - half, base}, {cx + half, base}, {cx, tip}};
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Polygon(dc, corners, 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

void paintSpin(HWND spin, HDC dc, SpinRecord& r) {
  Rect c = clientRect(spin);
  amb::spin::SpinParts p = amb::spin::spinParts(c);
  if (r.state & DesignMode) {
    CBrush background(HostGetWindowColor(spin, COLOR_WINDOW));
    fill(dc, c.left, c.top, p.buttons.left, c.bottom, background);
  }
  fill(dc, p.buttons.left, c.top, c.right, c.bottom, GetSysColorBrush(COLOR_BTNFACE));
  HBRUSH line = GetSysColorBrush(COLOR_WINDOWFRAME);
  fill(dc, p.buttons.left, c.top, p.buttons.left + 1, c.bottom, line);
  fill(dc, p.buttons.left, p.upper.bottom, c.right, p.upper.bottom + 1, line);
  paintButton(dc, RECT{p.upper.left + 1, p.upper.top, p.upper.right, p.upper.bottom}, r.state & UpperPressed,
              Direction::up);
  paintButton(dc, RECT{p.lower.left + 1, p.upper.bottom + 1, p.lower.right, p.lower.bottom},
              r.state & LowerPressed, Direction::down);
  r.state &= ~(UpperReleased | LowerReleased);
}

void onPaint(HWND spin) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(spin, &ps);
  Locked r(spin);
  if (dc && r) paintSpin(spin, dc, *r);
  EndPaint(spin, &ps);
}

// ---- the procedure ---------------------------------------------------------------------------

LRESULT dispatch(HWND spin, UINT message, WPARAM wParam, LPARAM lParam) {
  if (amb::IsColorMessage(message)) return SendMessageA(GetParent(spin), message, wParam, lParam);
  switch (message) {
  case WM_CREATE: return onCreate(spin, reinterpret_cast<const CREATESTRUCTA*>(lParam));
  case WM_DESTROY: onDestroy(spin); break;
  case SPINM_SETMINIMUM: return setLimit(spin, &SpinRecord::minimum, LONG(lParam));
  case SPINM_SETMAXIMUM: return setLimit(spin, &SpinRecord::maximum, LONG(lParam));
  case SPINM_SETINCREMENT: return setIncrement(spin, LONG(wParam), LONG(lParam));
  case SPINM_SETVALUE: return setValue(spin, LONG(lParam));
  case SPINM_STEPUP: return stepOnce(spin, Direction::up);
  case SPINM_STEPDOWN: return stepOnce(spin, Direction::down);
  case SPINM_GETTEXT: return textAsHostString(spin);
  case WM_SETTEXT:
  case WM_GETTEXT:
  case WM_GETTEXTLENGTH:
  case EM_SETREADONLY:
    if (HWND edit = editOf(spin)) return SendMessageA(edit, message, wParam, lParam);
    break;
  case WM_SETFONT: onSetFont(spin, HFONT(wParam), lParam); return 0;
  case WM_GETFONT: return fontOf(spin);
  case WM_COMMAND:
    if (HIWORD(wParam) == EN_CHANGE && lParam && HWND(lParam) == editOf(spin)) HostSetEditFlag(spin, TRUE);
    break;
  case WM_SIZE: onSize(spin); break;
  case WM_PAINT: onPaint(spin); return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: onButtonDown(spin, CPoint(lParam)); return 0;
  case WM_MOUSEMOVE: onMouseMove(spin, CPoint(lParam)); return 0;
  case WM_LBUTTONUP: onButtonUp(spin, CPoint(lParam)); return 0;
  case WM_CAPTURECHANGED: onCaptureChanged(spin, HWND(lParam)); return 0;
  case WM_TIMER:
    if (wParam == RepeatTimer) {
      onTimer(spin);
      return 0;
    }
    break;
  case WM_SETFOCUS: onSetFocus(spin, HWND(wParam)); return 0;
  }
  return DefWindowProcA(spin, message, wParam, lParam);
}

LRESULT CALLBACK SpinFieldProc(HWND spin, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return dispatch(spin, message, wParam, lParam);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return message == WM_CREATE ? -1 : 0;
}

AMB_PLAIN_CLASS_PROC("AK:cSpinField", SpinFieldProc);

} // namespace

bool amb::SetSpinSettings(HWND window, const spin::Settings& settings) {
  // A spin window keeps its record both in word 0 and as its property.
  HLOCAL handle = IsWindow(window) ? HLOCAL(GetPropA(window, RecordProperty)) : nullptr;
  if (!handle || handle != recordHandle(window)) return false;
  {
    Locked r(handle);
    if (!r) return false;
    applySettings(*r, settings);
  }
  SetWindowTextA(window, "");
  return true;
}
