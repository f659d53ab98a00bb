// The header list box against a plain SysListView32 of the same size in the
// same run, for 10,000 and 100,000 rows of 5 text columns in report view,
// both visible:
//  fill    ours: AmbLVInsertItem at the end, AmbLVSetItem per sub-item;
//          peer: LVM_INSERTITEMA, LVM_SETITEMTEXTA (it holds its texts);
//  sort    ours: a click on a header (its sort through the object's rows);
//          peer: LVM_SORTITEMS with the same comparison of its own texts;
//  scroll  a page down (AmbLVScroll / LVM_SCROLL), then UpdateWindow.
// Then 1,000 deletions from the middle and 1,000 insertions at the top,
// per operation: the object's bookkeeping stays O(1) per row, so these do
// not grow with the row count faster than the peer's. Fills and these
// batches run between WM_SETREDRAW FALSE and TRUE (ours: sent to the host
// window), as an application filling that many rows does; the fill's time
// includes the drawing after it.
// Reports ratios; never fails.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "amblv.h"
#include "hostrt.h"

namespace {

constexpr int Columns = 5;
constexpr int Width = 800, Height = 600;

double now() {
  static LARGE_INTEGER f = [] { LARGE_INTEGER x; QueryPerformanceFrequency(&x); return x; }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

// Row r's text in column c: mixed case, so that the comparison has work.
std::string cellText(int r, int c) {
  static const char* words[] = {"alpha", "Bravo", "charlie", "Delta", "echo", "Foxtrot", "golf", "Hotel"};
  unsigned h = unsigned(r) * 2654435761u + unsigned(c) * 40503u;
  char text[48];
  std::snprintf(text, sizeof text, "%s %05u", words[(h >> 7) % 8], (h >> 11) % 100000);
  return text;
}

// The comparison both sides sort with: bytes, ASCII letters folded.
int foldCompare(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y || !x) return int(x) - int(y);
  }
}

struct Phases {
  double fill = 0, sort = 0, scroll = 0, remove = 0, insert = 0;
  double total() const { return fill + sort + scroll; }
};

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// ---- Ours ----------------------------------------------------------------------------

Phases runOurs(int rows) {
  Phases p;
  LONG line = 0;
  HOUTLINE o = HostOutlineFromText("Form frmBench\n"
                                   "  @rect = 0 0 820 640\n"
                                   "  Custom lvBench\n"
                                   "    @class = AK:cListView\n"
                                   "    @rect = 0 0 800 600\n",
                                   &line);
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmBench"), nullptr, HOST_CREATE_RUNTIME, 0);
  ShowWindow(form, SW_SHOW);
  HWND host = HostWindowOfItem(o, HostFindItem(o, 0, "lvBench"));
  CHeaderListBox* lv = AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(host)));
  HWND list = FindWindowExA(host, nullptr, "SysListView32", nullptr);
  AmbLVSetStyle(lv, LVS_REPORT, TRUE);
  for (int c = 0; c < Columns; ++c) {
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    std::string title = "Column " + std::to_string(c);
    col.pszText = const_cast<char*>(title.c_str());
    col.cx = 150;
    SendMessageA(list, LVM_INSERTCOLUMNA, c, LPARAM(&col));
  }
  pump();

  double t0 = now();
  SendMessageA(host, WM_SETREDRAW, FALSE, 0);
  for (int r = 0; r < rows; ++r) {
    LONG at = AmbLVInsertItem(lv, r, cellText(r, 0).c_str(), -1, r);
    for (int c = 1; c < Columns; ++c) AmbLVSetItem(lv, LVIF_TEXT, at, c, cellText(r, c).c_str(), 0, 0);
  }
  SendMessageA(host, WM_SETREDRAW, TRUE, 0);
  UpdateWindow(list);
  p.fill = now() - t0;

  HWND header = HWND(SendMessageA(list, LVM_GETHEADER, 0, 0));
  RECT item;
  SendMessageA(header, HDM_GETITEMRECT, 2, LPARAM(&item));
  LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  t0 = now();
  PostMessageA(header, WM_LBUTTONUP, 0, at);
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  pump();
  UpdateWindow(list);
  p.sort = now() - t0;

  RECT r0;
  SendMessageA(list, LVM_GETITEMRECT, 0, LPARAM(&r0));
  int page = int(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0)) * (r0.bottom - r0.top);
  t0 = now();
  AmbLVScroll(lv, 0, page);
  UpdateWindow(list);
  p.scroll = now() - t0;

  SendMessageA(host, WM_SETREDRAW, FALSE, 0);
  t0 = now();
  for (int i = 0; i < 1000; ++i) AmbLVDeleteItem(lv, AmbLVGetItemCount(lv) / 2);
  p.remove = (now() - t0) / 1000;
  t0 = now();
  for (int i = 0; i < 1000; ++i) {
    AmbLVInsertItem(lv, 0, cellText(i, 0).c_str(), -1, i);
    AmbLVSetItem(lv, LVIF_TEXT, 0, 1, cellText(i, 1).c_str(), 0, 0);
  }
  p.insert = (now() - t0) / 1000;
  SendMessageA(host, WM_SETREDRAW, TRUE, 0);
  DestroyWindow(form);
  HostReleaseApp(o);
  return p;
}

