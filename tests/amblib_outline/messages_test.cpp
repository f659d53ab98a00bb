// The standard list and combo box messages answered on the records, the
// keyboard and mouse handling, and the notifications to the host.
#include <vector>

#include "support.h"

using namespace outlinetest;

namespace {

// Fixture helpers: fill appends each text as an entry with colour 0 through AmbListAddColor, and
// key sends a key-down followed by a key-up to the same window.
class Messages : public OutlineForm {
protected:
  void fill(HWND box, std::initializer_list<const char*> texts) {
    for (const char* t : texts) AmbListAddColor(box, t, 0);
  }
  void key(HWND w, UINT vk) {
    SendMessageA(w, WM_KEYDOWN, vk, 0);
    SendMessageA(w, WM_KEYUP, vk, 0);
  }
};

// Raw LB_ and CB_ messages, sent without the library calls, must still produce entries the library
// can read back; the expectations show the text stored in upper case under style 0x2.
TEST_F(Messages, AddStringSentDirectlyMakesAFullEntryInTheHostTextColour) {
  create(0x2);
  HostSetWindowColor(list, COLOR_WINDOWTEXT, RGB(10, 20, 30));
  // Inserting "first" at index 0 afterwards pushes "direct" to index 1, which is why the reads
  // below use index 1 for it.
  EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, LPARAM("direct")), 0);
  EXPECT_EQ(SendMessageA(list, LB_INSERTSTRING, 0, LPARAM("first")), 0);
  EXPECT_EQ(take(AmbListGetText(list, 1)), "DIRECT");
  // The entry's colour is the host's window text colour as it was set just before the string was
  // added.
  EXPECT_EQ(AmbListGetColor(list, 1), LONG(RGB(10, 20, 30)));
  char buffer[16] = "";
  EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 0, LPARAM(buffer)), 5);
  EXPECT_STREQ(buffer, "FIRST");
  EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 1, 0), 6);
  // Index 7 is past the two entries, so the length query fails with -1 instead of reading outside
  // the list.
  EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 7, 0), -1);
  EXPECT_EQ(SendMessageA(list, LB_SETITEMDATA, 1, 99), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), 99);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 5, 0), -1);
  EXPECT_EQ(SendMessageA(combo, CB_ADDSTRING, 0, LPARAM("c")), 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXTLEN, 0, 0), 1);
  EXPECT_EQ(SendMessageA(combo, CB_SETITEMDATA, 0, 5), 1);
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 0, 0), 5);
}

// Runs once for the single-selection style 0x1 and once for each of two styles that the test
// treats as multiple selection (any style other than 0x1).
TEST_F(Messages, DisabledEntriesAreNeverReportedSelected) {
  for (DWORD style : {0x1ul, 0x800ul, 0x01000001ul}) {
    create(style);
    fill(list, {"a", "b", "c", "d"});
    bool multi = style != 0x1;
    if (multi) {
      // Entries 0, 1 and 3 are selected, so once entry 1 is disabled exactly two selected entries
      // remain.
      for (int i : {0, 1, 3}) SendMessageA(list, LB_SETSEL, TRUE, i);
    } else {
      SendMessageA(list, LB_SETCURSEL, 1, 0);
    }
    // Disabling clears that entry's selection; select it again behind its back.
    AmbListDisableItem(list, 1, 0);
    // Sets the selection on entry 1 again by calling the box's current window procedure directly,
    // so the query below has to filter out the disabled entry itself.
    if (multi) CallWindowProcA(WNDPROC(GetWindowLongPtrA(list, GWLP_WNDPROC)), list, LB_SETSEL, TRUE, 1);
    else SendMessageA(list, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETSEL, 1, 0), 0) << style;
    // Index 9 lies past the four entries and gives -1, not 0.
    EXPECT_EQ(SendMessageA(list, LB_GETSEL, 9, 0), -1) << style;
    if (!multi) {
      EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), -1);
    } else {
      EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 2);
      // Every slot starts at -1, so the third slot still holding -1 shows that only two indexes
      // were written.
      int items[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
      EXPECT_EQ(SendMessageA(list, LB_GETSELITEMS, 8, LPARAM(items)), 2);
      EXPECT_EQ(std::vector<int>(items, items + 3), (std::vector<int>{0, 3, -1}));
      // A maximum of 1 truncates the answer to the first selected index, 0.
      EXPECT_EQ(SendMessageA(list, LB_GETSELITEMS, 1, LPARAM(items)), 1);
      EXPECT_EQ(items[0], 0);
    }
    DestroyWindow(form);
    form = nullptr;
  }
}

