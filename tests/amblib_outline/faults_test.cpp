// Faults the outline box is built to avoid: each test shows the case that
// used to lose or corrupt data.
#include <vector>

#include "support.h"

using namespace outlinetest;

namespace {

class Faults : public OutlineForm {
protected:
  // root: p (c1 (g), c2), q — all displayed.
  void tree(DWORD style) {
    create(style);
    root = AmbListGetRoot(list);
    p = ProbeAppendChild(root, "p", 0x80000000);
    c1 = ProbeAppendChild(p, "c1", 0x80000000);
    g = ProbeAppendChild(c1, "g", 0);
    c2 = ProbeAppendChild(p, "c2", 0);
    q = ProbeAppendChild(root, "q", 0);
    for (LPVOID n : {p, c1, g, c2, q}) ProbeShow(list, n, -1);
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    LONG n = LONG(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (LONG i = 0; i < n; ++i) out.push_back(take(AmbListGetText(list, i)));
    return out;
  }
  LPVOID root = nullptr, p = nullptr, c1 = nullptr, g = nullptr, c2 = nullptr, q = nullptr;
};

// A box that was not created owner-drawn would copy record addresses as
// text: the late call is refused and leaves nothing behind.
TEST_F(Faults, ALateCallOnAPlainBoxIsRefused) {
  create(0x1);
  HWND plain = windowOf("lbPlain");
  SendMessageA(plain, LB_ADDSTRING, 0, LPARAM("kept"));
  WNDPROC proc = WNDPROC(GetWindowLongPtrA(plain, GWLP_WNDPROC));
  LONG records = ProbeLiveRecords();
  EXPECT_FALSE(AmbListSetStyle(plain, 0x20000, nullptr));
  EXPECT_EQ(GetPropA(plain, "AK:ChildLbx"), nullptr);
  EXPECT_EQ(WNDPROC(GetWindowLongPtrA(plain, GWLP_WNDPROC)), proc);
  EXPECT_EQ(SendMessageA(plain, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(AmbListAddColor(plain, "x", 0), -1);
  EXPECT_EQ(ProbeLiveRecords(), records);
}

TEST_F(Faults, ALateCallOnTheOnlyBoxOfAParentLeavesTheParentAlone) {
  registerDesignerClasses();
  HWND parent = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND plain = CreateWindowExA(0, "listbox", "", WS_CHILD, 0, 0, 50, 50, parent, HMENU(5), nullptr, nullptr);
  WNDPROC parentProc = WNDPROC(GetWindowLongPtrA(parent, GWLP_WNDPROC));
  EXPECT_FALSE(AmbListSetStyle(plain, 0x1, nullptr));
  EXPECT_EQ(GetPropA(parent, "AK:ParentLbx"), nullptr);
  EXPECT_EQ(WNDPROC(GetWindowLongPtrA(parent, GWLP_WNDPROC)), parentProc);
  DestroyWindow(parent);
}

// Deleting an outline entry for real takes its displayed descendants out of
// the list and frees every record of the subtree once.
TEST_F(Faults, DeletingAnOutlineEntryRemovesItsDisplayedDescendants) {
  tree(0x20000);
  LONG records = ProbeLiveRecords();
  EXPECT_EQ(SendMessageA(list, LB_DELETESTRING, 1, 0), 3);  // c1 and g go
  EXPECT_EQ(texts(), (std::vector<std::string>{"p", "c2", "q"}));
  EXPECT_EQ(ProbeLiveRecords(), records - 4);
  EXPECT_EQ(AmbListGetNextSibling(c2), nullptr);
  EXPECT_EQ(AmbListGetPrevSibling(c2), nullptr);
  SendMessageA(list, LB_DELETESTRING, 1, 0);  // c2: p is childless now
  EXPECT_EQ(DWORD(AmbListGetItemFlags(p)) & 0xC0300000u, 0u);
  paintNow(list);
}

TEST_F(Faults, ResetContentFreesEachRecordOnce) {
  tree(0x20000);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(AmbListGetItemIndex(p), -1);
  EXPECT_EQ(AmbListGetLevel(c1), 0);  // freed: answers as NULL
}

TEST_F(Faults, DeleteSelectedCountsWhatWasSelectedAndHitsNoStaleIndex) {
  tree(0x20000 | 0x800);
  for (int i : {1, 2, 4}) SendMessageA(list, LB_SETSEL, TRUE, i);  // c1, its child g, q
  EXPECT_EQ(AmbListDeleteSelected(list), 3);
  EXPECT_EQ(texts(), (std::vector<std::string>{"p", "c2"}));
}

// A delete request ends the call: the entry that moved into the index is
// neither selected nor changed.
TEST_F(Faults, SetFlagsStopsAfterADelete) {
  create(0x1);
  AmbListAddColor(list, "gone", 0);
  AmbListAddColor(list, "stays", 0);
  EXPECT_EQ(AmbListSetFlags(list, 0, 0x20000000 | 0x04000000 | 0x00000100, TRUE), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(take(AmbListGetText(list, 0)), "stays");
  EXPECT_EQ(AmbListGetFlags(list, 0), 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), -1);
}

TEST_F(Faults, SetFlagsAfterADisplayRemovalOnlyChangesTheRecord) {
  tree(0x20000);
  LPVOID node = AmbListGetItemHandle(list, 4);  // q
  EXPECT_EQ(AmbListSetFlags(list, 4, 0x02000000 | 0x04000000, TRUE), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(DWORD(AmbListGetItemFlags(node)) & 0x06000000u, 0x06000000u);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), -1);
}

// A flat entry hidden by its flags keeps its record until the box goes
// (TearDown checks that nothing is left).
TEST_F(Faults, AHiddenFlatEntryIsFreedWithItsBox) {
  create(0x1);
  AmbListAddColor(list, "hidden", 0);
  LONG records = ProbeLiveRecords();
  EXPECT_EQ(AmbListSetFlags(list, 0, 0x02000000, TRUE), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(ProbeLiveRecords(), records);
}

// The delete request of AmbListSetItemData frees the node: the text is not
// written into freed memory.
TEST_F(Faults, SetItemDataSkipsTheTextAfterADelete) {
  tree(0x20000);
  LONG records = ProbeLiveRecords();
  EXPECT_TRUE(AmbListSetItemData(list, c2, "late text", 5, 0x20000000));
  EXPECT_EQ(ProbeLiveRecords(), records - 2);
  EXPECT_EQ(texts(), (std::vector<std::string>{"p", "c1", "g", "q"}));
}

// A populate that fails switches redrawing back on.
struct RefusingList {
  static inline WNDPROC previous;
  static inline int adds, refuseAfter;
  static inline WPARAM lastRedraw;
  static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == LB_ADDSTRING && ++adds > refuseAfter) return LB_ERRSPACE;
    if (m == WM_SETREDRAW) lastRedraw = wp;
    return CallWindowProcA(previous, w, m, wp, lp);
  }
};

TEST_F(Faults, AFailedPopulateLeavesRedrawingOn) {
  create(0x1);
  HWND plain = windowOf("lbPlain");
  RefusingList::adds = 0;
  RefusingList::refuseAfter = 1;
  RefusingList::previous = WNDPROC(SetWindowLongPtrA(plain, GWLP_WNDPROC, LONG_PTR(RefusingList::proc)));
  HARRAY texts = HostArrayCreate(HOST_TYPE_STRING, 1);
  for (int i = 0; i < 3; ++i) HostArraySetString(texts, i, HostStrFromText("x"));
  EXPECT_EQ(AmbListArrayPopulate(plain, texts), LB_ERRSPACE);
  EXPECT_EQ(RefusingList::lastRedraw, WPARAM(TRUE));
  SetWindowLongPtrA(plain, GWLP_WNDPROC, LONG_PTR(RefusingList::previous));
  HostArrayFree(texts);
}

// Destroying the box alone, then the parent, frees every record and
// property of both.
TEST_F(Faults, DestroyingBoxThenParentFreesEverything) {
  tree(0x20000);
  ProbeAppendChild(q, "never shown", 0x02000000);
  AmbListAddColor(combo, "flat", 0);
  DestroyWindow(list);
  EXPECT_NE(GetPropA(form, "AK:ParentLbx"), nullptr);
  LONG left = ProbeLiveRecords() - recordsBefore;
  EXPECT_EQ(left, 1);  // the combo's entry
  DestroyWindow(form);
  form = nullptr;
}

TEST_F(Faults, TheParentWithoutItsBoxesForgetsThem) {
  create(0x1);
  HWND plain = windowOf("lbPlain");
  DestroyWindow(list);
  DestroyWindow(combo);
  // The parent still answers for plain children.
  SendMessageA(plain, LB_ADDSTRING, 0, LPARAM("x"));
  EXPECT_EQ(SendMessageA(plain, LB_GETCOUNT, 0, 0), 1);
}

} // namespace
