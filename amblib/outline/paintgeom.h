// Where the parts of an outline entry go: text, picture, highlight, tree
// lines and the plus/minus button. No windows.h: the painter and the mouse
// handling both ask here, so a click hits exactly what was drawn.
//
// Rectangles are right/bottom exclusive; line segments include both ends.
#pragma once
#include <cstdint>
#include <vector>

namespace outline {

// Box style bits the layout reads.
constexpr uint32_t kStyleSelfColorSelected = 0x00000008;
constexpr uint32_t kStyleTextHighlight = 0x00000010;
constexpr uint32_t kStylePictureAbove = 0x00000020;
constexpr uint32_t kStyleNoLines = 0x00000040;
constexpr uint32_t kStyleAutoExtent = 0x00001000;
constexpr uint32_t kStyleKeepBackground = 0x00002000;
constexpr uint32_t kStyleIndentHighlight = 0x00004000;
constexpr uint32_t kStyleColorBackground = 0x00008000;
constexpr uint32_t kStyleButtons = 0x00020000;

struct Rect {
  int left, top, right, bottom;
  bool operator==(const Rect&) const = default;
};

// What one entry's layout needs to know.
struct EntryInput {
  Rect item;           // the item rectangle
  uint32_t style;      // the box's style field
  int level;           // -1 for a flat entry
  int indentField;     // indentation in half average widths
  int aveWidth;        // tmAveCharWidth of the box's font
  int tmHeight;        // of the box's font
  bool hasPicture;
  int pictureWidth, pictureHeight;
  int textWidth;
  bool disabled;
};

struct EntryLayout {
  int step;       // width of one outline level
  int indent;     // step x level (0 flat)
  int gap;        // between picture and text
  int textX, textY;
  Rect highlight;
  // Bitmap placement (icons use x, y and no source offset).
  int pictureX, pictureY, pictureSourceY, pictureDrawHeight;
};

EntryLayout layoutEntry(const EntryInput& in);

// x of the tree line of level k (k >= 1).
int lineX(int k, int step, int left);
// The button's frame for an entry of level L in the item rectangle.
Rect buttonRect(int level, int step, const Rect& item);

struct Segment {
  int x0, y0, x1, y1;  // both ends included; horizontal or vertical
};
struct TreeLines {
  std::vector<Segment> lines;  // drawn dotted with buttons, else solid
  bool dotted = false;
  bool button = false;         // frame, minus and (when plus) the bar
  Rect buttonFrame{};
  Segment minus{}, plusBar{};
  bool plus = false;
};
// `ancestorIsLast[k]` for k = 1 .. level - 1 tells whether the ancestor at
// level k is the last child of its parent (index 0 unused). `showButton`:
// the entry has a child or is collapsed; `expanded` hides the plus bar.
TreeLines treeLines(const Rect& item, int level, int step, bool buttons, bool isLast,
                    const std::vector<bool>& ancestorIsLast, bool showButton, bool expanded);
// Whether a dotted line sets the pixel (client coordinates).
inline bool dottedPixel(int x, int y) { return ((x + y) & 1) != 0; }

// Horizontal position of tab-separated piece `n` (n >= 1; piece 0 is at
// x), given the previous piece's position. count -1 = the default stops
// from the dialog base unit; count > 0 = `stops` in pixels.
int tabPosition(int n, int previous, int x, int count, const int* stops, int baseUnitX);

} // namespace outline
