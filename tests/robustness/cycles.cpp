#include "cycles.h"

#include <cstring>
#include <set>

namespace cycles {

namespace {

constexpr long long kHeapTolerance = 64 * 1024;
LONG(WINAPI* g_liveObjects)() = nullptr;

} // namespace

std::vector<std::string> registeredClasses(HMODULE module, std::initializer_list<const char*> prefixes) {
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const BYTE*>(module) + dos->e_lfanew);
  const char* image = reinterpret_cast<const char*>(module);
  DWORD size = nt->OptionalHeader.SizeOfImage;
  std::set<std::string> names;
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
      if (GetClassInfoExA(module, name.c_str(), &wc) || GetClassInfoExA(nullptr, name.c_str(), &wc)) names.insert(name);
    }
  }
  return {names.begin(), names.end()};
}

void readLiveObjectsWith(LONG(WINAPI* reader)()) { g_liveObjects = reader; }

Counts take() {
  Counts c;
  c.process = tally::take();
  c.user = robustness::CountedUserObjects::live();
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
