// The list-view combo box as a host drives it: its block, children and
// layout, dropping down below and above, each close-up reported once (8 to
// the form, 0x2006 to the combo), presses on the open list's scroll bar and
// header, the field's changes, and the list's own report.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "amblv.h"
#include "lvhost.h"
#include "lvrecords.h"
#include "support.h"
#include "testhost.h"

namespace {

const char ComboForm[] =
    "Form frmCombo\n"
    "  @rect = 0 0 420 400\n"
    "  DataField fldOther\n"
    "    @rect = 200 10 300 32\n"
    "  Custom cmb\n"
    "    @class = AK:cListViewDropDown\n"
    "    @rect = 10 40 170 62\n";

constexpr UINT HostClick = 0x2006;
constexpr UINT HostEdited = 0x2004;

// EnumThreadWindows: the "SysListView32" pop-up owned by the form.
struct PopupSearch {
  HWND owner;
  HWND found;
};
BOOL CALLBACK findPopup(HWND w, LPARAM search) {
  auto* s = reinterpret_cast<PopupSearch*>(search);
  char cls[32] = "";
  GetClassNameA(w, cls, sizeof cls);
  if (lstrcmpiA(cls, "SysListView32") || GetWindow(w, GW_OWNER) != s->owner) return TRUE;
  s->found = w;
  return FALSE;
}

// A form with a list-view combo box ("cmb") made at run time from a block
// with three columns and rows filled through the exports.
struct Combo {
  explicit Combo(SPropCmbHeaderLB* record = nullptr, int formTop = 0, int rows = 3)
      : outline(splittest::makeOutline(ComboForm)) {
    SPropCmbHeaderLB fallback;
    SPropCmbHeaderLB& r = record ? *record : fallback;
    if (!record) {
      r.m_listView.m_columns.Add(new SHdrLBColumn("Name", 120, LVCFMT_LEFT));
      r.m_listView.m_columns.Add(new SHdrLBColumn("City", 100, LVCFMT_LEFT));
      r.m_listView.m_columns.Add(new SHdrLBColumn("Code", 60, LVCFMT_RIGHT));
    }
    lvhost::storeBlock(outline, "cmb", "AK:CmbHeaderListBox", r);
    form = splittest::createForm(outline, "frmCombo", HOST_CREATE_RUNTIME);
    SetWindowPos(form, nullptr, 0, formTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    combo = HostWindowOfItem(outline, HostFindItem(outline, 0, "cmb"));
    other = HostWindowOfItem(outline, HostFindItem(outline, 0, "fldOther"));
    object = reinterpret_cast<CCmbHeaderLB*>(HostGetAnnouncedPointer(combo));
    lv = AmbLVCmbGetListView(object);
    PopupSearch search = {form, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), findPopup, LPARAM(&search));
    list = search.found;
    field = FindWindowExA(combo, nullptr, "Edit", nullptr);
    button = FindWindowExA(combo, nullptr, "AK:CmbBtn", nullptr);
    static const char* names[] = {"pear", "Apple", "fig", "kiwi", "date", "lime"};
    for (int i = 0; i < rows; ++i) {
      char name[32];
      wsprintfA(name, "%s%d", names[i % 6], i / 6);
      AmbLVInsertItem(lv, i, i < 6 ? names[i] : name, -1, i);
    }
    splittest::pump();
    HostClearMessages(form);
    HostClearMessages(combo);
  }
  ~Combo() {
    DestroyWindow(form);
    HostReleaseApp(outline);
  }

