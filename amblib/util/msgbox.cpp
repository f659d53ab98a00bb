// The message box with the application's own buttons: button descriptors,
// the library-wide background colour, and dialog 301 laid out at run time
// around its text, icon and buttons (boxlayout).
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "ambwin.h"
#include "boxlayout.h"
#include "library.h"
#include "picture.h"
#include "util.h"
#include "winrecord.h"

namespace amb::util {
namespace {

constexpr char BoxProperty[] = "AK:MsgBox";

// A button handle is the address of one of these.
struct ButtonDescriptor {
  LONG value;      // what the box answers when this button ends it
  LONG controlId;  // its button's identifier while a box shows it
  std::string text;
};

// The descriptors handed out and not yet freed.
std::unordered_set<const ButtonDescriptor*>& liveButtons() {
  static std::unordered_set<const ButtonDescriptor*> all;
  return all;
}

COLORREF g_background = RGB(255, 255, 255);

struct BoxRecord {  // 36 bytes, "AK:MsgBox" on the dialog
  LPCSTR text;
  LPCSTR caption;
  DWORD icon;       // the icon argument
  HARRAY buttons;
  LONG count;
  LONG textLength;
  HBRUSH brush;     // the background
  COLORREF color;
  LONG pressed;     // the value of the button that ended the box
};
static_assert(sizeof(BoxRecord) == 36);

// A button as this box shows it: copied when the box starts, so that a
// descriptor freed meanwhile (from a timer) changes nothing.
struct BoxButton {
  std::string text;
  LONG value;
  LONG controlId;
  bool isDefault;
  ButtonDescriptor* descriptor;
};

// What the dialog procedure gets at WM_INITDIALOG.
struct BoxStart {
  HLOCAL record;
  HICON icon;  // nullptr: none
  std::vector<BoxButton> buttons;
};

// ---- Arguments -------------------------------------------------------------

// The icon argument: 0 none; a live picture of an icon or cursor; else one
// of the four flags. A picture is checked first: its address may have low
// bits 0. Low bits set that are no live picture refuse the call.
bool resolveIcon(DWORD argument, HICON* icon) {
  *icon = nullptr;
  auto* picture = reinterpret_cast<CPicture*>(DWORD_PTR(argument));
  if (argument && IsLivePicture(picture)) {
    if (picture->kind != CPicture::Icon && picture->kind != CPicture::Cursor) return false;
    *icon = picture->icon;
    return *icon != nullptr;
  }
  if (LOWORD(argument)) return false;
  const struct {
    DWORD flag;
    LPCSTR icon;
  } flags[] = {{MB_IconInformation, IDI_ASTERISK},
               {MB_IconStop, IDI_HAND},
               {MB_IconQuestion, IDI_QUESTION},
               {MB_IconExclamation, IDI_EXCLAMATION}};
  for (const auto& f : flags)
    if (argument & f.flag) {
      *icon = LoadIconA(nullptr, f.icon);
      break;
    }
  return true;
}

// The buttons of the array, or false when an element is missing or names
// no live descriptor.
bool readButtons(HARRAY array, LONG count, std::vector<BoxButton>* out) {
  LONG elements = 0, lower = 0;
  if (!HostArrayGetBounds(array, &elements, &lower, nullptr) || elements < count) return false;
  for (LONG i = 0; i < count; ++i) {
    HostNumber number;
    if (!HostArrayGetNumber(array, lower + i, &number)) return false;
    DWORD handle = HostNumberToUnsigned(number);
    auto* descriptor = reinterpret_cast<ButtonDescriptor*>(DWORD_PTR(handle & ~1u));
    if (!liveButtons().count(descriptor)) return false;
    // Identifier 2 (IDCANCEL) is the button Escape reaches.
    LONG id = descriptor->value == IDCANCEL || count == 1 ? IDCANCEL : i + 3;
    out->push_back({descriptor->text, descriptor->value, id, (handle & 1) != 0, descriptor});
  }
  return true;
}

// ---- The dialog -----------------------------------------------------------------

BoxStart* startOf(HWND dialog) { return reinterpret_cast<BoxStart*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

int textWidth(HDC dc, const std::string& text) {
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
  return r.right - r.left;
}

boxlayout::Layout layOutBox(HWND dialog, const BoxStart& start, const std::string& text) {
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  boxlayout::Metrics m;
  m.bx = units.right;
  m.by = units.bottom;
  m.screenWidth = GetSystemMetrics(SM_CXFULLSCREEN);
  m.screenHeight = GetSystemMetrics(SM_CYFULLSCREEN);
  m.frameWidth = GetSystemMetrics(SM_CXDLGFRAME);
  m.frameHeight = GetSystemMetrics(SM_CYDLGFRAME);
  m.captionHeight = GetSystemMetrics(SM_CYCAPTION);
  if (start.icon) m.icon = {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};

  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, HFONT(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  for (const BoxButton& b : start.buttons) m.buttonTextWidths.push_back(textWidth(dc, b.text));
  auto measure = [&](int wrapWidth) {
    RECT r{0, 0, wrapWidth, 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | (wrapWidth ? DT_WORDBREAK | DT_EXPANDTABS : DT_SINGLELINE);
    DrawTextA(dc, text.c_str(), -1, &r, format);
    return boxlayout::Size{r.right - r.left, r.bottom - r.top};
  };
  bool breaks = text.find_first_of("\n\t") != std::string::npos;
  boxlayout::Layout layout = boxlayout::layOut(m, measure, breaks);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  return layout;
}

void place(HWND control, const boxlayout::Rect& r) { MoveWindow(control, r.x, r.y, r.cx, r.cy, FALSE); }

bool createButtons(HWND dialog, const BoxStart& start, const boxlayout::Layout& layout) {
  HFONT font = HFONT(SendMessageA(dialog, WM_GETFONT, 0, 0));
  HWND focus = nullptr;
  for (size_t i = 0; i < start.buttons.size(); ++i) {
    const BoxButton& b = start.buttons[i];
    const boxlayout::Rect& r = layout.buttons[i];
    HWND button = CreateWindowExA(0, "button", b.text.c_str(), WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP,
                                  r.x, r.y, r.cx, r.cy, dialog, HMENU(INT_PTR(b.controlId)), ModuleInstance(),
                                  nullptr);
    if (!button) return false;
    SendMessageA(button, WM_SETFONT, WPARAM(font), FALSE);
    if (b.isDefault && !focus) focus = button;
  }
  if (focus) SendMessageA(dialog, WM_NEXTDLGCTL, WPARAM(focus), TRUE);
  return true;
}

// FALSE from WM_INITDIALOG keeps the focus where WM_NEXTDLGCTL put it.
BOOL initBox(HWND dialog, BoxStart* start) {
  SetWindowLongPtrA(dialog, DWLP_USER, LONG_PTR(start));
  SetPropA(dialog, BoxProperty, start->record);
  Locked<BoxRecord> record(start->record);
  std::string text = record->text ? record->text : "";
  boxlayout::Layout layout = layOutBox(dialog, *start, text);

  HWND icon = GetDlgItem(dialog, IDC_MessageIcon), textControl = GetDlgItem(dialog, IDC_MessageText);
  // STM_SETICON sizes the static to the icon: place it afterwards.
  if (start->icon) SendMessageA(icon, STM_SETICON, WPARAM(start->icon), 0);
  place(icon, layout.icon);
  ShowWindow(icon, start->icon ? SW_SHOWNA : SW_HIDE);
  SetWindowTextA(textControl, text.c_str());
  place(textControl, layout.text);
  SetWindowTextA(dialog, record->caption);

  RECT outer{0, 0, layout.client.cx, layout.client.cy};
  AdjustWindowRectEx(&outer, GetWindowLongA(dialog, GWL_STYLE), FALSE, GetWindowLongA(dialog, GWL_EXSTYLE));
  int width = outer.right - outer.left, height = outer.bottom - outer.top;
  // Centred on the full screen (not over the owner).
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXFULLSCREEN) - width) / 2,
               std::max(0, (GetSystemMetrics(SM_CYFULLSCREEN) - height) / 2), width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  for (BoxButton& b : start->buttons)
    if (liveButtons().count(b.descriptor)) b.descriptor->controlId = b.controlId;
  DeleteMenu(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND);
  if (!createButtons(dialog, *start, layout)) {
    EndDialog(dialog, 0);
    return FALSE;
  }
  bool hasDefault = std::any_of(start->buttons.begin(), start->buttons.end(), [](auto& b) { return b.isDefault; });
  return hasDefault ? FALSE : TRUE;
}

// A click on one of the box's buttons ends it with the button's value;
// identifiers of no button (IDOK from Enter without a default, IDCANCEL
// without a button 2, which Wine sends on Alt+F4) are ignored.
void onCommand(HWND dialog, WPARAM wParam) {
  BoxStart* start = startOf(dialog);
  if (!start || HIWORD(wParam) != BN_CLICKED) return;
  for (const BoxButton& b : start->buttons)
    if (b.controlId == LOWORD(wParam)) {
      Locked<BoxRecord> record(start->record);
      if (record) record->pressed = b.value;
      EndDialog(dialog, 1);
      return;
    }
}

INT_PTR colour(HWND dialog, HDC dc) {
  BoxStart* start = startOf(dialog);
  Locked<BoxRecord> record(start ? start->record : nullptr);
  if (!record) return 0;
  SetBkColor(dc, record->color);
  return INT_PTR(record->brush);
}

INT_PTR boxMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_INITDIALOG:
    return initBox(dialog, reinterpret_cast<BoxStart*>(lParam));
  case WM_COMMAND:
    onCommand(dialog, wParam);
    return TRUE;
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC:
    return colour(dialog, HDC(wParam));
  case WM_DESTROY:
    RemovePropA(dialog, BoxProperty);
    return FALSE;
  }
  return FALSE;
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return boxMessage(dialog, message, wParam, lParam);
  } catch (...) {
    if (message == WM_INITDIALOG) EndDialog(dialog, 0);
    return FALSE;
  }
}

