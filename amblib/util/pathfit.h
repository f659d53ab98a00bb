// Path display: a path shortened until a field shows it whole, by putting
// "..." in place of folder names. Pure; the field's font measures.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace pathfit {

// The width of a text in the field's font, in pixels.
using Measure = std::function<int(std::string_view)>;

// A trailing backslash goes (a root such as "C:\" or "\" keeps it). Then,
// while the text is wider than `width`, the folder names of more than three
// characters are replaced by "..." one at a time, from the one just left of
// the file name leftwards; the file name itself is never touched. The text
// may still be too wide when no name is left to replace.
std::string fit(std::string_view path, int width, const Measure& measure);

} // namespace pathfit
