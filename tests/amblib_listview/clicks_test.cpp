// The header list box under real mouse input: header clicks sorting by
// each comparison mode, clicks on rows forwarded to the form, a label edit
// stored in the edited row; and the window made at design time.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "amblv.h"
#include "lvhost.h"
#include "lvrecords.h"
#include "support.h"
#include "testhost.h"

namespace {

const char ListForm[] =
    "Form frmList\n"
    "  @rect = 0 0 400 300\n"
    "  Custom lvA\n"
    "    @class = AK:cListView\n"
    "    @rect = 10 10 360 240\n";

// A report list with the columns Name and Kind, made from a stored block,
// holding the rows given (a NULL kind leaves the row short).
struct ClickForm {
  ClickForm(LONG sortMode, const std::vector<std::pair<const char*, const char*>>& rows, DWORD style = LVS_REPORT,
            LONG labelLimit = 0)
      : outline(splittest::makeOutline(ListForm)) {
    SPropHeaderListBox rec;
    rec.m_columns.Add(new SHdrLBColumn("Name", 120, LVCFMT_LEFT));
    rec.m_columns.Add(new SHdrLBColumn("Kind", 120, LVCFMT_LEFT));
    rec.m_dwStyle = style;
    rec.m_nSortMode = sortMode;
    rec.m_nLabelLimit = labelLimit;
    lvhost::storeBlock(outline, "lvA", "AK:HeaderListBox", rec);
    form = splittest::createForm(outline, "frmList", HOST_CREATE_RUNTIME);
    host = HostWindowOfItem(outline, HostFindItem(outline, 0, "lvA"));
    lv = AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(host)));
    list = FindWindowExA(host, nullptr, "SysListView32", nullptr);
    for (auto& r : rows) {
      LONG i = AmbLVInsertItem(lv, AmbLVGetItemCount(lv), r.first, -1, 0);
      if (r.second) AmbLVSetItem(lv, LVIF_TEXT, i, 1, r.second, 0, 0);
    }
    splittest::pump();
    HostClearMessages(form);
  }
  ~ClickForm() {
    DestroyWindow(form);
    HostReleaseApp(outline);
  }
  // A real click on the header's column: the release waits in the queue
  // while the header handles the press.
  void clickHeader(int column) {
    HWND header = ListView_GetHeader(list);
    RECT r;
    SendMessageA(header, HDM_GETITEMRECT, column, LPARAM(&r));
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageA(header, WM_LBUTTONUP, 0, at);
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    splittest::pump();
  }
  LPARAM rowPoint(int index) {
    RECT r = {LVIR_LABEL, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, index, LPARAM(&r));
    return MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2);
  }
  std::string text(int index, int column) {
    HSTRING s = 0;
    LONG image = 0, value = 0;
    if (!AmbLVGetItem(lv, index, column, &s, &image, &value)) return "(none)";
    std::string t = HostStrLock(s, nullptr);
    HostStrFree(s);
    return t;
  }
  std::vector<std::string> column(int c) {
    std::vector<std::string> out;
    for (int i = 0; i < AmbLVGetItemCount(lv); ++i) out.push_back(text(i, c));
    return out;
  }
  // Codes of the WM_COMMAND the form received from the list.
  std::vector<WORD> codes() {
    std::vector<WORD> out;
    LONG n = HostRecordedMessage(form, 0, nullptr, nullptr, nullptr);
    for (LONG i = 0; i < n; ++i) {
      UINT message = 0;
      WPARAM wParam = 0;
      LPARAM lParam = 0;
      HostRecordedMessage(form, i, &message, &wParam, &lParam);
      if (message != WM_COMMAND || HWND(lParam) != host) continue;
      EXPECT_EQ(LOWORD(wParam), WORD(GetDlgCtrlID(host)));
      out.push_back(HIWORD(wParam));
    }
    return out;
  }

  HOUTLINE outline;
  HWND form = nullptr, host = nullptr, list = nullptr;
  CHeaderListBox* lv = nullptr;
};

using Names = std::vector<std::string>;