// LB_SELECTSTRING matches a case-insensitive prefix starting after the given index: from -1 "b"
// finds "beta" (1); from 1 "B" skips beta and finds "Bravo" (2); from 2 "al" wraps round to
// "Alpha" (0).
TEST_F(Messages, SelectStringMatchesAPrefixAfterTheStartAndWraps) {
  create(0x1);
  fill(list, {"Alpha", "beta", "Bravo", "charlie"});
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, WPARAM(-1), LPARAM("b")), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, 1, LPARAM("B")), 2);
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, 2, LPARAM("al")), 0);
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, 0, LPARAM("zulu")), -1);
  // A null search string matches nothing and returns -1.
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, 0, 0), -1);
}

// Only apple and apricot are shown, at indexes 0 and 1; avocado carries flag 0x02000000 and stays
// out of the search.
TEST_F(Messages, SelectStringInATreeWalksDisplayedEntriesInTreeOrder) {
  create(0x1);
  LPVOID root = AmbListGetRoot(list);
  LPVOID a = ProbeAppendChild(root, "apple", 0);
  LPVOID hidden = ProbeAppendChild(a, "avocado", 0x02000000);
  LPVOID b = ProbeAppendChild(root, "apricot", 0);
  ProbeShow(list, a, -1);
  ProbeShow(list, b, -1);
  (void)hidden;
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, WPARAM(-1), LPARAM("ap")), 0);
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, 0, LPARAM("a")), 1);  // skips the hidden child
  EXPECT_EQ(SendMessageA(list, LB_SELECTSTRING, 1, LPARAM("a")), 0);  // wraps
}

// Entries 5, 15, 25 and 35 read "target"; the rest read "row".
TEST_F(Messages, TypeAheadAndPagingMoveTheSelection) {
  create(0x1);
  for (int i = 0; i < 40; ++i) AmbListAddColor(list, i % 10 == 5 ? "target" : "row", 0);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  // Type-ahead starts from the current selection: T from 0 reaches 5, and T again reaches 15.
  SendMessageA(list, WM_KEYDOWN, 'T', 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 5);
  SendMessageA(list, WM_KEYDOWN, 'T', 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 15);
  // page is the number of entries the box shows at once and is the step PageDown and PageUp move
  // by.
  LONG page = AmbListGetVisibleRange(list, nullptr, nullptr);
  SendMessageA(list, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 15 + page);
  SendMessageA(list, WM_KEYDOWN, VK_PRIOR, 0);
  SendMessageA(list, WM_KEYDOWN, VK_PRIOR, 0);
  // One PageDown and two PageUps move from 15 to 15 - page, clamped at 0; with a page of 10 that
  // is 25, 15, then 5.
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), std::max(0L, 15 - page));
  for (int i = 0; i < 5; ++i) SendMessageA(list, WM_KEYDOWN, VK_NEXT, 0);
  // Five PageDowns from there run past the end and stop at the last entry, 39.
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 39);
}

// With no entries, type-ahead and paging must find nothing to select and add nothing.
TEST_F(Messages, KeysInAnEmptyBoxDoNothing) {
  create(0x800);
  for (UINT vk : {UINT('A'), UINT(VK_NEXT), UINT(VK_PRIOR)}) SendMessageA(list, WM_KEYDOWN, vk, 0);
  SendMessageA(combo, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), -1);
}

