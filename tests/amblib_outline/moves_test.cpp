// Changing an outline's shape: moving entries among siblings, one level up
// and down, deleting and freeing subtrees, dragging into another box.
// After each operation every listed entry's text, level and flags (line
// bits included) in list order, and the records left.
#include <functional>
#include <vector>

#include "imagebytes.h"
#include "support.h"

extern "C" {
LONG WINAPI ProbeListPicture(HWND window, LPVOID picture);
BOOL WINAPI ProbeIsLivePicture(LPVOID picture);
}

using namespace outlinetest;

namespace {

struct Row {
  std::string text;
  LONG level;
  DWORD flags;
  bool operator==(const Row& o) const { return text == o.text && level == o.level && flags == o.flags; }
};

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << r.text << "/" << r.level << "/" << std::hex << r.flags << std::dec;
}

constexpr DWORD kHasChildren = 0x40000000, kCollapsed = 0x00100000, kExpanded = 0x80000000,
                kUnopened = 0x00200000, kHidden = 0x02000000;
constexpr DWORD E = kExpanded | kHasChildren;  // a parent whose children are listed

const char* const kTwoBoxes = R"(Form frmMoves
  @rect = 0 0 460 300
  ListBox lbLeft
    @rect = 10 10 200 260
  ListBox lbRight
    @rect = 220 10 200 260
  ComboBox cmbMoves
    @rect = 10 270 150 100
)";

// A form with two outline list boxes and an outline combo box.
class OutlineMoves : public ::testing::Test {
protected:
  void SetUp() override {
    registerDesignerClasses();
    recordsBefore = ProbeLiveRecords();
    outline_ = HostOutlineFromText(kTwoBoxes, nullptr);
    ASSERT_NE(outline_, 0u);
    create(0x20000);
  }
  void TearDown() override {
    if (form) DestroyWindow(form);
    pump();
    HostReleaseApp(outline_);
    EXPECT_EQ(ProbeLiveRecords(), recordsBefore) << "records left after the form was destroyed";
  }
  static void HOSTAPI onCreate(HWND w, CREATESTRUCTA* cs, HOUTLINE, HITEM, LPVOID style) {
    AmbListSetStyle(w, *static_cast<DWORD*>(style), cs);
  }
  // The form made again with list boxes of this style.
  void recreate(DWORD style) {
    DestroyWindow(form);
    create(style);
  }
  void create(DWORD style) {
    HostSetCreateCallback(onCreate, &style);
    form = HostCreateWindow(outline_, HostFindItem(outline_, 0, "frmMoves"), nullptr, HOST_CREATE_RUNTIME, 0);
    HostSetCreateCallback(nullptr, nullptr);
    ASSERT_NE(form, nullptr);
    left = HostWindowOfItem(outline_, HostFindItem(outline_, 0, "lbLeft"));
    right = HostWindowOfItem(outline_, HostFindItem(outline_, 0, "lbRight"));
    combo = HostWindowOfItem(outline_, HostFindItem(outline_, 0, "cmbMoves"));
    ShowWindow(form, SW_SHOW);
    pump();
  }

  // a (a1 (x), a2, a3), b (b1), c — all listed.
  void load(HWND box) {
    LPVOID root = AmbListGetRoot(box);
    a = AmbListLoadChild(box, root, nullptr, nullptr, "a", 0, 0);
    a1 = AmbListLoadChild(box, a, nullptr, nullptr, "a1", 0, 0);
    x = AmbListLoadChild(box, a1, nullptr, nullptr, "x", 0, 0);
    a2 = AmbListLoadChild(box, a, nullptr, nullptr, "a2", 0, 0);
    a3 = AmbListLoadChild(box, a, nullptr, nullptr, "a3", 0, 0);
    b = AmbListLoadChild(box, root, nullptr, nullptr, "b", 0, 0);
    b1 = AmbListLoadChild(box, b, nullptr, nullptr, "b1", 0, 0);
    c = AmbListLoadChild(box, root, nullptr, nullptr, "c", 0, 0);
    ASSERT_TRUE(AmbListShowOutline(box, 10));
  }
  std::vector<Row> rows(HWND box) {
    std::vector<Row> out;
    LONG n = LONG(SendMessageA(box, LB_GETCOUNT, 0, 0));
    for (LONG i = 0; i < n; ++i) {
      LPVOID node = AmbListGetItemHandle(box, i);
      out.push_back({take(AmbListGetItemText(node)), AmbListGetLevel(node), DWORD(AmbListGetItemFlags(node))});
    }
    return out;
  }
  DWORD flagsOf(LPVOID node) { return DWORD(AmbListGetItemFlags(node)); }

