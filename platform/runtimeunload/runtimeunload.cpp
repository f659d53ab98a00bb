// Gives back, when the library is unloaded, what the statically linked
// compiler runtime takes for the process and never returns itself:
// - thread-local-storage indexes: winpthreads takes one at first use, and the
//   emulated TLS behind exception handling lives on it. Without this every
//   LoadLibrary + FreeLibrary costs an index for good, and once the process
//   has none left the next load aborts (exit code 3);
// - the loading thread's winpthreads record (a thread handle and an event),
//   which winpthreads releases only when the thread ends;
// - the semaphores behind the runtime's internal mutexes;
// - the emergency pool for exception objects that libstdc++ reserves;
// - winpthreads' own records: the blocks behind its statically initialised
//   mutexes, the thread records on its free list, its key table. It has no
//   call that frees them, so its archive is linked with malloc, calloc,
//   realloc, free, _strdup and its critical sections' set-up and deletion
//   renamed to the tracking versions below (platform/runtimeunload/
//   CMakeLists.txt), and what it still holds goes once the library's entry
//   point has seen the runtime through its detach.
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
#include <cstring>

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

// Every block winpthreads holds, in one list: a header before each block
// links it. The header keeps the block as aligned as malloc's own.
struct alignas(16) RuntimeBlock {
  RuntimeBlock* next;
  RuntimeBlock* prev;
};
constinit RuntimeBlock runtimeBlocks{&runtimeBlocks, &runtimeBlocks}; // the list's anchor
constinit LONG runtimeBlocksBusy = 0;                                  // threads of the host allocate too

// A spin lock: it must work before any constructor and allocate nothing.
struct RuntimeBlocksLock {
  RuntimeBlocksLock() {
    while (InterlockedExchange(&runtimeBlocksBusy, 1)) Sleep(0);
  }
  ~RuntimeBlocksLock() { InterlockedExchange(&runtimeBlocksBusy, 0); }
};

void* linkBlock(RuntimeBlock* block) {
  if (!block) return nullptr;
  RuntimeBlocksLock lock;
  block->next = runtimeBlocks.next;
  block->prev = &runtimeBlocks;
  runtimeBlocks.next->prev = block;
  runtimeBlocks.next = block;
  return block + 1;
}

RuntimeBlock* unlinkBlock(void* memory) {
  auto* block = static_cast<RuntimeBlock*>(memory) - 1;
  RuntimeBlocksLock lock;
  block->prev->next = block->next;
  block->next->prev = block->prev;
  return block;
}

bool sizeFits(size_t size) { return size <= SIZE_MAX - sizeof(RuntimeBlock); }

// The critical sections inside those blocks (winpthreads' condition
// variables hold three each): the system keeps a record of its own for each
// until it is deleted.
constinit Held<CRITICAL_SECTION*, 64> runtimeCriticalSections{};

void WINAPI recordingInitializeCriticalSection(CRITICAL_SECTION* section) {
  InitializeCriticalSection(section);
  RuntimeBlocksLock lock;
  runtimeCriticalSections.add(section);
}

void WINAPI recordingDeleteCriticalSection(CRITICAL_SECTION* section) {
  {
    RuntimeBlocksLock lock;
    runtimeCriticalSections.remove(section);
  }
  DeleteCriticalSection(section);
}

// Called when nothing of the runtime can run in this image any more.
void freeRuntimeBlocks() {
  while (runtimeCriticalSections.count > 0)
    DeleteCriticalSection(runtimeCriticalSections.items[--runtimeCriticalSections.count]);
  while (runtimeBlocks.next != &runtimeBlocks) free(unlinkBlock(runtimeBlocks.next + 1));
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

// The renamed allocation calls of winpthreads (cmake/Project.cmake).
extern "C" {
void* runtimeMalloc(size_t size) {
  return sizeFits(size) ? linkBlock(static_cast<RuntimeBlock*>(malloc(sizeof(RuntimeBlock) + size))) : nullptr;
}

void* runtimeCalloc(size_t count, size_t size) {
  if (size && count > SIZE_MAX / size) return nullptr;
  void* memory = runtimeMalloc(count * size);
  if (memory) memset(memory, 0, count * size);
  return memory;
}

void runtimeFree(void* memory) {
  if (memory) free(unlinkBlock(memory));
}

void* runtimeRealloc(void* memory, size_t size) {
  if (!memory) return runtimeMalloc(size);
  if (size == 0) {
    runtimeFree(memory);
    return nullptr;
  }
  if (!sizeFits(size)) return nullptr;
  RuntimeBlock* block = unlinkBlock(memory);
  auto* moved = static_cast<RuntimeBlock*>(realloc(block, sizeof(RuntimeBlock) + size));
  if (!moved) {
    linkBlock(block); // a failed realloc leaves the block as it was
    return nullptr;
  }
  return linkBlock(moved);
}

char* runtimeStrdup(const char* text) {
  if (!text) return nullptr;
  size_t size = strlen(text) + 1;
  auto* copy = static_cast<char*>(runtimeMalloc(size));
  if (copy) memcpy(copy, text, size);
  return copy;
}
}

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
  BOOL ok = DllMainCRTStartup(instance, reason, reserved);
  // The loader ran the runtime's TLS callbacks before this entry point, and
  // the runtime's detach ran the last exit handler: winpthreads is done.
  if (reason == DLL_PROCESS_DETACH && !processEnding) freeRuntimeBlocks();
  return ok;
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
// winpthreads' own import slots, renamed in its copy.
void(WINAPI* runtimeInitializeCriticalSectionSlot)(CRITICAL_SECTION*) asm(
    "__imp__runtimeInitializeCriticalSection") = recordingInitializeCriticalSection;
void(WINAPI* runtimeDeleteCriticalSectionSlot)(CRITICAL_SECTION*) asm(
    "__imp__runtimeDeleteCriticalSection") = recordingDeleteCriticalSection;
}
