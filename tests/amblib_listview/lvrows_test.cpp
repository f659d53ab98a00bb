// The rows of a header list box: keys that stay with their rows through
// inserts and deletes, checked look-ups, refused columns, the comparison
// modes and the copy into a list view's text buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lvrows.h"

namespace {

std::string textOf(const CHeaderRows& rows, int key, int column) {
  const CString* t = rows.Text(key, column);
  return t ? std::string(static_cast<const char*>(*t)) : std::string("<none>");
}

TEST(HeaderRows, KeysStayWithTheirRowsThroughMiddleDeletes) {
  CHeaderRows rows;
  int keys[5];
  for (int i = 0; i < 5; ++i) {
    keys[i] = rows.Add();
    rows.SetText(keys[i], 0, CString(("row" + std::to_string(i)).c_str()), 1);
  }
  EXPECT_TRUE(rows.Remove(keys[1]));
  EXPECT_TRUE(rows.Remove(keys[2]));
  EXPECT_EQ(rows.Count(), 3);
  EXPECT_EQ(textOf(rows, keys[3], 0), "row3");
  EXPECT_EQ(textOf(rows, keys[4], 0), "row4");
  // A freed key finds nothing until a new row takes it.
  EXPECT_EQ(textOf(rows, keys[1], 0), "<none>");
  EXPECT_FALSE(rows.Remove(keys[1]));
  int reused = rows.Add();
  EXPECT_TRUE(reused == keys[1] || reused == keys[2]);
  EXPECT_EQ(textOf(rows, reused, 0), "<none>");  // none of the old row's texts
  EXPECT_EQ(textOf(rows, keys[4], 0), "row4");
}

TEST(HeaderRows, LookUpsOfUnknownKeysFindNothing) {
  CHeaderRows rows;
  int key = rows.Add();
  rows.SetText(key, 0, "a", 1);
  rows.SetValue(key, 42);
  for (int bad : {-1, 1, 1000000, int(0x80000000)}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(rows.IsRow(bad));
    EXPECT_EQ(rows.Text(bad, 0), nullptr);
    EXPECT_FALSE(rows.SetText(bad, 0, "x", 1));
    EXPECT_EQ(rows.Value(bad), 0);
    EXPECT_FALSE(rows.SetValue(bad, 1));
    EXPECT_EQ(rows.Compare(key, bad, 0, 0, false), 1);  // the unknown row is empty
  }
  EXPECT_EQ(rows.Value(key), 42);
}

TEST(HeaderRows, TextsGoOnlyIntoExistingColumns) {
  struct Case { int column; int columnCount; bool stored; };
  const Case cases[] = {
      {0, 0, true},         // the label always goes
      {0, 3, true},  {2, 3, true},
      {3, 3, false}, {-1, 3, false}, {1000000, 3, false}, {1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    CHeaderRows rows;
    int key = rows.Add();
    EXPECT_EQ(rows.SetText(key, c.column, "t", c.columnCount), c.stored);
    EXPECT_EQ(textOf(rows, key, c.column), c.stored ? "t" : "<none>");
  }
}

TEST(HeaderRows, AShortRowHasNoTextInItsMissingColumns) {
  CHeaderRows rows;
  int key = rows.Add();
  rows.SetText(key, 2, "third", 3);
  EXPECT_EQ(textOf(rows, key, 0), "");
  EXPECT_EQ(textOf(rows, key, 2), "third");
  EXPECT_EQ(textOf(rows, key, 3), "<none>");
}

TEST(HeaderRows, CompareByModeColumnAndOrder) {
  CHeaderRows rows;
  int apple = rows.Add(), zebra = rows.Add(), shortRow = rows.Add(), accent = rows.Add(), upper = rows.Add();
  rows.SetText(apple, 0, "apple", 2);
  rows.SetText(apple, 1, "b", 2);
  rows.SetText(zebra, 0, "Zebra", 2);
  rows.SetText(zebra, 1, "a", 2);
  rows.SetText(shortRow, 0, "x", 2);
  rows.SetText(accent, 0, "\xE9t\xE9", 2);
  rows.SetText(upper, 0, "APPLE", 2);
  struct Case { int a, b, column; long mode; bool descending; int expected; };
  const Case cases[] = {
      {apple, zebra, 0, 1, false, 1},    // bytes: 'a' after 'Z'
      {apple, zebra, 0, 0, false, -1},   // case ignored: apple first
      {apple, zebra, 0, 7, false, -1},   // any other mode ignores case
      {apple, zebra, 0, 0, true, 1},     // descending negates
      {apple, upper, 0, 0, false, 0},
      {apple, upper, 0, 1, false, 1},
      {zebra, apple, 1, 1, false, -1},   // by the sub-item
      {shortRow, apple, 1, 0, false, -1},// a missing text is empty
      {accent, zebra, 0, 1, false, 1},   // bytes are unsigned: 0xE9 after 'Z'
      {apple, zebra, -1, 0, false, 0},   // no such column: all equal
      {apple, zebra, 9, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " col " << c.column << " mode " << c.mode);
    EXPECT_EQ(rows.Compare(c.a, c.b, c.column, c.mode, c.descending), c.expected);
  }
}

TEST(DisplayText, CopiesAtMostTheBufferLessOneAndTerminates) {
  struct Case { const char* text; int size; const char* expected; };
  const Case cases[] = {
      {"label", 10, "label"}, {"label", 6, "label"}, {"label", 5, "labe"},
      {"label", 1, ""}, {nullptr, 4, ""}, {"", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[12];
    std::memset(buffer, '#', sizeof buffer);
    amb::CopyDisplayText(c.text, buffer, c.size);
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(buffer[c.size], '#');  // nothing written past the given size
  }
}

TEST(DisplayText, ANullBufferOrASizeBelowOneIsLeftAlone) {
  char buffer[4] = {'#', '#', '#', '#'};
  amb::CopyDisplayText("label", buffer, 0);
  amb::CopyDisplayText("label", buffer, -1);
  amb::CopyDisplayText("label", nullptr, 4);
  EXPECT_EQ(std::string(buffer, 4), "####");
}

} // namespace
