// Building an outline by the load functions, showing it to a level,
// expanding and collapsing: after each step every listed entry's text,
// level and flags in list order, and the records of entries not listed.
#include <vector>

#include "support.h"

using namespace outlinetest;

namespace {

// A snapshot of one listed entry. Equality covers text, level and flags, so whole lists can be
// compared as vectors.
struct Row {
  std::string text;
  LONG level;
  DWORD flags;
  bool operator==(const Row& o) const { return text == o.text && level == o.level && flags == o.flags; }
};

// Lets gtest print Rows on failure, with the flags in hex and the stream set back to decimal
// afterwards.
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << r.text << "/" << r.level << "/" << std::hex << r.flags << std::dec;
}

class OutlineTree : public OutlineForm {
protected:
  // root: a (a1 (x), a2), b — loaded, nothing listed.
  void load(DWORD style = 0x20000) {
    // Style 0x20000 by default; load() lists nothing, so each test starts from an empty box.
    create(style);
    root = AmbListGetRoot(list);
    // The values 1 to 5 tell the nodes apart in value checks.
    a = AmbListLoadChild(list, root, nullptr, nullptr, "a", 1, 0);
    a1 = AmbListLoadChild(list, a, nullptr, nullptr, "a1", 2, 0);
    x = AmbListLoadChild(list, a1, nullptr, nullptr, "x", 3, 0);
    // a2 follows a1 under a, and b follows a at the top level.
    a2 = AmbListLoadSibling(list, a1, nullptr, nullptr, "a2", 4, 0);
    b = AmbListLoadSibling(list, a, nullptr, nullptr, "b", 5, 0);
    ASSERT_TRUE(a && a1 && x && a2 && b);
  }
  // Walks list indexes 0 to count-1 and reads each entry through its node; take() frees each text.
  std::vector<Row> rows() {
    std::vector<Row> out;
    LONG n = LONG(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (LONG i = 0; i < n; ++i) {
      LPVOID node = AmbListGetItemHandle(list, i);
      out.push_back({take(AmbListGetItemText(node)), AmbListGetLevel(node), DWORD(AmbListGetItemFlags(node))});
    }
    return out;
  }
  DWORD flagsOf(LPVOID node) { return DWORD(AmbListGetItemFlags(node)); }
  LPVOID root = nullptr, a = nullptr, a1 = nullptr, x = nullptr, a2 = nullptr, b = nullptr;
};

// The tree's own flag bits as these tests use them. The 0xF0000 bits differ with a node's
// position, as the cases below show.
constexpr DWORD kHasChildren = 0x40000000, kCollapsed = 0x00100000, kExpanded = 0x80000000,
                kUnopened = 0x00200000, kHidden = 0x02000000;

TEST_F(OutlineTree, LoadingBuildsTheTreeWithoutListEntries) {
  load();
  // Loading builds the tree but lists nothing: the count is 0.
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 0);
  struct Case {
    LPVOID* node;
    LONG level;
    LPVOID* parent;
    DWORD flags;
  } cases[] = {
      {&a, 0, &root, kHasChildren | kCollapsed | 0x80000},
      {&a1, 1, &a, kHasChildren | kCollapsed | 0x90000},
      {&x, 2, &a1, 0x90000},  // a lone child
      {&a2, 1, &a, 0x70000},
      {&b, 0, &root, 0x60000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(take(AmbListGetItemText(*c.node)));
    EXPECT_EQ(AmbListGetLevel(*c.node), c.level);
    EXPECT_EQ(AmbListGetParent(*c.node), *c.parent);
    EXPECT_EQ(flagsOf(*c.node), c.flags);
  }
  EXPECT_EQ(AmbListGetItemValue(a2), 4);
  // a2 keeps its value 4 but is not listed, so its index is -1.
  EXPECT_EQ(AmbListGetItemIndex(a2), -1);
  // Caller flags are kept, line bits are the tree's own.
  LPVOID c = AmbListLoadChild(list, b, nullptr, nullptr, "c", 0, 0x04000000 | 0xF0000);
  EXPECT_EQ(flagsOf(c), 0x04090000u);
}

TEST_F(OutlineTree, ShowOutlineToALevelHidesTheRest) {
  load();
  // Level 0 lists only a and b. a keeps its collapsed flag, and every node below it gets the
  // hidden flag.
  EXPECT_TRUE(AmbListShowOutline(list, 0));
  EXPECT_EQ(rows(), (std::vector<Row>{{"a", 0, kHasChildren | kCollapsed | 0x80000}, {"b", 0, 0x60000}}));
  for (LPVOID n : {a1, x, a2}) EXPECT_EQ(flagsOf(n) & kHidden, kHidden);

  // At level 1, a drops its collapsed flag and takes the expanded one, a1 is listed collapsed, and
  // x stays hidden.
  EXPECT_TRUE(AmbListShowOutline(list, 1));
  EXPECT_EQ(rows(), (std::vector<Row>{{"a", 0, kExpanded | kHasChildren | 0x80000},
                                      {"a1", 1, kHasChildren | kCollapsed | 0x90000},
                                      {"a2", 1, 0x70000},
                                      {"b", 0, 0x60000}}));
  EXPECT_EQ(flagsOf(x) & kHidden, kHidden);
}

// With 0x7FFE a hidden entry stays out, and so does everything below it.
TEST_F(OutlineTree, ShowOutlineKeepsHiddenSubtreesHidden) {
  load();
  // Level 5 is deeper than the tree, so all five entries are listed.
  AmbListShowOutline(list, 5);
  AmbListCollapse(list, 1);  // x hidden
  EXPECT_TRUE(AmbListShowOutline(list, 0x7FFE));
  std::vector<std::string> texts;
  for (const Row& r : rows()) texts.push_back(r.text);
  // x stays out even though the other entries are listed again.
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "a1", "a2", "b"}));
  AmbListSetFlags(list, 0, kHidden, TRUE);  // a leaves the list
  EXPECT_TRUE(AmbListShowOutline(list, 0x7FFE));
  EXPECT_EQ(rows(), (std::vector<Row>{{"b", 0, 0x60000}}));
  // a and all three of its descendants are hidden and none of them is expanded.
  for (LPVOID n : {a, a1, x, a2}) EXPECT_EQ(flagsOf(n) & (kHidden | kExpanded), kHidden);
}

