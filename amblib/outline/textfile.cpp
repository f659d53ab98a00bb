// The outline text file's lines and indentation (no windows.h).
#include "textfile.h"

namespace outline {
namespace {

struct Line {
  int indent;
  std::string text;
};

// The entries' lines: indentation and text, lines of indentation only
// left out.
std::vector<Line> entryLines(const char* data, size_t size) {
  std::vector<Line> lines;
  int indent = 0;
  size_t i = 0;
  while (i < size) {
    char c = data[i];
    bool lineEnd = c == '\r' && i + 1 < size && data[i + 1] == '\n';
    if (lineEnd || c == '\0') {
      indent = 0;
      i += lineEnd ? 2 : 1;
    } else if (c == '\t' || c == ' ') {
      indent += c == '\t' ? 8 : 1;
      ++i;
    } else {
      size_t end = i;
      while (end < size && data[end] != '\0' && !(data[end] == '\r' && end + 1 < size && data[end + 1] == '\n'))
        ++end;
      lines.push_back({indent, std::string(data + i, end - i)});
      i = end;
    }
  }
  return lines;
}

} // namespace

std::vector<TextEntry> parseOutlineText(const char* data, size_t size) {
  std::vector<TextEntry> entries;
  if (!data) return entries;
  // The open entries, outermost first: their indentations (the root's -1).
  std::vector<int> open{-1};
  for (Line& line : entryLines(data, size)) {
    while (open.size() > 1 && open.back() >= line.indent) open.pop_back();
    open.push_back(line.indent);
    entries.push_back({int(open.size()) - 2, std::move(line.text)});
  }
  return entries;
}

} // namespace outline
