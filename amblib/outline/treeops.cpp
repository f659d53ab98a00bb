// Building an outline and showing it: loading children and siblings into
// the tree (no list entries), showing the tree to a level, expanding and
// collapsing entries. Removals for display run under DisplayOnly, so the
// records stay; the list's redrawing is off while many entries change and
// comes back only when the library-wide outline redraw flag is 1.
#include <climits>
#include <vector>

#include "amboutline.h"
#include "guard.h"
#include "hoststring.h"
#include "hostrt.h"
#include "outlinebox.h"

namespace outline {
namespace {

// The node after the subtree of `node` in pre-order, staying below `within`.
OutlineNode* afterSubtree(OutlineNode* node, const OutlineNode* within) {
  for (; node && node != within; node = node->parent)
    if (node->nextSibling) return node->nextSibling;
  return nullptr;
}

// The level of the outline entry at index; INT_MIN for none or a flat one.
int levelAt(Box& box, int index) {
  OutlineItem* item = itemAt(box, index);
  return item && item->node ? item->node->level : INT_MIN;
}

} // namespace

// The index after the entry at index and its listed descendants.
int endOfListedSubtree(Box& box, int index) {
  int level = levelAt(box, index);
  int count = entryCount(box);
  int i = index + 1;
  while (i < count && levelAt(box, i) > level) ++i;
  return i;
}

namespace {

// A child's flags as expanding shows it.
void prepareShownChild(OutlineNode* child) {
  uint32_t& flags = child->item->flags;
  flags &= ~(kHidden | kUnopened);
  if (child->firstChild) flags = (flags | kCollapsed) & ~kExpanded;
}

// The live node loaded into an outline box `w`, or nullptr.
OutlineNode* nodeOfBox(HWND w, HOUTLINENODE handle) {
  auto* node = static_cast<OutlineNode*>(handle);
  return isNode(node) && node->window == w ? node : nullptr;
}

// A new item for a loaded node; nullptr when memory is short.
OutlineItem* loadedItem(Box& box, HPICTURE picture, HPICTURE picture2, LPCSTR text, LONG value,
                        DWORD flags) {
  OutlineItem* item = newItem(text ? text : "", box.style(), systemCase());
  if (!item) return nullptr;
  item->picture = picture;
  item->picture2 = picture2;
  item->value = value;
  item->flags = flags & ~kLineBits;
  return item;
}

// Writes node handles as unsigned numbers from index 0 and sets the upper
// bound to count - 1; the count.
LONG storeNodes(HARRAY array, const std::vector<OutlineNode*>& nodes) {
  amb::openFromZero(array);
  LONG count = LONG(nodes.size());
  for (LONG i = 0; i < count; ++i) {
    HostNumber n;
    HostNumberFromULong(&n, DWORD(reinterpret_cast<uintptr_t>(nodes[size_t(i)])));
    HostArraySetNumber(array, i, n);
  }
  HostArraySetUpperBound(array, 0, count - 1);
  return count;
}

} // namespace

int expandEntry(Box& box, OutlineNode* node, int index) {
  RedrawOff redraw(box);
  int pos = index + 1;
  int inserted = 0, lastInserted = -1;
  {
    TopNear top(box);
    for (OutlineNode* child = node->firstChild; child; child = child->nextSibling) {
      int shown = listedIndex(box, child->item);
      if (shown >= 0) {  // already listed: only entries still missing go in
        pos = endOfListedSubtree(box, shown);
        continue;
      }
      prepareShownChild(child);
      top.at(pos);
      LRESULT at = displayInsert(box, pos, child->item);
      if (at < 0) break;
      bool selected = child->item->flags & kSelected;
      if (selected && box.multiSelect()) box.previous(LB_SETSEL, TRUE, at);
      else child->item->flags &= ~kSelected;
      lastInserted = int(at);
      pos = int(at) + 1;
      ++inserted;
    }
  }
  if (node->level >= 0) node->item->flags = (node->item->flags | kExpanded | kUnopened) & ~kCollapsed;
  if (!box.combo) {
    if (lastInserted >= 0 && !(box.style() & 0x20000)) box.previous(LB_SETCARETINDEX, lastInserted, FALSE);
    if (index >= 0) box.previous(LB_SETCARETINDEX, index, FALSE);
  }
  return inserted;
}

TopNear::TopNear(Box& box)
    : box_(box), saved_(box.combo ? -1 : int(box.previous(LB_GETTOPINDEX, 0, 0))), top_(saved_) {}

TopNear::~TopNear() {
  if (saved_ >= 0 && top_ != saved_) box_.previous(LB_SETTOPINDEX, WPARAM(saved_), 0);
}

void TopNear::at(int index) {
  constexpr int kReach = 256;
  if (saved_ < 0 || (index >= top_ && index - top_ < kReach) || (index < top_ && top_ - index < kReach)) return;
  box_.previous(LB_SETTOPINDEX, WPARAM(index), 0);
  top_ = int(box_.previous(LB_GETTOPINDEX, 0, 0));
}

// From the last entry up: each removal then moves only the entries after
// the subtree, not the rest of the subtree.
void unlistDescendants(Box& box, int index) {
  int level = levelAt(box, index);
  int count = entryCount(box);
  int end = index + 1;
  for (; end < count; ++end) {
    OutlineItem* item = itemAt(box, end);
    if (!item || !item->node || item->node->level <= level) break;
    item->flags = (item->flags | kHidden) & ~kExpanded;
  }
  if (end <= index + 1) return;
  DisplayOnly guard(box.parent);
  TopNear top(box);
  for (int i = end - 1; i > index; --i) {
    top.at(i);
    box.previous(box.msgs->remove, WPARAM(i), 0);
  }
}

void unlistEntry(Box& box, OutlineItem* item, int index) {
  if (item->node) unlistDescendants(box, index);
  DisplayOnly guard(box.parent);
  box.previous(box.msgs->remove, WPARAM(index), 0);
}

bool collapseEntry(Box& box, OutlineNode* node, int index) {
  {
    RedrawOff redraw(box);
    unlistDescendants(box, index);
  }
  node->item->flags = (node->item->flags | kCollapsed) & ~(kExpanded | kUnopened);
  repaintEntry(box, index);
  return true;
}

bool showOutline(Box& box, LONG level) {
  OutlineNode* root = rootOf(box);
  if (!root) return false;
  RedrawOff redraw(box);
  {
    // Flat entries have no place in the tree: the box keeps their records.
    int count = entryCount(box);
    for (int i = 0; i < count; ++i)
      if (OutlineItem* item = itemAt(box, i); item && !item->node) box.hiddenFlat.push_back(item);
    DisplayOnly guard(box.parent);
    box.previous(box.msgs->reset, 0, 0);
  }
  // A parent shows a plus until one of its children is listed.
  forEachDescendant(root, [](OutlineNode* n) {
    n->item->flags &= ~kExpanded;
    if (n->firstChild) n->item->flags |= kCollapsed;
  });
  OutlineNode* node = root->firstChild;
  TopNear top(box);
  int listed = 0;
  while (node) {
    uint32_t& flags = node->item->flags;
    bool hide = node->level > level || (level == 0x7FFE && (flags & kHidden));
    if (hide) {
      // Its whole subtree stays out of the list.
      flags |= kHidden;
      forEachDescendant(node, [](OutlineNode* n) { n->item->flags |= kHidden; });
      node = afterSubtree(node, root);
      continue;
    }
    flags &= ~kHidden;
    top.at(listed++);
    LRESULT at = displayInsert(box, kAppend, node->item);
    if (at < 0) return false;
    if (flags & kSelected) selectEntry(box, int(at));
    if (node->parent != root) node->parent->item->flags = (node->parent->item->flags | kExpanded) & ~kCollapsed;
    node = nextPreorder(node, root);
  }
  if (!box.combo) box.previous(LB_SETCARETINDEX, 0, FALSE);
  return true;
}

} // namespace outline

