// The splitter bar, the spin field and the meter as application code (and
// the sample host) uses them: the exported functions and the spin field's
// messages.
#pragma once
#include <windows.h>

// The header is C as well (the distribution kit's check compiles it as C99).
#ifdef __cplusplus
class CSplitter;
extern "C" {
#else
typedef struct CSplitter CSplitter;
#endif

// ---- splitter: the first argument is the address the bar announced with
// 0x6008 ----
// 0 horizontal bar, 1 vertical bar; -1 on failure.
LONG WINAPI AmbSplitGetOrientation(CSplitter* splitter);
// Moves the bar to the drag position (its own position when no drag is in
// progress); returns that x (vertical bar) or y (horizontal bar) in the
// parent's client area, -1 on failure.
LONG WINAPI AmbSplitMoveToDragPos(CSplitter* splitter);
// Stretches the bar across its parent and lays both panes out.
void WINAPI AmbSplitResizeObjects(CSplitter* splitter);
// Makes `window` pane `which` (1 the upper or left pane, any other value
// the lower or right one) after taking its border off; returns the pane it
// replaces. 0, nothing changed, for a window that is not a sibling of the
// bar (NULL, invalid, the bar itself, another parent's child).
HWND WINAPI AmbSplitSetChild(CSplitter* splitter, LONG which, HWND window);
// Stretches the bar across its parent, 6 pixels thick, at its position;
// 1, or 0 on failure.
LONG WINAPI AmbSplitTileToParent(CSplitter* splitter);

// ---- meter ----
// Shows `percent` (0..100) in a meter window ("AK:cMeter"); 0, or -87 for
// another percentage or a window that is no meter.
LONG WINAPI AmbWinSetMeter(HWND meter, LONG percent);
#ifdef __cplusplus
}
#endif

// ---- spin field ("AK:cSpinField") messages ----
// The value v shows as v x 10^d, d being the decimal adjust (-9..9).
#define SPINM_SETMINIMUM 0x401    // lParam minimum; empties the text; 1
#define SPINM_SETMAXIMUM 0x402    // lParam maximum; empties the text; 1
#define SPINM_SETINCREMENT 0x403  // wParam adjust, lParam increment (not 0); empties the text; 1, or 0
#define SPINM_SETVALUE 0x404      // lParam value within the limits; shows it; 1, or 0 when refused
#define SPINM_STEPUP 0x405        // steps up from the text shown; 1
#define SPINM_STEPDOWN 0x406      // steps down; 1
#define SPINM_GETTEXT 0x407       // the text as a new host string
