// Gives back, when the library is unloaded, what the statically linked
// compiler runtime takes for the process and never returns itself:
// - thread-local-storage indexes: winpthreads takes one at first use, and the
//   emulated TLS behind exception handling lives on it. Without this every
//   LoadLibrary + FreeLibrary costs an index for good, and once the process
//   has none left the next load aborts (exit code 3);
// - the loading thread's winpthreads record (a thread handle and an event),
//   which winpthreads releases only when the thread ends;
// - the semaphores behind the runtime's internal mutexes;
// - the emergency pool for exception objects that libstdc++ reserves.
//
// The one index the runtime needs is reserved by the library's entry point,
// before the runtime starts: where none is left, the load fails cleanly
// (LoadLibrary returns NULL) instead of the runtime ending the process.
//
// The link redirects the import slots of TlsAlloc, TlsFree, CreateSemaphoreA,
// CreateEventA, DuplicateHandle and CloseHandle to the recorders below, for
// the runtime and our own code alike; our code closes what it opens, so
// whatever is still recorded at unload is the runtime's. All is given back by
// the library's last exit handler: it is registered before any static
// constructor runs, so it runs after every static destructor and every other
// exit handler that could still use the runtime.
#include <windows.h>

#include <cstdlib>

extern "C" {
extern DWORD(WINAPI* realTlsAlloc)(void) asm("___real__imp__TlsAlloc@0");
extern BOOL(WINAPI* realTlsFree)(DWORD) asm("___real__imp__TlsFree@4");
extern HANDLE(WINAPI* realCreateSemaphoreA)(LPSECURITY_ATTRIBUTES, LONG, LONG,
                                              LPCSTR) asm("___real__imp__CreateSemaphoreA@16");
extern HANDLE(WINAPI* realCreateEventA)(LPSECURITY_ATTRIBUTES, BOOL, BOOL, LPCSTR) asm("___real__imp__CreateEventA@16");
extern BOOL(WINAPI* realDuplicateHandle)(HANDLE, HANDLE, HANDLE, LPHANDLE, DWORD, BOOL,
                                         DWORD) asm("___real__imp__DuplicateHandle@28");
extern BOOL(WINAPI* realCloseHandle)(HANDLE) asm("___real__imp__CloseHandle@4");
BOOL WINAPI DllMainCRTStartup(HANDLE, DWORD, LPVOID); // the runtime's own entry point
extern const IMAGE_TLS_DIRECTORY _tls_used;
extern IMAGE_DOS_HEADER __ImageBase;
}

namespace __gnu_cxx {
void __freeres() noexcept; // frees libstdc++'s emergency exception pool
}

