// The "AK:HeaderListBox" and "AK:CmbHeaderListBox" blocks: their exact
// bytes, older versions, the combo's trailing word, and blocks that must
// not load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lvrecords.h"

namespace {

using Bytes = std::vector<BYTE>;

// Serializes the record into a memory file and returns its bytes with no terminator, unlike the
// property block stored for the host.
Bytes store(CObject& record) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  record.Serialize(ar);
  ar.Close();
  return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

// Reads a record back from bytes. Any CException raised by a short or malformed block is deleted
// and turned into false, so the tests can expect a failure instead of a throw.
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

// Values are written low byte first: put32 writes the low word first, then the high word.
void put16(Bytes& b, WORD v) { b.push_back(BYTE(v)); b.push_back(BYTE(v >> 8)); }
void put32(Bytes& b, DWORD v) { put16(b, WORD(v)); put16(b, WORD(v >> 16)); }
// A text is one length byte followed by its characters. The helper is only used with short texts,
// since a length above 255 would not fit the byte.
void putText(Bytes& b, const std::string& s) {
  b.push_back(BYTE(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}
// The first column writes a class header holding the schema and the name; every later column
// writes only a two-byte reference. Each one is then followed by its text, a 32-bit width and a
// 32-bit format.
void putColumn(Bytes& b, bool first, WORD schema, const std::string& text, DWORD width, DWORD format) {
  if (first) {
    put16(b, 0xFFFF);
    put16(b, schema);
    const std::string name = "SHdrLBColumn";  // a 16-bit length, then the name
    put16(b, WORD(name.size()));
    b.insert(b.end(), name.begin(), name.end());
  } else {
    put16(b, 0x8001);
  }
  putText(b, text);
  put32(b, width);
  put32(b, format);
}

// Two columns, version `version`, everything set, built by hand.
Bytes handBlock(DWORD version) {
  Bytes b;
  // The block starts with the column count, then the columns, then the version. A version 0 block
  // ends right there.
  put16(b, 2);
  putColumn(b, true, 1, "Name", 120, 0);
  putColumn(b, false, 1, "Size", 60, 1);
  put32(b, version);
  if (version == 0) return b;
  put32(b, 0x00FFFFFF);  // background
  put32(b, 0x00000080);  // text
  put32(b, 0xFFFFFFFF);  // text background: default
  put32(b, 0x41);        // style
  put32(b, 1);           // sort mode
  put32(b, 40);          // label limit
  // The large image names come first, with their count (1), and then the small ones, with their
  // count (2).
  put16(b, 1);
  putText(b, "big.bmp");
  put16(b, 2);
  putText(b, "a.bmp");
  putText(b, "b.bmp");
  if (version >= 2) put32(b, 0x21);  // extended style
  return b;
}

// Mirrors handBlock(2) field by field. The text background is left at its default, which matches
// the 0xFFFFFFFF written by hand.
void fill(SPropHeaderListBox& p) {
  p.m_columns.Add(new SHdrLBColumn("Name", 120, 0));
  p.m_columns.Add(new SHdrLBColumn("Size", 60, 1));
  p.m_crBackground = 0x00FFFFFF;
  p.m_crText = 0x80;
  p.m_dwStyle = 0x41;
  p.m_nSortMode = 1;
  p.m_nLabelLimit = 40;
  p.m_largeImages.Add("big.bmp");
  p.m_smallImages.Add("a.bmp");
  p.m_smallImages.Add("b.bmp");
  p.m_dwExStyle = 0x21;
}

void expectDefaults(const SPropHeaderListBox& p) {
  EXPECT_EQ(p.m_columns.GetSize(), 0);
  EXPECT_EQ(p.m_crBackground, 0xFFFFFFFFu);
  EXPECT_EQ(p.m_crText, 0xFFFFFFFFu);
  EXPECT_EQ(p.m_crTextBackground, 0xFFFFFFFFu);
  EXPECT_EQ(p.m_dwStyle, 0u);
  EXPECT_EQ(p.m_nSortMode, 0);
  EXPECT_EQ(p.m_nLabelLimit, 0);
  EXPECT_EQ(p.m_largeImages.GetSize(), 0);
  EXPECT_EQ(p.m_smallImages.GetSize(), 0);
  EXPECT_EQ(p.m_dwExStyle, 0u);
}

TEST(HeaderListBlock, StoresTheFieldsInTheirOrder) {
  SPropHeaderListBox p;
  fill(p);
  EXPECT_EQ(store(p), handBlock(2));
}

TEST(HeaderListBlock, TheDefaultIsAnEmptyColumnArrayAndVersion2) {
  SPropHeaderListBox p;
  Bytes b;
  put16(b, 0);
  put32(b, 2);
  // Three colours of 0xFFFFFFFF come first (i = 0..2), then a style of 0 (i = 3), followed by sort
  // mode, label limit, two empty image counts and extended style.
  for (int i = 0; i < 4; ++i) put32(b, i < 3 ? 0xFFFFFFFF : 0);
  put32(b, 0);
  put32(b, 0);
  put16(b, 0);
  put16(b, 0);
  put32(b, 0);
  EXPECT_EQ(store(p), b);
}

TEST(HeaderListBlock, LoadsEachVersion) {
  struct Case { DWORD version; bool settings; DWORD exStyle; };
  for (Case c : {Case{2, true, 0x21}, Case{1, true, 0}, Case{0, false, 0}}) {
    SCOPED_TRACE(c.version);
    SPropHeaderListBox p;
    // Versions 0 and 1 expect an extended style of 0, so loading must reset fields the block does
    // not carry. Version 0 also leaves style, sort mode, label limit and images at their defaults.
    p.m_dwExStyle = 0x99;  // loading starts from the defaults
    ASSERT_TRUE(load(handBlock(c.version), p));
    ASSERT_EQ(p.m_columns.GetSize(), 2);
    EXPECT_EQ(p.m_columns.At(0)->m_strText, "Name");
    EXPECT_EQ(p.m_columns.At(1)->m_nWidth, 60);
    EXPECT_EQ(p.m_columns.At(1)->m_nFormat, 1);
    EXPECT_EQ(p.m_dwStyle, c.settings ? 0x41u : 0u);
    EXPECT_EQ(p.m_nSortMode, c.settings ? 1 : 0);
    EXPECT_EQ(p.m_nLabelLimit, c.settings ? 40 : 0);
    EXPECT_EQ(p.m_crTextBackground, 0xFFFFFFFFu);
    EXPECT_EQ(p.m_smallImages.GetSize(), c.settings ? 2 : 0);
    EXPECT_EQ(p.m_dwExStyle, c.exStyle);
  }
}

TEST(HeaderListBlock, ColumnsOfAnotherSchemaLoad) {
  Bytes b;
  put16(b, 1);
  // Schema 7 is not the schema 1 used elsewhere, yet the column still loads with its text and
  // format.
  putColumn(b, true, 7, "Old", 33, 2);
  put32(b, 0);
  SPropHeaderListBox p;
  ASSERT_TRUE(load(b, p));
  ASSERT_EQ(p.m_columns.GetSize(), 1);
  EXPECT_EQ(p.m_columns.At(0)->m_strText, "Old");
  EXPECT_EQ(p.m_columns.At(0)->m_nFormat, 2);
}

TEST(HeaderListBlock, RoundTripsLongTextsAndManyColumns) {
  SPropHeaderListBox p;
  // The texts run from 250 to 289 characters and the image name has 300, all past what one length
  // byte holds. Storing the loaded copy must give the same bytes again.
  for (int i = 0; i < 40; ++i) p.m_columns.Add(new SHdrLBColumn(CString(std::string(250 + i, 'a' + i % 26).c_str()), i, i % 3));
  p.m_largeImages.Add(CString(std::string(300, 'x').c_str()));
  Bytes b = store(p);
  SPropHeaderListBox q;
  ASSERT_TRUE(load(b, q));
  EXPECT_EQ(store(q), b);
}

TEST(HeaderListBlock, MalformedBlocksDoNotLoad) {
  Bytes whole = handBlock(2);
  Bytes nullColumn;
  put16(nullColumn, 1);
  // A column count of one followed by a zero tag where the column object would begin.
  put16(nullColumn, 0);
  put32(nullColumn, 0);
  Bytes otherClass;
  put16(otherClass, 1);
  // A class header naming "CObject" where the column class is expected.
  put16(otherClass, 0xFFFF);
  put16(otherClass, 1);
  put16(otherClass, 7);
  for (char ch : std::string("CObject")) otherClass.push_back(BYTE(ch));
  Bytes hugeCount;
  put16(hugeCount, 0xFFFF);
  put32(hugeCount, 0x7FFFFFFF);
  std::vector<Bytes> cases = {Bytes{}, nullColumn, otherClass, hugeCount};
  // handBlock(2) with its last 1, 10, 30 or 40 bytes cut off; each of these must fail to load,
  // like the empty block.
  for (size_t cut : {1u, 10u, 30u, 40u}) cases.push_back(Bytes(whole.begin(), whole.begin() + long(whole.size() - cut)));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    SPropHeaderListBox p;
    EXPECT_FALSE(load(cases[i], p));
  }
}

TEST(HeaderListBlock, CopyFromTakesEverything) {
  SPropHeaderListBox p;
  fill(p);
  SPropHeaderListBox q;
  q.CopyFrom(p);
  EXPECT_EQ(store(q), store(p));
  // Copying from a default record must reset every field, not only the ones that are set.
  q.CopyFrom(SPropHeaderListBox());
  expectDefaults(q);
}

// ---- The combo block ----

Bytes comboBlock(bool tail) {
  // A 32-bit frame version of 1, an editable byte, the picture text, the whole version-2 list
  // block, and an optional 32-bit trailing word.
  Bytes b;
  put32(b, 1);
  b.push_back(1);
  putText(b, "!!!");
  Bytes list = handBlock(2);
  b.insert(b.end(), list.begin(), list.end());
  if (tail) put32(b, 1);
  return b;
}

TEST(ComboHeaderListBlock, DefaultsAreAFixedFieldAndAReportList) {
  SPropCmbHeaderLB p;
  EXPECT_EQ(p.m_combo.m_bEditable, 0);
  // A list style of 1 is LVS_REPORT.
  EXPECT_EQ(p.m_listView.m_dwStyle, 1u);
}

TEST(ComboHeaderListBlock, StoresTheFrameTheListAndTheTrailingWord) {
  SPropCmbHeaderLB p;
  p.m_combo.m_bEditable = 1;
  p.m_combo.m_strPicture = "!!!";
  fill(p.m_listView);
  EXPECT_EQ(store(p), comboBlock(true));
}

TEST(ComboHeaderListBlock, LoadsWithOrWithoutTheTrailingWord) {
  for (bool tail : {true, false}) {
    SCOPED_TRACE(tail);
    SPropCmbHeaderLB p;
    ASSERT_TRUE(load(comboBlock(tail), p));
    EXPECT_EQ(p.m_combo.m_bEditable, 1);
    EXPECT_EQ(p.m_combo.m_strPicture, "!!!");
    EXPECT_EQ(p.m_listView.m_columns.GetSize(), 2);
    EXPECT_EQ(p.m_listView.m_dwExStyle, 0x21u);
  }
}

TEST(ComboHeaderListBlock, AFrameOfVersion0KeepsItsDefaults) {
  Bytes b;
  // A frame of version 0 carries neither the editable byte nor the picture, so the list block (no
  // columns, version 0) follows right away. The preset editable flag must go back to 0.
  put32(b, 0);
  put16(b, 0);
  put32(b, 0);
  SPropCmbHeaderLB p;
  p.m_combo.m_bEditable = 1;
  ASSERT_TRUE(load(b, p));
  EXPECT_EQ(p.m_combo.m_bEditable, 0);
  EXPECT_EQ(p.m_combo.m_strPicture, "");
}

TEST(ComboHeaderListBlock, TruncatedBlocksDoNotLoad) {
  Bytes whole = comboBlock(false);
  // Each prefix stops inside the frame or inside the list block, never at the end of the whole
  // block.
  for (size_t keep : {0u, 3u, 5u, 9u, 20u}) {
    SCOPED_TRACE(keep);
    SPropCmbHeaderLB p;
    EXPECT_FALSE(load(Bytes(whole.begin(), whole.begin() + long(keep)), p));
  }
}

} // namespace
