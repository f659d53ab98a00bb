// Functions on outline entries by node, and nodes that must not be read.
#include "support.h"

using namespace outlinetest;

namespace {

// Builds the tree root → a (a1, a2), b, with every node listed in that order, so a is at index 0,
// a1 at 1, a2 at 2 and b at 3.
class Nodes : public OutlineForm {
protected:
  void build() {
    // Style 0x20000 for the list box; the combo box keeps create()'s default of 0x1.
    create(0x20000);
    root = AmbListGetRoot(list);
    a = ProbeAppendChild(root, "a", 0);
    a1 = ProbeAppendChild(a, "a1", 0);
    a2 = ProbeAppendChild(a, "a2", 0);
    b = ProbeAppendChild(root, "b", 0);
    // Probe nodes are not listed when they are made, so each is appended with -1 and the list
    // order follows this initializer.
    for (LPVOID n : {a, a1, a2, b}) ProbeShow(list, n, -1);
  }
  LPVOID root = nullptr, a = nullptr, a1 = nullptr, a2 = nullptr, b = nullptr;
};

TEST_F(Nodes, TheRootIsMadeOnceAndHasNoEntry) {
  // Style 0x1 alone: the root must exist even though nothing is ever loaded or listed.
  create(0x1);
  LPVOID r = AmbListGetItemHandle(list, -1);
  ASSERT_NE(r, nullptr);
  // A second lookup of index -1 returns the same node, so the root is made once and then kept.
  EXPECT_EQ(AmbListGetItemHandle(list, -1), r);
  EXPECT_EQ(AmbListGetRoot(list), r);
  // The box's "AK:LbxRootLow" property holds the same pointer value as the root.
  EXPECT_EQ(GetPropA(list, "AK:LbxRootLow"), HANDLE(r));
  // The root sits at level -1, so its children (a and b) are at level 0 and a2 is at level 1.
  EXPECT_EQ(AmbListGetLevel(r), -1);
  EXPECT_EQ(AmbListGetItemIndex(r), -1);
  EXPECT_EQ(take(AmbListGetItemText(r)), "");
  EXPECT_EQ(AmbListGetParent(r), nullptr);
}

TEST_F(Nodes, StructureAndIndexes) {
  build();
  EXPECT_EQ(AmbListGetItemIndex(a2), 2);
  EXPECT_EQ(AmbListGetItemHandle(list, 2), a2);
  EXPECT_EQ(AmbListGetLevel(a2), 1);
  EXPECT_EQ(AmbListGetParent(a2), a);
  EXPECT_EQ(AmbListGetPrevSibling(a2), a1);
  EXPECT_EQ(AmbListGetNextSibling(a1), a2);
  EXPECT_EQ(AmbListGetNextSibling(a2), nullptr);
  EXPECT_EQ(AmbListGetParent(a), root);
  // Entries inserted above move it; the index is still found.
  AmbListInsertColor(list, 0, "flat", 0);
  AmbListInsertColor(list, 0, "flat", 0);
  EXPECT_EQ(AmbListGetItemIndex(a2), 4);
  // After a scroll of 3, a is still at 2 (its 0 plus the 2 inserted entries), so the index is the
  // list position and not a position counted from the top visible entry.
  AmbListScroll(list, 3);
  EXPECT_EQ(AmbListGetItemIndex(a), 2);
}

TEST_F(Nodes, FieldsReadAndChange) {
  build();
  HFONT font = AmbFontLoad("Arial", 14, 8);
  EXPECT_TRUE(AmbListSetItemValue(a1, 11));
  // The top byte 0x7F is dropped, so the color reads back as 0x123456.
  EXPECT_TRUE(AmbListSetItemColor(a1, 0x7F123456));
  EXPECT_TRUE(AmbListSetItemFont(a1, font));
  EXPECT_TRUE(AmbListSetItemText(a1, "renamed"));
  EXPECT_EQ(AmbListGetItemValue(a1), 11);
  EXPECT_EQ(AmbListGetItemColor(a1), 0x123456);
  EXPECT_EQ(AmbListGetItemFont(a1), font);
  EXPECT_EQ(take(AmbListGetItemText(a1)), "renamed");
  // The new text also shows in the list at a1's index 1.
  EXPECT_EQ(take(AmbListGetText(list, 1)), "renamed");
  HSTRING text = 0;
  LONG value = 0, flags = 0;
  // Returns 1 for a live node and fills all three out-parameters.
  EXPECT_EQ(AmbListGetItemData(a1, &text, &value, &flags), 1);
  EXPECT_EQ(take(text), "renamed");
  EXPECT_EQ(value, 11);
  EXPECT_EQ(DWORD(flags) & 0xF0000u, 0x90000u);  // line to parent, next sibling
  EXPECT_EQ(AmbListGetItemFlags(a1), flags);
  EXPECT_TRUE(AmbListSetItemPicture(a1, nullptr, nullptr));
  // Both pointers start at 1 and not null, so reading back null proves that the call wrote them.
  LPVOID p = reinterpret_cast<LPVOID>(1), p2 = p;
  EXPECT_TRUE(AmbListGetItemPicture(a1, &p, &p2));
  EXPECT_EQ(p, nullptr);
  // The font changed the entry's height.
  EXPECT_GT(SendMessageA(list, LB_GETITEMHEIGHT, 1, 0), SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  // After this call the selection is at a2's index 2, as checked below.
  EXPECT_TRUE(AmbListSetItemData(list, a2, "data", 22, 0x04000000));
  EXPECT_EQ(take(AmbListGetItemText(a2)), "data");
  EXPECT_EQ(AmbListGetItemValue(a2), 22);
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
  // The search runs below the given node: from root, 22 finds a2; from a, 11 finds a1; from b,
  // which has no children, 11 finds nothing.
  EXPECT_EQ(AmbListFindItemValue(root, 22), a2);
  EXPECT_EQ(AmbListFindItemValue(a, 11), a1);
  EXPECT_EQ(AmbListFindItemValue(b, 11), nullptr);
  // The form goes first, while a1 still holds the font. form is nulled so TearDown does not
  // destroy it again.
  DestroyWindow(form);
  form = nullptr;
  AmbFontFree(font);
}

TEST_F(Nodes, NullFreedAndForeignNodesAnswerAsNull) {
  build();
  AmbListSetFlags(list, 3, 0x20000000, TRUE);  // deletes b: its node is freed
  int foreign[8] = {};
  // Four nodes that must not be read: null, the freed b, a zeroed stack buffer that was never a
  // node, and the all-ones pointer.
  for (LPVOID n : {static_cast<LPVOID>(nullptr), b, static_cast<LPVOID>(foreign), reinterpret_cast<LPVOID>(-1)}) {
    EXPECT_EQ(AmbListGetItemIndex(n), -1);
    EXPECT_EQ(AmbListGetLevel(n), 0);
    EXPECT_EQ(AmbListGetParent(n), nullptr);
    EXPECT_EQ(AmbListGetNextSibling(n), nullptr);
    EXPECT_EQ(AmbListGetPrevSibling(n), nullptr);
    EXPECT_EQ(take(AmbListGetItemText(n)), "");
    EXPECT_EQ(AmbListGetItemValue(n), 0);
    EXPECT_FALSE(AmbListSetItemValue(n, 1));
    // These "none" answers are -1 for the color and HFONT(-1) for the font, not 0.
    EXPECT_EQ(AmbListGetItemColor(n), -1);
    EXPECT_EQ(AmbListGetItemFont(n), HFONT(-1));
    EXPECT_EQ(AmbListGetItemFlags(n), 0);
    EXPECT_FALSE(AmbListGetItemPicture(n, nullptr, nullptr));
    EXPECT_EQ(AmbListGetItemData(n, nullptr, nullptr, nullptr), 0);
    EXPECT_FALSE(AmbListSetItemColor(n, 0));
    EXPECT_FALSE(AmbListSetItemFont(n, nullptr));
    EXPECT_FALSE(AmbListSetItemPicture(n, nullptr, nullptr));
    EXPECT_FALSE(AmbListSetItemText(n, "x"));
    EXPECT_FALSE(AmbListSetItemData(list, n, "x", 0, 0));
    EXPECT_EQ(AmbListFindItemValue(n, 0), nullptr);
  }
  // The setters wrote nothing into the foreign buffer: its first int is still 0.
  EXPECT_EQ(foreign[0], 0);
  EXPECT_FALSE(AmbListSetItemData(combo, a, "x", 0, 0));  // another box's node
}

} // namespace
