// Window utilities on forms the test host builds from outlines: required
// fields and the windows that depend on them, clearing, path display,
// read-only windows, properties, tab order and styles.
#include <gtest/gtest.h>

#include <string>

#include "ambwin.h"
#include "wintest.h"

using namespace wintest;

namespace {

// A form built from an outline description; its windows by name.
class Form {
public:
  // The form is the first child of the outline's top item, and its windows are created at run
  // time.
  explicit Form(const char* description) {
    outline_ = HostOutlineFromText(description, nullptr);
    HITEM top = HostFirstChild(outline_, HostGetTopItem(outline_));
    window_ = HostCreateWindow(outline_, top, nullptr, HOST_CREATE_RUNTIME, 0);
  }
  ~Form() {
    DestroyWindow(window_);
    HostReleaseApp(outline_);
  }
  // *form gives the form window; form["path"] finds a window by its dotted outline path, such as
  // "pgA.dfA".
  HWND operator*() const { return window_; }
  HWND operator[](const char* path) const { return HostWindowOfItem(outline_, HostFindItem(outline_, 0, path)); }

private:
  HOUTLINE outline_;
  HWND window_;
};

const char* const Customer = R"(Form frmCustomer
  @rect = 0 0 520 360
  DataField dfName
    @rect = 10 10 200 24
  DataField dfCity
    @rect = 10 40 200 24
  ComboBox cmbKind
    @rect = 10 70 200 120
    @style = 0x3
  ComboBox cmbTown
    @rect = 10 100 200 120
    @style = 0x2
  ListBox lbOrders
    @rect = 220 10 150 80
  ListBox lbTags
    @rect = 220 100 150 80
    @style = 0x8
  CheckBox cbActive
    @title = &Active
    @rect = 380 10 120 24
  OptionButton obRetail
    @title = &Retail
    @rect = 380 40 120 24
  Picture picLogo
    @rect = 380 70 60 60
  Text lblNote
    @title = &Note:
    @rect = 10 200 100 20
  PushButton pbSave
    @title = &Save
    @rect = 380 300 80 28
)";

// Sends the parent the WM_COMMAND a control sends itself: its identifier, the code, and its own
// handle in lParam.
void command(HWND child, WORD code) {
  SendMessageA(GetParent(child), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child), code), LPARAM(child));
}

bool enabled(HWND w) { return IsWindowEnabled(w); }

