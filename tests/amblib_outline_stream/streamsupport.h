// What the box tests of the stream and the text file share.
#pragma once
#include <string>
#include <vector>

#include "stream.h"
#include "support.h"

namespace streamtest {

typedef std::vector<uint8_t> Bytes;

// A new host string holding the bytes (and a terminating zero).
HSTRING hostString(const Bytes& bytes);
// The bytes of a host string (its length), which is freed.
Bytes takeBytes(HSTRING s);
// The box saved: the stream's bytes (empty when the save failed).
Bytes save(HWND box);
HOUTLINENODE load(HWND box, const Bytes& bytes);
// The box's picture bitmaps in the test probe's own resources.
std::string probePath();

struct Row {
  std::string text;
  LONG level;
  DWORD flags;
  bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Row& r);
// The listed entries of a box in list order.
std::vector<Row> rows(HWND box);

} // namespace streamtest
