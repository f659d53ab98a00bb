// The property records as bytes: what each stores, what each version of a
// block loads, flags replaced in their low byte only, string lengths at
// the prefix boundaries, and blocks that end early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fwcore.h"
#include "proprecords.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes store(CObject& record) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  record.Serialize(ar);
  ar.Close();
  return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

// Loads; returns false when the archive refused the bytes.
bool load(CObject& record, const Bytes& bytes) {
  CMemFile file(bytes.data(), UINT(bytes.size()));
  try {
    CArchive ar(&file, CArchive::load, 512);
    record.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
Bytes word32(DWORD v) { return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; }
Bytes text(const std::string& s) {
  Bytes b{BYTE(s.size())};
  for (char c : s) b.push_back(BYTE(c));
  return b;
}

// The fields of a record in one line, so a table can state them.
std::string describe(const SPropGeneric& g) {
  char line[64];
  snprintf(line, sizeof line, "as%ld eb%ld dd%ld ek%ld ms%ld sf%ld", long(g.m_bAutoSize), long(g.m_bEnableButtons),
           long(g.m_bDropDownChild), long(g.m_bEnableKeyboard), long(g.m_bMultipleSelection), long(g.m_bShowFocus));
  return line;
}
std::string describe(const SPropCalendar& c) {
  char line[160];
  snprintf(line, sizeof line, " | ab%ld el%ld se%ld ss%ld sx%ld gl%ld sp%ld mode%ld '%s'", long(c.m_bAlternateButtons),
           long(c.m_bEtchedLook), long(c.m_bSelectExtra), long(c.m_bSelectSpecial), long(c.m_bShowExtra),
           long(c.m_bShowGridlines), long(c.m_bShowSpecial), long(c.m_nInitialDateMode), c.m_strStaticDate.c_str());
  return describe(static_cast<const SPropGeneric&>(c)) + line;
}
std::string describe(const SPropComboCal& c) {
  return describe(c.m_calendar) + " | ed" + std::to_string(c.m_bEditable) + " '" + c.m_strPicture.c_str() + "'";
}

const Bytes GenericDefaults = {1, 0, 0, 0, 0, 1, 0, 1, 0, 1};
const Bytes CalendarDefaults = cat({word32(2), {0, 1, 1, 1, 0, 0}, word32(0), text(""), {0}});

} // namespace

TEST(PropertyRecords, DefaultsAsStored) {
  SPropGeneric g;
  SPropCalendar c;
  SPropComboCal cc;
  EXPECT_EQ(store(g), GenericDefaults);
  EXPECT_EQ(store(c), cat({GenericDefaults, CalendarDefaults}));
  // The combo's calendar is a drop-down child that sizes itself.
  EXPECT_EQ(store(cc), cat({{1, 0, 0, 0, 1, 1, 1, 1, 0, 1}, CalendarDefaults, word32(1), {0}, text("")}));
}

TEST(PropertyRecords, EveryFieldInItsPlace) {
  SPropComboCal cc;
  SPropCalendar& c = cc.m_calendar;
  c.m_bAutoSize = 0;
  c.m_bEnableButtons = 0;
  c.m_bDropDownChild = 0;
  c.m_bEnableKeyboard = 0;
  c.m_bMultipleSelection = 1;
  c.m_bShowFocus = 0;
  c.m_bAlternateButtons = 1;
  c.m_bEtchedLook = 1;
  c.m_bSelectExtra = 0;
  c.m_bSelectSpecial = 0;
  c.m_bShowExtra = 0;
  c.m_bShowGridlines = 1;
  c.m_bShowSpecial = 1;
  c.m_nInitialDateMode = SPropCalendar::StaticDate;
  c.m_strStaticDate = "2024-02-14";
  cc.m_bEditable = 1;
  cc.m_strPicture = "dd MMM yyyy";
  Bytes expected = cat({{1, 0, 0, 0, 0, 0, 0, 0, 1, 0}, word32(2), {1, 0, 0, 0, 1, 1}, word32(1), text("2024-02-14"),
                        {1}, word32(1), {1}, text("dd MMM yyyy")});
  ASSERT_EQ(store(cc), expected);
  SPropComboCal back;
  ASSERT_TRUE(load(back, expected));
  EXPECT_EQ(describe(back), describe(cc));
}

// Blocks written by older and later versions of the records.
TEST(PropertyRecords, VersionsLoad) {
  struct Case {
    const char* what;
    Bytes block;
    std::string expected;
  };
  const Bytes flipped = {0, 1, 1, 1, 0, 1};  // etched look .. show special
  const Case cases[] = {
      {"generic version 0: its six bytes are not there",
       cat({word32(0), word32(2), {1, 0, 0, 0, 1, 1}, word32(0), text(""), {1}}),
       "as0 eb1 dd0 ek1 ms0 sf1 | ab1 el1 se0 ss0 sx0 gl1 sp1 mode0 ''"},
      {"calendar version 0: nothing of the calendar part",
       cat({{1, 0, 0, 0, 1, 0, 1, 0, 1, 0}, word32(0)}),
       "as1 eb0 dd1 ek0 ms1 sf0 | ab0 el0 se1 ss1 sx1 gl0 sp0 mode0 ''"},
      {"calendar version 1: no alternate-buttons byte",
       cat({GenericDefaults, word32(1), {1, 0, 0, 0, 1, 1}, word32(1), text("1.2.2024")}),
       "as0 eb1 dd0 ek1 ms0 sf1 | ab0 el1 se0 ss0 sx0 gl1 sp1 mode1 '1.2.2024'"},
      {"a later version: bytes after the known ones are left alone",
       cat({GenericDefaults, word32(3), flipped, word32(0), text("x"), {1}, {0xAB, 0xCD, 0xEF}}),
       "as0 eb1 dd0 ek1 ms0 sf1 | ab1 el0 se1 ss1 sx1 gl0 sp1 mode0 'x'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SPropCalendar record;
    ASSERT_TRUE(load(record, c.block));
    EXPECT_EQ(describe(record), c.expected);
  }
}

TEST(PropertyRecords, ComboVersionZeroKeepsEditableAndPicture) {
  SPropComboCal record;
  record.m_bEditable = 1;
  record.m_strPicture = "kept";
  ASSERT_TRUE(load(record, cat({GenericDefaults, CalendarDefaults, word32(0)})));
  EXPECT_EQ(record.m_bEditable, 1);
  EXPECT_STREQ(record.m_strPicture.c_str(), "kept");
  // The calendar part was read: the stored block says no auto-size.
  EXPECT_EQ(record.m_calendar.m_bAutoSize, 0);
}

// A flag is a 32-bit field holding one stored byte: loading replaces the
// low byte and keeps the rest.
TEST(PropertyRecords, LoadingReplacesOnlyTheLowByte) {
  SPropGeneric record;
  record.m_bAutoSize = 0x1200;
  record.m_bShowFocus = 0x3401;
  ASSERT_TRUE(load(record, {1, 0, 0, 0, 7, 1, 0, 1, 0, 0}));
  EXPECT_EQ(record.m_bAutoSize, 0x1207);
  EXPECT_EQ(record.m_bShowFocus, 0x3400);
  // Storing writes the low byte only.
  EXPECT_EQ(store(record), Bytes({1, 0, 0, 0, 7, 1, 0, 1, 0, 0}));
}

// Lengths below 255 take one byte; 255 up to 0xFFFD take 0xFF and 16
// bits; longer ones 0xFF, 0xFFFF and 32 bits. (Blocks from 65,535 bytes on
// cannot be stored as properties: see the blob tests.)
TEST(PropertyRecords, StaticDateTextLengths) {
  struct Case {
    size_t length;
    Bytes prefix;
  };
  const Case cases[] = {
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
  };
  const size_t textOffset = GenericDefaults.size() + 4 + 6 + 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    SPropCalendar record;
    record.m_strStaticDate = CString(std::string(c.length, 'd').c_str());
    Bytes bytes = store(record);
    ASSERT_EQ(bytes.size(), textOffset + c.prefix.size() + c.length + 1);
    EXPECT_EQ(Bytes(bytes.begin() + textOffset, bytes.begin() + textOffset + c.prefix.size()), c.prefix);
    SPropCalendar back;
    ASSERT_TRUE(load(back, bytes));
    EXPECT_EQ(size_t(back.m_strStaticDate.GetLength()), c.length);
  }
}

// A block that ends early is refused by the archive, at every length.
TEST(PropertyRecords, ShortBlocksAreRefused) {
  SPropComboCal full;
  full.m_strPicture = "dd.MM.yyyy";
  Bytes bytes = store(full);
  for (size_t n = 0; n < bytes.size(); ++n) {
    SPropComboCal record;
    EXPECT_FALSE(load(record, Bytes(bytes.begin(), bytes.begin() + n))) << n;
  }
}
