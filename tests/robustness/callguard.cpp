#include "callguard.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace robustness {

namespace {

struct SehRegistration {
  SehRegistration* next;
  void* handler;
};

void* g_resume[5];           // __builtin_setjmp buffer of the call in progress
CallResult* g_current;       // where the handler writes what it caught

bool isFault(DWORD code) {
  switch (code) {
  case EXCEPTION_ACCESS_VIOLATION:
  case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
  case EXCEPTION_DATATYPE_MISALIGNMENT:
  case EXCEPTION_FLT_DIVIDE_BY_ZERO:
  case EXCEPTION_ILLEGAL_INSTRUCTION:
  case EXCEPTION_IN_PAGE_ERROR:
  case EXCEPTION_INT_DIVIDE_BY_ZERO:
  case EXCEPTION_INT_OVERFLOW:
  case EXCEPTION_PRIV_INSTRUCTION:
  case EXCEPTION_STACK_OVERFLOW:
  case EXCEPTION_GUARD_PAGE:
    return true;
  default:
    return false;
  }
}

// The outermost handler of the call: reached only when nothing inside the
// callee handled the exception. Leaves through the resume point.
extern "C" EXCEPTION_DISPOSITION __cdecl guardHandler(EXCEPTION_RECORD* record, void*, CONTEXT*, void*) {
  if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) return ExceptionContinueSearch;
  if (!isFault(record->ExceptionCode)) return ExceptionContinueSearch;
  g_current->faulted = true;
  g_current->faultCode = record->ExceptionCode;
  if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
    g_current->faultWrote = record->ExceptionInformation[0] == 1;
    g_current->faultAddress = record->ExceptionInformation[1];
  }
  __builtin_longjmp(g_resume, 1);
}

// Pushes the slots (slot 0 nearest the return address), calls, measures
// how far the stack pointer moved back, and restores it.
__attribute__((noinline)) uint32_t callWithSlots(FARPROC fn, const uint32_t* slots, int* popped) {
  uint32_t result, moved;
  asm volatile("movl %%esp, %%edi\n\t"
               "movl %[count], %%ecx\n"
               "1:\n\t"
               "pushl -4(%%esi,%%ecx,4)\n\t"
               "loop 1b\n\t"
               "movl %%esp, %%ebx\n\t"
               "call *%%edx\n\t"
               "emms\n\t"
               "movl %%esp, %%ecx\n\t"
               "subl %%ebx, %%ecx\n\t"
               "movl %%edi, %%esp\n\t"
               "cld"
               : "=a"(result), "=c"(moved)
               : "S"(slots), "d"(fn), [count] "i"(kArgumentSlots)
               : "ebx", "edi", "memory", "cc");
  *popped = int(moved);
  return result;
}

std::string g_callInProgress;
volatile LONG g_callStarted;  // tick count at the start of the call, 0 between calls

void reportAbort(int) {
  fprintf(stderr, "\nsweep: abort() (uncaught exception or runtime failure) in %s\n", g_callInProgress.c_str());
  fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
}

} // namespace

__attribute__((noinline)) CallResult guardedCall(FARPROC fn, const uint32_t (&slots)[kArgumentSlots]) {
  static CallResult result;
  result = CallResult{};
  g_current = &result;
  SehRegistration registration{nullptr, reinterpret_cast<void*>(guardHandler)};
  asm volatile("movl %%fs:0, %0" : "=r"(registration.next));
  asm volatile("movl %0, %%fs:0" : : "r"(&registration) : "memory");
  if (__builtin_setjmp(g_resume) == 0) {
    int popped = 0;
    uint32_t value = callWithSlots(fn, slots, &popped);
    result.value = value;
    result.bytesPopped = popped;
  }
  asm volatile("movl %0, %%fs:0" : : "r"(registration.next) : "memory");
  g_current = nullptr;
  return result;
}

std::string describeFault(const CallResult& r) {
  char text[96];
  if (r.faultCode == EXCEPTION_ACCESS_VIOLATION)
    snprintf(text, sizeof text, "access violation %s 0x%08lx", r.faultWrote ? "writing" : "reading",
             static_cast<unsigned long>(r.faultAddress));
  else
    snprintf(text, sizeof text, "exception 0x%08lx", static_cast<unsigned long>(r.faultCode));
  return text;
}

void setCurrentCall(const std::string& description) {
  g_callInProgress = description;
  InterlockedExchange(&g_callStarted, LONG(GetTickCount() | 1));
}

void clearCurrentCall() { InterlockedExchange(&g_callStarted, 0); }

bool overdue(LONG started, DWORD now, int seconds) {
  // Signed: the start is rounded up to an odd tick, so a call begun within
  // the current millisecond looks one tick ahead, not 49 days old.
  return started && LONG(now - DWORD(started)) > LONG(seconds) * 1000;
}

namespace {
int g_watchdogSeconds;
DWORD g_callingThread;

// Names the calling thread's top-level windows: a box nobody answered or a
// window left in a modal loop shows up here.
BOOL CALLBACK printWindow(HWND w, LPARAM) {
  char cls[64] = "", title[64] = "";
  GetClassNameA(w, cls, sizeof cls);
  GetWindowTextA(w, title, sizeof title);
  fprintf(stderr, "  window %p class \"%s\" title \"%s\"%s%s\n", static_cast<void*>(w), cls, title,
          IsWindowVisible(w) ? " visible" : "", IsWindowEnabled(w) ? "" : " disabled");
  return TRUE;
}

// Where the calling thread stands: its instruction pointer and the return
// addresses along its frame chain, each as module+offset.
void printAddress(const char* label, DWORD address) {
  HMODULE module = nullptr;
  char path[MAX_PATH] = "?";
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(uintptr_t(address)), &module))
    GetModuleFileNameA(module, path, MAX_PATH);
  const char* file = strrchr(path, '\\') ? strrchr(path, '\\') + 1 : path;
  fprintf(stderr, "  %s %08lx %s+0x%lx\n", label, static_cast<unsigned long>(address), file,
          static_cast<unsigned long>(address - DWORD(uintptr_t(module))));
}

void printStack(HANDLE thread) {
  SuspendThread(thread);
  CONTEXT context = {};
  context.ContextFlags = CONTEXT_CONTROL;
  if (GetThreadContext(thread, &context)) {
    printAddress("at", context.Eip);
    DWORD frame = context.Ebp;
    for (int i = 0; i < 24 && frame; ++i) {
      DWORD words[2];
      SIZE_T read = 0;
      if (!ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<void*>(uintptr_t(frame)), words, sizeof words, &read))
        break;
      printAddress("from", words[1]);
      if (words[0] <= frame) break;
      frame = words[0];
    }
  }
}

DWORD WINAPI watch(void*) {
  for (;;) {
    Sleep(500);  // the watchdog thread only; the calls themselves never wait on it
    if (overdue(g_callStarted, GetTickCount(), g_watchdogSeconds)) {
      fprintf(stderr, "\nsweep: no return after %d s from %s\n", g_watchdogSeconds, g_callInProgress.c_str());
      EnumThreadWindows(g_callingThread, printWindow, 0);
      printStack(OpenThread(THREAD_ALL_ACCESS, FALSE, g_callingThread));
      fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 4);
    }
  }
}
} // namespace

void startWatchdog(int seconds) {
  g_watchdogSeconds = seconds;
  g_callingThread = GetCurrentThreadId();
  signal(SIGABRT, reportAbort);
  HANDLE thread = CreateThread(nullptr, 0, watch, nullptr, 0, nullptr);
  if (thread) CloseHandle(thread);
}

} // namespace robustness