TEST_F(OutlineTree, CollapseThenExpandRestoresDirectChildrenCollapsed) {
  load();
  AmbListShowOutline(list, 5);
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 5);
  // Collapsing a at index 0 removes a1, x and a2 from the list, and a takes the collapsed flag.
  EXPECT_TRUE(AmbListCollapse(list, 0));
  EXPECT_EQ(rows(), (std::vector<Row>{{"a", 0, kHasChildren | kCollapsed | 0x80000}, {"b", 0, 0x60000}}));
  for (LPVOID n : {a1, x, a2}) EXPECT_EQ(flagsOf(n) & (kHidden | kExpanded), kHidden);

  // Returns 2, the number of direct children listed. a gains the expanded and unopened flags, a1
  // comes back collapsed, and x stays hidden.
  EXPECT_EQ(AmbListExpand(list, 0), 2);
  EXPECT_EQ(rows(), (std::vector<Row>{{"a", 0, kExpanded | kUnopened | kHasChildren | 0x80000},
                                      {"a1", 1, kHasChildren | kCollapsed | 0x90000},
                                      {"a2", 1, 0x70000},
                                      {"b", 0, 0x60000}}));
  EXPECT_EQ(flagsOf(x) & kHidden, kHidden);
  // The caret is left on a, the entry that was expanded.
  EXPECT_EQ(SendMessageA(list, LB_GETCARETINDEX, 0, 0), 0);
}

// Expanding an entry whose children are listed inserts none of them again
// (the same record listed twice would be freed twice).
TEST_F(OutlineTree, ExpandingTwiceListsEachChildOnce) {
  load();
  AmbListShowOutline(list, 0);
  EXPECT_EQ(AmbListExpand(list, 0), 2);
  // The children are already listed, so the second expand lists 0 and the count stays 4.
  EXPECT_EQ(AmbListExpand(list, 0), 0);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
  // Expanding a1 then a again: x stays where it is, under a1.
  EXPECT_EQ(AmbListExpand(list, 1), 1);
  EXPECT_EQ(AmbListExpand(list, 0), 0);
  std::vector<std::string> texts;
  for (const Row& r : rows()) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "a1", "x", "a2", "b"}));
}

TEST_F(OutlineTree, ExpandingTheRootListsTheTopLevel) {
  load();
  // Index -1 stands for the root: its children a and b are listed, and a second call lists 0.
  EXPECT_EQ(AmbListExpand(list, -1), 2);
  EXPECT_EQ(rows(), (std::vector<Row>{{"a", 0, kHasChildren | kCollapsed | 0x80000}, {"b", 0, 0x60000}}));
  EXPECT_EQ(AmbListExpand(list, -1), 0);
}

