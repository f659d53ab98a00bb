// The splitter bar, the spin field and the meter as a host application
// meets them: a form whose bar finds its two panes in the outline, takes
// its stored settings (a darker face, the drag handle shown) and is
// dragged by the mouse, and a form with a spin field showing cents (its
// stored settings: 0 to 100.00 in steps of 0.25) and two meters.
#include <windowsx.h>

#include <string>

#include "ambsplit.h"
#include "hostrt.h"
#include "tour.h"

namespace {

// Executable's folder with a trailing separator; empty when the path has none.
std::string programFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string s = path;
  return s.substr(0, s.find_last_of("\\/") + 1);
}

HWND windowOf(HOUTLINE o, const char* name) { return HostWindowOfItem(o, HostFindItem(o, 0, name)); }

// Maps the window's screen rectangle into its parent's client coordinates; both corners are
// converted as two points.
RECT inParent(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string textOf(HWND w) {
  char buf[64] = "";
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

void splitter(Tour& t, HOUTLINE o) {
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmSplitter"), t.form, HOST_CREATE_RUNTIME, 0);
  t.check(form != nullptr, "form frmSplitter created with its bar and two fields");
  if (!form) return;
  t.pump(50);
  HWND bar = windowOf(o, "splFiles"), list = windowOf(o, "lbFiles"), notes = windowOf(o, "mlPreview");
  // Sample lines only fill the two panes for the screenshot.
  for (const char* line : {"Program Files", "Windows", "Users", "readme.txt", "setup.log"})
    SendMessageA(list, LB_ADDSTRING, 0, LPARAM(line));
  SetWindowTextA(notes, "The bar between the list and this field was dragged 120 pixels to the right.");
  CSplitter* s = reinterpret_cast<CSplitter*>(HostGetAnnouncedPointer(bar));
  RECT P;
  GetClientRect(form, &P);
  t.check(AmbSplitGetOrientation(s) == 1, "a vertical bar");
  // The outline places the field's left edge at 246.
  t.check(inParent(notes).left == 246 && inParent(notes).right == P.right,
          "panes from the outline: the multi-line field fills the right side");

  // Mouse messages in the bar's own coordinates: down at x 3, up at 123, a drag of 120 pixels, so
  // the field's left edge goes from 246 to 366.
  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 200));
  SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(63, 200));
  SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(123, 200));
  RECT b = inParent(bar), l = inParent(list), n = inParent(notes);
  t.report("after the drag: bar %ld..%ld, list %ld..%ld, field %ld..%ld", b.left, b.right, l.left, l.right, n.left,
           n.right);
  // Bar, list and field must still touch: list.right equals bar.left and field.left equals
  // bar.right, with the bar 6 pixels wide.
  t.check(b.left == 360 && b.right == 366 && l.right == 360 && n.left == 366 && n.right == P.right,
          "dragged by mouse messages: the bar at 360, both panes follow");
  t.pump(20);
  HDC dc = GetDC(bar);
  // The face is read mid-bar, the handle three pixels above the bar's bottom edge.
  COLORREF face = GetPixel(dc, 3, 100), handle = GetPixel(dc, 3, b.bottom - b.top - 3);
  ReleaseDC(bar, dc);
  t.check(face == 0xA0A0A0 && handle == 0, "the stored block applied: face 0x%06lX, handle 0x%06lX", face, handle);
  t.screenshot(form, "splitter");
  DestroyWindow(form);
}

void spinAndMeters(Tour& t, HOUTLINE o) {
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmSpinMeter"), t.form, HOST_CREATE_RUNTIME, 0);
  t.check(form != nullptr, "form frmSpinMeter created with a spin field and two meters");
  if (!form) return;
  HWND spin = windowOf(o, "spnPrice"), wide = windowOf(o, "mtrWide"), tall = windowOf(o, "mtrTall");
  std::string steps;
  // Each step up adds 0.25 and the text shows two decimals; empty counts as 0.
  for (int i = 0; i < 3; ++i) {
    SendMessageA(spin, SPINM_STEPUP, 0, 0);
    steps += (i ? ", " : "") + textOf(spin);
  }
  t.check(steps == "0.25, 0.50, 0.75", "three steps up from empty: %s", steps.c_str());
  SetWindowTextA(spin, "12.3");
  // One step down from 12.3 gives 12.30 - 0.25 = 12.05.
  SendMessageA(spin, SPINM_STEPDOWN, 0, 0);
  t.check(textOf(spin) == "12.05", "12.3 typed, one step down: %s", textOf(spin).c_str());
  // Values are in hundredths: 10001 is 100.01, one past the stored maximum of 100.00.
  t.check(SendMessageA(spin, SPINM_SETVALUE, 0, 10001) == 0, "a value above the maximum (100.01) is refused");

  t.check(AmbWinSetMeter(wide, 65) == 0 && AmbWinSetMeter(tall, 40) == 0, "meters set to 65%% and 40%%");
  // Both refusals give the same code, -87.
  t.check(AmbWinSetMeter(wide, 101) == -87 && AmbWinSetMeter(spin, 50) == -87,
          "101%% and a window that is no meter are refused");
  HDC dc = GetDC(wide);
  // 65% of 300 pixels is 195, so column 194 is the last filled and 195 the first empty.
  COLORREF filled = GetPixel(dc, 194, 0), empty = GetPixel(dc, 195, 0);
  ReleaseDC(wide, dc);
  dc = GetDC(tall);
  // 40% of 180 is 72 rows filled from the bottom: 180 - 72 = 108, so row 107 is empty and row 108
  // filled.
  COLORREF above = GetPixel(dc, 0, 107), below = GetPixel(dc, 0, 108);
  ReleaseDC(tall, dc);
  // Expected colours come from the meter window itself, not fixed values.
  COLORREF text = HostGetWindowColor(wide, COLOR_WINDOWTEXT), back = HostGetWindowColor(wide, COLOR_WINDOW);
  t.check(filled == text && empty == back, "the wide meter's boundary at x = 195 (65%% of 300)");
  t.check(above == back && below == text, "the tall meter fills from the bottom up to y = 108 (40%% of 180)");
  t.screenshot(form, "spin_meter");
  DestroyWindow(form);
}

void run(Tour& t) {
  // One outline serves both forms and is released after both.
  HOUTLINE o = HostLoadApp((programFolder() + "app.outline").c_str());
  t.check(o != 0, "application outline read");
  if (!o) return;
  splitter(t, o);
  spinAndMeters(t, o);
  HostReleaseApp(o);
}

TourStep step("60-splitter", "Splitter bar, spin field and meter", run);

} // namespace
