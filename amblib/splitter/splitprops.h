// SPropSplitter, the splitter's design settings, stored as the block
// "AK:Splitter" of the bar's outline item.
//
// Stored form (42 bytes): a 32-bit version (1); the four colours, 32 bits
// each; the four settings and the orientation, each as a 32-bit word
// (sign-extended when written, its low 16 bits when read); the two flags
// as one byte each. Version 0: nothing follows and the defaults stay.
#pragma once
#include <windows.h>

#include "fwcore.h"

class SPropSplitter : public CObject {
  DECLARE_SERIAL(SPropSplitter)
public:
  SPropSplitter();
  void Serialize(CArchive& ar) override;

  bool vertical() const { return orientation != 0; }

  // The colours: 0 window frame, 1 button face, 2 button highlight, 3
  // button shadow (the system's at construction).
  COLORREF colors[4];
  // Kept and stored; the fourth chooses the bar's brush (below 1: the
  // second brush).
  WORD settings[4] = {2, 0, 1, 1};
  WORD orientation = 1;      // 0 horizontal bar, any other value vertical
  BOOL displayHandle = 0;    // draw the drag handle square
  BOOL invertWhenDragging = 1;
};
