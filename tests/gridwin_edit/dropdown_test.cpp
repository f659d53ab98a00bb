// Drop-downs of the in-place editor: the window each kind gets (styles as
// a table), the button beside the editor, a list filled by the host and a
// choice going into the editor, the multi-line drop-down, and replacing a
// column's drop-down (TBLM_SETCELLKIND, TBLM_SETHOSTDROPDOWN).
#include "listinput.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Rows that fillList was asked to fill, in call order. makeKinds clears it, so a test sees only
// its own requests. AChoiceGoesIntoTheEditor expects {2} after the first drop and still one entry
// after the second, which shows the list is filled only once.
std::vector<LONG> g_requests;

// The styles the drop-down windows are created with (Wine's list and edit
// change their styles afterwards: WS_BORDER, an unneeded WS_VSCROLL).
DWORD g_createdStyle;
// A CBT hook that runs before each window on this thread is created. It reads the parent's class
// from the create struct and keeps the requested style only when the parent is the ":DropDown"
// pop-up, so the value is the style asked for at creation, before the window changes it. The
// parent buffer starts empty, so a window without a parent never matches. If several such children
// are created, the last one wins.
LRESULT CALLBACK recordCreation(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND) {
    auto* cs = reinterpret_cast<CBT_CREATEWNDA*>(lp)->lpcs;
    char parent[32] = "";
    if (cs->hwndParent) GetClassNameA(cs->hwndParent, parent, sizeof parent);
    if (!std::strcmp(parent, ":DropDown")) g_createdStyle = DWORD(cs->style);
  }
  // The hook returns the next hook's answer; a nonzero answer to HCBT_CREATEWND would stop the
  // window from being created.
  return CallNextHookEx(nullptr, code, wp, lp);
}
// Installed as the TBLH_DROPDOWNLIST hook by makeKinds. It records the row, finds the column's
// list with TBLM_GETDROPDOWN using the columnId the table passes, and appends three entries. The
// tests pick them by index: 0 is "Basel", 1 is "Lyon", 2 is "Porto".
LRESULT __stdcall fillList(UINT columnId, HWND table, LONG row) {
  g_requests.push_back(row);
  HWND list = HWND(SendMessageA(table, TBLM_GETDROPDOWN, columnId, 0));
  for (const char* s : {"Basel", "Lyon", "Porto"}) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(s));
  return 1;
}

// The window helpers search by class on every call, so each returns nullptr once the editor is
// closed. t, clip, parent and notes come from ListHost.
class DropDown : public ListHost {
 public:
  // Column 0 is kind 2 (a list), column 1 is kind 4 (a multi-line edit) and column 2 has no
  // drop-down; the last argument of columnInfo is the kind, as TBLM_GETCELLKIND confirms in the
  // styles test. extra3 goes only to column 0. g_requests is cleared after the hook is set, so
  // counts start at zero.
  void makeKinds(DWORD extra3 = 0) {
    std::vector<ColumnCreateInfo> cols = {columnInfo("List", 60, 40, TBLCF_VISIBLE | TBLCF_EDITABLE, 0, 2),
                                          columnInfo("Memo", 60, 200, TBLCF_VISIBLE | TBLCF_EDITABLE, 0, 4),
                                          columnInfo("Plain")};
    cols[0].extra3 = extra3;
    t = createTable(createRecord(listParams(TBLC_ACTIVATE), cols));
    ASSERT_TRUE(t);
    attach();
    setRange(t, 0, 20);
    send(t, TBLM_SETHOOK, TBLH_DROPDOWNLIST, fillList);
    g_requests.clear();
  }
  HWND frame() const { return FindWindowExA(clip, nullptr, "Halvik:Tab:Long", nullptr); }
  HWND edit() const { return frame() ? FindWindowExA(frame(), nullptr, "EDIT", nullptr) : nullptr; }
  // Returns nullptr when the editor has no button beside it, which is what option bit 0x400 gives
  // in OptionBits.
  HWND button() const { return frame() ? FindWindowExA(frame(), nullptr, ":DropDownBtn", nullptr) : nullptr; }
  // Returns 0 for a column without a drop-down, as ReplacingTheDropDown checks after kind 0.
  HWND dropDownOf(int column) { return HWND(send(t, TBLM_GETDROPDOWN, column)); }
  // Opens the editor on a cell with selection -1, -1; returns the table's answer, which is 1 when
  // the editor opened.
  LRESULT open(LONG row, LONG column) {
    TBLFOCUSCELL cell{row, column, -1, -1};
    return send(t, TBLM_SETFOCUSCELL, 0, &cell);
  }
  std::string editText() const {
    char buf[256] = "";
    GetWindowTextA(edit(), buf, sizeof buf);
    return buf;
  }
};

