/*
 * Turns font metrics and item counts into pixel geometry for the palette, and moves a focus from
 * item to item. ComputeLayout derives the text height H, each colour area's cell width and column
 * count, then stacks the main, menu and MRU areas in a grid 3 pixels inside its edge. It places
 * the areas twice: first against a grid at the origin to measure their heights, then again once
 * the grid's centred left edge is known. Cell and HitTest map between item indices and pixels on
 * the finished Layout. Step and Repair work on Counts alone, with no geometry.
 */
#include "pallayout.h"

#include <algorithm>

namespace amb::pal {

// Example: height 15 gives 15 + 5 = 20.
int TextHeight(const FontMetrics& font) { return font.height + font.height / 3; }

int MinContentWidth(const FontMetrics& font) {
  // Example: aveCharWidth 7 gives 8 x (7 + 42 / 10) = 8 x 11 = 88.
  return 8 * (font.aveCharWidth + font.aveCharWidth * 6 / 10);
}

int ContentWidth(int clientWidth, const FontMetrics& font) {
  // A narrow client still gets the minimum width, so the grid may then be wider than the client.
  return std::max(clientWidth - 7, MinContentWidth(font));
}

namespace {

// Cells widen to fill W while a row is not full.
int CellWidth(int contentWidth, int cellHeight, int count) {
  // n is how many H-wide cells with 1-pixel gaps fit in W (W + 1 because the last cell needs no
  // gap), capped at the item count. Example: W 100, H 20 and 3 items give n = min(101 / 21, 3) = 3
  // and width (100 - 2) / 3 = 32. With 0 items n is 0 and the width stays H.
  int n = std::min((contentWidth + 1) / (cellHeight + 1), count);
  return n >= 1 ? std::max((contentWidth - n + 1) / n, cellHeight) : cellHeight;
}

// At least one column, also when W is below one cell.
int Columns(int contentWidth, int cellWidth) { return std::max(1, (contentWidth + 1) / (cellWidth + 1)); }

// Ceiling division; Columns never returns 0, so this never divides by zero.
int Rows(int count, int columns) { return (count + columns - 1) / columns; }

void PlaceAreas(Layout& l) {
  const int H = l.textHeight;
  int left = l.grid.left + 3, right = left + l.contentWidth - 1;
  int top = l.grid.top + 3;
  // One row gives bottom = top + H - 1, the last pixel of the row. Zero rows give top - 2, so the
  // next area starts at this same top and an empty area takes no height.
  l.main = {left, top, right, top + Rows(l.counts.main, l.mainColumns) * (H + 1) - 2};
  top = l.main.bottom + 2;
  // Menu rows are H + 2 apart. With no entries the bottom is top - 3, so the MRU area starts one
  // pixel above this top.
  l.menu = {left, top, right, top + l.counts.menu * (H + 2) - 3};
  top = l.menu.bottom + 2;
  l.mru = {left, top, right, top + Rows(l.counts.mru, l.mruColumns) * (H + 1) - 2};
}

} // namespace

// The first PlaceAreas runs against the default all-zero grid and serves only to measure the area
// heights.
Layout ComputeLayout(int contentWidth, int clientWidth, const FontMetrics& font, const Counts& counts) {
  Layout l;
  l.textHeight = TextHeight(font);
  l.contentWidth = contentWidth;
  l.counts = counts;
  l.mainCellWidth = CellWidth(contentWidth, l.textHeight, counts.main);
  l.mruCellWidth = CellWidth(contentWidth, l.textHeight, counts.mru);
  l.mainColumns = Columns(contentWidth, l.mainCellWidth);
  l.mruColumns = Columns(contentWidth, l.mruCellWidth);
  PlaceAreas(l);
  int width = contentWidth + 6;
  // Box heights of inclusive areas are one short of their pixel heights. With all three areas
  // filled this gives mru.bottom + 4, a 3-pixel margin below the last row, matching the one above.
  int height = l.main.height() + l.menu.height() + l.mru.height() + 9 + (counts.menu > 0) + (counts.mru > 0);
  // The grid is centred when the client is wider; otherwise it sits at the left edge.
  int left = clientWidth > width ? (clientWidth - width) / 2 : 0;
  l.grid = {left, 0, left + width, height};
  // The areas are placed again, now offset by the grid's left edge.
  PlaceAreas(l);
  return l;
}

Box Layout::Cell(int area, int index) const {
  int count = counts.of(area);
  // A NoArea focus has a count of 0, so it also gets the all-zero box.
  if (index < 0 || index >= count) return {0, 0, 0, 0};
  const Box& a = AreaBox(area);
  if (area == MenuArea) {
    int top = a.top + (textHeight + 2) * index;
    // Menu cells span the full content width (the right edge is exclusive).
    return {a.left, top, a.left + contentWidth, top + textHeight};
  }
  int columns = area == MainArea ? mainColumns : mruColumns;
  int cellWidth = area == MainArea ? mainCellWidth : mruCellWidth;
  int left = a.left + (cellWidth + 1) * (index % columns);
  int top = a.top + (textHeight + 1) * (index / columns);
  return {left, top, left + cellWidth, top + textHeight};
}

Focus Layout::HitTest(int x, int y) const {
  for (int area = MainArea; area <= MRUArea; ++area) {
    const Box& a = AreaBox(area);
    // Only the left and top edges are tested here. A point below an area's items gets an index
    // past the count, Cell returns the empty box for it, and the containment test then fails.
    if (x < a.left || y < a.top) continue;
    int index;
    if (area == MenuArea) {
      index = (y - a.top) / (textHeight + 2);
    } else {
      int columns = area == MainArea ? mainColumns : mruColumns;
      int cellWidth = area == MainArea ? mainCellWidth : mruCellWidth;
      int column = (x - a.left) / (cellWidth + 1);
      // A point right of the last column belongs to no cell of this area.
      if (column >= columns) continue;
      index = (y - a.top) / (textHeight + 1) * columns + column;
    }
    Box c = Cell(area, index);
    // Points in the 1-pixel gaps between cells fall outside every cell, so they miss.
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return {area, index};
  }
  return {};
}

namespace {

// Returns NoArea, -1 when all three counts are 0.
Focus First(const Counts& n) {
  for (int area = MainArea; area <= MRUArea; ++area)
    if (n.of(area) > 0) return {area, 0};
  return {};
}

Focus Forward(const Counts& n, Focus f) {
  if (f.index < LastIndex(n, f.area)) return {f.area, f.index + 1};
  // An empty menu is not skipped, so the focus never passes from the main colours to the MRU
  // colours across it.
  if (f.area == MRUArea || n.of(f.area + 1) == 0) return f;
  return {f.area + 1, 0};
}

Focus Backward(const Counts& n, Focus f) {
  if (f.index > 0) return {f.area, f.index - 1};
  if (f.area == MainArea || n.of(f.area - 1) == 0) return f;
  return {f.area - 1, LastIndex(n, f.area - 1)};
}

} // namespace

Focus Step(const Counts& n, Focus from, int d) {
  Focus f = from;
  if (d == 0) return f;
  // Any non-zero d from a focus that is not an item, whatever its size, lands on the first item.
  if (!IsItem(n, f)) return First(n);
  // Each step stops at the ends, so a large |d| only moves as far as the boundary.
  for (int i = 0; i < (d < 0 ? -d : d); ++i) f = d > 0 ? Forward(n, f) : Backward(n, f);
  return f;
}

// Example: {MRU, 5} with 3 MRU colours becomes {MRU, 2}. With 0 MRU colours and 8 main colours it
// becomes {Main, 0}.
Focus Repair(const Counts& n, Focus f) {
  // NoArea, or any value outside the three areas, is returned unchanged.
  if (f.area < MainArea || f.area > MRUArea) return f;
  if (f.index <= LastIndex(n, f.area) && f.index >= 0) return f;
  // A negative index in a non-empty area also goes to the last item.
  if (n.of(f.area) > 0) return {f.area, LastIndex(n, f.area)};
  if (n.main > 0) return {MainArea, 0};
  return {};
}

} // namespace amb::pal
