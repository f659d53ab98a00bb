// The exported functions on outline entries by node (item handle). A node
// handle is read only while it is a live node of the store; a freed or
// foreign one answers as NULL.
#include "amboutline.h"
#include "guard.h"
#include "hoststring.h"
#include "outlinebox.h"

namespace outline {
namespace {

// Only a handle that isNode accepts is dereferenced. Any other value, including a freed or foreign
// pointer, comes back as nullptr.
OutlineNode* live(HOUTLINENODE handle) {
  auto* node = static_cast<OutlineNode*>(handle);
  return isNode(node) ? node : nullptr;
}

// Every by-node export goes through here. The export's own failure value comes back when the
// handle is not live, and it is also the fallback handed to guarded. The operation only ever sees
// a live node.
template <class R, class Op> R onNode(HOUTLINENODE handle, R failure, Op op) {
  return guarded(failure, [&]() -> R {
    OutlineNode* node = live(handle);
    return node ? op(node) : failure;
  });
}

// The box that shows the node, when it is still an outline box.
Box* boxOf(OutlineNode* node) { return outlineBox(static_cast<HWND>(node->window)); }

// Repaints (or re-measures) the node's entry when it is displayed.
void refresh(OutlineNode* node, bool measure) {
  // A node with a negative level, or a node whose window is no longer an outline box, has no entry
  // to redraw.
  Box* box = boxOf(node);
  if (!box || node->level < 0) return;
  int index = indexOf(*box, node->item);
  // -1 means the node's record is not in the list at the moment, for example hidden or under a
  // collapsed parent, so there is nothing on screen to update.
  if (index < 0) return;
  if (measure) remeasureEntry(*box, index);
  else repaintEntry(*box, index);
}

} // namespace

namespace {

// Puts a hidden node back into the list when its parent shows its
// children; its index, or -1 when it stays out.
int relist(Box& box, OutlineNode* node) {
  // listPlace answers -1 when the parent does not show its children. In that case the node keeps
  // its hidden flag and stays out of the list.
  int at = listPlace(box, node);
  if (at < 0) return -1;
  node->item->flags &= ~kHidden;
  LRESULT r = displayInsert(box, at, node->item);
  // A negative result from the list's insert is reported as -1 rather than passed through.
  return r < 0 ? -1 : int(r);
}

} // namespace

// The steps run in a fixed order. A delete returns at once, and a hide runs before the select
// step, so a hidden entry is never selected. An unhide runs before expanding, so a relisted entry
// can expand at its new index. The stored flag bits change only after all list work is done.
bool setNodeFlags(Box& box, OutlineNode* node, uint32_t flags, bool set) {
  OutlineItem* item = node->item;
  int index = indexOf(box, item);
  if (flags & kDeleteRequest) {
    // A listed entry is removed through the list, which frees its records. An unlisted node is
    // freed directly. Either way the node is gone, so the caller must not touch it after a false
    // return.
    if (index >= 0) deleteEntry(box, index);
    else freeNode(node);
    return false;
  }
  if ((flags & kHidden) && set && index >= 0) {
    unlistEntry(box, item, index);
    // From here on the entry counts as unlisted, so the select, expand and repaint steps below
    // skip it.
    index = -1;
  }
  if ((flags & kSelected) && index >= 0) {
    // Combo boxes and single-selection lists take -1 to clear the selection. Multi-selection lists
    // take the set flag with the index, through the previous procedure.
    if (box.combo) SendMessageA(box.window, CB_SETCURSEL, WPARAM(set ? index : -1), 0);
    else if (box.multiSelect()) box.previous(LB_SETSEL, set, index);
    else box.previous(LB_SETCURSEL, WPARAM(set ? index : -1), 0);
  }
  // Clearing the hidden flag on an unlisted node tries to relist it. The index can stay -1 when
  // the parent is collapsed.
  if (!set && (flags & kHidden) && index < 0) index = relist(box, node);
  // A node not listed is never expanded or collapsed in place of the root.
  if (set && (flags & kExpanded) && index >= 0) expandEntry(box, node, index);
  if (!set && !(flags & kExpanded) && index >= 0 && node->firstChild) collapseEntry(box, node, index);
  item->flags = set ? item->flags | flags : item->flags & ~flags;
  // Only the bits in the top byte force a repaint here. Lower bits are stored silently.
  if ((flags & 0xFF000000) && index >= 0) repaintEntry(box, index);
  return true;
}

} // namespace outline

