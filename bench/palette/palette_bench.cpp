// The colour palette against peers measured in the same run, for 256, 4,096
// and 16,384 colours in a palette 1,000 pixels wide:
//  (a) AmbPalColorMainSetAll and the paint after it, per colour, against
//      the plain Win32 floor: a memory DC, a solid brush per cell, one
//      BitBlt;
//  (b) a Right-key step with its paint against a Down/Up step within the
//      visible rows of an owner-data report-view list view of as many rows.
// Reports ratios; never fails.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include "ambpal.h"
#include "hostrt.h"

namespace {

double now() {
  static LARGE_INTEGER f = [] { LARGE_INTEGER x; QueryPerformanceFrequency(&x); return x; }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

char g_text[32];

LRESULT CALLBACK parentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == LVN_GETDISPINFOA) {
    auto* d = reinterpret_cast<NMLVDISPINFOA*>(lp);
    if (d->item.mask & LVIF_TEXT) {
      wsprintfA(g_text, "Colour %d", d->item.iItem);
      d->item.pszText = g_text;
    }
    return 0;
  }
  return DefWindowProcA(w, m, wp, lp);
}

HWND makeParent() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = parentProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "PaletteBenchParent";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "PaletteBenchParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 760, nullptr, nullptr,
                         nullptr, nullptr);
}

COLORREF colourOf(int i) { return COLORREF((i * 2654435761u) & 0xFFFFFF); }

HARRAY colours(int n) {
  HARRAY a = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  HostArraySetBound(a, 1, n - 1);
  for (int i = 0; i < n; ++i) {
    HostNumber v{};
    HostNumberFromUnsigned(&v, colourOf(i));
    HostArraySetNumber(a, i, v);
  }
  return a;
}

// (a) ours: set all and paint, seconds per colour (best of three).
double setAllAndPaint(HWND palette, CColorPalette* p, HARRAY a, int n) {
  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    double t0 = now();
    AmbPalColorMainSetAll(p, a);
    UpdateWindow(palette);
    best = std::min(best, (now() - t0) / n);
  }
  return best;
}

// (a) the floor: the same cells into a memory DC, one BitBlt.
double floorPaint(HWND target, int n) {
  const int H = 14, W = 993, columns = (W + 1) / (H + 1), rows = (n + columns - 1) / columns;
  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    double t0 = now();
    HDC dc = GetDC(target);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 1000, rows * (H + 1) + 8);
    HGDIOBJ old = SelectObject(mem, bmp);
    for (int i = 0; i < n; ++i) {
      RECT cell{3 + (i % columns) * (H + 1), 3 + (i / columns) * (H + 1), 0, 0};
      cell.right = cell.left + H;
      cell.bottom = cell.top + H;
      HBRUSH brush = CreateSolidBrush(colourOf(i));
      FillRect(mem, &cell, brush);
      DeleteObject(brush);
    }
    BitBlt(dc, 0, 0, 1000, 760, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(target, dc);
    best = std::min(best, (now() - t0) / n);
  }
  return best;
}

// (b) ours: Right-key steps with their paint, seconds per step.
double paletteSteps(HWND palette, CColorPalette* p) {
  AmbPalFocusSet(p, 0, 0);
  UpdateWindow(palette);
  const int steps = 200;
  double t0 = now();
  for (int i = 0; i < steps; ++i) {
    SendMessageA(palette, WM_KEYDOWN, VK_RIGHT, 0);
    UpdateWindow(palette);
  }
  return (now() - t0) / steps;
}

// (b) the peer: Down/Up steps within the visible rows of an owner-data
// report view.
double listSteps(HWND parent, int n) {
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                              0, 0, 1000, 760, parent, HMENU(8), nullptr, nullptr);
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 300;
  column.pszText = const_cast<char*>("Colour");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, LPARAM(&column));
  SendMessageA(list, LVM_SETITEMCOUNT, n, 0);
  SetFocus(list);
  LVITEMA item{};
  item.stateMask = item.state = LVIS_FOCUSED | LVIS_SELECTED;
  SendMessageA(list, LVM_SETITEMSTATE, 0, LPARAM(&item));
  UpdateWindow(list);
  const int steps = 200;
  double t0 = now();
  for (int i = 0; i < steps; ++i) {
    SendMessageA(list, WM_KEYDOWN, (i / 10) % 2 ? VK_UP : VK_DOWN, 0);
    UpdateWindow(list);
  }
  double perStep = (now() - t0) / steps;
  DestroyWindow(list);
  return perStep;
}

} // namespace

int main() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  LONG line = 0;
  HOUTLINE o = HostOutlineFromText("Form frmBench\n"
                                   "  @rect = 0 0 1000 740\n"
                                   "  Custom palBench\n"
                                   "    @class = AK:cPalette\n"
                                   "    @rect = 0 0 1000 720\n",
                                   &line);
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmBench"), nullptr, HOST_CREATE_RUNTIME, 0);
  if (!form) {
    std::printf("palette bench: no form\n");
    return 0;
  }
  ShowWindow(form, SW_SHOW);
  HWND palette = HostWindowOfItem(o, HostFindItem(o, 0, "palBench"));
  auto* p = reinterpret_cast<CColorPalette*>(HostGetAnnouncedPointer(palette));
  // A palette as tall as its grid (auto-size), 1,000 pixels wide.
  AmbPalStyleSet(p, 1, TRUE);
  HWND parent = makeParent();
  const int counts[] = {256, 4096, 16384};
  double ours[3], floors[3], steps[3], listStep[3];
  for (int k = 0; k < 3; ++k) {
    int n = counts[k];
    HARRAY a = colours(n);
    ours[k] = setAllAndPaint(palette, p, a, n);
    double t0 = now();
    for (int i = 0; i < n; ++i) {
      HostNumber v{};
      HostArrayGetNumber(a, i, &v);
      HostNumberToUnsigned(v);
    }
    double reading = (now() - t0) / n;
    t0 = now();
    InvalidateRect(palette, nullptr, FALSE);
    UpdateWindow(palette);
    double paint = now() - t0;
    std::printf("palette N=%5d: of which reading the host array %.2f us/colour; a whole repaint %.2f ms\n", n,
                reading * 1e6, paint * 1e3);
    floors[k] = floorPaint(parent, n);
    SetFocus(palette);
    steps[k] = paletteSteps(palette, p);
    listStep[k] = listSteps(parent, n);
    HostArrayFree(a);
    std::printf("palette N=%5d: set-all + paint %.2f us/colour, floor %.2f us/colour (ratio %.2f); "
                "Right step %.3f ms, list view Down/Up %.3f ms (ratio %.2f)\n",
                n, ours[k] * 1e6, floors[k] * 1e6, ours[k] / floors[k], steps[k] * 1e3, listStep[k] * 1e3,
                steps[k] / listStep[k]);
    std::fflush(stdout);
  }
  std::printf("palette: set-all per colour 16384 vs 256: %.2f (target <= 1.5); vs floor at 16384: %.2f (target <= 3)\n",
              ours[2] / ours[0], ours[2] / floors[2]);
  std::printf("palette: Right step 16384 vs 256: %.2f (flat); vs list view at 256: %.2f (target <= 1)\n",
              steps[2] / steps[0], steps[0] / listStep[0]);
  DestroyWindow(parent);
  DestroyWindow(form);
  HostReleaseApp(o);
  return 0;
}
