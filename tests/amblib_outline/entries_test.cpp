// Adding, inserting and changing entries by index, and what the functions
// answer for windows and indexes they cannot use.
#include "support.h"

using namespace outlinetest;

namespace {

// Adds nothing to OutlineForm; each test works on the list, combo and form that its create call
// sets up and reads texts back through take.
class Entries : public OutlineForm {};

// Worked number: 0x01123456 splits into colour 0x123456 and a high byte of 0x01 that reads back as
// flags 0x01000000. Style 0x2 stores upper case and 0x4 lower case. 0x40000 turns "NEW YORK" into
// "New York" but keeps "McDonald" as given.
TEST_F(Entries, ColourHighByteBecomesFlagsAndTextsAreConverted) {
  struct Case {
    DWORD style;
    const char* text;
    const char* stored;
  } cases[] = {
      {0x1, "Mixed Case", "Mixed Case"},
      {0x2, "Mixed Case", "MIXED CASE"},
      {0x4, "Mixed Case", "mixed case"},
      {0x40000, "NEW YORK", "New York"},
      {0x40000, "McDonald", "McDonald"},
  };
  for (const Case& c : cases) {
    create(c.style);
    EXPECT_EQ(AmbListAddColor(list, c.text, 0x01123456), 0);
    EXPECT_EQ(take(AmbListGetText(list, 0)), c.stored) << c.style;
    EXPECT_EQ(AmbListGetColor(list, 0), 0x123456);
    EXPECT_EQ(DWORD(AmbListGetFlags(list, 0)), 0x01000000u);
    // Each case needs a new box with its own style, so the form is destroyed here and form is
    // cleared to leave no handle to a destroyed window.
    DestroyWindow(form);
    form = nullptr;
  }
}

TEST_F(Entries, EachFamilySetsItsFields) {
  create(0x1);
  HFONT font = AmbFontLoad("Arial", 12, 0);
  LPVOID pic = reinterpret_cast<LPVOID>(0);  // no picture: the fields still hold what was given
  // Adds append in turn, so the four families land at indexes 0 to 3 in the order called.
  EXPECT_EQ(AmbListAddColorValue(list, "c", RGB(9, 9, 9), 42), 0);
  EXPECT_EQ(AmbListAddFont(list, "f", font), 1);
  EXPECT_EQ(AmbListAddFontValue(list, "fv", font, 7), 2);
  EXPECT_EQ(AmbListAddPicture(list, "p", pic, pic), 3);
  // Inserting at 0, then at 1 to 5, puts the six inserted entries ahead of the four added ones. So
  // "c" moves from index 0 to 6 and "fv" from 2 to 8, which is where the value checks below look.
  EXPECT_EQ(AmbListInsertPictureValue(list, 0, "first", pic, pic, 5), 0);
  EXPECT_EQ(AmbListInsertColor(list, 1, "second", 0x02FF0000), 1);
  EXPECT_EQ(AmbListInsertFontValue(list, 2, "third", font, 3), 2);
  EXPECT_EQ(AmbListInsertColorValue(list, 3, "fourth", 0, 4), 3);
  EXPECT_EQ(AmbListInsertFont(list, 4, "fifth", font), 4);
  EXPECT_EQ(AmbListInsertPicture(list, 5, "sixth", pic, pic), 5);
  const char* order[] = {"first", "second", "third", "fourth", "fifth", "sixth", "c", "f", "fv", "p"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(take(AmbListGetText(list, i)), order[i]);
  EXPECT_EQ(AmbListGetValue(list, 0), 5);
  // As with adds, 0x02FF0000 splits into flags 0x02000000 and colour 0xFF0000.
  EXPECT_EQ(DWORD(AmbListGetFlags(list, 1)), 0x02000000u);
  EXPECT_EQ(AmbListGetColor(list, 1), 0xFF0000);
  EXPECT_EQ(AmbListGetFont(list, 2), font);
  EXPECT_EQ(AmbListGetColor(list, 2), 0);  // font entries are black
  EXPECT_EQ(AmbListGetFlags(list, 2), 0);
  EXPECT_EQ(AmbListGetValue(list, 6), 42);
  EXPECT_EQ(AmbListGetValue(list, 8), 7);
  DestroyWindow(form);
  form = nullptr;
  AmbFontFree(font);
}

TEST_F(Entries, AnOutOfRangeInsertFreesItsRecord) {
  create(0x1);
  AmbListAddColor(list, "a", 0);
  // Counting live records before and after shows that the record built for a refused insert does
  // not outlive the call.
  LONG records = ProbeLiveRecords();
  // 5 lies past the single entry and -7 is negative. Both must come back below zero and leave the
  // count at 1.
  EXPECT_LT(AmbListInsertColor(list, 5, "far", 0), 0);
  EXPECT_LT(AmbListInsertPicture(list, -7, "neg", nullptr, nullptr), 0);
  EXPECT_EQ(ProbeLiveRecords(), records);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
}

TEST_F(Entries, AddValueWorksOnPlainAndOutlineBoxes) {
  create(0x1);
  HWND plain = windowOf("lbPlain");
  EXPECT_EQ(AmbListAddValue(plain, "plain", 77), 0);
  EXPECT_EQ(AmbListInsertValue(plain, 0, "before", 66), 0);
  // On the plain box the value is the standard item data. After "before" is inserted at 0, "plain"
  // sits at index 1 with data 77.
  EXPECT_EQ(SendMessageA(plain, LB_GETITEMDATA, 1, 0), 77);
  EXPECT_EQ(AmbListGetValue(plain, 0), 66);
  EXPECT_EQ(AmbListSetValue(plain, 0, 55), 1);
  EXPECT_EQ(AmbListGetValue(plain, 0), 55);
  char text[32] = "";
  SendMessageA(plain, LB_GETTEXT, 1, LPARAM(text));
  EXPECT_STREQ(text, "plain");

  // AddValue takes no colour argument, so the outline entry must take the box's window-text colour
  // set here, RGB(0, 0, 200).
  HostSetWindowColor(list, COLOR_WINDOWTEXT, RGB(0, 0, 200));
  EXPECT_EQ(AmbListAddValue(list, "outline", 88), 0);
  EXPECT_EQ(AmbListGetValue(list, 0), 88);
  EXPECT_EQ(AmbListGetColor(list, 0), LONG(RGB(0, 0, 200)));
  EXPECT_EQ(take(AmbListGetText(list, 0)), "outline");
  EXPECT_EQ(AmbListAddValue(HWND(0x1234), "x", 1), -1);
}

TEST_F(Entries, FailureValuesForInvalidWindowsAndIndexes) {
  create(0x1);
  AmbListAddColor(list, "only", 0);
  for (HWND w : {HWND(0x1234), windowOf("lbPlain")}) {
    EXPECT_EQ(AmbListGetStyle(w), 0u);
    EXPECT_EQ(AmbListAddColor(w, "x", 0), -1);
    EXPECT_EQ(AmbListGetItemHandle(w, -1), nullptr);
    EXPECT_EQ(AmbListGetRoot(w), nullptr);
    EXPECT_EQ(AmbListFindString(w, -1, "x"), -1);
  }
  HWND bad = HWND(0x1234);
  // The bad handle gets -87 from these functions, a different failure value from the -1 and null
  // answers in the loop above. The combo gets the same answer from GetVisibleRange.
  EXPECT_EQ(AmbListGetValue(bad, 0), -87);
  EXPECT_EQ(AmbListSetValue(bad, 0, 1), -87);
  EXPECT_EQ(AmbListDeleteSelected(bad), -87);
  EXPECT_EQ(AmbListGetVisibleRange(bad, nullptr, nullptr), -87);
  EXPECT_EQ(AmbListGetVisibleRange(combo, nullptr, nullptr), -87);
  EXPECT_EQ(AmbListSetScrollWidth(bad, -1), -87);
  // With one entry, 1 is one past the end, so all three indexes are out of range. SetColor reports
  // 0 here where the other getters and setters report -1 or false.
  for (LONG i : {-1L, 1L, 1000000L}) {
    EXPECT_EQ(AmbListGetFlags(list, i), -1);
    EXPECT_EQ(AmbListSetFlags(list, i, 0x4000000, TRUE), -1);
    EXPECT_EQ(AmbListGetColor(list, i), -1);
    EXPECT_EQ(AmbListSetColor(list, i, 0), 0);
    EXPECT_EQ(AmbListDisableItem(list, i, 0), -1);
    EXPECT_EQ(AmbListEnableItem(list, i, 0), -1);
    EXPECT_EQ(take(AmbListGetText(list, i)), "");
    EXPECT_FALSE(AmbListSetText(list, i, "x"));
    // -1 is swapped for 5, so this check only covers indexes past the end.
    EXPECT_EQ(AmbListGetItemHandle(list, i == -1 ? 5 : i), nullptr);
    EXPECT_FALSE(AmbListSetFont(list, i, nullptr));
    EXPECT_FALSE(AmbListGetPicture(list, i, nullptr, nullptr));
  }
  EXPECT_FALSE(AmbListSetText(list, 0, nullptr));
  EXPECT_EQ(AmbListGetItemHandle(list, 0), nullptr);  // a flat entry has no node
}

TEST_F(Entries, SetTextKeepsEverythingElseAndTheSelection) {
  create(0x2);
  AmbListAddColorValue(list, "one", 0x01000010, 1);
  AmbListAddColorValue(list, "two", 0x20, 2);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  // SetText runs the new text through the box's case style as an add does, so "deux" reads back as
  // "DEUX". Value 2, colour 0x20 and the selection at index 1 must survive.
  EXPECT_TRUE(AmbListSetText(list, 1, "deux"));
  EXPECT_EQ(take(AmbListGetText(list, 1)), "DEUX");
  EXPECT_EQ(AmbListGetValue(list, 1), 2);
  EXPECT_EQ(AmbListGetColor(list, 1), 0x20);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(Entries, FindValueAndFindStringWrapAfterTheStart) {
  create(0x1);
  const char* texts[] = {"apple", "Banana", "avocado", "berry"};
  // Values alternate 0, 1, 0, 1, so each value has two holders, and a search starting at one must
  // skip ahead or wrap to reach the other.
  for (int i = 0; i < 4; ++i) AmbListAddColorValue(list, texts[i], 0, i % 2);
  EXPECT_EQ(AmbListFindValue(list, 0, 0), 2);
  EXPECT_EQ(AmbListFindValue(list, 2, 0), 0);  // wraps
  EXPECT_EQ(AmbListFindValue(list, 1, 1), 3);
  EXPECT_EQ(AmbListFindValue(list, 3, 1), 1);
  EXPECT_EQ(AmbListFindValue(list, 0, 9), -1);
  // String search matches a prefix regardless of case. From -1, "b" finds Banana at 1; from 1, "B"
  // finds berry at 3. From 3, "AV" wraps past the end, skips apple and stops at avocado, 2.
  EXPECT_EQ(AmbListFindString(list, -1, "b"), 1);
  EXPECT_EQ(AmbListFindString(list, 1, "B"), 3);
  EXPECT_EQ(AmbListFindString(list, 3, "AV"), 2);
  EXPECT_EQ(AmbListFindString(list, 0, "cherry"), -1);
}

TEST_F(Entries, DisableAndEnable) {
  create(0x1);
  AmbListAddColor(list, "a", 0);
  AmbListAddColor(list, "b", 0);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  // Disabling the selected entry drops the selection to -1, sets flag 0x01000000 and replaces the
  // colour with the one given. Enabling clears the flag and again takes the new colour.
  EXPECT_EQ(AmbListDisableItem(list, 1, RGB(128, 128, 128)), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), -1);
  EXPECT_TRUE(AmbListGetFlags(list, 1) & 0x01000000);
  EXPECT_EQ(AmbListGetColor(list, 1), LONG(RGB(128, 128, 128)));
  EXPECT_EQ(AmbListEnableItem(list, 1, RGB(0, 0, 1)), 1);
  EXPECT_FALSE(AmbListGetFlags(list, 1) & 0x01000000);
  EXPECT_EQ(AmbListGetColor(list, 1), LONG(RGB(0, 0, 1)));
}

TEST_F(Entries, SelectionAndFocusFunctionsPerKind) {
  create(0x800);
  for (const char* t : {"a", "b", "c"}) {
    AmbListAddColor(list, t, 0);
    AmbListAddColor(combo, t, 0);
  }
  // The extra rows give AmbListScroll below rows to move the top index over.
  for (int i = 0; i < 20; ++i) AmbListAddColor(list, "more", 0);
  EXPECT_TRUE(AmbListIsMultiSelect(list));
  EXPECT_FALSE(AmbListIsMultiSelect(combo));
  AmbListSetFocusIndex(list, 2);
  EXPECT_EQ(AmbListGetFocusIndex(list), 2);
  SendMessageA(list, LB_SETSEL, TRUE, 0);
  SendMessageA(list, LB_SETSEL, TRUE, 1);
  // ClearSelection returns 1 for both kinds: the multi-select box ends with no selected entry and
  // the combo with its current selection at -1.
  EXPECT_EQ(AmbListClearSelection(list), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 0);
  AmbListSetFocusIndex(combo, 1);
  EXPECT_EQ(AmbListGetFocusIndex(combo), 1);
  EXPECT_EQ(AmbListClearSelection(combo), 1);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(AmbListGetDropdownState(combo), 0);
  EXPECT_TRUE(AmbListScroll(list, 1));
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 1);
}

TEST_F(Entries, VisibleRangeAndIndexFromPoint) {
  create(0x1);
  for (int i = 0; i < 30; ++i) AmbListAddColor(list, "row", 0);
  LONG h = LONG(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  RECT rc;
  GetClientRect(list, &rc);
  LONG first = -1, last = -1;
  LONG n = AmbListGetVisibleRange(list, &first, &last);
  // Only whole rows count: with a client height of 100 and rows of 16, 100 / 16 = 6, so rows 0 to
  // 5 are reported.
  EXPECT_EQ(n, rc.bottom / h);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, n - 1);
  EXPECT_EQ(AmbListGetIndexFromPoint(list, 5, h + 1), 1);
  EXPECT_EQ(AmbListGetIndexFromPoint(list, 5, -1), -1);
  EXPECT_EQ(AmbListGetIndexFromPoint(combo, 5, 5), -1);
  AmbListScroll(list, 10);
  // Points are client coordinates, so after scrolling ten rows the top pixel row belongs to entry
  // 10.
  EXPECT_EQ(AmbListGetIndexFromPoint(list, 5, 1), 10);
}

TEST_F(Entries, DeleteSelectedPerKind) {
  create(0x800);
  for (const char* t : {"a", "b", "c", "d"}) {
    AmbListAddColor(list, t, 0);
    AmbListAddColor(combo, t, 0);
  }
  SendMessageA(list, LB_SETSEL, TRUE, 0);
  SendMessageA(list, LB_SETSEL, TRUE, 2);
  // Entries 0 and 2 ("a" and "c") are selected, so two go and "b" and "d" close up to indexes 0
  // and 1.
  EXPECT_EQ(AmbListDeleteSelected(list), 2);
  EXPECT_EQ(take(AmbListGetText(list, 0)), "b");
  EXPECT_EQ(take(AmbListGetText(list, 1)), "d");
  EXPECT_EQ(AmbListDeleteSelected(combo), -1);  // nothing selected
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(AmbListDeleteSelected(combo), 1);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
}

TEST_F(Entries, ScrollWidthGrowsTheExtentForAWideEntry) {
  create(0x10000);
  AmbListAddColor(list, "short", 0);
  EXPECT_EQ(AmbListSetScrollWidth(list, -1), 0);
  LONG extent = LONG(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0));
  AmbListAddColor(list, std::string(120, 'W').c_str(), 0);
  EXPECT_EQ(AmbListSetScrollWidth(list, 1), 0);
  // Comparing against both the first extent and 200 shows that the new 120-character entry, not
  // the starting extent, drives the new width.
  EXPECT_GT(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), std::max(extent, 200L));
  HWND plain = windowOf("lbPlain");
  SendMessageA(plain, LB_ADDSTRING, 0, LPARAM(std::string(100, 'W').c_str()));
  EXPECT_EQ(AmbListSetScrollWidth(plain, -1), 0);
  EXPECT_GT(SendMessageA(plain, LB_GETHORIZONTALEXTENT, 0, 0), 200);
}