using namespace outline;

extern "C" {

// rootOf makes the root on first use. The result is nullptr for a window that is not a live
// outline box, or when memory is short.
HOUTLINENODE WINAPI AmbListGetRoot(HWND w) {
  return guarded(HOUTLINENODE(0), [&]() -> HOUTLINENODE {
    Box* box = outlineBox(w);
    return box ? outline::rootOf(*box) : nullptr;
  });
}

LONG WINAPI AmbListGetItemIndex(HOUTLINENODE n) {
  return onNode(n, LONG(-1), [](OutlineNode* node) {
    Box* box = boxOf(node);
    // -1 covers three cases: a dead handle, a node whose box is gone, and a node with a negative
    // level. indexOf also gives -1 for an entry that is not listed.
    return box && node->level >= 0 ? LONG(indexOf(*box, node->item)) : LONG(-1);
  });
}

LONG WINAPI AmbListGetLevel(HOUTLINENODE n) {
  return onNode(n, LONG(0), [](OutlineNode* node) { return LONG(node->level); });
}

// The raw links are returned as stored. A null link and a dead handle give the same nullptr.
HOUTLINENODE WINAPI AmbListGetParent(HOUTLINENODE n) {
  return onNode(n, HOUTLINENODE(0), [](OutlineNode* node) { return HOUTLINENODE(node->parent); });
}

HOUTLINENODE WINAPI AmbListGetNextSibling(HOUTLINENODE n) {
  return onNode(n, HOUTLINENODE(0), [](OutlineNode* node) { return HOUTLINENODE(node->nextSibling); });
}

HOUTLINENODE WINAPI AmbListGetPrevSibling(HOUTLINENODE n) {
  return onNode(n, HOUTLINENODE(0), [](OutlineNode* node) { return HOUTLINENODE(node->prevSibling); });
}

HSTRING WINAPI AmbListGetItemText(HOUTLINENODE n) {
  return guarded(HSTRING(0), [&] {
    OutlineNode* node = live(n);
    // A dead handle still yields a host string, built from the empty text, rather than a null
    // HSTRING.
    return amb::MakeHostStringRetry(node ? node->item->text : "");
  });
}

LONG WINAPI AmbListGetItemValue(HOUTLINENODE n) {
  return onNode(n, LONG(0), [](OutlineNode* node) { return LONG(node->item->value); });
}

BOOL WINAPI AmbListSetItemValue(HOUTLINENODE n, LONG value) {
  return onNode(n, BOOL(FALSE), [&](OutlineNode* node) {
    node->item->value = value;
    return TRUE;
  });
}

LONG WINAPI AmbListGetItemColor(HOUTLINENODE n) {
  // The colour is masked to 24 bits, so a live node never returns -1. For example, 0x12345678
  // comes back as 0x345678.
  return onNode(n, LONG(-1), [](OutlineNode* node) { return LONG(node->item->color & 0xFFFFFF); });
}

HFONT WINAPI AmbListGetItemFont(HOUTLINENODE n) {
  // The failure value is HFONT(-1), because a null font is a legitimate stored value meaning the
  // node has no font of its own.
  return onNode(n, HFONT(-1), [](OutlineNode* node) { return HFONT(node->item->font); });
}

LONG WINAPI AmbListGetItemFlags(HOUTLINENODE n) {
  return onNode(n, LONG(0), [](OutlineNode* node) { return LONG(node->item->flags); });
}

BOOL WINAPI AmbListGetItemPicture(HOUTLINENODE n, HPICTURE* p, HPICTURE* p2) {
  return onNode(n, BOOL(FALSE), [&](OutlineNode* node) {
    if (p) *p = HPICTURE(node->item->picture);
    if (p2) *p2 = HPICTURE(node->item->picture2);
    return TRUE;
  });
}

LONG WINAPI AmbListGetItemData(HOUTLINENODE n, HSTRING* text, LONG* value, LONG* flags) {
  return onNode(n, LONG(0), [&](OutlineNode* node) {
    // Each call makes a new host string for the text. Null out-pointers are skipped.
    if (text) *text = amb::MakeHostStringRetry(node->item->text);
    if (value) *value = node->item->value;
    if (flags) *flags = LONG(node->item->flags);
    return LONG(1);
  });
}

BOOL WINAPI AmbListSetItemColor(HOUTLINENODE n, COLORREF c) {
  return onNode(n, BOOL(FALSE), [&](OutlineNode* node) {
    // A colour change keeps the entry's size, so a repaint is enough. Fonts and pictures below
    // trigger a re-measure instead.
    node->item->color = c & 0xFFFFFF;
    refresh(node, false);
    return TRUE;
  });
}

BOOL WINAPI AmbListSetItemFont(HOUTLINENODE n, HFONT font) {
  return onNode(n, BOOL(FALSE), [&](OutlineNode* node) {
    node->item->font = font;
    refresh(node, true);
    return TRUE;
  });
}

BOOL WINAPI AmbListSetItemPicture(HOUTLINENODE n, HPICTURE p, HPICTURE p2) {
  return onNode(n, BOOL(FALSE), [&](OutlineNode* node) {
    node->item->picture = p;
    node->item->picture2 = p2;
    refresh(node, true);
    return TRUE;
  });
}

BOOL WINAPI AmbListSetItemText(HOUTLINENODE n, LPCSTR text) {
  return onNode(n, BOOL(FALSE), [&](OutlineNode* node) {
    Box* box = boxOf(node);
    // Null text fails. When the box is gone the style passed is 0. If setText fails, nothing is
    // refreshed and FALSE is returned.
    if (!text || !setText(node->item, text, box ? box->style() : 0, systemCase())) return FALSE;
    refresh(node, true);
    return TRUE;
  });
}

LONG WINAPI AmbListSetItemFlags(HOUTLINENODE n, DWORD flags, BOOL set) {
  return onNode(n, LONG(0), [&](OutlineNode* node) -> LONG {
    Box* box = boxOf(node);
    // Nodes with a negative level are refused. Without a box, only the stored bits change and no
    // list work is done.
    if (node->level < 0) return 0;
    if (box) setNodeFlags(*box, node, flags, set != FALSE);
    else node->item->flags = set ? node->item->flags | flags : node->item->flags & ~flags;
    return 1;
  });
}

BOOL WINAPI AmbListSetItemData(HWND w, HOUTLINENODE n, LPCSTR text, LONG value, DWORD flags) {
  return guarded(BOOL(FALSE), [&] {
    Box* box = outlineBox(w);
    OutlineNode* node = live(n);
    // The node must belong to this very window. A node of another box is refused even when it is
    // live.
    if (!box || !node || node->window != w || node->level < 0) return FALSE;
    node->item->value = value;
    // A delete request frees the node: the text has nowhere to go.
    if (!setNodeFlags(*box, node, flags, true)) return TRUE;
    // A failing setText is ignored. The value and flags are already applied, and the call still
    // answers TRUE.
    if (text && setText(node->item, text, box->style(), systemCase())) refresh(node, true);
    return TRUE;
  });
}

HOUTLINENODE WINAPI AmbListFindItemValue(HOUTLINENODE n, LONG value) {
  return onNode(n, HOUTLINENODE(0), [&](OutlineNode* node) { return HOUTLINENODE(findValue(node, value)); });
}

} // extern "C"
