// The palette combo box as the host creates it: its children, the drop-down
// palette placed inside the screen, a pick reaching the field, closing,
// colour messages forwarded, the field's text rules, and its exports.
#include <gtest/gtest.h>

#include <string>

#include "ambpal.h"
#include "support.h"
#include "testhost.h"

using splittest::Form;
using splittest::pump;

namespace {

const char ComboForm[] =
    "Form frmCmb\n"
    "  @rect = 0 0 300 260\n"
    "  Custom cmbA\n"
    "    @class = AK:cComboPal\n"
    "    @rect = 10 10 120 22\n";

// Casting through SHORT and then WORD keeps negative coordinates as two's-complement low words.
// For example, at(-20, -20) puts 0xFFEC in each half, which reads back as a point left of and
// above the window.
LPARAM at(int x, int y) { return MAKELPARAM(WORD(SHORT(x)), WORD(SHORT(y))); }

// Only direct children are searched, and the first exact class-name match wins. It returns nullptr
// when no child matches.
HWND childOfClass(HWND parent, const char* cls) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char name[64] = "";
    GetClassNameA(c, name, sizeof name);
    if (!lstrcmpA(name, cls)) return c;
  }
  return nullptr;
}

struct FindPopup { HWND owner, found; };
// Returning TRUE keeps the enumeration going, so if several owned palettes exist, the last one
// enumerated is the one kept.
BOOL CALLBACK findPopup(HWND w, LPARAM lp) {
  auto* f = reinterpret_cast<FindPopup*>(lp);
  char name[64] = "";
  GetClassNameA(w, name, sizeof name);
  if (GetWindow(w, GW_OWNER) == f->owner && !lstrcmpA(name, "AK:ColorPalette")) f->found = w;
  return TRUE;
}

HWND popupOf(HWND combo) {
  FindPopup f{GetAncestor(combo, GA_ROOT), nullptr};  // a pop-up is owned by the top-level window
  // Only non-child windows of this thread are enumerated, which is where an owned drop-down lives.
  EnumThreadWindows(GetCurrentThreadId(), findPopup, LPARAM(&f));
  return f.found;
}

