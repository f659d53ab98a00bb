// Every export of menus, the message box and the window utilities with
// NULL, unknown handles and out-of-range numbers: the documented failure
// value, nothing shown, nothing crashed.
#include <gtest/gtest.h>

#include "ambwin.h"
#include "testhost.h"
#include "wintest.h"

using namespace wintest;

namespace {

// These values are paired with NULL in the loops below, so each export is checked against both a
// null handle and an unknown one.
const HWND BadWindow = HWND(0x1234);
const HMENU BadMenu = HMENU(0x4321);

// Every mix of null or unknown window, null or unknown menu and an item number must give 0, FALSE
// or an empty text. The item numbers are zero, small negatives and both ends of the LONG range.
TEST(BadArguments, MenusAnswerTheirFailureValues) {
  for (HWND w : {HWND(nullptr), BadWindow}) {
    EXPECT_EQ(AmbMenuGetHandle(w), nullptr);
    EXPECT_EQ(AmbMenuGetSystemHandle(w), nullptr);
  }
  for (HMENU m : {HMENU(nullptr), BadMenu}) {
    EXPECT_EQ(AmbMenuGetPopupHandle(m, 0), nullptr);
    EXPECT_EQ(AmbMenuGetCount(m), -1);
    for (HWND w : {HWND(nullptr), BadWindow}) {
      // As LONG, 0x7FFFFFFF and 0x80000000 are the largest and smallest values, so any position or
      // identifier arithmetic meets its limits here.
      for (LONG item : {LONG(0), LONG(-1), LONG(-2), LONG(0x7FFFFFFF), LONG(0x80000000)}) {
        EXPECT_EQ(AmbMenuInsert(w, m, item, "x", 0xFFFF), 0);
        EXPECT_EQ(AmbMenuInsertFont(w, m, item, HFONT(0x1111), nullptr), 0);
        EXPECT_EQ(AmbMenuInsertPicture(w, m, item, LPVOID(0x2222), LPVOID(0x3333), nullptr), 0);
        EXPECT_FALSE(AmbMenuSetText(w, m, item, nullptr));
        EXPECT_FALSE(AmbMenuSetFont(w, m, item, HFONT(0x1111), "x"));
        EXPECT_FALSE(AmbMenuSetPicture(w, m, item, LPVOID(0x2222), nullptr, "x"));
        EXPECT_EQ(take(AmbMenuGetText(w, m, item)), "");
        EXPECT_FALSE(AmbMenuDelete(w, m, item));
      }
    }
  }
  // A real window whose bar is empty: every position and identifier is missing, so set and delete
  // must fail without changing the bar.
  HWND w = makeRecordingWindow(CreateMenu());
  HMENU bar = GetMenu(w);
  for (LONG item : {LONG(0), LONG(5), LONG(-7), LONG(0x7FFFFFFF), LONG(0x80000000)}) {
    EXPECT_FALSE(AmbMenuSetText(w, bar, item, "x")) << "an empty bar has no item " << item;
    EXPECT_FALSE(AmbMenuSetPicture(w, bar, item, nullptr, nullptr, "x"));
    EXPECT_FALSE(AmbMenuDelete(w, bar, item));
  }
  // The empty bar has no negative identifier, so the first inserted identifier is -2, the same
  // start FirstIdentifiersFollowTheBar shows for a bar of non-negative identifiers.
  EXPECT_EQ(AmbMenuInsert(w, bar, 0x7FFFFFFF, "far", 0), -2) << "a position past the end appends";
  // A foreign picture and font are stored, never used as such.
  LONG id = AmbMenuInsertPicture(w, bar, -1, LPVOID(0x2222), LPVOID(0x10000), "&x");
  // The measure request is built from the identifier the picture insert returned. A TRUE answer
  // before and after the font is replaced shows the entry is measured with foreign values in
  // place.
  MEASUREITEMSTRUCT mis{ODT_MENU, 0, UINT(id), 0, 0, 0};
  EXPECT_TRUE(SendMessageA(w, WM_MEASUREITEM, 0, LPARAM(&mis)));
  EXPECT_TRUE(AmbMenuSetFont(w, bar, id, HFONT(0x1111), "&y"));
  EXPECT_TRUE(SendMessageA(w, WM_MEASUREITEM, 0, LPARAM(&mis)));
  // A zero lParam carries no structure: both messages must answer 0 rather than read through it.
  EXPECT_EQ(SendMessageA(w, WM_MEASUREITEM, 0, 0), 0);
  EXPECT_EQ(SendMessageA(w, WM_DRAWITEM, 0, 0), 0);
  DestroyWindow(w);
}

TEST(BadArguments, TheMessageBoxShowsNothing) {
  // The answerer records every box that opens; an empty record at the end shows that no call below
  // put a box on screen.
  amblibtest::ModalAnswerer answerer([](const amblibtest::ModalBox&) { return IDCANCEL; });
  for (LONG count : {LONG(-1), LONG(0), LONG(1), LONG(0x7FFFFFFF)})
    EXPECT_EQ(AmbMessageBox("t", "c", 0, HARRAY(0x1234), count), 0);
  // A style with all bits set and a null array also answers 0.
  EXPECT_EQ(AmbMessageBox("t", "c", 0xFFFFFFFF, HARRAY(0), 1), 0);
  EXPECT_TRUE(answerer.seen.empty());
  // A pointer no button came from is refused with 0.
  EXPECT_EQ(AmbMessageFreeButton(LPVOID(0xFFFFFFF0)), 0);
  // Any colour is taken and answers 1. The next call sets white so the later message-box tests run
  // with that background.
  EXPECT_EQ(AmbMessageSetBkgdColor(0xFFFFFFFF), 1);
  AmbMessageSetBkgdColor(RGB(255, 255, 255));
}

TEST(BadArguments, WindowUtilitiesAnswerTheirFailureValues) {
  // Real arrays are used, so the property enumeration below can fail only because of the window.
  HARRAY names = HostArrayCreate(5, 1), values = HostArrayCreate(3, 1);
  for (HWND w : {HWND(nullptr), BadWindow}) {
    EXPECT_EQ(AmbWinSetFlags(w, 0xFFFFFFFF, TRUE), 0);
    EXPECT_EQ(AmbWinGetFlags(w), 0u);
    EXPECT_EQ(AmbWinIsRequiredFieldNull(w), nullptr);
    EXPECT_EQ(AmbWinClearAllFields(w), -87);
    EXPECT_EQ(AmbWinClearAllEditFlags(w), -87);
    EXPECT_EQ(AmbWinEnumProps(w, names, values), 0);
    EXPECT_EQ(AmbWinGetProp(w, "x"), 0);
    EXPECT_FALSE(AmbWinSetProp(w, "x", 1));
    EXPECT_FALSE(AmbWinRemoveProp(w, "x"));
    EXPECT_EQ(AmbWinGetHandle(w, "x", 0xFFFFFFFF), nullptr);
    EXPECT_EQ(take(AmbWinGetText(w)), "");
    EXPECT_EQ(AmbWinGetStyle(w), -1);
    EXPECT_FALSE(AmbWinSetStyle(w, 1, TRUE));
    EXPECT_FALSE(AmbWinMove(w, 0, 0, 0x7FFFFFFF, -1));
    EXPECT_EQ(AmbWinSetSelect(w, -1, 0x7FFFFFFF), 0);
    EXPECT_FALSE(AmbWinSetTabOrder(w, nullptr));
    EXPECT_FALSE(AmbWinIsWindow(w));
    EXPECT_FALSE(AmbWinIsChild(w, w));
    EXPECT_FALSE(AmbWinIsMaximized(w));
    EXPECT_FALSE(AmbWinIsMinimized(w));
    EXPECT_FALSE(AmbWinIsRestored(w));
    EXPECT_FALSE(AmbWinShow(w, 0x7FFFFFFF));
    EXPECT_EQ(AmbWinLoadAccelerator(w, WM_COMMAND, 2, VK_F5, 0), nullptr);
  }
  // Null and unknown accelerator handles are both answered 0 rather than freed.
  for (HLOCAL a : {HLOCAL(nullptr), HLOCAL(0x1234), HLOCAL(0xFFFFFFF0)}) EXPECT_EQ(AmbWinFreeAccelerator(a), 0);
  HWND w = makeRecordingWindow(nullptr);
  EXPECT_EQ(AmbWinSetFlags(w, WF_NeedsRequired, TRUE), 0) << "a top-level window has no parent to watch";
  // Enumeration gives the same answer whether the arrays exist or not.
  EXPECT_EQ(AmbWinEnumProps(w, HARRAY(0), HARRAY(0)), AmbWinEnumProps(w, names, values));
  // A null text in WM_SETTEXT must still pass through the window's procedure and answer TRUE.
  EXPECT_EQ(SendMessageA(w, WM_SETTEXT, 0, 0), TRUE);
  DestroyWindow(w);
  // Modes -1, 6 and the largest LONG still answer the system's wait cursor.
  for (LONG mode : {LONG(-1), LONG(6), LONG(0x7FFFFFFF)})
    EXPECT_EQ(AmbWaitCursor(mode), LoadCursorA(nullptr, IDC_WAIT));
  HostArrayFree(names);
  HostArrayFree(values);
}

} // namespace