// The expand request of AmbListSetFlags and AmbListSetItemData expands.
TEST_F(OutlineTree, ExpandRequestsExpand) {
  load();
  AmbListShowOutline(list, 0);
  // The expand flag set on index 0 expands a, taking the count from 2 to 4.
  EXPECT_EQ(AmbListSetFlags(list, 0, 0x80000000, TRUE), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
  // a1 is now at index 1, and the expand request lists x right after it at index 2.
  EXPECT_TRUE(AmbListSetItemData(list, a1, nullptr, 2, 0x80000000));
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(AmbListGetItemHandle(list, 2), x);
  // A node not listed is not expanded in place of the root.
  AmbListShowOutline(list, 0);
  // a1 is not listed after ShowOutline(0), so the request expands nothing and the count stays 2.
  EXPECT_TRUE(AmbListSetItemData(list, a1, nullptr, 2, 0x80000000));
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
}

// Hiding an entry takes its listed descendants out too, hidden: left in,
// they would hang under the entry above.
TEST_F(OutlineTree, HidingAnEntryHidesItsListedDescendants) {
  load();
  AmbListShowOutline(list, 5);
  // a1 and x leave the list together, taking the count from 5 to 3.
  EXPECT_EQ(AmbListSetFlags(list, 1, kHidden, TRUE), 1);  // a1 with x
  EXPECT_EQ(rows(), (std::vector<Row>{{"a", 0, kExpanded | kHasChildren | 0x80000},
                                      {"a2", 1, 0x70000},
                                      {"b", 0, 0x60000}}));
  EXPECT_EQ(flagsOf(x) & kHidden, kHidden);
  // Hiding a through AmbListSetItemData also takes a2 out, leaving only b.
  EXPECT_TRUE(AmbListSetItemData(list, a, nullptr, 1, kHidden));
  EXPECT_EQ(rows(), (std::vector<Row>{{"b", 0, 0x60000}}));
  EXPECT_EQ(flagsOf(a2) & kHidden, kHidden);
}

TEST_F(OutlineTree, SetItemFlagsHidesRelistsExpandsAndCollapses) {
  load();
  AmbListShowOutline(list, 5);
  auto texts = [&] {
    std::string out;
    for (const Row& r : rows()) out += r.text + " ";
    return out;
  };
  EXPECT_EQ(AmbListSetItemFlags(a1, kHidden, TRUE), 1);
  EXPECT_EQ(texts(), "a a2 b ");
  // Back after its parent (no listed previous sibling), collapsed: a clear
  // with a non-negative value collapses.
  EXPECT_EQ(AmbListSetItemFlags(a1, kHidden, FALSE), 1);
  EXPECT_EQ(texts(), "a a1 a2 b ");
  EXPECT_EQ(flagsOf(a1) & (kCollapsed | kExpanded | kHidden), kCollapsed);
  // An expand request expands; clearing the expanded flag only removes it.
  EXPECT_EQ(AmbListSetItemFlags(a1, kExpanded, TRUE), 1);
  EXPECT_EQ(texts(), "a a1 x a2 b ");
  EXPECT_EQ(AmbListSetItemFlags(a1, kExpanded, FALSE), 1);
  EXPECT_EQ(texts(), "a a1 x a2 b ");
  EXPECT_EQ(flagsOf(a1) & kExpanded, 0u);
  // After the previous sibling's listed subtree.
  AmbListSetItemFlags(a2, kHidden, TRUE);
  AmbListSetItemFlags(a2, kHidden, FALSE);
  EXPECT_EQ(texts(), "a a1 x a2 b ");
  // Under a collapsed parent it stays out, marked visible.
  AmbListCollapse(list, 0);
  AmbListSetItemFlags(a2, kHidden, FALSE);
  EXPECT_EQ(texts(), "a b ");
  // A delete request ends the call: nothing is ORed into freed memory.
  LONG records = ProbeLiveRecords();
  // b is freed, so the next call on it answers 0.
  EXPECT_EQ(AmbListSetItemFlags(b, 0x20000000 | 0x01000000, TRUE), 1);
  EXPECT_EQ(texts(), "a ");
  EXPECT_LT(ProbeLiveRecords(), records);
  EXPECT_EQ(AmbListSetItemFlags(b, kHidden, TRUE), 0);
  // The root can't be flagged, and neither can null or a made-up pointer.
  EXPECT_EQ(AmbListSetItemFlags(root, kHidden, TRUE), 0);
  EXPECT_EQ(AmbListSetItemFlags(nullptr, kHidden, TRUE), 0);
  EXPECT_EQ(AmbListSetItemFlags(LPVOID(0x1234), kHidden, TRUE), 0);
}

TEST_F(OutlineTree, ExpandingDescendantsListsTheWholeSubtree) {
  load();
  AmbListShowOutline(list, 0);
  // Lists a1, x and a2 (returns 3), and both a and a1 get the expanded and unopened flags.
  EXPECT_EQ(AmbListExpandDescendents(list, 0), 3);
  EXPECT_EQ(rows(), (std::vector<Row>{{"a", 0, kExpanded | kUnopened | kHasChildren | 0x80000},
                                      {"a1", 1, kExpanded | kUnopened | kHasChildren | 0x90000},
                                      {"x", 2, 0x90000},
                                      {"a2", 1, 0x70000},
                                      {"b", 0, 0x60000}}));
  // Everything is already listed, so 0. After ShowOutline(0), index -1 lists the same 3 again;
  // index 9 is out of range, and a null box gives 0.
  EXPECT_EQ(AmbListExpandDescendents(list, -1), 0);
  AmbListShowOutline(list, 0);
  EXPECT_EQ(AmbListExpandDescendents(list, -1), 3);
  EXPECT_EQ(AmbListExpandDescendents(list, 9), 0);
  EXPECT_EQ(AmbListExpandDescendents(nullptr, 0), 0);
}

TEST_F(OutlineTree, CollapsedEntriesKeepTheirRecordsUntilTheBoxGoes) {
  load();
  AmbListShowOutline(list, 5);
  AmbListCollapse(list, 0);
  // x's record can still be read while its entry is out of the list.
  EXPECT_EQ(take(AmbListGetItemText(x)), "x");
  AmbListShowOutline(list, 0);
  AmbListShowOutline(list, 5);
  // Relisting finds all five records again.
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 5);
  // TearDown checks that the form's destruction freed every record.
}

