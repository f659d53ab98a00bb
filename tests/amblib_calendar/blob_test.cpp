// Property blocks in the host's outline: reading, writing, the raw
// variants, the size limit, records loaded from an item (missing, loaded,
// garbled) and the creation-block test. No host string is left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "propblob.h"
#include "proprecords.h"

using namespace amb;

namespace {

// Each test gets a fresh outline whose item "frm.cal" holds two properties. TearDown releases the
// outline and then compares the host's live-string count with the count taken before it was built,
// so any test that leaves a host string allocated fails.
class Blobs : public ::testing::Test {
protected:
  void SetUp() override {
    liveAtStart = HostTestLiveStrings();
    outline = HostOutlineFromText(
        "Form frm\n"
        "  Custom cal\n"
        "    $AK:Calendar = hex 01 00 00 00 01 01 00 01 01 01 00 00\n"
        "    $AK:Text = abc\n",
        nullptr);
    ASSERT_NE(outline, 0u);
    item = HostFindItem(outline, 0, "frm.cal");
    ASSERT_NE(item, 0u);
  }
  void TearDown() override {
    HostReleaseApp(outline);
    EXPECT_EQ(HostTestLiveStrings(), liveAtStart) << "host strings leaked";
  }
  // The stored bytes exactly as the host holds them, including the terminator that the writers
  // add. Returns an empty vector when the property is missing, and frees the host string so that
  // the check itself leaks nothing.
  std::vector<BYTE> stored(const char* name) {
    HSTRING s = 0;
    if (!HostGetStrProperty(outline, item, name, &s)) return {};
    DWORD size = 0;
    const BYTE* p = reinterpret_cast<const BYTE*>(HostStrLock(s, &size));
    std::vector<BYTE> bytes(p, p + size);
    HostStrFree(s);
    return bytes;
  }
  LONG liveAtStart = 0;
  HOUTLINE outline = 0;
  HITEM item = 0;
};

} // namespace

// The twelve stored bytes come back as eleven, with the final zero dropped. Each failing read
// (missing name, item 0, null name) returns false and leaves the file empty.
TEST_F(Blobs, ReadGivesTheBlockWithoutItsTerminator) {
  CMemFile file;
  ASSERT_TRUE(ReadPropertyBlob(outline, item, "AK:Calendar", file));
  EXPECT_EQ(std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength()),
            std::vector<BYTE>({1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 0}));
  CMemFile none;
  EXPECT_FALSE(ReadPropertyBlob(outline, item, "AK:Missing", none));
  EXPECT_FALSE(ReadPropertyBlob(outline, 0, "AK:Calendar", none));
  EXPECT_FALSE(ReadPropertyBlob(outline, item, nullptr, none));
  EXPECT_EQ(none.GetLength(), 0u);
}

// Zeros inside the data are kept, so the block is not handled as C text: four bytes are stored as
// five.
TEST_F(Blobs, WriteStoresTheBytesAndATerminator) {
  CMemFile file;
  const BYTE data[] = {0, 7, 0, 9};
  file.Write(data, sizeof data);
  EXPECT_EQ(WritePropertyBlob(outline, item, "AK:New", file), 1);
  EXPECT_EQ(stored("AK:New"), std::vector<BYTE>({0, 7, 0, 9, 0}));
}

