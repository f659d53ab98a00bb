/*
 * Turns the plain-text tour report into one self-contained HTML page. reportPage reads the text
 * line by line. A "[key] name" line opens a numbered section and adds a link to the navigation
 * list. Indented lines become items of the open section: screenshot lines become images, and "ok"
 * or "FAILED" lines get a marker. Other non-empty lines close the section and become the title or
 * the summary. All text passes through escaped, and the page is assembled only at the end, because
 * the index must come before the steps.
 */
#include "reportpage.h"

#include <sstream>

namespace demo {

namespace {

// Replaces the four characters that could end a text node or a double-quoted attribute early;
// every attribute written on this page is double-quoted.
std::string escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
    }
  }
  return out;
}

// rfind starting at position 0 can only match at position 0, so this is a prefix test.
bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// Example: "ok      3 rows" from 3 gives "3 rows"; "" when only blanks follow.
std::string afterBlanks(const std::string& s, size_t from) {
  size_t b = s.find_first_not_of(' ', from);
  return b == std::string::npos ? "" : s.substr(b);
}

// "screenshot name.png" as written by Tour::screenshot: the file name, or "".
std::string screenshotOf(const std::string& line) {
  // 11 is the length of "screenshot ". A space, slash, backslash or quote before ".png" rejects
  // the line, so only bare file names beside index.html are kept; "screenshot menu.png could not
  // be written" still gives "menu.png".
  if (!startsWith(line, "screenshot ")) return "";
  std::string rest = line.substr(11);
  size_t end = rest.find(".png");
  if (end == std::string::npos || rest.find_first_of(" /\\\"") < end) return "";
  return rest.substr(0, end + 4);
}

const char* kHead =
    "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Sample host tour</title>\n"
    "<style>\nbody { font-family: sans-serif; max-width: 62em; margin: 1em auto; padding: 0 1em; }\n"
    "section { border-top: 1px solid #aaa; padding: .5em 0; }\nul { list-style: none; padding-left: 0; }\n"
    "li { margin: .15em 0; white-space: pre-wrap; }\n.ok { color: #070; font-weight: bold; }\n"
    ".failed { color: #fff; background: #c00; font-weight: bold; padding: 0 .3em; }\n"
    "img { display: block; max-width: 100%; border: 1px solid #888; margin: .3em 0; }\n"
    "nav li { white-space: normal; }\n</style></head><body>\n";

} // namespace

std::string reportPage(const std::string& reportText) {
  std::istringstream in(reportText);
  std::string line, title = "Sample host tour", summary;
  std::ostringstream steps, index;
  bool open = false;
  int n = 0;
  while (std::getline(in, line)) {
    // Strips a trailing carriage return so CRLF text does not leave one in titles and items.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (startsWith(line, "[") && line.find("] ") != std::string::npos) {
      if (open) steps << "</ul></section>\n";
      size_t close = line.find("] ");
      // Example: "[35-calendar] Month calendar" gives key "35-calendar" and name "Month calendar";
      // n numbers the section anchors step1, step2 and so on.
      std::string key = line.substr(1, close - 1), name = line.substr(close + 2);
      ++n;
      steps << "<section id=\"step" << n << "\" class=\"step\"><h2>" << escaped(name) << " <small>["
            << escaped(key) << "]</small></h2><ul>\n";
      index << "<li><a href=\"#step" << n << "\">" << escaped(name) << "</a></li>\n";
      open = true;
    } else if (open && startsWith(line, "  ")) {
      std::string text = line.substr(2);
      std::string png = screenshotOf(text);
      if (!png.empty()) {
        steps << "<li><img src=\"" << escaped(png) << "\" alt=\"" << escaped(png) << "\"></li>\n";
      } else if (startsWith(text, "ok ")) {
        steps << "<li><span class=\"ok\">passed</span> " << escaped(afterBlanks(text, 3)) << "</li>\n";
      } else if (startsWith(text, "FAILED ")) {
        steps << "<li><span class=\"failed\">FAILED</span> " << escaped(afterBlanks(text, 7)) << "</li>\n";
      } else {
        steps << "<li>" << escaped(text) << "</li>\n";
      }
    } else if (!line.empty() && !startsWith(line, "  ")) {
      if (open) {
        steps << "</ul></section>\n";
        open = false;
      }
      // Each unindented line before the first step replaces the title, so the last one wins; after
      // steps, the last such line becomes the summary.
      if (n == 0) title = line;
      else summary = line;
    }
  }
  // Closes the last step when the text ends inside it.
  if (open) steps << "</ul></section>\n";
  std::ostringstream page;
  page << kHead << "<h1>" << escaped(title) << "</h1>\n";
  if (!summary.empty()) page << "<p id=\"summary\">" << escaped(summary) << "</p>\n";
  page << "<nav><ol>\n" << index.str() << "</ol></nav>\n" << steps.str() << "</body></html>\n";
  return page.str();
}

} // namespace demo