LONG showBox(LPCSTR text, LPCSTR caption, DWORD iconArgument, HARRAY buttons, LONG count) {
  BoxStart start{};
  if (!text || !caption || count < 1 || !resolveIcon(iconArgument, &start.icon) ||
      !readButtons(buttons, count, &start.buttons))
    return 0;
  start.record = newBlock(sizeof(BoxRecord));
  HBRUSH brush = CreateSolidBrush(g_background);
  LONG result = 0;
  if (start.record && brush) {
    {
      Locked<BoxRecord> record(start.record);
      *record = {text, caption, iconArgument, buttons, count, LONG(lstrlenA(text)), brush, g_background, 0};
    }
    INT_PTR ended = DialogBoxParamA(ModuleInstance(), MAKEINTRESOURCEA(IDD_MessageBox), GetActiveWindow(), BoxProc,
                                    LPARAM(&start));
    Locked<BoxRecord> record(start.record);
    if (ended == 1 && record) result = record->pressed;
  }
  if (brush) DeleteObject(brush);
  if (start.record) LocalFree(start.record);
  return result;
}

} // namespace
} // namespace amb::util

using namespace amb::util;

extern "C" LPVOID WINAPI AmbMessageLoadButton(LPCSTR text, LONG value) {
  return guarded(LPVOID(nullptr), [&]() -> LPVOID {
    auto* descriptor = new ButtonDescriptor{value, 0, std::string(view(text))};
    liveButtons().insert(descriptor);
    return descriptor;
  });
}

extern "C" LONG WINAPI AmbMessageFreeButton(LPVOID button) {
  auto* descriptor = static_cast<ButtonDescriptor*>(button);
  if (!liveButtons().erase(descriptor)) return 0;
  delete descriptor;
  return 1;
}

extern "C" LONG WINAPI AmbMessageSetBkgdColor(COLORREF color) {
  g_background = color;
  return 1;
}

extern "C" LONG WINAPI AmbMessageBox(LPCSTR text, LPCSTR caption, DWORD icon, HARRAY buttons, LONG count) {
  return guarded(LONG(0), [&] { return showBox(text, caption, icon, buttons, count); });
}
