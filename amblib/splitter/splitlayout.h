// The geometry of the splitter bar, without windows. Everything is in one
// co-ordinate system, the parent's client area: P its rectangle, p the
// bar's near edge (left of a vertical bar, top of a horizontal one) and t
// the bar's thickness.
#pragma once
#include "spincore.h"

namespace amb::split {

using Rect = spin::Rect;

// The bar's thickness after tiling.
constexpr int TiledThickness = 6;

// The two panes beside a bar at p: [0] the upper or left pane, [1] the
// lower or right one. A pane whose rectangle is empty is hidden.
struct Panes {
  Rect nearPane, farPane;
};
Panes paneRects(const Rect& parent, int p, int t, bool vertical);

// The bar stretched across the parent at p, TiledThickness thick.
Rect tiledBar(const Rect& parent, int p, bool vertical);

// Where the near edge may be dragged: from one pixel before the parent's
// near edge to one pixel past where the bar's far edge meets the parent's
// far edge.
struct Range {
  int low = 0, high = 0;
  int clamp(int v) const { return v < low ? low : v > high ? high : v; }
};
Range dragRange(const Rect& parent, int t, bool vertical);

// The drag position for a pointer at `pointer` (parent co-ordinate along
// the movement axis) grabbed `grab` pixels inside the bar.
inline int dragPosition(const Range& r, int pointer, int grab) { return r.clamp(pointer - grab); }

// The bar at p as the drag feedback shows it: the bar's rectangle (length
// taken from `bar`, the bar's current rectangle) at p, clipped to the
// parent, less the handle square at the far end when `leaveOutHandle`.
Rect feedbackRect(const Rect& parent, const Rect& bar, int p, bool vertical, bool leaveOutHandle, int handleSize);

// The drag handle: a square of `handleSize` at the far end of a bar of
// client size width x height (the bottom of a vertical bar, the right end
// of a horizontal one), cut to the bar.
Rect handleRect(int width, int height, bool vertical, int handleSize);

} // namespace amb::split
