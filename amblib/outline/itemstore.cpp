// The item store: records, the node tree and its walks.
#include "itemstore.h"

#include <cstring>
#include <new>
#include <unordered_set>

#include "strcore.h"

namespace outline {

namespace {

std::unordered_set<const void*>& liveItemSet() {
  // A function-local static is built on first use, whatever the order in which statics are
  // initialised.
  static std::unordered_set<const void*> set;
  return set;
}
std::unordered_set<const void*>& liveNodeSet() {
  static std::unordered_set<const void*> set;
  return set;
}

char* copyText(std::string_view text) {
  // The view may not be null-terminated, so the copy is made by length and terminated here; memory
  // shortage gives null, not an exception.
  char* copy = new (std::nothrow) char[text.size() + 1];
  if (!copy) return nullptr;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = 0;
  return copy;
}

bool hasLower(std::string_view text, const CaseMap& map) {
  for (char c : text)
    if (map.upper(c) != c) return true;
  return false;
}

OutlineNode* newNode(OutlineItem* item) {
  OutlineNode* node = new (std::nothrow) OutlineNode{};
  if (!node) return nullptr;
  try {
    // The node is registered before it is tied to the item, so a failed registration frees only
    // the node and leaves the item as it was.
    liveNodeSet().insert(node);
  } catch (...) {
    delete node;
    return nullptr;
  }
  node->item = item;
  item->node = node;
  return node;
}

void destroyNode(OutlineNode* node) {
  liveNodeSet().erase(node);
  if (node->item) {
    // The item goes with its node; its node pointer is cleared first.
    node->item->node = nullptr;
    freeItem(node->item);
  }
  delete node;
}

// Links a new node between prev and next under parent.
void link(OutlineNode* node, OutlineNode* parent, OutlineNode* prev, OutlineNode* next) {
  node->parent = parent;
  node->window = parent->window;
  node->level = parent->level + 1;
  node->prevSibling = prev;
  node->nextSibling = next;
  if (prev) prev->nextSibling = node; else parent->firstChild = node;
  if (next) next->prevSibling = node; else parent->lastChild = node;
  // The neighbours are derived again because their place changed. Appending D after B, which was
  // last at level 1, turns B from 0x70000 into 0xF0000, and D gets 0x70000.
  deriveLineBits(node);
  if (prev) deriveLineBits(prev);
  if (next) deriveLineBits(next);
  // The root's item gains the flag as well.
  parent->item->flags |= kHasChildren;
}

} // namespace

uint32_t lineBitsOf(const OutlineNode* node) {
  uint32_t bits = 0;
  if (node->level > 0) bits |= kLineToParent;
  if (node->prevSibling) bits |= kHasPrevSibling;
  // A node without a previous sibling always gets kHasNextSibling, so a lone child carries it.
  if (node->nextSibling || !node->prevSibling) bits |= kHasNextSibling;
  return bits;
}

void deriveLineBits(OutlineNode* node) {
  // Only the line bits are replaced; every other flag is kept.
  node->item->flags = (node->item->flags & ~kLineBits) | lineBitsOf(node);
}

std::string convertCase(std::string_view text, uint32_t style, const CaseMap& map) {
  std::string out(text);
  // Upper case wins over lower case, and lower case over proper case.
  if (style & kStyleUpper) {
    for (char& c : out) c = map.upper(c);
  } else if (style & kStyleLower) {
    for (char& c : out) c = map.lower(c);
  } else if ((style & kStyleProper) && !hasLower(text, map)) {
    strcore::CaseMap m;
    m.upper = map.upper;
    m.lower = map.lower;
    out = strcore::proper(text, m);
  }
  return out;
}

OutlineItem* newItem(std::string_view text, uint32_t style, const CaseMap& map) {
  try {
    // The outer try catches a failed allocation while the converted string is built.
    std::string converted = convertCase(text, style, map);
    OutlineItem* item = new (std::nothrow) OutlineItem{};
    if (!item) return nullptr;
    item->text = copyText(converted);
    if (!item->text) {
      delete item;
      return nullptr;
    }
    // -1 marks the list index as unknown; every other field is zero from value-initialisation.
    item->indexHint = -1;
    try {
      liveItemSet().insert(item);
    } catch (...) {
      delete[] item->text;
      delete item;
      return nullptr;
    }
    return item;
  } catch (...) {
    return nullptr;
  }
}

bool setText(OutlineItem* item, std::string_view text, uint32_t style, const CaseMap& map) {
  try {
    // The new copy is made before the old text is freed, so a failure keeps the old text.
    char* copy = copyText(convertCase(text, style, map));
    if (!copy) return false;
    delete[] item->text;
    item->text = copy;
    return true;
  } catch (...) {
    return false;
  }
}

void freeItem(OutlineItem* item) {
  if (!item) return;
  liveItemSet().erase(item);
  delete[] item->text;
  delete item;
}

// Only the address is looked up in the set; nothing is read through p.
bool isItem(const void* p) { return p && liveItemSet().count(p); }
bool isNode(const void* p) { return p && liveNodeSet().count(p); }

OutlineNode* newRoot(void* window) {
  OutlineItem* item = newItem("", 0);
  if (!item) return nullptr;
  OutlineNode* root = newNode(item);
  if (!root) {
    freeItem(item);
    return nullptr;
  }
  root->window = window;
  // The root's level is -1, so its children are at level 0.
  root->level = -1;
  return root;
}

OutlineNode* appendChild(OutlineNode* parent, OutlineItem* item) {
  // An item already in the tree (its node set) and a parent that is not live are both refused.
  if (!isNode(parent) || !isItem(item) || item->node) return nullptr;
  OutlineNode* node = newNode(item);
  if (node) link(node, parent, parent->lastChild, nullptr);
  return node;
}

OutlineNode* insertAfter(OutlineNode* sibling, OutlineItem* item) {
  if (!isNode(sibling) || !sibling->parent || !isItem(item) || item->node) return nullptr;
  OutlineNode* node = newNode(item);
  if (node) link(node, sibling->parent, sibling, sibling->nextSibling);
  return node;
}

void unlink(OutlineNode* node) {
  OutlineNode* parent = node->parent;
  // An unlinked node or a root is left alone. Level and window stay as they were until relink sets
  // them again.
  if (!parent) return;
  OutlineNode* prev = node->prevSibling;
  OutlineNode* next = node->nextSibling;
  if (prev) prev->nextSibling = next; else parent->firstChild = next;
  if (next) next->prevSibling = prev; else parent->lastChild = prev;
  if (prev) deriveLineBits(prev);
  if (next) deriveLineBits(next);
  // The parent's own line bits stay; only its child flags are cleared when the chain is left
  // empty.
  if (!parent->firstChild) parent->item->flags &= ~kParentOfChildren;
  node->parent = node->prevSibling = node->nextSibling = nullptr;
}

bool relink(OutlineNode* node, OutlineNode* parent, OutlineNode* prev) {
  if (!isNode(node) || node->parent || node->level < 0) return false;  // linked, or a root
  if (!isNode(parent) || parent == node || isDescendant(parent, node)) return false;
  if (prev && (!isNode(prev) || prev->parent != parent)) return false;
  // With no prev, the node becomes the first child, ahead of the old first child.
  link(node, parent, prev, prev ? prev->nextSibling : parent->firstChild);
  // Pre-order visits each parent before its children, so n->parent->level is already final. Moving
  // a level-3 node under a level-0 parent makes it level 1 and its children level 2.
  for (OutlineNode* n = node->firstChild; n; n = nextPreorder(n, node)) {
    n->level = n->parent->level + 1;
    n->window = parent->window;
    deriveLineBits(n);  // the line to the parent follows the level
  }
  return true;
}

void freeDescendants(OutlineNode* top) {
  OutlineNode* node = top->firstChild;
  while (node) {
    if (node->firstChild) {
      node = node->firstChild;
      continue;
    }
    // A leaf: take it off the front of its parent's chain and go on with
    // its next sibling, or climb back to the parent (a leaf by now).
    OutlineNode* parent = node->parent;
    OutlineNode* next = node->nextSibling;
    parent->firstChild = next;
    if (next) next->prevSibling = nullptr; else parent->lastChild = nullptr;
    destroyNode(node);
    // Leaves are always taken off the front of the chain, so a parent climbed back to has no
    // children left and is freed as a leaf on the next pass.
    node = next ? next : (parent == top ? nullptr : parent);
  }
  top->item->flags &= ~kParentOfChildren;
}

void freeNode(OutlineNode* node) {
  // Unlinking first repairs the neighbours while they are still reachable; the subtree, the node
  // and its item are freed after it.
  unlink(node);
  freeDescendants(node);
  destroyNode(node);
}

OutlineNode* nextPreorder(const OutlineNode* node, const OutlineNode* within) {
  if (node->firstChild) return node->firstChild;
  // The climb stops at within, so no sibling of within or any node above it is ever returned.
  while (node && node != within) {
    if (node->nextSibling) return node->nextSibling;
    node = node->parent;
  }
  return nullptr;
}

void forEachDescendant(const OutlineNode* node, const std::function<void(OutlineNode*)>& visit) {
  for (OutlineNode* n = node->firstChild; n; n = nextPreorder(n, node)) visit(n);
}

bool isDescendant(const OutlineNode* node, const OutlineNode* ancestor) {
  // The walk starts at the parent, so a node is never its own descendant; a null node gives false.
  for (const OutlineNode* n = node ? node->parent : nullptr; n; n = n->parent)
    if (n == ancestor) return true;
  return false;
}

bool isLastChild(const OutlineNode* node) { return node->parent && !node->nextSibling; }

OutlineNode* findValue(OutlineNode* node, int32_t value) {
  // The node itself is checked before its subtree.
  if (node->item->value == value) return node;
  for (OutlineNode* n = node->firstChild; n; n = nextPreorder(n, node))
    if (n->item->value == value) return n;
  return nullptr;
}

OutlineNode* rootOf(OutlineNode* node) {
  while (node->parent) node = node->parent;
  return node;
}

size_t liveItems() { return liveItemSet().size(); }
size_t liveNodes() { return liveNodeSet().size(); }

} // namespace outline
