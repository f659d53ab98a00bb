// Calling an export we know only by name: its argument words are laid out
// as given, the bytes it takes off the stack are measured, and a fault or
// an abort inside it is caught and described instead of ending the process.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace robustness {

constexpr int kArgumentSlots = 24;  // more words than any export takes

struct CallResult {
  uint32_t value = 0;        // EAX
  int bytesPopped = 0;       // what the callee took off the stack (stdcall arguments)
  bool faulted = false;      // an exception no handler inside the callee took
  DWORD faultCode = 0;
  uintptr_t faultAddress = 0;  // the address an access violation touched
  bool faultWrote = false;     // the access violation was a write
};

CallResult guardedCall(FARPROC fn, const uint32_t (&slots)[kArgumentSlots]);

// "access violation writing 0x00000004", "exception 0xC0000094", ...
std::string describeFault(const CallResult& r);

// The call in progress, for the messages of the watchdog and the abort
// handler, which end the process when a call hangs or aborts.
void setCurrentCall(const std::string& description);
void clearCurrentCall();
// Whether a call that started at tick `started` (0: no call; otherwise
// GetTickCount() | 1) has run longer than `seconds` at tick `now`.
bool overdue(LONG started, DWORD now, int seconds);
// A watchdog thread: a call running longer than `seconds` ends the process
// with a message naming it. Also reports an abort() inside a call.
void startWatchdog(int seconds);

} // namespace robustness
