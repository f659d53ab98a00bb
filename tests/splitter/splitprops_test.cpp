// The "AK:Splitter" block: 42 bytes, words stored sign-extended and read
// back as their low 16 bits, version 0 keeping the defaults.
#include <gtest/gtest.h>

#include <vector>

#include "splitprops.h"

namespace {

// Serializes the record through an MFC archive into a memory file and returns the bytes written.
std::vector<BYTE> store(SPropSplitter& p) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  p.Serialize(ar);
  ar.Close();
  return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

// A read past the end of the bytes throws a `CException*`. It is deleted here and reported as
// false, so a short block fails the load instead of the test.
bool load(const std::vector<BYTE>& bytes, SPropSplitter& p) {
  try {
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load, 512);
    p.Serialize(ar);
    ar.Close();
    return true;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

// Reads four bytes at `at` as a little-endian 32-bit word.
DWORD word32(const std::vector<BYTE>& b, size_t at) {
  return DWORD(b[at]) | DWORD(b[at + 1]) << 8 | DWORD(b[at + 2]) << 16 | DWORD(b[at + 3]) << 24;
}

// The layout is: the version at 0, four colours at 4 to 16, four settings at 20 to 32 and the
// orientation at 36, each a 32-bit word. Then come one byte for `displayHandle` and one for
// `invertWhenDragging`: 4 + 16 + 16 + 4 + 2 = 42 bytes.
TEST(SplitterBlock, Is42BytesInTheStoredOrder) {
  SPropSplitter p;
  p.colors[0] = 0x010203;
  p.colors[3] = 0x0A0B0C;
  p.settings[0] = 0xFFFE;  // -2 as a 16-bit value
  p.settings[3] = 0;
  p.orientation = 0;
  p.displayHandle = 1;
  p.invertWhenDragging = 0;
  std::vector<BYTE> b = store(p);
  ASSERT_EQ(b.size(), 42u);
  EXPECT_EQ(word32(b, 0), 1u);
  EXPECT_EQ(word32(b, 4), 0x010203u);
  EXPECT_EQ(word32(b, 16), 0x0A0B0Cu);
  // 0xFFFE is written as a signed 16-bit value, so its sign fills the upper half.
  EXPECT_EQ(word32(b, 20), 0xFFFFFFFEu);  // sign-extended
  EXPECT_EQ(word32(b, 24), 0u);
  EXPECT_EQ(word32(b, 28), 1u);
  EXPECT_EQ(word32(b, 32), 0u);            // the fourth setting
  EXPECT_EQ(word32(b, 36), 0u);            // the orientation
  EXPECT_EQ(b[40], 1);
  EXPECT_EQ(b[41], 0);

  SPropSplitter back;
  ASSERT_TRUE(load(b, back));
  EXPECT_EQ(back.colors[0], 0x010203u);
  // Reading keeps only the low 16 bits, which gives back 0xFFFE.
  EXPECT_EQ(back.settings[0], 0xFFFE);
  EXPECT_EQ(back.settings[3], 0);
  EXPECT_FALSE(back.vertical());
  EXPECT_EQ(back.displayHandle, 1);
  EXPECT_EQ(back.invertWhenDragging, 0);
}

// A fresh record uses the button-face colour and settings 2, 0, 1, 1. It is vertical, shows no
// handle and inverts while dragging.
TEST(SplitterBlock, DefaultsAreAVerticalBarWithoutHandle) {
  SPropSplitter p;
  EXPECT_EQ(p.colors[1], GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(p.settings[0], 2);
  EXPECT_EQ(p.settings[1], 0);
  EXPECT_EQ(p.settings[2], 1);
  EXPECT_EQ(p.settings[3], 1);
  EXPECT_TRUE(p.vertical());
  EXPECT_EQ(p.displayHandle, 0);
  EXPECT_EQ(p.invertWhenDragging, 1);
}

// Byte 36 = 7 and byte 38 = 1 make the orientation word 0x00010007. Its low half is 7, and any
// nonzero orientation reads as vertical. Bytes 20 to 23 make 0x56781234, whose low half is 0x1234.
TEST(SplitterBlock, ReadsWordsAsTheirLow16BitsAndAnyOrientationButZeroAsVertical) {
  SPropSplitter p;
  std::vector<BYTE> b = store(p);
  b[36] = 0x07;  // orientation 0x00010007
  b[38] = 0x01;
  b[20] = 0x34, b[21] = 0x12, b[22] = 0x78, b[23] = 0x56;
  SPropSplitter back;
  ASSERT_TRUE(load(b, back));
  EXPECT_EQ(back.orientation, 7);
  EXPECT_TRUE(back.vertical());
  EXPECT_EQ(back.settings[0], 0x1234);
}

// A block holding only version 0 loads successfully and leaves the fields as they were, so the
// orientation set to 0 beforehand survives. 41 bytes fail because the last byte cannot be read.
TEST(SplitterBlock, VersionZeroKeepsTheDefaultsAndShortBlocksFail) {
  SPropSplitter back;
  back.orientation = 0;
  ASSERT_TRUE(load({0, 0, 0, 0}, back));
  EXPECT_EQ(back.orientation, 0);
  SPropSplitter p;
  std::vector<BYTE> b = store(p);
  b.resize(41);
  SPropSplitter cut;
  EXPECT_FALSE(load(b, cut));
}

} // namespace
