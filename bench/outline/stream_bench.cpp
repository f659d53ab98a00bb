// Loading a saved outline against the system tree view, in one run:
//  (a) AmbListLoadOutline of M top-level entries with 99 children each, all
//      expanded (two pictures), then a paint;
//  (b) the peer: the same tree inserted into a tree view with redraw off,
//      every parent expanded, redraw on, then a paint;
//  (c) the floor: as many LB_ADDSTRINGs of bare item data into a plain
//      owner-drawn variable list box with redraw off, then a paint (what
//      any box built on the list box pays to list the entries).
// N = 10,000 and 100,000 entries, after one small warm-up load of each;
// 10,000 takes the best of three rounds (a round is short enough for one
// disturbance of the shared machine to spoil it). Reports ratios; never
// fails.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ambframe.h"
#include "amboutline.h"
#include "benchform.h"
#include "imagebytes.h"
#include "stream.h"

namespace {

using outlinebench::makeParent;
using outlinebench::now;

// A list box made an outline box while it is created, as the host does.
LRESULT CALLBACK styleAtCreation(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND) {
    auto* cbt = reinterpret_cast<CBT_CREATEWNDA*>(lp);
    const char* cls = cbt->lpcs->lpszClass;
    if (cls && HIWORD(cls) && lstrcmpiA(cls, "listbox") == 0) AmbListSetStyle(HWND(wp), 0x20000, cbt->lpcs);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

HWND makeOutlineList(HWND parent) {
  HHOOK hook = SetWindowsHookExA(WH_CBT, styleAtCreation, nullptr, GetCurrentThreadId());
  HWND list = CreateWindowExA(0, "listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 300,
                              450, parent, HMENU(7), nullptr, nullptr);
  UnhookWindowsHookEx(hook);
  return list;
}

HWND makeFloorList(HWND parent) {
  return CreateWindowExA(0, "listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT,
                         0, 0, 300, 450, parent, HMENU(7), nullptr, nullptr);
}

void hostPicture(const char* name, uint32_t colour) {
  auto bytes = amblibtest::makeBmp24(16, 16, [colour](int x, int y) -> uint32_t {
    return x < 2 || y < 2 ? 0xFF00FF : colour;
  });
  HostSetResourceData(name, bytes.data(), DWORD(bytes.size()));
}

constexpr uint32_t kExpandedParent = 0xC0000000;  // expanded, has children

// The saved outline: `tops` entries of 99 children each, all expanded.
HSTRING savedOutline(int tops) {
  outline::OutlineBlob blob;
  blob.items.push_back({-1, -1, -1, -1, 0, 0, 0, ""});
  for (int t = 0; t < tops; ++t) {
    blob.items.push_back({0, 0, 0, -1, 0, kExpandedParent, t, "Folder " + std::to_string(t)});
    for (int c = 0; c < 99; ++c) blob.items.push_back({1, 1, 1, -1, 0, 0, c, "File " + std::to_string(c)});
  }
  blob.pictures = {{PIC_LoadHost | PIC_FormatBitmap, "", "stream1"}, {PIC_LoadHost | PIC_FormatBitmap, "", "stream2"}};
  blob.fonts = {{8, 0, "MS Sans Serif"}};
  blob.style = 0x20001;
  blob.indent = 8;
  std::vector<uint8_t> bytes = outline::writeOutline(blob);
  HSTRING s = HostStrCreate(DWORD(bytes.size() + 1));
  std::copy(bytes.begin(), bytes.end(), HostStrLock(s, nullptr));
  return s;
}

void paint(HWND w) { RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

struct Run {
  double ours = 0, peer = 0, floor = 0;  // seconds per entry
};

double loadOurs(int tops) {
  HSTRING stream = savedOutline(tops);
  HWND parent = makeParent();
  HWND list = makeOutlineList(parent);
  double t0 = now();
  LPVOID root = AmbListLoadOutline(list, stream);
  paint(list);
  double t = now() - t0;
  int listed = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
  if (!root || listed != tops * 100) std::printf("  (load failed: %d entries listed)\n", listed);
  DestroyWindow(parent);
  HostStrFree(stream);
  return t / (tops * 100);
}

double loadPeer(int tops) {
  HWND parent = makeParent();
  HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                              0, 0, 300, 450, parent, nullptr, nullptr, nullptr);
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
  TreeView_SetImageList(tree, images, TVSIL_NORMAL);
  char text[32];
  double t0 = now();
  SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  for (int t = 0; t < tops; ++t) {
    TVINSERTSTRUCTA ins{};
    ins.hParent = TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    wsprintfA(text, "Folder %d", t);
    ins.item.pszText = text;
    ins.item.lParam = t;
    HTREEITEM top = TreeView_InsertItem(tree, &ins);
    ins.hParent = top;
    for (int c = 0; c < 99; ++c) {
      wsprintfA(text, "File %d", c);
      ins.item.iImage = ins.item.iSelectedImage = 1;
      ins.item.lParam = c;
      TreeView_InsertItem(tree, &ins);
    }
    TreeView_Expand(tree, top, TVE_EXPAND);
  }
  SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
  paint(tree);
  double t = now() - t0;
  DestroyWindow(parent);
  ImageList_Destroy(images);
  return t / (tops * 100);
}

double loadFloor(int tops) {
  HWND parent = makeParent();
  HWND list = makeFloorList(parent);
  int n = tops * 100;
  double t0 = now();
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < n; ++i) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(i + 1));
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  paint(list);
  double t = now() - t0;
  DestroyWindow(parent);
  return t / n;
}

} // namespace

int main() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  hostPicture("stream1", 0x0000C0);
  hostPicture("stream2", 0x00C000);
  loadOurs(10);
  loadPeer(10);
  loadFloor(10);
  int tops[2] = {100, 1000};
  Run runs[2];
  for (int k = 0; k < 2; ++k) {
    Run& r = runs[k];
    r = {1e9, 1e9, 1e9};
    for (int round = 0; round < (k == 0 ? 3 : 1); ++round) {
      r.ours = std::min(r.ours, loadOurs(tops[k]));
      r.peer = std::min(r.peer, loadPeer(tops[k]));
      r.floor = std::min(r.floor, loadFloor(tops[k]));
    }
    std::printf("AmbListLoadOutline + paint, N = %d (%d top-level entries of 99 children, expanded)\n",
                tops[k] * 100, tops[k]);
    std::printf("  per entry: ours %.2f us, tree view %.2f us, floor %.2f us\n", r.ours * 1e6, r.peer * 1e6,
                r.floor * 1e6);
    std::printf("  ours / tree view = %.2f (target <= 1); ours / floor = %.2f; floor / tree view = %.2f\n",
                r.ours / r.peer, r.ours / r.floor, r.floor / r.peer);
  }
  std::printf("load per entry, 100,000 over 10,000 = %.2f (target <= 1.2); floor %.2f\n", runs[1].ours / runs[0].ours,
              runs[1].floor / runs[0].floor);
  return 0;
}
