// Where the message box puts its icon, text and buttons: the arithmetic
// alone, in pixels, with the text measured by the caller's function.
#pragma once
#include <functional>
#include <vector>

namespace boxlayout {

struct Size {
  int cx = 0, cy = 0;
};
struct Rect {
  int x = 0, y = 0, cx = 0, cy = 0;
  int right() const { return x + cx; }
  int bottom() const { return y + cy; }
};

// What the layout depends on besides the text.
struct Metrics {
  int bx = 0, by = 0;           // the box's dialog base units
  int screenWidth = 0;          // full-screen client area (SM_CXFULLSCREEN, SM_CYFULLSCREEN)
  int screenHeight = 0;
  int frameWidth = 0;           // dialog frame (SM_CXDLGFRAME, SM_CYDLGFRAME)
  int frameHeight = 0;
  int captionHeight = 0;        // SM_CYCAPTION
  Size icon;                    // 0 x 0 without an icon
  std::vector<int> buttonTextWidths;
};

// The text's size: on one line (wrapWidth 0), or word-wrapped within
// wrapWidth with tabs expanded.
using MeasureText = std::function<Size(int wrapWidth)>;

struct Layout {
  Rect box;                     // the dialog on the screen
  Size client;                  // its client area
  Rect icon, text;              // client coordinates
  std::vector<Rect> buttons;
  int widestText = 0;           // the widest text allowed
};

// Margins (in base units, truncating): left 11/4 bx, right 9/4 bx, icon to
// text 5/2 bx (0 without an icon), button row 22/4 bx, top 6/8 by, text top
// beside a taller icon 9/8 by, button height 14/8 by, buttons 2 bx apart and
// at least 7 bx wide. The text is measured on one line when that fits and it
// holds no line feed or tab, otherwise word-wrapped within 65 % of the
// screen less the margins (and the icon). Below the higher of text and icon
// come 9/8 by, the buttons, and 6/8 by.
Layout layOut(const Metrics& m, const MeasureText& measure, bool hasBreaks);

} // namespace boxlayout
