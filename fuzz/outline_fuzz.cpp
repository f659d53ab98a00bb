// Random edit sequences on the outline item store: append, insert after,
// free a node, free descendants; after each step the tree is checked
// whole (links both ways, levels, line bits, child flags, the live count),
// so a stale link or a double free shows at once (under the sanitizers).
// The rest of the input drives the paint geometry with any values.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "itemstore.h"
#include "paintgeom.h"

using namespace outline;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Every node under root; verifies the structure on the way.
std::vector<OutlineNode*> verify(OutlineNode* root) {
  std::vector<OutlineNode*> all;
  for (OutlineNode* n = root->firstChild; n; n = nextPreorder(n, root)) {
    check(isNode(n) && isItem(n->item) && n->item->node == n);
    check(n->level == n->parent->level + 1);
    check(n->prevSibling ? n->prevSibling->nextSibling == n : n->parent->firstChild == n);
    check(n->nextSibling ? n->nextSibling->prevSibling == n : n->parent->lastChild == n);
    uint32_t bits = (n->level > 0 ? kLineToParent : 0) | (n->prevSibling ? kHasPrevSibling : 0) |
                    (n->nextSibling || !n->prevSibling ? kHasNextSibling : 0);
    check((n->item->flags & kLineBits) == bits);
    check(bool(n->item->flags & kHasChildren) == (n->firstChild != nullptr));
    all.push_back(n);
  }
  return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t itemsBefore = liveItems(), nodesBefore = liveNodes();
  OutlineNode* root = newRoot(nullptr);
  check(root != nullptr);
  std::vector<OutlineNode*> nodes;
  size_t i = 0;
  for (; i + 1 < size && data[i] != 0xFF; i += 2) {
    uint8_t op = data[i] % 5, pick = data[i + 1];
    OutlineNode* at = nodes.empty() || pick == 0 ? root : nodes[pick % nodes.size()];
    switch (op) {
    case 0: appendChild(at, newItem("child", pick)); break;
    case 1:
      if (at != root) insertAfter(at, newItem("SIBLING", 0x40000));
      break;
    case 2:
      if (at != root) freeNode(at);
      break;
    case 3: freeDescendants(at); break;
    case 4:  // moves a subtree under another node (its own subtree refused)
      if (at != root) {
        OutlineNode* to = nodes[(data[i] / 5) % nodes.size()];
        unlink(at);
        if (!relink(at, to, to->lastChild)) check(relink(at, root, nullptr));
      }
      break;
    }
    nodes = verify(root);
    check(liveNodes() == nodesBefore + nodes.size() + 1);
  }
  freeDescendants(root);
  freeNode(root);
  check(liveItems() == itemsBefore && liveNodes() == nodesBefore);

  // Geometry: any inputs, no overflow for sane ranges.
  if (size - i >= 12) {
    const uint8_t* g = data + i;
    EntryInput in{};
    in.item = {g[0], g[1], g[0] + g[2], g[1] + g[3]};
    in.style = uint32_t(g[4]) << 8 | g[5];
    in.level = int(g[6] % 64) - 1;
    in.indentField = g[7] % 32;
    in.aveWidth = g[8] % 32;
    in.tmHeight = g[9] % 64;
    in.hasPicture = g[10] & 1;
    in.pictureWidth = g[10];
    in.pictureHeight = g[11];
    in.textWidth = g[2];
    EntryLayout l = layoutEntry(in);
    check(l.pictureDrawHeight <= g[3] && l.pictureSourceY >= 0);
    TreeLines t = treeLines(in.item, in.level, l.step, g[4] & 1, g[5] & 1, std::vector<bool>(64, false), true, false);
    check(in.level < 1 || t.lines.size() >= 2);
  }
  return 0;
}
