// The outline text file's lines: indentation by tabs (8) and spaces (1),
// line ends, blank lines and deep nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textfile.h"

using namespace outline;

namespace {

std::vector<TextEntry> parse(const std::string& text) { return parseOutlineText(text.data(), text.size()); }

struct Case {
  const char* name;
  std::string text;
  std::vector<TextEntry> entries;
};

class OutlineText : public ::testing::TestWithParam<Case> {};

TEST_P(OutlineText, Entries) { EXPECT_EQ(parse(GetParam().text), GetParam().entries); }

INSTANTIATE_TEST_SUITE_P(
    Lines, OutlineText,
    ::testing::Values(
        Case{"TabIsOneLevel", "A\r\n\tB\r\n\tC\r\nD\r\n", {{0, "A"}, {1, "B"}, {1, "C"}, {0, "D"}}},
        Case{"NoFinalLineEnd", "A\r\n\tB", {{0, "A"}, {1, "B"}}},
        Case{"EightSpacesAreATab", "A\r\n        B\r\n\tC", {{0, "A"}, {1, "B"}, {1, "C"}}},
        Case{"SpacesAndTabsAdd", "A\r\n \tB\r\n\t C\r\n         D", {{0, "A"}, {1, "B"}, {1, "C"}, {1, "D"}}},
        Case{"OneSpaceIsDeeper", "A\r\n B\r\n  C\r\n D", {{0, "A"}, {1, "B"}, {2, "C"}, {1, "D"}}},
        Case{"BlankLinesGiveNothing", "\r\nA\r\n\r\n   \r\n\t\r\n\tB\r\n\r\n", {{0, "A"}, {1, "B"}}},
        Case{"LoneCrAndLfAreText", "A\rB\r\n\tC\nD\r\n\n", {{0, "A\rB"}, {1, "C\nD"}, {0, "\n"}}},
        Case{"CrAtTheEnd", "A\r", {{0, "A\r"}}},
        Case{"ZeroByteEndsALine", std::string("A\0\tB", 4), {{0, "A"}, {1, "B"}}},
        Case{"TextKeepsInnerAndTrailingBlanks", "A b \t\r\n", {{0, "A b \t"}}},
        // Shallower than its parent but deeper than the grandparent: a
        // child of the grandparent, beside the parent.
        Case{"InBetweenIndentation", "A\r\n\t\tB\r\n\tC\r\n\t\tD", {{0, "A"}, {1, "B"}, {1, "C"}, {2, "D"}}},
        Case{"FirstLineIndented", "\tA\r\nB", {{0, "A"}, {0, "B"}}},
        Case{"BackSeveralLevels", "A\r\n B\r\n  C\r\n   D\r\nE", {{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}, {0, "E"}}},
        Case{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A file of the largest size nests thousands of levels (one space more per
// line): far beyond a fixed stack of 256.
TEST(OutlineTextDeep, ThousandsOfLevels) {
  std::string text;
  int lines = 0;
  for (int depth = 0; text.size() + depth + 3 <= kMaxOutlineTextFile; ++depth, ++lines)
    text += std::string(size_t(depth), ' ') + "x\r\n";
  auto entries = parse(text);
  ASSERT_EQ(int(entries.size()), lines);
  EXPECT_GT(lines, 300);
  for (int i = 0; i < lines; ++i) ASSERT_EQ(entries[size_t(i)].level, i);
}

// Levels never rise by more than one, whatever the bytes.
TEST(OutlineTextDeep, LevelsRiseByOneAtMost) {
  std::string text;
  unsigned seed = 7;
  for (int i = 0; i < 5000; ++i) {
    seed = seed * 1103515245 + 12345;
    const char pieces[] = {'\t', ' ', 'a', '\r', '\n', '\0'};
    text += pieces[(seed >> 16) % 6];
  }
  int previous = -1;
  for (const TextEntry& e : parse(text)) {
    ASSERT_GE(e.level, 0);
    ASSERT_LE(e.level, previous + 1);
    previous = e.level;
  }
}

} // namespace
