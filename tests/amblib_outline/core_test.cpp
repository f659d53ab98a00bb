// The pure cores: the item store (records, tree, walks) and the paint
// geometry, without windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "itemstore.h"
#include "paintgeom.h"

using namespace outline;

namespace {

// Owns a root for one test. The destructor frees all descendants before the root itself. child
// makes an item, sets its value and appends it as the parent's last child.
struct Tree {
  OutlineNode* root = newRoot(nullptr);
  ~Tree() {
    freeDescendants(root);
    freeNode(root);
  }
  OutlineNode* child(OutlineNode* parent, const char* text, int32_t value = 0) {
    OutlineItem* item = newItem(text, 0);
    item->value = value;
    return appendChild(parent, item);
  }
};

std::vector<std::string> preorder(const OutlineNode* top) {
  std::vector<std::string> out;
  // Records texts in the order forEachDescendant visits them; the top node itself is not included.
  forEachDescendant(top, [&](OutlineNode* n) { out.push_back(n->item->text); });
  return out;
}

TEST(CaseConversion, FollowsTheStyleBits) {
  struct Case {
    const char* text;
    uint32_t style;
    const char* expected;
  } cases[] = {
      {"Mixed Text", 0, "Mixed Text"},
      {"Mixed Text", 0x2, "MIXED TEXT"},
      {"Mixed Text", 0x4, "mixed text"},
      {"Mixed Text", 0x6, "MIXED TEXT"},       // upper wins
      {"NEW YORK CITY", 0x40000, "New York City"},
      {"New YORK", 0x40000, "New YORK"},       // has lower-case letters: kept
      {"", 0x40000, ""},
  };
  // In these cases 0x2 upper-cases, 0x4 lower-cases, and both together upper-case. 0x40000
  // capitalizes each word, but only in a text with no lower-case letters.
  for (const Case& c : cases) EXPECT_EQ(convertCase(c.text, c.style), c.expected) << c.text << " " << c.style;
}

TEST(Items, OnlyRecordsOfTheStoreCountAsLive) {
  OutlineItem* item = newItem("a", 0);
  EXPECT_TRUE(isItem(item));
  EXPECT_FALSE(isNode(item));
  EXPECT_FALSE(isItem(nullptr));
  // Null, an address of -1, a stack variable and a freed item are all rejected, because only live
  // records of the store count.
  EXPECT_FALSE(isItem(reinterpret_cast<void*>(-1)));
  int local = 0;
  EXPECT_FALSE(isItem(&local));
  freeItem(item);
  EXPECT_FALSE(isItem(item));
}

TEST(StoreTree, ChildrenAndSiblingsCarryLevelsAndLineBits) {
  Tree t;
  OutlineNode* a = t.child(t.root, "a");
  OutlineNode* a1 = t.child(a, "a1");
  OutlineNode* a2 = t.child(a, "a2");
  // insertAfter puts the new node under a1's parent, right after a1, so it lands between a1 and
  // a2.
  OutlineNode* between = insertAfter(a1, newItem("a1b", 0));
  ASSERT_NE(between, nullptr);
  EXPECT_EQ(a->level, 0);
  EXPECT_EQ(a1->level, 1);
  // The root sits at level -1, so top-level nodes are at 0 and their children at 1.
  EXPECT_EQ(t.root->level, -1);
  EXPECT_EQ(preorder(t.root), (std::vector<std::string>{"a", "a1", "a1b", "a2"}));
  EXPECT_EQ(a->item->flags & kLineBits, kHasNextSibling);  // top level, alone
  EXPECT_EQ(a1->item->flags & kLineBits, kLineToParent | kHasNextSibling);
  EXPECT_EQ(between->item->flags & kLineBits, kLineToParent | kHasPrevSibling | kHasNextSibling);
  EXPECT_EQ(a2->item->flags & kLineBits, kLineToParent | kHasPrevSibling);
  EXPECT_TRUE(a->item->flags & kHasChildren);
  EXPECT_TRUE(isLastChild(a2));
  EXPECT_FALSE(isLastChild(a1));
  EXPECT_TRUE(isDescendant(a2, t.root));
  EXPECT_FALSE(isDescendant(a, a1));
}

TEST(StoreTree, PlacesThatAreNotLiveNodesAreRefused) {
  Tree t;
  OutlineItem* item = newItem("x", 0);
  int junk = 0;
  EXPECT_EQ(appendChild(reinterpret_cast<OutlineNode*>(&junk), item), nullptr);
  EXPECT_EQ(insertAfter(t.root, item), nullptr);  // a root has no siblings
  OutlineNode* a = t.child(t.root, "a");
  EXPECT_EQ(appendChild(t.root, a->item), nullptr);  // already hung in
  // A refused item stays live and is not hung in anywhere, so the caller must free it.
  EXPECT_TRUE(isItem(item));
  freeItem(item);
}

TEST(StoreTree, UnlinkRepairsNeighboursAndAChildlessParent) {
  Tree t;
  OutlineNode* p = t.child(t.root, "p");
  p->item->flags |= kExpanded | kCollapsed | kUnopened | kSelected;
  OutlineNode* c1 = t.child(p, "c1");
  OutlineNode* c2 = t.child(p, "c2");
  EXPECT_EQ(c2->item->flags & kLineBits, kLineToParent | kHasPrevSibling);  // last of two
  // freeNode unlinks before freeing: lastChild falls back to c1, and c1's line bits are derived
  // again.
  freeNode(c2);
  EXPECT_EQ(c1->item->flags & kLineBits, kLineToParent | kHasNextSibling);  // alone again
  EXPECT_EQ(p->lastChild, c1);
  EXPECT_TRUE(p->item->flags & kHasChildren);
  freeNode(c1);
  EXPECT_EQ(p->firstChild, nullptr);
  // Once the last child is gone, the parent's child bits are cleared, while unrelated bits such as
  // kSelected stay.
  EXPECT_EQ(p->item->flags & kParentOfChildren, 0u);
  EXPECT_TRUE(p->item->flags & kSelected);
  EXPECT_FALSE(isNode(c1));
}

// Moving a subtree: levels follow the new parent, the line bits of the
// moved node and of its old and new neighbours are derived again.
TEST(StoreTree, RelinkMovesASubtreeAndRepairsBothPlaces) {
  Tree t;
  OutlineNode* a = t.child(t.root, "a");
  OutlineNode* a1 = t.child(a, "a1");
  OutlineNode* a2 = t.child(a, "a2");
  OutlineNode* x = t.child(a2, "x");
  OutlineNode* b = t.child(t.root, "b");
  // Unlinking a2 takes its child x along and repairs a1's bits at the old place.
  unlink(a2);
  EXPECT_EQ(a1->item->flags & kLineBits, kLineToParent | kHasNextSibling);
  // A prev of a means right after a under the root. A prev of nullptr, as further down, makes the
  // node the first child.
  ASSERT_TRUE(relink(a2, t.root, a));  // between a and b, one level up
  EXPECT_EQ(preorder(t.root), (std::vector<std::string>{"a", "a1", "a2", "x", "b"}));
  EXPECT_EQ(a2->level, 0);
  EXPECT_EQ(x->level, 1);
  EXPECT_EQ(a2->item->flags & kLineBits, kHasPrevSibling | kHasNextSibling);
  EXPECT_EQ(x->item->flags & kLineBits, kLineToParent | kHasNextSibling);
  EXPECT_EQ(b->item->flags & kLineBits, kHasPrevSibling);
  unlink(a);
  ASSERT_TRUE(relink(a, b, nullptr));  // a lone child, two levels of subtree
  EXPECT_EQ(a->item->flags & kLineBits, kLineToParent | kHasNextSibling);
  EXPECT_EQ(a1->level, 2);
  EXPECT_EQ(a2->item->flags & kLineBits, kHasNextSibling);  // first of two now
  EXPECT_TRUE(b->item->flags & kHasChildren);

  struct Case {
    const char* what;
    OutlineNode *node, *parent, *prev;
  } refused[] = {
      {"a linked node", a1, t.root, nullptr},
      {"a root", t.root, a, nullptr},
      {"a place under the other parent", nullptr, t.root, a1},
      {"into its own subtree", nullptr, a1, nullptr},
  };
  // a is unlinked first, so each refused case fails for its own reason: a1 is still linked, the
  // root cannot move, a1 is not a child of the root, and a1 lies inside a's own subtree.
  unlink(a);
  for (Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(relink(c.node ? c.node : a, c.parent, c.prev));
  }
  // The failed relinks leave a unlinked, and it can still be hung back under the root.
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_TRUE(relink(a, t.root, nullptr));
}

TEST(StoreTree, FreeingADescendantChainOfOneHundredThousandLevelsUsesNoStack) {
  size_t before = liveNodes();
  {
    Tree t;
    OutlineNode* n = t.root;
    // Each new node becomes the only child of the one before, giving 100000 levels below the root.
    // The destructor must free them all, which the equal liveNodes counts confirm.
    for (int i = 0; i < 100000; ++i) n = t.child(n, "x", i);
    EXPECT_EQ(findValue(t.root, 99999), n);
    EXPECT_EQ(n->level, 99999);
    int count = 0;
    forEachDescendant(t.root, [&](OutlineNode*) { ++count; });
    EXPECT_EQ(count, 100000);
  }
  EXPECT_EQ(liveNodes(), before);
}

// The search goes in preorder from its start node, which counts itself. a1, under a, is reached
// before the later sibling b with the same value, and starting at b returns b.
TEST(StoreTree, FindValueSearchesChildrenBeforeLaterSiblings) {
  Tree t;
  OutlineNode* a = t.child(t.root, "a", 1);
  OutlineNode* a1 = t.child(a, "a1", 7);
  OutlineNode* b = t.child(t.root, "b", 7);
  EXPECT_EQ(findValue(t.root, 7), a1);
  EXPECT_EQ(findValue(b, 7), b);
  EXPECT_EQ(findValue(a, 1), a);
  EXPECT_EQ(findValue(t.root, 42), nullptr);
}

TEST(StoreTree, NextPreorderStaysInsideItsSubtree) {
  Tree t;
  OutlineNode* a = t.child(t.root, "a");
  OutlineNode* a1 = t.child(a, "a1");
  OutlineNode* b = t.child(t.root, "b");
  // The second argument bounds the walk: after a1 comes b inside the root's subtree, but nothing
  // inside a's.
  EXPECT_EQ(nextPreorder(a1, t.root), b);
  EXPECT_EQ(nextPreorder(a1, a), nullptr);
  EXPECT_EQ(nextPreorder(b, t.root), nullptr);
  EXPECT_EQ(rootOf(a1), t.root);
}

// ---- Geometry ----------------------------------------------------------------

EntryInput entry(int level, uint32_t style = 0, bool picture = false) {
  // The item spans y 20 to 40 and x 0 to 200, with text 50 wide and 16 high. A picture, when
  // present, is 16 by 16.
  EntryInput in{};
  in.item = {0, 20, 200, 40};
  in.style = style;
  in.level = level;
  in.indentField = 8;
  in.aveWidth = 7;
  in.tmHeight = 16;
  in.hasPicture = picture;
  in.pictureWidth = picture ? 16 : 0;
  in.pictureHeight = picture ? 16 : 0;
  in.textWidth = 50;
  return in;
}

// Text y is 22, which is 20 + (20 - 16) / 2. Each level moves the text by 24 here (level 1 gives
// 24, level 2 gives 48). The text highlight runs 2 outside the text, from 22 to 76, and the
// indentation highlight runs from 24 to 78.
TEST(Geometry, TextAndHighlightPlacement) {
  struct Case {
    const char* what;
    EntryInput in;
    int textX, textY;
    Rect highlight;
  } cases[] = {
      {"flat, plain", entry(-1), 0, 22, {0, 20, 200, 40}},
      {"flat with picture: gap 5", entry(-1, 0, true), 21, 22, {0, 20, 200, 40}},
      {"level 2, picture: gap = ave width", entry(2, 0, true), 48 + 7 + 16, 22, {0, 20, 200, 40}},
      {"text highlight", entry(1, kStyleTextHighlight), 24, 22, {22, 20, 76, 40}},
      {"highlight from the indentation", entry(1, kStyleIndentHighlight), 24, 22, {24, 20, 78, 40}},
      {"picture above", entry(0, kStylePictureAbove, true), 75, 36, {0, 20, 200, 40}},
  };
  for (const Case& c : cases) {
    EntryLayout l = layoutEntry(c.in);
    EXPECT_EQ(l.textX, c.textX) << c.what;
    EXPECT_EQ(l.textY, c.textY) << c.what;
    EXPECT_EQ(l.highlight, c.highlight) << c.what;
  }
}

TEST(Geometry, ADisabledEntryOffTheLeftEdgeGrowsItsHighlight) {
  EntryInput in = entry(1, kStyleTextHighlight);
  in.disabled = true;
  // The highlight grows past the item by 1 on the left and top and by 2 on the right and bottom.
  EXPECT_EQ(layoutEntry(in).highlight, (Rect{-1, 19, 202, 42}));
}

TEST(Geometry, ATallPictureIsCutEvenly) {
  EntryInput in = entry(-1, 0, true);
  in.pictureHeight = 40;
  // A 40-high picture in a 20-high row draws 20 rows of it, starting 10 into the source, so 10 is
  // cut from the top and 10 from the bottom.
  EntryLayout l = layoutEntry(in);
  EXPECT_EQ(l.pictureY, 20);
  EXPECT_EQ(l.pictureSourceY, 10);
  EXPECT_EQ(l.pictureDrawHeight, 20);
}

TEST(Geometry, TreeLinesOfALastChildWithButtons) {
  // step 24: x(2) = 24 + 12 + 2 = 38, ymid = 30.
  TreeLines t = treeLines({0, 20, 200, 40}, 2, 24, true, true, {false, false}, true, false);
  ASSERT_GE(t.lines.size(), 3u);
  EXPECT_EQ(t.lines[0].x0, 38);
  EXPECT_EQ(t.lines[0].y1, 30);  // a last child stops at the middle
  // The horizontal line runs from the vertical line to 38 + 12 + 1 = 51. The button frame spans
  // 34..43 around x 38 and 26..35 around y 30, and the minus bar spans 36..40.
  EXPECT_EQ(t.lines[1].x1, 38 + 12 + 1);
  EXPECT_EQ(t.lines[2].x0, lineX(1, 24, 0));  // the ancestor is not a last child
  EXPECT_EQ(t.lines[2].y1, 39);
  EXPECT_TRUE(t.dotted);
  EXPECT_EQ(t.buttonFrame, (Rect{34, 26, 43, 35}));
  EXPECT_TRUE(t.plus);
  EXPECT_EQ(t.minus.x0, 36);
  EXPECT_EQ(t.minus.x1, 40);
}

TEST(Geometry, SolidLinesStopShortAndSkipLastAncestors) {
  TreeLines t = treeLines({0, 20, 200, 40}, 3, 10, false, false, {false, true, false}, false, false);
  EXPECT_FALSE(t.dotted);
  EXPECT_FALSE(t.button);
  // Solid lines run to 39, one above the item's bottom. The horizontal line ends at lineX(3, 10,
  // 0) + 5 - 2.
  EXPECT_EQ(t.lines[0].y1, 39);
  EXPECT_EQ(t.lines[1].x1, lineX(3, 10, 0) + 5 - 2);
  ASSERT_EQ(t.lines.size(), 3u);  // level 2 draws, level 1 is a last child
  EXPECT_EQ(t.lines[2].x0, lineX(2, 10, 0));
}

TEST(Geometry, TabPositions) {
  const int stops[] = {40, 100};
  // With stops 40 and 100 and an offset of 10, tabs land at 50 and 110. A third tab goes past the
  // stops and starts over with the first stop: 110 + 40 = 150.
  EXPECT_EQ(tabPosition(1, 10, 10, 2, stops, 8), 50);
  EXPECT_EQ(tabPosition(2, 50, 10, 2, stops, 8), 110);
  EXPECT_EQ(tabPosition(3, 110, 10, 2, stops, 8), 150);  // beyond the stops: first stop again
  EXPECT_EQ(tabPosition(1, 10, 10, -1, nullptr, 8), 4);
  EXPECT_EQ(tabPosition(2, 4, 10, -1, nullptr, 8), 8);
}

} // namespace