TEST_F(Messages, KeyUpPostsTheSelectMessageOnlyWithASelection) {
  create(0x1);
  fill(list, {"a", "b"});
  // Drains any 0x6003 already posted so the following counts start from zero.
  takePosted(list, 0x6003);
  SendMessageA(list, WM_KEYUP, VK_DOWN, 0);
  // Key-up with no current selection posts nothing.
  EXPECT_EQ(takePosted(list, 0x6003), 0);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SendMessageA(list, WM_KEYUP, VK_DOWN, 0);
  EXPECT_EQ(takePosted(list, 0x6003), 1);
}

// The combo's edit child has control id 1001; selecting an entry copies its text into the edit
// field.
TEST_F(Messages, ComboSelectionFillsTheEditFieldAndTellsTheHost) {
  create(0x1, 0x1);
  fill(combo, {"first", "second"});
  AmbListDisableItem(combo, 1, 0);
  HWND edit = GetDlgItem(combo, 1001);
  ASSERT_NE(edit, nullptr);
  char text[32] = "";
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "first");
  // Clears the host's message log so the 0x2006 counts below only see the selection changes this
  // test causes.
  HostClearMessages(combo);
  int id = GetDlgCtrlID(combo);
  // The selection-change notification goes through the form, which forwards it to the host as one
  // 0x2006 message.
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo));
  EXPECT_EQ(HostMessageCount(combo, 0x2006), 1);
  // A disabled entry shows no text and leaves no selection.
  CallWindowProcA(WNDPROC(GetWindowLongPtrA(combo, GWLP_WNDPROC)), combo, CB_SETCURSEL, 1, 0);
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo));
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(HostMessageCount(combo, 0x2006), 2);
  // Selecting by prefix fills the edit field again, just as CB_SETCURSEL does.
  EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, WPARAM(-1), LPARAM("f")), 0);
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "first");
}

// With combo style 0x100 a selection change leaves the user's typed text in the edit field.
TEST_F(Messages, ComboStyle100LeavesTheEditFieldAlone) {
  create(0x1, 0x100);
  fill(combo, {"first"});
  HWND edit = GetDlgItem(combo, 1001);
  SetWindowTextA(edit, "typed");
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), LPARAM(combo));
  char text[32] = "";
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ(text, "typed");
}

// In the combo, repeated B presses go from banana (1) on to blueberry (2).
TEST_F(Messages, ComboTypeAheadSelects) {
  create(0x1, 0x1);
  fill(combo, {"apple", "banana", "blueberry"});
  SendMessageA(combo, WM_KEYDOWN, 'B', 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  SendMessageA(combo, WM_KEYDOWN, 'B', 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(Messages, TabStopsAreCheckedAndKept) {
  create(0x1);
  // Accepted: a count with an array. Refused: a count of -1, a count with no array, and a count of
  // 0x40000000. A count of 0 with no array is accepted.
  int stops[] = {10, 20};
  EXPECT_TRUE(SendMessageA(list, LB_SETTABSTOPS, 2, LPARAM(stops)));
  EXPECT_FALSE(SendMessageA(list, LB_SETTABSTOPS, WPARAM(-1), LPARAM(stops)));
  EXPECT_FALSE(SendMessageA(list, LB_SETTABSTOPS, 3, 0));
  EXPECT_FALSE(SendMessageA(list, LB_SETTABSTOPS, 0x40000000, LPARAM(stops)));
  EXPECT_TRUE(SendMessageA(list, LB_SETTABSTOPS, 0, 0));
}

// Each query that writes into a caller's buffer returns -1 when that buffer is null.
TEST_F(Messages, NullBuffersAreRefused) {
  create(0x800);
  fill(list, {"a"});
  fill(combo, {"a"});
  SendMessageA(list, LB_SETSEL, TRUE, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETTEXT, 0, 0), -1);
  EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 0, 0), -1);
  EXPECT_EQ(SendMessageA(list, LB_GETSELITEMS, 5, 0), -1);
}

