// An outline box as the library keeps it: the records attached as window
// properties (exact layouts, shared with whoever reads the properties),
// and the in-process tables that find a box's records by window and a
// parent's boxes by control id without a server round trip.
#pragma once
#include <windows.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hostrt.h"
#include "itemstore.h"
#include "paintgeom.h"

class CObArray;

namespace outline {

// Private messages.
constexpr UINT kMsgAdd = 0x6001;        // passed on as LB_ADDSTRING / CB_ADDSTRING
constexpr UINT kMsgInsert = 0x6002;     // passed on as LB_INSERTSTRING / CB_INSERTSTRING
constexpr UINT kMsgSelect = 0x6003;     // posted after a key or button release
constexpr UINT kMsgParentGone = 0x6004; // sent to the boxes of a parent being destroyed
constexpr UINT kMsgButton = 0x6009;     // posted for a click on a plus/minus box (wParam = index)
constexpr UINT kHostClick = 0x2006;     // the host's click message

// Style bits beyond the drawing ones.
constexpr uint32_t kStyleOutline = 0x00000001;  // any outline bit was given
constexpr uint32_t kStyleNoEditCopy = 0x00000100;
constexpr uint32_t kStyleClearOnKillFocus = 0x00000200;
constexpr uint32_t kStyleMarkOnKillFocus = 0x00000400;
constexpr uint32_t kStyleMultiple = 0x00000800;
constexpr uint32_t kStyleHScroll = 0x00010000;
constexpr uint32_t kStyleExtended = 0x01000000;
constexpr uint32_t kStyleDisableNoScroll = 0x02000000;
constexpr uint32_t kStyleNoIntegral = 0x04000000;
constexpr uint32_t kStyleExtendedUi = 0x08000000;
constexpr uint32_t kOutlineStyleMask = 0x08FFFFFF;

// "AK:ChildLbx": eleven 32-bit fields.
struct OutlineListInfo {
  WNDPROC previousProc;
  DWORD state;          // 0x0002: do not erase the background
  DWORD style;
  COLORREF background;  // HostGetWindowColor role 5, at the first measuring
  HBRUSH editBrush;     // combo edit field background
  LONG indent;          // half average widths per level
  LONG textHeight;      // tmHeight of the box's font, 0 = not measured
  HWND editField;       // combo edit field (id 1001)
  DWORD unused;
  LONG tabCount;        // 0 never set, -1 default stops, else the count
  HLOCAL tabStops;      // LONG pixels per stop
};
static_assert(sizeof(OutlineListInfo) == 44 && offsetof(OutlineListInfo, tabStops) == 40);

// "AK:ParentLbx": one per parent of outline boxes.
struct OutlineParentInfo {
  WNDPROC previousProc;
  WORD flags;  // 0x0001 focus came from a sibling; 0x0002 display-only removal
  WORD unused;
};
static_assert(sizeof(OutlineParentInfo) == 8);
constexpr WORD kParentSiblingFocus = 0x0001;
constexpr WORD kParentDisplayOnly = 0x0002;
constexpr DWORD kStateNoErase = 0x0002;

// The message numbers of one kind of box.
struct BoxMessages {
  UINT add, insert, remove, reset, getData, setData, getCount, getCurSel, setCurSel, findExact,
      setItemHeight, getItemHeight, getTextLen;
};

struct FontMetrics {
  int height;
  int aveWidth;
};

struct Parent;

struct Box {
  HWND window = nullptr;
  HWND parent = nullptr;
  int id = 0;
  bool combo = false;
  const BoxMessages* msgs = nullptr;
  HLOCAL block = nullptr;           // "AK:ChildLbx", locked as `info` while attached
  OutlineListInfo* info = nullptr;
  WNDPROC previousProc = nullptr;   // kept after the record is freed, for forwarding
  OutlineNode* root = nullptr;
  bool measured = false;  // background and edit field fetched
  bool retired = false;   // records freed, only forwarding left
  bool restored = false;  // our procedure left the chain when retiring
  std::unordered_map<HFONT, FontMetrics> fonts;  // text metrics per font
  HFONT font = nullptr;     // the box's font (WM_GETFONT), while fontKnown
  bool fontKnown = false;   // cleared by WM_SETFONT
  // Flat records whose entries left the list (hide requests): nothing else
  // reaches them, so the box frees them with itself.
  std::vector<OutlineItem*> hiddenFlat;
  // The font a loaded outline made the box's own (ours to delete: when a
  // later load replaces it, and with the box).
  HFONT ownFont = nullptr;

