// The tables of outline boxes and parents, attaching and releasing their
// records, and the entry helpers every message handler and export uses.
#include <algorithm>
#include <utility>
#include <vector>

#include "controlclass.h"
#include "hostrt.h"
#include "outlinebox.h"
#include "picture.h"

namespace outline {

LONG g_outlineRedraw = 1;

namespace {

// Window properties on the box or parent. The child and parent ones hold each record's local
// memory block: they are set at attach and removed at release. The root one holds the box's root
// node pointer once rootOf has made it.
const char kChildProp[] = "AK:ChildLbx";
const char kParentProp[] = "AK:ParentLbx";
const char kRootProp[] = "AK:LbxRootLow";

// The box's own message numbers in one fixed order, so shared code can send box.msgs->getData and
// the like without testing whether the box is a list or a combo.
const BoxMessages kListMessages = {LB_ADDSTRING,      LB_INSERTSTRING,  LB_DELETESTRING, LB_RESETCONTENT,
                                   LB_GETITEMDATA,    LB_SETITEMDATA,   LB_GETCOUNT,     LB_GETCURSEL,
                                   LB_SETCURSEL,      LB_FINDSTRINGEXACT, LB_SETITEMHEIGHT, LB_GETITEMHEIGHT,
                                   LB_GETTEXTLEN};
const BoxMessages kComboMessages = {CB_ADDSTRING,      CB_INSERTSTRING,  CB_DELETESTRING, CB_RESETCONTENT,
                                    CB_GETITEMDATA,    CB_SETITEMDATA,   CB_GETCOUNT,     CB_GETCURSEL,
                                    CB_SETCURSEL,      CB_FINDSTRINGEXACT, CB_SETITEMHEIGHT, CB_GETITEMHEIGHT,
                                    CB_GETLBTEXTLEN};

// The tables are function-local statics, so each is built on first use rather than in an order
// fixed by other static objects. A record stays in its table after release, retired, until
// forgetBox erases it.
std::unordered_map<HWND, Box*>& boxes() {
  static std::unordered_map<HWND, Box*> table;
  return table;
}
std::unordered_map<HWND, Parent*>& parents() {
  static std::unordered_map<HWND, Parent*> table;
  return table;
}

// Puts `previous` back when our procedure is still the window's current
// one; someone who subclassed on top keeps calling ours, which forwards.
bool restoreProc(HWND window, WNDPROC ours, WNDPROC previous) {
  // The result is kept in the record's `restored`. Only a restored record may be forgotten before
  // WM_NCDESTROY, because an unrestored one still receives messages through our procedure.
  if (WNDPROC(GetWindowLongPtrA(window, GWLP_WNDPROC)) != ours) return false;
  SetWindowLongPtrA(window, GWLP_WNDPROC, LONG_PTR(previous));
  return true;
}

// The handle is taken by reference and nulled, so a second call on the same record does nothing.
// The block was locked once at attach, which is why it is unlocked before being freed.
void freeBlock(HLOCAL& block) {
  if (!block) return;
  LocalUnlock(block);
  LocalFree(block);
  block = nullptr;
}

// Only entries whose record has no tree node are freed here. Node records are left to the tree
// walk from the root in releaseBox.
void freeFlatRecords(Box& box) {
  int count = entryCount(box);
  for (int i = 0; i < count; ++i) {
    // The raw item data is read through the previous procedure, because our own LB_GETITEMDATA
    // handler would return the record's `value` instead of the record pointer.
    auto* item = reinterpret_cast<OutlineItem*>(box.previous(box.msgs->getData, i, 0));
    if (isItem(item) && !item->node) freeItem(item);
  }
}

} // namespace

namespace {

// At a real unload no window may keep calling into the library: every box
// and parent whose procedure is still ours on top gets its old one back and
// loses its records (a window someone subclassed on top of us cannot be
// unhooked safely and keeps ours).
void releaseAtUnload() {
  // The records are copied out first, because forgetBox erases from the table the loop would
  // otherwise be walking.
  std::vector<Box*> allBoxes;
  for (auto& [window, box] : boxes()) allBoxes.push_back(box);
  for (Box* box : allBoxes) {
    if (IsWindow(box->window)) releaseBox(box);
    // A box still subclassed by someone above stays in the table, retired, and only forwards until
    // WM_NCDESTROY forgets it. The record of a window that no longer exists goes at once.
    if (box->restored || !IsWindow(box->window)) forgetBox(box);
  }
  std::vector<Parent*> allParents;
  for (auto& [window, parent] : parents()) allParents.push_back(parent);
  for (Parent* parent : allParents) {
    if (IsWindow(parent->window)) releaseParent(parent);
    if (parent->restored || !IsWindow(parent->window)) forgetParent(parent);
  }
}
amb::UnloadStep g_unload(&releaseAtUnload);

} // namespace

Box* findBox(HWND window) {
  auto it = boxes().find(window);
  return it == boxes().end() ? nullptr : it->second;
}

// The retired test must come before the style test, because releaseBox nulls `info` on a retired
// box.
Box* outlineBox(HWND window) {
  Box* box = findBox(window);
  return box && !box->retired && (box->info->style & kStyleOutline) ? box : nullptr;
}

std::vector<Box*> liveBoxes() {
  std::vector<Box*> out;
  for (auto& [window, box] : boxes())
    if (!box->retired) out.push_back(box);
  return out;
}

Parent* findParent(HWND window) {
  auto it = parents().find(window);
  return it == parents().end() ? nullptr : it->second;
}

// A retired parent has an emptied box table, so this returns null for it.
Box* boxOfParent(HWND parent, int id) {
  Parent* p = findParent(parent);
  if (!p || p->retired) return nullptr;
  auto it = p->boxes.find(id);
  return it == p->boxes.end() ? nullptr : it->second;
}

// A table entry whose insertion may run out of memory: false then, the
// table unchanged.
template <class Table, class Key, class Value>
bool tryInsert(Table& table, const Key& key, Value value) {
  try {
    // operator[] overwrites the value of a key already present, so a duplicate key replaces the
    // earlier entry.
    table[key] = value;
    return true;
  } catch (...) {
    return false;
  }
}

// Steps run in order: allocate the block, make the record, lock the block, set the property, then
// add the table entry. Each failure undoes the earlier steps. The window is subclassed only after
// all of them succeed, so a failed attach leaves its procedure untouched.
Parent* attachParent(HWND window) {
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(OutlineParentInfo));
  if (!block) return nullptr;
  auto* p = new (std::nothrow) Parent();
  if (p) {
    p->window = window;
    p->block = block;
    p->info = static_cast<OutlineParentInfo*>(LocalLock(block));
  }
  bool attached = p && p->info && SetPropA(window, kParentProp, block);
  if (attached && !tryInsert(parents(), window, p)) {
    RemovePropA(window, kParentProp);
    attached = false;
  }
  if (!attached) {
    delete p;
    LocalFree(block);
    return nullptr;
  }
  p->previousProc = WNDPROC(SetWindowLongPtrA(window, GWLP_WNDPROC, LONG_PTR(parentProc)));
  // The previous procedure is also stored in the block, so it can be reached through the window
  // property as well as through the record.
  p->info->previousProc = p->previousProc;
  return p;
}

