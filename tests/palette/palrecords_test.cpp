// The "AK:ColorPalette" and "AK:ColorPaletteCombo" blocks: their exact
// bytes, tags counted across both arrays, version-0 parts, and blocks that
// must not load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "palrecords.h"

namespace {

using Bytes = std::vector<BYTE>;

// Serializes the record into a memory file through an MFC archive and returns every byte written.
Bytes store(CObject& record) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  record.Serialize(ar);
  ar.Close();
  return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

// Any MFC exception thrown while reading, such as reading past the end, is deleted and reported as
// a failed load.
bool load(const Bytes& bytes, CObject& record) {
  try {
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load, 512);
    record.Serialize(ar);
    ar.Close();
    return true;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

// Writes the value low byte first, as the archive does.
void put16(Bytes& b, WORD v) { b.push_back(BYTE(v)); b.push_back(BYTE(v >> 8)); }
void put32(Bytes& b, DWORD v) { put16(b, WORD(v)); put16(b, WORD(v >> 16)); }
// Writes an MFC new-class tag: 0xFFFF, schema 1, then the name's length and characters.
void putName(Bytes& b, const std::string& s) {
  put16(b, 0xFFFF);
  put16(b, 1);
  put16(b, WORD(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}
WORD at16(const Bytes& b, size_t i) { return WORD(b[i] | b[i + 1] << 8); }

// The default block, built by hand.
Bytes defaultBlock() {
  // The first colour's tag names the class (19 bytes), later ones refer back with 0x8001, and each
  // tag is followed by version 1 and the colour. Colours end at 2 + 27 + 7 × 10 = 99; the menu
  // count, tail version, four flag bytes and the maximum bring the block to 113.
  Bytes b;
  put16(b, 8);
  const DWORD colors[8] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x000000, 0xFFFFFF};
  for (int i = 0; i < 8; ++i) {
    if (i == 0) putName(b, "SPaletteColor"); else put16(b, 0x8001);
    put32(b, 1);
    put32(b, colors[i]);
  }
  put16(b, 0);          // no menu entries
  put32(b, 1);          // tail version
  b.insert(b.end(), {0, 0, 1, 0});
  put32(b, 8);
  return b;
}

TEST(PaletteBlock, TheDefaultIs113BytesInTheStoredOrder) {
  SPropPalette p;
  Bytes b = store(p);
  EXPECT_EQ(b.size(), 113u);
  EXPECT_EQ(b, defaultBlock());
}

TEST(PaletteBlock, TagsCountAcrossBothArrays) {
  SPropPalette p;
  p.m_menu.Add(new SPaletteMenu("Red", 7));
  p.m_menu.Add(new SPaletteMenu("Blue", 0x1234));
  Bytes b = store(p);
  // Colours end at 99; the menu count, the new class (index 10), the first
  // entry (index 11), then the second entry tagged with class index 10.
  size_t at = 99;
  EXPECT_EQ(at16(b, at), 2);
  EXPECT_EQ(at16(b, at + 2), 0xFFFF);
  // 99 + 2 + 6 + 12 + 4 + 1 + 3 + 2 = 129, where the second entry's tag starts.
  size_t second = at + 2 + 6 + 12 + 4 + 1 + 3 + 2;  // tag, name, version, "Red", id
  EXPECT_EQ(at16(b, second), 0x800A);
  SPropPalette back;
  ASSERT_TRUE(load(b, back));
  ASSERT_EQ(back.m_menu.GetSize(), 2);
  EXPECT_EQ(std::string(back.m_menu.At(1)->m_strText), "Blue");
  EXPECT_EQ(back.m_menu.At(1)->m_wId, 0x1234);
  EXPECT_EQ(store(back), b);
}

TEST(PaletteBlock, LoadingRestoresTheDefaultsFirst) {
  SPropPalette changed;
  changed.m_colors.RemoveAll();
  changed.m_bKeepSelection = 1;
  changed.m_nMRUMax = 3;
  Bytes b;
  // An empty colour list is loaded as stored, while the tail version 0 leaves the flags and
  // maximum at their defaults, not at the changed values.
  put16(b, 0);
  put16(b, 0);
  put32(b, 0);  // tail version 0: the flags and maximum stay at the defaults
  ASSERT_TRUE(load(b, changed));
  EXPECT_EQ(changed.m_colors.GetSize(), 0);
  EXPECT_EQ(changed.m_bKeepSelection, 0);
  EXPECT_EQ(changed.m_bMRUEnabled, 1);
  EXPECT_EQ(changed.m_nMRUMax, 8);
}

TEST(PaletteBlock, AVersion0ElementHasNothingFollowing) {
  Bytes b;
  // A version-0 element carries no colour, so the menu count and tail follow at once, and the
  // element reads as colour 0.
  put16(b, 1);
  putName(b, "SPaletteColor");
  put32(b, 0);
  put16(b, 0);
  put32(b, 0);
  SPropPalette p;
  ASSERT_TRUE(load(b, p));
  ASSERT_EQ(p.m_colors.GetSize(), 1);
  EXPECT_EQ(p.m_colors.ColorAt(0), 0u);
}

TEST(PaletteBlock, MalformedBlocksDoNotLoad) {
  Bytes full = defaultBlock();
  // Cutting 3 bytes ends the block inside the maximum. The huge count uses the archive's 0xFFFF
  // escape followed by a 32-bit count.
  Bytes truncated(full.begin(), full.end() - 3);
  Bytes menuAmongColours;
  put16(menuAmongColours, 1);
  putName(menuAmongColours, "SPaletteMenu");
  put32(menuAmongColours, 0);
  put16(menuAmongColours, 0);
  put32(menuAmongColours, 0);
  Bytes nullElement;
  put16(nullElement, 1);
  put16(nullElement, 0x0000);
  put16(nullElement, 0);
  put32(nullElement, 0);
  Bytes hugeCount;
  put16(hugeCount, 0xFFFF);
  put32(hugeCount, 0x7FFFFFFF);
  struct Case { const char* what; Bytes bytes; } cases[] = {
      {"truncated", truncated}, {"menu entry among colours", menuAmongColours},
      {"NULL element", nullElement}, {"huge count", hugeCount}};
  for (const Case& c : cases) {
    SPropPalette p;
    EXPECT_FALSE(load(c.bytes, p)) << c.what;
  }
}

TEST(ComboPaletteBlock, AutoSizeAndDropDownDefaultTo1AndTheLastWordIsWrittenNotRead) {
  SPropComboPal p;
  Bytes b = store(p);
  // The block is 117 bytes, with its last word at 113. Blocks with and without the final 4 bytes
  // both load and set both flags back to 1 after they were cleared.
  ASSERT_EQ(b.size(), 117u);
  EXPECT_EQ(b[105], 1);  // auto-size
  EXPECT_EQ(b[106], 1);  // drop-down
  EXPECT_EQ(at16(b, 113), 1);
  Bytes withoutLast(b.begin(), b.end() - 4);
  for (const Bytes& form : {b, withoutLast}) {
    SPropComboPal back;
    back.m_bAutoSize = 0;
    ASSERT_TRUE(load(form, back));
    EXPECT_EQ(back.m_bAutoSize, 1);
    EXPECT_EQ(back.m_bDropDown, 1);
  }
  Bytes version0Tail;
  put16(version0Tail, 0);
  put16(version0Tail, 0);
  put32(version0Tail, 0);
  SPropComboPal v0;
  v0.m_bAutoSize = v0.m_bDropDown = 0;
  ASSERT_TRUE(load(version0Tail, v0));
  EXPECT_EQ(v0.m_bAutoSize, 1);
  EXPECT_EQ(v0.m_bDropDown, 1);
}

} // namespace
