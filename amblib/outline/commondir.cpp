// The common-directory box: a chain of folders from a drive's root down to
// the current folder, one level deeper each, whose subdirectories follow
// one level deeper still. An entry's path is read back from the chain;
// choosing an entry makes it the current folder.
#include "ambpopulate.h"
#include "ambutil.h"
#include "guard.h"
#include "hoststring.h"
#include "outlinebox.h"
#include "picture.h"
#include "populate.h"

namespace outline {
namespace {

enum FolderSlot { ClosedFolder, CurrentFolder, OpenFolder };

// A path component and its "\": a drive root ("c:\") has it already, a
// folder ("data") gets it, also at the top of a box filled from an empty
// path.
void appendComponent(std::string& path, const char* text) {
  path += text;
  if (!path.empty() && path.back() != '\\') path += '\\';
}

// The path of the entry at index: the texts of the entries from the top
// down to its parent, then its own, each ending in "\". No fixed limit.
// False when the index holds no outline entry.
bool pathOf(Box& box, LONG index, std::string& path) {
  LONG count = entryCount(box);
  if (count < 0 || index < 0 || index >= count) return false;
  OutlineItem* item = itemAt(box, int(index));
  if (!item || !item->node || !item->node->parent) return false;
  OutlineNode* parent = item->node->parent;
  int last = parent->level < 0 ? -1 : indexOf(box, parent->item);
  if (parent->level >= 0 && last < 0) return false;
  path.clear();
  for (int j = 0; j <= last; ++j) {
    OutlineItem* above = itemAt(box, j);
    if (!above) return false;
    appendComponent(path, above->text);
  }
  appendComponent(path, item->text);
  return true;
}

HOUTLINENODE populateCommonDir(HWND w, LPCSTR path) {
  if (!AmbListSetStyle(w, 0x02000245, nullptr)) return nullptr;
  AmbListSetIndent(w, 1);
  Slots slots;
  if (!pictureSlots(w, {"fdr", "fdrcur", "fdropen"}, slots)) return nullptr;
  HOUTLINENODE node = AmbListGetRoot(w);
  if (!node) return nullptr;
  emptyBox(w);
  std::string text = path ? path : "";
  OwnedArray parts(HOST_TYPE_STRING);
  if (!parts) return nullptr;
  LONG n = HostStrTokenize(text.c_str(), nullptr, "\\", parts.get());
  for (LONG i = 0; i < n; ++i) {
    bool current = i == n - 1 && i > 0;
    std::string name = i == 0 ? text.substr(0, 2) + "\\" : stringAt(parts.get(), i);
    HPICTURE picture = slots[current ? CurrentFolder : OpenFolder];
    node = AmbListLoadChild(w, node, picture, picture, name.c_str(), 0, current ? kSelected : 0);
    if (!node) return nullptr;
  }
  std::string pattern = text;
  if (!pattern.empty() && pattern.back() != '\\') pattern += '\\';
  if (!loadSubdirectories(w, node, slots[ClosedFolder], slots[ClosedFolder], pattern + "*.*")) return nullptr;
  AmbListShowOutline(w, 0x7FFF);
  return node;
}

// Makes the entry at index the current folder: its siblings and their
// subtrees go, it comes back as the parent's only child, selected, with
// its own subdirectories. Everything is checked before anything changes:
// the box needs the folder slots that filling it made (none are loaded
// here). False on failure.
bool setCommonDir(HWND w, LONG index, std::string& path) {
  Box* box = outlineBox(w);
  CObArray* pictures = amb::GetPicList(w);
  if (!box || !pictures || pictures->GetSize() <= OpenFolder) return false;
  if (!pathOf(*box, index, path)) return false;
  HPICTURE closed = pictures->GetAt(ClosedFolder), current = pictures->GetAt(CurrentFolder),
           open = pictures->GetAt(OpenFolder);
  OutlineNode* node = itemAt(*box, int(index))->node;
  OutlineNode* parent = node->parent;
  AmbListSetItemPicture(parent, open, open);
  std::string text = node->item->text;
  int32_t value = node->item->value;
  // Its flags without the tree's own: the new node's children are its own.
  uint32_t flags = (node->item->flags & ~kParentOfChildren) | kSelected;
  AmbListFreeDescendents(parent);
  HOUTLINENODE chosen = AmbListLoadChild(w, parent, current, current, text.c_str(), value, flags);
  if (!chosen || !loadSubdirectories(w, chosen, closed, closed, path + "*.*")) return false;
  AmbListShowOutline(w, 0x7FFF);
  return true;
}

} // namespace
} // namespace outline

using namespace outline;

extern "C" {

HOUTLINENODE WINAPI AmbPopulateCommonDir(HWND box, LPCSTR path) {
  return guarded(HOUTLINENODE(0), [&] { return populateCommonDir(box, path); });
}

HSTRING WINAPI AmbGetCommonDir(HWND w, LONG index) {
  std::string path;
  bool found = guarded(false, [&] {
    Box* box = outlineBox(w);
    return box && pathOf(*box, index, path);
  });
  return amb::MakeHostStringRetry(found ? path.c_str() : "");
}

HSTRING WINAPI AmbSetCommonDir(HWND box, LONG index) {
  std::string path;
  bool done = guarded(false, [&] { return setCommonDir(box, index, path); });
  return amb::MakeHostStringRetry(done ? path.c_str() : "");
}

} // extern "C"