// Follows the same order as attachParent, and also registers the box by id under its parent when
// the parent already has a record. With a duplicate id, the new box replaces the old one in the
// parent's table. With no parent record, the box is only in the global table.
Box* attachBox(HWND window, HWND parent, int id, bool combo) {
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(OutlineListInfo));
  if (!block) return nullptr;
  auto* box = new (std::nothrow) Box();
  if (box) {
    box->window = window;
    box->parent = parent;
    box->id = id;
    box->combo = combo;
    box->msgs = combo ? &kComboMessages : &kListMessages;
    box->block = block;
    box->info = static_cast<OutlineListInfo*>(LocalLock(block));
  }
  bool attached = box && box->info && SetPropA(window, kChildProp, block);
  if (attached && !tryInsert(boxes(), window, box)) {
    RemovePropA(window, kChildProp);
    attached = false;
  }
  Parent* p = findParent(parent);
  if (attached && p && !tryInsert(p->boxes, id, box)) {
    boxes().erase(window);
    RemovePropA(window, kChildProp);
    attached = false;
  }
  if (!attached) {
    delete box;
    LocalFree(block);
    return nullptr;
  }
  // The default indent. hitTest passes indent × half the average character width to buttonRect:
  // with the fallback metrics that is 5 × (7 / 2 = 3) = 15.
  box->info->indent = 5;
  box->previousProc =
      WNDPROC(SetWindowLongPtrA(window, GWLP_WNDPROC, LONG_PTR(combo ? comboProc : listProc)));
  box->info->previousProc = box->previousProc;
  return box;
}

