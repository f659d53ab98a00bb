// Line reading over any bytes, buffer capacities, short reads, read errors
// and growth limits, held to the reference reader: the same lines and
// codes, the same record fields after every call, the same reads and
// growth requests in the same order. Then name patterns of any shape.
#include "filecore.h"
#include "linereader_reference.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A file in memory that logs what the reader asks of it.
struct LoggedFile {
  std::string_view data;
  uint32_t failingRead = 0;  // the read (1, 2, …) that fails; 0: none
  uint32_t mostPerRead = 0;  // a read returns at most this much; 0: no limit
  uint32_t growLimit = 0;    // largest capacity growth gives
  std::vector<char> buf;
  std::vector<std::pair<uint32_t, uint32_t>> log;  // reads (offset, n); growth (capacity, 0)

  int64_t readAt(uint32_t off, char* dst, uint32_t n) {
    log.emplace_back(off, n);
    if (log.size() == failingRead) return -33;
    if (off >= data.size()) return 0;
    uint32_t k = std::min<uint32_t>(n, uint32_t(data.size() - off));
    if (mostPerRead) k = std::min(k, mostPerRead);
    memcpy(dst, data.data() + off, k);
    return k;
  }
  char* grow(uint32_t capacity) {
    log.emplace_back(capacity, 0);
    if (capacity > growLimit) return nullptr;
    buf.resize(capacity);
    return buf.data();
  }
};

// The reader under test sees the file directly; the reference through
// std::function, as it always did.
struct DirectIo {
  LoggedFile& file;
  char* buffer;
  int64_t readAt(uint32_t off, char* dst, uint32_t n) { return file.readAt(off, dst, n); }
  char* grow(uint32_t capacity) { return file.grow(capacity); }
};

bool sameFields(const filecore::LineBuffer& a, const filecore::LineBuffer& b) {
  return a.base == b.base && a.capacity == b.capacity && a.index == b.index && a.fill == b.fill;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  uint32_t capacity = 1 + data[0] % 40;
  LoggedFile files[2];
  for (LoggedFile& f : files) {
    f.data = std::string_view(reinterpret_cast<const char*>(data + 5), size - 5);
    f.failingRead = data[1] % 8;
    f.mostPerRead = data[2] % 4 == 0 ? data[2] / 4 : 0;
    f.growLimit = capacity << (data[3] % 6);
    f.buf.assign(capacity, '\0');
  }
  LoggedFile& mine = files[0];
  LoggedFile& theirs = files[1];
  filecore::LineBuffer lbMine, lbTheirs;
  lbMine.capacity = lbTheirs.capacity = capacity;
  lbMine.base = lbTheirs.base = data[4] % 16;  // as after a seek
  DirectIo io{mine, mine.buf.data()};
  filecore::LineIo refIo;
  refIo.buffer = theirs.buf.data();
  refIo.readAt = [&](uint32_t off, char* dst, uint32_t n) { return theirs.readAt(off, dst, n); };
  refIo.grow = [&](uint32_t cap) { return theirs.grow(cap); };

  // Calls go on past the first end, which must stay the end.
  for (int call = 0, ends = 0; call < 5000 && ends < 2; ++call) {
    filecore::LineSpan span;
    std::string expected;
    int32_t got = filecore::nextLine(lbMine, io, span);
    int32_t want = reference::readLine(lbTheirs, refIo, expected);
    if (got != want || !sameFields(lbMine, lbTheirs) || mine.log != theirs.log) abort();
    if (got == filecore::kOk && std::string_view(io.buffer + span.start, span.length) != expected) abort();
    if (got != filecore::kOk) ++ends;
  }

  std::string_view in(reinterpret_cast<const char*>(data), size);
  size_t cut = size / 2;
  (void)filecore::targetName(in.substr(0, cut), in.substr(cut));
  (void)filecore::patternFolder(in);
  return 0;
}
