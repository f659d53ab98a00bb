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

// Subclasses the window with `proc`, keeping the old procedure as the first
// word of `record`, and attaches the record under `property`. FALSE (the
// window untouched) when the property cannot be set.
bool attachSubclass(HWND window, const char* property, HLOCAL record, WNDPROC proc);

// WM_DESTROY and WM_NCDESTROY of a subclassing procedure `self`: lets go of
// the record (through `release`, which frees it and what it holds) as the
// rule above says, then passes the message on.
LRESULT endOfWindow(HWND window, const char* property, WNDPROC self, void (*release)(HLOCAL), UINT message,
                    WPARAM wParam, LPARAM lParam);

} // namespace amb::util
