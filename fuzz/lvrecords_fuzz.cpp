// The list view's property blocks are application data: any bytes may reach them.
#include "lvrecords.h"
#include "recordfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  recordfuzz::roundTrip<SPropHeaderListBox>(data, size);
  recordfuzz::roundTrip<SPropCmbHeaderLB>(data, size);
  return 0;
}