  // The codes of the WM_COMMAND the form received naming the combo.
  std::vector<WORD> codes() const {
    std::vector<WORD> out;
    LONG n = HostRecordedMessage(form, 0, nullptr, nullptr, nullptr);
    for (LONG i = 0; i < n; ++i) {
      UINT message = 0;
      WPARAM wParam = 0;
      LPARAM lParam = 0;
      HostRecordedMessage(form, i, &message, &wParam, &lParam);
      if (message == WM_COMMAND && HWND(lParam) == combo) {
        EXPECT_EQ(LOWORD(wParam), WORD(GetDlgCtrlID(combo)));
        out.push_back(HIWORD(wParam));
      }
    }
    return out;
  }
  int count(WORD code) const {
    int n = 0;
    for (WORD c : codes()) n += c == code;
    return n;
  }
  // Alt+Down in the field, as the user drops the list down.
  void dropDown() {
    SendMessageA(field, WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
    splittest::pump();
  }
  bool isOpen() const { return IsWindowVisible(list) != FALSE; }

  HOUTLINE outline;
  HWND form = nullptr, combo = nullptr, other = nullptr, list = nullptr, field = nullptr, button = nullptr;
  CCmbHeaderLB* object = nullptr;
  CHeaderListBox* lv = nullptr;
};

RECT clientOnScreen(HWND w) {
  RECT r;
  GetClientRect(w, &r);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A point on the screen in `w`'s client co-ordinates, as lParam.
LPARAM clientPoint(HWND w, int x, int y) {
  POINT p = {x, y};
  ScreenToClient(w, &p);
  return MAKELPARAM(p.x, p.y);
}

// A real click: the release waits in the queue for the press's own
// handling (a list view's or scroll bar's loop picks it up there).
void click(HWND w, LPARAM at) {
  PostMessageA(w, WM_LBUTTONUP, 0, at);
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
  splittest::pump();
}

TEST(ListViewCombo, ChildrenListAndBlockAtCreation) {
  SPropCmbHeaderLB r;
  r.m_combo.m_bEditable = 1;
  r.m_listView.m_columns.Add(new SHdrLBColumn("Only", 90, LVCFMT_LEFT));
  r.m_listView.m_crBackground = 0x00F0E0D0;
  Combo c(&r);
  ASSERT_TRUE(c.object && c.lv && c.list && c.field && c.button);
  EXPECT_FALSE(c.isOpen());
  EXPECT_EQ(GetWindow(c.list, GW_OWNER), c.form);
  RECT w;
  GetWindowRect(c.list, &w);
  EXPECT_EQ(w.right - w.left, 350);
  EXPECT_EQ(w.bottom - w.top, 250);
  // Report view from the record's constructor; the block's settings applied.
  EXPECT_EQ(AmbLVGetStyle(c.lv) & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_EQ(AmbLVGetBkColor(c.lv), 0x00F0E0D0);
  EXPECT_EQ(SendMessageA(ListView_GetHeader(c.list), HDM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(GetWindowLongA(c.field, GWL_STYLE) & ES_READONLY, 0);
  EXPECT_EQ(AmbLVGetItemCount(c.lv), 3);
  // The combo's address is no list view, nor the list's a combo.
  amblibtest::DebugCapture debug;
  EXPECT_EQ(AmbLVGetItemCount(reinterpret_cast<CHeaderListBox*>(c.object)), 0);
  EXPECT_EQ(AmbLVCmbGetListView(reinterpret_cast<CCmbHeaderLB*>(c.lv)), nullptr);
  EXPECT_NE(debug.joined().find("AmbLVCmbGetListView() - Unable to retrieve child ListView pointer.\n"),
            std::string::npos);
}

TEST(ListViewCombo, NullComboShowsTheMessageAndGivesNull) {
  amblibtest::DebugCapture debug;
  amblibtest::ModalAnswerer boxes(amblibtest::answerOk());
  EXPECT_EQ(AmbLVCmbGetListView(nullptr), nullptr);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_NE(boxes.seen[0].text.find("AmbLVCmbGetListView()"), std::string::npos);
}

TEST(ListViewCombo, TheFieldIsReadOnlyByDefaultAndTheButtonSitsAtTheRight) {
  Combo c;
  EXPECT_NE(GetWindowLongA(c.field, GWL_STYLE) & ES_READONLY, 0);
  RECT client, field, button;
  GetClientRect(c.combo, &client);
  GetWindowRect(c.field, &field);
  GetWindowRect(c.button, &button);
  MapWindowPoints(nullptr, c.combo, reinterpret_cast<POINT*>(&button), 2);
  int w = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(button.right, client.right);
  EXPECT_EQ(button.right - button.left, w);
  EXPECT_EQ(field.right - field.left, client.right - w + 1);
  EXPECT_EQ(field.bottom - field.top, client.bottom);
}

// The list opens below the field and keeps its size however often it
// drops down; near the screen's bottom it opens above.
TEST(ListViewCombo, OpensBelowKeepingItsSizeAndAboveNearTheBottom) {
  Combo c;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    c.dropDown();
    ASSERT_TRUE(c.isOpen());
    RECT w, field = clientOnScreen(c.combo);
    GetWindowRect(c.list, &w);
    EXPECT_EQ(w.right - w.left, 350);
    EXPECT_EQ(w.bottom - w.top, 250);
    EXPECT_EQ(w.top, field.bottom - 1);
    EXPECT_EQ(w.left, field.left);
    SendMessageA(c.list, WM_KEYDOWN, VK_ESCAPE, 1);
    splittest::pump();
  }
  EXPECT_EQ(c.count(CBN_DROPDOWN), 10);
  EXPECT_EQ(c.count(CBN_CLOSEUP), 10);

  Combo low(nullptr, GetSystemMetrics(SM_CYSCREEN) - 150);
  low.dropDown();
  ASSERT_TRUE(low.isOpen());
  RECT w, field = clientOnScreen(low.combo);
  GetWindowRect(low.list, &w);
  EXPECT_EQ(w.bottom, field.top - 1);
  EXPECT_EQ(w.bottom - w.top, 250);
}

TEST(ListViewCombo, RefusedFocusStillReportsTheDropDown) {
  Combo c;
  LONG old = HostTestSetFocusAnswer(0);
  c.dropDown();
  HostTestSetFocusAnswer(old);
  EXPECT_FALSE(c.isOpen());
  EXPECT_EQ(c.codes(), std::vector<WORD>{CBN_DROPDOWN});
}

// Every way the open list closes: the form hears 8 once, the combo's
// window 0x2006 once; the focus returns to the field unless it went to
// another window.
TEST(ListViewCombo, EachCloseUpIsReportedOnce) {
  struct Case {
    const char* what;
    void (*close)(Combo&);
    bool focusBack;
  };
  const Case cases[] = {
      {"Escape", [](Combo& c) { SendMessageA(c.list, WM_KEYDOWN, VK_ESCAPE, 1); }, true},
      {"Alt+Up", [](Combo& c) { SendMessageA(c.list, WM_SYSKEYDOWN, VK_UP, 0x20000000); }, true},
      {"a press outside",
       [](Combo& c) {
         RECT w;
         GetWindowRect(c.list, &w);
         SendMessageA(c.list, WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(c.list, w.right + 30, w.bottom + 5));
       },
       true},
      {"a click on a row",
       [](Combo& c) {
         RECT row = {LVIR_LABEL, 0, 0, 0};
         SendMessageA(c.list, LVM_GETITEMRECT, 1, LPARAM(&row));
         click(c.list, MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2));
       },
       true},
      {"the focus going to another window",
       [](Combo& c) {
         SetFocus(c.list);
         SetFocus(c.other);
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Combo c;
    c.dropDown();
    ASSERT_TRUE(c.isOpen());
    EXPECT_EQ(GetCapture(), c.list);
    k.close(c);
    splittest::pump();
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(c.count(CBN_CLOSEUP), 1);
    EXPECT_EQ(HostMessageCount(c.combo, HostClick), 1);
    EXPECT_NE(GetCapture(), c.list);
    if (k.focusBack)
      EXPECT_EQ(GetFocus(), c.field);
    else
      EXPECT_EQ(GetFocus(), c.other);
    // A closed list reports nothing more.
    SendMessageA(c.list, WM_KEYDOWN, VK_ESCAPE, 1);
    SendMessageA(c.list, WM_LBUTTONUP, 0, 0);
    splittest::pump();
    EXPECT_EQ(c.count(CBN_CLOSEUP), 1);
    EXPECT_EQ(HostMessageCount(c.combo, HostClick), 1);
  }
}

// A click on a row reaches the form as the combo's NM_CLICK, before the close-up.
TEST(ListViewCombo, AClickOnARowIsForwardedInTheCombosName) {
  Combo c;
  c.dropDown();
  RECT row = {LVIR_LABEL, 0, 0, 0};
  SendMessageA(c.list, LVM_GETITEMRECT, 2, LPARAM(&row));
  click(c.list, MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2));
  std::vector<WORD> got = c.codes();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], CBN_DROPDOWN);
  EXPECT_EQ(got[1], WORD(NM_CLICK));
  EXPECT_EQ(got[2], CBN_CLOSEUP);
  EXPECT_EQ(AmbLVGetNextItem(c.lv, -1, LVNI_SELECTED), 2);
}

// The open list's scroll bar and header work under its capture.
TEST(ListViewCombo, PressesOnTheScrollBarAndHeaderLeaveTheListOpen) {
  Combo c(nullptr, 0, 60);
  c.dropDown();
  ASSERT_TRUE(c.isOpen());
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(GetScrollBarInfo(c.list, OBJID_VSCROLL, &bar));
  ASSERT_FALSE(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2;
  int y = bar.rcScrollBar.bottom - GetSystemMetrics(SM_CYVSCROLL) / 2;  // the down arrow
  click(c.list, clientPoint(c.list, x, y));
  EXPECT_EQ(AmbLVGetTopIndex(c.lv), 1);
  EXPECT_TRUE(c.isOpen());
  EXPECT_EQ(GetCapture(), c.list);

  HWND header = ListView_GetHeader(c.list);
  RECT first;
  ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, 0, LPARAM(&first)));
  LPARAM onHeader = MAKELPARAM(first.left + 10, (first.top + first.bottom) / 2);
  PostMessageA(header, WM_LBUTTONUP, 0, onHeader);
  POINT at = {first.left + 10, (first.top + first.bottom) / 2};
  MapWindowPoints(header, c.list, &at, 1);
  SendMessageA(c.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  splittest::pump();
  EXPECT_EQ(AmbLVGetSortColumn(c.lv), 0);
  HSTRING text = 0;
  LONG image = 0, value = 0;
  ASSERT_TRUE(AmbLVGetItem(c.lv, 0, 0, &text, &image, &value));
  EXPECT_STREQ(HostStrLock(text, nullptr), "Apple");
  HostStrFree(text);
  EXPECT_TRUE(c.isOpen());
  EXPECT_EQ(GetCapture(), c.list);
  EXPECT_EQ(c.count(CBN_CLOSEUP), 0);
  SendMessageA(c.list, WM_KEYDOWN, VK_ESCAPE, 1);
  splittest::pump();
}

TEST(ListViewCombo, TypingInAnEditableFieldReportsEachChange) {
  SPropCmbHeaderLB r;
  r.m_combo.m_bEditable = 1;
  Combo c(&r);
  HostSetEditFlag(c.combo, FALSE);
  SendMessageA(c.field, WM_CHAR, 'a', 1);
  SendMessageA(c.field, WM_CHAR, 'b', 1);
  splittest::pump();
  char text[16] = "";
  GetWindowTextA(c.combo, text, sizeof text);
  EXPECT_STREQ(text, "ab");
  EXPECT_EQ(c.count(0x300), 2);
  EXPECT_EQ(HostMessageCount(c.combo, HostEdited), 2);
  EXPECT_EQ(HostGetEditFlag(c.combo), TRUE);
}

// Nothing in the list sends -101 as a command; when something does, the
// list's window text goes into the field and the form hears 0xFF9B.
TEST(ListViewCombo, TheListsReportCopiesItsTextIntoTheField) {
  Combo c;
  SetWindowTextA(c.list, "chosen row");
  SendMessageA(c.combo, WM_COMMAND, MAKEWPARAM(0, 0xFF9B), LPARAM(c.list));
  splittest::pump();
  char text[32] = "";
  GetWindowTextA(c.field, text, sizeof text);
  EXPECT_STREQ(text, "chosen row");
  EXPECT_EQ(c.count(0xFF9B), 1);
  // Dropping down hands the field's text to the list.
  SetWindowTextA(c.field, "typed");
  c.dropDown();
  GetWindowTextA(c.list, text, sizeof text);
  EXPECT_STREQ(text, "typed");
  SendMessageA(c.list, WM_KEYDOWN, VK_ESCAPE, 1);
  splittest::pump();
}

TEST(ListViewCombo, AnUnknownColourTypeIsNamed) {
  Combo c;
  amblibtest::DebugCapture debug;
  HDC dc = GetDC(c.combo);
  SendMessageA(c.combo, 0x0019, WPARAM(dc), MAKELPARAM(0, 9));
  ReleaseDC(c.combo, dc);
  EXPECT_NE(debug.joined().find("CComboCtrl::OnCtlColor() - Unknown Win32 CtlColor code."), std::string::npos);
}

} // namespace