// Each case builds a one-column table with the given kind and extra column flags. It checks the
// drop-down's class, creation style, control ID and ":DropDown" parent, and that destroying the
// table destroys the drop-down too.
TEST_F(DropDown, WindowStylesPerKindAndFlags) {
  struct Case {
    LONG kind;
    DWORD flags;
    const char* cls;
    DWORD style;  // the bits below 0x01000000 besides WS_CHILD
    int id;
  };
  // The expected style is WS_CHILD OR'd with the case's bits. For example, kind 4 with flag 0x40
  // expects 0xA00044, the plain edit's 0x800044 plus WS_VSCROLL (0x200000); on a list, 0x40
  // likewise adds WS_VSCROLL. Lists get control ID 1, edits ID 2.
  const Case cases[] = {
      {2, 0, "ListBox", 0x800081, 1},
      {3, 0x80, "ListBox", 0x800083, 1},
      {2, 0x40, "ListBox", 0x800081 | WS_VSCROLL, 1},
      {4, 0, "Edit", 0x800044, 2},
      {4, 0x40, "Edit", 0xA00044, 2},
  };
  // The hook covers the whole loop on this thread only. g_createdStyle is reset per case, so a
  // case whose drop-down is never created under ":DropDown" reads 0.
  HHOOK hook = SetWindowsHookExA(WH_CBT, recordCreation, nullptr, GetCurrentThreadId());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    std::vector<ColumnCreateInfo> cols = {columnInfo("A", 60, 40, TBLCF_VISIBLE | TBLCF_EDITABLE | c.flags, 0, c.kind)};
    g_createdStyle = 0;
    t = createTable(createRecord(listParams(TBLC_ACTIVATE), cols));
    HWND dd = dropDownOf(0);
    ASSERT_TRUE(dd);
    char cls[32];
    GetClassNameA(dd, cls, sizeof cls);
    EXPECT_STREQ(cls, c.cls);
    EXPECT_EQ(g_createdStyle, WS_CHILD | c.style);
    EXPECT_EQ(GetDlgCtrlID(dd), c.id);
    char popup[32];
    GetClassNameA(GetParent(dd), popup, sizeof popup);
    EXPECT_STREQ(popup, ":DropDown");
    EXPECT_EQ(send(t, TBLM_GETCELLKIND, 0), c.kind);
    DestroyWindow(t);
    EXPECT_FALSE(IsWindow(dd));
  }
  UnhookWindowsHookEx(hook);
}

