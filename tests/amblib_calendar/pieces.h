// Test helpers for the shared control pieces: the debugger output, a
// window that records what reaches it, pixels, and the process's GDI and
// host-string counts for leak checks.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace pieces {

// OutputDebugString text while the object lives.
class DebugCapture {
public:
  DebugCapture();
  ~DebugCapture();
  std::string text;
};

// A top-level window that records WM_COMMAND and can answer
// WM_CTLCOLORLISTBOX / WM_CTLCOLOREDIT with a chosen brush and text colour.
struct Parent {
  Parent();
  ~Parent();
  HWND hwnd;
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  HBRUSH listBrush = nullptr;  // answer to WM_CTLCOLORLISTBOX (nullptr: default)
  HBRUSH editBrush = nullptr;  // answer to WM_CTLCOLOREDIT
  COLORREF textColor = CLR_INVALID;  // set into the DC when not CLR_INVALID
  std::vector<UINT> colorMessages;   // WM_CTLCOLOR... numbers seen
  // Delivers what is posted to the thread's windows; returns the commands.
  const std::vector<std::pair<WPARAM, LPARAM>>& pump();
};

// Processes every message waiting for the thread.
void pumpMessages();
// A pixel of what the window paints (through WM_PRINTCLIENT).
COLORREF pixel(HWND window, int x, int y);
// GDI objects of the process (fonts, brushes, pens, bitmaps, DCs).
int gdiObjects();

} // namespace pieces
