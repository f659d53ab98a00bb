// Property blocks are application data: any bytes may reach a record.
#include "proprecords.h"
#include "recordfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  recordfuzz::roundTrip<SPropGeneric>(data, size);
  recordfuzz::roundTrip<SPropCalendar>(data, size);
  recordfuzz::roundTrip<SPropComboCal>(data, size);
  return 0;
}
