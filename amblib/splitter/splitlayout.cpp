/*
 * Computes, in the parent's co-ordinates, the two pane rectangles beside a bar, the tiled bar, the
 * drag limits, the drag feedback rectangle and the handle square. These are pure functions on
 * spincore's Rect.
 */
#include "splitlayout.h"

#include <algorithm>

namespace amb::split {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // When the rectangles do not overlap, the result is the all-zero Rect, which counts as empty.
  return r.empty() ? Rect{} : r;
}

} // namespace

Panes paneRects(const Rect& P, int p, int t, bool vertical) {
  // P = {0,0,400,300}, p = 100 and t = 6 give the panes {0,0,100,300} and {106,0,400,300}. The bar
  // occupies p..p+t.
  if (vertical) return {{P.left, P.top, p, P.bottom}, {p + t, P.top, P.right, P.bottom}};
  return {{P.left, P.top, P.right, p}, {P.left, p + t, P.right, P.bottom}};
}

Rect tiledBar(const Rect& P, int p, bool vertical) {
  if (vertical) return {p, P.top, p + TiledThickness, P.bottom};
  return {P.left, p, P.right, p + TiledThickness};
}

Range dragRange(const Rect& P, int t, bool vertical) {
  // With P.left 0, P.right 400 and t 6, the range is -1..395.
  if (vertical) return {P.left - 1, P.right - t + 1};
  return {P.top - 1, P.bottom - t + 1};
}

Rect feedbackRect(const Rect& P, const Rect& bar, int p, bool vertical, bool leaveOutHandle, int handleSize) {
  Rect r = vertical ? Rect{p, bar.top, p + (bar.right - bar.left), bar.bottom}
                    : Rect{bar.left, p, bar.right, p + (bar.bottom - bar.top)};
  if (leaveOutHandle) {
    // The max keeps the rectangle from inverting when handleSize exceeds its length.
    if (vertical) r.bottom = std::max(r.top, r.bottom - handleSize);
    else r.right = std::max(r.left, r.right - handleSize);
  }
  return intersect(r, P);
}

Rect handleRect(int width, int height, bool vertical, int handleSize) {
  // The max keeps the handle inside the bar: with height 4 and handleSize 10, the handle is
  // {0,0,width,4}.
  if (vertical) return {0, std::max(0, height - handleSize), width, height};
  return {std::max(0, width - handleSize), 0, width, height};
}

} // namespace amb::split
