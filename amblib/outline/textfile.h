// The outline text file: one entry per line, its place in the tree given by
// the line's indentation (a tab counts 8, a space 1). No windows.h: the
// loader (streamexports.cpp) reads the file and hangs the entries in.
//
// Lines end at a carriage-return/line-feed pair or a zero byte; a lone
// carriage return or line feed is part of the text. A line of indentation
// only gives no entry. An entry deeper than the one before becomes its
// child; one as deep becomes its next sibling; a shallower one closes
// entries until one less deep than it is open, and becomes that one's
// child. Nothing limits the depth.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace outline {

struct TextEntry {
  int level;  // 0 top level; at most one more than the entry before
  std::string text;
  bool operator==(const TextEntry&) const = default;
};

// The files the loader takes: at most this many bytes.
constexpr size_t kMaxOutlineTextFile = 65533;

std::vector<TextEntry> parseOutlineText(const char* data, size_t size);

} // namespace outline
