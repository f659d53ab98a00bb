// The outline stream and the outline text file from any bytes.
//
// Stream: what parses is a valid outline, writes back to bytes that parse
// to the same outline and write identically (parse(write(parse(x))) =
// parse(x)). Random bytes rarely get past the class names, so half the
// inputs first build a well-formed stream from their bytes (levels,
// indexes, texts, sizes) and then change a few of its bytes where the
// input says: the loader meets streams that are almost right.
// Text: levels start at 0 and rise by one at most; texts are never empty,
// never start with indentation and hold no line end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "stream.h"
#include "textfile.h"

using namespace outline;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

struct Reader {
  const uint8_t* data;
  size_t size, at = 0;
  uint8_t next() { return at < size ? data[at++] : 0; }
  bool more() const { return at < size; }
};

std::vector<uint8_t> almostRightStream(Reader& in) {
  OutlineBlob blob;
  int pictures = in.next() % 4, fonts = 1 + in.next() % 4, items = in.next() % 40;
  for (int i = 0; i < pictures; ++i) blob.pictures.push_back({uint16_t(in.next() << 8 | in.next()), "p.bmp", "r"});
  for (int i = 0; i < fonts; ++i) blob.fonts.push_back({uint16_t(in.next()), uint16_t(in.next() & 31), "Arial"});
  if (in.next() & 1) blob.items.push_back({-1, -1, -1, -1, 0, 0, 0, ""});
  int level = -1;
  for (int i = 0; i < items; ++i) {
    level = in.next() % uint8_t(level + 2);
    blob.items.push_back({level, int32_t(in.next() % (pictures + 1)) - 1, int32_t(in.next() % (pictures + 1)) - 1,
                          int32_t(in.next() % (fonts + 1)) - 1, in.next(), uint32_t(in.next()) << 24, in.next(),
                          std::string(in.next() % 300, 'x')});
  }
  blob.indent = in.next();
  check(validOutline(blob));
  std::vector<uint8_t> bytes = writeOutline(blob);
  auto back = parseOutline(bytes.data(), bytes.size());
  check(back && *back == blob);
  // Then the input's changes: (position, value) pairs.
  while (in.more() && !bytes.empty()) {
    size_t at = (size_t(in.next()) << 8 | in.next()) % bytes.size();
    bytes[at] = in.next();
  }
  return bytes;
}

void fuzzStream(const uint8_t* data, size_t size) {
  auto blob = parseOutline(data, size);
  if (!blob) return;
  check(validOutline(*blob));
  std::vector<uint8_t> bytes = writeOutline(*blob);
  auto again = parseOutline(bytes.data(), bytes.size());
  check(again && *again == *blob);
  check(writeOutline(*again) == bytes);
}

void fuzzText(const uint8_t* data, size_t size) {
  int previous = -1;
  for (const TextEntry& e : parseOutlineText(reinterpret_cast<const char*>(data), size)) {
    check(e.level >= 0 && e.level <= previous + 1);
    check(!e.text.empty() && e.text[0] != ' ' && e.text[0] != '\t');
    check(e.text.find('\0') == std::string::npos && e.text.find("\r\n") == std::string::npos);
    previous = e.level;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzText(data, size);
  if (size && (data[0] & 1)) {
    Reader in{data + 1, size - 1};
    std::vector<uint8_t> bytes = almostRightStream(in);
    fuzzStream(bytes.data(), bytes.size());
  } else {
    fuzzStream(data, size);
  }
  return 0;
}
