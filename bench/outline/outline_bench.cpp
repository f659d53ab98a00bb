// Outline list box against its peer, the system tree view, in one run:
//  (a) AmbListAddPictureValue x N into an outline list box (style 0x20000,
//      two pictures), redraw off; redraw on for 1,000 entries;
//  (b) the floor: N LB_ADDSTRINGs of bare item data into a plain
//      owner-drawn variable list box (what any owner-drawn box pays);
//  (c) the peer: N TVM_INSERTITEM children under a collapsed parent, then
//      TVM_EXPAND;
//  (d) a page repainted at top, middle and end (best of five);
//  (e) 1,000 random by-index calls.
// N = 10,000 and 100,000. Then expanding and collapsing, each with its
// paint, 10,000 children of one of 100 top-level entries: ours
// (AmbListExpand / AmbListCollapse), the floor (the same 10,000 inserts
// and deletes in a bare owner-drawn variable list box, in the cheapest
// order Wine allows: the top index kept near the work, deletes from the
// last entry up) and the tree view (TVM_EXPAND). Reports ratios; never
// fails.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ambframe.h"
#include "amboutline.h"
#include "benchform.h"
#include "imagebytes.h"

namespace {

using outlinebench::makeParent;
using outlinebench::now;

HWND makeList(HWND parent) {
  return CreateWindowExA(0, "listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT,
                         0, 0, 300, 450, parent, HMENU(7), nullptr, nullptr);
}

LPVOID picture(const char* name, uint32_t colour) {
  auto bytes = amblibtest::makeBmp24(16, 16, [colour](int x, int y) -> uint32_t {
    return x < 2 || y < 2 ? 0xFF00FF : colour;
  });
  HostSetResourceData(name, bytes.data(), DWORD(bytes.size()));
  return AmbPicLoad(PIC_LoadHost | PIC_FormatBitmap, "", name);
}

struct Run {
  double ours = 0, floor = 0, peer = 0;  // seconds per entry
  double oursPage = 0, peerPage = 0;      // seconds per page (worst of top/middle/end)
  double perCall = 0;                     // seconds per by-index call
  double oursOn = 0, floorOn = 0;         // redraw on, 1,000 entries
};

double bestPage(HWND w, const std::function<void(int)>& scrollTo, int n) {
  double worst = 0;
  for (int at : {0, n / 2, n - 1}) {
    scrollTo(at);
    double best = 1e9;
    for (int k = 0; k < 5; ++k) {
      double t0 = now();
      RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      best = std::min(best, now() - t0);
    }
    worst = std::max(worst, best);
  }
  return worst;
}

double loadOurs(HWND list, int n, LPVOID p1, LPVOID p2, bool redraw) {
  if (!redraw) SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  double t0 = now();
  char text[32];
  for (int i = 0; i < n; ++i) {
    wsprintfA(text, "Folder %d", i);
    AmbListAddPictureValue(list, text, p1, p2, i);
  }
  double t = now() - t0;
  if (!redraw) SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  return t / n;
}

double loadFloor(HWND list, int n, bool redraw) {
  if (!redraw) SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  double t0 = now();
  for (int i = 0; i < n; ++i) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(i + 1));
  double t = now() - t0;
  if (!redraw) SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  return t / n;
}

// Ours and the floor are loaded in alternating chunks of 1,000 entries, so
// that both meet the same machine load (the machine is shared).
void loadBoth(HWND ours, HWND floor, int n, LPVOID p1, LPVOID p2, Run& r) {
  SendMessageA(ours, WM_SETREDRAW, FALSE, 0);
  SendMessageA(floor, WM_SETREDRAW, FALSE, 0);
  char text[32];
  for (int start = 0; start < n; start += 1000) {
    int end = std::min(n, start + 1000);
    double t0 = now();
    for (int i = start; i < end; ++i) {
      wsprintfA(text, "Folder %d", i);
      AmbListAddPictureValue(ours, text, p1, p2, i);
    }
    double t1 = now();
    for (int i = start; i < end; ++i) SendMessageA(floor, LB_ADDSTRING, 0, LPARAM(i + 1));
    double t2 = now();
    r.ours += (t1 - t0) / n;
    r.floor += (t2 - t1) / n;
  }
  SendMessageA(ours, WM_SETREDRAW, TRUE, 0);
  SendMessageA(floor, WM_SETREDRAW, TRUE, 0);
}

