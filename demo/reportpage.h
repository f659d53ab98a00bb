// The tour's report as one page a person can browse offline: every step
// in order with its title, its report lines (checks marked plainly as
// passed or failed) and its screenshots inline. No script, no outside font.
#pragma once
#include <string>

namespace demo {

// out/index.html from the text of out/report.txt.
std::string reportPage(const std::string& reportText);

} // namespace demo