  HOUTLINE outline_ = 0;
  HWND form = nullptr, left = nullptr, right = nullptr, combo = nullptr;
  LONG recordsBefore = 0;
  LPVOID a = nullptr, a1 = nullptr, x = nullptr, a2 = nullptr, a3 = nullptr, b = nullptr, b1 = nullptr,
         c = nullptr;
};

const std::vector<Row> kLoaded = {{"a", 0, E | 0x80000},  {"a1", 1, E | 0x90000}, {"x", 2, 0x90000},
                                  {"a2", 1, 0xF0000},     {"a3", 1, 0x70000},     {"b", 0, E | 0xE0000},
                                  {"b1", 1, 0x90000},     {"c", 0, 0x60000}};

TEST_F(OutlineMoves, OperationsKeepLevelsFlagsAndLineBits) {
  struct Case {
    const char* what;
    std::function<LONG(HWND)> op;
    LONG result;
    std::vector<Row> after;
  } cases[] = {
      {"the middle child up: it becomes the first", [](HWND w) { return AmbListMoveUp(w, 3); }, TRUE,
       {{"a", 0, E | 0x80000}, {"a2", 1, 0x90000}, {"a1", 1, E | 0xF0000}, {"x", 2, 0x90000},
        {"a3", 1, 0x70000}, {"b", 0, E | 0xE0000}, {"b1", 1, 0x90000}, {"c", 0, 0x60000}}},
      {"the first child down: the other becomes the first", [](HWND w) { return AmbListMoveDown(w, 1); }, TRUE,
       {{"a", 0, E | 0x80000}, {"a2", 1, 0x90000}, {"a1", 1, E | 0xF0000}, {"x", 2, 0x90000},
        {"a3", 1, 0x70000}, {"b", 0, E | 0xE0000}, {"b1", 1, 0x90000}, {"c", 0, 0x60000}}},
      {"a top-level entry down past the last: it becomes the last", [](HWND w) { return AmbListMoveDown(w, 5); },
       TRUE,
       {{"a", 0, E | 0x80000}, {"a1", 1, E | 0x90000}, {"x", 2, 0x90000}, {"a2", 1, 0xF0000},
        {"a3", 1, 0x70000}, {"c", 0, 0xE0000}, {"b", 0, E | 0x60000}, {"b1", 1, 0x90000}}},
      {"the last child down: no next sibling", [](HWND w) { return AmbListMoveDown(w, 4); }, FALSE, kLoaded},
      {"the first entry up: no previous sibling", [](HWND w) { return AmbListMoveUp(w, 0); }, FALSE, kLoaded},
      {"a lone child promoted: its parent is left childless",
       [](HWND w) { return AmbListPromote(w, 2, nullptr, nullptr); }, 1,
       {{"a", 0, E | 0x80000}, {"a1", 1, 0x90000}, {"x", 1, 0xF0000}, {"a2", 1, 0xF0000},
        {"a3", 1, 0x70000}, {"b", 0, E | 0xE0000}, {"b1", 1, 0x90000}, {"c", 0, 0x60000}}},
      {"a first child promoted with its child: after its parent's subtree",
       [](HWND w) { return AmbListPromote(w, 1, nullptr, nullptr); }, 1,
       {{"a", 0, E | 0x80000}, {"a2", 1, 0x90000}, {"a3", 1, 0x70000}, {"a1", 0, E | 0xE0000},
        {"x", 1, 0x90000}, {"b", 0, E | 0xE0000}, {"b1", 1, 0x90000}, {"c", 0, 0x60000}}},
      {"a top-level entry cannot be promoted", [](HWND w) { return AmbListPromote(w, 5, nullptr, nullptr); }, 0,
       kLoaded},
      {"demoted under a previous sibling with a child: its last child",
       [](HWND w) { return AmbListDemote(w, 3, nullptr, nullptr); }, 1,
       {{"a", 0, E | 0x80000}, {"a1", 1, E | kUnopened | 0x90000}, {"x", 2, 0x90000}, {"a2", 2, 0x70000},
        {"a3", 1, 0x70000}, {"b", 0, E | 0xE0000}, {"b1", 1, 0x90000}, {"c", 0, 0x60000}}},
      {"demoted with its child under the previous top-level entry",
       [](HWND w) { return AmbListDemote(w, 5, nullptr, nullptr); }, 1,
       {{"a", 0, E | kUnopened | 0x80000}, {"a1", 1, E | 0x90000}, {"x", 2, 0x90000}, {"a2", 1, 0xF0000},
        {"a3", 1, 0xF0000}, {"b", 1, E | 0x70000}, {"b1", 2, 0x90000}, {"c", 0, 0x60000}}},
      {"a leaf demoted under a leaf: a lone child",
       [](HWND w) { return AmbListDemote(w, 4, nullptr, nullptr); }, 1,
       {{"a", 0, E | 0x80000}, {"a1", 1, E | 0x90000}, {"x", 2, 0x90000}, {"a2", 1, E | kUnopened | 0x70000},
        {"a3", 2, 0x90000}, {"b", 0, E | 0xE0000}, {"b1", 1, 0x90000}, {"c", 0, 0x60000}}},
      {"a first child cannot be demoted", [](HWND w) { return AmbListDemote(w, 1, nullptr, nullptr); }, 0,
       kLoaded},
      {"entry 0 cannot be demoted", [](HWND w) { return AmbListDemote(w, 0, nullptr, nullptr); }, 0, kLoaded},
      {"deleting a child with its subtree", [](HWND w) { return AmbListDeleteChild(w, 1); }, TRUE,
       {{"a", 0, E | 0x80000}, {"a2", 1, 0x90000}, {"a3", 1, 0x70000}, {"b", 0, E | 0xE0000},
        {"b1", 1, 0x90000}, {"c", 0, 0x60000}}},
      {"deleting a lone child: the parent is left childless", [](HWND w) { return AmbListDeleteChild(w, 6); }, TRUE,
       {{"a", 0, E | 0x80000}, {"a1", 1, E | 0x90000}, {"x", 2, 0x90000}, {"a2", 1, 0xF0000},
        {"a3", 1, 0x70000}, {"b", 0, 0xE0000}, {"c", 0, 0x60000}}},
      {"deleting the descendants keeps the entry", [](HWND w) { return AmbListDeleteDescendents(w, 0); }, TRUE,
       {{"a", 0, 0x80000}, {"b", 0, E | 0xE0000}, {"b1", 1, 0x90000}, {"c", 0, 0x60000}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    AmbListFreeDescendents(AmbListGetRoot(left));
    load(left);
    ASSERT_EQ(rows(left), kLoaded);
    EXPECT_EQ(k.op(left), k.result);
    EXPECT_EQ(rows(left), k.after);
  }
}

// Moving keeps which entries are selected, in single and multiple
// selection boxes alike.
TEST_F(OutlineMoves, MovesKeepTheSelection) {
  load(left);
  SendMessageA(left, LB_SETCURSEL, 2, 0);  // x
  ASSERT_TRUE(AmbListMoveDown(left, 1));
  EXPECT_EQ(SendMessageA(left, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(AmbListGetItemHandle(left, 3), x);
  ASSERT_TRUE(AmbListMoveUp(left, 2));
  EXPECT_EQ(AmbListGetItemHandle(left, SendMessageA(left, LB_GETCURSEL, 0, 0)), x);
}

TEST_F(OutlineMoves, MovesKeepAMultipleSelection) {
  recreate(0x20000 | 0x800);
  load(left);
  for (int i : {1, 2, 5}) SendMessageA(left, LB_SETSEL, TRUE, i);  // a1, x, b
  ASSERT_TRUE(AmbListMoveDown(left, 1));                             // a1 with x below a2
  ASSERT_TRUE(AmbListMoveUp(left, 5));                               // b above a
  std::vector<std::string> selected;
  for (LONG i = 0; i < 8; ++i)
    if (SendMessageA(left, LB_GETSEL, i, 0) > 0) selected.push_back(take(AmbListGetText(left, i)));
  EXPECT_EQ(selected, (std::vector<std::string>{"b", "a1", "x"}));
}

TEST_F(OutlineMoves, DemoteIsRefusedUnderACollapsedSibling) {
  load(left);
  ASSERT_TRUE(AmbListCollapse(left, 0));
  EXPECT_EQ(AmbListDemote(left, 1, nullptr, nullptr), 0);  // b under collapsed a
  EXPECT_EQ(AmbListGetParent(b), AmbListGetRoot(left));
}

// Demoted under a sibling that is out of the list, the entry leaves the
// list too; showing the sibling again shows it collapsed, and expanding it
// lists the entry.
TEST_F(OutlineMoves, DemotedUnderAHiddenSiblingTheEntryIsHiddenToo) {
  load(left);
  ASSERT_EQ(AmbListSetItemFlags(a2, kHidden, TRUE), 1);
  ASSERT_EQ(AmbListDemote(left, 3, nullptr, nullptr), 1);  // a3 under a2
  EXPECT_EQ(rows(left), (std::vector<Row>{{"a", 0, E | 0x80000}, {"a1", 1, E | 0x90000}, {"x", 2, 0x90000},
                                          {"b", 0, E | 0xE0000}, {"b1", 1, 0x90000}, {"c", 0, 0x60000}}));
  EXPECT_EQ(flagsOf(a3) & kHidden, kHidden);
  ASSERT_EQ(AmbListSetItemFlags(a2, kHidden, FALSE), 1);
  EXPECT_EQ(rows(left)[3], (Row{"a2", 1, kHasChildren | kCollapsed | 0x70000}));
  EXPECT_EQ(AmbListExpand(left, 3), 1);
  EXPECT_EQ(rows(left)[4], (Row{"a3", 2, 0x90000}));
}

TEST_F(OutlineMoves, PromoteAndDemoteGiveTheirPictures) {
  load(left);
  LPVOID p1 = reinterpret_cast<LPVOID>(0x1111), p2 = reinterpret_cast<LPVOID>(0x2222);
  ASSERT_EQ(AmbListPromote(left, 2, p1, p2), 1);  // x out of a1
  LPVOID got = nullptr, got2 = nullptr;
  AmbListGetItemPicture(a1, &got, &got2);
  EXPECT_EQ(got, p1);
  EXPECT_EQ(got2, p2);
  ASSERT_EQ(AmbListDemote(left, 4, p2, p1), 1);  // a3 under a2
  AmbListGetItemPicture(a2, &got, &got2);
  EXPECT_EQ(got, p2);
  EXPECT_EQ(got2, p1);
  AmbListSetItemPicture(a1, nullptr, nullptr);
  AmbListSetItemPicture(a2, nullptr, nullptr);
}

// Freeing never leaves a listed entry without its record.
TEST_F(OutlineMoves, FreeingTakesListedEntriesOutFirst) {
  load(left);
  LONG records = ProbeLiveRecords();
  EXPECT_TRUE(AmbListFreeChild(a1));  // listed, with a listed child
  EXPECT_EQ(ProbeLiveRecords(), records - 4);
  EXPECT_EQ(rows(left), (std::vector<Row>{{"a", 0, E | 0x80000}, {"a2", 1, 0x90000}, {"a3", 1, 0x70000},
                                          {"b", 0, E | 0xE0000}, {"b1", 1, 0x90000}, {"c", 0, 0x60000}}));
  EXPECT_EQ(AmbListGetItemFlags(a1), 0);
  EXPECT_TRUE(AmbListFreeDescendents(b));
  EXPECT_EQ(rows(left), (std::vector<Row>{{"a", 0, E | 0x80000}, {"a2", 1, 0x90000}, {"a3", 1, 0x70000},
                                          {"b", 0, 0xE0000}, {"c", 0, 0x60000}}));
  // A collapsed subtree: records only.
  AmbListCollapse(left, 0);
  EXPECT_TRUE(AmbListFreeDescendents(a));
  EXPECT_EQ(rows(left), (std::vector<Row>{{"a", 0, 0x80000}, {"b", 0, 0xE0000}, {"c", 0, 0x60000}}));
  for (int i = 0; i < 3; ++i) paintNow(left);
}

// Freeing the root's descendants takes every tree entry out of the list
// and leaves flat entries.
TEST_F(OutlineMoves, FreeingTheRootsDescendantsKeepsFlatEntries) {
  AmbListAddColor(left, "flat", 0);
  load(left);  // the flat entry is reset away by the show, but kept
  AmbListAddColor(left, "flat 2", 0);
  EXPECT_TRUE(AmbListFreeDescendents(AmbListGetRoot(left)));
  ASSERT_EQ(SendMessageA(left, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(take(AmbListGetText(left, 0)), "flat 2");
  EXPECT_EQ(ProbeLiveRecords(), recordsBefore + 4);  // root, two flat records
  EXPECT_EQ(AmbListGetItemFlags(x), 0);
}

// Freeing the root empties the box, flat entries too; a new root comes
// with the next use.
TEST_F(OutlineMoves, FreeingTheRootEmptiesTheBox) {
  load(left);
  AmbListAddColor(left, "flat", 0);
  LPVOID root = AmbListGetRoot(left);
  EXPECT_TRUE(AmbListFreeChild(root));
  EXPECT_EQ(SendMessageA(left, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(ProbeLiveRecords(), recordsBefore);
  EXPECT_EQ(AmbListGetItemFlags(a), 0);
  LPVOID fresh = AmbListGetRoot(left);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(AmbListLoadChild(left, fresh, nullptr, nullptr, "new", 0, 0), nullptr);
  EXPECT_TRUE(AmbListShowOutline(left, 0));
  EXPECT_EQ(rows(left), (std::vector<Row>{{"new", 0, 0x80000}}));
}

TEST_F(OutlineMoves, DragWithinABox) {
  load(left);
  // x as the last child of b (expanded already): after b1.
  EXPECT_EQ(AmbListDragDrop(left, 2, left, 5, 1), 1);
  EXPECT_EQ(rows(left), (std::vector<Row>{{"a", 0, E | 0x80000}, {"a1", 1, 0x90000}, {"a2", 1, 0xF0000},
                                          {"a3", 1, 0x70000}, {"b", 0, E | kUnopened | 0xE0000}, {"b1", 1, 0x90000},
                                          {"x", 1, 0x70000}, {"c", 0, 0x60000}}));
  EXPECT_EQ(SendMessageA(left, LB_GETCARETINDEX, 0, 0), 6);
  // a (with its subtree) as c's next sibling: a target after the source.
  EXPECT_EQ(AmbListDragDrop(left, 0, left, 7, 2), 1);
  EXPECT_EQ(rows(left), (std::vector<Row>{{"b", 0, E | kUnopened | 0x80000}, {"b1", 1, 0x90000}, {"x", 1, 0x70000},
                                          {"c", 0, 0xE0000}, {"a", 0, E | 0x60000}, {"a1", 1, 0x90000},
                                          {"a2", 1, 0xF0000}, {"a3", 1, 0x70000}}));
}

// Option 1 onto a collapsed entry expands it first; each child is listed
// once, the moved entry after them.
TEST_F(OutlineMoves, DragOntoACollapsedEntryExpandsIt) {
  load(left);
  ASSERT_TRUE(AmbListCollapse(left, 0));  // a, b, b1, c
  EXPECT_EQ(AmbListDragDrop(left, 3, left, 0, 1), 1);  // c into a
  EXPECT_EQ(rows(left), (std::vector<Row>{{"a", 0, E | kUnopened | 0x80000}, {"a1", 1, kHasChildren | kCollapsed | 0x90000},
                                          {"a2", 1, 0xF0000}, {"a3", 1, 0xF0000}, {"c", 1, 0x70000},
                                          {"b", 0, E | 0x60000}, {"b1", 1, 0x90000}}));
  EXPECT_EQ(flagsOf(x) & kHidden, kHidden);
}

TEST_F(OutlineMoves, DragIntoAnotherBox) {
  load(left);
  LPVOID root = AmbListGetRoot(right);
  LPVOID r = AmbListLoadChild(right, root, nullptr, nullptr, "r", 0, 0);
  AmbListShowOutline(right, 10);
  EXPECT_EQ(AmbListDragDrop(left, 1, right, 0, 1), 1);  // a1 (with x) into r
  EXPECT_EQ(rows(left), (std::vector<Row>{{"a", 0, E | 0x80000}, {"a2", 1, 0x90000}, {"a3", 1, 0x70000},
                                          {"b", 0, E | 0xE0000}, {"b1", 1, 0x90000}, {"c", 0, 0x60000}}));
  EXPECT_EQ(rows(right), (std::vector<Row>{{"r", 0, E | kUnopened | 0x80000}, {"a1", 1, E | 0x90000},
                                           {"x", 2, 0x90000}}));
  EXPECT_EQ(AmbListGetParent(a1), r);
  EXPECT_EQ(AmbListGetItemIndex(x), 2);
  // The moved nodes belong to their new box: it frees them.
  EXPECT_TRUE(AmbListFreeChild(AmbListGetRoot(right)));
  EXPECT_EQ(AmbListGetItemFlags(x), 0);
}

// Nothing moves unless all is right: no cycles, options 1 or 2 only, list
// boxes of one parent, entries of the boxes named.
TEST_F(OutlineMoves, DragRefusals) {
  load(left);
  AmbListAddColor(right, "flat", 0);
  AmbListAddPicture(combo, "c", nullptr, nullptr);
  struct Case {
    const char* what;
    HWND source;
    LONG sourceIndex;
    HWND target;
    LONG targetIndex, options;
  } cases[] = {
      {"onto itself", left, 0, left, 0, 1},
      {"onto its own child", left, 0, left, 1, 1},
      {"onto its own grandchild as a sibling", left, 0, left, 2, 2},
      {"option 0", left, 5, left, 0, 0},
      {"option 3", left, 5, left, 0, 3},
      {"option 4", left, 5, left, 0, 4},
      {"a source index past the end", left, 8, left, 0, 1},
      {"a negative target index", left, 5, left, -1, 1},
      {"a flat target entry", left, 5, right, 0, 2},
      {"a combo box target", left, 5, combo, 0, 2},
      {"a combo box source", combo, 0, left, 0, 2},
      {"no target box", left, 5, nullptr, 0, 1},
      {"no source box", nullptr, 0, left, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(AmbListDragDrop(k.source, k.sourceIndex, k.target, k.targetIndex, k.options), 0);
    EXPECT_EQ(rows(left), kLoaded);
  }
  // A box of another parent.
  HWND other = CreateWindowExA(0, "static", "", WS_CHILD, 0, 0, 10, 10, form, nullptr, nullptr, nullptr);
  SetParent(right, other);
  EXPECT_EQ(AmbListDragDrop(left, 5, right, 0, 1), 0);
}

TEST_F(OutlineMoves, StructureRefusals) {
  load(left);
  HWND plain = CreateWindowExA(0, "listbox", "", WS_CHILD | LBS_HASSTRINGS, 0, 0, 10, 10, form, nullptr, nullptr,
                               nullptr);
  SendMessageA(plain, LB_ADDSTRING, 0, LPARAM("p"));
  AmbListAddColor(right, "flat", 0);
  LPVOID dead = AmbListLoadChild(left, c, nullptr, nullptr, "dead", 0, 0);
  ASSERT_TRUE(AmbListFreeChild(dead));
  for (HWND w : {HWND(nullptr), plain}) {
    for (LONG i : {LONG(0), LONG(-1)}) {
      EXPECT_FALSE(AmbListMoveUp(w, i));
      EXPECT_FALSE(AmbListMoveDown(w, i));
      EXPECT_EQ(AmbListPromote(w, i, nullptr, nullptr), 0);
      EXPECT_EQ(AmbListDemote(w, i, nullptr, nullptr), 0);
      EXPECT_FALSE(AmbListDeleteChild(w, i));
      EXPECT_FALSE(AmbListDeleteDescendents(w, i));
    }
  }
  for (LONG i : {LONG(-1), LONG(8), LONG(100000), LONG(0x80000000)}) {
    EXPECT_FALSE(AmbListMoveUp(left, i)) << i;
    EXPECT_FALSE(AmbListMoveDown(left, i)) << i;
    EXPECT_EQ(AmbListPromote(left, i, nullptr, nullptr), 0) << i;
    EXPECT_EQ(AmbListDemote(left, i, nullptr, nullptr), 0) << i;
    EXPECT_FALSE(AmbListDeleteChild(left, i)) << i;
    EXPECT_FALSE(AmbListDeleteDescendents(left, i)) << i;
  }
  // A flat entry is no outline entry.
  EXPECT_FALSE(AmbListMoveDown(right, 0));
  EXPECT_FALSE(AmbListDeleteDescendents(right, 0));
  for (LPVOID n : {LPVOID(nullptr), dead, LPVOID(0x1234), LPVOID(-1)}) {
    EXPECT_FALSE(AmbListFreeChild(n));
    EXPECT_FALSE(AmbListFreeDescendents(n));
  }
  EXPECT_EQ(rows(left), kLoaded);
  EXPECT_EQ(SendMessageA(plain, LB_GETCOUNT, 0, 0), 1);
}

// Library pictures that dragged entries show live while either box uses
// them, and go with the last box.
TEST_F(OutlineMoves, DraggedPicturesOutliveTheSourceBox) {
  load(left);
  amblibtest::Bytes bmp = amblibtest::makeBmp24(8, 8, [](int x, int) -> uint32_t { return x < 4 ? 0xFF0000 : 0x00FF00; });
  HostSetResourceData("movepic", bmp.data(), DWORD(bmp.size()));
  LPVOID pic = AmbPicLoad(0x8000 | 0x0800 | 0x0001, "", "movepic");
  ASSERT_NE(pic, nullptr);
  ProbeListPicture(left, pic);
  ASSERT_TRUE(AmbListSetItemPicture(x, pic, pic));
  LPVOID r = AmbListLoadChild(right, AmbListGetRoot(right), nullptr, nullptr, "r", 0, 0);
  AmbListShowOutline(right, 10);
  ASSERT_EQ(AmbListDragDrop(left, 1, right, 0, 2), 1);  // a1 with x after r
  ASSERT_EQ(AmbListGetParent(a1), AmbListGetRoot(right));
  DestroyWindow(left);
  EXPECT_TRUE(ProbeIsLivePicture(pic));
  paintNow(right);
  (void)r;
  DestroyWindow(right);
  EXPECT_FALSE(ProbeIsLivePicture(pic));
}

} // namespace

namespace {

// Hundreds of children go in and out far below the top index (which the
// operations move while redrawing is off): in order, and the view stays
// where it was.
TEST_F(OutlineMoves, LargeSubtreesExpandCollapseAndMoveInOrder) {
  LPVOID root = AmbListGetRoot(left);
  LPVOID p = AmbListLoadChild(left, root, nullptr, nullptr, "p", 0, 0);
  AmbListLoadChild(left, root, nullptr, nullptr, "q", 0, 0);
  for (int i = 0; i < 700; ++i) AmbListLoadChild(left, p, nullptr, nullptr, std::to_string(i).c_str(), i, 0);
  AmbListShowOutline(left, 0);
  auto inOrder = [&] {
    for (LONG i = 1; i <= 700; ++i)
      if (AmbListGetValue(left, i) != i - 1) return false;
    return take(AmbListGetText(left, 701)) == "q";
  };
  EXPECT_EQ(AmbListExpand(left, 0), 700);
  EXPECT_TRUE(inOrder());
  EXPECT_EQ(SendMessageA(left, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_TRUE(AmbListCollapse(left, 0));
  EXPECT_EQ(SendMessageA(left, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(AmbListExpand(left, 0), 700);
  EXPECT_TRUE(inOrder());
  // q up above p and back: the whole subtree moves each time.
  ASSERT_TRUE(AmbListMoveUp(left, 701));
  EXPECT_EQ(take(AmbListGetText(left, 0)), "q");
  EXPECT_EQ(AmbListGetValue(left, 701), 699);
  ASSERT_TRUE(AmbListMoveDown(left, 0));
  EXPECT_TRUE(inOrder());
  // Deleting p takes all its entries and records.
  EXPECT_TRUE(AmbListDeleteChild(left, 0));
  EXPECT_EQ(SendMessageA(left, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(ProbeLiveRecords(), recordsBefore + 4);  // root and q
}

} // namespace

namespace {

// A subtree thousands of levels deep moves into another box and is freed
// there without recursion.
TEST_F(OutlineMoves, AChainThousandsDeepIsDraggedAndFreed) {
  LPVOID root = AmbListGetRoot(left);
  LPVOID p = AmbListLoadChild(left, root, nullptr, nullptr, "p", 0, 0);
  LPVOID n = p;
  for (int i = 0; i < 5000; ++i) n = AmbListLoadChild(left, n, nullptr, nullptr, "d", i, 0);
  AmbListShowOutline(left, 0);
  LPVOID r = AmbListLoadChild(right, AmbListGetRoot(right), nullptr, nullptr, "r", 0, 0);
  AmbListShowOutline(right, 0);
  ASSERT_EQ(AmbListDragDrop(left, 0, right, 0, 1), 1);
  EXPECT_EQ(AmbListGetParent(p), r);
  EXPECT_EQ(AmbListGetLevel(n), 5001);
  EXPECT_EQ(SendMessageA(right, LB_GETCOUNT, 0, 0), 2);  // p collapsed under r
  EXPECT_EQ(SendMessageA(left, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(AmbListPromote(right, 1, nullptr, nullptr), 1);
  EXPECT_EQ(AmbListGetLevel(n), 5000);
  EXPECT_TRUE(AmbListFreeChild(p));
  EXPECT_EQ(AmbListGetItemFlags(n), 0);
  EXPECT_EQ(SendMessageA(right, LB_GETCOUNT, 0, 0), 1);
}

} // namespace
