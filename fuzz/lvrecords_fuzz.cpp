// Property blocks are application data: any bytes may reach a record. A
// block either loads or is refused with an archive exception; what loads
// stores again and loads back to the same bytes.
#include "lvrecords.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<BYTE> store(CObject& record) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  record.Serialize(ar);
  ar.Close();
  return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

bool load(CObject& record, const void* data, size_t size) {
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

template <class Record> void roundTrip(const uint8_t* data, size_t size) {
  Record record;
  if (!load(record, data, size)) return;
  std::vector<BYTE> first = store(record);
  Record again;
  if (!load(again, first.data(), first.size())) std::abort();
  if (store(again) != first) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  roundTrip<SPropHeaderListBox>(data, size);
  roundTrip<SPropCmbHeaderLB>(data, size);
  return 0;
}
