/*
 * Tracks the menus, cursors and icons, hooks and timers that one loaded module makes through
 * user32, by pointing that module's import slots at counting wrappers. Each wrapper calls the real
 * user32 export, adds a returned handle to process-wide records, and removes it when a matching
 * destroy or kill call succeeds. CountedUserObjects swaps the wrappers in on construction and puts
 * the saved slot values back on destruction; live prunes records the system no longer recognises
 * and returns their counts, which differences turns into one line. Every instance shares the same
 * records, since the wrappers are plain functions.
 */
#include "userobjects.h"

#include "importslots.h"

#include <cstdio>
#include <set>
#include <utility>

namespace robustness {

namespace {

// Sets keep each handle once, so a handle returned twice is counted once. calls counts wrapper
// calls that reach the recording step, failed ones included.
struct Records {
  std::set<HMENU> menus;
  std::set<HICON> cursors;
  std::set<HHOOK> hooks;
  std::set<std::pair<HWND, UINT_PTR>> timers;  // (window, id); a thread timer has no window
  int calls = 0;
};

Records& records() {
  // Created on first use and shared by every wrapper and every CountedUserObjects.
  static Records all;
  return all;
}

// The real function: the wrappers must not call through a slot they may
// have taken over themselves (the test program counts its own calls too).
template <class F> F real(const char* name) {
  static HMODULE user32 = GetModuleHandleA("user32.dll");
  // Found through user32's export table, so even a wrapper whose own slot it has overwritten
  // reaches the real function.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}
// REAL(CreateMenu) yields the export cast to CreateMenu's exact type.
#define REAL(fn) real<decltype(&fn)>(#fn)

HMENU madeMenu(HMENU m) {
  ++records().calls;
  // A null handle from a failed call is not recorded, but the call is still counted.
  if (m) records().menus.insert(m);
  return m;
}
HICON madeCursor(HICON c) {
  ++records().calls;
  if (c) records().cursors.insert(c);
  return c;
}
bool isCursorType(UINT type) { return type == IMAGE_ICON || type == IMAGE_CURSOR; }

HMENU WINAPI countedCreateMenu() { return madeMenu(REAL(CreateMenu)()); }
HMENU WINAPI countedCreatePopupMenu() { return madeMenu(REAL(CreatePopupMenu)()); }
HMENU WINAPI countedLoadMenuA(HINSTANCE module, LPCSTR name) { return madeMenu(REAL(LoadMenuA)(module, name)); }
HMENU WINAPI countedLoadMenuW(HINSTANCE module, LPCWSTR name) { return madeMenu(REAL(LoadMenuW)(module, name)); }
HMENU WINAPI countedLoadMenuIndirectA(const MENUTEMPLATEA* t) { return madeMenu(REAL(LoadMenuIndirectA)(t)); }
HMENU WINAPI countedLoadMenuIndirectW(const MENUTEMPLATEW* t) { return madeMenu(REAL(LoadMenuIndirectW)(t)); }
BOOL WINAPI countedDestroyMenu(HMENU m) {
  ++records().calls;
  BOOL done = REAL(DestroyMenu)(m);
  // Only a successful destroy drops the record, so a handle whose destroy failed stays counted.
  if (done) records().menus.erase(m);
  return done;
}

HCURSOR WINAPI countedCreateCursor(HINSTANCE module, int x, int y, int w, int h, const void* and_, const void* xor_) {
  return madeCursor(REAL(CreateCursor)(module, x, y, w, h, and_, xor_));
}
HICON WINAPI countedCreateIcon(HINSTANCE module, int w, int h, BYTE planes, BYTE bits, const BYTE* and_,
                               const BYTE* xor_) {
  return madeCursor(REAL(CreateIcon)(module, w, h, planes, bits, and_, xor_));
}
HICON WINAPI countedCreateIconIndirect(PICONINFO info) { return madeCursor(REAL(CreateIconIndirect)(info)); }
HICON WINAPI countedCreateIconFromResource(PBYTE bits, DWORD size, BOOL icon, DWORD version) {
  return madeCursor(REAL(CreateIconFromResource)(bits, size, icon, version));
}
HICON WINAPI countedCreateIconFromResourceEx(PBYTE bits, DWORD size, BOOL icon, DWORD version, int w, int h,
                                             UINT flags) {
  HICON made = REAL(CreateIconFromResourceEx)(bits, size, icon, version, w, h, flags);
  // Shared images are left out of the records; calls is not incremented for them either.
  return flags & LR_SHARED ? made : madeCursor(made);
}
HICON WINAPI countedCopyIcon(HICON icon) { return madeCursor(REAL(CopyIcon)(icon)); }
HANDLE WINAPI countedCopyImage(HANDLE image, UINT type, int w, int h, UINT flags) {
  HANDLE made = REAL(CopyImage)(image, type, w, h, flags);
  // Non-icon images, failures, and copies that hand back the original itself pass through
  // unrecorded.
  if (!isCursorType(type) || !made || made == image) return made;
  // LR_COPYDELETEORG destroys the original, so its record is dropped before the copy is added.
  if (flags & LR_COPYDELETEORG) records().cursors.erase(HICON(image));
  return madeCursor(HICON(made));
}
HANDLE WINAPI countedLoadImageA(HINSTANCE module, LPCSTR name, UINT type, int w, int h, UINT flags) {
  HANDLE made = REAL(LoadImageA)(module, name, type, w, h, flags);
  // A null result still goes through madeCursor, which counts the call but records nothing.
  return isCursorType(type) && !(flags & LR_SHARED) ? madeCursor(HICON(made)) : made;
}
HANDLE WINAPI countedLoadImageW(HINSTANCE module, LPCWSTR name, UINT type, int w, int h, UINT flags) {
  HANDLE made = REAL(LoadImageW)(module, name, type, w, h, flags);
  return isCursorType(type) && !(flags & LR_SHARED) ? madeCursor(HICON(made)) : made;
}
HCURSOR WINAPI countedLoadCursorFromFileA(LPCSTR file) { return madeCursor(REAL(LoadCursorFromFileA)(file)); }
HCURSOR WINAPI countedLoadCursorFromFileW(LPCWSTR file) { return madeCursor(REAL(LoadCursorFromFileW)(file)); }
BOOL WINAPI countedDestroyCursor(HCURSOR c) {
  ++records().calls;
  BOOL done = REAL(DestroyCursor)(c);
  if (done) records().cursors.erase(c);
  return done;
}
BOOL WINAPI countedDestroyIcon(HICON c) {
  ++records().calls;
  BOOL done = REAL(DestroyIcon)(c);
  if (done) records().cursors.erase(c);
  return done;
}

HHOOK WINAPI countedSetWindowsHookExA(int id, HOOKPROC proc, HINSTANCE module, DWORD thread) {
  ++records().calls;
  HHOOK hook = REAL(SetWindowsHookExA)(id, proc, module, thread);
  if (hook) records().hooks.insert(hook);
  return hook;
}
HHOOK WINAPI countedSetWindowsHookExW(int id, HOOKPROC proc, HINSTANCE module, DWORD thread) {
  ++records().calls;
  HHOOK hook = REAL(SetWindowsHookExW)(id, proc, module, thread);
  if (hook) records().hooks.insert(hook);
  return hook;
}
BOOL WINAPI countedUnhookWindowsHookEx(HHOOK hook) {
  ++records().calls;
  BOOL done = REAL(UnhookWindowsHookEx)(hook);
  if (done) records().hooks.erase(hook);
  return done;
}

// A window's timer is known by (window, id); a thread timer by the id
// SetTimer returned. Setting a timer again replaces it.
UINT_PTR WINAPI countedSetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  ++records().calls;
  UINT_PTR made = REAL(SetTimer)(window, id, elapse, proc);
  // Window timers are keyed by (window, the caller's id) and thread timers by (null, the returned
  // id), matching the pair KillTimer will later receive. Setting the same window and id again
  // inserts a pair already present, so the set still holds one.
  if (made) records().timers.insert({window, window ? id : made});
  return made;
}
BOOL WINAPI countedKillTimer(HWND window, UINT_PTR id) {
  ++records().calls;
  BOOL done = REAL(KillTimer)(window, id);
  if (done) records().timers.erase({window, id});
  return done;
}

struct Redirect {
  const char* function;
  void* wrapper;
};

// The stringified name must be both the user32 export looked up in the import table and the suffix
// of the wrapper it maps to.
#define COUNTED(fn) {#fn, reinterpret_cast<void*>(counted##fn)}
const Redirect kRedirects[] = {
    COUNTED(CreateMenu),          COUNTED(CreatePopupMenu),
    COUNTED(LoadMenuA),           COUNTED(LoadMenuW),
    COUNTED(LoadMenuIndirectA),   COUNTED(LoadMenuIndirectW),
    COUNTED(DestroyMenu),         COUNTED(CreateCursor),
    COUNTED(CreateIcon),          COUNTED(CreateIconIndirect),
    COUNTED(CreateIconFromResource), COUNTED(CreateIconFromResourceEx),
    COUNTED(CopyIcon),            COUNTED(CopyImage),
    COUNTED(LoadImageA),          COUNTED(LoadImageW),
    COUNTED(LoadCursorFromFileA), COUNTED(LoadCursorFromFileW),
    COUNTED(DestroyCursor),       COUNTED(DestroyIcon),
    COUNTED(SetWindowsHookExA),   COUNTED(SetWindowsHookExW),
    COUNTED(UnhookWindowsHookEx), COUNTED(SetTimer),
    COUNTED(KillTimer),
};
#undef COUNTED
constexpr size_t kRedirectCount = sizeof kRedirects / sizeof kRedirects[0];

bool isLiveCursor(HICON c) {
  ICONINFO info;
  // GetIconInfo fails on a handle that is gone; on success it returns bitmaps the caller owns,
  // which are deleted here so the check itself leaves no GDI objects behind.
  if (!GetIconInfo(c, &info)) return false;
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

// Drops the records the system no longer knows, and counts the rest.
template <class Set, class Live> int prune(Set& set, Live live) {
  // erase returns the following element, so the walk continues from there after a removal.
  for (auto it = set.begin(); it != set.end();) it = live(*it) ? std::next(it) : set.erase(it);
  return int(set.size());
}

} // namespace

CountedUserObjects::CountedUserObjects(HMODULE module) : module_(module) {
  static_assert(kRedirectCount <= sizeof original_ / sizeof original_[0], "room for every slot");
  for (size_t i = 0; i < kRedirectCount; ++i) {
    original_[i] = nullptr;
    // A function the module does not import has no slot; original_ stays null, the destructor
    // finds no slot either, and nothing is written. The original value is saved before the
    // overwrite so it can be restored.
    if (void** slot = importSlot(module_, "user32.dll", kRedirects[i].function)) {
      original_[i] = *slot;
      writeSlot(slot, kRedirects[i].wrapper);
    }
  }
}

CountedUserObjects::~CountedUserObjects() {
  for (size_t i = 0; i < kRedirectCount; ++i)
    if (void** slot = importSlot(module_, "user32.dll", kRedirects[i].function)) writeSlot(slot, original_[i]);
}

UserObjects CountedUserObjects::live() {
  Records& r = records();
  UserObjects now;
  now.menus = prune(r.menus, [](HMENU m) { return IsMenu(m) != FALSE; });
  now.cursors = prune(r.cursors, isLiveCursor);
  // Hooks are not pruned: the count is the records exactly as the wrappers left them.
  now.hooks = int(r.hooks.size());
  // Thread timers stay until KillTimer succeeds; a window's timers are dropped once the window no
  // longer exists, since destroying a window ends its timers.
  now.timers = prune(r.timers, [](const std::pair<HWND, UINT_PTR>& t) { return !t.first || IsWindow(t.first); });
  return now;
}

int CountedUserObjects::calls() { return records().calls; }

std::string differences(const UserObjects& before, const UserObjects& after) {
  std::string out;
  auto note = [&](const char* what, int a, int b) {
    // Kinds whose counts match are left out, so equal snapshots give an empty string.
    if (a == b) return;
    char line[64];
    snprintf(line, sizeof line, "%s%s %d -> %d", out.empty() ? "" : ", ", what, a, b);
    out += line;
  };
  note("menus", before.menus, after.menus);
  note("cursors and icons", before.cursors, after.cursors);
  note("hooks", before.hooks, after.hooks);
  note("timers", before.timers, after.timers);
  return out;
}

} // namespace robustness
