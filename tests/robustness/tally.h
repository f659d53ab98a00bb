// Counts of what a process holds, taken the ways that work under Wine 8
// (which answers 0 to GetGuiResources and GetProcessHandleCount):
// - free TLS indexes: allocate until refused, then give them all back;
// - kernel handles: this process's entries of the system's handle list;
// - GDI objects: used entries of the process's GDI handle table, whose
//   address is at offset 0x94 of the 32-bit PEB;
// - windows and window properties: enumerated, message-only windows included;
// - heap: bytes of busy blocks in every heap of the process.
#pragma once
#include <windows.h>

#include <array>
#include <string>

namespace tally {

// Used GDI entries by the table's type byte (0x01 DC, 0x04 region,
// 0x05 bitmap, 0x08 palette, 0x0a font, 0x10 brush, 0x30 pen, ...).
using GdiTypes = std::array<int, 128>;

struct Counts {
  int tlsFree = 0;
  int kernelHandles = 0;
  int gdiObjects = 0;
  GdiTypes gdiTypes = {};
  int windows = 0;
  int windowProps = 0;
  long long heapBytes = 0;
};

int freeTlsIndexes();
int kernelHandles();  // -1 where the system's handle list cannot be read
int gdiObjects(GdiTypes* types = nullptr);  // -1 where the table is not reachable (64-bit prefix)
int windowsOfProcess(int* props = nullptr);
long long heapBytesInUse();
// The address space: bytes committed, and bytes reserved or committed.
// Not part of Counts (Wine's own mappings move by whole regions); the
// unload benchmark prints it.
struct AddressSpace {
  long long committed = 0;
  long long used = 0;
};
AddressSpace addressSpace();

Counts take();

// "tls 1085 -> 1083, gdi 12 -> 13, ..." for the counts that differ.
std::string differences(const Counts& before, const Counts& after, long long heapTolerance);

} // namespace tally