TEST(ListViewClicks, HeaderClicksSortByModeAndFlipTheOrder) {
  struct Case {
    const char* what;
    LONG mode;
    std::vector<int> clicks;
    int column;  // the column whose texts are compared below
    Names expected;
    LONG order;
  };
  const Case cases[] = {
      {"bytes ascending", 1, {0}, 0, {"Zebra", "apple", "mango"}, 0},
      {"bytes, the same header twice", 1, {0, 0}, 0, {"mango", "apple", "Zebra"}, 1},
      {"case ignored ascending", 0, {0}, 0, {"apple", "mango", "Zebra"}, 0},
      {"case ignored, twice", 0, {0, 0}, 0, {"Zebra", "mango", "apple"}, 1},
      {"any other mode ignores case", 7, {0}, 0, {"apple", "mango", "Zebra"}, 0},
      {"a short row sorts as empty", 0, {1}, 0, {"Zebra", "mango", "apple"}, 0},
      {"another header sorts ascending", 0, {1, 1, 0}, 0, {"apple", "mango", "Zebra"}, 0},
      {"three clicks flip back", 1, {0, 0, 0}, 0, {"Zebra", "apple", "mango"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickForm f(c.mode, {{"apple", "b"}, {"Zebra", nullptr}, {"mango", "a"}});
    for (int column : c.clicks) f.clickHeader(column);
    EXPECT_EQ(f.column(c.column), c.expected);
    EXPECT_EQ(AmbLVGetSortColumn(f.lv), c.clicks.back());
    EXPECT_EQ(AmbLVGetSortOrder(f.lv), c.order);
  }
}

TEST(ListViewClicks, RowsKeepTheirTextsThroughSortsDeletesAndInserts) {
  ClickForm f(0, {{"c", "3"}, {"a", "1"}, {"d", "4"}, {"b", "2"}});
  f.clickHeader(0);
  EXPECT_EQ(f.column(1), (Names{"1", "2", "3", "4"}));
  ASSERT_TRUE(AmbLVDeleteItem(f.lv, 1));  // "b"
  ASSERT_EQ(AmbLVInsertItem(f.lv, 0, "e", -1, 0), 0);
  AmbLVSetItem(f.lv, LVIF_TEXT, 0, 1, "5", 0, 0);
  EXPECT_EQ(f.column(0), (Names{"e", "a", "c", "d"}));
  EXPECT_EQ(f.column(1), (Names{"5", "1", "3", "4"}));
  f.clickHeader(1);  // by Kind, ascending
  EXPECT_EQ(f.column(0), (Names{"a", "c", "d", "e"}));
  f.clickHeader(1);
  EXPECT_EQ(f.column(0), (Names{"e", "d", "c", "a"}));
}

// The four clicks reach the form once each, posted, with their code in 16
// bits and the host window's id and handle.
TEST(ListViewClicks, ClicksOnRowsAreForwardedToTheForm) {
  ClickForm f(0, {{"one", "1"}, {"two", "2"}});
  LPARAM at = f.rowPoint(1);
  PostMessageA(f.list, WM_LBUTTONUP, 0, at);
  SendMessageA(f.list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  splittest::pump();
  EXPECT_EQ(f.codes(), std::vector<WORD>{WORD(NM_CLICK)});
  EXPECT_EQ(AmbLVGetNextItem(f.lv, -1, LVNI_SELECTED), 1);
  SendMessageA(f.list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageA(f.list, WM_RBUTTONUP, 0, at);
  SendMessageA(f.list, WM_RBUTTONDOWN, MK_RBUTTON, at);
  splittest::pump();
  SendMessageA(f.list, WM_RBUTTONDBLCLK, MK_RBUTTON, at);
  splittest::pump();
  std::vector<WORD> got = f.codes();
  for (WORD code : {WORD(NM_CLICK), WORD(NM_DBLCLK), WORD(NM_RCLICK), WORD(NM_RDBLCLK)})
    EXPECT_EQ(std::count(got.begin(), got.end(), code), 1) << std::hex << code;
}

// After a sort the edited item's display index differs from its row's
// insertion order: the text goes to the item's own row, cut to the limit.
TEST(ListViewClicks, ALabelEditIsStoredInTheEditedRow) {
  ClickForm f(0, {{"pear", "p"}, {"fig", "f"}, {"apple", "a"}}, LVS_REPORT | LVS_EDITLABELS, 5);
  f.clickHeader(0);
  ASSERT_EQ(f.column(0), (Names{"apple", "fig", "pear"}));
  SetFocus(f.list);
  HWND edit = HWND(SendMessageA(f.list, LVM_EDITLABELA, 1, 0));
  ASSERT_TRUE(edit);
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 5);
  SetWindowTextA(edit, "grape");
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  splittest::pump();
  EXPECT_EQ(f.column(0), (Names{"apple", "grape", "pear"}));
  EXPECT_EQ(f.column(1), (Names{"a", "f", "p"}));
  // Escape keeps the old text.
  edit = HWND(SendMessageA(f.list, LVM_EDITLABELA, 2, 0));
  ASSERT_TRUE(edit);
  SetWindowTextA(edit, "plum");
  SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
  splittest::pump();
  EXPECT_EQ(f.text(2, 0), "pear");
}

// At design time the window is made without its block: the designer shows
// it; 0x600A fits the list to the window again.
TEST(ListViewDesign, MadeAtDesignTimeWithoutItsBlock) {
  HOUTLINE outline = splittest::makeOutline(ListForm);
  SPropHeaderListBox rec;
  rec.m_columns.Add(new SHdrLBColumn("Stored", 90, LVCFMT_LEFT));
  rec.m_crBackground = 0x00123456;
  ASSERT_TRUE(lvhost::storeBlock(outline, "lvA", "AK:HeaderListBox", rec));
  HWND form = splittest::createForm(outline, "frmList", 0);
  HWND host = HostWindowOfItem(outline, HostFindItem(outline, 0, "lvA"));
  ASSERT_TRUE(host);
  CHeaderListBox* lv = AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(host)));
  HWND list = FindWindowExA(host, nullptr, "SysListView32", nullptr);
  ASSERT_TRUE(lv && list);
  EXPECT_EQ(SendMessageA(ListView_GetHeader(list), HDM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_NE(AmbLVGetBkColor(lv), 0x00123456);
  MoveWindow(list, 0, 0, 20, 20, FALSE);
  SendMessageA(host, 0x600A, 0, 0);
  RECT client, inner;
  GetClientRect(host, &client);
  GetWindowRect(list, &inner);
  EXPECT_EQ(inner.right - inner.left, client.right);
  EXPECT_EQ(inner.bottom - inner.top, client.bottom);
  DestroyWindow(form);
  HostReleaseApp(outline);
}

} // namespace
