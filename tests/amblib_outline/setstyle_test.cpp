// Turning boxes into outline boxes: at creation for every kind of list and
// combo box, refused for other windows, and late calls.
#include "support.h"

using namespace outlinetest;

namespace {

// A form for the host to parse. It holds the two designer classes, the two system classes, an edit
// window, a host ListBox and ComboBox, and a listbox created with style 0x20
// (LBS_OWNERDRAWVARIABLE) that the creation callback skips.
const char* const kKinds = R"(Form frmKinds
  @rect = 0 0 400 300
  Custom zqList
    @class = ZQCtrlListBox
    @rect = 10 10 100 100
  Custom zqCombo
    @class = ZQCtrlComboBox
    @rect = 120 10 100 100
  Custom sysList
    @class = listbox
    @rect = 10 120 100 100
  Custom sysCombo
    @class = combobox
    @rect = 120 120 100 100
  Custom anEdit
    @class = Edit
    @rect = 230 10 100 20
  ListBox lbHost
    @rect = 230 40 100 100
  ComboBox cmbHost
    @rect = 230 150 100 100
  Custom lbOwnerDrawn
    @class = listbox
    @style = 0x20
    @rect = 10 230 100 50
)";

// Records AmbListSetStyle's answer for each window the host creates. It skips the form and
// lbOwnerDrawn so that later tests can call it late.
struct Kinds : ::testing::Test {
  // Static, because onCreate ignores its context pointer and has only this place to store results;
  // SetUp clears it for each test.
  static inline std::vector<std::pair<HWND, BOOL>> answers;
  static void HOSTAPI onCreate(HWND w, CREATESTRUCTA* cs, HOUTLINE o, HITEM item, LPVOID) {
    if (item == HostFindItem(o, 0, "lbOwnerDrawn") || item == HostFindItem(o, 0, "frmKinds")) return;
    // The CREATESTRUCTA is passed so that the style can be applied while the window is still being
    // created.
    answers.emplace_back(w, AmbListSetStyle(w, 0x1, cs));
  }
  void SetUp() override {
    registerDesignerClasses();
    answers.clear();
    // Taken before the form exists; TearDown compares against it to find leaked records.
    before = ProbeLiveRecords();
    o = HostOutlineFromText(kKinds, nullptr);
    // The callback is set only around HostCreateWindow and cleared after it, so windows that tests
    // create later are not styled.
    HostSetCreateCallback(onCreate, nullptr);
    form = HostCreateWindow(o, HostFindItem(o, 0, "frmKinds"), nullptr, HOST_CREATE_RUNTIME, 0);
    HostSetCreateCallback(nullptr, nullptr);
    ASSERT_NE(form, nullptr);
  }
  void TearDown() override {
    DestroyWindow(form);
    HostReleaseApp(o);
    EXPECT_EQ(ProbeLiveRecords(), before);
  }
  HWND w(const char* name) { return HostWindowOfItem(o, HostFindItem(o, 0, name)); }
  BOOL answerFor(HWND window) {
    for (auto& [h, a] : answers)
      if (h == window) return a;
    // -1 is neither TRUE nor FALSE, so it marks a window the callback never saw.
    return -1;
  }
  HOUTLINE o = 0;
  HWND form = nullptr;
  LONG before = 0;
};

TEST_F(Kinds, EveryListAndComboClassBecomesAnOwnerDrawnOutlineBoxAtCreation) {
  for (const char* name : {"zqList", "zqCombo", "sysList", "sysCombo", "lbHost", "cmbHost"}) {
    HWND box = w(name);
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(answerFor(box), TRUE) << name;
    // The "AK:ChildLbx" property marks a box that has become an outline box.
    EXPECT_NE(GetPropA(box, "AK:ChildLbx"), nullptr) << name;
    // Only bit 0x1 is tested, because other bits can be added along with it.
    EXPECT_EQ(AmbListGetStyle(box) & 0x1, 1u) << name;
    // Owner-drawn without strings: the record stays the entry's item data.
    EXPECT_EQ(AmbListAddColor(box, "entry", RGB(1, 2, 3)), 0) << name;
    EXPECT_EQ(take(AmbListGetText(box, 0)), "entry") << name;
    EXPECT_EQ(AmbListGetColor(box, 0), LONG(RGB(1, 2, 3))) << name;
  }
  // The form, as the boxes' parent, gets its own "AK:ParentLbx" property.
  EXPECT_NE(GetPropA(form, "AK:ParentLbx"), nullptr);
}

TEST_F(Kinds, AnEditWindowIsRefusedAndUntouched) {
  HWND edit = w("anEdit");
  EXPECT_EQ(answerFor(edit), FALSE);
  EXPECT_EQ(GetPropA(edit, "AK:ChildLbx"), nullptr);
  // A late call on the edit window is refused as well, and its style reads 0.
  EXPECT_EQ(AmbListSetStyle(edit, 0x1, nullptr), FALSE);
  EXPECT_EQ(AmbListGetStyle(edit), 0u);
}