TEST_F(OutlineTree, EnumeratingChildrenAndDescendants) {
  load();
  HARRAY nodes = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  // Checks that the array's upper bound is count-1, then reads each number back as a node pointer.
  auto read = [&](LONG count) {
    std::vector<LPVOID> out;
    EXPECT_EQ(HostArrayGetUpperBound(nodes, 1), count - 1);
    for (LONG i = 0; i < count; ++i) {
      HostNumber n;
      HostArrayGetNumber(nodes, i, &n);
      out.push_back(reinterpret_cast<LPVOID>(uintptr_t(HostNumberToULong(n))));
    }
    return out;
  };
  EXPECT_EQ(AmbListEnumChildren(a, nodes), 2);
  EXPECT_EQ(read(2), (std::vector<LPVOID>{a1, a2}));
  // Descendants come in depth-first order: a, then its subtree a1, x, a2, then b.
  EXPECT_EQ(AmbListEnumDescendents(root, nodes), 5);
  EXPECT_EQ(read(5), (std::vector<LPVOID>{a, a1, x, a2, b}));
  EXPECT_EQ(AmbListEnumChildren(x, nodes), 0);
  // A null node, a made-up pointer and a null array each give 0.
  EXPECT_EQ(AmbListEnumChildren(nullptr, nodes), 0);
  EXPECT_EQ(AmbListEnumDescendents(LPVOID(0x1234), nodes), 0);
  EXPECT_EQ(AmbListEnumChildren(a, 0), 0);
  HostArrayFree(nodes);
}

