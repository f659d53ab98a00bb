/*
 * Computes the combo children's sizes and the drop-down's screen position from plain numbers.
 */
#include "combolayout.h"

namespace amb {

ComboChildren LayoutComboChildren(int clientLeft, int clientTop, int clientWidth, int clientHeight, int scrollWidth,
                                  bool editable, bool newShell) {
  // With scrollWidth 17 and an editable field under the old look the gap is 7, so the field is
  // clientWidth - 24 wide; otherwise the field is clientWidth - 16 wide and runs one pixel under
  // the button.
  int gap = (!editable || newShell) ? -1 : scrollWidth / 2 - 1;
  ComboChildren c;
  c.fieldWidth = clientWidth - scrollWidth - gap;
  c.fieldHeight = clientHeight;
  c.buttonLeft = clientLeft + clientWidth - scrollWidth;
  c.buttonTop = clientTop;
  c.buttonWidth = scrollWidth;
  c.buttonHeight = clientHeight;
  return c;
}

DropDownPlace PlaceDropDown(int clientLeft, int clientTop, int clientBottom, int popupWidth, int popupHeight,
                            int screenWidth, int screenHeight) {
  DropDownPlace p;
  p.x = clientLeft;
  if (p.x + popupWidth > screenWidth) p.x = screenWidth - popupWidth;
  if (p.x < 0) p.x = 0;
  p.y = clientBottom - 1;
  p.below = p.y + popupHeight <= screenHeight;
  // With clientBottom 300, popup height 200 and screen height 480, 499 passes the bottom edge, so
  // the popup opens at clientTop - 201.
  if (!p.below) p.y = clientTop - popupHeight - 1;
  if (p.y < 0) p.y = 0;
  return p;
}

} // namespace amb