// build lists the parent at index 0 and the child at index 1 but not the grandchild, so the child
// shows a closed button; row holds entry 1's rectangle.
class Buttons : public OutlineForm {
protected:
  // A parent with a child and a flat entry, in a box with buttons.
  void build() {
    create(0x20000);
    LPVOID root = AmbListGetRoot(list);
    parent = ProbeAppendChild(root, "parent", 0);
    child = ProbeAppendChild(parent, "child", 0);
    grand = ProbeAppendChild(child, "grandchild", 0);
    ProbeShow(list, parent, -1);
    ProbeShow(list, child, -1);
    SendMessageA(list, LB_GETITEMRECT, 1, LPARAM(&row));
  }
  LPVOID parent = nullptr, child = nullptr, grand = nullptr;
  RECT row{};
};

TEST_F(Buttons, AClickOnAPlusBoxPostsItsIndexAndSelectsNothing) {
  build();
  // step = 8 x (ave / 2); the child (level 1) has its button at x(1).
  HDC dc = GetDC(list);
  SelectObject(dc, HFONT(SendMessageA(list, WM_GETFONT, 0, 0)));
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  ReleaseDC(list, dc);
  // For example, an average character width of 7 gives 7 / 2 = 3 and a step of 24, so the click
  // falls at x = 14, inside the first indentation step.
  int step = 8 * (tm.tmAveCharWidth / 2);
  int x = step / 2 + 2, y = row.top + (row.bottom - row.top) / 2;
  takePosted(list, 0x6009);
  // The button press is answered with 0 and does not change the selection.
  EXPECT_EQ(SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)), 0);
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  WPARAM index = 99;
  // The release posts 0x6009 with the clicked entry's index, 1, in wParam.
  EXPECT_EQ(takePosted(list, 0x6009, &index), 1);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), -1);
  // No 0x6003 is posted, because no entry was selected.
  EXPECT_EQ(takePosted(list, 0x6003), 0);
}

TEST_F(Buttons, ClicksBesideTheTextAreSwallowedAndOnTheTextSelect) {
  build();
  int y = row.top + 2;
  // Three pixels from the row's right edge is past the child's text, so the click is swallowed.
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.right - 3, y));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(row.right - 3, y));
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), -1);
  // The parent (level 0) has no button; its text starts at the left.
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 3));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(4, 3));
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
}

class Focus : public OutlineForm {};

// Under style 0x400, losing focus marks the selected entry with flag 0x10000000, and the next
// paint clears that mark.
TEST_F(Focus, KillFocusMarksOrClearsTheSelection) {
  create(0x400);
  AmbListAddColor(list, "a", 0);
  AmbListAddColor(list, "b", 0);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  int id = GetDlgCtrlID(list);
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(id, LBN_KILLFOCUS), LPARAM(list));
  EXPECT_TRUE(AmbListGetFlags(list, 1) & 0x10000000);
  paintNow(list);
  EXPECT_FALSE(AmbListGetFlags(list, 1) & 0x10000000);  // drawn once, then cleared
  DestroyWindow(form);
  form = nullptr;

  // Under style 0x200, losing focus clears the selection instead; the pump lets queued work finish
  // before the check.
  create(0x200);
  AmbListAddColor(list, "a", 0);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_KILLFOCUS), LPARAM(list));
  pump();
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), -1);
}

// Gaining focus sets flag 0x08000000 on the selected entry, and losing focus clears it again.
TEST_F(Focus, FirstFocusMarksTheSelectedEntryOrPutsTheCaret) {
  create(0x1);
  AmbListAddColor(list, "a", 0);
  AmbListAddColor(list, "b", 0);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SETFOCUS), LPARAM(list));
  EXPECT_TRUE(AmbListGetFlags(list, 1) & 0x08000000);
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_KILLFOCUS), LPARAM(list));
  EXPECT_FALSE(AmbListGetFlags(list, 1) & 0x08000000);
}

} // namespace

