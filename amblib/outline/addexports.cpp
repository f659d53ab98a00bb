// The add and insert families: a new record per entry, added through the
// private messages so that the box's procedure passes its address on as
// the entry's item data.
#include "amboutline.h"
#include "guard.h"
#include "outlinebox.h"

namespace outline {

// Builds an OutlineItem from the arguments and returns displayInsert's result, or -1 when no box,
// no parent or no item.
LONG addRecord(HWND window, int index, const char* text, uint32_t color, uint32_t flags, void* font,
               const void* picture, const void* picture2, int32_t value) {
  Box* box = outlineBox(window);
  if (!box || !box->parent) return -1;
  // A NULL text becomes an empty label.
  OutlineItem* item = newItem(text ? text : "", box->style(), systemCase());
  if (!item) return -1;
  // Only the low 24 bits are kept as the colour; color() passes the high byte as flags.
  item->color = color & 0xFFFFFF;
  item->flags = flags;
  item->font = font;
  item->picture = picture;
  item->picture2 = picture2;
  item->value = value;
  LRESULT r = displayInsert(*box, index, item);
  // On a negative result the item is freed here; otherwise this function keeps no hold on it.
  if (r < 0) freeItem(item);
  return LONG(r);
}

namespace {

LONG color(HWND w, int index, LPCSTR text, COLORREF c, LONG value) {
  // The colour's high byte becomes the flags: 0x010000FF gives colour 0x0000FF and flags
  // 0x01000000.
  return guarded(LONG(-1), [&] { return addRecord(w, index, text, c, c & 0xFF000000, nullptr, nullptr, nullptr, value); });
}
LONG font(HWND w, int index, LPCSTR text, HFONT f, LONG value) {
  // No colour and no flags, only the font.
  return guarded(LONG(-1), [&] { return addRecord(w, index, text, 0, 0, f, nullptr, nullptr, value); });
}
LONG picture(HWND w, int index, LPCSTR text, HPICTURE p, HPICTURE p2, LONG value) {
  // Both pictures go to the item as given.
  return guarded(LONG(-1), [&] { return addRecord(w, index, text, 0, 0, nullptr, p, p2, value); });
}

// A plain box's own add and item data; on an outline box the emulated
// messages make a record in the host's text colour.
LONG value(HWND w, int index, LPCSTR text, LONG v) {
  // Uses the standard list box or combo box messages instead of addRecord.
  return guarded(LONG(-1), [&] {
    Kind kind = boxKind(w);
    // A window of neither kind gets no message.
    if (kind == Kind::None) return LONG(-1);
    bool combo = kind == Kind::Combo;
    // kAppend adds with the box's own ordering; any other index inserts at that position.
    LRESULT r = index == kAppend ? SendMessageA(w, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, LPARAM(text ? text : ""))
                          : SendMessageA(w, combo ? CB_INSERTSTRING : LB_INSERTSTRING, WPARAM(index), LPARAM(text ? text : ""));
    // Item data is set only at a non-negative position, since LB_ERR and LB_ERRSPACE are negative.
    if (r >= 0) SendMessageA(w, combo ? CB_SETITEMDATA : LB_SETITEMDATA, WPARAM(r), v);
    return LONG(r);
  });
}

} // namespace
} // namespace outline

using namespace outline;

extern "C" {
// The Add forms pass kAppend and the forms without a value pass 0.
LONG WINAPI AmbListAddColor(HWND w, LPCSTR text, COLORREF c) { return color(w, kAppend, text, c, 0); }
LONG WINAPI AmbListInsertColor(HWND w, LONG i, LPCSTR text, COLORREF c) { return color(w, i, text, c, 0); }
LONG WINAPI AmbListAddColorValue(HWND w, LPCSTR text, COLORREF c, LONG v) { return color(w, kAppend, text, c, v); }
LONG WINAPI AmbListInsertColorValue(HWND w, LONG i, LPCSTR text, COLORREF c, LONG v) {
  return color(w, i, text, c, v);
}
LONG WINAPI AmbListAddFont(HWND w, LPCSTR text, HFONT f) { return font(w, kAppend, text, f, 0); }
LONG WINAPI AmbListInsertFont(HWND w, LONG i, LPCSTR text, HFONT f) { return font(w, i, text, f, 0); }
LONG WINAPI AmbListAddFontValue(HWND w, LPCSTR text, HFONT f, LONG v) { return font(w, kAppend, text, f, v); }
LONG WINAPI AmbListInsertFontValue(HWND w, LONG i, LPCSTR text, HFONT f, LONG v) {
  return font(w, i, text, f, v);
}
LONG WINAPI AmbListAddPicture(HWND w, LPCSTR text, HPICTURE p, HPICTURE p2) { return picture(w, kAppend, text, p, p2, 0); }
LONG WINAPI AmbListInsertPicture(HWND w, LONG i, LPCSTR text, HPICTURE p, HPICTURE p2) {
  return picture(w, i, text, p, p2, 0);
}
LONG WINAPI AmbListAddPictureValue(HWND w, LPCSTR text, HPICTURE p, HPICTURE p2, LONG v) {
  return picture(w, kAppend, text, p, p2, v);
}
LONG WINAPI AmbListInsertPictureValue(HWND w, LONG i, LPCSTR text, HPICTURE p, HPICTURE p2, LONG v) {
  return picture(w, i, text, p, p2, v);
}
LONG WINAPI AmbListAddValue(HWND w, LPCSTR text, LONG v) { return value(w, kAppend, text, v); }
LONG WINAPI AmbListInsertValue(HWND w, LONG i, LPCSTR text, LONG v) { return value(w, i, text, v); }
}
