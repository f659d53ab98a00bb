// What the list view's host tests share: property blocks stored from
// records into an outline before its windows are made.
#pragma once
#include <windows.h>

#include <vector>

#include "fwarchive.h"
#include "fwfile.h"
#include "hostrt.h"

namespace lvhost {

// The record's bytes (and a terminator) as the item's property `name`.
inline bool storeBlock(HOUTLINE outline, const char* item, const char* name, CObject& record) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  record.Serialize(ar);
  ar.Close();
  std::vector<BYTE> bytes(file.GetData(), file.GetData() + file.GetLength());
  bytes.push_back(0);
  return HostSetStrProperty(outline, HostFindItem(outline, 0, item), name, bytes.data(), WORD(bytes.size()));
}

} // namespace lvhost
