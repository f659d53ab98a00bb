// The header list box on a host-created form: rows with texts kept by the
// object, sorting by header clicks, the exports against the list view's
// own answers, and NULL or foreign objects.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "amblv.h"
#include "lvrecords.h"
#include "support.h"
#include "testhost.h"

using splittest::Form;
using splittest::pump;

namespace {

// A form with one custom item, lvA, of class AK:cListView; each fixture and the stored-block test
// build their windows from this description.
const char ListForm[] =
    "Form frmList\n"
    "  @rect = 0 0 400 300\n"
    "  Custom lvA\n"
    "    @class = AK:cListView\n"
    "    @rect = 10 10 300 200\n";

// Reads a sub-item's text straight from the list-view control with LVM_GETITEMTEXTA, not through
// the exports, so each check sees what the control itself answers. Only size characters are
// offered as cchTextMax, and the result ends at the first terminator the control writes: with size
// 5 and "a long label" that gives "a lo".
std::string itemText(HWND list, int index, int subItem, int size = 64) {
  std::vector<char> buffer(size_t(size) + 1, '#');
  LVITEMA item = {};
  item.iSubItem = subItem;
  item.pszText = buffer.data();
  item.cchTextMax = size;
  SendMessageA(list, LVM_GETITEMTEXTA, index, LPARAM(&item));
  return buffer.data();
}

// Each test gets a fresh form. The members start in declaration order and each one is built from
// the one before: the form, the host window of lvA, the object the host announced, the list view
// taken from that object, and the SysListView32 child inside the host.
struct ListView : ::testing::Test {
  Form f{ListForm};
  HWND host = f.window("lvA");
  CDlgHeaderLB* dlg = reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(host));
  CHeaderListBox* lv = AmbLVGetListView(dlg);
  HWND list = FindWindowExA(host, nullptr, "SysListView32", nullptr);

  // The members above cannot stop a test when they fail, so SetUp asserts all three before it
  // switches the control to report view and adds two 80-wide columns, "Name" then "Kind".
  void SetUp() override {
    ASSERT_TRUE(dlg);
    ASSERT_TRUE(lv);
    ASSERT_TRUE(list);
    SetWindowLongA(list, GWL_STYLE, GetWindowLongA(list, GWL_STYLE) | LVS_REPORT);
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 80;
    for (const char* name : {"Name", "Kind"}) {
      col.pszText = const_cast<char*>(name);
      // Index 9 lies past both columns; the tests rely on them ending up as column 0 and column 1,
      // in this order.
      SendMessageA(list, LVM_INSERTCOLUMNA, 9, LPARAM(&col));
    }
  }
  // Appends each row at the current count, so rows keep the order given. The label goes in through
  // AmbLVInsertItem, and a non-null second text goes into sub-item 1. ASSERT_GE returns only from
  // this helper, not from the test.
  void fill(const std::vector<std::pair<const char*, const char*>>& rows) {
    for (auto& r : rows) {
      LONG i = AmbLVInsertItem(lv, AmbLVGetItemCount(lv), r.first, -1, 0);
      ASSERT_GE(i, 0);
      if (r.second) AmbLVSetItem(lv, LVIF_TEXT, i, 1, r.second, 0, 0);
    }
  }
  // Takes the row count from the object but the texts from the control, so the order checked is
  // the one the control shows.
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (int i = 0; i < AmbLVGetItemCount(lv); ++i) out.push_back(itemText(list, i, 0));
    return out;
  }
};

