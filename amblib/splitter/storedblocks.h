// What the splitter and the spin field read from their outline item: the
// one place where these controls meet the stored design blocks and the
// host's creation block.
#pragma once
#include <windows.h>

#include "splitprops.h"

namespace amb {

// Whether the host's creation block asks for the stored design settings
// (bit 0 of its second word); a missing block is design time.
bool IsRunTimeCreation(const CREATESTRUCTA* cs);

// Loads the window's stored "AK:Splitter" block over `props`; false, and
// `props` unchanged, when the window has no item or the block is missing
// or does not load.
bool LoadSplitterBlock(HWND window, SPropSplitter& props);

// The window's raw "AK:SpinField" block: `missing` when the window has no
// item or the item no such property; `otherLength` when its stored length
// (terminator included) is not 17; `read` with its 16 bytes in `out`.
enum class RawBlock { missing, otherLength, read };
RawBlock ReadSpinFieldBlock(HWND window, BYTE (&out)[16]);

} // namespace amb
