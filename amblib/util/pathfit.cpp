/*
 * Shortens a backslash path for a field by replacing folder names, right to left, with "..." until
 * the measured width fits.
 */
#include "pathfit.h"

namespace pathfit {

namespace {
bool isRoot(const std::string& t) { return t == "\\" || (t.size() == 3 && t[1] == ':' && t[2] == '\\'); }
} // namespace

std::string fit(std::string_view path, int width, const Measure& measure) {
  std::string text(path);
  if (!text.empty() && text.back() == '\\' && !isRoot(text)) text.pop_back();
  // `end` is the backslash after the name looked at next.
  size_t end = text.rfind('\\');
  while (end != std::string::npos && end > 0 && measure(text) > width) {
    size_t before = text.rfind('\\', end - 1);
    size_t from = before == std::string::npos ? 0 : before + 1;
    // Only names longer than three characters shrink; for example, "C:\Program Files\app.exe"
    // becomes "C:\...\app.exe", and "C:" stays.
    if (end - from > 3) text.replace(from, end - from, "...");
    end = before;
  }
  return text;
}

} // namespace pathfit
