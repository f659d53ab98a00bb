// AmbListSetStyle: turning a list or combo box into an outline box.
//
// List and combo boxes fix their owner-draw and has-strings mode when they
// are created; a later style change is ignored (a record address sent to a
// box with strings is copied as text). The host therefore calls this while
// the box is being created, with the creation structure, whose style the
// box then reads. A later call that makes a box an outline box checks that
// the box really keeps item data, and undoes its work when it does not.
#include "amboutline.h"
#include "outlinebox.h"

namespace outline {

namespace {

bool classIs(const char* name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (lstrcmpiA(name, n) == 0) return true;
  return false;
}

// Whether the box runs owner-drawn without strings: a probe entry through
// the previous procedure must give its item data back.
bool keepsItemData(Box& box) {
  static const char probe[] = "";
  LRESULT index = box.previous(box.msgs->add, 0, LPARAM(probe));
  if (index < 0) return false;
  bool kept = box.previous(box.msgs->getData, WPARAM(index), 0) == LRESULT(probe);
  DisplayOnly guard(box.parent);
  box.previous(box.msgs->remove, WPARAM(index), 0);
  return kept;
}

DWORD listWindowStyle(DWORD ws, DWORD style) {
  if (style & kStyleMultiple) ws |= LBS_MULTIPLESEL;
  else if (style & kStyleExtended) ws |= LBS_EXTENDEDSEL;
  if (style & kStyleNoIntegral) ws |= LBS_NOINTEGRALHEIGHT;
  if (style & kStyleDisableNoScroll) ws |= LBS_DISABLENOSCROLL;
  if (style & kOutlineStyleMask) ws = (ws | LBS_OWNERDRAWVARIABLE) & ~(LBS_HASSTRINGS | LBS_OWNERDRAWFIXED);
  if (style & (kStyleHScroll | kStyleAutoExtent)) ws |= WS_HSCROLL;
  return ws;
}

DWORD comboWindowStyle(DWORD ws, DWORD style) {
  if (style & kStyleNoIntegral) ws |= CBS_NOINTEGRALHEIGHT;
  if (style & kStyleDisableNoScroll) ws |= CBS_DISABLENOSCROLL;
  if (style & kOutlineStyleMask) ws = (ws | CBS_OWNERDRAWVARIABLE) & ~(CBS_HASSTRINGS | CBS_OWNERDRAWFIXED);
  return ws;
}

// Step 3: the records, the subclassing and the style field. Returns the box,
// or nullptr with nothing left attached.
Box* makeOutline(HWND window, HWND parent, DWORD style, CREATESTRUCTA* cs, bool combo, bool* fresh) {
  Parent* freshParent = nullptr;
  Parent* p = findParent(parent);
  if (p && p->retired) return nullptr;
  if (!p && !(freshParent = p = attachParent(parent))) return nullptr;
  Box* box = findBox(window);
  if (box && box->retired) return nullptr;
  *fresh = !box;
  if (!box) {
    int id = cs ? int(INT_PTR(cs->hMenu)) : GetDlgCtrlID(window);
    box = attachBox(window, parent, id, combo);
    if (!box) {
      undoAttach(nullptr, freshParent);
      return nullptr;
    }
  }
  DWORD ws = cs ? DWORD(cs->style) : DWORD(GetWindowLongA(window, GWL_STYLE));
  box->info->style |= style | kStyleOutline | ((ws & WS_HSCROLL) ? kStyleAutoExtent : 0);
  if (style & kStyleButtons) {
    box->info->indent = 8;
    box->info->style |= kStyleTextHighlight;
  }
  return box;
}

void applyWindowStyle(HWND window, CREATESTRUCTA* cs, DWORD wanted) {
  if (cs) cs->style = LONG(wanted);
  if (DWORD(GetWindowLongA(window, GWL_STYLE)) != wanted) SetWindowLongA(window, GWL_STYLE, LONG(wanted));
}

BOOL setStyle(HWND window, DWORD style, CREATESTRUCTA* cs) {
  if (!IsWindow(window)) return FALSE;
  HWND parent = cs && cs->hwndParent ? cs->hwndParent : GetParent(window);
  if (!parent) return FALSE;
  Kind kind = boxKind(window);
  if (kind == Kind::None) return FALSE;
  bool combo = kind == Kind::Combo;
  Box* box = nullptr;
  bool fresh = false;
  if (style & kOutlineStyleMask) {
    Parent* before = findParent(parent);
    box = makeOutline(window, parent, style, cs, combo, &fresh);
    if (!box) return FALSE;
    if (fresh && !cs && !keepsItemData(*box)) {
      undoAttach(box, before ? nullptr : findParent(parent));
      return FALSE;
    }
  }
  DWORD ws = cs ? DWORD(cs->style) : DWORD(GetWindowLongA(window, GWL_STYLE));
  if (!combo) {
    applyWindowStyle(window, cs, listWindowStyle(ws, style));
  } else {
    if (box && (box->info->style & kStyleExtendedUi)) PostMessageA(window, CB_SETEXTENDEDUI, TRUE, 0);
    if (cs) applyWindowStyle(window, cs, comboWindowStyle(ws, style));
  }
  return TRUE;
}

} // namespace

Kind boxKind(HWND window) {
  DWORD type = HostGetObjectType(window);
  if (type == 0x2000) return Kind::List;
  if (type == 0x4000) return Kind::Combo;
  char name[64] = "";
  if (!GetClassNameA(window, name, sizeof name)) return Kind::None;
  if (classIs(name, {"listbox", "QXListBox30", "ZQCtrlListBox"})) return Kind::List;
  if (classIs(name, {"combobox", "QXComboBox30", "ZQCtrlComboBox"})) return Kind::Combo;
  return Kind::None;
}

} // namespace outline

extern "C" BOOL WINAPI AmbListSetStyle(HWND window, DWORD style, CREATESTRUCTA* creation) {
  try {
    return outline::setStyle(window, style, creation);
  } catch (...) {
    return FALSE;
  }
}