TEST_F(OutlineTree, LoadingChildrenFromArrays) {
  load();
  HARRAY texts = HostArrayCreate(HOST_TYPE_STRING, 1), values = HostArrayCreate(HOST_TYPE_NUMBER, 1),
         flags = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  const char* names[] = {"k0", "k1", "k2"};
  // Three parallel arrays at indexes 0 to 2; only k1 gets the 0x04000000 flag.
  for (LONG i = 0; i < 3; ++i) {
    HostArraySetString(texts, i, HostStrFromText(names[i]));
    HostNumber n;
    HostNumberFromLong(&n, 10 + i);
    HostArraySetNumber(values, i, n);
    HostNumberFromULong(&n, i == 1 ? 0x04000000 : 0);
    HostArraySetNumber(flags, i, n);
  }
  // All three are loaded as children of b, which takes the expanded and has-children flags.
  EXPECT_EQ(AmbListLoadChildren(list, b, nullptr, nullptr, texts, values, flags), 3);
  EXPECT_EQ(flagsOf(b) & (kExpanded | kHasChildren), kExpanded | kHasChildren);
  AmbListShowOutline(list, 5);
  std::vector<Row> r = rows();
  // The eight rows are a, a1, x, a2, b, k0, k1 and k2, so k1 is at 6 and k2, with value 12, is at
  // 7.
  ASSERT_EQ(r.size(), 8u);
  // k1 keeps the caller's 0x04000000, with the line bits 0xF0000 the tree set for it.
  EXPECT_EQ(r[6], (Row{"k1", 1, 0x040F0000}));
  EXPECT_EQ(AmbListGetValue(list, 7), 12);
  HostNumber n;
  HostNumberFromLong(&n, 0);
  // Setting index 3 makes the flags array longer than the other two, and this mismatch gets -87.
  HostArraySetNumber(flags, 3, n);
  // A mismatch, a null parent and a null flags array all get -87, and none of them lists anything:
  // the count stays 8.
  EXPECT_EQ(AmbListLoadChildren(list, b, nullptr, nullptr, texts, values, flags), -87);
  EXPECT_EQ(AmbListLoadChildren(list, nullptr, nullptr, nullptr, texts, values, flags), -87);
  EXPECT_EQ(AmbListLoadChildren(list, b, nullptr, nullptr, texts, values, 0), -87);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 8);
  for (HARRAY h : {texts, values, flags}) HostArrayFree(h);
}

TEST_F(OutlineTree, Refusals) {
  load();
  HWND plain = windowOf("lbPlain");
  // A node in the combo box's tree, which belongs to a different box than list.
  LPVOID other = AmbListLoadChild(combo, AmbListGetRoot(combo), nullptr, nullptr, "o", 0, 0);
  ASSERT_NE(other, nullptr);
  LPVOID dead = AmbListLoadChild(list, b, nullptr, nullptr, "dead", 0, 0);
  AmbListShowOutline(list, 5);
  // With everything listed, "dead" sits at index 5 after a, a1, x, a2 and b; deleting it leaves a
  // freed pointer.
  ASSERT_TRUE(AmbListSetFlags(list, 5, 0x20000000, TRUE));  // deletes "dead"
  EXPECT_EQ(AmbListLoadChild(nullptr, root, nullptr, nullptr, "n", 0, 0), nullptr);
  EXPECT_EQ(AmbListLoadChild(plain, root, nullptr, nullptr, "n", 0, 0), nullptr);
  EXPECT_EQ(AmbListLoadChild(list, nullptr, nullptr, nullptr, "n", 0, 0), nullptr);
  EXPECT_EQ(AmbListLoadChild(list, other, nullptr, nullptr, "n", 0, 0), nullptr);
  EXPECT_EQ(AmbListLoadChild(list, dead, nullptr, nullptr, "n", 0, 0), nullptr);
  EXPECT_EQ(AmbListLoadChild(list, LPVOID(0x1234), nullptr, nullptr, "n", 0, 0), nullptr);
  // The root can have no siblings, so LoadSibling on it is refused.
  EXPECT_EQ(AmbListLoadSibling(list, root, nullptr, nullptr, "n", 0, 0), nullptr);
  EXPECT_EQ(AmbListLoadSibling(list, other, nullptr, nullptr, "n", 0, 0), nullptr);
  EXPECT_EQ(AmbListLoadSibling(list, nullptr, nullptr, nullptr, "n", 0, 0), nullptr);
  EXPECT_FALSE(AmbListShowOutline(nullptr, 0));
  EXPECT_FALSE(AmbListShowOutline(plain, 0));
  // -2, 5 (past the five entries), 1000 and 0x80000000 are all out of range.
  for (LONG i : {LONG(-2), LONG(5), LONG(1000), LONG(0x80000000)}) {
    EXPECT_EQ(AmbListExpand(list, i), 0) << i;
    EXPECT_FALSE(AmbListCollapse(list, i)) << i;
  }
  // Collapse refuses -1, although Expand takes -1 as the root.
  EXPECT_FALSE(AmbListCollapse(list, -1));
  EXPECT_EQ(AmbListExpand(nullptr, 0), 0);
  EXPECT_EQ(AmbListExpand(plain, 0), 0);
  EXPECT_FALSE(AmbListCollapse(plain, 0));
  // A flat entry has nothing to expand.
  AmbListAddColor(list, "flat", 0);
  EXPECT_EQ(AmbListExpand(list, 5), 0);
  EXPECT_FALSE(AmbListCollapse(list, 5));
  // The failed calls listed and removed nothing: the count is still 6.
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 6);
}

} // namespace
