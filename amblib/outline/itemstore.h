// The item store of outline boxes: entry records (items), the tree of
// nodes that outline entries hang in, and the walks over it. No windows.h:
// the box procedures and exports put list entries on top of it; the tree
// operations and the outline stream build on the same calls.
//
// Records are plain heap objects. Every record the store made is listed
// while it lives, so a value that arrives from a list entry or from
// application code (item data, a node handle) is read only when it is one
// of ours: 0, -1, an application's value or a freed record answers "none".
//
// Nothing here recurses: walks and frees are iterative, so a chain of
// 100,000 levels costs no stack.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace outline {

// Item flags (OutlineItem::flags). The colour argument's high byte of the
// add and insert functions lands here too.
constexpr uint32_t kLineToParent = 0x00010000;     // entries of level > 0
constexpr uint32_t kHasPrevSibling = 0x00060000;   // both bits set or both clear
constexpr uint32_t kHasNextSibling = 0x00080000;
constexpr uint32_t kLineBits = 0x000F0000;
constexpr uint32_t kCollapsed = 0x00100000;        // shows the plus mark
constexpr uint32_t kUnopened = 0x00200000;         // cleared when a child is added, and by collapsing
constexpr uint32_t kDisabled = 0x01000000;
constexpr uint32_t kHidden = 0x02000000;           // record kept, list entry removed
constexpr uint32_t kSelected = 0x04000000;
constexpr uint32_t kFocusMark = 0x08000000;        // focus arrived without a selection
constexpr uint32_t kLastSelected = 0x10000000;     // selected entry at focus loss (style 0x400)
constexpr uint32_t kDeleteRequest = 0x20000000;    // request only
constexpr uint32_t kHasChildren = 0x40000000;
constexpr uint32_t kExpanded = 0x80000000;
// What a parent loses when its last child goes.
constexpr uint32_t kParentOfChildren = kHasChildren | kExpanded | kCollapsed | kUnopened;

// Style bits of a box that the store reads (case conversion).
constexpr uint32_t kStyleUpper = 0x00000002;
constexpr uint32_t kStyleLower = 0x00000004;
constexpr uint32_t kStyleProper = 0x00040000;

struct OutlineNode;

// One per list entry; the list entry's item data is its address. The first
// 40 bytes are the record every caller knows (32-bit build); `indexHint`
// is the store's own.
struct OutlineItem {
  OutlineNode* node;     // none for a flat entry
  const void* picture;   // picture handle shown when not selected
  const void* picture2;  // picture handle shown while selected
  void* font;            // font handle, 0 = the box's font
  uint32_t color;        // RGB, low 24 bits
  uint32_t flags;
  int32_t value;         // the application's value
  char* text;            // after case conversion; never null
  uint32_t reserved[2];
  int32_t indexHint;     // list index where the entry was last seen, -1 unknown
};

// One per outline entry; a node's address is the item handle application
// code holds.
struct OutlineNode {
  OutlineItem* item;
  void* window;  // the list or combo box
  int32_t level; // 0 top level, -1 the root
  OutlineNode* parent;
  OutlineNode* firstChild;
  OutlineNode* lastChild;
  OutlineNode* nextSibling;
  OutlineNode* prevSibling;
};

#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(OutlineNode) == 32 && offsetof(OutlineNode, prevSibling) == 28);
static_assert(offsetof(OutlineItem, color) == 16 && offsetof(OutlineItem, text) == 28);
static_assert(offsetof(OutlineItem, indexHint) == 40);
#endif

// Case mapping of one character; the shell passes the system's.
struct CaseMap {
  std::function<char(char)> upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
  std::function<char(char)> lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
};

// ---- Items ----------------------------------------------------------------

// The text as a box of `style` stores it: 0x2 upper case, else 0x4 lower
// case, else 0x40000 proper case for a text without lower-case letters.
std::string convertCase(std::string_view text, uint32_t style, const CaseMap& map = {});
// A new flat item holding the converted text, everything else 0; nullptr
// when memory is short.
OutlineItem* newItem(std::string_view text, uint32_t style, const CaseMap& map = {});
// Replaces the text (converted); false (text kept) when memory is short.
bool setText(OutlineItem* item, std::string_view text, uint32_t style, const CaseMap& map = {});
// Frees a flat item (an item with a node goes with freeNode).
void freeItem(OutlineItem* item);
bool isItem(const void* p);
bool isNode(const void* p);

// ---- Nodes ----------------------------------------------------------------

// A root: level -1, an item with empty text; nullptr when memory is short.
OutlineNode* newRoot(void* window);
// The line bits a node's place gives it: 0x10000 below the top level,
// 0x60000 after a previous sibling, 0x80000 unless it is the last of two
// or more (a lone child has it: 0x90000). Every change of the tree's shape
// derives them here for the nodes it moves and their old and new
// neighbours; the painter reads the tree itself.
uint32_t lineBitsOf(const OutlineNode* node);
void deriveLineBits(OutlineNode* node);
// Hangs `item` (a flat item) into the tree as the parent's last child, or
// right after `sibling` under the sibling's parent. Levels follow the
// parent; the line bits of the new node and its neighbours are derived,
// and the parent gains kHasChildren. nullptr (item untouched) when memory is
// short or the place is not a live node (a root has no siblings).
OutlineNode* appendChild(OutlineNode* parent, OutlineItem* item);
OutlineNode* insertAfter(OutlineNode* sibling, OutlineItem* item);
// Takes a node (with its subtree) out of its parent's chain, repairing the
// neighbours' line bits; a parent left without children loses
// kParentOfChildren. The node keeps its subtree.
void unlink(OutlineNode* node);
// Hangs an unlinked node with its subtree under `parent` right after
// `prev` (nullptr: as the first child): levels and box follow the new
// parent, line bits are derived, the parent gains kHasChildren. False
// (nothing changed) for a linked node or a root, a place that is not a
// live node of that parent, or a parent inside the node's own subtree.
bool relink(OutlineNode* node, OutlineNode* parent, OutlineNode* prev);
// Frees every descendant of the node (records and nodes); the node stays,
// childless.
void freeDescendants(OutlineNode* node);
// Unlinks the node, then frees it, its item and its descendants.
void freeNode(OutlineNode* node);

// ---- Walks ----------------------------------------------------------------

// The node after `node` in pre-order (children before later siblings),
// staying inside the subtree of `within`; nullptr at its end.
OutlineNode* nextPreorder(const OutlineNode* node, const OutlineNode* within);
// Calls `visit` for every descendant of the node, in pre-order.
void forEachDescendant(const OutlineNode* node, const std::function<void(OutlineNode*)>& visit);
// Whether `node` lies in the subtree below `ancestor`.
bool isDescendant(const OutlineNode* node, const OutlineNode* ancestor);
bool isLastChild(const OutlineNode* node);
// The first node at or below `node`, pre-order, whose value equals; nullptr.
OutlineNode* findValue(OutlineNode* node, int32_t value);
// The root above a node.
OutlineNode* rootOf(OutlineNode* node);

// Records alive now (for leak checks).
size_t liveItems();
size_t liveNodes();

} // namespace outline
