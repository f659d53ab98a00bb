// The parts of the AmbFile… functions that need no file system: the
// line reader's buffer logic, DOS-style target names and pattern folders.
// No windows.h, so they are unit-tested and fuzzed natively.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace filecore {

// Result codes the line reader shares with the exports.
constexpr int32_t kOk = 0;
constexpr int32_t kNoMemory = -8;
constexpr int32_t kNoMoreData = -18;

constexpr uint32_t kLineBufferSize = 8192;

// The read-ahead fields of a file record.
struct LineBuffer {
  uint32_t base = 0;     // file offset the buffer was last filled from
  uint32_t capacity = 0; // bytes the buffer holds
  uint32_t index = 0;    // offset in the buffer of the next line
  uint32_t fill = 0;     // valid bytes from the last read
};

// Where a line lies in the buffer: it starts at `start` and has `length`
// bytes (without its CR LF).
struct LineSpan {
  uint32_t start = 0;
  uint32_t length = 0;
};

// The first byte in p[from, to) that is a line feed or a Ctrl-Z, else `to`.
uint32_t findLineStop(const char* p, uint32_t from, uint32_t to);

// The next CR LF-terminated line, found in the buffer. Returns kOk with
// `line` set, kNoMoreData at the end of the data (a short read or a
// Ctrl-Z; a last line without CR LF is not returned), kNoMemory when a line
// longer than the buffer cannot get a bigger one, or a positive system
// error code. `io` supplies:
//   char* buffer                    the buffer, `lb.capacity` bytes;
//   int64_t readAt(offset, dst, n)  reads up to n bytes at `offset` into
//                                   dst: bytes read, or a negated system
//                                   error code;
//   char* grow(capacity)            makes the buffer hold `capacity` bytes,
//                                   keeping its contents: the (possibly
//                                   moved) buffer, or nullptr when memory
//                                   is short.
// Reads are whole buffers from `lb.base`: at a used-up buffer, and again
// from the start of a line that runs past the end of a full one.
template <class Io> int32_t nextLine(LineBuffer& lb, Io& io, LineSpan& line) {
  auto refill = [&]() -> int32_t {
    int64_t got = io.readAt(lb.base, io.buffer, lb.capacity);
    if (got < 0) return int32_t(-got);
    lb.fill = uint32_t(got);
    return kOk;
  };
  if (lb.fill <= lb.index) {
    lb.base += lb.index;
    lb.index = 0;
    if (int32_t err = refill()) return err;
  }
  for (;;) {
    for (uint32_t i = lb.index;; ++i) {
      i = findLineStop(io.buffer, i, lb.fill);
      if (i == lb.fill) break;
      // The end mark stays in the buffer, so every later call ends there too.
      if (io.buffer[i] != '\n') return kNoMoreData;
      // A line ends at a line feed right after a carriage return; a lone
      // CR or LF is part of the line.
      if (i > lb.index && io.buffer[i - 1] == '\r') {
        line = {lb.index, i - 1 - lb.index};
        lb.index = i + 1;
        return kOk;
      }
    }
    if (lb.fill < lb.capacity) return kNoMoreData;
    if (lb.index == 0) {
      // The line does not fit: give it a bigger buffer rather than refill
      // the same bytes for ever.
      char* bigger = lb.capacity <= UINT32_MAX / 2 ? io.grow(lb.capacity * 2) : nullptr;
      if (!bigger) return kNoMemory;
      io.buffer = bigger;
      lb.capacity *= 2;
    } else {
      lb.base += lb.index;
      lb.index = 0;
    }
    if (int32_t err = refill()) return err;
  }
}

// The reader with its reads and growth as functions, the line as a string:
// for tools and tests, where speed does not matter.
struct LineIo {
  char* buffer = nullptr;
  std::function<int64_t(uint32_t offset, char* dst, uint32_t n)> readAt;
  std::function<char*(uint32_t capacity)> grow;
};

inline int32_t readLine(LineBuffer& lb, LineIo& io, std::string& line) {
  LineSpan span;
  int32_t code = nextLine(lb, io, span);
  if (code == kOk) line.assign(io.buffer + span.start, span.length);
  return code;
}

// The logical position: the start of the next unread line.
inline uint32_t tell(const LineBuffer& lb) { return lb.base + lb.index; }

// The target name for `source` under the DOS-style name `pattern`
// ("*", "?", "."); at most 259 characters. An empty pattern keeps the name.
std::string targetName(std::string_view pattern, std::string_view source);

// The folder part of a search pattern: up to and including the last "\",
// else "X:" for a pattern starting with a drive, else "".
std::string patternFolder(std::string_view pattern);

} // namespace filecore
