// The procedure installed on the parent of outline boxes: measuring,
// drawing and deleting their entries, and the focus and selection
// notifications that the boxes send up.
#include <cstring>

#include "outlinebox.h"

namespace outline {

namespace {

// Every message this procedure does not handle goes to the procedure it replaced.
LRESULT passOn(Parent* p, UINT msg, WPARAM wp, LPARAM lp) {
  return CallWindowProcA(p->previousProc, p->window, msg, wp, lp);
}

LRESULT onMeasureItem(Parent* p, WPARAM wp, LPARAM lp) {
  auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
  // Menu items share the message (and carry no control id).
  bool boxItem = m->CtlType == ODT_LISTBOX || m->CtlType == ODT_COMBOBOX;
  Box* box = boxItem ? boxOfParent(p->window, int(m->CtlID)) : nullptr;
  // Boxes that are not outline boxes, or are retired, are measured by the replaced procedure.
  if (!box || box->retired) return passOn(p, WM_MEASUREITEM, wp, lp);
  auto* item = reinterpret_cast<OutlineItem*>(m->itemData);
  // Item data that is not an outline record is measured as if absent; returning 1 marks the
  // message handled.
  m->itemHeight = UINT(measureItem(*box, int(m->itemID), isItem(item) ? item : nullptr));
  return 1;
}

LRESULT onDrawItem(Parent* p, WPARAM wp, LPARAM lp) {
  auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
  // Menu items have no control window, so they never reach a box.
  Box* box = d->CtlType == ODT_MENU ? nullptr : outlineBox(d->hwndItem);
  if (!box) return passOn(p, WM_DRAWITEM, wp, lp);
  return drawItem(*box, *d);
}

LRESULT onDeleteItem(Parent* p, WPARAM wp, LPARAM lp) {
  auto* d = reinterpret_cast<DELETEITEMSTRUCT*>(lp);
  Box* box = outlineBox(d->hwndItem);
  if (!box) return passOn(p, WM_DELETEITEM, wp, lp);
  auto* item = reinterpret_cast<OutlineItem*>(d->itemData);
  // Display-only parents leave records to their owner; otherwise each deleted entry frees its
  // record.
  if (!(p->info->flags & kParentDisplayOnly) && isItem(item)) freeEntryRecord(item);
  return 1;
}

LRESULT onCompareItem(Parent* p, WPARAM wp, LPARAM lp) {
  auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(lp);
  if (!outlineBox(c->hwndItem)) return passOn(p, WM_COMPAREITEM, wp, lp);
  // A first index of -1 is answered with 1 without comparing.
  if (c->itemID1 == UINT(-1)) return 1;
  auto* a = reinterpret_cast<OutlineItem*>(c->itemData1);
  auto* b = reinterpret_cast<OutlineItem*>(c->itemData2);
  // Case-insensitive by text, a non-record counting as empty, and the result reduced to -1, 0 or
  // 1.
  int r = lstrcmpiA(isItem(a) ? a->text : "", isItem(b) ? b->text : "");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// The edit control is matched to the live combo box that owns it.
Box* comboOfEdit(Parent* p, HWND edit) {
  for (auto& [id, box] : p->boxes)
    if (box->combo && !box->retired && box->info->editField == edit) return box;
  return nullptr;
}

LRESULT onCtlColorEdit(Parent* p, WPARAM dc, LPARAM lp) {
  Box* box = comboOfEdit(p, HWND(lp));
  if (!box) return passOn(p, WM_CTLCOLOREDIT, dc, lp);
  // The selected entry's colour is used for the edit text; with no selection only the background
  // is set.
  OutlineItem* item = itemAt(*box, int(box->previous(CB_GETCURSEL, 0, 0)));
  if (item) SetTextColor(HDC(dc), item->color);
  SetBkColor(HDC(dc), box->info->background);
  return LRESULT(box->info->editBrush);
}

void markEntry(Box& box, int index, uint32_t flag, bool set) {
  OutlineItem* item = itemAt(box, index);
  // An index without a record, or a flag already in the requested state, causes no repaint.
  if (!item || bool(item->flags & flag) == set) return;
  item->flags = set ? item->flags | flag : item->flags & ~flag;
  repaintEntry(box, index);
}

bool hasSelection(Box& box) {
  if (box.multiSelect()) return box.previous(LB_GETSELCOUNT, 0, 0) > 0;
  return box.previous(LB_GETCURSEL, 0, 0) >= 0;
}

int selectedEntry(Box& box) {
  if (!box.multiSelect()) return int(box.previous(LB_GETCURSEL, 0, 0));
  int caret = int(box.previous(LB_GETCARETINDEX, 0, 0));
  // In a multiple-selection box the caret entry counts only if it is itself selected.
  return box.previous(LB_GETSEL, WPARAM(caret), 0) > 0 ? caret : -1;
}

void onListFocus(Parent* p, Box& box) {
  int caret = int(box.previous(LB_GETCARETINDEX, 0, 0));
  // The first focus of the parent's boxes either places the caret (at 0 when none) or marks the
  // selected entry; afterwards the flag routes later focus to the reselect branch.
  if (!(p->info->flags & kParentSiblingFocus)) {
    if (!hasSelection(box)) PostMessageA(box.window, LB_SETCARETINDEX, WPARAM(caret >= 0 ? caret : 0), 0);
    else markEntry(box, selectedEntry(box), kFocusMark, true);
    p->info->flags |= kParentSiblingFocus;
  } else if ((box.style() & kStyleClearOnKillFocus) && caret >= 0) {
    // Boxes that clear the selection when losing focus get the caret entry selected again.
    selectEntry(box, caret);
    if (box.multiSelect()) box.previous(LB_SETSEL, TRUE, caret);
  }
}

void onListKillFocus(Box& box) {
  // The clearing is posted, so the selection read just below is still the one before focus left.
  if (box.style() & kStyleClearOnKillFocus) PostMessageA(box.window, LB_SETCURSEL, WPARAM(-1), 0);
  int sel = selectedEntry(box);
  if (box.style() & kStyleMarkOnKillFocus) markEntry(box, sel, kLastSelected, true);
  // Both the selected and the caret entry lose the focus mark; -1 is ignored by markEntry.
  for (int i : {sel, int(box.previous(LB_GETCARETINDEX, 0, 0))}) markEntry(box, i, kFocusMark, false);
}

LRESULT onComboCommand(Parent* p, Box& box, WPARAM wp, LPARAM lp) {
  switch (HIWORD(wp)) {
  case CBN_SETFOCUS:
    // Only the first focus moves the dialog focus to the box, and that message is not passed on.
    if (p->info->flags & kParentSiblingFocus) break;
    PostMessageA(p->window, WM_NEXTDLGCTL, WPARAM(box.window), TRUE);
    p->info->flags |= kParentSiblingFocus;
    return 1;
  case CBN_SELCHANGE: {
    fetchColours(box);
    // The edit field shows the selected entry's text; a disabled entry empties it and drops the
    // selection.
    if (box.info->editField && !(box.style() & kStyleNoEditCopy)) {
      int sel = int(box.previous(CB_GETCURSEL, 0, 0));
      OutlineItem* item = itemAt(box, sel);
      bool disabled = item && (item->flags & kDisabled);
      SetWindowTextA(box.info->editField, item && !disabled ? item->text : "");
      if (disabled) box.previous(CB_SETCURSEL, WPARAM(-1), 0);
    }
    SendMessageA(box.window, kHostClick, 0, 0);
    return 1;
  }
  case CBN_CLOSEUP:
    // With extended UI, closing the list posts the select message to the box.
    if ((box.style() & kStyleExtendedUi) || box.previous(CB_GETEXTENDEDUI, 0, 0)) PostMessageA(box.window, kMsgSelect, 0, 0);
    break;
  }
  return passOn(p, WM_COMMAND, wp, lp);
}

LRESULT onCommand(Parent* p, WPARAM wp, LPARAM lp) {
  Box* box = outlineBox(HWND(lp));
  // Boxes of other parents are left to the replaced procedure.
  if (!box || box->parent != p->window) return passOn(p, WM_COMMAND, wp, lp);
  if (box->combo) return onComboCommand(p, *box, wp, lp);
  if (HIWORD(wp) == LBN_SETFOCUS) onListFocus(p, *box);
  else if (HIWORD(wp) == LBN_KILLFOCUS) onListKillFocus(*box);
  return passOn(p, WM_COMMAND, wp, lp);
}

LRESULT onDestroy(Parent* p, WPARAM wp, LPARAM lp) {
  // Released before passing on; the record is forgotten after, and only if restored.
  releaseParent(p);
  LRESULT r = passOn(p, WM_DESTROY, wp, lp);
  if (p->restored) forgetParent(p);
  return r;
}

LRESULT dispatch(Parent* p, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_DESTROY: return onDestroy(p, wp, lp);
  case WM_MEASUREITEM: return onMeasureItem(p, wp, lp);
  case WM_DRAWITEM: return onDrawItem(p, wp, lp);
  case WM_DELETEITEM: return onDeleteItem(p, wp, lp);
  case WM_COMPAREITEM: return onCompareItem(p, wp, lp);
  // Outline boxes answer -1, the default action for a typed character.
  case WM_CHARTOITEM: return outlineBox(HWND(lp)) ? -1 : passOn(p, msg, wp, lp);
  case WM_CTLCOLOREDIT: return onCtlColorEdit(p, wp, lp);
  case WM_COMMAND: return onCommand(p, wp, lp);
  }
  return passOn(p, msg, wp, lp);
}

} // namespace

LRESULT CALLBACK parentProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  Parent* p = findParent(w);
  if (!p) return DefWindowProcA(w, msg, wp, lp);
  try {
    // A retired parent passes everything on and is forgotten at WM_NCDESTROY.
    if (p->retired) {
      LRESULT r = passOn(p, msg, wp, lp);
      if (msg == WM_NCDESTROY) forgetParent(p);
      return r;
    }
    if (msg == WM_NCDESTROY) {
      releaseParent(p);
      LRESULT r = passOn(p, msg, wp, lp);
      // Forgotten only after passOn, which still reads the parent record.
      forgetParent(p);
      return r;
    }
    return dispatch(p, msg, wp, lp);
  } catch (...) {
    return 0;
  }
}

} // namespace outline
