// A box's design-time picture list is application data: any bytes may
// reach it. What loads holds only entries (no NULL), and stores again to
// bytes that load back to the same.
#include <cstdlib>

#include "picitems.h"
#include "recordfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  recordfuzz::roundTrip<CPicItemArray>(data, size, [](const CPicItemArray& items) {
    for (int i = 0; i < items.GetSize(); ++i)
      if (!items.GetItem(i)) std::abort();
  });
  return 0;
}
