/*
 * Turns the message box's metrics and the caller's text measurement into pixel rectangles for the
 * dialog, its icon, its text and its buttons. layOut measures the text first and places icon and
 * text so that the shorter one is centred beside the taller. It then sizes the button row and
 * centres it below them. Last, it derives the outer box from the client size and the frame
 * metrics.
 */
#include "boxlayout.h"

#include <algorithm>

namespace boxlayout {

Layout layOut(const Metrics& m, const MeasureText& measure, bool hasBreaks) {
  const bool hasIcon = m.icon.cx > 0 || m.icon.cy > 0;
  const int left = 11 * m.bx / 4, right = 9 * m.bx / 4, gap = hasIcon ? 5 * m.bx / 2 : 0;
  const int rowMargin = 22 * m.bx / 4, top = 6 * m.by / 8, besideIcon = 9 * m.by / 8;
  const int buttonHeight = 14 * m.by / 8, spacing = 2 * m.bx, minButton = 7 * m.bx;

  Layout l;
  l.widestText = m.screenWidth * 65 / 100 - right - left - 2 * m.frameWidth;
  if (hasIcon) l.widestText -= left + m.icon.cx;
  Size text = measure(0);
  // std::max keeps the wrap width at 1 or more, because 0 would ask for a single line again.
  if (hasBreaks || text.cx > l.widestText) text = measure(std::max(l.widestText, 1));

  int iconTop, textTop;
  // Example with by 16, an icon 32 high and text 16 high: besideIcon is 18, so the icon sits at 18
  // and the text at 18 + (32 - 16) / 2 = 26.
  if (text.cy <= m.icon.cy) {
    iconTop = besideIcon;
    textTop = besideIcon + (m.icon.cy - text.cy) / 2;
  } else {
    textTop = m.by;
    iconTop = m.by + (text.cy - m.icon.cy) / 2;
  }
  l.icon = {left, iconTop, m.icon.cx, m.icon.cy};
  l.text = {gap + left + m.icon.cx, textTop, text.cx, text.cy};

  int buttonWidth = minButton;
  for (int w : m.buttonTextWidths) buttonWidth = std::max(buttonWidth, w + 2 * m.bx);
  const int count = int(m.buttonTextWidths.size());
  const int buttons = count * buttonWidth + std::max(count - 1, 0) * spacing;
  const int row = std::min(buttons + 2 * rowMargin, m.screenWidth - 2 * m.frameHeight);

  const int clientWidth = std::max(row, gap + text.cx + right + left + m.icon.cx);
  const int contentBottom = hasIcon ? std::max(l.icon.bottom(), l.text.bottom()) : l.text.bottom();
  const int buttonTop = contentBottom + besideIcon;
  const int clientHeight = buttonTop + buttonHeight + top;

  int x = std::max(rowMargin, (clientWidth - buttons) / 2);
  for (int i = 0; i < count; ++i, x += buttonWidth + spacing)
    l.buttons.push_back({x, buttonTop, buttonWidth, buttonHeight});

  l.client = {clientWidth, clientHeight};
  l.box.cx = clientWidth + 2 * m.frameWidth;
  l.box.cy = clientHeight + m.captionHeight + 2 * m.frameHeight;
  l.box.x = (m.screenWidth - l.box.cx) / 2;
  l.box.y = std::max(0, (m.screenHeight - l.box.cy) / 2);
  return l;
}

} // namespace boxlayout