// Reverses a successful attachBox and, when given, an attachParent made for the same box. A
// procedure is put back only if it is still ours. The box goes first, so its id is erased from the
// parent's table while the parent record still exists.
void undoAttach(Box* box, Parent* freshParent) {
  if (box) {
    restoreProc(box->window, box->combo ? comboProc : listProc, box->previousProc);
    RemovePropA(box->window, kChildProp);
    freeBlock(box->block);
    if (Parent* p = findParent(box->parent)) p->boxes.erase(box->id);
    boxes().erase(box->window);
    delete box;
  }
  if (freshParent) {
    restoreProc(freshParent->window, parentProc, freshParent->previousProc);
    RemovePropA(freshParent->window, kParentProp);
    freeBlock(freshParent->block);
    parents().erase(freshParent->window);
    delete freshParent;
  }
}

// The `retired` flag makes a second call do nothing; onDestroy and onNcDestroy can both reach
// this.
void releaseBox(Box* box) {
  if (box->retired) return;
  OutlineListInfo* info = box->info;
  if (info->tabStops) LocalFree(info->tabStops);
  if (info->editBrush) DeleteObject(info->editBrush);
  // Records and the tree are freed while `info` and the box's entries are still readable. Only
  // after that is the box retired, its procedure restored and `info` nulled.
  freeFlatRecords(*box);
  for (OutlineItem* item : box->hiddenFlat)
    if (isItem(item) && !item->node) freeItem(item);
  box->hiddenFlat.clear();
  if (box->root) {
    freeDescendants(box->root);
    freeNode(box->root);
    box->root = nullptr;
  }
  RemovePropA(box->window, kRootProp);
  box->retired = true;
  box->restored = restoreProc(box->window, box->combo ? comboProc : listProc, box->previousProc);
  box->info = nullptr;
  RemovePropA(box->window, kChildProp);
  freeBlock(box->block);
  // The parent's entry is erased only if it still points at this box, since a later box with the
  // same id may have replaced it.
  if (Parent* p = findParent(box->parent)) {
    auto it = p->boxes.find(box->id);
    if (it != p->boxes.end() && it->second == box) p->boxes.erase(it);
  }
  if (amb::GetPicList(box->window)) {
    keepSharedPictures(*box);
    amb::FreePicList(box->window);
  }
  if (amb::GetFontList(box->window)) amb::FreeFontList(box->window);
  if (box->ownFont) DeleteObject(std::exchange(box->ownFont, nullptr));
}

// After this, boxProc finds no record for the window and sends every message to DefWindowProcA.
// Call it only once our procedure is no longer installed, or at WM_NCDESTROY.
void forgetBox(Box* box) {
  boxes().erase(box->window);
  delete box;
}

void releaseParent(Parent* p) {
  if (p->retired) return;
  // Child handles whose property is still set are collected first, so the loop does not walk
  // p->boxes while the children handle kMsgParentGone.
  std::vector<HWND> children;
  for (auto& [id, box] : p->boxes)
    if (GetPropA(box->window, kChildProp)) children.push_back(box->window);
  for (HWND child : children) SendMessageA(child, kMsgParentGone, 0, 0);
  p->restored = restoreProc(p->window, parentProc, p->previousProc);
  // The parent is marked retired and its table emptied before `info` is nulled. boxOfParent,
  // DisplayOnly and displayOnly test these and then find nothing.
  p->retired = true;
  p->boxes.clear();
  p->info = nullptr;
  RemovePropA(p->window, kParentProp);
  freeBlock(p->block);
}

void forgetParent(Parent* p) {
  parents().erase(p->window);
  delete p;
}

// ---- Entries -------------------------------------------------------------------

int entryCount(Box& box) { return int(box.previous(box.msgs->getCount, 0, 0)); }

// A negative index gives null, which includes the -1 that LB_GETCURSEL returns when nothing is
// selected. For a real record, the index is stored as a hint for indexOf.
OutlineItem* itemAt(Box& box, int index) {
  if (index < 0) return nullptr;
  auto* item = reinterpret_cast<OutlineItem*>(box.previous(box.msgs->getData, WPARAM(index), 0));
  if (!isItem(item)) return nullptr;
  item->indexHint = index;
  return item;
}

