#include "winrecord.h"

namespace amb::util {

HLOCAL newBlock(size_t size) { return LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, size); }

WNDPROC previousProc(HWND window, const char* property) {
  Locked<WNDPROC> first(recordOf(window, property));
  return first ? *first : nullptr;
}

LRESULT passOn(HWND window, const char* property, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = previousProc(window, property);
  return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                  : DefWindowProcA(window, message, wParam, lParam);
}

bool attachSubclass(HWND window, const char* property, HLOCAL record, WNDPROC proc) {
  if (!SetPropA(window, property, record)) return false;
  WNDPROC previous = WNDPROC(SetWindowLongPtrA(window, GWLP_WNDPROC, LONG_PTR(proc)));
  if (!previous) {
    RemovePropA(window, property);
    return false;
  }
  Locked<WNDPROC> first(record);
  if (first) *first = previous;
  return true;
}

LRESULT endOfWindow(HWND window, const char* property, WNDPROC self, void (*release)(HLOCAL), UINT message,
                    WPARAM wParam, LPARAM lParam) {
  HLOCAL record = recordOf(window, property);
  WNDPROC previous = previousProc(window, property);
  bool onTop = WNDPROC(GetWindowLongPtrA(window, GWLP_WNDPROC)) == self;
  if (record && previous && (message == WM_NCDESTROY || onTop)) {
    if (onTop) SetWindowLongPtrA(window, GWLP_WNDPROC, LONG_PTR(previous));
    RemovePropA(window, property);
    release(record);
  }
  return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                  : DefWindowProcA(window, message, wParam, lParam);
}

} // namespace amb::util