TEST_F(Kinds, WindowsWithoutParentOrInvalidAreRefused) {
  // An owner-drawn list box with no parent is still refused and gets no property.
  HWND top = CreateWindowExA(0, "listbox", "", WS_POPUP | LBS_OWNERDRAWVARIABLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(AmbListSetStyle(top, 0x1, nullptr), FALSE);
  EXPECT_EQ(GetPropA(top, "AK:ChildLbx"), nullptr);
  DestroyWindow(top);
  // A made-up handle and a null handle are refused too.
  EXPECT_EQ(AmbListSetStyle(HWND(0x1234), 0x1, nullptr), FALSE);
  EXPECT_EQ(AmbListSetStyle(nullptr, 0x1, nullptr), FALSE);
}

TEST_F(Kinds, ALateCallOnABoxCreatedOwnerDrawnIsAccepted) {
  HWND box = w("lbOwnerDrawn");
  // This box was skipped at creation, but it was created owner-drawn, so a late call is accepted
  // and entries can be added.
  EXPECT_EQ(AmbListSetStyle(box, 0x1, nullptr), TRUE);
  EXPECT_EQ(AmbListAddColor(box, "x", 0), 0);
  EXPECT_EQ(take(AmbListGetText(box, 0)), "x");
}

TEST_F(Kinds, ALateCallAddsStyleBitsToAnOutlineBox) {
  HWND box = w("lbHost");
  // lbHost already has 0x1 from creation. Adding 0x20000 also brings 0x10, as 0x20000|0x2 does in
  // TheStyleFieldAndIndentation.
  EXPECT_EQ(AmbListSetStyle(box, 0x20000, nullptr), TRUE);
  EXPECT_EQ(AmbListGetStyle(box), 0x1u | 0x20000u | 0x10u);
  // Bits build up: 0x8 joins the earlier bits and clears none of them.
  EXPECT_TRUE(AmbListSetStyle(box, 0x8, nullptr));
  EXPECT_EQ(AmbListGetStyle(box), 0x1u | 0x20000u | 0x10u | 0x8u);
}

class Styles : public OutlineForm {};

TEST_F(Styles, ListBoxWindowStylesFollowTheOutlineStyle) {
  struct Case {
    DWORD style;
    LONG wsSet, wsClear;
    bool multi;
  } cases[] = {
      {0x1, LBS_OWNERDRAWVARIABLE, LBS_HASSTRINGS | LBS_MULTIPLESEL | LBS_EXTENDEDSEL, false},
      {0x800, LBS_MULTIPLESEL | LBS_OWNERDRAWVARIABLE, LBS_EXTENDEDSEL, true},
      {0x01000001, LBS_EXTENDEDSEL, LBS_MULTIPLESEL, true},
      {0x01000800, LBS_MULTIPLESEL, LBS_EXTENDEDSEL, true},
      {0x04000001, LBS_NOINTEGRALHEIGHT, 0, false},
      {0x02000001, LBS_DISABLENOSCROLL, 0, false},
      {0x10000, WS_HSCROLL, 0, false},
  };
  // Each case builds its own form and destroys it, nulling form so that TearDown does not destroy
  // it a second time.
  for (const Case& c : cases) {
    create(c.style);
    LONG ws = GetWindowLongA(list, GWL_STYLE);
    EXPECT_EQ(ws & c.wsSet, c.wsSet) << std::hex << c.style;
    EXPECT_EQ(ws & c.wsClear, 0) << std::hex << c.style;
    EXPECT_EQ(AmbListIsMultiSelect(list), BOOL(c.multi)) << std::hex << c.style;
    // The box really runs in that mode (a list box keeps its creation mode).
    EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0) != LB_ERR, c.multi) << std::hex << c.style;
    DestroyWindow(form);
    form = nullptr;
  }
}

TEST_F(Styles, TheStyleFieldAndIndentation) {
  create(0x20000 | 0x2);
  // 0x20000|0x2 reads back with 0x10 and 0x1 added.
  EXPECT_EQ(AmbListGetStyle(list), 0x20000u | 0x2u | 0x10u | 0x1u);
  // The callback skips lbPlain, so its style reads 0.
  EXPECT_EQ(AmbListGetStyle(windowOf("lbPlain")), 0u);
}

TEST_F(Styles, ComboBoxGetsOwnerDrawAndTheExtendedInterface) {
  // The combo gets 0x1 together with 0x08000000 and 0x04000000; the checks below set
  // CBS_NOINTEGRALHEIGHT and extended UI apart from the owner-draw bits.
  create(0x1, 0x08000000 | 0x04000000);
  LONG ws = GetWindowLongA(combo, GWL_STYLE);
  EXPECT_EQ(ws & CBS_OWNERDRAWVARIABLE, CBS_OWNERDRAWVARIABLE);
  EXPECT_EQ(ws & CBS_HASSTRINGS, 0);
  EXPECT_EQ(ws & CBS_NOINTEGRALHEIGHT, CBS_NOINTEGRALHEIGHT);
  pump();
  // The extended UI is read only after the queue has been drained once more.
  EXPECT_TRUE(SendMessageA(combo, CB_GETEXTENDEDUI, 0, 0));
}

} // namespace
