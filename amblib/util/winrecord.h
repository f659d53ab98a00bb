// Per-window records of the menu, message box and window utilities: movable
// local blocks attached as window properties, and the subclassing rule the
// library's window procedures share.
//
// Every record of a subclassing procedure starts with the window procedure
// it replaced. At WM_DESTROY the procedure puts that one back only while the
// window still runs its own (someone who subclassed later would otherwise be
// cut out of the chain); otherwise it stays in the chain and lets go of its
// record at WM_NCDESTROY, the window's last message.
#pragma once
#include <windows.h>

#include <cstddef>

namespace amb::util {

// A zero-initialised movable local block; 0 when memory is short.
HLOCAL newBlock(size_t size);

// The block locked for a scope.
template <class T> class Locked {
public:
  explicit Locked(HLOCAL h) : h_(h), p_(h ? static_cast<T*>(LocalLock(h)) : nullptr) {}
  ~Locked() {
    if (p_) LocalUnlock(h_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

private:
  HLOCAL h_;
  T* p_;
};

// The record attached to the window under `property`, 0 when none.
inline HLOCAL recordOf(HWND window, const char* property) { return HLOCAL(GetPropA(window, property)); }

// The procedure a subclassing record replaced (its first word).
WNDPROC previousProc(HWND window, const char* property);

// Passes the message to the procedure the record replaced (DefWindowProc
// when the window has no record).
LRESULT passOn(HWND window, const char* property, UINT message, WPARAM wParam, LPARAM lParam);

// One kind of subclassing: the property its record hangs under, its
// procedure, and how a record (and what it holds) is freed.
struct Subclass {
  const char* property;
  WNDPROC proc;
  void (*release)(HLOCAL);
};

// Subclasses the window, keeping the old procedure as the first word of
// `record`, and attaches the record. FALSE (the window untouched) when the
// property cannot be set.
bool attachSubclass(HWND window, const Subclass& kind, HLOCAL record);

// WM_DESTROY and WM_NCDESTROY of a subclassing procedure: lets go of the
// record as the rule above says, then passes the message on.
LRESULT endOfWindow(HWND window, const Subclass& kind, UINT message, WPARAM wParam, LPARAM lParam);

// At unload every window still running one of these procedures gets its
// previous procedure back and its record freed: a window left subclassed
// would call into the unloaded library. (A window subclassed again by
// someone else after us cannot be unhooked from the middle of its chain.)

} // namespace amb::util
