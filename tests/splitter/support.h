// What the splitter, spin field and meter tests share: forms built from an
// outline the way the host builds them, the message queue, pixels.
#pragma once
#include <windows.h>

#include <string>

#include "hostrt.h"

namespace splittest {

// Runs the posted messages and timers that are due.
void pump();

// A form made from an outline description (see docs/hostrt.md), created at
// run time (or design time) with its children, shown; destroyed with the
// object.
class Form {
public:
  explicit Form(const std::string& outline, DWORD mode = HOST_CREATE_RUNTIME, DWORD extra = 0);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  HOUTLINE outline() const { return outline_; }
  HITEM item(const char* name) const { return HostFindItem(outline_, 0, name); }
  HWND window(const char* name) const { return HostWindowOfItem(outline_, item(name)); }
  HWND form() const { return form_; }

private:
  HOUTLINE outline_;
  HWND form_;
};

// Builds the outline before creating windows, for tests that store
// properties first.
HOUTLINE makeOutline(const std::string& text);
HWND createForm(HOUTLINE outline, const char* formName, DWORD mode, DWORD extra = 0);

// The window's rectangle in its parent's client area.
RECT rectInParent(HWND w);

// A pixel as the window's DC reads it.
COLORREF pixel(HWND w, int x, int y);

} // namespace splittest

namespace splittest {

// A plain parent for controls made directly (not from an outline): it
// answers every colour message with ColorAnswer and counts them.
constexpr LRESULT ColorAnswer = 0x1234;
HWND makeParent();
int colorMessagesSeen();

// A control made directly under `parent` with a host creation block (run
// time or design time; `extra` is the block's third word).
HWND makeControl(const char* cls, HWND parent, int width, int height, DWORD mode, DWORD extra = 0);

} // namespace splittest