  LRESULT previous(UINT msg, WPARAM wp, LPARAM lp) const {
    return CallWindowProcA(previousProc, window, msg, wp, lp);
  }
  DWORD style() const { return info ? info->style : 0; }
  bool multiSelect() const { return !combo && (GetWindowLongA(window, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)); }
};

struct Parent {
  HWND window = nullptr;
  HLOCAL block = nullptr;
  OutlineParentInfo* info = nullptr;
  WNDPROC previousProc = nullptr;
  bool retired = false;
  bool restored = false;
  std::unordered_map<int, Box*> boxes;  // by control id
};

// ---- Tables ------------------------------------------------------------------
Box* findBox(HWND window);          // any box we subclassed, retired ones too
Box* outlineBox(HWND window);       // a live outline box, or nullptr
Parent* findParent(HWND window);
Box* boxOfParent(HWND parent, int id);
// Every box not yet retired.
std::vector<Box*> liveBoxes();
// Before a box frees its picture list: pictures that another box lists
// too (entries dragged across) leave this list, so they live on.
void keepSharedPictures(Box& box);
// The same in two steps, for a list the box is about to give up: the
// pictures other boxes list (allocates), then taking those out of `list`.
std::unordered_set<const void*> picturesListedElsewhere(const Box& box);
void spareShared(CObArray* list, const std::unordered_set<const void*>& shared);

// Attaching (AmbListSetStyle) and detaching (destroy).
Parent* attachParent(HWND parent);
Box* attachBox(HWND window, HWND parent, int id, bool combo);
// Undoes a fresh attach that must not stand (the box keeps nothing).
void undoAttach(Box* box, Parent* freshParent);
// WM_DESTROY of a box: frees every record it owns and its properties.
void releaseBox(Box* box);
// After the previous procedure saw the last message: forget the box.
void forgetBox(Box* box);
void releaseParent(Parent* parent);
void forgetParent(Parent* parent);

LRESULT CALLBACK listProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK comboProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK parentProc(HWND, UINT, WPARAM, LPARAM);

// ---- Entries -------------------------------------------------------------------
// The record of the entry at index (through the previous procedure), or
// nullptr for no record; the hint follows.
OutlineItem* itemAt(Box& box, int index);
// The list index of a record: the hint when the entry is still there, else a
// search from the top index; -1 when not in the list.
int indexOf(Box& box, OutlineItem* item);
int entryCount(Box& box);
// Puts a record into the list at index (kAppend: added at the end) through
// the private messages; the index or the negative result.
constexpr int kAppend = -0x7FFFFFFF - 1;
LRESULT displayInsert(Box& box, int index, OutlineItem* item);
// Removes list entries without freeing their records while it lives.
class DisplayOnly {
public:
  explicit DisplayOnly(HWND parent);
  ~DisplayOnly();
  DisplayOnly(const DisplayOnly&) = delete;
  DisplayOnly& operator=(const DisplayOnly&) = delete;

private:
  HWND parent_;
  WORD saved_ = 0;
};
bool displayOnly(HWND parent);
// A real removal of the entry at index: an outline entry's displayed
// descendants leave the list first (display-only), then the entry goes and
// its records are freed by WM_DELETEITEM. The entries left, or LB_ERR.
LRESULT deleteEntry(Box& box, int index);
// Frees what a removed entry's record owns (WM_DELETEITEM).
void freeEntryRecord(OutlineItem* item);
// Repaints the entry when it is on screen (a combo box: the whole box).
void repaintEntry(Box& box, int index);
// Re-measures one entry and applies its height.
void remeasureEntry(Box& box, int index);

// ---- Measuring -------------------------------------------------------------------
HFONT boxFont(Box& box);
FontMetrics fontMetrics(Box& box, HFONT font);  // 0: the box's font, else system font
int measureItem(Box& box, int itemId, OutlineItem* item);
void fetchColours(Box& box);
// The root, made on first use; nullptr when memory is short.
OutlineNode* rootOf(Box& box);
// Case conversion with the system's mapping.
const CaseMap& systemCase();
// The library-wide outline redraw flag.
extern LONG g_outlineRedraw;

// ---- Painting --------------------------------------------------------------------
LRESULT drawItem(Box& box, const DRAWITEMSTRUCT& d);
// The drawn width of an entry (indentation, pictures, text).
int entryWidth(Box& box, HDC dc, OutlineItem* item);
// The layout of an entry in its item rectangle (hit testing).
EntryLayout entryLayout(Box& box, HDC dc, OutlineItem* item, const RECT& rc);
// The text width of an entry's text in its font, with the box's tab stops.
int textWidth(Box& box, HDC dc, const char* text);

// ---- Searching and scrolling ----------------------------------------------------
bool startsWithNoCase(const char* text, const char* prefix);
// AmbListFindString: after `start` (wrapping, start itself last), the first
// entry whose text begins with `text`; -1.
int findString(Box& box, int start, const char* text);
// LB_SELECTSTRING / CB_SELECTSTRING: the entry found is selected; its index or -1.
LRESULT selectString(Box& box, int start, const char* text);
// Entries that fit into the list box from the top index: their number.
int visibleRange(HWND list, int* first, int* last);
// Selects an entry as the box's kind does (list: caret for multi-select).
void selectEntry(Box& box, int index);

// The kind of a window by host object type, else by class name.
enum class Kind { None, List, Combo };
Kind boxKind(HWND window);

// Changes an outline entry's flags by node: a hide request takes the entry
// out of the list (record kept), a delete request deletes it (the node is
// gone afterwards), a select request selects or clears; then the flags are
// ORed in or removed and a change above 0x00FFFFFF repaints. False when the
// node was deleted.
bool setNodeFlags(Box& box, OutlineNode* node, uint32_t flags, bool set);

// Expanding and collapsing an outline entry at index (the root: -1):
// the children not yet listed go in after it; the number inserted.
int expandEntry(Box& box, OutlineNode* node, int index);
bool collapseEntry(Box& box, OutlineNode* node, int index);
// Takes a listed entry out of the list display-only; an outline entry's
// listed descendants go too, marked hidden (else they would hang under the
// entry above).
void unlistEntry(Box& box, OutlineItem* item, int index);
// The index after the entry at index and its listed descendants.
int endOfListedSubtree(Box& box, int index);

// Takes the listed entries below the entry at index out of the list
// (display-only), marking them hidden and not expanded.
void unlistDescendants(Box& box, int index);
// Where a node's entry belongs in the list when its parent shows its
// children: after the nearest listed previous sibling's listed subtree,
// else before the nearest listed next sibling, else right after the
// parent; -1 when the parent does not show its children.
int listPlace(Box& box, OutlineNode* node);
// The list index of a node's entry, without a search for records that
// are not listed (hidden, or never listed); -1 when not listed.
int listedIndex(Box& box, OutlineItem* item);
// Forgets the box's root (freed by the caller) and its property.
void forgetRoot(Box& box);

// Switches the list's redrawing off for its lifetime; back on at the end
// when the outline redraw flag allows, without erasing the background
// (the box's state flag 0x0002).
class RedrawOff {
public:
  explicit RedrawOff(Box& box) : box_(box) { HostListSetRedraw(box.window, FALSE); }
  ~RedrawOff() {
    if (g_outlineRedraw != 1) return;
    if (box_.info) box_.info->state |= kStateNoErase;
    HostListSetRedraw(box_.window, TRUE);
    if (box_.info) box_.info->state &= ~kStateNoErase;
  }
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

private:
  Box& box_;
};

// Wine's variable-height list box sums the item heights between its top
// index and each entry inserted or removed: thousands of entries changed
// far below the top cost time in proportion to the square of their number.
// While redrawing is off, this keeps the top index near the work (one
// move every few hundred entries) and puts it back at the end. Combo
// boxes are left alone.
class TopNear {
public:
  explicit TopNear(Box& box);
  ~TopNear();
  // Called with each index about to be inserted at or removed.
  void at(int index);
  TopNear(const TopNear&) = delete;
  TopNear& operator=(const TopNear&) = delete;

private:
  Box& box_;
  int saved_, top_;
};

// Adds a new record with these fields at index (or kAppend); the index,
// the negative result of the list, or -1.
LONG addRecord(HWND window, int index, const char* text, uint32_t color, uint32_t flags, void* font,
               const void* picture, const void* picture2, int32_t value);

} // namespace outline
