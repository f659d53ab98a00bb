#include "sweep.h"

#include <windows.h>

#include <algorithm>
#include <iterator>

#include "arguments.h"
#include "callguard.h"
#include "hostvalue_exports.h"
#include "pe.h"
#include "dialogdriver.h"

namespace robustness {

namespace {

HHOOK g_boxHook;
int g_boxesAnswered;

LRESULT CALLBACK answerBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && IsThisThreadsWindow(HWND(wParam))) {
    HWND box = HWND(wParam);
    char cls[16] = "";
    GetClassNameA(box, cls, sizeof cls);
    if (!lstrcmpA(cls, "#32770")) {
      int id = GetDlgItem(box, IDCANCEL) ? IDCANCEL : GetDlgItem(box, IDOK) ? IDOK : GetDlgItem(box, 204) ? 204 : IDCANCEL;
      PostMessageA(box, WM_COMMAND, id, 0);
      ++g_boxesAnswered;
    }
  }
  return CallNextHookEx(g_boxHook, code, wParam, lParam);
}

// The folder of the running program, where every binary of ours lies.
std::string programFolder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, n);
  return folder.substr(0, folder.rfind('\\') + 1);
}

bool returnsHostValue(const std::string& name) {
  for (const char* n : kHostValueExports)
    if (n && name == n) return true;
  return false;
}

// Heaps intact and windows still made: what "the process can go on" means here.
std::string processHealth() {
  HANDLE heaps[64];
  DWORD n = GetProcessHeaps(64, heaps);
  for (DWORD i = 0; i < n && i < 64; ++i)
    if (!HeapValidate(heaps[i], 0, nullptr)) return "a heap of the process is corrupt";
  HWND w = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  if (!w) return "no window can be created any more";
  DestroyWindow(w);
  return "";
}

void pumpMessages() {
  MSG msg;
  for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) continue;  // an export may post it; the sweep goes on
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A fault within 64 KB of a number: the callee read the number as an address.
// Near 1 or -1 that is also near NULL: there the fault is excused only for
// a slot that the first round (a number far from NULL that was never a
// window) showed to be read as an address; elsewhere it is a NULL
// dereference on the callee's own path.
bool numberReadAsAddress(const OddArgument& odd, const CallResult& r, bool slotIsPointer) {
  bool nearValue = odd.number && r.faultCode == EXCEPTION_ACCESS_VIOLATION &&
              uint32_t(r.faultAddress - odd.value + 0x10000) < 0x20000;
  return nearValue && (r.faultAddress >= 0x10000 || slotIsPointer);
}

// A write that faults just past a buffer of ours: the callee filled an
// output buffer of the size its caller vouches for.
bool outputBufferFilled(const OddArgument& odd, const CallResult& r) {
  return !odd.number && r.faultCode == EXCEPTION_ACCESS_VIOLATION && r.faultWrote &&
         uint32_t(r.faultAddress - (odd.value + odd.bytes)) < 0x10000;
}

// One export's calls: the argument words, slot 0 being the hidden result
// pointer of an export that returns a host value.
struct ExportCall {
  std::string dll, name;
  FARPROC fn;
  bool hostValue;
  uint32_t slots[kArgumentSlots] = {};

  void reset() {
    std::fill(std::begin(slots), std::end(slots), 0u);
    if (hostValue) slots[0] = uint32_t(uintptr_t(guardedResultBuffer()));
  }
  int firstArgument() const { return hostValue ? 1 : 0; }
  CallResult run(const std::string& round) {
    setCurrentCall(dll + "!" + name + ", round: " + round);
    CallResult r = guardedCall(fn, slots);
    clearCurrentCall();
    pumpMessages();
    return r;
  }
};

void sweepExport(ExportCall& call, SweepResult& result) {
  call.reset();
  CallResult zero = call.run("all arguments zero");
  ++result.calls;
  if (zero.faulted) {
    result.faults.push_back(call.dll + "!" + call.name + ", round \"all arguments zero\": " + describeFault(zero));
    return;
  }
  int argumentEnd = std::min(std::max(zero.bytesPopped / 4, call.firstArgument()), kArgumentSlots);
  bool slotIsPointer[kArgumentSlots] = {};
  for (const auto& odd : oddArguments())
    for (int slot = call.firstArgument(); slot < argumentEnd; ++slot) {
      call.reset();
      call.slots[slot] = odd.value;
      std::string argument = std::to_string(slot - call.firstArgument() + 1);
      CallResult r = call.run(odd.name + " as argument " + argument);
      ++result.calls;
      if (!r.faulted) continue;
      if (numberReadAsAddress(odd, r, slotIsPointer[slot])) {
        slotIsPointer[slot] = slotIsPointer[slot] || r.faultAddress >= 0x10000;
        continue;
      }
      if (outputBufferFilled(odd, r)) {
        std::string slotName = call.name + " argument " + argument;
        if (std::find(result.outputBuffers.begin(), result.outputBuffers.end(), slotName) == result.outputBuffers.end())
          result.outputBuffers.push_back(slotName);
        continue;
      }
      result.faults.push_back(call.dll + "!" + call.name + ", round \"" + odd.name + "\" as argument " + argument +
                              ": " + describeFault(r));
    }
}

} // namespace

BoxAnswerer::BoxAnswerer() { g_boxHook = SetWindowsHookExA(WH_CBT, answerBoxes, nullptr, GetCurrentThreadId()); }
BoxAnswerer::~BoxAnswerer() { UnhookWindowsHookEx(g_boxHook); }
int BoxAnswerer::answered() { return g_boxesAnswered; }

namespace {
// Files an export makes from an empty or long name land in a folder of the
// sweep's own while it lives.
class SweepFolder {
public:
  SweepFolder() {
    GetCurrentDirectoryA(MAX_PATH, previous_);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "ambsweep";
    CreateDirectoryA(folder.c_str(), nullptr);
    SetCurrentDirectoryA(folder.c_str());
  }
  ~SweepFolder() { SetCurrentDirectoryA(previous_); }

private:
  char previous_[MAX_PATH] = "";
};
} // namespace

SweepResult sweepLibrary(const std::string& dll) {
  static bool watching = false;
  if (!watching) startWatchdog(20);
  watching = true;
  SweepResult result;
  auto image = pe::parseFile(programFolder() + dll);
  HMODULE module = LoadLibraryA(dll.c_str());
  if (!image || !module) {
    result.broken = dll + " cannot be read or loaded";
    return result;
  }
  oddArguments();
  SweepFolder folder;
  for (const std::string& name : image->exportNames) {
    ExportCall call{dll, name, GetProcAddress(module, name.c_str()), returnsHostValue(name)};
    if (!call.fn) {
      result.faults.push_back(dll + "!" + name + ": listed but not found by GetProcAddress");
      continue;
    }
    ++result.exports;
    sweepExport(call, result);
    result.broken = processHealth();
    if (!result.broken.empty()) {
      result.broken += " after the calls of " + dll + "!" + name;
      break;
    }
  }
  FreeLibrary(module);
  return result;
}

} // namespace robustness
