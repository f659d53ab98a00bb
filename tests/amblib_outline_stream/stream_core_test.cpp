// The outline stream's bytes: a small outline written by hand, what the
// loader refuses (before any box is touched), round trips of large
// outlines whose tags need the archive's 32-bit escape, and the saved
// point size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stream.h"

using namespace outline;

namespace {

typedef std::vector<uint8_t> Bytes;

struct ByteWriter {
  Bytes bytes;
  ByteWriter& b(uint8_t v) { bytes.push_back(v); return *this; }
  ByteWriter& w(uint16_t v) { return b(uint8_t(v)).b(uint8_t(v >> 8)); }
  ByteWriter& d(uint32_t v) { return w(uint16_t(v)).w(uint16_t(v >> 16)); }
  ByteWriter& str(const std::string& s) {
    b(uint8_t(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  ByteWriter& newClass(const char* name, uint16_t schema = 1) { return w(0xFFFF).w(schema).str2(name); }
  ByteWriter& str2(const std::string& s) {  // 16-bit length (class names)
    w(uint16_t(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  ByteWriter& item(int32_t level, int32_t pic, int32_t pic2, int32_t font, uint32_t color, uint32_t flags,
                   int32_t value, const std::string& text) {
    return d(uint32_t(level)).d(uint32_t(pic)).d(uint32_t(pic2)).d(uint32_t(font)).d(color).d(flags).d(uint32_t(value)).str(text);
  }
};

// A root, "Fruit" with the child "apple", and "Nuts"; one picture, the
// box's font and a bold one.
OutlineBlob smallOutline() {
  OutlineBlob blob;
  blob.items = {{-1, -1, -1, -1, 0, 0x40100000, 0, ""},
                {0, 0, 0, -1, 0x0000FF, 0xC0280000, 7, "Fruit"},
                {1, -1, -1, 1, 0, 0x00010000, 8, "apple"},
                {0, -1, 0, 0, 0, 0x00060000, -9, "Nuts"}};
  blob.pictures = {{0x8201, "amblib.dll", "plusdk"}};
  blob.fonts = {{8, 0, "MS Sans Serif"}, {10, 8, "Arial"}};
  blob.style = 0x20001;
  blob.indent = 8;
  blob.topIndex = 2;
  return blob;
}

// Indexes: OBITEM class 1, items 2..5, OBPIC class 6, picture 7, OBFONT
// class 8, fonts 9 and 10.
Bytes smallOutlineBytes() {
  return ByteWriter()
      .w(4)
      .newClass("OBITEM").item(-1, -1, -1, -1, 0, 0x40100000, 0, "")
      .w(0x8001).item(0, 0, 0, -1, 0x0000FF, 0xC0280000, 7, "Fruit")
      .w(0x8001).item(1, -1, -1, 1, 0, 0x00010000, 8, "apple")
      .w(0x8001).item(0, -1, 0, 0, 0, 0x00060000, -9, "Nuts")
      .w(1)
      .newClass("OBPIC").w(0x8201).str("amblib.dll").str("plusdk")
      .w(2)
      .newClass("OBFONT").w(8).w(0).str("MS Sans Serif")
      .w(0x8008).w(10).w(8).str("Arial")
      .w(0x8759).d(0x20001).d(8).d(2)
      .bytes;
}

std::optional<OutlineBlob> parse(const Bytes& b) { return parseOutline(b.data(), b.size()); }

TEST(OutlineStream, SmallOutlineBytesBothWays) {
  EXPECT_EQ(writeOutline(smallOutline()), smallOutlineBytes());
  auto blob = parse(smallOutlineBytes());
  ASSERT_TRUE(blob);
  EXPECT_EQ(*blob, smallOutline());
}

TEST(OutlineStream, EmptyOutlineIsTheRootAndTheBoxFont) {
  OutlineBlob blob;
  blob.items = {{-1, -1, -1, -1, 0, 0, 0, ""}};
  blob.fonts = {{8, 8, "System"}};
  Bytes expected = ByteWriter()
                       .w(1).newClass("OBITEM").item(-1, -1, -1, -1, 0, 0, 0, "")
                       .w(0)
                       .w(1).newClass("OBFONT").w(8).w(8).str("System")
                       .w(0x8759).d(0).d(0).d(0)
                       .bytes;
  EXPECT_EQ(writeOutline(blob), expected);
  EXPECT_EQ(parse(expected), blob);
}

// Bytes after the top index are not the stream's; a record of another
// schema loads without fields.
TEST(OutlineStream, TrailingBytesAndOtherSchemas) {
  Bytes bytes = smallOutlineBytes();
  bytes.push_back(0);
  EXPECT_EQ(parse(bytes), smallOutline());

  Bytes other = ByteWriter()
                    .w(1).newClass("OBITEM", 2)
                    .w(0).w(0).w(0x8759).d(0).d(0).d(0)
                    .bytes;
  auto blob = parse(other);
  ASSERT_TRUE(blob);
  ASSERT_EQ(blob->items.size(), 1u);
  EXPECT_EQ(blob->items[0], ItemRecord{});
}

// What the loader refuses; each case changes one thing in a good stream.
TEST(OutlineStream, MalformedStreamsAreRefused) {
  auto items = [](std::initializer_list<std::pair<int32_t, int32_t>> levelsAndFonts) {
    ByteWriter w;
    w.w(uint16_t(levelsAndFonts.size()));
    bool first = true;
    for (auto [level, font] : levelsAndFonts) {
      if (first) w.newClass("OBITEM");
      else w.w(0x8001);
      first = false;
      w.item(level, -1, -1, font, 0, 0, 0, "x");
    }
    return w;
  };
  auto tail = [](ByteWriter w, uint16_t magic = 0x8759, int32_t indent = 5) {
    return w.w(0).w(1).newClass("OBFONT").w(8).w(0).str("F").w(magic).d(0).d(uint32_t(indent)).d(0).bytes;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"Empty", {}},
      {"WrongMagic", tail(items({{-1, -1}, {0, -1}}), 0x8758)},
      {"NoMagic", items({{0, -1}}).w(0).w(0).bytes},
      {"TruncatedTopIndex", [&] { Bytes b = tail(items({{0, -1}})); b.pop_back(); return b; }()},
      {"RootNotFirst", tail(items({{0, -1}, {-1, -1}}))},
      {"FirstEntryTooDeep", tail(items({{-1, -1}, {1, -1}}))},
      {"LevelJumps", tail(items({{0, -1}, {1, -1}, {3, -1}}))},
      {"LevelBelowZero", tail(items({{0, -1}, {-2, -1}}))},
      {"LevelHuge", tail(items({{0, -1}, {0x7FFFFFFF, -1}}))},
      {"FontOutside", tail(items({{0, 1}}))},
      {"FontNegative", tail(items({{0, -2}}))},
      {"IndentTooLarge", tail(items({{0, -1}}), 0x8759, 256)},
      {"IndentNegative", tail(items({{0, -1}}), 0x8759, -1)},
      {"NullItem", tail(ByteWriter().w(2).w(0).newClass("OBITEM").item(0, -1, -1, -1, 0, 0, 0, "x"))},
      {"NullFont", ByteWriter().w(0).w(0).w(1).w(0).w(0x8759).d(0).d(0).d(0).bytes},
      {"PictureOutside",
       ByteWriter().w(1).newClass("OBITEM").item(0, 0, -1, -1, 0, 0, 0, "x").w(0).w(0).w(0x8759).d(0).d(0).d(0).bytes},
      {"Picture2Outside",
       ByteWriter().w(1).newClass("OBITEM").item(0, -1, 1, -1, 0, 0, 0, "x")
           .w(1).newClass("OBPIC").w(1).str("a").str("b").w(0).w(0x8759).d(0).d(0).d(0).bytes},
      {"PictureWhereItemBelongs", ByteWriter().w(1).newClass("OBPIC").w(1).str("a").str("b").bytes},
      {"HugeItemCount", ByteWriter().w(0xFFFF).d(0xFFFFFFF0).bytes},
      {"TextLongerThanData", ByteWriter().w(1).newClass("OBITEM").d(0).d(0).d(0).d(0).d(0).d(0).d(0)
                                 .b(0xFF).w(0xFFFF).d(0x7FFFFFF0).bytes},
      {"EscapedClassOfNothing", ByteWriter().w(2).newClass("OBITEM").item(0, -1, -1, -1, 0, 0, 0, "x")
                                    .w(0x7FFF).d(0x80001000).bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(parse(c.bytes));
  }
  EXPECT_FALSE(parseOutline(nullptr, 10));
}

// A level may rise by any amount and fall back to 0; levels far beyond the
// old 256-entry table load (every saved tree loads back).
TEST(OutlineStream, DeepAndIrregularLevelsAreValid) {
  OutlineBlob blob;
  for (int level = 0; level < 1000; ++level) blob.items.push_back({level, -1, -1, -1, 0, 0, 0, "d"});
  blob.items.push_back({0, -1, -1, -1, 0, 0, 0, "top"});
  blob.items.push_back({1, -1, -1, -1, 0, 0, 0, "child"});
  EXPECT_TRUE(validOutline(blob));
  EXPECT_EQ(parse(writeOutline(blob)), blob);
}

// Outlines of N entries, each with a picture of several and a font of
// several: the tags of the last entries and of the picture and font
// classes pass 0x7FFE and 0x7FFF.
OutlineBlob largeOutline(int entries) {
  OutlineBlob blob;
  blob.items.push_back({-1, -1, -1, -1, 0, 0, 0, ""});
  for (int i = 0; i < entries; ++i) {
    int level = i % 3;
    blob.items.push_back({level, i % 4 - 1, i % 3 - 1, i % 5 - 1, uint32_t(i), uint32_t(i) << 8, i,
                          "entry " + std::to_string(i)});
  }
  blob.pictures = {{0x8401, "a.bmp", ""}, {0x8402, "b.ico", ""}, {0x8201, "amblib.dll", "plusdk"}};
  blob.fonts = {{8, 0, "Box"}, {9, 2, "Arial"}, {10, 8, "Arial"}, {12, 16, "Courier New"}};
  blob.style = 0x20001;
  blob.indent = 8;
  blob.topIndex = entries / 2;
  return blob;
}

TEST(OutlineStream, LargeOutlinesRoundTripAcrossTheEscape) {
  // Items are objects 2 .. N + 2 (root included): with 0x7FFB entries the
  // picture class is 0x7FFE, with 0x7FFC it is 0x7FFF; beyond, every later
  // tag needs the escape.
  for (int entries : {0x7FFB, 0x7FFC, 0x7FFD, 40000}) {
    SCOPED_TRACE(entries);
    OutlineBlob blob = largeOutline(entries);
    Bytes bytes = writeOutline(blob);
    auto back = parse(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, blob);
    EXPECT_EQ(writeOutline(*back), bytes);
  }
}

// The tags right after the items, for 0x7FFC entries: the root and the
// entries are objects 2 .. 0x7FFE; the picture class 0x7FFF, so the second
// picture's class reference is escaped (bit 31 set).
TEST(OutlineStream, EscapedTagBytes) {
  OutlineBlob blob = largeOutline(0x7FFC);
  blob.fonts.resize(1);
  Bytes bytes = writeOutline(blob);
  Bytes tail = ByteWriter()
                   .w(3)
                   .newClass("OBPIC").w(0x8401).str("a.bmp").str("")
                   .w(0x7FFF).d(0x80007FFF).w(0x8402).str("b.ico").str("")
                   .w(0x7FFF).d(0x80007FFF).w(0x8201).str("amblib.dll").str("plusdk")
                   .w(1)
                   .newClass("OBFONT").w(8).w(0).str("Box")
                   .w(0x8759).d(0x20001).d(8).d(0x7FFC / 2)
                   .bytes;
  ASSERT_GT(bytes.size(), tail.size());
  EXPECT_EQ(Bytes(bytes.end() - tail.size(), bytes.end()), tail);
}

TEST(OutlineStream, SavedPointSizeGivesTheFontBack) {
  struct Case {
    long lfHeight;
    int dpi, metrics, expected;
  } cases[] = {
      {-10, 96, 7, 8},    // an 8-point font made at 96 dpi: 7.5 rounds up
      {-9, 96, 6, 7},     // 7 points: 6.75
      {-12, 96, 9, 9},
      {-13, 96, 9, 10},   // 10 points
      {-11, 120, 6, 7},   // 7 points at 120 dpi: 6.6
      {16, 96, 9, 9},     // a cell height: the metrics
      {0, 96, 12, 12},
      {-10, 0, 5, 5},     // no resolution: the metrics
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lfHeight);
    EXPECT_EQ(savedPointSize(c.lfHeight, c.dpi, c.metrics), c.expected);
  }
  // Loading by the saved size gives the height back: -(size * dpi / 72).
  for (int dpi : {96, 120, 144})
    for (int points = 1; points <= 72; ++points) {
      long height = -(points * dpi / 72);
      int saved = savedPointSize(height, dpi, 0);
      EXPECT_EQ(-(saved * dpi / 72), height) << points << " points at " << dpi;
    }
}

} // namespace
