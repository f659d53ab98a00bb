// The pure parts the combo boxes share (child layout, drop-down
// placement) and the owning string map the calendar keeps its marks and
// rules in.
#include <gtest/gtest.h>

#include <string>

#include "combolayout.h"
#include "fwcoll.h"

// Each case lays out a 200 x 24 control with a 17-wide button, which always sits at 200 - 17 =
// 183. Only the field width varies. It is 184 when the field reaches one pixel under the button.
// It is 176 for an editable old-shell field, which leaves 17 / 2 - 1 = 7 pixels before the button.
TEST(ComboLayout, Children) {
  struct Case {
    const char* what;
    bool editable, newShell;
    int fieldWidth;
  };
  const Case cases[] = {
      {"new shell, editable: the field under the button's edge", true, true, 200 - 17 + 1},
      {"new shell, read-only", false, true, 200 - 17 + 1},
      {"old shell, read-only", false, false, 200 - 17 + 1},
      {"old shell, editable: a gap of w / 2 - 1", true, false, 200 - 17 - 7},
  };
  for (const Case& c : cases) {
    amb::ComboChildren l = amb::LayoutComboChildren(0, 0, 200, 24, 17, c.editable, c.newShell);
    EXPECT_EQ(l.fieldWidth, c.fieldWidth) << c.what;
    EXPECT_EQ(l.fieldHeight, 24);
    EXPECT_EQ(l.buttonLeft, 183);
    EXPECT_EQ(l.buttonTop, 0);
    EXPECT_EQ(l.buttonWidth, 17);
    EXPECT_EQ(l.buttonHeight, 24);
  }
}

// Placement on a 1024 x 768 screen of a 180 x 150 pop-up.
TEST(ComboLayout, DropDownPlacement) {
  struct Case {
    const char* what;
    int left, top, bottom;
    int x, y;
    bool below;
  };
  // Below, y is bottom - 1, and 618 + 150 = 768 still fits. At top 700 the pop-up goes above at
  // 549. A left of 900 would end at 1080, so x becomes 1024 - 180 = 844. A negative left becomes
  // 0. With no room on either side, y is 0 and below is false.
  const Case cases[] = {
      {"room below", 100, 100, 124, 100, 123, true},
      {"near the bottom: above", 100, 700, 724, 100, 549, false},
      {"exactly fits below", 100, 500, 619, 100, 618, true},
      {"past the right edge", 900, 100, 124, 844, 123, true},
      {"left of the screen", -50, 100, 124, 0, 123, true},
      {"no room above either", 100, 90, 700, 100, 0, false},
  };
  for (const Case& c : cases) {
    amb::DropDownPlace p = amb::PlaceDropDown(c.left, c.top, c.bottom, 180, 150, 1024, 768);
    EXPECT_EQ(p.x, c.x) << c.what;
    EXPECT_EQ(p.y, c.y) << c.what;
    EXPECT_EQ(p.below, c.below) << c.what;
  }
}

namespace {
// Raises the shared counter when built and lowers it when destroyed, so the test sees exactly
// which objects the map has deleted.
struct Counted : CObject {
  explicit Counted(int* live) : live(live) { ++*live; }
  ~Counted() override { --*live; }
  int* live;
};
} // namespace

TEST(StringToObjectMap, OwnsReplacesAndGrows) {
  int live = 0;
  {
    CMapStringToOb map;
    map.SetAt("a", new Counted(&live));
    map.SetAt("A", new Counted(&live));  // keys are case-sensitive
    map.SetAt("a", new Counted(&live));  // replaces: the old object is deleted
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_EQ(live, 2);
    CObject* found = nullptr;
    EXPECT_TRUE(map.Lookup("A", found));
    EXPECT_FALSE(map.Lookup("b", found));
    EXPECT_FALSE(map.Lookup(nullptr, found));
    EXPECT_TRUE(map.RemoveKey("A"));
    EXPECT_FALSE(map.RemoveKey("A"));
    EXPECT_EQ(live, 1);
    for (int i = 0; i < 100000; ++i) map.SetAt(std::to_string(i).c_str(), new Counted(&live));
    EXPECT_EQ(map.GetCount(), 100001);
    EXPECT_TRUE(map.Lookup("99999", found));
    // Insertion order.
    POSITION pos = map.GetStartPosition();
    CString key;
    map.GetNextAssoc(pos, key, found);
    EXPECT_STREQ(key.c_str(), "a");
    map.GetNextAssoc(pos, key, found);
    EXPECT_STREQ(key.c_str(), "0");
    // GetNextValue advances the same position as GetNextAssoc, so the third entry is the one
    // stored under "1".
    CObject* third = map.GetNextValue(pos);
    EXPECT_TRUE(map.Lookup("1", found) && found == third);
    map.RemoveAll();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(map.IsEmpty());
    // Left in the map so that the map's destructor at the closing brace must delete it, which the
    // final check on live confirms.
    map.SetAt("again", new Counted(&live));
  }
  EXPECT_EQ(live, 0);
}