// The hint is tried first, as long as the entry there still holds this record. Otherwise
// FINDSTRINGEXACT is sent with the record pointer as the value to find. The search starts after
// the index it is given and wraps, so one less than the top index (list) or the selection (combo)
// is passed. Example: top index 10 passes 9, and the search begins at entry 10.
int indexOf(Box& box, OutlineItem* item) {
  if (!isItem(item)) return -1;
  int hint = item->indexHint;
  if (hint >= 0 && box.previous(box.msgs->getData, WPARAM(hint), 0) == LRESULT(item)) return hint;
  int start = box.combo ? int(box.previous(CB_GETCURSEL, 0, 0)) : int(box.previous(LB_GETTOPINDEX, 0, 0));
  int found = int(box.previous(box.msgs->findExact, WPARAM(std::max(start, 0) - 1), LPARAM(item)));
  if (found < 0) return -1;
  item->indexHint = found;
  return found;
}

// The add and insert go through the full window procedure as kMsgAdd and kMsgInsert. Their
// handlers pass straight to the previous procedure, so onAddString does not build a second record.
// A result of zero or more is the new index.
LRESULT displayInsert(Box& box, int index, OutlineItem* item) {
  LRESULT r = index == kAppend ? SendMessageA(box.window, kMsgAdd, 0, LPARAM(item))
                        : SendMessageA(box.window, kMsgInsert, WPARAM(index), LPARAM(item));
  if (r >= 0) item->indexHint = int(r);
  return r;
}

// Sets the display-only flag for this object's lifetime. It saves only that bit's earlier state,
// so the destructor of a nested scope leaves an outer scope's setting in place. A parent with no
// record, or a released one, is left alone.
DisplayOnly::DisplayOnly(HWND parent) : parent_(parent) {
  if (Parent* p = findParent(parent_); p && p->info) {
    saved_ = p->info->flags & kParentDisplayOnly;
    p->info->flags |= kParentDisplayOnly;
  }
}

DisplayOnly::~DisplayOnly() {
  if (Parent* p = findParent(parent_); p && p->info) p->info->flags = WORD((p->info->flags & ~kParentDisplayOnly) | saved_);
}

bool displayOnly(HWND parent) {
  Parent* p = findParent(parent);
  return p && p->info && (p->info->flags & kParentDisplayOnly);
}

// The entry's descendants are taken off the box first, but only when its node has children and the
// parent is not display-only. The entry's record is not freed here; freeEntryRecord does that.
LRESULT deleteEntry(Box& box, int index) {
  OutlineItem* item = itemAt(box, index);
  if (item && item->node && item->node->firstChild && !displayOnly(box.parent)) unlistDescendants(box, index);
  return box.previous(box.msgs->remove, WPARAM(index), 0);
}

// A record belonging to a node is freed by freeing the node.
void freeEntryRecord(OutlineItem* item) {
  if (item->node) freeNode(item->node);
  else freeItem(item);
}

// A combo box repaints whole. A list repaints only an entry that overlaps the client area, and
// does nothing for an index the list rejects.
void repaintEntry(Box& box, int index) {
  if (box.combo) {
    InvalidateRect(box.window, nullptr, TRUE);
    return;
  }
  RECT item, client;
  if (box.previous(LB_GETITEMRECT, WPARAM(index), LPARAM(&item)) == LB_ERR) return;
  GetClientRect(box.window, &client);
  RECT visible;
  if (IntersectRect(&visible, &item, &client)) InvalidateRect(box.window, &item, TRUE);
}

void remeasureEntry(Box& box, int index) {
  OutlineItem* item = itemAt(box, index);
  int height = measureItem(box, index, item);
  box.previous(box.msgs->setItemHeight, WPARAM(index), height);
  repaintEntry(box, index);
}

// ---- Measuring -------------------------------------------------------------------

HFONT boxFont(Box& box) {
  // The box's font is cached until onSetFont clears fontKnown. A null handle means the system
  // font.
  if (!box.fontKnown) {
    box.font = HFONT(SendMessageA(box.window, WM_GETFONT, 0, 0));
    box.fontKnown = true;
  }
  return box.font;
}

