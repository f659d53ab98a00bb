// The colour palette and the palette combo box as a host application meets
// them: a form whose palette takes its stored settings (twelve colours, two
// entries of the application's own, keep selection), keys moving its focus,
// "Other Color..." answered in the system's colour dialog, and a colour
// picked in the combo's drop-down palette.
#include <string>

#include "ambpal.h"
#include "hostrt.h"
#include "tour.h"

namespace {

// Returns the executable's folder with its trailing separator; with no separator in the path, npos
// + 1 wraps to 0 and the result is empty.
std::string programFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string s = path;
  return s.substr(0, s.find_last_of("\\/") + 1);
}

HWND windowOf(HOUTLINE o, const char* name) { return HostWindowOfItem(o, HostFindItem(o, 0, name)); }

std::string textOf(HWND w) {
  char buf[64] = "";
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

// Answers the colour dialog: red 0, green 128, blue 192, then OK.
HHOOK g_hook;
int g_dialogs;
// CBT hook on this thread: at each activation, only a window of that dialog class that has control
// 706 is taken as the colour dialog, filled in and counted.
LRESULT CALLBACK answerColorDialog(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND w = HWND(wParam);
    char cls[32] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (!lstrcmpA(cls, "#32770") && GetDlgItem(w, 706)) {
      ++g_dialogs;
      SetDlgItemInt(w, 706, 0, FALSE);
      SetDlgItemInt(w, 707, 128, FALSE);
      SetDlgItemInt(w, 708, 192, FALSE);
      // Posted, not sent, so OK is handled by the dialog's own loop after the activation has
      // finished.
      PostMessageA(w, WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

// Drop-down palettes are top-level windows, so the desktop's children are searched for one of that
// class owned by the given window's root window.
HWND dropDownOf(HWND form) {
  for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char cls[32] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (!lstrcmpA(cls, "AK:ColorPalette") && GetWindow(w, GW_OWNER) == GetAncestor(form, GA_ROOT)) return w;
  }
  return nullptr;
}

void key(HWND w, UINT vk) {
  SendMessageA(w, WM_KEYDOWN, vk, 0);
}

void run(Tour& t) {
  // The outline file is read from the executable's folder; without it the step ends after one
  // failed check.
  HOUTLINE o = HostLoadApp((programFolder() + "app.outline").c_str());
  t.check(o != 0, "application outline read");
  if (!o) return;
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmPalette"), t.form, HOST_CREATE_RUNTIME, 0);
  t.check(form != nullptr, "form frmPalette created with a palette and a palette combo box");
  if (!form) {
    HostReleaseApp(o);
    return;
  }
  t.pump(20);
  HWND palWnd = windowOf(o, "palMain"), comboWnd = windowOf(o, "cmbColor");
  CColorPalette* pal = reinterpret_cast<CColorPalette*>(HostGetAnnouncedPointer(palWnd));
  CComboPal* combo = reinterpret_cast<CComboPal*>(HostGetAnnouncedPointer(comboWnd));

  // The array only receives the colours; the count returned is what gets checked, and the array is
  // then freed.
  HARRAY colors = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  LONG n = AmbPalColorPaletteGetAll(pal, 0, colors);
  HostArrayFree(colors);
  t.check(n == 12, "the stored block applied: %ld main colours", n);
  t.check(AmbPalStyleGet(pal) == (4 | 8), "recent colours and keep selection on (style %ld)", AmbPalStyleGet(pal));

  SetFocus(palWnd);
  // Keys go straight to the window procedure as WM_KEYDOWN, without the message queue.
  for (UINT vk : {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_LEFT}) key(palWnd, vk);
  // From main colour 0 the keys give 1, 2, then 11, and Left ends on 10.
  LONG area = -1, index = -1;
  AmbPalFocusGet(pal, &area, &index);
  // Nine colours a row at this width: Down from colour 2 goes to 11.
  t.check(area == 0 && index == 10, "Right, Right, Down, Left: focus on main colour %ld (area %ld)", index, area);

  // "Other Color..." follows the application's two entries.
  g_hook = SetWindowsHookExA(WH_CBT, answerColorDialog, nullptr, GetCurrentThreadId());
  // Return on area 1, index 2 opens the colour dialog while the hook is in place.
  AmbPalFocusSet(pal, 1, 2);
  key(palWnd, VK_RETURN);
  t.pump(20);
  // Unhooked once the dialog is done, so later dialogs are left alone; g_dialogs must then be
  // exactly 1.
  UnhookWindowsHookEx(g_hook);
  LONG head = AmbPalColorPaletteGet(pal, 1, 0);
  // RGB(0, 128, 192) puts red in the low byte, so the expected value prints as 0xC08000.
  t.check(g_dialogs == 1 && head == LONG(RGB(0, 128, 192)),
          "\"Other Color...\" answered in the colour dialog: recent colour 0 is 0x%06lX", head);
  AmbPalFocusSet(pal, 0, 5);
  t.screenshot(form, "palette");

  SetFocus(comboWnd);
  t.pump(10);
  HWND button = nullptr;
  // The last child of the button class is kept; with none, the notification carries a null lParam.
  for (HWND c = GetWindow(comboWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[32] = "";
    GetClassNameA(c, cls, sizeof cls);
    if (!lstrcmpA(cls, "AK:CmbBtn")) button = c;
  }
  SendMessageA(comboWnd, WM_COMMAND, MAKEWPARAM(0, CBN_DROPDOWN), LPARAM(button));
  t.pump(10);
  HWND drop = dropDownOf(comboWnd);
  t.check(drop && IsWindowVisible(drop) && AmbPalCmbPaletteGet(combo) != nullptr, "the combo's palette dropped down");
  if (drop) {
    for (UINT vk : {VK_RIGHT, VK_RIGHT}) key(drop, vk);
    t.pump(10);
    t.screenshot(drop, "palette_dropdown");
    key(drop, VK_ESCAPE);
    t.pump(10);
  }
  std::string picked = textOf(comboWnd);
  // The field shows the colour as a decimal number, so the expected text is 16711680.
  t.check(picked == std::to_string(0xFF0000), "picked in the drop-down: the field reads %s", picked.c_str());
  t.check(drop && !IsWindowVisible(drop), "Escape closed the drop-down palette");
  DestroyWindow(form);
  HostReleaseApp(o);
}

TourStep step("24-palette", "Colour palette and palette combo box", run);

} // namespace
