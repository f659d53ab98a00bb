/*
 * Measures what the current process holds by counting it directly rather than asking the system
 * for totals. Free TLS indexes are found by exhausting and then releasing them, kernel handles by
 * reading this process's rows of the system handle list, GDI objects by scanning the GDI handle
 * table, windows and properties by enumeration, and heap use by walking every heap. take gathers
 * these into one Counts snapshot, and differences compares two snapshots into one readable line,
 * empty when nothing changed.
 */
#include "tally.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace tally {

int freeTlsIndexes() {
  std::vector<DWORD> taken;
  // Allocating until refused gives the number still free, and the next line frees all of them, so
  // the probe keeps nothing: with 1,085 free, the vector holds 1,085 indexes and 1,085 is
  // returned.
  for (DWORD index; (index = TlsAlloc()) != TLS_OUT_OF_INDEXES;) taken.push_back(index);
  for (DWORD index : taken) TlsFree(index);
  return int(taken.size());
}

// The system's handle list (SystemHandleInformation, class 16): one entry
// per open handle of every process. One call, where asking each handle
// value below 0x10000 in turn took 16,384 calls to the server (~150 ms).
int kernelHandles() {
  // One row of the list as read here; the buffer starts with a ULONG row count followed by rows of
  // this shape.
  struct Entry {
    ULONG process;
    BYTE objectType;
    BYTE flags;
    USHORT handle;
    void* object;
    ACCESS_MASK access;
  };
  using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
  static auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  constexpr LONG kLengthMismatch = LONG(0xC0000004);
  std::vector<BYTE> list(64 * 1024);
  LONG status;
  ULONG needed = 0;
  while ((status = query(16, list.data(), ULONG(list.size()), &needed)) == kLengthMismatch) list.resize(list.size() * 2);
  if (status) return -1;
  ULONG entries = *reinterpret_cast<const ULONG*>(list.data());
  auto* entry = reinterpret_cast<const Entry*>(list.data() + sizeof(ULONG));
  int count = 0;
  for (ULONG i = 0; i < entries; ++i) count += entry[i].process == GetCurrentProcessId();
  return count;
}

int gdiObjects(GdiTypes* types) {
  const BYTE* peb;
  // fs:0x30 holds the PEB address of a 32-bit thread.
  asm("movl %%fs:0x30, %0" : "=r"(peb));
  const BYTE* table = *reinterpret_cast<const BYTE* const*>(peb + 0x94);
  if (!table) return -1;
  int count = 0;
  for (int i = 0; i < 65536; ++i)
    if (BYTE type = table[i * 24 + 14]) {
      ++count;
      if (types) ++(*types)[type & 0x7F];
    }
  return count;
}

namespace {

struct WindowCount {
  int windows = 0;
  int props = 0;
};

BOOL CALLBACK countProp(HWND, LPSTR, HANDLE, ULONG_PTR data) {
  ++reinterpret_cast<WindowCount*>(data)->props;
  return TRUE;
}

void countWindow(HWND hwnd, WindowCount& count) {
  ++count.windows;
  EnumPropsExA(hwnd, countProp, LPARAM(&count));
}

BOOL CALLBACK countChild(HWND hwnd, LPARAM data) {
  countWindow(hwnd, *reinterpret_cast<WindowCount*>(data));
  return TRUE;
}

void countTree(HWND top, WindowCount& count) {
  DWORD pid = 0;
  GetWindowThreadProcessId(top, &pid);
  // Top windows of other processes are skipped together with their children.
  if (pid != GetCurrentProcessId()) return;
  countWindow(top, count);
  // EnumChildWindows reaches descendants at every depth, so the top window is counted here and all
  // the rest through countChild.
  EnumChildWindows(top, countChild, LPARAM(&count));
}

BOOL CALLBACK countTop(HWND hwnd, LPARAM data) {
  countTree(hwnd, *reinterpret_cast<WindowCount*>(data));
  return TRUE;
}

} // namespace

int windowsOfProcess(int* props) {
  WindowCount count;
  EnumWindows(countTop, LPARAM(&count));
  // EnumWindows does not list message-only windows, so each child of HWND_MESSAGE is found with
  // FindWindowExA and counted with its own tree.
  for (HWND h = nullptr; (h = FindWindowExA(HWND_MESSAGE, h, nullptr, nullptr));) countTree(h, count);
  if (props) *props = count.props;
  return count.windows;
}

long long heapBytesInUse() {
  HANDLE heaps[64];
  // n may exceed 64 when the process has more heaps; the loop stops at the array's size.
  DWORD n = GetProcessHeaps(64, heaps);
  long long bytes = 0;
  for (DWORD i = 0; i < n && i < 64; ++i) {
    PROCESS_HEAP_ENTRY entry{};
    // A heap that cannot be locked is skipped rather than walked while it may change.
    if (!HeapLock(heaps[i])) continue;
    while (HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    HeapUnlock(heaps[i]);
  }
  return bytes;
}

AddressSpace addressSpace() {
  AddressSpace space;
  MEMORY_BASIC_INFORMATION info;
  // The scan starts at 64 KiB and ends when a query fails or reports an empty region.
  for (auto* p = static_cast<char*>(nullptr) + 0x10000;
       VirtualQuery(p, &info, sizeof info) == sizeof info && info.RegionSize; p += info.RegionSize) {
    if (info.State == MEM_COMMIT) space.committed += info.RegionSize;
    if (info.State != MEM_FREE) space.used += info.RegionSize;
    // Stops when the next step would wrap past the top of the address space.
    if (uintptr_t(p) + info.RegionSize < uintptr_t(p)) break;
  }
  return space;
}

Counts take() {
  Counts c;
  c.tlsFree = freeTlsIndexes();
  c.kernelHandles = kernelHandles();
  c.gdiObjects = gdiObjects(&c.gdiTypes);
  c.windows = windowsOfProcess(&c.windowProps);
  c.heapBytes = heapBytesInUse();
  return c;
}

std::string differences(const Counts& before, const Counts& after, long long heapTolerance) {
  std::string out;
  auto note = [&](const char* what, long long a, long long b) {
    char line[96];
    snprintf(line, sizeof line, "%s%s %lld -> %lld", out.empty() ? "" : ", ", what, a, b);
    out += line;
  };
  if (before.tlsFree != after.tlsFree) note("free TLS indexes", before.tlsFree, after.tlsFree);
  if (before.kernelHandles != after.kernelHandles) note("kernel handles", before.kernelHandles, after.kernelHandles);
  if (before.gdiObjects != after.gdiObjects) {
    note("GDI objects", before.gdiObjects, after.gdiObjects);
    for (size_t type = 0; type < after.gdiTypes.size(); ++type)
      if (int grown = after.gdiTypes[type] - before.gdiTypes[type]) {
        char line[48];
        snprintf(line, sizeof line, " (type 0x%02x: %+d)", unsigned(type), grown);
        out += line;
      }
  }
  if (before.windows != after.windows) note("windows", before.windows, after.windows);
  if (before.windowProps != after.windowProps) note("window properties", before.windowProps, after.windowProps);
  // Only growth beyond the tolerance is reported; a heap that shrank never appears.
  if (after.heapBytes - before.heapBytes > heapTolerance) note("heap bytes", before.heapBytes, after.heapBytes);
  return out;
}

} // namespace tally
