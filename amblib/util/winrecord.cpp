/*
 * Keeps a process-wide list of the windows the library has subclassed, and carries out the attach
 * and detach rule that winrecord.h describes. attachSubclass writes the window's current procedure
 * into the first word of the record, adds the window to the list, and only then sets the property
 * and the new procedure; if either step fails, it takes the list entry back out. endOfWindow and
 * the unload step both unhook a window only while it still runs the kind's own procedure. They
 * then remove the property, drop the list entry and hand the record to the kind's release
 * function.
 */
#include "winrecord.h"

#include <vector>

#include "controlclass.h"

namespace amb::util {
namespace {

// A window is matched with the Subclass it runs under, and kinds are compared by address, so each
// kind must be one lasting object.
struct Attached {
  HWND window;
  const Subclass* kind;
};

// The windows this library subclassed and has not let go of.
std::vector<Attached>& attached() {
  static std::vector<Attached> all;
  return all;
}

void forget(HWND window, const Subclass& kind) {
  auto& all = attached();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (it->window == window && it->kind == &kind) {
      all.erase(it);
      return;
    }
}

// Puts the previous procedure back while the window runs `kind`'s own.
bool unhookIfOnTop(HWND window, const Subclass& kind, WNDPROC previous) {
  // A window whose procedure is now someone else's is left alone, because resetting it would cut
  // that later procedure out of the chain.
  if (WNDPROC(GetWindowLongPtrA(window, GWLP_WNDPROC)) != kind.proc) return false;
  SetWindowLongPtrA(window, GWLP_WNDPROC, LONG_PTR(previous));
  return true;
}

// Latest first: where the library subclassed one window twice, the later
// procedure is on top of the earlier one.
void releaseAtUnload() {
  std::vector<Attached> all;
  // The swap empties the shared list before any release runs, so the list ends up empty even for
  // windows that are skipped.
  all.swap(attached());
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const Attached& a = *it;
    HLOCAL record = recordOf(a.window, a.kind->property);
    WNDPROC previous = previousProc(a.window, a.kind->property);
    // Skipped windows keep their property and record, because unhooking from the middle of a chain
    // is impossible.
    if (!IsWindow(a.window) || !record || !previous || !unhookIfOnTop(a.window, *a.kind, previous)) continue;
    RemovePropA(a.window, a.kind->property);
    a.kind->release(record);
  }
}
UnloadStep g_unhook(&releaseAtUnload);

} // namespace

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

bool attachSubclass(HWND window, const Subclass& kind, HLOCAL record) {
  WNDPROC current = WNDPROC(GetWindowLongPtrA(window, GWLP_WNDPROC));
  {
    Locked<WNDPROC> first(record);
    if (!first || !current) return false;
    *first = current;
  }
  // The entry is added before SetProp so that a failure afterwards can simply call forget.
  attached().push_back({window, &kind});
  if (SetPropA(window, kind.property, record) && SetWindowLongPtrA(window, GWLP_WNDPROC, LONG_PTR(kind.proc)))
    return true;
  RemovePropA(window, kind.property);
  forget(window, kind);
  return false;
}

LRESULT endOfWindow(HWND window, const Subclass& kind, UINT message, WPARAM wParam, LPARAM lParam) {
  HLOCAL record = recordOf(window, kind.property);
  WNDPROC previous = previousProc(window, kind.property);
  // At WM_DESTROY the record is freed only when unhooking works. At WM_NCDESTROY, the last
  // message, it is freed anyway, even under a later procedure.
  if (record && previous && (unhookIfOnTop(window, kind, previous) || message == WM_NCDESTROY)) {
    RemovePropA(window, kind.property);
    forget(window, kind);
    kind.release(record);
  }
  // previous was read before the record was freed, so passing the message on still works
  // afterwards.
  return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                  : DefWindowProcA(window, message, wParam, lParam);
}

} // namespace amb::util
