/*
 * Reads a control's stored design blocks from the string properties of its outline item, and reads
 * the host's creation block. Each reader locks the property's new host string, reads it and frees
 * it on every path.
 */
#include "storedblocks.h"

#include <cstring>

#include "hostrt.h"

namespace amb {

namespace {

// The named property of the window's item as a new host string; 0 when
// there is none.
HSTRING itemProperty(HWND window, const char* name) {
  HOUTLINE outline = HostOutlineOfWindow(window);
  HITEM item = HostItemOfWindow(window);
  HSTRING value = 0;
  if (!item || !HostGetStrProperty(outline, item, name, &value)) return 0;
  return value;
}

} // namespace

bool IsRunTimeCreation(const CREATESTRUCTA* cs) {
  const DWORD* block = cs ? static_cast<const DWORD*>(cs->lpCreateParams) : nullptr;
  return block && (block[1] & 1);
}

bool LoadSplitterBlock(HWND window, SPropSplitter& props) {
  HSTRING value = itemProperty(window, "AK:Splitter");
  if (!value) return false;
  DWORD size = 0;
  const char* data = HostStrLock(value, &size);
  bool loaded = false;
  if (data && size > 0) {
    try {
      SPropSplitter read;
      // The stored size counts the terminator, so size - 1 bytes are read.
      CMemFile file(data, UINT(size - 1));
      CArchive ar(&file, CArchive::load, 512);
      read.Serialize(ar);
      ar.Close();
      // It is assigned only after the whole block loads, so a throw leaves `props` unchanged.
      props = read;
      loaded = true;
    } catch (CException* e) {
      e->Delete();
    }
  }
  HostStrFree(value);
  return loaded;
}

RawBlock ReadSpinFieldBlock(HWND window, BYTE (&out)[16]) {
  HSTRING value = itemProperty(window, "AK:SpinField");
  if (!value) return RawBlock::missing;
  DWORD size = 0;
  const char* data = HostStrLock(value, &size);
  RawBlock result = RawBlock::otherLength;
  // Sixteen data bytes plus the terminator make 17.
  if (data && size == 17) {
    std::memcpy(out, data, 16);
    result = RawBlock::read;
  }
  HostStrFree(value);
  return result;
}

} // namespace amb
