// CListCtrl's wrappers of the list view's geometry, column, search and
// scrolling messages, on a filled report list; NULL out pointers are
// refused before the list view sees them.
#include <gtest/gtest.h>

#include <string>

#include "fwctrl.h"

namespace {

// Each test gets its own 300 by 200 popup parent holding a report-view list with control ID 9, a
// left-aligned 100-pixel Name column, a right-aligned 60-pixel Size column and 50 rows; TearDown
// destroys the list through its wrapper before the parent.
class ListCtrlTest : public testing::Test {
protected:
  void SetUp() override {
    parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), parent, 9));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Size", LVCFMT_RIGHT, 60);
    // Row i is inserted at index i with the text "item i", so an index and the number in its text
    // agree; the search test relies on "item 7" sitting at index 7.
    for (int i = 0; i < 50; ++i) list.InsertItem(i, ("item " + std::to_string(i)).c_str());
  }
  void TearDown() override {
    list.DestroyWindow();
    DestroyWindow(parent);
  }
  HWND parent = nullptr;
  CListCtrl list;
};

TEST_F(ListCtrlTest, GeometryOfItemsAndView) {
  RECT bounds{}, label{};
  ASSERT_TRUE(list.GetItemRect(1, &bounds, LVIR_BOUNDS));
  ASSERT_TRUE(list.GetItemRect(1, &label, LVIR_LABEL));
  EXPECT_GT(bounds.bottom, bounds.top);
  EXPECT_LE(label.right, bounds.right);
  // Index 500 lies past the 50 rows, so the rectangle request fails.
  EXPECT_FALSE(list.GetItemRect(500, &bounds, LVIR_BOUNDS));
  POINT at{};
  ASSERT_TRUE(list.GetItemPosition(1, &at));
  // In report view an item's position is the top-left of its row, so its y matches the top of the
  // bounds rectangle read above.
  EXPECT_EQ(at.y, bounds.top);
  RECT view{};
  EXPECT_TRUE(list.GetViewRect(&view));
  POINT origin{1, 1};
  list.GetOrigin(&origin);
  EXPECT_GT(list.GetCountPerPage(), 0);
  // A 200-pixel-high list shows only part of the 50 rows, which also leaves room to scroll later.
  EXPECT_LT(list.GetCountPerPage(), 50);
  LVHITTESTINFO hit{};
  // The point sits 5 pixels inside row 1's left edge, halfway between its top and bottom, so it
  // can only hit item 1.
  hit.pt = {bounds.left + 5, (bounds.top + bounds.bottom) / 2};
  EXPECT_EQ(list.HitTest(&hit), 1);
  EXPECT_GT(list.GetStringWidth("wide text"), list.GetStringWidth("w"));
}

TEST_F(ListCtrlTest, ColumnsReadAndChange) {
  char text[32] = {};
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  col.pszText = text;
  col.cchTextMax = sizeof text;
  ASSERT_TRUE(list.GetColumn(1, &col));
  EXPECT_STREQ(text, "Size");
  EXPECT_EQ(col.cx, 60);
  // fmt may carry bits besides the alignment, so only the justify bits are compared.
  EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
  LVCOLUMNA change{};
  change.mask = LVCF_WIDTH;
  change.cx = 80;
  EXPECT_TRUE(list.SetColumn(1, &change));
  EXPECT_EQ(list.GetColumnWidth(1), 80);
}

TEST_F(ListCtrlTest, FindSelectScrollAndArrange) {
  LVFINDINFOA find{};
  find.flags = LVFI_STRING;
  find.psz = "item 7";
  EXPECT_EQ(list.FindItem(&find), 7);
  find.psz = "nothing";
  EXPECT_EQ(list.FindItem(&find), -1);
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  EXPECT_EQ(list.GetTopIndex(), 0);
  RECT row{};
  list.GetItemRect(0, &row, LVIR_BOUNDS);
  // Scrolling by ten row heights moves the top row from 0 to 10; with 17-pixel rows, say, dy is
  // 170.
  EXPECT_TRUE(list.Scroll(0, 10 * (row.bottom - row.top)));
  EXPECT_EQ(list.GetTopIndex(), 10);
  list.Arrange(LVA_DEFAULT);  // a report list has nothing to arrange; it must not break
  EXPECT_EQ(list.GetItemCount(), 50);
}

TEST_F(ListCtrlTest, ExtendedStylesAndIconPositions) {
  // SetExtendedStyle answers with the styles in force before the call, so a clear gridlines bit
  // shows they were not on yet.
  EXPECT_EQ(list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES) & LVS_EX_GRIDLINES, 0u);
  EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), DWORD(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
  // Items are placed freely only in icon-style views, so the view-type bits are swapped for
  // LVS_ICON while every other style bit is kept.
  SetWindowLongA(list.m_hWnd, GWL_STYLE, (GetWindowLongA(list.m_hWnd, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_ICON);
  list.SetItemPosition32(2, POINT{120, 90});
  POINT at{};
  ASSERT_TRUE(list.GetItemPosition(2, &at));
  EXPECT_EQ(at.x, 120);
  EXPECT_EQ(at.y, 90);
}

// The failure value follows each wrapper's return type: FALSE for the BOOL ones, 0 for the string
// width, -1 for the index lookups.
TEST_F(ListCtrlTest, NullOutPointersAreRefused) {
  EXPECT_FALSE(list.GetItemRect(0, nullptr, LVIR_BOUNDS));
  EXPECT_FALSE(list.GetItemPosition(0, nullptr));
  EXPECT_EQ(list.GetStringWidth(nullptr), 0);
  EXPECT_FALSE(list.GetColumn(0, nullptr));
  EXPECT_FALSE(list.SetColumn(0, nullptr));
  EXPECT_FALSE(list.GetViewRect(nullptr));
  EXPECT_FALSE(list.GetOrigin(nullptr));
  EXPECT_EQ(list.FindItem(nullptr), -1);
  EXPECT_EQ(list.HitTest(nullptr), -1);
}

} // namespace
