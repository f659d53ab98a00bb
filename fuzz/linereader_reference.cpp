/*
 * Reads CRLF-ended lines into a string from a buffer that holds the file's bytes from offset
 * lb.base, where lb.index is the next unread byte and lb.fill the count held. When a full buffer
 * has no line end, the window slides forward to the line's start, or, if the line already starts
 * the buffer, io.grow doubles it.
 */
#include "linereader_reference.h"

namespace reference {
namespace {

using namespace filecore;

constexpr char kCtrlZ = 26;

int32_t refill(LineBuffer& lb, LineIo& io) {
  int64_t got = io.readAt(lb.base, io.buffer, lb.capacity);
  if (got < 0) return int32_t(-got);
  lb.fill = uint32_t(got);
  return kOk;
}

} // namespace

int32_t readLine(LineBuffer& lb, LineIo& io, std::string& line) {
  if (lb.fill <= lb.index) {
    lb.base += lb.index;
    lb.index = 0;
    if (int32_t err = refill(lb, io)) return err;
  }
  for (;;) {
    for (uint32_t i = lb.index; i < lb.fill; ++i) {
      char c = io.buffer[i];
      if (c == kCtrlZ) return kNoMoreData;
      if (c == '\n' && i > lb.index && io.buffer[i - 1] == '\r') {
        line.assign(io.buffer + lb.index, i - 1 - lb.index);
        lb.index = i + 1;
        return kOk;
      }
    }
    if (lb.fill < lb.capacity) return kNoMoreData;
    if (lb.index == 0) {
      char* bigger = lb.capacity <= UINT32_MAX / 2 ? io.grow(lb.capacity * 2) : nullptr;
      if (!bigger) return kNoMemory;
      io.buffer = bigger;
      lb.capacity *= 2;
    } else {
      lb.base += lb.index;
      lb.index = 0;
    }
    if (int32_t err = refill(lb, io)) return err;
  }
}

} // namespace reference
