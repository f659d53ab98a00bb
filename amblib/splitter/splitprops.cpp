/*
 * Reads and writes the splitter's settings in one fixed order: a version word, the four colours,
 * the four settings, the orientation and both flags. A loaded version 0 stops at once and keeps
 * every default.
 */
#include "splitprops.h"

IMPLEMENT_SERIAL(SPropSplitter, CObject, 1)

SPropSplitter::SPropSplitter()
    : colors{GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT),
             GetSysColor(COLOR_BTNSHADOW)} {}

namespace {

// A flag's low byte is stored; loading replaces only that byte.
void serializeFlag(CArchive& ar, BOOL& flag) {
  if (ar.IsStoring()) {
    ar << BYTE(flag);
  } else {
    BYTE b;
    ar >> b;
    // The bits above the low byte stay as they were; e.g. 0x100 loading byte 1 becomes 0x101.
    flag = BOOL((DWORD(flag) & ~0xFFu) | b);
  }
}

void serializeWord(CArchive& ar, WORD& w) {
  if (ar.IsStoring()) {
    // The SHORT cast sign-extends, so 0xFFFF is written as -1.
    ar << LONG(SHORT(w));
  } else {
    LONG v;
    ar >> v;
    w = WORD(v);
  }
}

} // namespace

void SPropSplitter::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << LONG(1);
    for (COLORREF c : colors) ar << DWORD(c);
  } else {
    LONG version;
    ar >> version;
    if (version == 0) return;
    for (COLORREF& c : colors) {
      DWORD v;
      ar >> v;
      c = v;
    }
  }
  for (WORD& s : settings) serializeWord(ar, s);
  serializeWord(ar, orientation);
  serializeFlag(ar, displayHandle);
  serializeFlag(ar, invertWhenDragging);
}