std::string textOf(HWND w) {
  char buf[64] = "";
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

// Members are initialised in declaration order, and each lookup uses the ones above it: c needs
// combo, and p needs c. Reordering them would read unset members. SetUp asserts every lookup
// before any test runs.
struct Combo : ::testing::Test {
  Form f{ComboForm};
  HWND combo = f.window("cmbA");
  CComboPal* c = reinterpret_cast<CComboPal*>(HostGetAnnouncedPointer(combo));
  HWND field = childOfClass(combo, "AK:EditColor");
  HWND button = childOfClass(combo, "AK:CmbBtn");
  HWND popup = popupOf(combo);
  CColorPalette* p = AmbPalCmbPaletteGet(c);
  void SetUp() override {
    ASSERT_TRUE(combo);
    ASSERT_TRUE(c);
    ASSERT_TRUE(field);
    ASSERT_TRUE(button);
    ASSERT_TRUE(popup);
    ASSERT_TRUE(p);
    // The form must be in the foreground and the combo focused before pumping, so each test starts
    // with the focus already handed to the field.
    SetForegroundWindow(f.form());
    SetFocus(combo);
    pump();
  }
  void dropDown() {
    // This imitates the button's drop-down notification, with the button's handle as lParam.
    SendMessageA(combo, WM_COMMAND, MAKEWPARAM(0, CBN_DROPDOWN), LPARAM(button));
    pump();
  }
  // How many close-ups (8) the form heard from the combo.
  int closeUps() const {
    int n = 0;
    // With index 0 and null outputs, the call gives the count of recorded messages; each index is
    // then read in turn. The comparison adds 1 or 0.
    for (LONG i = 0, count = HostRecordedMessage(f.form(), 0, nullptr, nullptr, nullptr); i < count; ++i) {
      UINT message = 0;
      WPARAM wParam = 0;
      LPARAM lParam = 0;
      HostRecordedMessage(f.form(), i, &message, &wParam, &lParam);
      n += message == WM_COMMAND && HWND(lParam) == combo && HIWORD(wParam) == CBN_CLOSEUP;
    }
    return n;
  }
};

TEST_F(Combo, ChildrenAreLaidOutAndThePaletteIsADropDown) {
  RECT client, fr, br;
  GetClientRect(combo, &client);
  GetWindowRect(field, &fr);
  GetWindowRect(button, &br);
  int w = GetSystemMetrics(SM_CXVSCROLL);
  // The field and the button together are one pixel wider than the client area. For example, a
  // client width of 118 and a scroll width of 17 give a field of 102 and a button of 17.
  EXPECT_EQ(fr.right - fr.left, client.right - w + 1);
  EXPECT_EQ(br.right - br.left, w);
  EXPECT_EQ(AmbPalStyleGet(p), 1 | 2 | 4);
  EXPECT_EQ(AmbPalCmbStyleGet(c), 1 | 2 | 4);
  // The setter returns the previous bits (7); adding bit 8 makes 15.
  EXPECT_EQ(AmbPalCmbStyleSet(c, 8, TRUE), 7);
  EXPECT_EQ(AmbPalCmbStyleGet(c), 15);
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(textOf(field), "");
  EXPECT_EQ(GetFocus(), field);  // the combo hands its focus to the field
}

TEST_F(Combo, DroppingDownOpensBelowAndAPickReachesTheField) {
  dropDown();
  ASSERT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(GetFocus(), popup);
  RECT client, pr;
  GetClientRect(combo, &client);
  MapWindowPoints(combo, nullptr, reinterpret_cast<POINT*>(&client), 2);
  GetWindowRect(popup, &pr);
  EXPECT_EQ(pr.left, client.left);
  // The palette's top row overlaps the combo's last client row.
  EXPECT_EQ(pr.top, client.bottom - 1);
  // Two steps right: main colour 2 (blue) is written into the field.
  LONG a = 0, i = 0;
  SendMessageA(popup, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageA(popup, WM_KEYDOWN, VK_RIGHT, 0);
  pump();
  ASSERT_TRUE(AmbPalFocusGet(p, &a, &i));
  EXPECT_EQ(i, 2);
  // As a COLORREF, 0xFF0000 is blue, written in decimal as 16711680.
  EXPECT_EQ(textOf(field), std::to_string(0xFF0000));
  SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
  pump();
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(GetFocus(), field);
}

TEST_F(Combo, AClickOnAColourPicksItAndCloses) {
  dropDown();
  SendMessageA(popup, WM_LBUTTONDOWN, MK_LBUTTON, at(6, 6));
  SendMessageA(popup, WM_LBUTTONUP, 0, at(6, 6));
  pump();
  // The point (6, 6) lands in main colour 0, which is 0x0000FF (red), shown as 255.
  EXPECT_EQ(textOf(field), std::to_string(0x0000FF));
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(GetFocus(), field);
}

TEST_F(Combo, AClickOutsideOrAltUpCloses) {
  dropDown();
  // (-20, -20) lies outside the palette, so the press counts as a click elsewhere.
  SendMessageA(popup, WM_LBUTTONDOWN, MK_LBUTTON, at(-20, -20));
  pump();
  EXPECT_FALSE(IsWindowVisible(popup));
  dropDown();
  ASSERT_TRUE(IsWindowVisible(popup));
  SendMessageA(popup, WM_SYSKEYDOWN, VK_UP, 0);
  pump();
  EXPECT_FALSE(IsWindowVisible(popup));
  dropDown();
  SetFocus(f.form());  // focus lost: hidden at once
  EXPECT_FALSE(IsWindowVisible(popup));
}

// Escape and a press outside, both waiting before either is handled, close
// one drop-down: the owner hears one close-up, as from every combo box.
TEST_F(Combo, EachDropDownReportsOneCloseUp) {
  dropDown();
  ASSERT_TRUE(IsWindowVisible(popup));
  // Clearing here makes closeUps count only the close-ups that follow.
  HostClearMessages(f.form());
  SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessageA(popup, WM_LBUTTONDOWN, MK_LBUTTON, at(-20, -20));
  pump();
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_EQ(closeUps(), 1);
  dropDown();
  ASSERT_TRUE(IsWindowVisible(popup));
  SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
  pump();
  EXPECT_EQ(closeUps(), 2);
}

TEST_F(Combo, NearTheLowerScreenEdgeThePaletteOpensAbove) {
  // With the form's top 80 pixels above the screen bottom, there is no room below the combo.
  SetWindowPos(f.form(), nullptr, 0, GetSystemMetrics(SM_CYSCREEN) - 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  dropDown();
  RECT client, pr;
  GetClientRect(combo, &client);
  MapWindowPoints(combo, nullptr, reinterpret_cast<POINT*>(&client), 2);
  GetWindowRect(popup, &pr);
  EXPECT_LT(pr.top, client.top);
  EXPECT_GE(pr.top, 0);
}

TEST_F(Combo, TheFieldTakesDecimalColoursOnly) {
  // 16777215 is 0xFFFFFF, the largest value accepted; the combo's own text follows the field. Each
  // rejected text leaves the previous one in place.
  EXPECT_TRUE(SetWindowTextA(field, "16777215"));
  EXPECT_EQ(textOf(combo), "16777215");
  EXPECT_FALSE(SetWindowTextA(field, "16777216"));
  EXPECT_FALSE(SetWindowTextA(field, "99999999999999999999"));
  EXPECT_FALSE(SetWindowTextA(field, "12a"));
  EXPECT_FALSE(SetWindowTextA(field, "-1"));
  EXPECT_EQ(textOf(field), "16777215");
  // Alt+Down in the field drops the palette down.
  SendMessageA(field, WM_SYSKEYDOWN, VK_DOWN, 0);
  pump();
  EXPECT_TRUE(IsWindowVisible(popup));
}

TEST_F(Combo, NoPopupIsLeftAfterDestructionAndPointersAreRefused) {
  // Destroying the combo takes its palette with it. Calls on the stale pointers are then refused,
  // and each prints one debug line.
  DestroyWindow(combo);
  EXPECT_FALSE(IsWindow(popup));
  amblibtest::DebugCapture debug;
  EXPECT_EQ(AmbPalCmbPaletteGet(c), nullptr);
  EXPECT_EQ(AmbPalStyleGet(p), 0);
  EXPECT_EQ(debug.joined(), "AmbPalCmbPaletteGet() - Unable to retrieve child Color Palette pointer.\n"
                            "AmbPalStyleGet() - Unable to retrieve style bits.\n");
}

TEST_F(Combo, WithoutItsPaletteTheCombosFunctionsGive0WithoutText) {
  // When only the palette is gone, the combo's functions return 0 and print nothing.
  DestroyWindow(popup);
  amblibtest::DebugCapture debug;
  EXPECT_EQ(AmbPalCmbPaletteGet(c), nullptr);
  EXPECT_EQ(AmbPalCmbStyleGet(c), 0);
  EXPECT_EQ(AmbPalCmbStyleSet(c, 8, TRUE), 0);
  EXPECT_TRUE(debug.pieces.empty());
}

TEST_F(Combo, TheHostMayRefuseTheDropDown) {
  // The setter returns the previous answer, which is restored so later tests are unaffected.
  LONG before = HostTestSetFocusAnswer(0);
  dropDown();
  HostTestSetFocusAnswer(before);
  EXPECT_FALSE(IsWindowVisible(popup));
}

TEST_F(Combo, TheDropDownPaletteTakesEveryPaletteFunctionAndARecentColourReachesTheField) {
  EXPECT_EQ(AmbPalMenuAdd(p, "Mine", 9), 0);
  // Each setter returns the old value: red for main colour 0, and 8 as the recent-colour maximum.
  EXPECT_EQ(AmbPalColorMainSet(p, 0, 0x010203), 0x0000FF);
  EXPECT_EQ(AmbPalMRUMaxSet(p, 4), 8);
  // "Other Color..." from the drop-down: the dialog is owned by the combo's form.
  amblibtest::ModalAnswerer answer([](const amblibtest::ModalBox& box) {
    // 706 to 708 are the colour dialog's red, green and blue fields.
    SetDlgItemInt(box.window, 706, 1, FALSE);
    SetDlgItemInt(box.window, 707, 2, FALSE);
    SetDlgItemInt(box.window, 708, 3, FALSE);
    return IDOK;
  });
  dropDown();
  // With "Mine" at menu index 0, index 1 is "Other Color...".
  AmbPalFocusSet(p, 1, 1);
  SendMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
  pump();
  ASSERT_EQ(answer.seen.size(), 1u);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 1, 0), LONG(RGB(1, 2, 3)));
  LONG a = 0, i = 0;
  ASSERT_TRUE(AmbPalFocusGet(p, &a, &i));
  // After the pick, the focus is in area 2, while the new colour heads list 1.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(textOf(field), std::to_string(RGB(1, 2, 3)));
}

TEST(ComboNull, ANullComboShowsMessage48) {
  amblibtest::DebugCapture debug;
  amblibtest::ModalAnswerer boxes(amblibtest::answerOk());
  // A null combo is refused with one message box and one debug line.
  EXPECT_EQ(AmbPalCmbStyleSet(nullptr, 1, TRUE), 0);
  EXPECT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(debug.joined(), "AmbPalCmbStyleSet() - Unable to assign style bits.\n");
}

TEST(ComboColours, ChildColourMessagesGoToTheCombosParent) {
  HWND parent = splittest::makeParent();
  HWND combo = splittest::makeControl("AK:cComboPal", parent, 120, 22, HOST_CREATE_RUNTIME);
  ASSERT_TRUE(combo);
  HWND field = childOfClass(combo, "AK:EditColor");
  int before = splittest::colorMessagesSeen();
  HDC dc = GetDC(field);
  // The edit's colour request, sent to the combo, is passed to its parent. The parent's answer
  // comes back unchanged.
  LRESULT answer = SendMessageA(combo, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(field));
  ReleaseDC(field, dc);
  EXPECT_EQ(answer, splittest::ColorAnswer);
  EXPECT_GT(splittest::colorMessagesSeen(), before);
  DestroyWindow(parent);
}

} // namespace
