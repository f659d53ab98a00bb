// AmbPopulateDrives: every drive with its picture slot, text and type; the
// current drive selected; combo and list styles; system boxes.
#include "support.h"

namespace poptest {
namespace {

class Drives : public PopulateForm {};

std::vector<std::string> driveNames() {
  HARRAY names = HostArrayCreate(HOST_TYPE_STRING, 1);
  LONG n = AmbDosEnumDrives(names);
  std::vector<std::string> all;
  for (LONG i = 0; i < n; ++i) {
    HSTRING s = 0;
    HostArrayGetString(names, i, &s);
    all.push_back(HostStrLock(s, nullptr));
  }
  HostArrayFree(names);
  return all;
}

std::string currentDrive() { return upper(take(HostGetCurrentDrive())).substr(0, 1); }

LONG indexOfDrive(HWND box, const std::string& drive) {
  std::vector<Entry> all = entries(box);
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].text.compare(0, 2, lower(drive)) == 0) return LONG(i);
  return -1;
}

// Slots do not follow type numbers: a CD-ROM is slot 2 and a RAM disk
// slot 3; fixed and RAM disks show their volume label, remote drives
// their network name.
TEST_F(Drives, EachTypeHasItsSlotAndText) {
  struct Case {
    char type;
    const char* picture;
    enum { Bare, Label, NetName } extra;
  } cases[] = {
      {'2', "drvflop2", Case::Bare}, {'3', "drvhard2", Case::Label}, {'4', "drvnet2", Case::NetName},
      {'5', "drvcd3", Case::Bare},   {'6', "drvram2", Case::Label},  {'1', "empty", Case::Bare},
      {'0', "empty", Case::Bare},
  };
  std::string label = lower(take(AmbDosGetVolumeLabel("C:")));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type ") + c.type);
    FakeDrives fake((std::string("C") + c.type).c_str());
    LONG n = AmbPopulateDrives(list);
    EXPECT_EQ(n, LONG(driveNames().size()));
    EXPECT_EQ(count(list), n);
    LONG at = indexOfDrive(list, "C:");
    ASSERT_GE(at, 0);
    Entry e = entries(list)[size_t(at)];
    std::string text = c.extra == Case::Bare ? "c:" : c.extra == Case::Label ? "c: " + label : "c: \\\\server\\share";
    EXPECT_EQ(e, (Entry{text, -1, c.picture, c.picture, LONG(c.type - '0')}));
  }
  watchPictures(list);
}

TEST_F(Drives, ListBoxSelectsTheCurrentDrive) {
  LONG n = AmbPopulateDrives(list);
  std::vector<std::string> drives = driveNames();
  ASSERT_EQ(n, LONG(drives.size()));
  for (LONG i = 0; i < n; ++i) EXPECT_EQ(entries(list)[size_t(i)].text.substr(0, 2), lower(drives[size_t(i)]));
  EXPECT_EQ(selection(list), indexOfDrive(list, currentDrive() + ":"));
  DWORD style = AmbListGetStyle(list);
  EXPECT_EQ(style & 0x0FFFFFFF & ~0x1000u, 0x02000005u);
  watchPictures(list);
}

// A combo box: the extended keyboard interface too, and a selection
// field half as high again as the parent measures it.
TEST_F(Drives, ComboBoxSelectsTheCurrentDriveAndSizesItsField) {
  for (HWND box : {combo, systemCombo, designerCombo}) {
    SCOPED_TRACE(box == combo ? "host combo box" : box == systemCombo ? "system ComboBox" : "ZQCtrlComboBox");
    LONG n = AmbPopulateDrives(box);
    ASSERT_EQ(n, LONG(driveNames().size()));
    EXPECT_EQ(count(box), n);
    EXPECT_EQ(LONG(SendMessageA(box, CB_GETCURSEL, 0, 0)), indexOfDrive(box, currentDrive() + ":"));
    EXPECT_EQ(AmbListGetStyle(box) & 0x0FFFFFFF & ~0x1000u, 0x0A000005u);
    MEASUREITEMSTRUCT m{ODT_COMBOBOX, UINT(GetDlgCtrlID(box)), UINT(-1), 0, 0, 0};
    ASSERT_TRUE(SendMessageA(GetParent(box), WM_MEASUREITEM, m.CtlID, LPARAM(&m)));
    expectSelectionFieldHeight(box, m.itemHeight + m.itemHeight / 2);
    watchPictures(box);
  }
}

// The system's list box class is "ListBox": filled as a list box.
TEST_F(Drives, SystemListBoxIsAList) {
  ASSERT_GT(AmbPopulateDrives(systemList), 0);
  EXPECT_EQ(AmbListGetStyle(systemList) & 0x08000000u, 0u);
  EXPECT_EQ(LONG(SendMessageA(systemList, LB_GETCURSEL, 0, 0)), indexOfDrive(systemList, currentDrive() + ":"));
  watchPictures(systemList);
}

// A second call replaces the entries and keeps the pictures it made.
TEST_F(Drives, SecondCallReusesThePictureList) {
  ASSERT_GT(AmbPopulateDrives(list), 0);
  std::vector<HPICTURE> first = pictureList(list);
  ASSERT_EQ(first.size(), 6u);
  const char* names[] = {"drvflop2", "drvhard2", "drvcd3", "drvram2", "drvnet2", "empty"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(pictureName(first[i]), names[i]);
    EXPECT_EQ(pictureFlags(first[i]), 0x8201);
  }
  LONG n = AmbPopulateDrives(list);
  EXPECT_EQ(count(list), n);
  EXPECT_EQ(pictureList(list), first);
  watchPictures(list);
}

// A box whose picture list is shorter than the drive slots (here: the
// three font slots) keeps its first entries as slots and gets the missing
// ones loaded and appended.
TEST_F(Drives, ShortPictureListGetsTheMissingSlots) {
  ASSERT_GT(AmbPopulateFontNames(list, 1), 0);
  std::vector<HPICTURE> fonts = pictureList(list);
  ASSERT_EQ(fonts.size(), 3u);
  FakeDrives fake("C3Z6");
  ASSERT_GT(AmbPopulateDrives(list), 0);
  std::vector<HPICTURE> now = pictureList(list);
  ASSERT_EQ(now.size(), 6u);
  EXPECT_EQ(std::vector<HPICTURE>(now.begin(), now.begin() + 3), fonts);
  EXPECT_EQ(pictureName(now[3]), "drvram2");
  EXPECT_EQ(pictureName(now[4]), "drvnet2");
  EXPECT_EQ(pictureName(now[5]), "empty");
  // Fixed drives take slot 1 (the font list's second picture), RAM disks slot 3.
  EXPECT_EQ(entries(list)[size_t(indexOfDrive(list, "C:"))].picture, "fonprtr");
  EXPECT_EQ(entries(list)[size_t(indexOfDrive(list, "Z:"))].picture, "drvram2");
  watchPictures(list);
}

} // namespace
} // namespace poptest
