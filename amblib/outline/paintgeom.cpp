// Layout arithmetic of an outline entry.
#include "paintgeom.h"

#include <algorithm>

namespace outline {

// Work is in pixels from the item rectangle and the font and picture sizes, for either text beside
// the picture (default) or the picture above the text.
EntryLayout layoutEntry(const EntryInput& in) {
  EntryLayout out{};
  const Rect& r = in.item;
  int height = r.bottom - r.top;
  int width = r.right - r.left;
  bool outlineEntry = in.level >= 0;
  // Half average widths times the indent field, with integer division: indentField 4 and aveWidth
  // 7 give 4 × 3 = 12.
  out.step = in.indentField * (in.aveWidth / 2);
  out.indent = outlineEntry ? out.step * in.level : 0;
  // Outline entries keep one average width between picture and text, flat entries 5 pixels, and
  // entries without a picture none.
  out.gap = in.hasPicture ? (outlineEntry ? in.aveWidth : 5) : 0;
  int picW = in.hasPicture ? in.pictureWidth : 0;
  int picH = in.hasPicture ? in.pictureHeight : 0;
  bool above = in.style & kStylePictureAbove;
  if (!above) {
    // Text is centred vertically: an item 20 high with a font 14 high puts it 3 below the top.
    out.textY = r.top + (height - in.tmHeight) / 2;
    out.textX = r.left + out.indent + out.gap + picW;
  } else {
    out.textY = r.top + picH;
    // Half the width left beside the text, but never starting left of the item.
    out.textX = std::max(r.left, (width - in.textWidth) / 2);
  }
  out.highlight = r;
  if (!above && (in.style & kStyleTextHighlight)) {
    out.highlight.left = out.textX - 2;
    // Two pixels of margin on each side of the text, clipped at the item's right edge.
    out.highlight.right = std::min(out.textX - 2 + in.textWidth + 4, r.right);
  } else if (!above && (in.style & kStyleIndentHighlight)) {
    out.highlight.left = r.left + out.indent;
    // From the indent across picture, gap and text plus 4, again clipped at the item's right edge.
    out.highlight.right = std::min(out.highlight.left + in.textWidth + out.gap + picW + 4, r.right);
  }
  // Only when left >= 1, so that left - 1 cannot go below 0; the box grows one pixel on the top
  // and left and two on the right and bottom (exclusive edges).
  if (in.disabled && out.highlight.left >= 1)
    out.highlight = {r.left - 1, r.top - 1, r.right + 2, r.bottom + 2};
  if (!above) {
    // A picture taller than the item starts at the top and skips source rows: picH 32 in height 20
    // gives pictureSourceY 6 and pictureDrawHeight 20.
    out.pictureY = std::max(r.top, r.top + (height - picH) / 2);
    out.pictureSourceY = std::max(0, (picH - height) / 2);
    // Half the gap comes before the picture; the text follows at indent + gap + picW.
    out.pictureX = r.left + out.indent + out.gap / 2;
  } else {
    out.pictureY = r.top;
    out.pictureSourceY = 0;
    out.pictureX = std::max(r.left, (width - picW) / 2 + 1);
  }
  out.pictureDrawHeight = std::min(picH, height);
  return out;
}

// Middle of level k's column, 2 pixels right: step 12, k 2, left 0 gives 12 + 6 + 2 = 20.
int lineX(int k, int step, int left) { return (k - 1) * step + step / 2 + left + 2; }

Rect buttonRect(int level, int step, const Rect& item) {
  int x = lineX(level, step, item.left);
  int ymid = item.top + (item.bottom - item.top) / 2;
  // A 9×9 box centred on (x, ymid), since right and bottom are exclusive.
  return {x - 4, ymid - 4, x + 5, ymid + 5};
}

TreeLines treeLines(const Rect& item, int level, int step, bool buttons, bool isLast,
                    const std::vector<bool>& ancestorIsLast, bool showButton, bool expanded) {
  TreeLines out;
  // Entries below level 1, and flat ones, get no lines.
  if (level < 1) return out;
  out.dotted = buttons;
  int ymid = item.top + (item.bottom - item.top) / 2;
  int x = lineX(level, step, item.left);
  // A last child's vertical line stops at the middle, making a corner instead of a tee.
  out.lines.push_back({x, item.top, x, isLast ? ymid : item.bottom - 1});
  // With buttons the horizontal arm runs one pixel past half a step; without them it stops 2
  // short.
  out.lines.push_back({x, ymid, x + step / 2 + (buttons ? 1 : -2), ymid});
  for (int k = level - 1; k >= 1; --k) {
    // Ancestors beyond the vector's end count as not last, so their lines are drawn.
    bool last = k < int(ancestorIsLast.size()) && ancestorIsLast[k];
    if (!last) {
      int xk = lineX(k, step, item.left);
      out.lines.push_back({xk, item.top, xk, item.bottom - 1});
    }
  }
  if (buttons && showButton) {
    out.button = true;
    out.buttonFrame = buttonRect(level, step, item);
    // Minus is 5 pixels across the centre; the plus adds the vertical bar only when collapsed.
    out.minus = {x - 2, ymid, x + 2, ymid};
    out.plus = !expanded;
    out.plusBar = {x, ymid - 2, x, ymid + 2};
  }
  return out;
}

int tabPosition(int n, int previous, int x, int count, const int* stops, int baseUnitX) {
  // Default stops are evenly spaced: baseUnitX 8 puts piece n at 4n.
  if (count == -1) return n * 2 * (baseUnitX / 4);
  // Explicit stops are offsets from x while piece n has its own stop.
  if (n - 1 < count) return stops[n - 1] + x;
  // Past the last stop, each further piece sits one first-stop width after the previous one.
  return previous + stops[0];
}

} // namespace outline
