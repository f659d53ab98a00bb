// The meter ("AK:cMeter"): a bar showing a percentage with its text centred
// over it. The value lives in the 16-bit window word 0; only 0..100 are
// shown. Plain procedure, no object.
#include <cstdio>

#include "ambsplit.h"
#include "controlclass.h"
#include "hostrt.h"
#include "plaincontrols.h"
#include "spincore.h"
#include "propblob.h"

namespace {

constexpr WORD NothingShown = 65535;
constexpr WORD DesignSample = 30;

WORD meterValue(HWND meter) { return WORD(GetWindowWord(meter, 0)); }

// The text drawn opaque over `part` in the two colours, clipped to it.
void drawPart(HDC dc, const amb::spin::Rect& part, COLORREF back, COLORREF fore, POINT at, const char* text, int n) {
  RECT r{part.left, part.top, part.right, part.bottom};
  SetBkColor(dc, back);
  SetTextColor(dc, fore);
  ExtTextOutA(dc, at.x, at.y, ETO_OPAQUE | ETO_CLIPPED, &r, text, UINT(n), nullptr);
}

// The empty part in the host's background and text colours, the filled
// part with the two swapped: the text shows inverted where the bar covers
// it.
void paintMeter(HWND meter, HDC dc, int p) {
  RECT client;
  GetClientRect(meter, &client);
  char text[8];
  int n = std::snprintf(text, sizeof text, "%d%%", p);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, n, &size);
  POINT at{client.right / 2 - size.cx / 2, client.bottom / 2 - size.cy / 2};
  amb::spin::MeterBar bar = amb::spin::meterBar({client.left, client.top, client.right, client.bottom}, p);
  COLORREF back = HostGetWindowColor(meter, COLOR_WINDOW), fore = HostGetWindowColor(meter, COLOR_WINDOWTEXT);
  if (!bar.empty.empty()) drawPart(dc, bar.empty, back, fore, at, text, n);
  if (!bar.filled.empty()) drawPart(dc, bar.filled, fore, back, at, text, n);
}

void onPaint(HWND meter) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(meter, &ps);
  WORD p = meterValue(meter);
  if (dc && p <= 100) paintMeter(meter, dc, p);
  EndPaint(meter, &ps);
}

LRESULT onCreate(HWND meter, const CREATESTRUCTA* cs) {
  SetWindowWord(meter, 0, amb::WantsStoredSettings(cs) ? NothingShown : DesignSample);
  return 0;
}

LRESULT CALLBACK MeterProc(HWND meter, UINT message, WPARAM wParam, LPARAM lParam) {
  if (amb::IsColorMessage(message)) return SendMessageA(GetParent(meter), message, wParam, lParam);
  switch (message) {
  case WM_CREATE: return onCreate(meter, reinterpret_cast<const CREATESTRUCTA*>(lParam));
  case WM_PAINT: onPaint(meter); return 0;
  }
  return DefWindowProcA(meter, message, wParam, lParam);
}

AMB_PLAIN_CLASS_PROC("AK:cMeter", MeterProc);

bool isMeter(HWND window) {
  char cls[16] = "";
  return IsWindow(window) && GetClassNameA(window, cls, sizeof cls) && !lstrcmpiA(cls, "AK:cMeter");
}

} // namespace

extern "C" LONG WINAPI AmbWinSetMeter(HWND meter, LONG percent) {
  // Window word 0 of another kind of window is someone else's data.
  if (percent < 0 || percent > 100 || !isMeter(meter)) return -87;
  SetWindowWord(meter, 0, WORD(percent));
  InvalidateRect(meter, nullptr, TRUE);
  UpdateWindow(meter);
  return 0;
}