namespace {

// A small set of values of one kind, taken and not yet given back. Filled
// from the entry point on, before static constructors run: it must need none.
template <typename T, int N> struct Held {
  T items[N];
  int count;
  void add(T item) {
    if (count < N) items[count++] = item;
  }
  void remove(T item) {
    for (int i = 0; i < count; ++i)
      if (items[i] == item) {
        items[i] = items[--count];
        return;
      }
  }
};

constinit Held<DWORD, 16> tlsIndexes{};  // TLS indexes taken and not freed
constinit Held<HANDLE, 64> handles{};    // semaphores, events and duplicates not closed
constinit DWORD reservedIndex = TLS_OUT_OF_INDEXES; // taken at entry, handed to the first TlsAlloc
constinit bool processEnding = false;                 // detached by the process's exit, not FreeLibrary

DWORD WINAPI recordingTlsAlloc() {
  DWORD index = reservedIndex;
  reservedIndex = TLS_OUT_OF_INDEXES;
  if (index == TLS_OUT_OF_INDEXES) index = realTlsAlloc();
  if (index != TLS_OUT_OF_INDEXES) tlsIndexes.add(index);
  return index;
}

BOOL WINAPI recordingTlsFree(DWORD index) {
  tlsIndexes.remove(index);
  return realTlsFree(index);
}

HANDLE WINAPI recordingCreateSemaphoreA(LPSECURITY_ATTRIBUTES sa, LONG initial, LONG maximum, LPCSTR name) {
  HANDLE h = realCreateSemaphoreA(sa, initial, maximum, name);
  if (h) handles.add(h);
  return h;
}

HANDLE WINAPI recordingCreateEventA(LPSECURITY_ATTRIBUTES sa, BOOL manual, BOOL initial, LPCSTR name) {
  HANDLE h = realCreateEventA(sa, manual, initial, name);
  if (h) handles.add(h);
  return h;
}

BOOL WINAPI recordingDuplicateHandle(HANDLE fromProcess, HANDLE from, HANDLE toProcess, LPHANDLE to, DWORD access,
                                     BOOL inherit, DWORD options) {
  BOOL ok = realDuplicateHandle(fromProcess, from, toProcess, to, access, inherit, options);
  if (ok && to && toProcess == GetCurrentProcess()) handles.add(*to);
  if (ok && (options & DUPLICATE_CLOSE_SOURCE) && fromProcess == GetCurrentProcess()) handles.remove(from);
  return ok;
}

BOOL WINAPI recordingCloseHandle(HANDLE h) {
  handles.remove(h);
  return realCloseHandle(h);
}

// The loading thread leaves the library as a thread ending would: the
// runtime's TLS callbacks release its per-thread records (winpthreads closes
// the thread's handle and event and runs the destructors of its keys).
void leaveAsThreadEnds() {
  auto* callback = reinterpret_cast<PIMAGE_TLS_CALLBACK*>(_tls_used.AddressOfCallBacks);
  for (; callback && *callback; ++callback) (*callback)(&__ImageBase, DLL_THREAD_DETACH, nullptr);
}

// Only for FreeLibrary: when the process ends, its other threads are gone
// already, maybe in the middle of the runtime's locks, which the thread
// callbacks would then wait on for ever; and the system takes it all back.
void giveBackRuntimeResources() {
  if (processEnding) return;
  leaveAsThreadEnds();
  __gnu_cxx::__freeres();
  while (handles.count > 0) realCloseHandle(handles.items[--handles.count]);
  while (tlsIndexes.count > 0) realTlsFree(tlsIndexes.items[--tlsIndexes.count]);
  if (reservedIndex != TLS_OUT_OF_INDEXES) realTlsFree(reservedIndex);
  reservedIndex = TLS_OUT_OF_INDEXES;
}

__attribute__((constructor(101))) void registerGiveBack() { atexit(giveBackRuntimeResources); }

} // namespace

// The library's entry point (cmake/Project.cmake): reserves the index, or
// refuses the load when none is left, then runs the runtime's entry point.
extern "C" BOOL WINAPI runtimeUnloadEntry(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    reservedIndex = realTlsAlloc();
    if (reservedIndex == TLS_OUT_OF_INDEXES) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return FALSE;
    }
  }
  if (reason == DLL_PROCESS_DETACH && reserved) processEnding = true;
  return DllMainCRTStartup(instance, reason, reserved);
}

extern "C" {
DWORD(WINAPI* wrappedTlsAlloc)(void) asm("___wrap__imp__TlsAlloc@0") = recordingTlsAlloc;
BOOL(WINAPI* wrappedTlsFree)(DWORD) asm("___wrap__imp__TlsFree@4") = recordingTlsFree;
HANDLE(WINAPI* wrappedCreateSemaphoreA)(LPSECURITY_ATTRIBUTES, LONG, LONG,
                                        LPCSTR) asm("___wrap__imp__CreateSemaphoreA@16") = recordingCreateSemaphoreA;
HANDLE(WINAPI* wrappedCreateEventA)(LPSECURITY_ATTRIBUTES, BOOL, BOOL,
                                    LPCSTR) asm("___wrap__imp__CreateEventA@16") = recordingCreateEventA;
BOOL(WINAPI* wrappedDuplicateHandle)(HANDLE, HANDLE, HANDLE, LPHANDLE, DWORD, BOOL,
                                     DWORD) asm("___wrap__imp__DuplicateHandle@28") = recordingDuplicateHandle;
BOOL(WINAPI* wrappedCloseHandle)(HANDLE) asm("___wrap__imp__CloseHandle@4") = recordingCloseHandle;
}
