// The palette's blocks are application data: any bytes may reach them. What
// loads also holds no NULL element.
#include "palrecords.h"
#include "recordfuzz.h"

namespace {

void noNulls(const CObArray& a) {
  for (int i = 0; i < a.GetSize(); ++i)
    if (!a.GetAt(i)) std::abort();
}

template <class Record> void roundTrip(const uint8_t* data, size_t size) {
  recordfuzz::roundTrip<Record>(data, size, [](const Record& record) {
    noNulls(record.m_colors);
    noNulls(record.m_menu);
  });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  roundTrip<SPropPalette>(data, size);
  roundTrip<SPropComboPal>(data, size);
  return 0;
}
