// The splitter's exported functions, each in the control frame (no failure
// text of their own).
#include "ambsplit.h"
#include "splitter.h"

extern "C" {

// Each export passes amb::framed its own name, amb::NoText(), a value of the export's return type,
// the splitter pointer and a lambda that receives the splitter by reference.
LONG WINAPI AmbSplitGetOrientation(CSplitter* splitter) {
  return amb::framed("AmbSplitGetOrientation", amb::NoText(), LONG(-1), splitter,
                     [](CSplitter& s) { return LONG(s.Orientation()); });
}

LONG WINAPI AmbSplitMoveToDragPos(CSplitter* splitter) {
  return amb::framed("AmbSplitMoveToDragPos", amb::NoText(), LONG(-1), splitter,
                     [](CSplitter& s) { return LONG(s.MoveToDragPos()); });
}

// ResizeObjects is called with true. Because there is no result, framed receives no value of a
// return type.
void WINAPI AmbSplitResizeObjects(CSplitter* splitter) {
  amb::framed("AmbSplitResizeObjects", amb::NoText(), splitter, [](CSplitter& s) { s.ResizeObjects(true); });
}

HWND WINAPI AmbSplitSetChild(CSplitter* splitter, LONG which, HWND window) {
  return amb::framed("AmbSplitSetChild", amb::NoText(), HWND(nullptr), splitter, [&](CSplitter& s) {
    HWND previous = nullptr;
    // The previous child is returned only when SetChild succeeds. Otherwise nullptr is returned,
    // the same as when there was no previous child.
    return s.SetChild(which, window, &previous) ? previous : nullptr;
  });
}

LONG WINAPI AmbSplitTileToParent(CSplitter* splitter) {
  return amb::framed("AmbSplitTileToParent", amb::NoText(), LONG(0), splitter,
                     [](CSplitter& s) { return LONG(s.TileToParent()); });
}

} // extern "C"