TEST_F(DropDown, AChoiceGoesIntoTheEditor) {
  makeKinds();
  ASSERT_EQ(open(2, 0), 1);
  ASSERT_TRUE(button());
  RECT e, b;
  GetWindowRect(edit(), &e);
  GetWindowRect(button(), &b);
  // The button's left edge meets the edit's right edge.
  EXPECT_EQ(e.right, b.left);  // beside the edit, inside the cell
  HWND list = dropDownOf(0);
  // A button press drops the list; fillList is called for the focus row 2.
  send(button(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(g_requests, std::vector<LONG>{2});  // the host filled it for the focus row
  EXPECT_TRUE(IsWindowVisible(GetParent(list)));
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(send(list, LB_GETCOUNT), 3);
  RECT popup;
  GetWindowRect(GetParent(list), &popup);
  RECT cell;
  GetWindowRect(frame(), &cell);
  EXPECT_EQ(popup.top, cell.bottom);
  // The pop-up sits right under the cell and is at most a quarter of the screen high: 192 pixels
  // on the 768-pixel screen asserted in WineFacts.
  EXPECT_LE(popup.bottom - popup.top, GetSystemMetrics(SM_CYSCREEN) / 4);
  notes.clear();
  send(list, LB_SETCURSEL, 2);
  // Imitates the list's own notification: control ID 1, as the styles table gives lists. The
  // pop-up copies "Porto" into the editor, hides, and reports the choice and the row edit as if it
  // had been typed.
  SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(1, LBN_SELCHANGE), LPARAM(list));
  EXPECT_EQ(editText(), "Porto");
  EXPECT_FALSE(IsWindowVisible(GetParent(list)));
  EXPECT_EQ(count(TBLN_DROPDOWNSELECT), 1);
  EXPECT_EQ(count(TBLN_ROWEDITED), 1);  // as if typed
  send(t, TBLM_COMMIT);
  EXPECT_EQ(rowText(t, 2, 0), "Porto");
  // Dropping again: the list is filled already, the editor's text is selected.
  open(3, 0);
  // Alt+Down drops the list again without calling fillList; then Down and Return pick the first
  // entry, "Basel".
  SendMessageA(edit(), WM_SYSKEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(g_requests.size(), 1u);
  EXPECT_TRUE(IsWindowVisible(list));
  SendMessageA(edit(), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(edit(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(editText(), "Basel");
  SendMessageA(edit(), WM_KEYDOWN, VK_F4, 0);
  EXPECT_TRUE(IsWindowVisible(list));
  send(t, TBLM_COMMIT);  // closing the editor closes the pop-up
  EXPECT_FALSE(IsWindowVisible(GetParent(list)));
}

// Without slot 19 the parent is asked with WM_USER + 1: the column's
// identifier and {table, focus row}.
WNDPROC g_parentProc;
// The wParam (column identifier) and row of each WM_USER + 1 that listRequests answered.
std::vector<std::pair<WPARAM, LONG>> g_parentRequests;
// Subclass procedure for the parent. It answers WM_USER + 1 with a nonzero lParam by reading the
// table and row from the TBLFETCHREQUEST, adding the single entry "Graz" to that column's list and
// returning 1; every other message goes to the saved procedure.
LRESULT CALLBACK listRequests(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 1 && lp) {
    auto* request = reinterpret_cast<TBLFETCHREQUEST*>(lp);
    g_parentRequests.push_back({wp, request->row});
    HWND list = HWND(SendMessageA(request->table, TBLM_GETDROPDOWN, wp, 0));
    SendMessageA(list, LB_ADDSTRING, 0, LPARAM("Graz"));
    return 1;
  }
  return CallWindowProcA(g_parentProc, w, msg, wp, lp);
}

// With the hook cleared to 0, the parent is asked instead. It is subclassed only around the F4
// press and restored before the checks. The request names column 0's identifier
// (TBL_COLUMN_ID_BASE) and row 4, and the list holds just the one entry.
TEST_F(DropDown, TheParentFillsTheListWithoutSlot19) {
  makeKinds();
  send(t, TBLM_SETHOOK, TBLH_DROPDOWNLIST, 0);
  g_parentProc = WNDPROC(SetWindowLongPtrA(parent, GWLP_WNDPROC, LONG_PTR(listRequests)));
  g_parentRequests.clear();
  open(4, 0);
  SendMessageA(edit(), WM_KEYDOWN, VK_F4, 0);
  SetWindowLongPtrA(parent, GWLP_WNDPROC, LONG_PTR(g_parentProc));
  ASSERT_EQ(g_parentRequests.size(), 1u);
  EXPECT_EQ(g_parentRequests[0].first, WPARAM(TBL_COLUMN_ID_BASE));
  EXPECT_EQ(g_parentRequests[0].second, 4);
  EXPECT_EQ(send(dropDownOf(0), LB_GETCOUNT), 1);
  EXPECT_TRUE(IsWindowVisible(dropDownOf(0)));
}

TEST_F(DropDown, OptionBits) {
  // All four option bits on column 0. The trailing comments name the bit each check covers: no
  // button, a read-only editor, the list shown at opening, and a choice that commits and closes
  // the editor. Index 1 is "Lyon".
  makeKinds(0x10 | 0x20 | 0x400 | 0x800);
  open(2, 0);
  EXPECT_FALSE(button());                                            // 0x400
  EXPECT_TRUE(GetWindowLongA(edit(), GWL_STYLE) & ES_READONLY);      // 0x20
  HWND list = dropDownOf(0);
  EXPECT_TRUE(IsWindowVisible(list));                                // 0x10
  send(list, LB_SETCURSEL, 1);
  SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(1, LBN_SELCHANGE), LPARAM(list));
  EXPECT_FALSE(frame());                                             // 0x800: committed
  EXPECT_EQ(rowText(t, 2, 0), "Lyon");
}

// Column 1's drop-down is a multi-line Edit. The first press shows it with the cell text "r2c1";
// the second hides it and hands its CRLF text back to the editor, and the commit stores that text.
TEST_F(DropDown, MultiLineDropDownGivesItsTextBack) {
  makeKinds();
  open(2, 1);
  HWND memo = dropDownOf(1);
  send(button(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_TRUE(IsWindowVisible(memo));
  char text[64] = "";
  GetWindowTextA(memo, text, sizeof text);
  EXPECT_STREQ(text, "r2c1");
  SetWindowTextA(memo, "line one\r\nline two");
  send(button(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_FALSE(IsWindowVisible(memo));
  EXPECT_EQ(editText(), "line one\r\nline two");
  send(t, TBLM_COMMIT);
  EXPECT_EQ(rowText(t, 2, 1), "line one\r\nline two");
}

// TBLM_SETCELLKIND goes to the column's window with the kind in lParam. Kind 4 creates an Edit,
// kind 0 destroys the drop-down, and kinds 5 and -1 are refused with 0. TBLM_SETHOSTDROPDOWN takes
// the host's own window as kind 5 and puts it under a ":DropDown" pop-up, refuses 0 and the table
// itself, and leaves the window alive when the table is destroyed, so the test destroys it.
TEST_F(DropDown, ReplacingTheDropDown) {
  makeKinds();
  HWND col = HWND(send(t, TBLM_GETCOLUMNWINDOW, 2));
  EXPECT_EQ(send(col, TBLM_SETCELLKIND, 0, 4), 1);
  EXPECT_EQ(send(t, TBLM_GETCELLKIND, 2), 4);
  HWND memo = dropDownOf(2);
  char cls[16];
  GetClassNameA(memo, cls, sizeof cls);
  EXPECT_STREQ(cls, "Edit");
  EXPECT_EQ(send(col, TBLM_SETCELLKIND, 0, 0), 1);
  EXPECT_FALSE(IsWindow(memo));
  EXPECT_EQ(send(t, TBLM_GETDROPDOWN, 2), 0);
  EXPECT_EQ(send(col, TBLM_SETCELLKIND, 0, 5), 0);  // kind 5 comes with the host's window
  EXPECT_EQ(send(col, TBLM_SETCELLKIND, 0, -1), 0);
  // The host's own window, taken into the pop-up and handed back.
  HWND mine = CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(send(col, TBLM_SETHOSTDROPDOWN, 0, mine), 1);
  EXPECT_EQ(send(t, TBLM_GETCELLKIND, 2), 5);
  EXPECT_EQ(HWND(send(t, TBLM_GETDROPDOWN, 2)), mine);
  char popup[32];
  GetClassNameA(GetParent(mine), popup, sizeof popup);
  EXPECT_STREQ(popup, ":DropDown");
  EXPECT_EQ(send(col, TBLM_SETHOSTDROPDOWN, 0, 0), 0);
  EXPECT_EQ(send(col, TBLM_SETHOSTDROPDOWN, 0, t), 0);
  DestroyWindow(t);
  EXPECT_TRUE(IsWindow(mine));  // still the host's
  DestroyWindow(mine);
}

} // namespace
