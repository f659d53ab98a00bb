// The splitter's geometry, by tables.
#include <gtest/gtest.h>

#include "splitlayout.h"

namespace split = amb::split;
using split::Rect;

namespace {

// Every case lays out in this 400 by 300 rectangle, and each Rect reads as left, top, right,
// bottom. So the vertical bar at 100 that is 6 thick spans 100 to 106.
const Rect Parent{0, 0, 400, 300};

// `p` is the bar's position and `t` its thickness. `nearPane` is the left or top pane and
// `farPane` the right or bottom one.
struct PaneCase {
  bool vertical;
  int p, t;
  Rect nearPane, farPane;
};

TEST(SplitPanes, FillBothSidesOfTheBar) {
  // Vertical at 100 with thickness 6 gives a near pane ending at 100 and a far pane starting at
  // 100 + 6 = 106. At -1 the near pane's right edge falls left of its left edge, and the far pane
  // starts at -1 + 6 = 5.
  const PaneCase cases[] = {
      {true, 100, 6, {0, 0, 100, 300}, {106, 0, 400, 300}},
      {false, 120, 6, {0, 0, 400, 120}, {0, 126, 400, 300}},
      {true, -1, 6, {0, 0, -1, 300}, {5, 0, 400, 300}},     // bar at the left edge: left pane empty
      {true, 395, 6, {0, 0, 395, 300}, {401, 0, 400, 300}},  // at the right edge: right pane empty
      {false, 0, 6, {0, 0, 400, 0}, {0, 6, 400, 300}},
  };
  for (const PaneCase& c : cases) {
    split::Panes panes = split::paneRects(Parent, c.p, c.t, c.vertical);
    EXPECT_EQ(panes.nearPane, c.nearPane) << c.p;
    EXPECT_EQ(panes.farPane, c.farPane) << c.p;
  }
  // Emptiness is checked through `empty()` as well: a rectangle whose right edge lies left of its
  // left edge counts as empty.
  EXPECT_TRUE(split::paneRects(Parent, -1, 6, true).nearPane.empty());
  EXPECT_TRUE(split::paneRects(Parent, 395, 6, true).farPane.empty());
}

TEST(SplitTile, SixPixelsAcrossTheParentAtThePosition) {
  EXPECT_EQ(split::tiledBar(Parent, 100, true), (Rect{100, 0, 106, 300}));
  EXPECT_EQ(split::tiledBar(Parent, 80, false), (Rect{0, 80, 400, 86}));
}

// The low end is -1. The high end is the parent's extent less the thickness plus one: 400 - 6 + 1
// = 395 across and 300 - 6 + 1 = 295 down.
TEST(SplitDrag, KeepsTheBarWithinOnePixelOutsideTheParent) {
  split::Range v = split::dragRange(Parent, 6, true);
  EXPECT_EQ(v.low, -1);
  EXPECT_EQ(v.high, 395);
  split::Range h = split::dragRange(Parent, 6, false);
  EXPECT_EQ(h.low, -1);
  EXPECT_EQ(h.high, 295);
  // The pointer in the parent less the grab offset, clamped.
  EXPECT_EQ(split::dragPosition(v, 200, 3), 197);
  // -50 - 3 = -53 is clamped up to -1, and 1000 - 3 is clamped down to 395.
  EXPECT_EQ(split::dragPosition(v, -50, 3), -1);
  EXPECT_EQ(split::dragPosition(v, 1000, 3), 395);
}

TEST(SplitFeedback, TheBarAtTheDragPositionClippedToTheParent) {
  const Rect bar{100, 0, 106, 300};
  // The bar keeps its thickness at the drag position. At -1 its left edge is clipped to the
  // parent, giving 0 to 5. With the fifth argument set, the far end loses 17 pixels: 300 - 17 =
  // 283 down, or 400 - 17 = 383 across.
  EXPECT_EQ(split::feedbackRect(Parent, bar, 150, true, false, 17), (Rect{150, 0, 156, 300}));
  EXPECT_EQ(split::feedbackRect(Parent, bar, -1, true, false, 17), (Rect{0, 0, 5, 300}));
  EXPECT_EQ(split::feedbackRect(Parent, bar, 150, true, true, 17), (Rect{150, 0, 156, 283}));
  const Rect hbar{0, 80, 400, 86};
  EXPECT_EQ(split::feedbackRect(Parent, hbar, 295, false, false, 17), (Rect{0, 295, 400, 300}));
  EXPECT_EQ(split::feedbackRect(Parent, hbar, 40, false, true, 17), (Rect{0, 40, 383, 46}));
}

TEST(SplitHandle, SquareAtTheFarEndCutToTheBar) {
  // The handle is 17 square at the far end of a 6 by 300 bar, so it runs from 283 to 300. A bar
  // shorter than 17 gets a handle covering the whole bar.
  EXPECT_EQ(split::handleRect(6, 300, true, 17), (Rect{0, 283, 6, 300}));
  EXPECT_EQ(split::handleRect(400, 6, false, 17), (Rect{383, 0, 400, 6}));
  EXPECT_EQ(split::handleRect(6, 10, true, 17), (Rect{0, 0, 6, 10}));
}

} // namespace
