// Changing the shape of an outline: moving an entry among its siblings,
// one level up or down, into another box; deleting and freeing entries
// and subtrees. Every move goes the same way: the entry and its listed
// descendants leave the list (display-only, selection remembered), the
// store relinks the node (levels and line bits of the node and of its old
// and new neighbours follow), and the entries go back where the node's new
// place puts them, or stay out, hidden, under a parent that does not show
// its children. Everything is checked before the first entry moves.
#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "amboutline.h"
#include "guard.h"
#include "outlinebox.h"
#include "picture.h"

namespace outline {

int listedIndex(Box& box, OutlineItem* item) {
  if (item->indexHint < 0 || (item->flags & kHidden)) return -1;
  return indexOf(box, item);
}

int listPlace(Box& box, OutlineNode* node) {
  OutlineNode* parent = node->parent;
  if (!parent) return -1;
  int parentIndex = parent->level >= 0 ? indexOf(box, parent->item) : -1;
  if (parent->level >= 0 && (parentIndex < 0 || !(parent->item->flags & kExpanded))) return -1;
  for (OutlineNode* s = node->prevSibling; s; s = s->prevSibling)
    if (int i = indexOf(box, s->item); i >= 0) return endOfListedSubtree(box, i);
  for (OutlineNode* s = node->nextSibling; s; s = s->nextSibling)
    if (int i = indexOf(box, s->item); i >= 0) return i;
  return parentIndex + 1;
}

namespace {

// An entry and its listed descendants, taken out of the list in list
// order, with whether each was selected.
struct Taken {
  std::vector<OutlineItem*> items;
  std::vector<bool> selected;
};

Taken takeOut(Box& box, int index) {
  Taken t;
  int end = endOfListedSubtree(box, index);
  bool multi = box.multiSelect();
  int current = int(box.previous(box.msgs->getCurSel, 0, 0));
  for (int i = index; i < end; ++i) {
    t.items.push_back(itemAt(box, i));
    t.selected.push_back(multi ? box.previous(LB_GETSEL, WPARAM(i), 0) > 0 : i == current);
  }
  DisplayOnly guard(box.parent);
  TopNear top(box);
  for (int i = end - 1; i >= index; --i) {
    top.at(i);
    box.previous(box.msgs->remove, WPARAM(i), 0);
  }
  return t;
}

void selectAgain(Box& box, int index) {
  if (box.combo) SendMessageA(box.window, CB_SETCURSEL, WPARAM(index), 0);
  else if (box.multiSelect()) box.previous(LB_SETSEL, TRUE, index);
  else box.previous(LB_SETCURSEL, WPARAM(index), 0);
}

// Lists the entries from index on; the index after the last one listed.
int putBack(Box& box, int at, const Taken& t) {
  TopNear top(box);
  for (size_t k = 0; k < t.items.size(); ++k) {
    top.at(at);
    LRESULT r = displayInsert(box, at, t.items[k]);
    if (r < 0) break;
    if (t.selected[k]) selectAgain(box, int(r));
    at = int(r) + 1;
  }
  return at;
}

// Entries that cannot be listed at the new place stay out, hidden, as
// hiding an entry leaves them.
void keepOut(const Taken& t) {
  t.items.front()->flags |= kHidden;
  for (size_t k = 1; k < t.items.size(); ++k) t.items[k]->flags = (t.items[k]->flags | kHidden) & ~kExpanded;
}

// Moves the listed outline entry at index with its subtree under `parent`
// right after `prev` (nullptr: first), from box `from` into box `to`
// (the same box or another). The caller has checked the place: not inside
// the entry's own subtree. The new index of the entry, or -1 when it is
// not listed there.
int moveEntry(Box& from, int index, Box& to, OutlineNode* parent, OutlineNode* prev) {
  OutlineNode* node = itemAt(from, index)->node;
  OutlineNode* oldParent = node->parent;
  OutlineNode* oldPrev = node->prevSibling;
  Taken taken = takeOut(from, index);
  unlink(node);
  Box* into = &to;
  if (!relink(node, parent, prev)) {
    relink(node, oldParent, oldPrev);
    into = &from;
  }
  int at = listPlace(*into, node);
  if (at < 0) {
    keepOut(taken);
    return -1;
  }
  putBack(*into, at, taken);
  return at;
}

// The outline entry at index of an outline box, or nullptr.
OutlineNode* nodeAt(Box& box, LONG index) {
  if (index < 0) return nullptr;
  OutlineItem* item = itemAt(box, int(index));
  return item && item->node && item->node->window == box.window ? item->node : nullptr;
}

// A node that may be freed: live, and its box is still ours (a retired
// box has freed its records already).
Box* boxOfNode(OutlineNode* node) {
  Box* box = findBox(static_cast<HWND>(node->window));
  return box && !box->retired ? box : nullptr;
}

// Takes every listed entry of the node's subtree (the node itself when
// `withNode`) out of the list, display-only.
void unlistSubtree(Box& box, OutlineNode* node, bool withNode) {
  if (int index = node->level >= 0 ? listedIndex(box, node->item) : -1; index >= 0) {
    if (withNode) unlistEntry(box, node->item, index);
    else unlistDescendants(box, index);
    return;
  }
  // The root, or a node out of the list (whose descendants normally are
  // out too): every listed descendant leaves, from the last one up.
  std::vector<int> listed;
  if (node->level < 0) {
    for (int i = 0, n = entryCount(box); i < n; ++i)
      if (OutlineItem* item = itemAt(box, i); item && item->node) listed.push_back(i);
  } else {
    for (OutlineNode* n = node->firstChild; n; n = nextPreorder(n, node))
      if (int i = listedIndex(box, n->item); i >= 0) listed.push_back(i);
    std::sort(listed.begin(), listed.end());
  }
  DisplayOnly guard(box.parent);
  TopNear top(box);
  for (auto i = listed.rbegin(); i != listed.rend(); ++i) {
    top.at(*i);
    box.previous(box.msgs->remove, WPARAM(*i), 0);
  }
}

// Freeing the root empties the box: its entries leave the list, flat
// records are freed, the tree goes and the box forgets its root (a new
// one is made on next use).
void freeRoot(Box& box) {
  std::vector<OutlineItem*> flat;
  for (int i = 0, n = entryCount(box); i < n; ++i)
    if (OutlineItem* item = itemAt(box, i); item && !item->node) flat.push_back(item);
  {
    DisplayOnly guard(box.parent);
    box.previous(box.msgs->reset, 0, 0);
  }
  for (OutlineItem* item : flat) freeItem(item);
  OutlineNode* root = box.root;
  forgetRoot(box);
  freeDescendants(root);
  freeNode(root);
}

// Library pictures that moved entries show go into the target box's
// picture list too; a box being destroyed spares the pictures another box
// still lists (see keepSharedPictures).
// The pictures in a window's picture list.
std::unordered_set<const void*> listedPictures(HWND window) {
  std::unordered_set<const void*> out;
  if (CObArray* list = amb::GetPicList(window))
    for (int i = 0; i < list->GetSize(); ++i) out.insert(list->GetAt(i));
  return out;
}

void sharePictures(Box& from, Box& to, OutlineNode* node) {
  std::unordered_set<const void*> theirs = listedPictures(from.window);
  if (theirs.empty()) return;
  auto share = [&](OutlineNode* n) {
    for (const void* p : {n->item->picture, n->item->picture2})
      if (theirs.count(p) && amb::IsLivePicture(static_cast<const amb::CPicture*>(p)))
        amb::AddPicture(to.window, const_cast<amb::CPicture*>(static_cast<const amb::CPicture*>(p)));
  };
  share(node);
  forEachDescendant(node, share);
}

// Scrolls the entry into view when it is not, and puts the caret on it.
void showMoved(Box& box, int index) {
  int first = 0, last = -1;
  visibleRange(box.window, &first, &last);
  if (index < first || index > last) box.previous(LB_SETTOPINDEX, WPARAM(index), 0);
  box.previous(LB_SETCARETINDEX, WPARAM(index), FALSE);
}

} // namespace

std::unordered_set<const void*> picturesListedElsewhere(const Box& box) {
  std::unordered_set<const void*> elsewhere;
  for (Box* other : liveBoxes())
    if (other != &box) elsewhere.merge(listedPictures(other->window));
  return elsewhere;
}

void spareShared(CObArray* list, const std::unordered_set<const void*>& shared) {
  if (!list) return;
  for (int i = list->GetSize() - 1; i >= 0; --i)
    if (shared.count(list->GetAt(i))) list->DetachAt(i);
}

void keepSharedPictures(Box& box) {
  if (CObArray* mine = amb::GetPicList(box.window)) spareShared(mine, picturesListedElsewhere(box));
}

} // namespace outline