using namespace outline;

extern "C" {

HOUTLINENODE WINAPI AmbListLoadChild(HWND w, HOUTLINENODE parent, HPICTURE picture, HPICTURE picture2,
                                     LPCSTR text, LONG value, DWORD flags) {
  return guarded(HOUTLINENODE(0), [&]() -> HOUTLINENODE {
    Box* box = outlineBox(w);
    OutlineNode* p = nodeOfBox(w, parent);
    if (!box || !p) return nullptr;
    OutlineItem* item = loadedItem(*box, picture, picture2, text, value, flags);
    if (!item) return nullptr;
    OutlineNode* node = appendChild(p, item);
    if (!node) {
      freeItem(item);
      return nullptr;
    }
    p->item->flags = (p->item->flags | kHasChildren | kCollapsed) & ~kUnopened;
    return node;
  });
}

HOUTLINENODE WINAPI AmbListLoadSibling(HWND w, HOUTLINENODE sibling, HPICTURE picture, HPICTURE picture2,
                                       LPCSTR text, LONG value, DWORD flags) {
  return guarded(HOUTLINENODE(0), [&]() -> HOUTLINENODE {
    Box* box = outlineBox(w);
    OutlineNode* s = nodeOfBox(w, sibling);
    if (!box || !s || !s->parent) return nullptr;  // the root has no siblings
    OutlineItem* item = loadedItem(*box, picture, picture2, text, value, flags);
    if (!item) return nullptr;
    OutlineNode* node = insertAfter(s, item);
    if (!node) freeItem(item);
    return node;
  });
}

LONG WINAPI AmbListLoadChildren(HWND w, HOUTLINENODE parent, HPICTURE picture, HPICTURE picture2, HARRAY texts,
                                HARRAY values, HARRAY flags) {
  return guarded(LONG(-8), [&]() -> LONG {
    Box* box = outlineBox(w);
    OutlineNode* p = nodeOfBox(w, parent);
    if (!box || !p) return -87;
    LONG counts[3] = {}, lowers[3] = {}, upper = 0;
    HARRAY arrays[3] = {texts, values, flags};
    for (int k = 0; k < 3; ++k)
      if (!HostArrayGetBounds(arrays[k], &counts[k], &lowers[k], &upper)) return -87;
    if (counts[0] != counts[1] || counts[0] != counts[2]) return -87;
    for (LONG i = 0; i < counts[0]; ++i) {
      HSTRING s = 0;
      HostArrayGetString(texts, lowers[0] + i, &s);
      const char* text = s ? HostStrLock(s, nullptr) : "";
      HostNumber value{}, flag{};
      HostArrayGetNumber(values, lowers[1] + i, &value);
      HostArrayGetNumber(flags, lowers[2] + i, &flag);
      if (!AmbListLoadChild(w, parent, picture, picture2, text, HostNumberToLong(value), HostNumberToULong(flag)))
        return -8;
    }
    if (counts[0] > 0) p->item->flags |= kExpanded;
    return counts[0];
  });
}

BOOL WINAPI AmbListShowOutline(HWND w, LONG level) {
  return guarded(BOOL(FALSE), [&] {
    Box* box = outlineBox(w);
    return box && showOutline(*box, level) ? TRUE : FALSE;
  });
}

LONG WINAPI AmbListExpand(HWND w, LONG index) {
  return guarded(LONG(0), [&]() -> LONG {
    Box* box = outlineBox(w);
    if (!box) return 0;
    if (index == -1) {
      OutlineNode* root = rootOf(*box);
      return root ? expandEntry(*box, root, -1) : 0;
    }
    if (index < 0) return 0;
    OutlineItem* item = itemAt(*box, int(index));
    return item && item->node ? expandEntry(*box, item->node, int(index)) : 0;
  });
}

LONG WINAPI AmbListExpandDescendents(HWND w, LONG index) {
  return guarded(LONG(0), [&]() -> LONG {
    Box* box = outlineBox(w);
    if (!box || index < -1) return 0;
    OutlineNode* top = nullptr;
    if (index == -1) top = rootOf(*box);
    else if (OutlineItem* item = itemAt(*box, int(index))) top = item->node;
    if (!top) return 0;
    // One pre-order pass: each node's children go in right after it, so
    // the next node visited is already listed.
    LONG count = expandEntry(*box, top, int(index));
    for (OutlineNode* n = top->firstChild; n; n = nextPreorder(n, top))
      if (n->firstChild) count += expandEntry(*box, n, indexOf(*box, n->item));
    return count;
  });
}

BOOL WINAPI AmbListCollapse(HWND w, LONG index) {
  return guarded(BOOL(FALSE), [&] {
    Box* box = outlineBox(w);
    if (!box || index < 0) return FALSE;
    OutlineItem* item = itemAt(*box, int(index));
    return item && item->node && collapseEntry(*box, item->node, int(index)) ? TRUE : FALSE;
  });
}

LONG WINAPI AmbListEnumChildren(HOUTLINENODE n, HARRAY array) {
  return guarded(LONG(0), [&]() -> LONG {
    auto* node = static_cast<OutlineNode*>(n);
    if (!isNode(node) || !array) return 0;
    std::vector<OutlineNode*> children;
    for (OutlineNode* c = node->firstChild; c; c = c->nextSibling) children.push_back(c);
    return storeNodes(array, children);
  });
}

LONG WINAPI AmbListEnumDescendents(HOUTLINENODE n, HARRAY array) {
  return guarded(LONG(0), [&]() -> LONG {
    auto* node = static_cast<OutlineNode*>(n);
    if (!isNode(node) || !array) return 0;
    std::vector<OutlineNode*> all;
    forEachDescendant(node, [&](OutlineNode* d) { all.push_back(d); });
    return storeNodes(array, all);
  });
}

} // extern "C"