// The host keeps 16 bits of size: a block of 65,535 bytes or more would be
// stored cut. It is refused and the stored property stays as it was.
TEST_F(Blobs, TooLongForTheHostIsRefused) {
  struct Case {
    DWORD length;
    LONG result;
  };
  // 0xFFFE bytes plus the terminator make 0xFFFF, which still fits in 16 bits. 0xFFFF bytes would
  // need 0x10000, so that case and every longer one is refused.
  const Case cases[] = {{0xFFFE, 1}, {0xFFFF, 0}, {0x10000, 0}, {0x12345, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::vector<BYTE> before = stored("AK:Text");
    CMemFile file;
    std::vector<BYTE> data(c.length, 0x5A);
    file.Write(data.data(), c.length);
    EXPECT_EQ(WritePropertyBlob(outline, item, "AK:Text", file), c.result);
    if (c.result) {
      EXPECT_EQ(stored("AK:Text").size(), c.length + 1);
      // "abc" with its zero, four bytes, restores the property, so the next case's `before` is the
      // original value.
      ASSERT_EQ(HostSetStrProperty(outline, item, "AK:Text", "abc", 4), 1);
    } else {
      EXPECT_EQ(stored("AK:Text"), before);
    }
  }
}

TEST_F(Blobs, WriteWithoutAHostStringChangesNothing) {
  std::vector<BYTE> before = stored("AK:Text");
  CMemFile file;
  file.Write("xyz", 3);
  // While string creation is made to fail, the write returns 0. Failing is switched off before the
  // property is read back.
  HostTestFailStrCreate(1);
  EXPECT_EQ(WritePropertyBlob(outline, item, "AK:Text", file), 0);
  HostTestFailStrCreate(0);
  EXPECT_EQ(stored("AK:Text"), before);
}

TEST_F(Blobs, RawVariants) {
  // The buffer is seven dashes and a zero. A read returns the count of bytes copied and adds no
  // terminator, so the fourth byte stays '-'. A buffer of 2 gets 2 bytes, a null buffer of size 0
  // gets a count of 0, and a null buffer with a size, or a missing property, gets -1.
  char buffer[8] = "-------";
  EXPECT_EQ(ReadPropertyRaw(outline, item, "AK:Text", buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer, 4), "abc-");
  EXPECT_EQ(ReadPropertyRaw(outline, item, "AK:Text", buffer, 2), 2);
  EXPECT_EQ(ReadPropertyRaw(outline, item, "AK:Text", nullptr, 0), 0);
  EXPECT_EQ(ReadPropertyRaw(outline, item, "AK:Text", nullptr, 4), -1);
  EXPECT_EQ(ReadPropertyRaw(outline, item, "AK:Missing", buffer, sizeof buffer), -1);

  const BYTE record[] = {1, 2, 0, 4};
  EXPECT_EQ(WritePropertyRaw(outline, item, "AK:Raw", record, sizeof record), 1);
  EXPECT_EQ(stored("AK:Raw"), std::vector<BYTE>({1, 2, 0, 4, 0}));
  // A null record of length 0 stores only the terminator; a null record with a length is refused.
  EXPECT_EQ(WritePropertyRaw(outline, item, "AK:Raw", nullptr, 0), 1);
  EXPECT_EQ(stored("AK:Raw"), std::vector<BYTE>({0}));
  EXPECT_EQ(WritePropertyRaw(outline, item, "AK:Raw", nullptr, 5), 0);
}

TEST_F(Blobs, RecordsRoundTripThroughTheHost) {
  SPropComboCal record;
  record.m_bEditable = 1;
  record.m_strPicture = "dd MMM yyyy";
  record.m_calendar.m_bShowGridlines = 1;
  record.m_calendar.m_strStaticDate = std::string(255, 'x');
  // The 255-character static date checks that a long string keeps its full length through store
  // and load.
  ASSERT_EQ(StorePropertyRecord(outline, item, "AK:CalendarComboBox", record), 1);
  SPropComboCal back;
  ASSERT_EQ(LoadPropertyRecord(outline, item, "AK:CalendarComboBox", back), StoredRecord::Loaded);
  EXPECT_EQ(back.m_bEditable, 1);
  EXPECT_STREQ(back.m_strPicture.c_str(), "dd MMM yyyy");
  EXPECT_EQ(back.m_calendar.m_bShowGridlines, 1);
  EXPECT_EQ(back.m_calendar.m_strStaticDate.GetLength(), 255);
  // Byte for byte: storing what was loaded gives the same block.
  std::vector<BYTE> first = stored("AK:CalendarComboBox");
  ASSERT_EQ(StorePropertyRecord(outline, item, "AK:CalendarComboBox", back), 1);
  EXPECT_EQ(stored("AK:CalendarComboBox"), first);
}

TEST_F(Blobs, MissingAndGarbledBlocksAreToldApart) {
  SPropCalendar record;
  // Item 0 counts as missing, not garbled, just like an absent property.
  EXPECT_EQ(LoadPropertyRecord(outline, item, "AK:Missing", record), StoredRecord::Missing);
  EXPECT_EQ(LoadPropertyRecord(outline, 0, "AK:Calendar", record), StoredRecord::Missing);
  // "AK:Calendar" above ends inside the calendar part; "AK:Text" is no record.
  EXPECT_EQ(LoadPropertyRecord(outline, item, "AK:Calendar", record), StoredRecord::Garbled);
  EXPECT_EQ(LoadPropertyRecord(outline, item, "AK:Text", record), StoredRecord::Garbled);
}

// The host's creation block: a non-null parameter whose second word has
// bit 0 set asks for the stored settings.
TEST(CreationBlock, RunTimeBit) {
  struct Case {
    bool withBlock;
    DWORD flags;
    bool wanted;
  };
  // Only bit 0 of the flags matters (3 asks, 2 does not), and without a block nothing is asked.
  const Case cases[] = {{false, 0, false}, {true, 0, false}, {true, 1, true}, {true, 3, true}, {true, 2, false}};
  for (const Case& c : cases) {
    // The block's first word is its own size and the second its flags.
    HostCreateBlock block{sizeof block, c.flags, 0, 0, 0};
    CREATESTRUCTA cs{};
    cs.lpCreateParams = c.withBlock ? &block : nullptr;
    EXPECT_EQ(WantsStoredSettings(&cs), c.wanted) << c.withBlock << " " << c.flags;
  }
  EXPECT_FALSE(WantsStoredSettings(nullptr));
}
