// Painting one entry of an outline box (WM_DRAWITEM): background,
// highlight, text with tab stops, picture with transparency, tree lines,
// the plus/minus button and the focus marks. Every GDI object made here is
// freed before returning.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "outlinebox.h"
#include "picture.h"

namespace outline {

namespace {

// A picture pointer is used only when IsLivePicture accepts it. Otherwise the entry draws without
// a picture.
const amb::CPicture* livePicture(const void* p) {
  auto* picture = static_cast<const amb::CPicture*>(p);
  return amb::IsLivePicture(picture) ? picture : nullptr;
}

HFONT liveFont(const OutlineItem* item) {
  // The item's own font is used only while GDI still reports the handle as a font. A null or stale
  // handle falls back to the box font.
  return item->font && GetObjectType(HGDIOBJ(item->font)) == OBJ_FONT ? HFONT(item->font) : nullptr;
}

struct TabStops {
  int count = 0;
  const LONG* stops = nullptr;
};

TabStops tabStopsOf(Box& box) {
  TabStops t;
  t.count = box.info->tabCount;
  // A count of -1 (default stops) or 0 (never set) is passed through without locking. Only a
  // positive count reads the stop array, and a failed lock drops the count to 0.
  if (t.count > 0) {
    t.stops = static_cast<const LONG*>(LocalLock(box.info->tabStops));
    LocalUnlock(box.info->tabStops);
    if (!t.stops) t.count = 0;
  }
  return t;
}

// Splits the text at every tab into views into the caller's text, which must outlive the result.
// For example, "a\tb\t" gives "a", "b" and "", and an empty text gives one empty piece.
std::vector<std::string_view> pieces(const char* text) {
  std::vector<std::string_view> out;
  std::string_view all(text);
  for (size_t start = 0;;) {
    size_t tab = all.find('\t', start);
    out.push_back(all.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return out;
    start = tab + 1;
  }
}

int extent(HDC dc, std::string_view s) {
  SIZE size{};
  GetTextExtentPoint32A(dc, s.data(), int(s.size()), &size);
  return size.cx;
}

// Positions of the tab pieces, the first at x.
std::vector<int> piecePositions(const TabStops& t, const std::vector<std::string_view>& parts, int x) {
  // The first piece starts at x. Each later piece is placed by tabPosition from the previous
  // piece's start, using the low word of the dialog base units. With a count of -1, std::max keeps
  // the stop copy empty.
  std::vector<int> pos(parts.size(), x);
  int base = LOWORD(GetDialogBaseUnits());
  std::vector<int> stops(t.stops, t.stops + std::max(t.count, 0));
  for (size_t n = 1; n < parts.size(); ++n)
    pos[n] = tabPosition(int(n), pos[n - 1], x, t.count, stops.data(), base);
  return pos;
}

// Tabs are expanded only when the count is not 0, so a count of -1 (default stops) still expands.
// A count of 0 leaves tabs to ExtTextOut as ordinary characters.
bool expandsTabs(const TabStops& t, const char* text) { return t.count != 0 && std::strchr(text, '\t'); }

void fill(HDC dc, const RECT& rc, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rc, brush);
  DeleteObject(brush);
}

void frame(HDC dc, const RECT& rc, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FrameRect(dc, &rc, brush);
  DeleteObject(brush);
}

RECT win(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Without tab expansion, one opaque call fills the highlight rectangle and draws the text clipped
// to it.
void drawText(Box& box, HDC dc, const char* text, const EntryLayout& l) {
  RECT hl = win(l.highlight);
  TabStops t = tabStopsOf(box);
  if (!expandsTabs(t, text)) {
    ExtTextOutA(dc, l.textX, l.textY, ETO_OPAQUE | ETO_CLIPPED, &hl, text, UINT(std::strlen(text)), nullptr);
    return;
  }
  // An empty opaque call paints the highlight background once. The pieces are then drawn without
  // ETO_OPAQUE, so later pieces do not blank earlier ones.
  ExtTextOutA(dc, l.textX, l.textY, ETO_OPAQUE, &hl, "", 0, nullptr);
  auto parts = pieces(text);
  auto pos = piecePositions(t, parts, l.textX);
  for (size_t n = 0; n < parts.size(); ++n)
    ExtTextOutA(dc, pos[n], l.textY, ETO_CLIPPED, &hl, parts[n].data(), UINT(parts[n].size()), nullptr);
}

void drawPicture(Box& box, HDC dc, const amb::CPicture* pic, const RECT& rc, const EntryLayout& l) {
  if (!pic) return;
  bool above = box.style() & kStylePictureAbove;
  // With the text-highlight style and the picture not above the text, the picture's column is
  // refilled with the box background, so the highlight does not show behind the picture.
  if ((box.style() & kStyleTextHighlight) && !above)
    fill(dc, {l.pictureX, rc.top, l.pictureX + pic->width, rc.bottom}, box.info->background);
  if (pic->kind == amb::CPicture::Bitmap && pic->image && pic->mask) {
    HDC mem = CreateCompatibleDC(dc);
    // The black text colour and white background colour fix how the monochrome mask maps onto the
    // colour display context.
    COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(mem, pic->image);
    // XOR with the image, AND with the mask, then XOR with the image again. Where the mask is
    // white the destination comes back unchanged (d^i^i), and where it is black only the image
    // remains (0^i). The masked parts are therefore transparent.
    BitBlt(dc, l.pictureX, l.pictureY, pic->width, l.pictureDrawHeight, mem, 0, l.pictureSourceY, SRCINVERT);
    SelectObject(mem, pic->mask);
    BitBlt(dc, l.pictureX, l.pictureY, pic->width, l.pictureDrawHeight, mem, 0, l.pictureSourceY, SRCAND);
    SelectObject(mem, pic->image);
    BitBlt(dc, l.pictureX, l.pictureY, pic->width, l.pictureDrawHeight, mem, 0, l.pictureSourceY, SRCINVERT);
    SelectObject(mem, old);
    DeleteDC(mem);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
  } else if ((pic->kind == amb::CPicture::Icon || pic->kind == amb::CPicture::Cursor) && pic->icon) {
    // Icons are centred vertically unless drawn above. For example, a 20-pixel row with a 16-pixel
    // icon gives y = top+2, while a 24-pixel icon would give top-2 and is clamped to top.
    int y = above ? rc.top : std::max(int(rc.top), int(rc.top + (rc.bottom - rc.top - pic->height) / 2));
    DrawIconEx(dc, l.pictureX, y, pic->icon, pic->width, pic->height, 0, nullptr, DI_NORMAL);
  }
}

// Sets the segment's pixels inside `clip` (lines are horizontal or
// vertical, so clipping is a matter of the ends).
void drawSegment(HDC dc, Segment s, COLORREF color, bool dotted, const RECT& clip) {
  // The ends are sorted first, so the steps below are 0 or 1 and never -1. The clip's right and
  // bottom edges are exclusive, hence the -1.
  if (s.x0 > s.x1) std::swap(s.x0, s.x1);
  if (s.y0 > s.y1) std::swap(s.y0, s.y1);
  s.x0 = std::max<int>(s.x0, clip.left), s.x1 = std::min<int>(s.x1, clip.right - 1);
  s.y0 = std::max<int>(s.y0, clip.top), s.y1 = std::min<int>(s.y1, clip.bottom - 1);
  if (s.x0 > s.x1 || s.y0 > s.y1) return;
  int dx = s.x1 > s.x0 ? 1 : s.x1 < s.x0 ? -1 : 0;
  int dy = s.y1 > s.y0 ? 1 : s.y1 < s.y0 ? -1 : 0;
  // The loop walks one pixel per step and stops on the far end, so a zero-length segment still
  // sets its single pixel.
  for (int x = s.x0, y = s.y0;; x += dx, y += dy) {
    if (!dotted || dottedPixel(x, y)) SetPixelV(dc, x, y, color);
    if (x == s.x1 && y == s.y1) break;
  }
}

void drawTree(Box& box, HDC dc, const OutlineNode* node, const RECT& rc, int step) {
  bool buttons = box.style() & kStyleButtons;
  // The vector is indexed by level and holds at least one slot. Each ancestor at level 1 or deeper
  // records whether it is a last child, which treeLines uses to decide which vertical guides
  // continue past this row.
  std::vector<bool> ancestorIsLast(size_t(std::max(node->level, 1)), false);
  for (const OutlineNode* a = node->parent; a && a->level >= 1; a = a->parent)
    if (a->level < int(ancestorIsLast.size())) ancestorIsLast[size_t(a->level)] = isLastChild(a);
  const OutlineItem* item = node->item;
  TreeLines t = treeLines({rc.left, rc.top, rc.right, rc.bottom}, node->level, step, buttons, isLastChild(node),
                          ancestorIsLast, node->firstChild || (item->flags & kCollapsed), item->flags & kExpanded);
  COLORREF color = buttons ? RGB(128, 128, 128) : RGB(0, 0, 0);
  for (const Segment& s : t.lines) drawSegment(dc, s, color, t.dotted, rc);
  if (!t.button) return;
  // The button square is filled with the background to cover the lines under it, then framed. The
  // minus bar is always drawn, and the plus bar is added when t.plus is set.
  RECT b = win(t.buttonFrame);
  fill(dc, b, box.info->background);
  frame(dc, b, color);
  drawSegment(dc, t.minus, color, false, rc);
  if (t.plus) drawSegment(dc, t.plusBar, color, false, rc);
}

struct Colours {
  COLORREF text, back;
  const void* picture;
};

Colours chooseColours(Box& box, OutlineItem* item, UINT state) {
  DWORD style = box.style();
  COLORREF bg = box.info->background;
  bool selected = state & ODS_SELECTED;
  // An entry marked last-selected keeps its normal colours. Only its picture switches to picture2
  // while it is selected.
  if (item->flags & kLastSelected) return {item->color, bg, selected ? item->picture2 : item->picture};
  if (!selected || (item->flags & kDisabled)) {
    // The selected flag follows what was last painted: an unselected or disabled entry loses it
    // here, and a selected one gains it below.
    item->flags &= ~kSelected;
    return {item->color, bg, item->picture};
  }
  item->flags |= kSelected;
  // Text uses the item colour under the keep-background or self-colour styles, and the system
  // highlight text colour otherwise. For the background, keep-background wins over
  // colour-background, which uses the item colour, and the system highlight is used otherwise.
  COLORREF text = (style & (kStyleKeepBackground | kStyleSelfColorSelected)) ? item->color : GetSysColor(COLOR_HIGHLIGHTTEXT);
  COLORREF back = (style & kStyleKeepBackground) ? bg : (style & kStyleColorBackground) ? item->color : GetSysColor(COLOR_HIGHLIGHT);
  return {text, back, item->picture2};
}

EntryInput inputFor(Box& box, HDC dc, OutlineItem* item, const RECT& rc, const amb::CPicture* pic) {
  FontMetrics m = fontMetrics(box, nullptr);
  EntryInput in{};
  in.item = {rc.left, rc.top, rc.right, rc.bottom};
  in.style = box.style();
  // Flat records without a node are laid out at level -1.
  in.level = item->node ? item->node->level : -1;
  in.indentField = box.info->indent;
  in.aveWidth = m.aveWidth;
  in.tmHeight = m.height;
  in.hasPicture = pic != nullptr;
  in.pictureWidth = pic ? pic->width : 0;
  in.pictureHeight = pic ? pic->height : 0;
  // The text is measured with whatever font is selected in the display context, so callers select
  // the item's font first.
  in.textWidth = textWidth(box, dc, item->text);
  in.disabled = item->flags & kDisabled;
  return in;
}

} // namespace

int textWidth(Box& box, HDC dc, const char* text) {
  TabStops t = tabStopsOf(box);
  if (!expandsTabs(t, text)) return extent(dc, text);
  auto parts = pieces(text);
  auto pos = piecePositions(t, parts, 0);
  int width = 0;
  // The width is the rightmost piece end measured from 0. For example, pieces starting at 0 and 32
  // with widths 20 and 10 give 42.
  for (size_t n = 0; n < parts.size(); ++n) width = std::max(width, pos[n] + extent(dc, parts[n]));
  return width;
}

EntryLayout entryLayout(Box& box, HDC dc, OutlineItem* item, const RECT& rc) {
  HGDIOBJ old = SelectObject(dc, boxFont(box) ? HGDIOBJ(boxFont(box)) : GetStockObject(SYSTEM_FONT));
  if (HFONT own = liveFont(item)) SelectObject(dc, own);
  EntryLayout l = layoutEntry(inputFor(box, dc, item, rc, livePicture(item->picture)));
  SelectObject(dc, old);
  return l;
}

int entryWidth(Box& box, HDC dc, OutlineItem* item) {
  // A very wide rectangle keeps the layout from being narrowed by the item width. The entry width
  // is the text start plus the text width.
  RECT rc{0, 0, 0x7FFF, 16};
  EntryLayout l = entryLayout(box, dc, item, rc);
  HGDIOBJ old = SelectObject(dc, boxFont(box) ? HGDIOBJ(boxFont(box)) : GetStockObject(SYSTEM_FONT));
  if (HFONT own = liveFont(item)) SelectObject(dc, own);
  int width = l.textX + textWidth(box, dc, item->text);
  SelectObject(dc, old);
  return width;
}

LRESULT drawItem(Box& box, const DRAWITEMSTRUCT& d) {
  auto* item = reinterpret_cast<OutlineItem*>(d.itemData);
  HDC dc = d.hDC;
  const RECT& rc = d.rcItem;
  bool focusAction = d.itemAction == ODA_FOCUS;
  // Item -1 (such as an empty list) or data that isItem rejects draws at most a focus rectangle.
  if (d.itemID == UINT(-1) || d.itemData == ULONG_PTR(-1) || !isItem(item)) {
    if (focusAction || (d.itemState & ODS_FOCUS)) DrawFocusRect(dc, &rc);
    return 0;
  }
  // Colours are fetched before the background is read below.
  fetchColours(box);
  DWORD style = box.style();
  HFONT font = boxFont(box);
  HGDIOBJ oldFont = SelectObject(dc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
  if (HFONT own = liveFont(item)) SelectObject(dc, own);
  // The row background is refilled on a full draw. Under keep-background it is also refilled on a
  // selection change, so the old highlight is erased.
  if ((d.itemAction & ODA_DRAWENTIRE) || ((style & kStyleKeepBackground) && (d.itemAction & ODA_SELECT)))
    fill(dc, rc, box.info->background);
  Colours c = chooseColours(box, item, d.itemState);
  const amb::CPicture* pic = livePicture(c.picture);
  EntryInput in = inputFor(box, dc, item, rc, pic);
  EntryLayout l = layoutEntry(in);
  RECT hl = win(l.highlight);
  COLORREF oldText = SetTextColor(dc, c.text);
  COLORREF oldBack = SetBkColor(dc, c.back);
  // A plain focus change without either kill-focus style only toggles the focus rectangle. With
  // either style the entry is redrawn, and the text is skipped on focus actions unless the mark
  // style is set.
  if (!focusAction || (style & (kStyleClearOnKillFocus | kStyleMarkOnKillFocus))) {
    if (!(focusAction && !(style & kStyleMarkOnKillFocus))) drawText(box, dc, item->text, l);
    drawPicture(box, dc, pic, rc, l);
  } else {
    DrawFocusRect(dc, &hl);
  }
  if (!focusAction && item->node && !(style & kStyleNoLines)) drawTree(box, dc, item->node, rc, l.step);
  // The last-selected frame is a one-shot: it is drawn once and the flag is cleared.
  if (item->flags & kLastSelected) {
    frame(dc, hl, GetSysColor(COLOR_HIGHLIGHT));
    item->flags &= ~kLastSelected;
  }
  if (item->flags & kFocusMark) {
    // The focus mark is redrawn while the entry stays selected, and is dropped as soon as it is
    // painted unselected.
    if (d.itemState & ODS_SELECTED) DrawFocusRect(dc, &hl);
    else item->flags &= ~kFocusMark;
  }
  if ((style & (kStyleClearOnKillFocus | kStyleMarkOnKillFocus)) && focusAction && (d.itemState & ODS_FOCUS))
    DrawFocusRect(dc, &hl);
  // When the highlight starts right of the row's left edge (indent or picture), the focus
  // rectangle also goes around the whole row.
  if (hl.left > rc.left && (d.itemState & ODS_FOCUS)) DrawFocusRect(dc, &rc);
  if ((d.itemAction & ODA_DRAWENTIRE) && (style & kStyleAutoExtent) && !box.combo) {
    // The horizontal extent only ever grows, with a 4-pixel margin. For example, a text start of
    // 40 and a text width of 200 ask for 244.
    int wanted = l.textX + 4 + in.textWidth;
    if (box.previous(LB_GETHORIZONTALEXTENT, 0, 0) < wanted) box.previous(LB_SETHORIZONTALEXTENT, WPARAM(wanted), 0);
  }
  // The display context's colours and font are put back as they were before returning.
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
  SelectObject(dc, oldFont);
  return 1;
}

} // namespace outline
