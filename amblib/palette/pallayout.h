// Where the palette draws: metrics from the font, the grid rectangle and
// its three areas (main colours, menu entries, recent colours), the cell of
// each item, the item under a point, and how the focus steps from item to
// item. Pure arithmetic (no windows.h).
//
// Area rectangles are inclusive (right and bottom belong to the area), so
// an empty area has its bottom above its top: 2 pixels for the colour
// areas, 3 for the menu. Cells and the grid are half-open.
#pragma once

namespace amb::pal {

enum Area { NoArea = -1, MainArea = 0, MenuArea = 1, MRUArea = 2 };

struct Box {
  int left, top, right, bottom;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
};

struct Counts {
  int main;  // main colours
  int menu;  // user entries + fixed entries
  int mru;   // recent colours
  int of(int area) const { return area == MainArea ? main : area == MenuArea ? menu : area == MRUArea ? mru : 0; }
};

struct Focus {
  int area = NoArea;
  int index = -1;
  bool operator==(const Focus& o) const { return area == o.area && index == o.index; }
  bool operator!=(const Focus& o) const { return !(*this == o); }
};

// The font's text metrics that the layout needs.
struct FontMetrics {
  int height;        // tmHeight
  int aveCharWidth;  // tmAveCharWidth
};

struct Layout {
  int textHeight = 0;                   // H: menu entry height, colour cell height
  int contentWidth = 0;                 // W
  int mainCellWidth = 0, mruCellWidth = 0;
  int mainColumns = 1, mruColumns = 1;  // never 0
  Counts counts{};
  Box grid{};                           // half-open, top at the client's top
  Box main{}, menu{}, mru{};            // inclusive

  // The cell of item `index` of an area (half-open); empty past the end.
  Box Cell(int area, int index) const;
  // The item under a point (areas main, menu, MRU in turn); NoArea, -1 for none.
  Focus HitTest(int x, int y) const;
  // The inclusive area rectangle.
  const Box& AreaBox(int area) const { return area == MainArea ? main : area == MenuArea ? menu : mru; }
  // The window size auto-size gives: grid + 3 both ways.
  int AutoWidth() const { return grid.width() + 3; }
  int AutoHeight() const { return grid.height() + 3; }
};

// H = tmHeight + tmHeight / 3; minimum W = 8 x (tmAveCharWidth +
// 6 x tmAveCharWidth / 10).
int TextHeight(const FontMetrics& font);
int MinContentWidth(const FontMetrics& font);
// W = max(client width - 7, the minimum).
int ContentWidth(int clientWidth, const FontMetrics& font);

// The whole layout for a client area `clientWidth` wide with content width W.
Layout ComputeLayout(int contentWidth, int clientWidth, const FontMetrics& font, const Counts& counts);

// The last index of an area: count - 1 (-1 when empty or no area).
inline int LastIndex(const Counts& n, int area) { return n.of(area) - 1; }
inline bool IsItem(const Counts& n, Focus f) { return f.area >= 0 && f.area <= 2 && f.index >= 0 && f.index <= LastIndex(n, f.area); }

// The focus after `d` single steps (negative: backwards): past an area's
// last item to the next area's first, unless in the recent colours or the
// next area is empty (then it stays); before item 0 to the previous area's
// last, staying at main colour 0. From no focus, the first step lands on
// the first item there is.
Focus Step(const Counts& n, Focus from, int d);

// The focus after a list shrank: an item that is gone becomes its area's
// new last item; in an emptied area main colour 0; with no main colour none.
Focus Repair(const Counts& n, Focus f);

} // namespace amb::pal