namespace {

class Records : public OutlineForm {};

// Whoever reads the properties finds the documented layouts.
TEST_F(Records, ThePropertiesHoldTheDocumentedRecords) {
  // The box's record is a local memory block of 44 bytes, eleven DWORDs, stored under the property
  // "AK:ChildLbx"; it is read here while locked.
  create(0x20000);
  auto* info = static_cast<DWORD*>(LocalLock(HLOCAL(GetPropA(list, "AK:ChildLbx"))));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(LocalSize(HLOCAL(GetPropA(list, "AK:ChildLbx"))), 44u);
  EXPECT_EQ(info[2], AmbListGetStyle(list));
  EXPECT_EQ(info[5], 8u);  // indentation with buttons
  EXPECT_EQ(LONG(info[9]), 0);
  SendMessageA(list, LB_SETTABSTOPS, 0, 0);
  // LB_SETTABSTOPS with a count of 0 changes slot 9 from 0 to -1.
  EXPECT_EQ(LONG(info[9]), -1);
  // State flag 0x0002 keeps the background from being erased.
  info[1] |= 0x0002;
  HDC dc = GetDC(list);
  EXPECT_EQ(SendMessageA(list, WM_ERASEBKGND, WPARAM(dc), 0), 1);
  // The flag is cleared again before the block is unlocked so that the box goes on erasing
  // normally.
  info[1] &= ~0x0002u;
  ReleaseDC(list, dc);
  LocalUnlock(HLOCAL(GetPropA(list, "AK:ChildLbx")));
  // The form gets its own record under "AK:ParentLbx", and its first DWORD is nonzero.
  auto* parent = static_cast<DWORD*>(LocalLock(HLOCAL(GetPropA(form, "AK:ParentLbx"))));
  ASSERT_NE(parent, nullptr);
  EXPECT_NE(parent[0], 0u);  // the form's previous procedure
  LocalUnlock(HLOCAL(GetPropA(form, "AK:ParentLbx")));
}

TEST_F(Records, ParentAnswersForItsOutlineBoxes) {
  create(0x1, 0x08000000);
  AmbListAddColor(list, "b", 0);
  AmbListAddColor(list, "a", 0);
  int id = GetDlgCtrlID(list);
  // WM_CHARTOITEM answered by the form returns -1, which leaves key handling to the box.
  EXPECT_EQ(SendMessageA(form, WM_CHARTOITEM, MAKEWPARAM('x', 0), LPARAM(list)), -1);
  // Item -1 compares as after everything.
  COMPAREITEMSTRUCT c{ODT_LISTBOX, UINT(id), list, UINT(-1), 0, 1, 0, 0};
  EXPECT_EQ(SendMessageA(form, WM_COMPAREITEM, WPARAM(id), LPARAM(&c)), 1);
  // Combo: the extended interface posts 0x6003 at close-up; the first focus
  // from outside moves on with WM_NEXTDLGCTL.
  int comboId = GetDlgCtrlID(combo);
  takePosted(combo, 0x6003);
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(comboId, CBN_CLOSEUP), LPARAM(combo));
  EXPECT_EQ(takePosted(combo, 0x6003), 1);
  takePosted(form, WM_NEXTDLGCTL);
  // The form returns 1 for the first focus notification and posts WM_NEXTDLGCTL.
  EXPECT_EQ(SendMessageA(form, WM_COMMAND, MAKEWPARAM(comboId, CBN_SETFOCUS), LPARAM(combo)), 1);
  EXPECT_EQ(takePosted(form, WM_NEXTDLGCTL), 1);
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(comboId, CBN_SETFOCUS), LPARAM(combo));
  EXPECT_EQ(takePosted(form, WM_NEXTDLGCTL), 0);  // once: the flag is set now
}

// Before the edit field is drawn, the form sets the selected entry's colour as the text colour,
// sets the combo's window colour as the background and returns a nonzero brush.
TEST_F(Records, TheEditFieldTakesTheSelectedEntrysColour) {
  create(0x1, 0x1);
  AmbListAddColor(combo, "red", RGB(200, 0, 0));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  HWND edit = GetDlgItem(combo, 1001);
  HDC dc = GetDC(edit);
  LRESULT brush = SendMessageA(form, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(edit));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(GetTextColor(dc), RGB(200, 0, 0));
  EXPECT_EQ(GetBkColor(dc), HostGetWindowColor(combo, COLOR_WINDOW));
  ReleaseDC(edit, dc);
}

} // namespace
