/*
 * Finds the window classes the two control libraries register and runs each through a create,
 * drive and destroy cycle, with counts taken before and after so their difference names what a
 * cycle left behind. Class names come from scanning each loaded image for zero-terminated strings
 * with a given prefix, keeping only those the window manager knows. take gathers process,
 * user-object and, once readLiveObjectsWith has supplied a reader, live-object counts. differences
 * joins every mismatch into one comma-separated string, empty when nothing changed.
 */
#include "cycles.h"

#include "hostrt.h"

#include <cstring>
#include <set>

namespace cycles {

namespace {

constexpr long long kHeapTolerance = 1024;
LONG(WINAPI* g_liveObjects)() = nullptr;

} // namespace

std::vector<std::string> registeredClasses(HMODULE module, std::initializer_list<const char*> prefixes) {
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const BYTE*>(module) + dos->e_lfanew);
  const char* image = reinterpret_cast<const char*>(module);
  DWORD size = nt->OptionalHeader.SizeOfImage;
  std::set<std::string> names;
  // A candidate must follow a zero byte or start the image, hold fewer than 64 printable non-space
  // characters and end in a zero byte. The set drops repeats and sorts the names.
  for (DWORD i = 0; i + 4 < size; ++i) {
    for (const char* prefix : prefixes) {
      size_t n = strlen(prefix);
      if (i + n >= size || memcmp(image + i, prefix, n) != 0 || (i > 0 && image[i - 1] != 0)) continue;
      size_t end = i;
      while (end < size && end - i < 64 && image[end] > ' ' && image[end] < 127) ++end;
      if (end >= size || image[end] != 0) continue;
      std::string name(image + i, end - i);
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      // The module's instance is tried first, then the null instance, so a class registered under
      // either is kept.
      if (GetClassInfoExA(module, name.c_str(), &wc) || GetClassInfoExA(nullptr, name.c_str(), &wc)) names.insert(name);
    }
  }
  return {names.begin(), names.end()};
}

std::vector<ControlClass> controlClasses() {
  std::vector<ControlClass> all;
  static HMODULE amblib = LoadLibraryA("amblib.dll");
  static HMODULE gridwin = LoadLibraryA("gridwin.dll");
  // Static, so both libraries stay loaded and their user objects are counted from the first call
  // on.
  static robustness::CountedUserObjects amblibObjects(amblib), gridwinObjects(gridwin);
  for (const auto& n : registeredClasses(amblib, {"AK:"})) all.push_back({"amblib.dll", n});
  for (const auto& n : registeredClasses(gridwin, {"Halvik:"})) all.push_back({"gridwin.dll", n});
  return all;
}

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void drive(HWND w) {
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  MoveWindow(w, 20, 20, 260, 160, TRUE);
  UpdateWindow(w);
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
  SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  SendMessageA(w, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(w, WM_KEYUP, VK_DOWN, 0);
  pump();
}

HWND createDriveDestroy(HWND form, const std::string& cls) {
  HWND w = CreateWindowExA(0, cls.c_str(), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 200, 120, form,
                           HMENU(100), GetModuleHandleA(nullptr), nullptr);
  if (!w) return nullptr;
  drive(w);
  DestroyWindow(w);
  pump();
  // This handle is already destroyed; it only tells the caller that creation succeeded.
  return w;
}

void forgetHostLog() { HostTestClearLog(); }

void readLiveObjectsWith(LONG(WINAPI* reader)()) { g_liveObjects = reader; }

Counts take() {
  Counts c;
  c.process = tally::take();
  c.user = robustness::CountedUserObjects::live();
  // Gives -1 until a reader is set, so -1 on both sides reports no difference.
  c.liveObjects = g_liveObjects ? g_liveObjects() : -1;
  return c;
}

std::string differences(const Counts& before, const Counts& after) {
  std::string out = tally::differences(before.process, after.process, kHeapTolerance);
  auto add = [&](const std::string& more) {
    if (more.empty()) return;
    out += (out.empty() ? "" : ", ") + more;
  };
  add(robustness::differences(before.user, after.user));
  if (before.liveObjects != after.liveObjects)
    add("live objects " + std::to_string(before.liveObjects) + " -> " + std::to_string(after.liveObjects));
  return out;
}

} // namespace cycles
