// The cell-type definition dialogs, driven the way a person would: a CBT
// hook starts a script in the dialog's own message loop and answers the
// "Seeker" boxes, recording their texts.
#include "host.h"
#include "dialogdriver.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// g_boxes holds the text of each Seeker box in order, g_answers queues the replies, g_script is
// what runs inside the next Define dialog, and g_dialogSeen limits it to one start.
std::vector<std::string> g_boxes;
std::vector<int> g_answers;  // for the boxes in turn; IDOK when none is left
std::function<void(HWND)> g_script;
bool g_dialogSeen;

void CALLBACK runScript(HWND dialog, UINT, UINT_PTR id, DWORD) {
  // The timer is killed first so the script runs once; the script is copied so it stays alive even
  // if g_script is replaced while it runs.
  KillTimer(dialog, id);
  auto script = g_script;
  if (script) script(dialog);
}

LRESULT CALLBACK cbt(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE && IsThisThreadsWindow(HWND(wp))) {
    HWND w = HWND(wp);
    char title[64] = "";
    GetWindowTextA(w, title, sizeof title);
    if (!std::strcmp(title, "Seeker")) {
      char text[256] = "";
      GetDlgItemTextA(w, 0xFFFF, text, sizeof text);
      g_boxes.push_back(text);
      int answer = IDOK;
      // Replies are taken from the front of the queue, and IDOK once it is empty.
      if (!g_answers.empty()) answer = g_answers.front(), g_answers.erase(g_answers.begin());
      // Posted rather than sent, so the box closes from its own loop after the activation ends.
      PostMessageA(w, WM_COMMAND, answer, 0);
    } else if (!std::strncmp(title, "Define", 6) && !g_dialogSeen) {
      // The dialog is activated again each time a Seeker box closes; the flag keeps the script
      // from starting a second time.
      g_dialogSeen = true;
      SetTimer(w, 77, 1, runScript);
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// Title, checked value and unchecked value, each NUL-terminated, plus the literal's own final NUL:
// 10 bytes.
const char kCheck[] = "Paid\0Y\0N\0";
const char kNoValue[] = "You must specify a database value.";
const char kNoButton[] = "You must specify at least one push button.";
const char kDuplicate[] =
    "Duplicate radio buttons are not allowed. The radion button name and database value must be unique.";

class Dialogs : public TableHost {
 public:
  HWND t = nullptr;
  HHOOK hook = nullptr;

  void SetUp() override {
    TableHost::SetUp();
    // hostrt.dll provides the window class the definition dialogs are built from.
    LoadLibraryA("hostrt.dll");
    ShowWindow(parent, SW_SHOW);
    hook = SetWindowsHookExA(WH_CBT, cbt, nullptr, GetCurrentThreadId());
    g_boxes.clear();
    g_answers.clear();
    g_dialogSeen = false;
  }
  void TearDown() override {
    UnhookWindowsHookEx(hook);
    // The script may capture a finished test's locals, so it is dropped here.
    g_script = nullptr;
    TableHost::TearDown();
  }
  // Column 0 plain (capacity 3), column 1 a check box.
  void make(WORD view = TBL_VIEW_FORM) {
    std::vector<ColumnCreateInfo> cols = {columnInfo("Code", 60, 3), columnInfo("Paid")};
    cols[1].columnFlags |= TBLCF_CHECKBOX;
    cols[1].valueData = kCheck;
    cols[1].valueDataLength = sizeof kCheck;
    TableCreateParams p = listParams(TBLC_ACTIVATE);
    p.viewType = view;
    t = createTable(createRecord(p, cols));
    ASSERT_TRUE(t);
    setRange(t, 0, 5);
    send(t, TBLM_SETFOCUSROW, 0, 0);
    // Only notifications sent by the definition itself are counted afterwards.
    notes.clear();
  }
  LRESULT define(UINT msg, int column, std::function<void(HWND)> script) {
    g_script = std::move(script);
    g_dialogSeen = false;
    // The send returns only once the dialog is closed, so the script has run by the time the
    // result is read.
    return send(t, msg, column);
  }
  std::string data(int column) {
    // The length is asked for first; a length of 0 gives an empty string and no read.
    LRESULT n = send(t, TBLM_GETCELLTYPEDATALENGTH, column);
    std::string out(size_t(n), '\0');
    if (n) send(t, TBLM_GETCELLTYPEDATA, column, out.data());
    return out;
  }
};

void setText(HWND d, int id, const char* s) { SetDlgItemTextA(d, id, s); }
// Sends the BN_CLICKED notification a real click would send, carrying the control's handle.
void click(HWND d, int id) { SendMessageA(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(d, id))); }
std::string textOf(HWND d, int id) {
  char s[128] = "";
  GetDlgItemTextA(d, id, s, sizeof s);
  return s;
}

TEST_F(Dialogs, CheckBoxValidationAndValueBytes) {
  make();
  struct Case {
    const char* on;
    const char* off;
    std::vector<std::string> boxes;
    LRESULT result;
  };
  // An empty checked or unchecked value is refused with kNoValue and the script cancels, answering
  // 0 with no change; the third case is accepted, answering 1 with one TBLN_CELLTYPECHANGED.
  const Case cases[] = {
      {"", "N", {kNoValue}, 0},
      {"Y", "", {kNoValue}, 0},
      {"YES", "NO", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on);
    g_boxes.clear();
    notes.clear();
    LRESULT r = define(TBLM_DEFINECHECKBOX, 0, [&](HWND d) {
      setText(d, 10005, "Done");
      setText(d, 10007, c.on);
      setText(d, 10009, c.off);
      click(d, IDOK);
      // The refusal box was answered while click ran; if the dialog is still open, OK was refused.
      if (IsWindow(d) && !g_boxes.empty()) click(d, IDCANCEL);  // refused: give up
    });
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(g_boxes, c.boxes);
    EXPECT_EQ(count(TBLN_CELLTYPECHANGED), c.result);
  }
  // Only the accepted case is stored: Done, YES and NO, each NUL-terminated, plus a closing NUL
  // make 13 bytes.
  EXPECT_EQ(data(0), std::string("Done\0YES\0NO\0\0", 13));
  EXPECT_TRUE(send(HWND(send(t, TBLM_GETCOLUMNWINDOW, 0)), TBLM_QUERYCOLFLAGS, 0, TBLCF_CHECKBOX));
  EXPECT_EQ(send(t, TBLM_GETCELLTYPEEXTRA, 0), 0);
}

TEST_F(Dialogs, CheckBoxStartsFromTheColumnAndLimitsValues) {
  make();
  std::vector<std::string> seen;
  LRESULT limit = 0;
  LRESULT r = define(TBLM_DEFINECHECKBOX, 1, [&](HWND d) {
    for (int id : {10003, 10005, 10007, 10009}) seen.push_back(textOf(d, id));
    limit = SendDlgItemMessageA(d, 10007, EM_GETLIMITTEXT, 0, 0);
    CheckDlgButton(d, 10010, BST_CHECKED);
    click(d, IDOK);
  });
  EXPECT_EQ(r, 1);
  // The fields start from the column: its name and kCheck's title, both Paid, then Y and N.
  EXPECT_EQ(seen, (std::vector<std::string>{"Paid", "Paid", "Y", "N"}));
  EXPECT_EQ(limit, 40);
  // Checking box 10010 stored TBLCF_IGNORECASE on the column.
  EXPECT_TRUE(send(HWND(send(t, TBLM_GETCOLUMNWINDOW, 1)), TBLM_QUERYCOLFLAGS, 0, TBLCF_IGNORECASE));
  // A column holding three bytes takes values of three characters at most.
  define(TBLM_DEFINECHECKBOX, 0, [&](HWND d) {
    limit = SendDlgItemMessageA(d, 10009, EM_GETLIMITTEXT, 0, 0);
    click(d, IDCANCEL);
  });
  EXPECT_EQ(limit, 3);
}

TEST_F(Dialogs, CancelChangesNothing) {
  make();
  std::string before = data(1);
  EXPECT_EQ(define(TBLM_DEFINECHECKBOX, 1, [](HWND d) {
              setText(d, 10007, "X");
              click(d, IDCANCEL);
            }), 0);
  EXPECT_EQ(data(1), before);
  EXPECT_EQ(count(TBLN_CELLTYPECHANGED), 0);
}

TEST_F(Dialogs, OnlyFormViewsOfActiveTables) {
  make(TBL_VIEW_LIST);
  // In a list view neither message opens a dialog and both answer 0; the radio-group call also
  // names column 9, which does not exist.
  EXPECT_EQ(define(TBLM_DEFINECHECKBOX, 1, [](HWND d) { click(d, IDOK); }), 0);
  EXPECT_FALSE(g_dialogSeen);
  EXPECT_EQ(define(TBLM_DEFINERADIOGROUP, 9, [](HWND d) { click(d, IDOK); }), 0);
  EXPECT_FALSE(g_dialogSeen);
}

// Without the dialog's class the dialog cannot be made: the box says so.
TEST_F(Dialogs, ADialogThatCannotBeMadeIsReported) {
  make();
  HMODULE hostrt = GetModuleHandleA("hostrt.dll");
  WNDCLASSA wc;
  ASSERT_TRUE(GetClassInfoA(hostrt, "ZQCtrlBorDialog", &wc));
  ASSERT_TRUE(UnregisterClassA("ZQCtrlBorDialog", hostrt));
  EXPECT_EQ(define(TBLM_DEFINECHECKBOX, 1, [](HWND d) { click(d, IDOK); }), 0);
  wc.lpszClassName = "ZQCtrlBorDialog";
  // Registered again so that later tests in the process can still make the dialog.
  RegisterClassA(&wc);
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Unable to create window."});
  EXPECT_FALSE(g_dialogSeen);
}

TEST_F(Dialogs, RadioGroupValidationAndValueBytes) {
  make();
  bool applyEnabled = false, applyStartsDisabled = false;
  // Apply (10010) starts disabled and is enabled by typing a button name; OK with no button gives
  // kNoButton, and with box 10014 checked, "small" clashes with "Small", giving kDuplicate.
  LRESULT r = define(TBLM_DEFINERADIOGROUP, 0, [&](HWND d) {
    applyStartsDisabled = !IsWindowEnabled(GetDlgItem(d, 10010));
    click(d, IDOK);  // no buttons yet
    setText(d, 10004, "Size");
    setText(d, 10008, "Small");
    applyEnabled = IsWindowEnabled(GetDlgItem(d, 10010));
    setText(d, 10006, "S");
    click(d, 10010);
    click(d, 10009);  // New
    setText(d, 10008, "small");
    setText(d, 10006, "x");
    CheckDlgButton(d, 10014, BST_CHECKED);
    click(d, 10010);  // refused: same label without case
    CheckDlgButton(d, 10014, BST_UNCHECKED);
    click(d, 10010);  // accepted
    click(d, 10009);
    setText(d, 10008, "Large");
    setText(d, 10006, "L");
    // Box 10012 makes Large the default; as the third button, at index 2, it becomes the cell-type
    // extra.
    CheckDlgButton(d, 10012, BST_CHECKED);
    click(d, 10010);
    click(d, IDOK);
  });
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(applyStartsDisabled);
  EXPECT_TRUE(applyEnabled);
  EXPECT_EQ(g_boxes, (std::vector<std::string>{kNoButton, kDuplicate}));
  // Size plus three name and value pairs, each NUL-terminated, plus a closing NUL: 5 + 6 + 2 + 6 +
  // 2 + 6 + 2 + 1 = 30 bytes.
  EXPECT_EQ(data(0), std::string("Size\0Small\0S\0small\0x\0Large\0L\0\0", 30));
  EXPECT_EQ(send(t, TBLM_GETCELLTYPEEXTRA, 0), 2);
  EXPECT_EQ(count(TBLN_CELLTYPECHANGED), 1);
}

// Deleting buttons keeps the default on its button; leaving a changed
// button asks whether to keep the change.
TEST_F(Dialogs, RadioGroupDeleteAndLeavingAChangedButton) {
  make();
  const char group[] = "G\0A\0a\0B\0b\0C\0c\0";
  // Title G and three buttons, with index 2, C, as the default.
  TBLCELLTYPE type{sizeof group, group, TBLCF_RADIOGROUP, 2};
  ASSERT_EQ(send(t, TBLM_SETCELLTYPE, 0, &type), 1);
  // The save prompt is answered Yes, so "bb" is kept.
  g_answers = {IDYES};
  LRESULT r = define(TBLM_DEFINERADIOGROUP, 0, [&](HWND d) {
    SendDlgItemMessageA(d, 10013, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the selection change is announced by hand.
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(10013, LBN_SELCHANGE), LPARAM(GetDlgItem(d, 10013)));
    click(d, 10011);  // delete "A": the default "C" moves to 1
    SendDlgItemMessageA(d, 10013, LB_SETCURSEL, 0, 0);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(10013, LBN_SELCHANGE), LPARAM(GetDlgItem(d, 10013)));
    setText(d, 10006, "bb");  // changed, then OK: asked, kept
    click(d, IDOK);
  });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g_boxes, (std::vector<std::string>{"Would you like to save your changes made to the current button?"}));
  // G, then B with bb and C with c, each NUL-terminated, plus a closing NUL: 12 bytes.
  EXPECT_EQ(data(0), std::string("G\0B\0bb\0C\0c\0\0", 12));
  EXPECT_EQ(send(t, TBLM_GETCELLTYPEEXTRA, 0), 1);
}

} // namespace
