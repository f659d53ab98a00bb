/*
 * Bridges byte vectors and the outline library's host strings for the stream tests. Bytes become a
 * host string for loading, and a saved stream comes back as bytes with its host string freed.
 * Listed entries are read as text, level and flags rows.
 */
#include "streamsupport.h"

#include <cstring>
#include <ostream>

using namespace outlinetest;

namespace streamtest {

// The extra byte holds the terminating zero, and empty input skips the copy.
HSTRING hostString(const Bytes& bytes) {
  HSTRING s = HostStrCreate(DWORD(bytes.size() + 1));
  if (s && !bytes.empty()) std::memcpy(HostStrLock(s, nullptr), bytes.data(), bytes.size());
  return s;
}

// A null or non-positive length gives empty bytes, and the string is freed, so callers must not
// reuse it.
Bytes takeBytes(HSTRING s) {
  if (!s) return {};
  LONG n = HostStrGetLength(s);
  auto* p = reinterpret_cast<const uint8_t*>(HostStrLock(s, nullptr));
  Bytes b(p, p + (n > 0 ? n : 0));
  HostStrFree(s);
  return b;
}

Bytes save(HWND box) {
  HSTRING s = 0;
  // A failed save may still have made a string, which is freed here.
  if (AmbListSaveOutline(box, &s) != 0) {
    if (s) HostStrFree(s);
    return {};
  }
  return takeBytes(s);
}

HOUTLINENODE load(HWND box, const Bytes& bytes) {
  HSTRING s = hostString(bytes);
  HOUTLINENODE root = AmbListLoadOutline(box, s);
  HostStrFree(s);
  return root;
}

std::string probePath() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(GetModuleHandleA("amblib_oprobe.dll"), path, MAX_PATH);
  return path;
}

std::ostream& operator<<(std::ostream& os, const Row& r) {
  // Flags print in hex, and std::dec restores decimal for later output.
  return os << r.text << "/" << r.level << "/" << std::hex << r.flags << std::dec;
}

std::vector<Row> rows(HWND box) {
  std::vector<Row> out;
  // Combo boxes and list boxes answer different count messages.
  bool combo = HostGetObjectType(box) == HOST_OBJ_COMBOBOX;
  LONG n = LONG(SendMessageA(box, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (LONG i = 0; i < n; ++i) {
    LPVOID node = AmbListGetItemHandle(box, i);
    out.push_back({take(AmbListGetItemText(node)), AmbListGetLevel(node), DWORD(AmbListGetItemFlags(node))});
  }
  return out;
}

} // namespace streamtest
