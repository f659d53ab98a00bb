// The stored form of the design-time picture list, byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "picitems.h"

namespace {

std::vector<BYTE> store(CPicItemArray& items) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  items.Serialize(ar);
  ar.Close();
  return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

bool load(CPicItemArray& items, const std::vector<BYTE>& bytes) {
  CMemFile file(bytes.data(), UINT(bytes.size()));
  try {
    CArchive ar(&file, CArchive::load, 512);
    items.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

// Two entries: the class tag comes with the first, the second refers to
// it (0x8001: the class was the first thing written).
const std::vector<BYTE> kTwoEntries = {
    0x02, 0x00,                                      // count
    0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00,              // new class, schema 1, name length 7
    'P', 'I', 'C', 'I', 'T', 'E', 'M',               //
    0x07, 0x00, 0x00, 0x00, 0x01, 0x02,              // value 7, load flags 0x0201
    0x06, 'F', 'o', 'l', 'd', 'e', 'r',              // text
    0x0A, 'a', 'm', 'b', 'l', 'i', 'b', '.', 'd', 'l', 'l',  // file name
    0x03, 'f', 'd', 'r',                             // resource name
    0x01, 0x80,                                      // known class 1
    0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x08,              // value -2, load flags 0x0801
    0x00, 0x00,                                      // empty text and file name
    0x04, 'l', 'o', 'g', 'o',                        // resource name
};

TEST(PicItems, StoredFormIsCountThenTaggedEntries) {
  CPicItemArray items;
  ASSERT_TRUE(load(items, kTwoEntries));
  ASSERT_EQ(items.GetSize(), 2);
  const CPicItem& a = *items.GetItem(0);
  EXPECT_EQ(a.m_nValue, 7);
  EXPECT_EQ(a.m_wLoadFlags, 0x0201);
  EXPECT_STREQ(a.m_strText, "Folder");
  EXPECT_STREQ(a.m_strFileName, "amblib.dll");
  EXPECT_STREQ(a.m_strResourceName, "fdr");
  const CPicItem& b = *items.GetItem(1);
  EXPECT_EQ(b.m_nValue, -2);
  EXPECT_EQ(b.m_wLoadFlags, 0x0801);
  EXPECT_STREQ(b.m_strText, "");
  EXPECT_STREQ(b.m_strResourceName, "logo");
  EXPECT_EQ(store(items), kTwoEntries);
}

TEST(PicItems, EmptyListIsItsCount) {
  CPicItemArray items;
  EXPECT_EQ(store(items), (std::vector<BYTE>{0, 0}));
  ASSERT_TRUE(load(items, {0, 0}));
  EXPECT_EQ(items.GetSize(), 0);
}

// Whatever does not load leaves the array empty.
TEST(PicItems, MalformedListsAreRefused) {
  auto with = [](size_t at, std::vector<BYTE> replacement) {
    std::vector<BYTE> b = kTwoEntries;
    std::copy(replacement.begin(), replacement.end(), b.begin() + long(at));
    return b;
  };
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"cut short", std::vector<BYTE>(kTwoEntries.begin(), kTwoEntries.end() - 3)},
      {"count too large", with(0, {0x03, 0x00})},
      {"schema 2", with(4, {0x02, 0x00})},
      {"another class", with(8, {'O', 'B', 'I', 'T', 'E', 'M', ' '})},
      {"a NULL entry", with(43, {0x00, 0x00})},
      {"a reference to an entry", with(43, {0x02, 0x00})},
      {"string longer than the data", with(21, {0x60})},
  };
  for (const Case& c : cases) {
    CPicItemArray items;
    EXPECT_FALSE(load(items, c.bytes)) << c.what;
    EXPECT_EQ(items.GetSize(), 0) << c.what;
  }
}

} // namespace
