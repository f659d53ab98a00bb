// Property records loaded from any bytes: a block either loads or is refused
// with an archive exception; what loads stores again and loads back to the
// same bytes. Shared by the record fuzzers.
#pragma once
#include "fwcore.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace recordfuzz {

inline std::vector<BYTE> store(CObject& record) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  record.Serialize(ar);
  ar.Close();
  return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

inline bool load(CObject& record, const void* data, size_t size) {
  CMemFile file(data, UINT(size));
  try {
    CArchive ar(&file, CArchive::load, 512);
    record.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

// `check` sees each record that loaded, before it is stored again.
template <class Record, class Check>
void roundTrip(const uint8_t* data, size_t size, Check check) {
  Record record;
  if (!load(record, data, size)) return;
  check(record);
  std::vector<BYTE> first = store(record);
  Record again;
  if (!load(again, first.data(), first.size())) std::abort();
  if (store(again) != first) std::abort();
}

template <class Record> void roundTrip(const uint8_t* data, size_t size) {
  roundTrip<Record>(data, size, [](const Record&) {});
}

} // namespace recordfuzz
