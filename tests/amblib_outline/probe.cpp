// Test probe: builds outline trees through the item store and counts the
// records alive, so that tests can set up trees and check for leaks.
#include <windows.h>

#include "outlinebox.h"
#include "picture.h"

using namespace outline;

namespace {

OutlineNode* place(void* at, const char* text, DWORD flags, bool child) {
  if (!isNode(at)) return nullptr;
  auto* node = static_cast<OutlineNode*>(at);
  Box* box = outlineBox(static_cast<HWND>(node->window));
  OutlineItem* item = newItem(text ? text : "", box ? box->style() : 0);
  if (!item) return nullptr;
  item->flags = flags;
  OutlineNode* made = child ? appendChild(node, item) : insertAfter(node, item);
  if (!made) freeItem(item);
  return made;
}

} // namespace

extern "C" {

// A new node as the last child of `parent` (not displayed); its item gets
// `flags` besides the line bits.
LPVOID WINAPI ProbeAppendChild(LPVOID parent, LPCSTR text, DWORD flags) { return place(parent, text, flags, true); }
LPVOID WINAPI ProbeInsertAfter(LPVOID sibling, LPCSTR text, DWORD flags) { return place(sibling, text, flags, false); }

// Puts a node's entry into its box at index (-1: at the end); the index.
LONG WINAPI ProbeShow(HWND box, LPVOID node, LONG index) {
  Box* b = outlineBox(box);
  if (!b || !isNode(node)) return -1;
  return LONG(displayInsert(*b, index < 0 ? kAppend : int(index), static_cast<OutlineNode*>(node)->item));
}

LONG WINAPI ProbeLiveRecords(void) { return LONG(liveItems() + liveNodes()); }

// Puts a picture into a window's picture list, as the library does with
// the pictures it loads for a box.
LONG WINAPI ProbeListPicture(HWND window, LPVOID picture) {
  amb::AddPicture(window, static_cast<amb::CPicture*>(picture));
  return 1;
}
BOOL WINAPI ProbeIsLivePicture(LPVOID picture) { return amb::IsLivePicture(static_cast<amb::CPicture*>(picture)); }
}
