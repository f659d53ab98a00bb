// Where a combo box puts its children: the field and the drop-down button
// inside its client area, and the drop-down part on the screen. Pure
// arithmetic (no windows.h), shared by the calendar, palette and list-view
// combo boxes.
#pragma once

namespace amb {

struct ComboChildren {
  int fieldWidth, fieldHeight;           // the field keeps its place, this size
  int buttonLeft, buttonTop, buttonWidth, buttonHeight;
};

// w = the vertical scroll bar's width; the gap before the button is -1 (the
// field runs one pixel under the button) when the combo is not editable or
// the system has the new shell, else w / 2 - 1.
ComboChildren LayoutComboChildren(int clientLeft, int clientTop, int clientWidth, int clientHeight, int scrollWidth,
                                  bool editable, bool newShell);

struct DropDownPlace {
  int x, y;
  bool below;  // false: opened above the combo
};

// Screen co-ordinates of the drop-down part (its size kept): x = the combo
// client's left, or screen width - popup width when it would pass the
// right edge; y = the client's bottom - 1, or its top - popup height - 1
// when it would pass the bottom edge; neither ever below 0.
DropDownPlace PlaceDropDown(int clientLeft, int clientTop, int clientBottom, int popupWidth, int popupHeight,
                            int screenWidth, int screenHeight);

} // namespace amb
