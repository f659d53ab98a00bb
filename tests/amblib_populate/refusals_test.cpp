// Every populate function on what is no box for it: the failure value,
// nothing changed, nothing left behind.
#include "support.h"

namespace poptest {
namespace {

class Refusals : public PopulateForm {};

TEST_F(Refusals, NoBoxGivesTheFailureValue) {
  HWND destroyed = CreateWindowExA(0, "ListBox", "", WS_CHILD | LBS_OWNERDRAWVARIABLE, 0, 0, 10, 10, form, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
  DestroyWindow(destroyed);
  // Boxes that keep strings cannot become outline boxes after creation.
  HWND plain = CreateWindowExA(0, "ListBox", "", WS_CHILD | LBS_HASSTRINGS, 0, 0, 10, 10, form, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 10, 10, form, nullptr, GetModuleHandleA(nullptr), nullptr);
  struct Case {
    const char* what;
    HWND window;
  } cases[] = {{"NULL", nullptr}, {"a destroyed window", destroyed}, {"a box keeping strings", plain},
               {"an edit field", edit}, {"a form", form}, {"a number", HWND(INT_PTR(0x12345))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AmbPopulateFontNames(c.window, 1), 0);
    EXPECT_EQ(AmbPopulateDrives(c.window), 0);
    EXPECT_EQ(AmbPopulateCommonDir(c.window, "C:\\"), nullptr);
    EXPECT_EQ(AmbPopulateDirTree(c.window, "C:"), 0);
    EXPECT_EQ(take(AmbGetCommonDir(c.window, 0)), "");
    EXPECT_EQ(take(AmbSetCommonDir(c.window, 0)), "");
    if (c.window != plain) {
      EXPECT_EQ(AmbPopulatePictureFromProperty(pics, c.window), 0);
    }
    if (c.window != form) {
      EXPECT_EQ(AmbPopulatePictureFromProperty(c.window, list), 0);
    }
  }
  EXPECT_EQ(GetPropA(plain, "AK:PicList"), nullptr);
  EXPECT_EQ(AmbPopulateDirTree(list, nullptr), 0);
  EXPECT_EQ(AmbPopulateDirTree(list, ""), 0);
}

// Entries addressed by index on a box that holds flat entries or none.
TEST_F(Refusals, CommonDirNeedsOutlineEntries) {
  AmbListAddValue(list, "flat", 1);
  EXPECT_EQ(take(AmbGetCommonDir(list, 0)), "");
  EXPECT_EQ(take(AmbSetCommonDir(list, 0)), "");
  EXPECT_EQ(count(list), 1);
  EXPECT_EQ(take(AmbGetCommonDir(combo, 0)), "");
}

} // namespace
} // namespace poptest
