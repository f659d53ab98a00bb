// The palette's exported functions on a host-created palette: results,
// failure values and texts, NULL and stale pointers, and the mended faults
// (negative indexes, a focus left on a missing item, array arguments
// checked before anything changes, NULL outputs, auto-size creeping).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ambpal.h"
#include "support.h"
#include "testhost.h"

using splittest::Form;
using splittest::pump;

namespace {

const char PaletteForm[] =
    "Form frmPal\n"
    "  @rect = 0 0 300 260\n"
    "  Custom palA\n"
    "    @class = AK:cPalette\n"
    "    @rect = 10 10 120 150\n";

// Members initialise in order, so the form and w exist before the announced pointer is read. SetUp
// ends the test when no pointer came.
struct PalExports : ::testing::Test {
  Form f{PaletteForm};
  HWND w = f.window("palA");
  CColorPalette* p = reinterpret_cast<CColorPalette*>(HostGetAnnouncedPointer(w));
  void SetUp() override { ASSERT_TRUE(p); }
  std::pair<LONG, LONG> focus() {
    // -9 is neither an area, an index nor the -1 of no focus, so outputs that AmbPalFocusGet left
    // unwritten show up in the returned pair.
    LONG a = -9, i = -9;
    EXPECT_TRUE(AmbPalFocusGet(p, &a, &i));
    return {a, i};
  }
  HARRAY numbers(std::vector<DWORD> values) {
    // Builds a one-dimensional number array with one element per value, from index 0; an empty
    // vector sets nothing.
    HARRAY a = HostArrayCreate(HOST_TYPE_NUMBER, 1);
    for (size_t i = 0; i < values.size(); ++i) {
      HostNumber n{};
      HostNumberFromUnsigned(&n, values[i]);
      HostArraySetNumber(a, LONG(i), n);
    }
    return a;
  }
  DWORD numberAt(HARRAY a, LONG i) {
    HostNumber n{};
    HostArrayGetNumber(a, i, &n);
    return HostNumberToUnsigned(n);
  }
};

using Pair = std::pair<LONG, LONG>;

TEST_F(PalExports, RolesColoursAndStyle) {
  // Role 1 starts at the system window colour, and roles 0 and 6 follow it. The setter returns the
  // colour it replaced, and 0x123456 then shows on every role that follows role 1.
  EXPECT_EQ(AmbPalColorGet(p, 1), LONG(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(AmbPalColorGet(p, 0), LONG(GetSysColor(COLOR_WINDOW)));  // follows role 1
  EXPECT_EQ(AmbPalColorSet(p, 1, 0x123456), LONG(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(AmbPalColorGet(p, 0), 0x123456);
  EXPECT_EQ(AmbPalColorGet(p, 6), 0x123456);
  EXPECT_EQ(AmbPalColorGet(p, 12), -1);
  EXPECT_EQ(AmbPalColorSet(p, -1, 0), -1);
  // Index 2 held 0xFF0000 before the call. Index 100 lies past the eight colours, so the colour is
  // appended at index 8, and -1 comes back because no colour was replaced.
  EXPECT_EQ(AmbPalColorMainSet(p, 2, 0xABCDEF), 0xFF0000);
  EXPECT_EQ(AmbPalColorMainSet(p, 100, 0x010101), -1);  // appended
  EXPECT_EQ(AmbPalColorPaletteGet(p, 0, 8), 0x010101);
  // The old maximum 8 comes back, and 300 is held to 255.
  EXPECT_EQ(AmbPalMRUMaxSet(p, 300), 8);
  EXPECT_EQ(AmbPalMRUMaxGet(p), 255);
  // Bit 4 is already on, so the call returns 4 and the style then reads 4 | 8 = 12.
  EXPECT_EQ(AmbPalStyleSet(p, 8, TRUE), 4);
  EXPECT_EQ(AmbPalStyleGet(p), 12);
}

TEST_F(PalExports, MenuEntries) {
  // Adding returns the new entry's index, and a NULL text is stored as an empty string.
  EXPECT_EQ(AmbPalMenuAdd(p, "A", 1), 0);
  EXPECT_EQ(AmbPalMenuAdd(p, nullptr, 0xFFFF), 1);
  EXPECT_TRUE(AmbPalMenuInsert(p, 99, "C", 3));   // clamped: appended
  EXPECT_FALSE(AmbPalMenuInsert(p, -1, "X", 9));
  EXPECT_TRUE(AmbPalMenuSet(p, 0, "B", 2));
  // With three user entries, index 3 is the fixed entry, and remove refuses it.
  EXPECT_FALSE(AmbPalMenuRemove(p, 3));           // "Other Color..." is not the user's
  HSTRING text = 0;
  WORD id = 0;
  ASSERT_TRUE(AmbPalMenuGet(p, 1, &text, &id));
  EXPECT_STREQ(HostStrLock(text, nullptr), "");
  EXPECT_EQ(id, 0xFFFF);
  HostStrFree(text);
  HARRAY strings = HostArrayCreate(HOST_TYPE_STRING, 1), ids = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  // GetAll counts and fills only the user entries. ids[0] is 2 because MenuSet replaced entry 0.
  EXPECT_EQ(AmbPalMenuGetAll(p, strings, ids), 3);
  HSTRING s = 0;
  HostArrayGetString(strings, 2, &s);
  EXPECT_STREQ(HostStrLock(s, nullptr), "C");
  EXPECT_EQ(numberAt(ids, 0), 2u);
  EXPECT_EQ(AmbPalMenuSetAll(p, strings, ids), 3);
  EXPECT_TRUE(AmbPalMenuRemove(p, 0));
  EXPECT_TRUE(AmbPalMenuClear(p));
  EXPECT_FALSE(AmbPalMenuGet(p, 0, &text, &id));
  HostArrayFree(strings);
  HostArrayFree(ids);
}

TEST_F(PalExports, ArraysOfColoursGoInAndOut) {
  HARRAY in = numbers({0x111111, 0x222222, 0x333333});
  EXPECT_EQ(AmbPalColorMainSetAll(p, in), 3);
  HARRAY out = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  EXPECT_EQ(AmbPalColorPaletteGetAll(p, 0, out), 3);
  EXPECT_EQ(HostArrayGetUpperBound(out, 1), 2);
  EXPECT_EQ(numberAt(out, 2), 0x333333u);
  // An empty recent list leaves the array alone.
  EXPECT_EQ(AmbPalColorPaletteGetAll(p, 1, out), 0);
  EXPECT_EQ(HostArrayGetUpperBound(out, 1), 2);
  HostArrayFree(in);
  HostArrayFree(out);
}

TEST_F(PalExports, SwitchingRecentColoursOffDropsThemAndOtherColourOnAddsItOnce) {
  // Every modal box is answered IDOK. With no user entries, area 1 entry 0 is the fixed entry, so
  // Enter there ends in a colour in the recent list (palette 1).
  amblibtest::ModalAnswerer answer([](const amblibtest::ModalBox&) { return IDOK; });
  AmbPalFocusSet(p, 1, 0);
  SendMessageA(w, WM_KEYDOWN, VK_RETURN, 0);
  pump();
  ASSERT_NE(AmbPalColorPaletteGet(p, 1, 0), -1);
  // Clearing bit 4 returns the old style 4, empties the recent list and drops the fixed entry. The
  // focus request on area 1 is then refused, and the focus stays where the change moved it.
  EXPECT_EQ(AmbPalStyleSet(p, 4, FALSE), 4);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 1, 0), -1);
  AmbPalFocusSet(p, 1, 0);
  EXPECT_EQ(focus(), Pair(0, 0));  // no menu entry to focus
  // Setting bit 4 twice brings back one fixed entry: entry 1 is refused and entry 0 is taken.
  AmbPalStyleSet(p, 4, TRUE);
  AmbPalStyleSet(p, 4, TRUE);
  AmbPalFocusSet(p, 1, 1);
  EXPECT_EQ(focus(), Pair(0, 0));  // one fixed entry only
  AmbPalFocusSet(p, 1, 0);
  EXPECT_EQ(focus(), Pair(1, 0));
}

TEST_F(PalExports, ANullPointerShowsMessage48AndTheFailureText) {
  // A NULL palette gives one message box naming the function and four debug pieces: piece 0 is the
  // name and piece 2 is the failure text.
  amblibtest::DebugCapture debug;
  amblibtest::ModalAnswerer boxes(amblibtest::answerOk());
  EXPECT_EQ(AmbPalMRUMaxGet(nullptr), -1);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_NE(boxes.seen[0].text.find("'AmbPalMRUMaxGet()'"), std::string::npos);
  ASSERT_EQ(debug.pieces.size(), 4u);
  EXPECT_EQ(debug.pieces[0], "AmbPalMRUMaxGet()");
  EXPECT_EQ(debug.pieces[2], "Unable to retrieve most recently used palette maximum.");
}

TEST_F(PalExports, AKeptPointerAfterTheWindowIsGoneIsRefused) {
  // p outlives its window. Each call returns its failure value, 0 for the style and -1 for a
  // colour, and logs "name - text" on a line of its own.
  DestroyWindow(w);
  amblibtest::DebugCapture debug;
  EXPECT_EQ(AmbPalStyleGet(p), 0);
  EXPECT_EQ(AmbPalColorMainSet(p, 0, 0), -1);
  EXPECT_EQ(debug.joined(), "AmbPalStyleGet() - Unable to retrieve style bits.\n"
                            "AmbPalColorMainSet() - Unable to assign palette color.\n");
}

// ---- mended faults ----

TEST_F(PalExports, NegativeIndexesAreRefused) {
  // Index -1 changes nothing: colour 0 keeps its default and nothing is appended at index 8.
  // MenuGet fails on entry 0 because only the fixed entry exists.
  EXPECT_EQ(AmbPalColorMainSet(p, -1, 0x123456), -1);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 0, 0), 0x0000FF);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 0, 8), -1);
  EXPECT_FALSE(AmbPalMenuSet(p, -1, "X", 1));
  HSTRING text = 0;
  WORD id = 0;
  EXPECT_FALSE(AmbPalMenuGet(p, 0, &text, &id));
}