// Each field counts as empty until it gets the kind of value its kind needs. Its flag is cleared
// after each case, so the next field is the only one required.
TEST(WinFlags, EmptyFieldsByKind) {
  Form f(Customer);
  struct Case {
    const char* field;
    std::function<void(HWND)> fill;
  } cases[] = {
      {"dfName", [](HWND w) { SetWindowTextA(w, "Ann"); }},
      {"cmbKind", [](HWND w) {  // a drop-down list: only a selection counts
         SendMessageA(w, CB_ADDSTRING, 0, LPARAM("Retail"));
         // Typed text alone leaves a drop-down list empty; the field stays the one found until a
         // selection is made.
         SetWindowTextA(w, "typed");
         ASSERT_EQ(AmbWinIsRequiredFieldNull(GetParent(w)), w);
         SendMessageA(w, CB_SETCURSEL, 0, 0);
       }},
      {"cmbTown", [](HWND w) { SetWindowTextA(w, "Bonn"); }},  // a drop-down: its text counts too
      {"lbOrders", [](HWND w) {
         SendMessageA(w, LB_ADDSTRING, 0, LPARAM("one"));
         SendMessageA(w, LB_SETCURSEL, 0, 0);
       }},
      {"lbTags", [](HWND w) {  // multiple selection: any selected item
         SendMessageA(w, LB_ADDSTRING, 0, LPARAM("one"));
         SendMessageA(w, LB_ADDSTRING, 0, LPARAM("two"));
         SendMessageA(w, LB_SETSEL, TRUE, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    HWND w = f[c.field];
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(AmbWinIsRequiredFieldNull(*f), nullptr) << "nothing required yet";
    ASSERT_EQ(AmbWinSetFlags(w, WF_Required, TRUE), 1);
    EXPECT_EQ(AmbWinIsRequiredFieldNull(*f), w);
    c.fill(w);
    EXPECT_EQ(AmbWinIsRequiredFieldNull(*f), nullptr);
    AmbWinSetFlags(w, WF_Required, FALSE);
  }
  AmbWinSetFlags(f["cbActive"], WF_Required, TRUE);
  EXPECT_EQ(AmbWinIsRequiredFieldNull(*f), nullptr) << "a check box always holds a value";
  // A null form finds no empty field.
  EXPECT_EQ(AmbWinIsRequiredFieldNull(nullptr), nullptr);
}

// Save's state is worked out again only when a field change reaches the form, so each change is
// followed by its notification.
TEST(WinFlags, RequiredFieldsEnableTheSaveButton) {
  Form f(Customer);
  HWND name = f["dfName"], kind = f["cmbKind"], orders = f["lbOrders"], save = f["pbSave"];
  SendMessageA(kind, CB_ADDSTRING, 0, LPARAM("Retail"));
  SendMessageA(orders, LB_ADDSTRING, 0, LPARAM("one"));
  for (HWND w : {name, kind, orders}) AmbWinSetFlags(w, WF_Required, TRUE);
  AmbWinSetFlags(save, WF_NeedsRequired, TRUE);
  EXPECT_EQ(AmbWinGetFlags(save), DWORD(WF_NeedsRequired));
  EXPECT_TRUE(enabled(save)) << "nothing happens before a change";

  SetWindowTextA(name, "Ann");  // the edit notifies EN_CHANGE itself
  EXPECT_FALSE(enabled(save)) << "the combo box and the list are still empty";
  SendMessageA(kind, CB_SETCURSEL, 0, 0);
  command(kind, CBN_SELCHANGE);
  EXPECT_FALSE(enabled(save));
  SendMessageA(orders, LB_SETCURSEL, 0, 0);
  SendMessageA(GetParent(orders), WM_COMMAND, MAKEWPARAM(0, 1), 0);
  EXPECT_FALSE(enabled(save)) << "an accelerator's command (lParam 0) is no field change";
  command(orders, LBN_SELCHANGE);
  EXPECT_TRUE(enabled(save));
  SetWindowTextA(name, "");
  EXPECT_FALSE(enabled(save));
  // EN_UPDATE while the name is still empty leaves Save disabled.
  command(name, EN_UPDATE);
  EXPECT_FALSE(enabled(save));
}

const char* const Pages = R"(Form frmPages
  @rect = 0 0 600 300
  Form pgA
    @rect = 0 0 290 300
    DataField dfA
      @rect = 10 10 200 24
  Form pgB
    @rect = 300 0 290 300
    DataField dfB
      @rect = 10 10 200 24
    PushButton pbSave
      @title = &Save
      @rect = 10 100 80 28
)";

// A change on page B must not enable Save while page A's required field is
// empty: the search covers every page whose windows it enables.
TEST(WinFlags, RequiredFieldsOnPagesCountTogether) {
  Form f(Pages);
  HWND a = f["pgA.dfA"], b = f["pgB.dfB"], save = f["pgB.pbSave"];
  ASSERT_TRUE(a && b && save);
  ASSERT_TRUE(GetWindowLongA(f["pgA"], GWL_STYLE) & WS_CHILD) << "pages are child forms";
  AmbWinSetFlags(a, WF_Required, TRUE);
  AmbWinSetFlags(b, WF_Required, TRUE);
  AmbWinSetFlags(save, WF_NeedsRequired, TRUE);
  EXPECT_NE(GetPropA(f["pgA"], "AK:ParentWinFlags"), nullptr) << "the sibling page is watched too";
  // SetWindowTextA on an edit notifies EN_CHANGE, so no command() call is needed here.
  SetWindowTextA(b, "filled");
  EXPECT_FALSE(enabled(save)) << "page A's field is still empty";
  SetWindowTextA(a, "filled");
  EXPECT_TRUE(enabled(save)) << "a change on page A enables Save on page B";
  SetWindowTextA(b, "");
  EXPECT_FALSE(enabled(save));
}

TEST(WinFlags, ClearingSkipsFlaggedWindowsAndCounts) {
  Form f(Customer);
  SetWindowTextA(f["dfName"], "Ann");
  SetWindowTextA(f["dfCity"], "Bonn");
  SendMessageA(f["cmbKind"], CB_ADDSTRING, 0, LPARAM("Retail"));
  SendMessageA(f["lbOrders"], LB_ADDSTRING, 0, LPARAM("one"));
  SendMessageA(f["cbActive"], BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(f["obRetail"], BM_SETCHECK, BST_CHECKED, 0);
  AmbWinSetFlags(f["dfCity"], WF_NoClear, TRUE);
  AmbWinSetFlags(f["lbOrders"], WF_NoClear | WF_NoClearEdit, TRUE);
  // 2 fields (one kept), 2 combo boxes, 2 lists (one kept), check box,
  // option button, picture.
  EXPECT_EQ(AmbWinClearAllFields(*f), 7);
  // dfCity keeps its text under WF_NoClear; lbOrders, also flagged, keeps its entry.
  EXPECT_EQ(GetWindowTextLengthA(f["dfName"]), 0);
  EXPECT_EQ(GetWindowTextLengthA(f["dfCity"]), 4);
  // Clearing a combo box removes its entries.
  EXPECT_EQ(SendMessageA(f["cmbKind"], CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(f["lbOrders"], LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageA(f["cbActive"], BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(f["obRetail"], BM_GETCHECK, 0, 0), BST_UNCHECKED);

  for (const char* field : {"dfName", "dfCity"}) HostSetEditFlag(f[field], TRUE);
  AmbWinSetFlags(f["dfCity"], WF_NoClearEdit, TRUE);
  // Only dfName's edit flag is cleared because dfCity carries WF_NoClearEdit, so the count is 1.
  EXPECT_EQ(AmbWinClearAllEditFlags(*f), 1);
  EXPECT_EQ(HostGetEditFlag(f["dfName"]), 0);
  EXPECT_EQ(HostGetEditFlag(f["dfCity"]), 1);

  for (HWND bad : {HWND(nullptr), HWND(0x1234)}) {
    // Both functions return -87 for both handles: nullptr, and a value that names no window.
    EXPECT_EQ(AmbWinClearAllFields(bad), -87);
    EXPECT_EQ(AmbWinClearAllEditFlags(bad), -87);
  }
}

// What a field of this width shows: the first of the candidates that fits
// in its font, else the last.
std::string fitting(HWND field, std::initializer_list<const char*> candidates) {
  RECT client;
  GetClientRect(field, &client);
  HDC dc = GetDC(field);
  HGDIOBJ old = SelectObject(dc, HFONT(SendMessageA(field, WM_GETFONT, 0, 0)));
  std::string chosen;
  for (const char* c : candidates) {
    chosen = c;
    SIZE size;
    GetTextExtentPoint32A(dc, c, lstrlenA(c), &size);
    // GetClientRect puts left at 0, so client.right is the client width.
    if (size.cx <= client.right) break;
  }
  SelectObject(dc, old);
  ReleaseDC(field, dc);
  return chosen;
}

std::string textOf(HWND w) {
  char text[512] = "";
  GetWindowTextA(w, text, sizeof text);
  return text;
}

TEST(WinFlags, PathDisplayShortensToTheFieldsWidth) {
  Form f(Customer);
  HWND path = f["dfName"];
  MoveWindow(path, 10, 10, 100, 24, FALSE);
  ASSERT_EQ(AmbWinSetFlags(path, WF_PathDisplay, TRUE), 1);
  static const char ledger[] = "C:\\PROGRAMS\\ACCOUNTS\\DATA\\LEDGER.DAT";  // read-only memory
  SetWindowTextA(path, ledger);
  // Directories are replaced by ... one at a time, starting from the one next to the file name;
  // the drive and the file name are kept.
  EXPECT_EQ(textOf(path), fitting(path, {ledger, "C:\\PROGRAMS\\ACCOUNTS\\...\\LEDGER.DAT",
                                         "C:\\PROGRAMS\\...\\...\\LEDGER.DAT", "C:\\...\\...\\...\\LEDGER.DAT"}));
  EXPECT_NE(textOf(path), ledger);
  SetWindowTextA(path, "C:\\");
  // A root stays as it is.
  EXPECT_EQ(textOf(path), "C:\\");
  SetWindowTextA(path, "C:\\DATA\\");
  // A trailing backslash is dropped.
  EXPECT_EQ(textOf(path), "C:\\DATA");
  std::string huge = "C:\\" + std::string(5000, 'x') + "\\file.txt";
  SetWindowTextA(path, huge.c_str());
  // Even a single directory 5000 characters long gives way: only the drive and the file name
  // remain.
  EXPECT_EQ(textOf(path), "C:\\...\\file.txt");
  EXPECT_EQ(SendMessageA(path, WM_SETTEXT, 0, 0), TRUE) << "a NULL text passes as it is";

  // A window without a font of its own is measured in the system font.
  HWND bare = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 300, 120, 20, *f, nullptr, nullptr, nullptr);
  // The bare static has no font set, so WM_GETFONT returns 0.
  ASSERT_EQ(SendMessageA(bare, WM_GETFONT, 0, 0), 0);
  AmbWinSetFlags(bare, WF_PathDisplay, TRUE);
  SetWindowTextA(bare, ledger);
  HDC dc = GetDC(bare);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  std::string shown = textOf(bare);
  SIZE size{}, full{};
  GetTextExtentPoint32A(dc, shown.c_str(), int(shown.size()), &size);
  GetTextExtentPoint32A(dc, ledger, lstrlenA(ledger), &full);
  SelectObject(dc, old);
  ReleaseDC(bare, dc);
  ASSERT_GT(full.cx, 120);
  EXPECT_NE(shown, ledger);
  // If even the most shortened form is wider than 120, that form is still what shows.
  EXPECT_TRUE(size.cx <= 120 || shown == "C:\\...\\...\\...\\LEDGER.DAT") << shown;

  HWND plain = f["dfCity"];
  MoveWindow(plain, 10, 40, 100, 24, FALSE);
  SetWindowTextA(plain, ledger);
  EXPECT_EQ(textOf(plain), ledger) << "without the flag";
}

TEST(WinFlags, ReadOnlyFieldsAndCheckBoxes) {
  Form f(Customer);
  HWND field = f["dfName"], check = f["cbActive"];
  LONG tabStop = GetWindowLongA(check, GWL_STYLE) & WS_TABSTOP;
  ASSERT_TRUE(tabStop);
  // WF_ReadOnly sets ES_READONLY on an edit. On a check box it removes WS_TABSTOP, and the mouse
  // messages then return 1 without changing the check.
  AmbWinSetFlags(field, WF_ReadOnly, TRUE);
  AmbWinSetFlags(check, WF_ReadOnly, TRUE);
  EXPECT_TRUE(GetWindowLongA(field, GWL_STYLE) & ES_READONLY);
  EXPECT_FALSE(GetWindowLongA(check, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(SendMessageA(check, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)), 1);
  EXPECT_EQ(SendMessageA(check, WM_LBUTTONUP, 0, MAKELPARAM(5, 5)), 1);
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "the click was swallowed";
  // Releases any mouse capture, so none is left after the button-down.
  ReleaseCapture();

  AmbWinSetFlags(field, WF_ReadOnly, FALSE);
  AmbWinSetFlags(check, WF_ReadOnly, FALSE);
  EXPECT_FALSE(GetWindowLongA(field, GWL_STYLE) & ES_READONLY);
  EXPECT_TRUE(GetWindowLongA(check, GWL_STYLE) & WS_TABSTOP);
  SendMessageA(check, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(check, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  // After the flag is cleared, the check box carries no flags.
  EXPECT_EQ(AmbWinGetFlags(check), 0u);
  EXPECT_EQ(AmbWinSetFlags(HWND(0x1234), WF_Required, TRUE), 0);
  EXPECT_EQ(AmbWinGetFlags(HWND(0x1234)), 0u);
}

TEST(WinFlags, DestructionUndoesTheSubclassing) {
  Form f(Customer);
  HWND field = f["dfName"];
  WNDPROC before = WNDPROC(GetWindowLongPtrA(field, GWLP_WNDPROC));
  AmbWinSetFlags(field, WF_Required, TRUE);
  AmbWinSetFlags(f["pbSave"], WF_NeedsRequired, TRUE);
  // Sending WM_DESTROY directly runs the cleanup: the field's original procedure comes back and
  // its property goes.
  SendMessageA(field, WM_DESTROY, 0, 0);
  EXPECT_EQ(WNDPROC(GetWindowLongPtrA(field, GWLP_WNDPROC)), before);
  EXPECT_EQ(GetPropA(field, "AK:WinFlags"), nullptr);
  // The form's own property is removed when the form handles WM_DESTROY.
  SendMessageA(*f, WM_DESTROY, 0, 0);
  EXPECT_EQ(GetPropA(*f, "AK:ParentWinFlags"), nullptr);
}

// ---- Properties, text, styles, places ---------------------------------------------

std::string element(HARRAY a, LONG i) {
  HSTRING s = 0;
  HostArrayGetString(a, i, &s);
  const char* p = s ? HostStrLock(s, nullptr) : nullptr;
  return p ? p : "";
}

TEST(WinProps, SetGetRemoveAndEnumerate) {
  HWND w = makeRecordingWindow(nullptr);
  EXPECT_TRUE(AmbWinSetProp(w, "Count", 0x12345));
  EXPECT_EQ(AmbWinGetProp(w, "Count"), 0x2345) << "only the low 16 bits";
  EXPECT_TRUE(AmbWinSetProp(w, "Zero", 0));
  // Removal depends on the property being present, not on its value.
  EXPECT_TRUE(AmbWinRemoveProp(w, "Zero")) << "removed although its value was 0";
  EXPECT_FALSE(AmbWinRemoveProp(w, "Zero"));
  EXPECT_EQ(AmbWinGetProp(w, "Missing"), 0);
  EXPECT_FALSE(AmbWinSetProp(HWND(0x1234), "x", 1));
  EXPECT_FALSE(AmbWinRemoveProp(w, nullptr));
  EXPECT_EQ(AmbWinGetProp(w, nullptr), 0);

  ATOM atom = GlobalAddAtomA("AmbWinTestAtom");
  // A property named by an atom rather than a string checks how enumeration names it.
  SetPropA(w, MAKEINTATOM(atom), HANDLE(7));
  HARRAY names = HostArrayCreate(5, 1), values = HostArrayCreate(3, 1);
  HostArraySetUpperBound(names, 3, 5);  // written from index 0 all the same
  LONG n = AmbWinEnumProps(w, names, values);
  ASSERT_GE(n, 2);
  // The upper bound becomes n - 1, so names holds exactly the n names.
  EXPECT_EQ(HostArrayGetUpperBound(names, 1), n - 1);
  bool sawCount = false, sawAtom = false;
  for (LONG i = 0; i < n; ++i) {
    HostNumber v;
    HostArrayGetNumber(values, i, &v);
    if (element(names, i) == "Count") sawCount = HostNumberToLong(v) == 0x2345;
    // Read as a text the atom would crash: "#n" stands for it (some
    // systems give its name instead).
    if (element(names, i) == "#" + std::to_string(atom) || element(names, i) == "AmbWinTestAtom")
      sawAtom = HostNumberToLong(v) == 7;
  }
  EXPECT_TRUE(sawCount);
  EXPECT_TRUE(sawAtom);
  RemovePropA(w, MAKEINTATOM(atom));
  GlobalDeleteAtom(atom);
  // A handle that names no window enumerates nothing.
  EXPECT_EQ(AmbWinEnumProps(HWND(0x1234), names, values), 0);
  // The live string count is taken before enumerating into handles that name no array, so any name
  // string left unfreed would show as a difference.
  LONG strings = HostTestLiveStrings();
  EXPECT_EQ(AmbWinEnumProps(w, HARRAY(0x1234), HARRAY(0x5678)), n - 1) << "counted all the same (the atom is gone)";
  EXPECT_EQ(HostTestLiveStrings(), strings) << "no name string left behind";
  HostArrayFree(names);
  HostArrayFree(values);
  DestroyWindow(w);
}

TEST(WinUtil, TextHandlesAndSelection) {
  Form f(Customer);
  // The label matches with its & removed, and only among the given object types; a text that still
  // has its & finds nothing.
  EXPECT_EQ(AmbWinGetHandle(*f, "Save", HOST_OBJ_PUSHBUTTON), f["pbSave"]) << "the & marker removed";
  EXPECT_EQ(AmbWinGetHandle(*f, "Active", HOST_OBJ_CHECKBOX | HOST_OBJ_OPTION), f["cbActive"]);
  EXPECT_EQ(AmbWinGetHandle(*f, "Active", HOST_OBJ_PUSHBUTTON), nullptr) << "of another type";
  EXPECT_EQ(AmbWinGetHandle(*f, "&Save", HOST_OBJ_PUSHBUTTON), nullptr);
  EXPECT_EQ(AmbWinGetHandle(*f, nullptr, HOST_OBJ_PUSHBUTTON), nullptr);
  EXPECT_EQ(take(AmbWinGetText(f["pbSave"])), "&Save");
  EXPECT_EQ(take(AmbWinGetText(HWND(0x1234))), "");

  SetWindowTextA(f["dfName"], "abcdef");
  // Start and end are positions: 1 to 3 selects "bc".
  EXPECT_EQ(AmbWinSetSelect(f["dfName"], 1, 3), 1);
  DWORD from = 0, to = 0;
  SendMessageA(f["dfName"], EM_GETSEL, WPARAM(&from), LPARAM(&to));
  EXPECT_EQ(from, 1u);
  EXPECT_EQ(to, 3u);
  SetWindowTextA(f["cmbTown"], "Bonn");
  EXPECT_EQ(AmbWinSetSelect(f["cmbTown"], 0, 2), 1);
  // CB_GETEDITSEL packs the start in the low word and the end in the high word.
  EXPECT_EQ(SendMessageA(f["cmbTown"], CB_GETEDITSEL, 0, 0), MAKELONG(0, 2));
  // A push button has no text selection, so the call returns 0.
  EXPECT_EQ(AmbWinSetSelect(f["pbSave"], 0, 1), 0);
  EXPECT_EQ(AmbWinSetSelect(HWND(0x1234), 0, 1), 0);
}

TEST(WinUtil, TabOrderStylesAndPlaces) {
  Form f(Customer);
  HWND name = f["dfName"], save = f["pbSave"];
  // Save is placed right after the name in the z-order, which is the order the tab key follows.
  EXPECT_TRUE(AmbWinSetTabOrder(save, name));
  EXPECT_EQ(GetWindow(name, GW_HWNDNEXT), save) << "Save now follows the name";
  // Given no window to follow, Save leaves the tab order by losing WS_TABSTOP.
  EXPECT_TRUE(AmbWinSetTabOrder(save, nullptr));
  EXPECT_FALSE(GetWindowLongA(save, GWL_STYLE) & WS_TABSTOP);
  EXPECT_FALSE(AmbWinSetTabOrder(save, HWND(0x1234)));
  EXPECT_FALSE(AmbWinSetTabOrder(HWND(0x1234), name));

  LONG style = AmbWinGetStyle(save);
  EXPECT_EQ(style, GetWindowLongA(save, GWL_STYLE));
  EXPECT_EQ(AmbWinGetStyle(HWND(0x1234)), -1);
  EXPECT_TRUE(AmbWinSetStyle(save, WS_TABSTOP, TRUE));
  EXPECT_TRUE(GetWindowLongA(save, GWL_STYLE) & WS_TABSTOP);
  HWND bare = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, *f, nullptr, nullptr, nullptr);
  // Clearing every bit leaves a style of 0.
  ASSERT_TRUE(AmbWinSetStyle(bare, 0xFFFFFFFF, FALSE));
  EXPECT_EQ(GetWindowLongA(bare, GWL_STYLE), 0);
  EXPECT_TRUE(AmbWinSetStyle(bare, WS_CHILD, TRUE)) << "a previous style of 0 is no failure";
  EXPECT_FALSE(AmbWinSetStyle(HWND(0x1234), WS_CHILD, TRUE));

  // Position and size are in the parent's client coordinates, checked by mapping the screen
  // rectangle back into the form.
  EXPECT_TRUE(AmbWinMove(save, 5, 6, 70, 30));
  RECT r = {};
  GetWindowRect(save, &r);
  MapWindowPoints(nullptr, *f, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right - r.left, 70);
  EXPECT_FALSE(AmbWinMove(HWND(0x1234), 0, 0, 1, 1));

  EXPECT_TRUE(AmbWinIsWindow(save));
  EXPECT_FALSE(AmbWinIsWindow(HWND(0x1234)));
  EXPECT_TRUE(AmbWinIsChild(*f, save));
  EXPECT_FALSE(AmbWinIsChild(save, *f));
  // The form starts out neither minimised nor maximised.
  EXPECT_TRUE(AmbWinIsRestored(*f));
  EXPECT_TRUE(AmbWinShow(*f, SW_MINIMIZE));
  EXPECT_TRUE(AmbWinIsMinimized(*f));
  EXPECT_FALSE(AmbWinIsRestored(*f));
  AmbWinShow(*f, SW_MAXIMIZE);
  EXPECT_TRUE(AmbWinIsMaximized(*f));
  EXPECT_TRUE(AmbWinShow(save, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(save));
  EXPECT_FALSE(AmbWinShow(HWND(0x1234), SW_SHOW));
  EXPECT_FALSE(AmbWinIsMaximized(HWND(0x1234)));
}

} // namespace