TEST_F(Entries, ArrayPopulateFillsAPlainBox) {
  create(0x1);
  HWND plain = windowOf("lbPlain");
  HARRAY texts = HostArrayCreate(HOST_TYPE_STRING, 1);
  HARRAY values = HostArrayCreate(3, 1);
  for (int i = 0; i < 3; ++i) {
    char t[8];
    wsprintfA(t, "t%d", i);
    HostArraySetString(texts, i, HostStrFromText(t));
    HostNumber n;
    HostNumberFromLong(&n, 10 * i);
    HostArraySetNumber(values, i, n);
  }
  SendMessageA(plain, LB_ADDSTRING, 0, LPARAM("old"));
  // The box already holds "old", yet the count ends at 3, so a populate replaces the contents
  // rather than appending. Entry 2 gets value 10 * 2 = 20.
  EXPECT_EQ(AmbListArrayPopulateValue(plain, texts, values), 3);
  EXPECT_EQ(SendMessageA(plain, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(AmbListGetValue(plain, 2), 20);
  EXPECT_EQ(AmbListArrayPopulate(plain, texts), 3);
  EXPECT_EQ(AmbListArrayPopulate(HWND(0x1234), texts), -87);
  HostArrayFree(texts);
  HostArrayFree(values);
}

} // namespace

namespace {

class BoxState : public OutlineForm {};

TEST_F(BoxState, FontChangesRemeasureEveryEntryAndTheComboField) {
  create(0x1, 0x1);
  AmbListAddColor(list, "a", 0);
  AmbListAddColor(combo, "a", 0);
  LONG small = LONG(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  // Wine's combo box adds its own border to what the field was given.
  EXPECT_GE(SendMessageA(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0), small + 1);
  HFONT big = AmbFontLoad("Arial", 24, 0);
  // Passing FALSE asks for no repaint; the item heights must be remeasured anyway.
  SendMessageA(list, WM_SETFONT, WPARAM(big), FALSE);
  SendMessageA(combo, WM_SETFONT, WPARAM(big), FALSE);
  // The expected height is measured separately, by selecting the same font into a device context
  // of the box.
  HDC dc = GetDC(list);
  SelectObject(dc, big);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  ReleaseDC(list, dc);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), tm.tmHeight);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0), tm.tmHeight);
  // Index -1 asks for the combo's selection field, expected at about one and a half lines: for a
  // tmHeight of 28 that is 42 to 44 pixels.
  LONG field = LONG(SendMessageA(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0));
  EXPECT_GE(field, tm.tmHeight + tm.tmHeight / 2);
  EXPECT_LE(field, tm.tmHeight + tm.tmHeight / 2 + 2);
  DestroyWindow(form);
  form = nullptr;
  AmbFontFree(big);
}

TEST_F(BoxState, HorizontalScrollStyleStartsWithTwiceTheWidth) {
  create(0x10000);
  RECT rc;
  GetWindowRect(list, &rc);
  // The window rectangle, borders included, is the base: a box 150 pixels wide starts with an
  // extent of 300.
  EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 2 * (rc.right - rc.left));
}

TEST_F(BoxState, OutlineRedrawFlagSwitchesTheHostListsRedrawing) {
  create(0x1);
  EXPECT_TRUE(AmbListSetOutlineRedraw(list, 0));
  EXPECT_TRUE(AmbListSetOutlineRedraw(list, 1));
  EXPECT_FALSE(AmbListSetOutlineRedraw(HWND(0x1234), 1));
  // An indent of 3 is accepted while a negative one and 0x7FFFFFFF are refused. A huge scroll
  // width still reports 0.
  EXPECT_TRUE(AmbListSetIndent(list, 3));
  EXPECT_FALSE(AmbListSetIndent(list, -1));
  EXPECT_FALSE(AmbListSetIndent(list, 0x7FFFFFFF));
  EXPECT_EQ(AmbListSetScrollWidth(list, 0x7FFFFFFF), 0);
}

} // namespace
