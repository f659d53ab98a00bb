// AmbPopulateFontNames: the families AmbFontEnum reports, each with the
// picture of its type; combo boxes select the first, list boxes nothing.
#include "support.h"

namespace poptest {
namespace {

// The fixture adds nothing of its own: list, combo, systemCombo and designerCombo all come from
// PopulateForm.
class Fonts : public PopulateForm {};

struct Family {
  std::string name;
  LONG type;
};

// Asks AmbFontEnum directly for the families of kind `which`, reading the name and type arrays
// side by side by index. The result keeps the enumeration's order, which the list test expects the
// box to repeat.
std::vector<Family> families(LONG which) {
  HARRAY names = HostArrayCreate(HOST_TYPE_STRING, 1), types = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  LONG n = AmbFontEnum(which, names, types);
  std::vector<Family> all;
  for (LONG i = 0; i < n; ++i) {
    HSTRING s = 0;
    HostNumber t{};
    HostArrayGetString(names, i, &s);
    HostArrayGetNumber(types, i, &t);
    all.push_back({HostStrLock(s, nullptr), HostNumberToLong(t)});
  }
  HostArrayFree(names);
  HostArrayFree(types);
  return all;
}

// Type 4 gives "fontrtyp", type 1 gives "fonprtr" and any other type gives "empty". This is also
// the order of the three picture slots checked below.
const char* pictureOfType(LONG type) { return type == 4 ? "fontrtyp" : type == 1 ? "fonprtr" : "empty"; }

TEST_F(Fonts, ListBoxShowsEveryFamilyWithItsTypePicture) {
  std::vector<Family> expected = families(1);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(AmbPopulateFontNames(list, 1), LONG(expected.size()));
  std::vector<Entry> shown = entries(list);
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    const char* picture = pictureOfType(expected[i].type);
    // Level -1 means the entry has no outline node. Both pictures of an entry are the same slot
    // picture.
    EXPECT_EQ(shown[i], (Entry{expected[i].name, -1, picture, picture, expected[i].type}));
  }
  EXPECT_EQ(selection(list), -1);
  // The top four bits and bit 0x1000 are masked off before comparing, so only the remaining style
  // bits must match.
  EXPECT_EQ(AmbListGetStyle(list) & 0x0FFFFFFF & ~0x1000u, 0x02000001u);
  std::vector<HPICTURE> slots = pictureList(list);
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(pictureName(slots[0]), "fontrtyp");
  EXPECT_EQ(pictureName(slots[1]), "fonprtr");
  EXPECT_EQ(pictureName(slots[2]), "empty");
  // Records the box's own bitmaps so that TearDown can check they were destroyed along with the
  // box.
  watchPictures(list);
}

TEST_F(Fonts, ComboBoxesSelectTheFirstFamily) {
  for (HWND box : {combo, systemCombo, designerCombo}) {
    SCOPED_TRACE(box == combo ? "host combo box" : box == systemCombo ? "system ComboBox" : "ZQCtrlComboBox");
    LONG n = AmbPopulateFontNames(box, 1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(count(box), n);
    EXPECT_EQ(SendMessageA(box, CB_GETCURSEL, 0, 0), 0);
    // Item ID UINT(-1) asks the parent for the selection field's height. The field is then
    // expected to be one and a half times that: for example, 16 gives 16 + 8 = 24.
    MEASUREITEMSTRUCT m{ODT_COMBOBOX, UINT(GetDlgCtrlID(box)), UINT(-1), 0, 0, 0};
    ASSERT_TRUE(SendMessageA(GetParent(box), WM_MEASUREITEM, m.CtlID, LPARAM(&m)));
    expectSelectionFieldHeight(box, m.itemHeight + m.itemHeight / 2);
    watchPictures(box);
  }
}

// A second call replaces the entries (no family twice) and keeps the slots.
TEST_F(Fonts, SecondCallReplacesTheEntries) {
  LONG n = AmbPopulateFontNames(list, 1);
  std::vector<HPICTURE> slots = pictureList(list);
  EXPECT_EQ(AmbPopulateFontNames(list, 1), n);
  EXPECT_EQ(count(list), n);
  // Same handles in the same order: the second call reuses the slots instead of loading them
  // again.
  EXPECT_EQ(pictureList(list), slots);
  watchPictures(list);
}

} // namespace
} // namespace poptest