TEST_F(ListView, TheListFillsTheHostWindow) {
  RECT client, inner;
  GetClientRect(host, &client);
  GetWindowRect(list, &inner);
  EXPECT_EQ(inner.right - inner.left, client.right);
  EXPECT_EQ(inner.bottom - inner.top, client.bottom);
  // Notifications from the list carry this shared ID; the WM_NOTIFY tests below use it as idFrom.
  EXPECT_EQ(GetDlgCtrlID(list), GetDlgCtrlID(host));
  // The host's outer size is set to 200 wide. The list only stays 200 wide if it tracks the host's
  // client area and the host has no frame of its own.
  SetWindowPos(host, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(list, &inner);
  EXPECT_EQ(inner.right - inner.left, 200);
}

// WM_SETREDRAW on the host window reaches the list: with redraw off a
// fill leaves the scroll bar alone, turning it on brings it up to date.
TEST_F(ListView, RedrawOffOnTheHostWindowHoldsTheListsScrollBar) {
  SendMessageA(host, WM_SETREDRAW, FALSE, 0);
  // 200 rows are meant to be more than one page, so the vertical range can only stay at 0 while
  // updates are held back.
  for (int i = 0; i < 200; ++i) AmbLVInsertItem(lv, i, "row", -1, 0);
  SCROLLINFO si = {sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  GetScrollInfo(list, SB_VERT, &si);
  EXPECT_EQ(si.nMax, 0);
  SendMessageA(host, WM_SETREDRAW, TRUE, 0);
  GetScrollInfo(list, SB_VERT, &si);
  EXPECT_GT(si.nMax, 0);
}

TEST_F(ListView, RowsKeepTheirTextsThroughMiddleDeletesAndInserts) {
  fill({{"a", nullptr}, {"b", nullptr}, {"c", nullptr}, {"d", nullptr}});
  // The texts follow their rows: once "b" is gone, "c" and "d" move up to rows 1 and 2 with their
  // own labels.
  EXPECT_TRUE(AmbLVDeleteItem(lv, 1));
  EXPECT_EQ(labels(), (std::vector<std::string>{"a", "c", "d"}));
  // The return value is the new row's index, here 0.
  EXPECT_EQ(AmbLVInsertItem(lv, 0, "top", -1, 0), 0);
  EXPECT_EQ(labels(), (std::vector<std::string>{"top", "a", "c", "d"}));
  // After the insert there are four rows, so index 4 is one past the last row, and -1 is no row at
  // all.
  EXPECT_FALSE(AmbLVDeleteItem(lv, 4));
  EXPECT_FALSE(AmbLVDeleteItem(lv, -1));
  // A negative position and a null label are both refused with -1, and no row is added.
  EXPECT_EQ(AmbLVInsertItem(lv, -1, "x", -1, 0), -1);
  EXPECT_EQ(AmbLVInsertItem(lv, 0, nullptr, -1, 0), -1);
  EXPECT_TRUE(AmbLVDeleteAllItems(lv));
  EXPECT_EQ(AmbLVGetItemCount(lv), 0);
}

// The control asks the object for the text, and the object copies it into the control's buffer:
// size 5 keeps four characters and a terminator, and size 1 keeps only the terminator.
TEST_F(ListView, TextsThroughSmallBuffersAreCut) {
  fill({{"a long label", nullptr}});
  EXPECT_EQ(itemText(list, 0, 0, 5), "a lo");
  EXPECT_EQ(itemText(list, 0, 0, 1), "");
}

TEST_F(ListView, SubItemsBeyondTheColumnsAreRefused) {
  fill({{"a", nullptr}});
  // Two columns: sub-items 0 and 1 only.
  EXPECT_FALSE(AmbLVSetItem(lv, LVIF_TEXT, 0, 1000000, "x", 0, 0));
  EXPECT_FALSE(AmbLVSetItem(lv, LVIF_TEXT, 0, -1, "x", 0, 0));
  EXPECT_FALSE(AmbLVSetItem(lv, LVIF_TEXT, 0, 0, nullptr, 0, 0));
  EXPECT_FALSE(AmbLVSetItem(lv, LVIF_TEXT, 7, 0, "x", 0, 0));
  // Sub-item 0 is the row's label, so setting it renames the row.
  EXPECT_TRUE(AmbLVSetItem(lv, LVIF_TEXT, 0, 0, "renamed", 0, 0));
  EXPECT_EQ(itemText(list, 0, 0), "renamed");
}

TEST_F(ListView, SortItemsByTheSetColumnAndOrderThenAHeaderClickFlips) {
  fill({{"pear", nullptr}, {"Apple", nullptr}, {"fig", nullptr}});
  EXPECT_EQ(AmbLVGetSortColumn(lv), -1);
  EXPECT_EQ(AmbLVGetSortOrder(lv), 0);
  EXPECT_TRUE(AmbLVSetSortColumn(lv, 0));
  EXPECT_TRUE(AmbLVSortItems(lv));
  EXPECT_EQ(labels(), (std::vector<std::string>{"Apple", "fig", "pear"}));
  // A LVN_COLUMNCLICK on column 0, built the way the list would send it and sent to the host.
  // Column 0 was set as the sort column, so it counts as the last sort: the click flips the order
  // to 1 and the rows come back reversed at once.
  NMLISTVIEW click = {};
  click.hdr = {list, UINT_PTR(GetDlgCtrlID(list)), UINT(LVN_COLUMNCLICK)};
  click.iItem = -1;
  click.iSubItem = 0;
  SendMessageA(host, WM_NOTIFY, click.hdr.idFrom, LPARAM(&click));
  EXPECT_EQ(AmbLVGetSortOrder(lv), 1);
  EXPECT_EQ(labels(), (std::vector<std::string>{"pear", "fig", "Apple"}));
  // Order 0 followed by another SortItems brings back the ascending order.
  EXPECT_TRUE(AmbLVSetSortOrder(lv, 0));
  AmbLVSortItems(lv);
  EXPECT_EQ(labels(), (std::vector<std::string>{"Apple", "fig", "pear"}));
}

TEST_F(ListView, ExportsAnswerAsTheListView) {
  fill({{"one", nullptr}, {"two", nullptr}, {"three", nullptr}});
  EXPECT_TRUE(AmbLVSetBkColor(lv, 0x102030));
  // The export's answer must equal the control's own LVM_GETBKCOLOR, and also the value that was
  // set.
  EXPECT_EQ(AmbLVGetBkColor(lv), LONG(SendMessageA(list, LVM_GETBKCOLOR, 0, 0)));
  EXPECT_EQ(AmbLVGetBkColor(lv), 0x102030);
  EXPECT_TRUE(AmbLVSetTextColor(lv, 0x0000FF));
  EXPECT_EQ(AmbLVGetTextColor(lv), 0x0000FF);
  EXPECT_TRUE(AmbLVSetTextBkColor(lv, 0x00FF00));
  EXPECT_EQ(AmbLVGetTextBkColor(lv), 0x00FF00);
  EXPECT_EQ(AmbLVGetItemCount(lv), 3);
  // Mask and value are both LVIS_SELECTED, so only the selection bit of row 1 is turned on.
  EXPECT_TRUE(AmbLVSetItemState(lv, 1, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(AmbLVGetItemState(lv, 1, LVIS_SELECTED), LVIS_SELECTED);
  EXPECT_EQ(AmbLVGetSelectedCount(lv), 1);
  // A start of -1 searches from the first row; row 1 is the only selected one.
  EXPECT_EQ(AmbLVGetNextItem(lv, -1, LVNI_SELECTED), 1);
  EXPECT_EQ(AmbLVFindItem(lv, -1, LVFI_STRING, "three"), 2);
  EXPECT_EQ(AmbLVFindItem(lv, -1, LVFI_STRING, "none"), -1);
  // A search from row 0 begins after it, and "T" matches "two" even though the case differs.
  EXPECT_EQ(AmbLVFindItem(lv, 0, LVFI_PARTIAL, "T"), 1);
  // Without LVFI_WRAP, a search that starts after the last row finds nothing. With the wrap it
  // goes round to row 0, and "ONE" still matches "one".
  EXPECT_EQ(AmbLVFindItem(lv, 2, LVFI_STRING, "one"), -1);
  EXPECT_EQ(AmbLVFindItem(lv, 2, LVFI_STRING | LVFI_WRAP, "ONE"), 0);
  RECT r = {};
  ASSERT_TRUE(AmbLVGetItemRect(lv, 2, &r, LVIR_LABEL));
  LONG flags = 0;
  // The centre of row 2's label rectangle must hit row 2 and report some non-zero hit flags.
  EXPECT_EQ(AmbLVHitTest(lv, (r.left + r.right) / 2, (r.top + r.bottom) / 2, &flags), 2);
  EXPECT_NE(flags, 0);
  POINT at = {};
  EXPECT_TRUE(AmbLVGetItemPosition(lv, 2, &at));
  EXPECT_EQ(at.y, r.top);
  EXPECT_GT(AmbLVGetStringWidth(lv, "wide"), 0);
  EXPECT_TRUE(AmbLVGetViewRect(lv, &r));
  // Whatever the control answers about the origin in this view, the export must return the same.
  EXPECT_EQ(AmbLVGetOrigin(lv, &at), BOOL(SendMessageA(list, LVM_GETORIGIN, 0, LPARAM(&at))));
  EXPECT_EQ(AmbLVGetTopIndex(lv), 0);
  EXPECT_GT(AmbLVGetCountPerPage(lv), 0);
  EXPECT_TRUE(AmbLVEnsureVisible(lv, 2, FALSE));
  EXPECT_EQ(AmbLVGetStyle(lv) & LVS_TYPEMASK, LVS_REPORT);
  // The style bit lands on the list window only; the host window's style is checked to stay
  // without it.
  EXPECT_TRUE(AmbLVSetStyle(lv, LVS_SINGLESEL, TRUE));
  EXPECT_NE(AmbLVGetStyle(lv) & LVS_SINGLESEL, 0);
  EXPECT_NE(GetWindowLongA(list, GWL_STYLE) & LVS_SINGLESEL, 0);
  EXPECT_EQ(GetWindowLongA(host, GWL_STYLE) & LVS_SINGLESEL, 0);
}

TEST_F(ListView, ClicksArePostedToTheFormWithTheirCodeIn16Bits) {
  // The queue is pumped first; the loop then takes one WM_COMMAND per code from the form's queue.
  pump();
  const UINT codes[] = {UINT(NM_CLICK), UINT(NM_DBLCLK), UINT(NM_RCLICK), UINT(NM_RDBLCLK)};
  for (UINT code : codes) {
    SCOPED_TRACE(code);
    NMITEMACTIVATE click = {};
    click.hdr = {list, UINT_PTR(GetDlgCtrlID(list)), code};
    SendMessageA(host, WM_NOTIFY, click.hdr.idFrom, LPARAM(&click));
    MSG msg;
    // Each click notification reaches the form as a posted WM_COMMAND. The low word is the host's
    // ID, the high word is the notification code cut to 16 bits, and lParam is the host window.
    // NM_CLICK is -2, so its high word is 0xFFFE.
    ASSERT_TRUE(PeekMessageA(&msg, f.form(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), WORD(GetDlgCtrlID(host)));
    EXPECT_EQ(HIWORD(msg.wParam), WORD(code));
    EXPECT_EQ(HWND(msg.lParam), host);
  }
}

TEST_F(ListView, AskedForATextWithoutABufferNothingIsWritten) {
  fill({{"label", nullptr}});
  char buffer[4] = {'#', '#', '#', '#'};
  NMLVDISPINFOA info = {};
  info.hdr = {list, UINT_PTR(GetDlgCtrlID(list)), UINT(LVN_GETDISPINFOA)};
  info.item.mask = LVIF_TEXT;
  // The lParam is the row's key, which is 0 for the only row here.
  info.item.lParam = 0;  // the only row's key
  // Sizes 0 and -1 come with a real buffer; the host must answer 0 and write nothing. After that a
  // null buffer with size 10 is tried, and all four '#' must survive the three requests.
  for (int size : {0, -1}) {
    info.item.pszText = buffer;
    info.item.cchTextMax = size;
    EXPECT_EQ(SendMessageA(host, WM_NOTIFY, info.hdr.idFrom, LPARAM(&info)), 0);
  }
  info.item.pszText = nullptr;
  info.item.cchTextMax = 10;
  SendMessageA(host, WM_NOTIFY, info.hdr.idFrom, LPARAM(&info));
  EXPECT_EQ(std::string(buffer, 4), "####");
}

// Copies the text out of the locked host string before freeing it, so each HSTRING handed out by a
// Get export is freed exactly once.
std::string hostText(HSTRING s) {
  std::string text = HostStrLock(s, nullptr);
  HostStrFree(s);
  return text;
}

TEST_F(ListView, ItemsAndColumnsComeBackWhole) {
  fill({{"first", nullptr}});
  std::string longText(1000, 'w');
  // The 1000-character text goes into sub-item 1 along with the value 77, which checks that texts
  // come back whole and not cut to a fixed buffer.
  ASSERT_TRUE(AmbLVSetItem(lv, LVIF_TEXT | LVIF_PARAM, 0, 1, longText.c_str(), 0, 77));
  HSTRING text = 0;
  LONG image = 5, value = 0;
  ASSERT_TRUE(AmbLVGetItem(lv, 0, 1, &text, &image, &value));
  EXPECT_EQ(hostText(text), longText);
  EXPECT_EQ(value, 77);
  ASSERT_TRUE(AmbLVGetItem(lv, 0, 0, &text, &image, &value));
  EXPECT_EQ(hostText(text), "first");
  // Row 1 does not exist and column 9 does not exist, so both of these reads fail.
  EXPECT_FALSE(AmbLVGetItem(lv, 1, 0, &text, &image, &value));
  EXPECT_TRUE(AmbLVSetColumn(lv, 1, LVCF_TEXT | LVCF_WIDTH, longText.c_str(), 0, 70));
  LONG format = -1, width = 0;
  ASSERT_TRUE(AmbLVGetColumn(lv, 1, &format, &width, &text));
  EXPECT_EQ(hostText(text), longText);
  EXPECT_EQ(width, 70);
  // A NULL text leaves the column's text alone.
  EXPECT_TRUE(AmbLVSetColumn(lv, 1, LVCF_TEXT | LVCF_WIDTH, nullptr, 0, 40));
  ASSERT_TRUE(AmbLVGetColumn(lv, 1, &format, &width, &text));
  EXPECT_EQ(hostText(text), longText);
  EXPECT_EQ(width, 40);
  EXPECT_FALSE(AmbLVGetColumn(lv, 9, &format, &width, &text));
}

TEST_F(ListView, NullOutPointersGiveTheFailureValue) {
  LONG n = 0;
  HSTRING s = 0;
  // Column 0 exists, so the two column calls can only fail on their null pointer. The row is added
  // before the rectangle and position calls for the same reason.
  EXPECT_FALSE(AmbLVGetItem(lv, 0, 0, nullptr, &n, &n));
  EXPECT_FALSE(AmbLVGetItem(lv, 0, 0, &s, nullptr, &n));
  EXPECT_FALSE(AmbLVGetColumn(lv, 0, &n, &n, nullptr));
  EXPECT_FALSE(AmbLVGetColumn(lv, 0, nullptr, &n, &s));
  fill({{"one", nullptr}});
  EXPECT_FALSE(AmbLVGetItemRect(lv, 0, nullptr, 0));
  EXPECT_FALSE(AmbLVGetItemPosition(lv, 0, nullptr));
  EXPECT_FALSE(AmbLVGetViewRect(lv, nullptr));
  EXPECT_FALSE(AmbLVGetOrigin(lv, nullptr));
  EXPECT_EQ(AmbLVGetStringWidth(lv, nullptr), 0);
  EXPECT_EQ(AmbLVFindItem(lv, -1, LVFI_STRING, nullptr), -1);
  // A null flags pointer gives -1, even for a point inside the list.
  EXPECT_EQ(AmbLVHitTest(lv, 1, 1, nullptr), -1);
}

TEST_F(ListView, NullAndForeignObjectsGiveTheFailureValueAndTheText) {
  // The debug output is captured, and every message box is answered with OK and recorded, so the
  // failure texts can be checked.
  amblibtest::DebugCapture debug;
  amblibtest::ModalAnswerer boxes(amblibtest::answerOk());
  // A null object gives -1, one box whose text names the export, and a line on the debug output.
  EXPECT_EQ(AmbLVGetBkColor(nullptr), -1);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_NE(boxes.seen[0].text.find("AmbLVGetBkColor()"), std::string::npos);
  EXPECT_NE(debug.joined().find("AmbLVGetBkColor() - Unable to retrieve background color.\n"), std::string::npos);
  // The host window's address where a list view is expected.
  auto* foreign = reinterpret_cast<CHeaderListBox*>(dlg);
  EXPECT_EQ(AmbLVScroll(foreign, 0, 10), FALSE);
  EXPECT_EQ(AmbLVInsertItem(foreign, 0, "x", -1, 0), -1);
  EXPECT_EQ(AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(lv)), nullptr);
  EXPECT_NE(debug.joined().find("AmbLVScroll() - Unable to scroll.\n"), std::string::npos);
  // The foreign calls add debug lines but no further boxes.
  EXPECT_EQ(boxes.seen.size(), 1u);
}

TEST(ListViewBlock, TheStoredBlockIsAppliedAtCreation) {
  // The outline exists before any window does. The serialized record, with a terminator added, is
  // stored as lvA's "AK:HeaderListBox" property so that creation can apply it.
  HOUTLINE outline = splittest::makeOutline(ListForm);
  SPropHeaderListBox rec;
  rec.m_columns.Add(new SHdrLBColumn("Name", 90, LVCFMT_LEFT));
  rec.m_columns.Add(new SHdrLBColumn("Size", 50, LVCFMT_RIGHT));
  rec.m_dwStyle = LVS_REPORT;
  rec.m_crBackground = 0x00E0E0E0;
  rec.m_nSortMode = SPropHeaderListBox::ByteOrder;
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  rec.Serialize(ar);
  ar.Close();
  std::vector<BYTE> bytes(file.GetData(), file.GetData() + file.GetLength());
  bytes.push_back(0);
  // The length is passed as a WORD, so the block with its terminator must stay under 65536 bytes.
  ASSERT_TRUE(HostSetStrProperty(outline, HostFindItem(outline, 0, "lvA"), "AK:HeaderListBox", bytes.data(),
                                 WORD(bytes.size())));
  HWND form = splittest::createForm(outline, "frmList", HOST_CREATE_RUNTIME);
  HWND host = HostWindowOfItem(outline, HostFindItem(outline, 0, "lvA"));
  CHeaderListBox* lv = AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(host)));
  HWND list = FindWindowExA(host, nullptr, "SysListView32", nullptr);
  ASSERT_TRUE(lv);
  EXPECT_EQ(AmbLVGetStyle(lv) & LVS_TYPEMASK, LVS_REPORT);
  // The record only asked for LVS_REPORT, yet LVS_SHAREIMAGELISTS is expected to be set after
  // creation.
  EXPECT_NE(AmbLVGetStyle(lv) & LVS_SHAREIMAGELISTS, 0);
  EXPECT_EQ(AmbLVGetBkColor(lv), 0x00E0E0E0);
  // Two header items and a width of 50 for column 1 come from the record's columns.
  EXPECT_EQ(SendMessageA(ListView_GetHeader(list), HDM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0), 50);
  const char* rows[][2] = {{"apple", "3"}, {"Zebra", "1"}, {"mango", "2"}};
  for (auto& r : rows) {
    LONG i = AmbLVInsertItem(lv, AmbLVGetItemCount(lv), r[0], -1, 0);
    EXPECT_TRUE(AmbLVSetItem(lv, LVIF_TEXT, i, 1, r[1], 0, 0));
  }
  // With two columns in the record, sub-item 2 is refused.
  EXPECT_FALSE(AmbLVSetItem(lv, LVIF_TEXT, 0, 2, "beyond", 0, 0));
  EXPECT_EQ(itemText(list, 2, 1), "2");
  // Byte order: 'Z' before the lower-case letters.
  AmbLVSetSortColumn(lv, 0);
  AmbLVSortItems(lv);
  EXPECT_EQ(itemText(list, 0, 0), "Zebra");
  EXPECT_EQ(itemText(list, 0, 1), "1");
  // The form's windows are destroyed before the outline's application is released.
  DestroyWindow(form);
  HostReleaseApp(outline);
}

} // namespace