// Metrics are cached per font handle. When no DC can be had or GetTextMetricsA fails, the fallback
// of 16 high and 7 wide is used and cached as well.
FontMetrics fontMetrics(Box& box, HFONT font) {
  if (!font) font = boxFont(box);
  auto it = box.fonts.find(font);
  if (it != box.fonts.end()) return it->second;
  FontMetrics m{16, 7};
  if (HDC dc = GetDC(box.window)) {
    HGDIOBJ old = SelectObject(dc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm;
    if (GetTextMetricsA(dc, &tm)) m = {int(tm.tmHeight), int(tm.tmAveCharWidth)};
    SelectObject(dc, old);
    ReleaseDC(box.window, dc);
  }
  box.fonts[font] = m;
  // textHeight follows only the box's own font, not the fonts of single entries.
  if (font == boxFont(box) && box.info) box.info->textHeight = m.height;
  return m;
}

void fetchColours(Box& box) {
  if (!box.info) return;
  // The combo box measures its selection field before it has made its
  // edit field: look for the edit field until it is there (drop-down and
  // simple combo boxes only).
  if (box.combo && !box.info->editField && (GetWindowLongA(box.window, GWL_STYLE) & 3) != CBS_DROPDOWNLIST)
    box.info->editField = GetDlgItem(box.window, 1001);
  // The edit-field search above runs on every call. The colours and the edit brush are fetched
  // only once per box, and releaseBox deletes the brush.
  if (box.measured) return;
  box.measured = true;
  box.info->background = HostGetWindowColor(box.window, COLOR_WINDOW);
  if (box.info->background == CLR_INVALID) box.info->background = GetSysColor(COLOR_WINDOW);
  if (box.combo && !box.info->editBrush) box.info->editBrush = CreateSolidBrush(box.info->background);
}

namespace {
// Gives -1 for a null or no-longer-live picture, so the caller skips it.
int pictureHeight(const void* p) {
  auto* picture = static_cast<const amb::CPicture*>(p);
  return amb::IsLivePicture(picture) ? picture->height : -1;
}
} // namespace

// An entry's font is used only while GDI still reports it as a font object. A negative id (the
// combo's selection field) gets text height + 1. Each picture adds to the height: with text 16 and
// picture 32, beside gives max(16, 34) = 34, above gives 48, and above with empty text gives 32.
// The result is clamped to 1–255.
int measureItem(Box& box, int itemId, OutlineItem* item) {
  fetchColours(box);
  HFONT font = item && item->font && GetObjectType(HGDIOBJ(item->font)) == OBJ_FONT ? HFONT(item->font) : nullptr;
  int text = fontMetrics(box, font).height;
  int height = text;
  if (itemId < 0 || !item) {
    height = itemId < 0 ? text + 1 : text;
  } else {
    bool emptyText = !item->text[0];
    for (const void* p : {item->picture, item->picture2}) {
      int ph = pictureHeight(p);
      if (ph < 0) continue;
      int h = (box.style() & kStylePictureAbove) ? (emptyText ? ph : ph + text) : std::max(text, ph + 2);
      height = std::max(height, h);
    }
  }
  return std::clamp(height, 1, 255);
}

OutlineNode* rootOf(Box& box) {
  // The root is made on first need. If newRoot fails, this returns null and the next call tries
  // again.
  if (!box.root) {
    box.root = newRoot(box.window);
    if (box.root) SetPropA(box.window, kRootProp, HANDLE(box.root));
  }
  return box.root;
}

// Drops the root without freeing it; the caller owns whatever it pointed to.
void forgetRoot(Box& box) {
  box.root = nullptr;
  RemovePropA(box.window, kRootProp);
}

const CaseMap& systemCase() {
  // A pointer with a zero high word makes CharUpperA and CharLowerA convert that single character
  // and return it in the low word. The BYTE cast keeps characters above 127 from sign-extending.
  static const CaseMap map{
      [](char c) { return char(LOWORD(DWORD_PTR(CharUpperA(LPSTR(DWORD_PTR(BYTE(c))))))); },
      [](char c) { return char(LOWORD(DWORD_PTR(CharLowerA(LPSTR(DWORD_PTR(BYTE(c))))))); }};
  return map;
}

} // namespace outline