TEST_F(PalExports, TheFocusNeverStaysOnAMissingItem) {
  // Once entry "B" is removed, index 1 holds the fixed entry, so the focus pair stays (1, 1).
  AmbPalMenuAdd(p, "A", 1);
  AmbPalMenuAdd(p, "B", 2);
  AmbPalFocusSet(p, 1, 1);
  AmbPalMenuRemove(p, 1);
  EXPECT_EQ(focus(), Pair(1, 1));  // now "Other Color..."
  AmbPalStyleSet(p, 4, FALSE);     // drops "Other Color..."
  EXPECT_EQ(focus(), Pair(1, 0));
  AmbPalMenuClear(p);
  EXPECT_EQ(focus(), Pair(0, 0));
  AmbPalStyleSet(p, 4, TRUE);
  // With no main colours the focus becomes (-1, -1) even though the fixed entry is back. A right
  // step then lands on that entry, the first item there is.
  HARRAY none = numbers({});
  EXPECT_EQ(AmbPalColorMainSetAll(p, none), 0);
  EXPECT_EQ(focus(), Pair(-1, -1));
  SendMessageA(w, WM_KEYDOWN, VK_RIGHT, 0);  // a step goes to the first item there is
  EXPECT_EQ(focus(), Pair(1, 0));
  HostArrayFree(none);
}

