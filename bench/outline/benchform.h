// What both outline benches share: a high-resolution clock, and the form
// whose owner-drawn list boxes (the floor) draw plain rows 18 pixels high.
#pragma once
#include <windows.h>

namespace outlinebench {

inline double now() {
  static LARGE_INTEGER f = [] { LARGE_INTEGER x; QueryPerformanceFrequency(&x); return x; }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

inline LRESULT CALLBACK parentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 18;
    return 1;
  }
  if (m == WM_DRAWITEM) {
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    FillRect(d->hDC, &d->rcItem, HBRUSH(COLOR_WINDOW + 1));
    return 1;
  }
  return DefWindowProcA(w, m, wp, lp);
}

inline HWND makeParent() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = parentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "OutlineBenchParent";
    RegisterClassA(&wc);
    registered = true;
  }
  return CreateWindowExA(0, "OutlineBenchParent", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 340, 500, nullptr,
                         nullptr, nullptr, nullptr);
}

} // namespace outlinebench
