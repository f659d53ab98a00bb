/*
 * Stores a control's serialised record as a named string property of an outline item, and reads it
 * back, through host strings that a scoped owner frees. Every read goes through lockProperty,
 * which fetches the property, locks its string and drops the trailing terminator. Every write
 * makes a host string one byte longer than the data, copies the bytes in, adds a 0 and passes the
 * buffer to HostSetStrProperty. The record layer moves a CObject through a CArchive over a
 * CMemFile. LoadCreationRecord links this to WM_CREATE.
 */
#include "propblob.h"

#include <string>

namespace amb {
namespace {

// The host keeps a block's size in 16 bits, terminator included.
constexpr DWORD MaxStoredSize = 0xFFFF;
// The block's length is not known before the read, so the memory file grows in steps of this size.
constexpr UINT ReadGrowBytes = 1024;
constexpr int ArchiveBufferBytes = 512;

// A new host string the scope frees.
class OwnedHostString {
public:
  OwnedHostString() = default;
  explicit OwnedHostString(HSTRING s) : s_(s) {}
  // Only a string that was actually obtained is freed; a default-constructed owner, or one whose
  // host call failed, still holds 0.
  ~OwnedHostString() { if (s_) HostStrFree(s_); }
  OwnedHostString(const OwnedHostString&) = delete;
  OwnedHostString& operator=(const OwnedHostString&) = delete;
  // The host call writes the new handle straight into the owner, so the string is freed even on an
  // early return.
  HSTRING* out() { return &s_; }
  HSTRING get() const { return s_; }

private:
  HSTRING s_ = 0;
};

// The stored bytes without the terminator; false when there is no block.
bool lockProperty(HOUTLINE outline, HITEM item, const char* name, OwnedHostString& s, const BYTE*& data,
                  DWORD& length) {
  if (!name || !HostGetStrProperty(outline, item, name, s.out()) || !s.get()) return false;
  DWORD size = 0;
  data = reinterpret_cast<const BYTE*>(HostStrLock(s.get(), &size));
  // A size of 0 is refused here, before the subtraction below would wrap it around.
  if (!data || size == 0) return false;
  // The stored size counts the 0 byte that WritePropertyRaw adds, so 6 stored bytes give a length
  // of 5.
  length = size - 1;
  return true;
}

} // namespace

BOOL ReadPropertyBlob(HOUTLINE outline, HITEM item, const char* name, CMemFile& file) {
  OwnedHostString s;
  const BYTE* data;
  DWORD length;
  if (!lockProperty(outline, item, name, s, data, length)) return FALSE;
  file.Write(data, length);
  return TRUE;
}

LONG WritePropertyRaw(HOUTLINE outline, HITEM item, const char* name, const void* data, DWORD length) {
  // The largest accepted length is 0xFFFE, which becomes a stored size of 0xFFFF with its
  // terminator. NULL data is accepted only for an empty block.
  if (length >= MaxStoredSize || (!data && length)) return 0;
  // The host string is still owned here and is freed only after HostSetStrProperty has returned.
  OwnedHostString s(HostStrCreate(length + 1));
  BYTE* buffer = reinterpret_cast<BYTE*>(s.get() ? HostStrLock(s.get(), nullptr) : nullptr);
  if (!buffer) return 0;
  if (length) CopyMemory(buffer, data, length);
  buffer[length] = 0;
  // The size includes the terminator and fits a WORD because of the check at the top.
  return HostSetStrProperty(outline, item, name, buffer, WORD(length + 1));
}

LONG WritePropertyBlob(HOUTLINE outline, HITEM item, const char* name, CMemFile& file) {
  return WritePropertyRaw(outline, item, name, file.GetData(), file.GetLength());
}

LONG ReadPropertyRaw(HOUTLINE outline, HITEM item, const char* name, void* buffer, DWORD size) {
  if (!buffer && size) return -1;
  OwnedHostString s;
  const BYTE* data;
  DWORD length;
  if (!lockProperty(outline, item, name, s, data, length)) return -1;
  // A short buffer cuts the copy: a 10-byte block read into size 4 copies 4 bytes and returns 4.
  DWORD copied = length < size ? length : size;
  if (copied) CopyMemory(buffer, data, copied);
  return LONG(copied);
}

StoredRecord LoadPropertyRecord(HOUTLINE outline, HITEM item, const char* name, CObject& record) {
  CMemFile file(ReadGrowBytes);
  // A missing property leaves the record exactly as the caller passed it.
  if (!ReadPropertyBlob(outline, item, name, file)) return StoredRecord::Missing;
  file.SeekToBegin();
  try {
    CArchive ar(&file, CArchive::load, ArchiveBufferBytes);
    record.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return StoredRecord::Garbled;
  }
  return StoredRecord::Loaded;
}

LONG StorePropertyRecord(HOUTLINE outline, HITEM item, const char* name, CObject& record) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, ArchiveBufferBytes);
    record.Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  return WritePropertyBlob(outline, item, name, file);
}

bool WantsStoredSettings(const CREATESTRUCTA* cs) {
  if (!cs || !cs->lpCreateParams) return false;
  const DWORD* block = static_cast<const DWORD*>(cs->lpCreateParams);
  // Only the HOST_CREATE_RUNTIME bit of the creation block's second DWORD decides.
  return (block[1] & HOST_CREATE_RUNTIME) != 0;
}

bool LoadCreationRecord(HWND window, const CREATESTRUCTA* cs, const char* name, CObject& record, const char* who) {
  if (!WantsStoredSettings(cs)) return false;
  HITEM item = HostItemOfWindow(window);
  if (!item) return false;
  switch (LoadPropertyRecord(HostOutlineOfWindow(window), item, name, record)) {
  case StoredRecord::Loaded:
    return true;
  case StoredRecord::Garbled: {
    std::string line = std::string(who) + " - Property block \"" + name + "\" does not load; defaults kept.\n";
    OutputDebugStringA(line.c_str());
    return false;
  }
  // A missing block is not reported; the caller keeps its defaults.
  case StoredRecord::Missing:
    break;
  }
  return false;
}

} // namespace amb