Run measure(int n, LPVOID p1, LPVOID p2) {
  Run r;
  {
    HWND parent = makeParent();
    HWND list = makeList(parent);
    AmbListSetStyle(list, 0x20000, nullptr);
    HWND floorParent = makeParent();
    loadBoth(list, makeList(floorParent), n, p1, p2, r);
    DestroyWindow(floorParent);
    r.oursPage = bestPage(list, [&](int at) { SendMessageA(list, LB_SETTOPINDEX, at, 0); }, n);
    // Best of five rounds: a round lasts about a millisecond, shorter than
    // one time slice of the shared machine.
    std::mt19937 rng(42);
    char buffer[64];
    r.perCall = 1e9;
    for (int round = 0; round < 5; ++round) {
      double t0 = now();
      for (int k = 0; k < 1000; ++k) {
        int i = int(rng() % unsigned(n));
        switch (k % 3) {
        case 0: AmbListGetFlags(list, i); break;
        case 1: HostStrFree(AmbListGetText(list, i)); break;
        default: SendMessageA(list, LB_GETTEXT, i, LPARAM(buffer)); break;
        }
      }
      r.perCall = std::min(r.perCall, (now() - t0) / 1000);
    }
    DestroyWindow(parent);
  }

  {
    HWND parent = makeParent();
    HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                                0, 0, 300, 450, parent, nullptr, nullptr, nullptr);
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    TreeView_SetImageList(tree, images, TVSIL_NORMAL);
    TVINSERTSTRUCTA top{};
    top.hParent = TVI_ROOT;
    top.hInsertAfter = TVI_LAST;
    top.item.mask = TVIF_TEXT;
    top.item.pszText = const_cast<char*>("Folders");
    HTREEITEM root = TreeView_InsertItem(tree, &top);
    std::vector<HTREEITEM> items(static_cast<size_t>(n));
    char text[32];
    double t0 = now();
    for (int i = 0; i < n; ++i) {
      TVINSERTSTRUCTA ins{};
      ins.hParent = root;
      ins.hInsertAfter = TVI_LAST;
      ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
      wsprintfA(text, "Folder %d", i);
      ins.item.pszText = text;
      ins.item.iImage = 0;
      ins.item.iSelectedImage = 1;
      ins.item.lParam = i;
      items[size_t(i)] = TreeView_InsertItem(tree, &ins);
    }
    TreeView_Expand(tree, root, TVE_EXPAND);
    r.peer = (now() - t0) / n;
    r.peerPage = bestPage(tree, [&](int at) {
      TreeView_SelectSetFirstVisible(tree, items[size_t(at)]);
    }, n);
    DestroyWindow(parent);
    ImageList_Destroy(images);
  }
  return r;
}

// Expanding and collapsing with paint, in milliseconds (best of rounds).
struct Toggle {
  double expand = 1e9, collapse = 1e9;
  void take(double e, double c) {
    expand = std::min(expand, e * 1e3);
    collapse = std::min(collapse, c * 1e3);
  }
};

constexpr int kSiblings = 100, kChildren = 10000, kOpened = 50;

// Runs `expand` then `collapse`, each followed by the paint; both times.
std::pair<double, double> toggle(HWND w, const std::function<void()>& expand, const std::function<void()>& collapse) {
  double t0 = now();
  expand();
  UpdateWindow(w);
  double t1 = now();
  collapse();
  UpdateWindow(w);
  return {t1 - t0, now() - t1};
}

