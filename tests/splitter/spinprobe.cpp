// The spin field's procedure once more inside the test program, reading
// the test's clock instead of the system's tick count: class
// "AK:SpinProbe". What the procedure takes from the rest of the library is
// given here plainly.
#include "spinprobe.h"

#include "controlclass.h"
#include "hoststring.h"
#include "library.h"

namespace {
WNDPROC g_spinProc;
DWORD g_ticks;
} // namespace

amb::PlainProcEntry::PlainProcEntry(const char*, WNDPROC proc) { g_spinProc = proc; }
HINSTANCE amb::ModuleInstance() { return GetModuleHandleA(nullptr); }
HSTRING amb::MakeHostStringRetry(const char* text) { return HostStrFromText(text); }

extern "C" DWORD WINAPI ProbeSpinTicks() { return g_ticks; }

namespace spinprobe {

void setTicks(DWORD ticks) { g_ticks = ticks; }

const char* className() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = g_spinProc;
    wc.cbWndExtra = 4;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "AK:SpinProbe";
    registered = RegisterClassA(&wc) != 0;
  }
  return "AK:SpinProbe";
}

} // namespace spinprobe
