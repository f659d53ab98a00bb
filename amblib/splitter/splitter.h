// CSplitter, the bar that divides its parent's client area between two
// sibling pane windows, and CDlgSplitter, the bar the host creates from
// "AK:cSplitter", which applies the stored "AK:Splitter" block at run time.
//
// One co-ordinate system throughout: the parent's client area. Panes are
// only referenced: a slot whose window is gone, or no longer a sibling of
// the bar, counts as empty.
#pragma once
#include <windows.h>

#include "frame.h"
#include "fwwnd.h"
#include "splitlayout.h"
#include "splitprops.h"

class CSplitter : public CWnd {
public:
  // The first object registers "AK:Splitter" and loads the cursors and the
  // feedback pattern from the library (CResourceException when refused).
  CSplitter();
  ~CSplitter() override;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- what the exported functions and the designer do ----
  int Orientation() const { return props_.vertical() ? 1 : 0; }
  // Moves the bar to the drag position (its own position when no drag is
  // in progress) and returns that position.
  int MoveToDragPos();
  // Lays the panes out beside the bar; tile first stretches the bar across
  // the parent.
  void ResizeObjects(bool tile);
  // Stretches the bar across the parent, 6 pixels thick, at its position;
  // FALSE when the bar has no parent window.
  BOOL TileToParent();
  // Adopts `window` as pane `which` (1 the upper or left pane, any other
  // value the lower or right one); the pane it replaces (NULL when the slot
  // was empty). Refuses (FALSE) a window that is not a sibling of the bar.
  BOOL SetChild(int which, HWND window, HWND* previous);
  void SetProperties(const SPropSplitter& props, bool redraw);

protected:
  bool designTime_ = false;  // created without run-time behaviour

private:
  enum Slot { FarPane = 0, NearPane = 1 };

  // Handlers.
  LRESULT onCreate(CREATESTRUCTA* cs);
  void onDestroy();
  void onPaint();
  BOOL onSetCursor(HWND window, UINT hitTest);
  void onLButtonDown(CPoint pointer);
  void onMouseMove(CPoint pointer);
  void onLButtonUp(CPoint pointer);
  void onCancelMode();
  void onCaptureChanged(HWND newCapture);
  void onFindPanes();

  // Geometry.
  HWND parent() const;
  amb::split::Rect parentRect() const;
  amb::split::Rect barRect() const;  // in the parent's client area
  int position() const;              // p: the near edge
  int thickness() const;             // t
  void moveTo(int p);

  // Panes.
  HWND livePane(Slot slot) const;
  bool isSibling(HWND window) const;
  void adopt(HWND window);
  void findPanesInOutline();
  void findPanesInZOrder();
  void placePanes(const amb::split::Panes& rects);

  // Dragging and its feedback.
  int dragPositionAt(CPoint pointer) const;
  void endDrag();
  HRGN feedbackRegion(int p) const;
  void invert(HRGN region) const;
  void showFeedback(int p);
  void moveFeedback(int p);
  void removeFeedback();

  SPropSplitter props_;        // the settings in force
  HWND panes_[2] = {};         // [NearPane] upper or left, [FarPane] lower or right
  bool panesChosen_ = false;   // set by the application or found: no automatic walk
  int handleSize_ = 0;         // side of the drag handle square
  struct Drag {
    bool active = false;       // the button is down on the bar
    int start = 0;             // p at the press
    int pos = 0;               // the drag position
    int grab = 0;              // pointer offset inside the bar at the press
    amb::split::Range range;   // allowed positions
  } drag_;
  HRGN feedback_ = nullptr;    // the feedback on the screen now (parent co-ordinates)
  amb::LiveObject<CSplitter> live_{this};
};

class CDlgSplitter : public CSplitter {
public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

namespace amb {
// For the designer: reads the splitter's stored "AK:Splitter" block again
// and applies it with redraw; false when `window` is no splitter or the
// block is missing or does not load.
bool ReapplySplitterBlock(HWND window);
} // namespace amb