void expandCollapse(LPVOID p1, LPVOID p2) {
  char text[32];
  // Ours: the tree loaded, the top level shown.
  HWND oursParent = makeParent();
  HWND ours = makeList(oursParent);
  AmbListSetStyle(ours, 0x20000, nullptr);
  LPVOID root = AmbListGetRoot(ours), opened = nullptr;
  for (int i = 0; i < kSiblings; ++i) {
    wsprintfA(text, "Folder %d", i);
    LPVOID node = AmbListLoadChild(ours, root, p1, p2, text, i, 0);
    if (i == kOpened) opened = node;
  }
  for (int i = 0; i < kChildren; ++i) {
    wsprintfA(text, "Item %d", i);
    AmbListLoadChild(ours, opened, p1, p2, text, i, 0);
  }
  AmbListShowOutline(ours, 0);
  // The floor: the same inserts and deletes of bare item data.
  HWND floorParent = makeParent();
  HWND floor = makeList(floorParent);
  for (int i = 0; i < kSiblings; ++i) SendMessageA(floor, LB_ADDSTRING, 0, LPARAM(i + 1));
  // The peer.
  HWND peerParent = makeParent();
  HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                              0, 0, 300, 450, peerParent, nullptr, nullptr, nullptr);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
  TreeView_SetImageList(tree, images, TVSIL_NORMAL);
  HTREEITEM peerOpened = nullptr;
  auto insert = [&](HTREEITEM parent, const char* t) {
    TVINSERTSTRUCTA ins{};
    ins.hParent = parent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    ins.item.pszText = const_cast<char*>(t);
    ins.item.iSelectedImage = 1;
    return TreeView_InsertItem(tree, &ins);
  };
  for (int i = 0; i < kSiblings; ++i) {
    wsprintfA(text, "Folder %d", i);
    HTREEITEM item = insert(TVI_ROOT, text);
    if (i == kOpened) peerOpened = item;
  }
  for (int i = 0; i < kChildren; ++i) {
    wsprintfA(text, "Item %d", i);
    insert(peerOpened, text);
  }
  TreeView_SelectItem(tree, peerOpened);

  Toggle o, f, p;
  for (int round = 0; round < 3; ++round) {
    auto [oe, oc] = toggle(ours, [&] { AmbListExpand(ours, kOpened); }, [&] { AmbListCollapse(ours, kOpened); });
    o.take(oe, oc);
    auto [fe, fc] = toggle(
        floor,
        [&] {
          SendMessageA(floor, WM_SETREDRAW, FALSE, 0);
          for (int i = 0; i < kChildren; ++i) {
            if (i % 256 == 0) SendMessageA(floor, LB_SETTOPINDEX, kOpened + 1 + i, 0);
            SendMessageA(floor, LB_INSERTSTRING, kOpened + 1 + i, LPARAM(i + 1));
          }
          SendMessageA(floor, LB_SETTOPINDEX, 0, 0);
          SendMessageA(floor, LB_SETCARETINDEX, kOpened, FALSE);
          SendMessageA(floor, WM_SETREDRAW, TRUE, 0);
          InvalidateRect(floor, nullptr, TRUE);
        },
        [&] {
          SendMessageA(floor, WM_SETREDRAW, FALSE, 0);
          for (int i = kChildren; i > 0; --i) {
            if (i % 256 == 0) SendMessageA(floor, LB_SETTOPINDEX, kOpened + i, 0);
            SendMessageA(floor, LB_DELETESTRING, kOpened + i, 0);
          }
          SendMessageA(floor, LB_SETTOPINDEX, 0, 0);
          SendMessageA(floor, WM_SETREDRAW, TRUE, 0);
          InvalidateRect(floor, nullptr, TRUE);
        });
    f.take(fe, fc);
    auto [pe, pc] = toggle(tree, [&] { TreeView_Expand(tree, peerOpened, TVE_EXPAND); },
                           [&] { TreeView_Expand(tree, peerOpened, TVE_COLLAPSE); });
    p.take(pe, pc);
  }
  bool listed = SendMessageA(ours, LB_GETCOUNT, 0, 0) == kSiblings;
  DestroyWindow(oursParent);
  DestroyWindow(floorParent);
  DestroyWindow(peerParent);
  ImageList_Destroy(images);
  std::printf("expand and collapse with paint, %d children among %d siblings (best of 3)%s\n", kChildren, kSiblings,
              listed ? "" : " [ours left entries listed!]");
  std::printf("  expand:   ours %.1f ms, floor %.1f ms, tree view %.1f ms; ours / tree view = %.2f, ours / floor = %.2f\n",
              o.expand, f.expand, p.expand, o.expand / p.expand, o.expand / f.expand);
  std::printf("  collapse: ours %.1f ms, floor %.1f ms, tree view %.1f ms; ours / tree view = %.2f, ours / floor = %.2f\n",
              o.collapse, f.collapse, p.collapse, o.collapse / p.collapse, o.collapse / f.collapse);
  std::printf("  (target: at most the tree view; collapse at most 1.2 x the floor where the floor exceeds it)\n");
}

} // namespace

// "outline_bench toggle" runs the expand and collapse part alone.
int main(int argc, char** argv) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  LPVOID p1 = picture("bench1", 0x0000C0), p2 = picture("bench2", 0x00C000);
  if (argc > 1 && std::string(argv[1]) == "toggle") {
    expandCollapse(p1, p2);
    return 0;
  }
  Run runs[2];
  int sizes[2] = {10000, 100000};
  for (int k = 0; k < 2; ++k) {
    runs[k] = measure(sizes[k], p1, p2);
    const Run& r = runs[k];
    std::printf("N = %d\n", sizes[k]);
    std::printf("  per entry: ours %.2f us, floor %.2f us, tree view %.2f us\n", r.ours * 1e6, r.floor * 1e6,
                r.peer * 1e6);
    std::printf("  ours / tree view = %.2f; (ours - floor) / tree view = %.2f (target <= 1)\n", r.ours / r.peer,
                (r.ours - r.floor) / r.peer);
    std::printf("  page: ours / tree view = %.2f (target <= 1)\n", r.oursPage / r.peerPage);
    std::printf("  by-index call: %.2f us\n", r.perCall * 1e6);
  }
  {
    HWND parent = makeParent();
    HWND list = makeList(parent);
    AmbListSetStyle(list, 0x20000, nullptr);
    double on = loadOurs(list, 1000, p1, p2, true);
    DestroyWindow(parent);
    parent = makeParent();
    double floorOn = loadFloor(makeList(parent), 1000, true);
    DestroyWindow(parent);
    std::printf("redraw on, 1,000 entries: ours / floor = %.2f\n", on / floorOn);
  }
  expandCollapse(p1, p2);
  const Run &a = runs[0], &b = runs[1];
  std::printf("100,000 over 10,000 (target <= 1.25): our share %.2f, per call %.2f, per page %.2f\n",
              (b.ours - b.floor) / std::max(a.ours - a.floor, 1e-9), b.perCall / a.perCall, b.oursPage / a.oursPage);
  AmbPicFree(p1);
  AmbPicFree(p2);
  return 0;
}
