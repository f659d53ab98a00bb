#include "filecore.h"

#include <cstring>

namespace filecore {
namespace {

constexpr char kCtrlZ = 26;
constexpr size_t kMaxName = 259;

} // namespace

uint32_t findLineStop(const char* p, uint32_t from, uint32_t to) {
  // Eight bytes at a time. A line feed (0x0A) and a Ctrl-Z (0x1A) differ
  // only in bit 4: with that bit set in every byte both read 0x1A, and the
  // xor makes exactly those bytes zero. The lowest zero byte of x is the
  // lowest byte whose high bit (x - 0x01…) & ~x sets; bytes above it may
  // be flagged wrongly, so only the lowest flag counts.
  constexpr uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080, bit4 = 0x1010101010101010,
                     stops = 0x1A1A1A1A1A1A1A1A;
  uint32_t i = from;
  for (; i < to && to - i >= 8; i += 8) {
    uint64_t w;
    memcpy(&w, p + i, 8);
    uint64_t x = (w | bit4) ^ stops;
    uint64_t flags = (x - ones) & ~x & highs;
    if (flags) return i + uint32_t(__builtin_ctzll(flags) >> 3);
  }
  for (; i < to; ++i)
    if (p[i] == '\n' || p[i] == kCtrlZ) return i;
  return to;
}

std::string targetName(std::string_view pattern, std::string_view source) {
  if (pattern.empty()) return std::string(source.substr(0, kMaxName));
  std::string out;
  size_t s = 0;
  auto atDotOrEnd = [&] { return s >= source.size() || source[s] == '.'; };
  for (size_t p = 0; p < pattern.size() && out.size() < kMaxName; ++p) {
    switch (char c = pattern[p]) {
    case '*': {
      size_t dot = source.find('.', s);
      size_t end = dot == std::string_view::npos ? source.size() : dot;
      out.append(source.substr(s, end - s));
      s = end;
      size_t next = pattern.find('.', p);
      p = (next == std::string_view::npos ? pattern.size() : next) - 1;
      break;
    }
    case '.': {
      out += '.';
      size_t dot = source.find('.', s);
      s = dot == std::string_view::npos ? source.size() : dot + 1;
      break;
    }
    case '?':
      if (!atDotOrEnd()) out += source[s++];
      break;
    default:
      out += c;
      if (!atDotOrEnd()) ++s;
    }
  }
  if (out.size() > kMaxName) out.resize(kMaxName);
  return out;
}

std::string patternFolder(std::string_view pattern) {
  size_t slash = pattern.rfind('\\');
  if (slash != std::string_view::npos) return std::string(pattern.substr(0, slash + 1));
  if (pattern.size() >= 2 && pattern[1] == ':') return std::string(pattern.substr(0, 2));
  return {};
}

} // namespace filecore