TEST_F(PalExports, AnMRUMaximumOf0MovesTheFocusOutOfTheRecentColours) {
  // Enter on the fixed entry adds a recent colour and focuses it at (2, 0). A maximum of 0 returns
  // the old 8, empties the list and sends the focus to main colour 0.
  amblibtest::ModalAnswerer answer([](const amblibtest::ModalBox&) { return IDOK; });
  AmbPalFocusSet(p, 1, 0);
  SendMessageA(w, WM_KEYDOWN, VK_RETURN, 0);
  pump();
  ASSERT_EQ(focus(), Pair(2, 0));
  EXPECT_EQ(AmbPalMRUMaxSet(p, 0), 8);
  EXPECT_EQ(focus(), Pair(0, 0));
  EXPECT_EQ(AmbPalColorPaletteGet(p, 1, 0), -1);
}

TEST_F(PalExports, ArrayArgumentsAreCheckedBeforeAnythingChanges) {
  HARRAY strings = HostArrayCreate(HOST_TYPE_STRING, 1);
  // This value is not a host array, and a string array is the wrong type for colours or ids. After
  // each refusal the default colours remain (index 7 is still 0xFFFFFF), and so does the kept menu
  // entry.
  HARRAY bogus = HARRAY(0x7777);
  EXPECT_EQ(AmbPalColorMainSetAll(p, bogus), -1);
  EXPECT_EQ(AmbPalColorMainSetAll(p, strings), -1);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 0, 7), 0xFFFFFF);
  AmbPalMenuAdd(p, "Keep", 5);
  EXPECT_EQ(AmbPalMenuSetAll(p, strings, bogus), -1);
  EXPECT_EQ(AmbPalMenuSetAll(p, bogus, strings), -1);
  HSTRING text = 0;
  WORD id = 0;
  ASSERT_TRUE(AmbPalMenuGet(p, 0, &text, &id));
  HostStrFree(text);
  // Writes that cannot happen report -1, not the count.
  EXPECT_EQ(AmbPalColorPaletteGetAll(p, 0, strings), -1);
  EXPECT_EQ(AmbPalMenuGetAll(p, strings, bogus), -1);
  HostArrayFree(strings);
}

TEST_F(PalExports, NullOutputsAreRefused) {
  LONG a = 0;
  EXPECT_FALSE(AmbPalFocusGet(p, &a, nullptr));
  EXPECT_FALSE(AmbPalFocusGet(p, nullptr, &a));
  AmbPalMenuAdd(p, "A", 1);
  // Live host strings are counted, so a refused MenuGet can be seen to have created no string.
  LONG before = HostTestLiveStrings();
  WORD id = 0;
  HSTRING text = 0;
  EXPECT_FALSE(AmbPalMenuGet(p, 0, nullptr, &id));
  EXPECT_FALSE(AmbPalMenuGet(p, 0, &text, nullptr));
  EXPECT_EQ(HostTestLiveStrings(), before);
}

TEST_F(PalExports, AutoSizeKeepsItsSizeAcrossListChanges) {
  // Bit 1 is auto-size. Each add-and-remove round ends with the list as it was, so the window size
  // must not drift.
  AmbPalStyleSet(p, 1, TRUE);
  RECT first;
  GetWindowRect(w, &first);
  for (int i = 0; i < 4; ++i) {
    AmbPalMenuAdd(p, "Entry", WORD(i + 1));
    AmbPalMenuRemove(p, 0);
  }
  RECT later;
  GetWindowRect(w, &later);
  EXPECT_EQ(later.right - later.left, first.right - first.left);
  EXPECT_EQ(later.bottom - later.top, first.bottom - first.top);
}

} // namespace
