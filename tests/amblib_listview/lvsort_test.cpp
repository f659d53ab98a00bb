// Header clicks: the same header flips the order, another starts ascending;
// a column set by the application counts as the last sort.
#include <gtest/gtest.h>

#include "lvsort.h"

namespace {

TEST(HeaderSort, StartsWithoutASortColumnAscending) {
  CHeaderSortState s;
  EXPECT_EQ(s.Column(), -1);
  EXPECT_EQ(s.Order(), CHeaderSortState::Ascending);
}

TEST(HeaderSort, ClicksFlipOnTheSameHeaderAndRestartOnAnother) {
  struct Step { int column; int order; };
  const Step steps[] = {{0, 0}, {0, 1}, {0, 0}, {2, 0}, {2, 1}, {0, 0}, {1, 0}};
  CHeaderSortState s;
  for (const Step& step : steps) {
    EXPECT_EQ(s.Click(step.column), step.column);
    EXPECT_EQ(s.Column(), step.column);
    EXPECT_EQ(s.Order(), step.order) << "click on " << step.column;
  }
}

TEST(HeaderSort, ASetColumnIsTheLastSort) {
  CHeaderSortState s;
  s.SetColumn(3);
  s.Click(3);
  EXPECT_TRUE(s.IsDescending());
  s.SetOrder(7);  // anything but descending sorts ascending
  EXPECT_EQ(s.Order(), CHeaderSortState::Ascending);
  s.SetOrder(1);
  s.Click(3);
  EXPECT_EQ(s.Order(), CHeaderSortState::Ascending);
}

} // namespace