using namespace outline;

extern "C" {

BOOL WINAPI AmbListMoveUp(HWND w, LONG index) {
  return guarded(BOOL(FALSE), [&]() -> BOOL {
    Box* box = outlineBox(w);
    OutlineNode* node = box ? nodeAt(*box, index) : nullptr;
    if (!node || !node->prevSibling) return FALSE;
    RedrawOff redraw(*box);
    moveEntry(*box, int(index), *box, node->parent, node->prevSibling->prevSibling);
    return TRUE;
  });
}

BOOL WINAPI AmbListMoveDown(HWND w, LONG index) {
  return guarded(BOOL(FALSE), [&]() -> BOOL {
    Box* box = outlineBox(w);
    OutlineNode* node = box ? nodeAt(*box, index) : nullptr;
    if (!node || !node->nextSibling) return FALSE;
    RedrawOff redraw(*box);
    moveEntry(*box, int(index), *box, node->parent, node->nextSibling);
    return TRUE;
  });
}

LONG WINAPI AmbListPromote(HWND w, LONG index, HPICTURE picture, HPICTURE picture2) {
  return guarded(LONG(0), [&]() -> LONG {
    Box* box = outlineBox(w);
    OutlineNode* node = box ? nodeAt(*box, index) : nullptr;
    if (!node || node->level < 1 || !node->parent || !node->parent->parent) return 0;
    OutlineNode* parent = node->parent;
    {
      RedrawOff redraw(*box);
      moveEntry(*box, int(index), *box, parent->parent, parent);
      if (!parent->firstChild) {
        parent->item->picture = picture;
        parent->item->picture2 = picture2;
      }
    }
    if (int at = listedIndex(*box, parent->item); at >= 0) remeasureEntry(*box, at);
    return 1;
  });
}

LONG WINAPI AmbListDemote(HWND w, LONG index, HPICTURE picture, HPICTURE picture2) {
  return guarded(LONG(0), [&]() -> LONG {
    Box* box = outlineBox(w);
    OutlineNode* node = box && index > 0 ? nodeAt(*box, index) : nullptr;
    if (!node || !node->parent || !node->prevSibling) return 0;
    OutlineNode* prev = node->prevSibling;
    uint32_t& flags = prev->item->flags;
    // Its children are out of the list: the entry would be listed alone.
    if (prev->firstChild && ((flags & kCollapsed) || !(flags & kExpanded))) return 0;
    {
      RedrawOff redraw(*box);
      prev->item->picture = picture;
      prev->item->picture2 = picture2;
      // A sibling out of the list takes the entry out with it, collapsed.
      if (listedIndex(*box, prev->item) >= 0) flags = (flags | kExpanded | kHasChildren | kUnopened) & ~kCollapsed;
      else flags = (flags | kHasChildren | kCollapsed) & ~kExpanded;
      moveEntry(*box, int(index), *box, prev, prev->lastChild);
    }
    if (int at = listedIndex(*box, prev->item); at >= 0) remeasureEntry(*box, at);
    return 1;
  });
}

BOOL WINAPI AmbListDeleteChild(HWND w, LONG index) {
  return guarded(BOOL(FALSE), [&]() -> BOOL {
    Box* box = outlineBox(w);
    if (!box || index < 0 || !itemAt(*box, int(index))) return FALSE;
    RedrawOff redraw(*box);
    return deleteEntry(*box, int(index)) >= 0 ? TRUE : FALSE;
  });
}

BOOL WINAPI AmbListDeleteDescendents(HWND w, LONG index) {
  return guarded(BOOL(FALSE), [&]() -> BOOL {
    Box* box = outlineBox(w);
    OutlineNode* node = box ? nodeAt(*box, index) : nullptr;
    if (!node) return FALSE;
    RedrawOff redraw(*box);
    unlistSubtree(*box, node, false);
    freeDescendants(node);
    return TRUE;
  });
}

BOOL WINAPI AmbListFreeChild(HOUTLINENODE n) {
  return guarded(BOOL(FALSE), [&]() -> BOOL {
    auto* node = static_cast<OutlineNode*>(n);
    Box* box = isNode(node) ? boxOfNode(node) : nullptr;
    if (!box) return FALSE;
    RedrawOff redraw(*box);
    if (node == box->root) {
      freeRoot(*box);
      return TRUE;
    }
    unlistSubtree(*box, node, true);
    freeNode(node);
    return TRUE;
  });
}

BOOL WINAPI AmbListFreeDescendents(HOUTLINENODE n) {
  return guarded(BOOL(FALSE), [&]() -> BOOL {
    auto* node = static_cast<OutlineNode*>(n);
    Box* box = isNode(node) ? boxOfNode(node) : nullptr;
    if (!box) return FALSE;
    RedrawOff redraw(*box);
    unlistSubtree(*box, node, false);
    freeDescendants(node);
    return TRUE;
  });
}

LONG WINAPI AmbListDragDrop(HWND source, LONG sourceIndex, HWND target, LONG targetIndex, LONG options) {
  return guarded(LONG(0), [&]() -> LONG {
    Box* from = outlineBox(source);
    Box* to = outlineBox(target);
    if (!from || !to || from->combo || to->combo) return 0;
    if (from->parent != to->parent || GetParent(source) != GetParent(target)) return 0;
    if (options != 1 && options != 2) return 0;
    OutlineNode* node = nodeAt(*from, sourceIndex);
    OutlineNode* place = nodeAt(*to, targetIndex);
    if (!node || !place || place == node || isDescendant(place, node)) return 0;
    RedrawOff redrawSource(*from);
    std::optional<RedrawOff> redrawTarget;
    if (to != from) redrawTarget.emplace(*to);
    OutlineNode *parent = place, *prev = nullptr;
    if (options == 1) {
      expandEntry(*to, place, int(targetIndex));
      place->item->flags = (place->item->flags | kExpanded | kHasChildren) & ~kCollapsed;
      prev = place->lastChild == node ? node->prevSibling : place->lastChild;
    } else {
      parent = place->parent;
      prev = place;
    }
    int index = indexOf(*from, node->item);  // expanding may have moved it
    if (index < 0) return 0;
    if (from != to) sharePictures(*from, *to, node);
    int at = moveEntry(*from, index, *to, parent, prev);
    if (at >= 0) showMoved(*to, at);
    return 1;
  });
}

} // extern "C"
