// Property blocks: a control's serialised record, stored as a named string
// property of its outline item.
//
// The block is the archive's bytes followed by a 0 byte (stored size =
// length + 1); the host keeps at most 65,535 bytes, so a record whose
// archive is 65,535 bytes or longer is refused rather than stored cut.
// Every host string read or made here is freed here.
#pragma once
#include <windows.h>

#include "fwcore.h"
#include "hostrt.h"

namespace amb {

// ---- Blocks as bytes --------------------------------------------------------

// Appends the stored block (without its terminator) to `file`. TRUE, or
// FALSE when the property does not exist or cannot be read.
BOOL ReadPropertyBlob(HOUTLINE outline, HITEM item, const char* name, CMemFile& file);
// Stores the whole of `file` plus a 0 byte. What the host answers (1), or 0
// when the block is too long or no host string can be made: the stored
// property is then unchanged.
LONG WritePropertyBlob(HOUTLINE outline, HITEM item, const char* name, CMemFile& file);
// For structures that are not archived: copies at most `size` bytes of the
// stored block (its terminator not counted) and returns how many; -1 when
// the property does not exist or `buffer` is NULL with size > 0.
LONG ReadPropertyRaw(HOUTLINE outline, HITEM item, const char* name, void* buffer, DWORD size);
// Stores `length` bytes plus a 0 byte; as WritePropertyBlob.
LONG WritePropertyRaw(HOUTLINE outline, HITEM item, const char* name, const void* data, DWORD length);

// ---- Blocks as records ---------------------------------------------------------

enum class StoredRecord {
  Missing,  // no such property (or no item): the record is untouched
  Loaded,   // the record holds the stored settings
  Garbled,  // the block does not load (short, malformed): discard the record
};
// Loads `record` from the block stored under `name` for the item.
StoredRecord LoadPropertyRecord(HOUTLINE outline, HITEM item, const char* name, CObject& record);
// Serialises `record` and stores it; as WritePropertyBlob.
LONG StorePropertyRecord(HOUTLINE outline, HITEM item, const char* name, CObject& record);

// ---- At a control's creation ---------------------------------------------------

// Whether the host's creation block asks for the stored design settings:
// a creation parameter that is not NULL, bit 0 of its second word set
// (HostCreateBlock.flags, run time).
bool WantsStoredSettings(const CREATESTRUCTA* cs);
// The control's part of WM_CREATE: when the creation block asks for them,
// loads `record` from the window's item. True when it holds the stored
// settings. A block that does not load is treated as missing (the caller
// keeps its defaults) and reported with one debugger line, "<who> -
// Property block "<name>" does not load; defaults kept.\n".
bool LoadCreationRecord(HWND window, const CREATESTRUCTA* cs, const char* name, CObject& record, const char* who);

} // namespace amb