// ---- The peer: a list view holding its own texts -------------------------------------------

LRESULT CALLBACK peerParentProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// The texts of the sort column, which LVM_SORTITEMS's items point to.
std::vector<std::string> g_sortTexts;

int CALLBACK peerCompare(LPARAM a, LPARAM b, LPARAM) {
  return foldCompare(g_sortTexts[size_t(a)].c_str(), g_sortTexts[size_t(b)].c_str());
}

Phases runPeer(int rows) {
  Phases p;
  WNDCLASSA wc{};
  wc.lpfnWndProc = peerParentProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ListViewBenchPeer";
  RegisterClassA(&wc);
  HWND parent = CreateWindowExA(0, "ListViewBenchPeer", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 820, 640,
                                nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS, 0, 0,
                              Width, Height, parent, HMENU(1), nullptr, nullptr);
  for (int c = 0; c < Columns; ++c) {
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    std::string title = "Column " + std::to_string(c);
    col.pszText = const_cast<char*>(title.c_str());
    col.cx = 150;
    SendMessageA(list, LVM_INSERTCOLUMNA, c, LPARAM(&col));
  }
  pump();
  g_sortTexts.clear();
  g_sortTexts.reserve(size_t(rows) + 1000);

  double t0 = now();
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  for (int r = 0; r < rows; ++r) {
    std::string label = cellText(r, 0);
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = r;
    item.pszText = const_cast<char*>(label.c_str());
    item.lParam = r;
    int at = int(SendMessageA(list, LVM_INSERTITEMA, 0, LPARAM(&item)));
    for (int c = 1; c < Columns; ++c) {
      std::string text = cellText(r, c);
      LVITEMA sub = {};
      sub.iSubItem = c;
      sub.pszText = const_cast<char*>(text.c_str());
      SendMessageA(list, LVM_SETITEMTEXTA, at, LPARAM(&sub));
    }
    g_sortTexts.push_back(cellText(r, 2));
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  UpdateWindow(list);
  p.fill = now() - t0;

  t0 = now();
  SendMessageA(list, LVM_SORTITEMS, 0, LPARAM(peerCompare));
  UpdateWindow(list);
  p.sort = now() - t0;

  RECT r0;
  SendMessageA(list, LVM_GETITEMRECT, 0, LPARAM(&r0));
  int page = int(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0)) * (r0.bottom - r0.top);
  t0 = now();
  SendMessageA(list, LVM_SCROLL, 0, page);
  UpdateWindow(list);
  p.scroll = now() - t0;

  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  t0 = now();
  for (int i = 0; i < 1000; ++i)
    SendMessageA(list, LVM_DELETEITEM, SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) / 2, 0);
  p.remove = (now() - t0) / 1000;
  t0 = now();
  for (int i = 0; i < 1000; ++i) {
    std::string label = cellText(i, 0), text = cellText(i, 1);
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.pszText = const_cast<char*>(label.c_str());
    item.lParam = LPARAM(g_sortTexts.size());
    g_sortTexts.push_back(cellText(i, 2));
    SendMessageA(list, LVM_INSERTITEMA, 0, LPARAM(&item));
    LVITEMA sub = {};
    sub.iSubItem = 1;
    sub.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, 0, LPARAM(&sub));
  }
  p.insert = (now() - t0) / 1000;
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  DestroyWindow(parent);
  return p;
}

} // namespace

// Row counts may be given on the command line (two of them) for a quick look.
int main(int argc, char** argv) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  int counts[] = {10000, 100000};
  for (int i = 1; i < argc && i <= 2; ++i) counts[i - 1] = std::atoi(argv[i]);
  double totals[2] = {}, removes[2] = {}, inserts[2] = {};
  for (int k = 0; k < 2; ++k) {
    int n = counts[k];
    Phases peer = runPeer(n);
    Phases ours = runOurs(n);
    std::printf("listview N=%6d: fill %.0f ms vs %.0f ms (ratio %.2f); sort %.0f ms vs %.0f ms (ratio %.2f); "
                "scroll %.1f ms vs %.1f ms (ratio %.2f); total ratio %.2f\n",
                n, ours.fill * 1e3, peer.fill * 1e3, ours.fill / peer.fill, ours.sort * 1e3, peer.sort * 1e3,
                ours.sort / peer.sort, ours.scroll * 1e3, peer.scroll * 1e3, ours.scroll / peer.scroll,
                ours.total() / peer.total());
    std::printf("listview N=%6d: delete from the middle %.1f us vs %.1f us (ratio %.2f); insert at the top "
                "%.1f us vs %.1f us (ratio %.2f)\n",
                n, ours.remove * 1e6, peer.remove * 1e6, ours.remove / peer.remove, ours.insert * 1e6,
                peer.insert * 1e6, ours.insert / peer.insert);
    std::fflush(stdout);
    totals[k] = ours.total() / peer.total();
    removes[k] = ours.remove / peer.remove;
    inserts[k] = ours.insert / peer.insert;
  }
  std::printf("listview: total ratio %.2f at %d and %.2f at %d rows (target <= 1.2, not growing); "
              "middle deletes %.2f -> %.2f, top inserts %.2f -> %.2f\n",
              totals[0], counts[0], totals[1], counts[1], removes[0], removes[1], inserts[0], inserts[1]);
  return 0;
}
