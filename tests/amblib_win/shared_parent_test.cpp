// Required fields, owner-drawn menus and outline list boxes subclass the
// same form: all three work on one form, whichever subclassed it first, and
// the form's destruction unwinds them.
#include <gtest/gtest.h>

#include "amboutline.h"
#include "ambwin.h"
#include "hostrt.h"

namespace {

// The test flags lbOrders as a required field and pbSave as the window that needs it.
const char* const Orders = R"(Form frmOrders
  @rect = 0 0 400 300
  DataField dfCustomer
    @rect = 10 10 200 24
  ListBox lbOrders
    @rect = 10 40 200 150
    @style = 0x20
  PushButton pbSave
    @title = &Save
    @rect = 220 240 80 28
)";

// With the parameter true, the subclassing order is required fields, then menu, then outline box;
// with false, the order is reversed.
class SharedForm : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    outline = HostOutlineFromText(Orders, nullptr);
    form = HostCreateWindow(outline, HostFindItem(outline, 0, "frmOrders"), nullptr, HOST_CREATE_RUNTIME, 0);
    ASSERT_NE(form, nullptr);
    orders = windowOf("frmOrders.lbOrders");
    save = windowOf("frmOrders.pbSave");
    // A menu bar is set on the form so that AmbMenuInsertFont has a bar to insert into.
    bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 1, "&File");
    SetMenu(form, bar);
  }
  void TearDown() override {
    if (IsWindow(form)) DestroyWindow(form);
    HostReleaseApp(outline);
  }
  HWND windowOf(const char* path) { return HostWindowOfItem(outline, HostFindItem(outline, 0, path)); }
  void makeOutlineBox() {
    ASSERT_TRUE(AmbListSetStyle(orders, 0x1, nullptr));
    AmbListAddColor(orders, "Order 1001", 0);
    AmbListAddColor(orders, "Order 1002", 0);
  }
  void requireOrders() {
    ASSERT_EQ(AmbWinSetFlags(orders, WF_Required, TRUE), 1);
    ASSERT_EQ(AmbWinSetFlags(save, WF_NeedsRequired, TRUE), 1);
  }
  void selectionChanged() {
    // Sends the parent the notification the list box itself would send, so the form's handlers
    // check the required field.
    SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(orders), LBN_SELCHANGE), LPARAM(orders));
  }

  HOUTLINE outline = 0;
  HWND form = nullptr, orders = nullptr, save = nullptr;
  HMENU bar = nullptr;
};

TEST_P(SharedForm, RequiredFieldsMenusAndOutlineBoxesOnOneForm) {
  LONG id = 0;
  if (GetParam()) {
    requireOrders();
    id = AmbMenuInsertFont(form, bar, -1, nullptr, "&Orders");
    makeOutlineBox();
  } else {
    makeOutlineBox();
    id = AmbMenuInsertFont(form, bar, -1, nullptr, "&Orders");
    requireOrders();
  }
  // The negative id is used as the item's identifier in WM_MEASUREITEM and WM_COMMAND below.
  ASSERT_LT(id, 0);
  // Each subclassing leaves its own property on the form, so all three must be present whatever
  // the order.
  for (const char* property : {"AK:ParentLbx", "AK:Menu", "AK:ParentWinFlags"})
    EXPECT_NE(GetPropA(form, property), nullptr) << property;

  char text[32] = "";
  // LB_GETTEXT returns the length, which is 10 for "Order 1001".
  EXPECT_EQ(SendMessageA(orders, LB_GETTEXT, 0, LPARAM(text)), 10) << "the outline box answers for its entries";
  EXPECT_STREQ(text, "Order 1001");
  selectionChanged();
  // Nothing is selected yet, so the required list box counts as empty.
  EXPECT_FALSE(IsWindowEnabled(save)) << "no order selected";
  SendMessageA(orders, LB_SETCURSEL, 1, 0);
  selectionChanged();
  EXPECT_TRUE(IsWindowEnabled(save)) << "an order selected";

  // 0xDEAD in the width and height shows whether the handler wrote them.
  MEASUREITEMSTRUCT menu{ODT_MENU, 0, UINT(id), 0xDEAD, 0xDEAD, 0};
  EXPECT_TRUE(SendMessageA(form, WM_MEASUREITEM, 0, LPARAM(&menu)));
  EXPECT_NE(menu.itemHeight, 0xDEADu) << "the menu measured its item";
  SendMessageA(form, WM_COMMAND, WPARAM(id), 0);
  EXPECT_EQ(HostMessageCount(form, AKM_MenuSelect), 1) << "and reported its selection";

  // The form's children go down with it, through whichever procedures subclassed them.
  DestroyWindow(form);
  EXPECT_FALSE(IsWindow(form));
  EXPECT_FALSE(IsWindow(orders));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, SharedForm, ::testing::Values(true, false));

} // namespace
