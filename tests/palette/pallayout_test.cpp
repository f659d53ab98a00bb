// The palette's layout core: metrics, areas, cells, hit test and stepping,
// as tables of (width, font, counts) -> rectangles.
#include <gtest/gtest.h>

#include "pallayout.h"

namespace {

using namespace amb::pal;

::testing::AssertionResult is(const Box& b, int l, int t, int r, int bt) {
  // Compares all four edges and prints both boxes on a mismatch, so a failing table row shows its
  // numbers.
  if (b.left == l && b.top == t && b.right == r && b.bottom == bt) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << b.left << "," << b.top << "," << b.right << "," << b.bottom
                                       << ") is not (" << l << "," << t << "," << r << "," << bt << ")";
}

const FontMetrics Small{11, 6};  // H = 14, minimum W = 72

// The client width is narrowed to a content width, which is held at the font's minimum.
Layout layoutFor(int client, FontMetrics font, Counts n) {
  return ComputeLayout(ContentWidth(client, font), client, font, n);
}

TEST(PaletteMetrics, HeightAndMinimumWidthComeFromTheFont) {
  EXPECT_EQ(TextHeight(Small), 14);
  EXPECT_EQ(MinContentWidth(Small), 72);
  EXPECT_EQ(ContentWidth(0, Small), 72);
  // A client of 107 gives a content width of 100, while 0 is below the minimum and gives 72.
  EXPECT_EQ(ContentWidth(107, Small), 100);
}

TEST(PaletteLayout, AreasAndGridAsTable) {
  // In the defaults row W is 72, main spans 3 to 74 and the grid ends at W + 6 = 78. Eight colours
  // in 4 columns make two rows of H = 14, so main ends at 3 + 28 = 31. Empty areas end above where
  // they start.
  struct Case {
    const char* what;
    int client;
    FontMetrics font;
    Counts n;
    Box main, menu, mru, grid;
    int mainCellWidth, mainColumns;
  } cases[] = {
      {"defaults", 0, Small, {8, 1, 0}, {3, 3, 74, 31}, {3, 33, 74, 46}, {3, 48, 74, 46}, {0, 0, 78, 49}, 17, 4},
      {"no main colours", 0, Small, {0, 1, 0}, {3, 3, 74, 1}, {3, 3, 74, 16}, {3, 18, 74, 16}, {0, 0, 78, 19}, 14, 4},
      {"all empty", 0, Small, {0, 0, 0}, {3, 3, 74, 1}, {3, 3, 74, 0}, {3, 2, 74, 0}, {0, 0, 78, 2}, 14, 4},
      {"recent colours", 0, Small, {8, 1, 2}, {3, 3, 74, 31}, {3, 33, 74, 46}, {3, 48, 74, 61}, {0, 0, 78, 65}, 17, 4},
      {"one row widened", 107, Small, {3, 0, 0}, {3, 3, 102, 16}, {3, 18, 102, 15}, {3, 17, 102, 15}, {0, 0, 106, 17}, 32, 3},
      // Font narrower than its height: W < H would give 0 columns.
      {"narrow font", 0, {30, 1}, {3, 0, 0}, {3, 3, 10, 124}, {3, 126, 10, 123}, {3, 125, 10, 123}, {0, 0, 14, 125}, 40, 1},
  };
  for (const Case& c : cases) {
    Layout l = layoutFor(c.client, c.font, c.n);
    EXPECT_TRUE(is(l.main, c.main.left, c.main.top, c.main.right, c.main.bottom)) << c.what;
    EXPECT_TRUE(is(l.menu, c.menu.left, c.menu.top, c.menu.right, c.menu.bottom)) << c.what;
    EXPECT_TRUE(is(l.mru, c.mru.left, c.mru.top, c.mru.right, c.mru.bottom)) << c.what;
    EXPECT_TRUE(is(l.grid, c.grid.left, c.grid.top, c.grid.right, c.grid.bottom)) << c.what;
    EXPECT_EQ(l.mainCellWidth, c.mainCellWidth) << c.what;
    EXPECT_EQ(l.mainColumns, c.mainColumns) << c.what;
  }
}

// A grid 78 wide in a client of 100 starts at (100 - 78) / 2 = 11, so main starts at 11 + 3 = 14.
// The auto sizes are the grid's 78 by 49 plus 3 each.
TEST(PaletteLayout, AWiderClientCentresTheGridAndAutoSizeAddsThree) {
  Layout l = ComputeLayout(72, 100, Small, {8, 1, 0});
  EXPECT_TRUE(is(l.grid, 11, 0, 89, 49));
  EXPECT_EQ(l.main.left, 14);
  EXPECT_EQ(l.AutoWidth(), 81);
  EXPECT_EQ(l.AutoHeight(), 52);
}

TEST(PaletteLayout, CellsAndHitTest) {
  // Index 5 in 4 columns is column 1, row 1. Its left edge is 3 + 18 (a 17-wide cell and a 1-pixel
  // gap) = 21 and its top is 3 + 15 = 18. Index 8 is past the colours and gives an empty box. x =
  // 20 lies in that gap.
  Layout l = layoutFor(0, Small, {8, 3, 2});
  EXPECT_TRUE(is(l.Cell(MainArea, 5), 21, 18, 38, 32));
  EXPECT_TRUE(is(l.Cell(MainArea, 8), 0, 0, 0, 0));
  EXPECT_TRUE(is(l.Cell(MenuArea, 0), 3, 33, 75, 47));
  // Entries step by H + 2: the last one ends on the menu's last row.
  Box last = l.Cell(MenuArea, 2);
  EXPECT_EQ(last.bottom - 1, l.menu.bottom);
  EXPECT_TRUE(is(l.Cell(MRUArea, 1), 39, l.mru.top, 74, l.mru.top + 14));
  struct Hit { int x, y; Focus f; } hits[] = {
      {4, 4, {MainArea, 0}},  {25, 20, {MainArea, 5}}, {20, 10, {}},  // the gap between two cells
      {10, 34, {MenuArea, 0}}, {10, last.bottom - 1, {MenuArea, 2}}, {10, l.mru.top, {MRUArea, 0}},
      {50, l.mru.top + 3, {MRUArea, 1}}, {1, 1, {}}, {500, 500, {}},
  };
  for (const Hit& h : hits) {
    Focus f = l.HitTest(h.x, h.y);
    EXPECT_EQ(f.area, h.f.area) << h.x << "," << h.y;
    EXPECT_EQ(f.index, h.f.index) << h.x << "," << h.y;
  }
}

TEST(PaletteFocus, StepsAsTable) {
  // Steps run through main, menu and recent items in that order, skip empty areas and stop at
  // either end. From main 6 a step of 4 goes to main 7, menu 0, menu 1 and then recent 0. A step
  // of 0 keeps the focus.
  struct Case { Counts n; Focus from; int d; Focus to; } cases[] = {
      {{8, 2, 3}, {MainArea, 7}, 1, {MenuArea, 0}},
      {{8, 0, 0}, {MainArea, 7}, 1, {MainArea, 7}},  // no menu: stays
      {{8, 2, 3}, {MenuArea, 1}, 1, {MRUArea, 0}},
      {{8, 2, 0}, {MenuArea, 1}, 1, {MenuArea, 1}},
      {{8, 2, 3}, {MRUArea, 2}, 1, {MRUArea, 2}},
      {{8, 2, 3}, {MainArea, 0}, -1, {MainArea, 0}},
      {{8, 2, 3}, {MenuArea, 0}, -1, {MainArea, 7}},
      {{8, 2, 3}, {MRUArea, 0}, -1, {MenuArea, 1}},
      {{8, 2, 3}, {MainArea, 6}, 4, {MRUArea, 0}},
      {{8, 2, 3}, {MainArea, 3}, 0, {MainArea, 3}},
      {{0, 1, 0}, {}, 1, {MenuArea, 0}},  // from no focus: the first item there is
      {{0, 0, 0}, {}, -1, {}},
  };
  for (const Case& c : cases) {
    Focus f = Step(c.n, c.from, c.d);
    EXPECT_EQ(f, c.to) << c.from.area << "/" << c.from.index << " by " << c.d << " gave " << f.area << "/" << f.index;
  }
}

TEST(PaletteFocus, RepairAfterAListShrank) {
  // A focus past a shrunk list moves to that list's last item, and an emptied menu or recent list
  // sends it to main 0. With no main colours the focus becomes none even when a menu entry exists.
  struct Case { Counts n; Focus from, to; } cases[] = {
      {{8, 1, 2}, {MRUArea, 5}, {MRUArea, 1}},
      {{8, 1, 0}, {MRUArea, 0}, {MainArea, 0}},
      {{8, 0, 0}, {MenuArea, 0}, {MainArea, 0}},
      {{0, 1, 0}, {MainArea, 3}, {}},
      {{8, 1, 0}, {MainArea, 3}, {MainArea, 3}},
      {{3, 1, 0}, {MainArea, 7}, {MainArea, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Repair(c.n, c.from), c.to) << c.from.area << "/" << c.from.index;
}

} // namespace
