// Paging through a table window whose rows a host callback answers, against
// SysListView32 in owner-data (virtual) mode and against a bare painter of
// the same page over the same row counts: a few hundred pages sampled from
// top to bottom, each scrolled to and painted.
// Also: the peak number of row buffers the table held (cache limit 100 with
// discarding), and flag searches over a million rows with few matches.
// `make bench` runs it twice: in the build's prefix, whose theme draws each
// scroll bar update in about 3 ms (more than the bare painter's whole page),
// and with the argument "classic" in a prefix with themes off, where the
// ratios show what the table itself adds to a page.
#include "gridwin.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kColumns = 5;
constexpr int kPages = 200;
constexpr LONG kCacheLimit = 100;
constexpr int kRounds = 5;

// The process's processor time (user and kernel), not the wall clock: on a
// shared machine the wall clock also counts whoever else runs meanwhile.
double now() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& f) { return (double(f.dwHighDateTime) * 4294967296.0 + f.dwLowDateTime) * 1e-7; };
  return seconds(kernel) + seconds(user);
}

// The wall clock, for the flag searches: too short for the processor
// time's ticks.
double wallNow() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void formatCell(LONG row, int column, char* out, size_t size) {
  static const char* const words[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"};
  switch (column) {
  case 0: std::snprintf(out, size, "%ld", long(row)); break;
  case 1: std::snprintf(out, size, "%s %s", words[row % 6], words[(row / 6) % 6]); break;
  case 2: std::snprintf(out, size, "%ld.%02ld", long(row * 37 % 100000), long(row % 100)); break;
  case 3: std::snprintf(out, size, "2026-%02ld-%02ld", long(row % 12 + 1), long(row % 28 + 1)); break;
  default: std::snprintf(out, size, "note %ld", long(row % 977)); break;
  }
}

// --- the table, with the host's view of its buffers ---------------------------

struct BufferCount {
  long live = 1;  // the scratch row has one from the start
  long peak = 1;
};
BufferCount g_buffers;

LRESULT __stdcall fetchRow(UINT, HWND table, LONG row) {
  char text[64];
  for (int c = 0; c < kColumns; ++c) {
    formatCell(row, c, text, sizeof text);
    SendMessageA(table, TBLM_SETCELLTEXT, c, LPARAM(text));
  }
  g_buffers.peak = std::max(g_buffers.peak, ++g_buffers.live);
  return 1;
}

void __stdcall notified(HWND, UINT code, LONG) {
  if (code == TBLN_ROWDISCARDED) --g_buffers.live;
}

HWND createTable(HWND parent) {
  TableCreateParams p{};
  p.columnCount = kColumns;
  p.viewType = TBL_VIEW_LIST;
  p.createFlags = TBLC_ACTIVATE | TBLC_DISCARD;
  p.rowCacheLimit = kCacheLimit;
  p.displayFlags = TBLD_ROWHEADER;
  p.rowHeaderWidth = 16;
  std::vector<BYTE> record(sizeof p + kColumns * sizeof(ColumnCreateInfo));
  std::memcpy(record.data(), &p, sizeof p);
  for (int i = 0; i < kColumns; ++i) {
    ColumnCreateInfo c{};
    c.title = "Column";
    c.width = 110;
    c.maxDataLength = 40;
    c.columnFlags = TBLCF_VISIBLE;
    std::memcpy(record.data() + sizeof p + i * sizeof c, &c, sizeof c);
  }
  HWND t = CreateWindowExA(0, TBL_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 620, 440, parent, HMENU(1), nullptr,
                           record.data());
  SendMessageA(t, TBLM_SETHOOK, TBLH_FETCHROW, LPARAM(fetchRow));
  SendMessageA(t, TBLM_SETHOOK, TBLH_NOTIFY, LPARAM(notified));
  return t;
}

std::vector<LONG> sampleTops(LONG rows, LONG perPage) {
  std::vector<LONG> tops;
  LONG last = std::max<LONG>(0, rows - perPage);
  for (int k = 0; k < kPages; ++k) tops.push_back(LONG(double(last) * k / (kPages - 1)));
  return tops;
}

double tablePaging(HWND parent, LONG rows, long* peak, LONG* perPage) {
  g_buffers = BufferCount{};
  HWND t = createTable(parent);
  TBLROWPAIR range{0, rows - 1};
  SendMessageA(t, TBLM_SETRANGE, 0, LPARAM(&range));
  RedrawWindow(t, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  *perPage = LONG(SendMessageA(t, TBLM_GETVISIBLEROWCOUNT, 0, 0));
  std::vector<LONG> tops = sampleTops(rows, *perPage);
  double start = now();
  for (LONG top : tops) {
    TBLSCROLLTO to{top, nullptr};
    SendMessageA(t, TBLM_SCROLLTOROW, 1, LPARAM(&to));
    RedrawWindow(t, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  double perPageTime = (now() - start) / tops.size();
  *peak = g_buffers.peak;
  DestroyWindow(t);
  return perPageTime;
}

// --- the peer: a virtual list view ------------------------------------------------

char g_text[64];

LRESULT CALLBACK HostProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NOTIFY) {
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(lp);
    if (info->hdr.code == LVN_GETDISPINFOA && (info->item.mask & LVIF_TEXT)) {
      formatCell(info->item.iItem, info->item.iSubItem, g_text, sizeof g_text);
      lstrcpynA(info->item.pszText, g_text, info->item.cchTextMax);
      return 0;
    }
  }
  return DefWindowProcA(w, msg, wp, lp);
}

double listViewPaging(HWND parent, LONG rows, LONG perPage) {
  HWND lv = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 0, 0, 620, 440,
                            parent, HMENU(2), nullptr, nullptr);
  for (int i = 0; i < kColumns; ++i) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 110;
    col.pszText = const_cast<char*>("Column");
    SendMessageA(lv, LVM_INSERTCOLUMNA, i, LPARAM(&col));
  }
  SendMessageA(lv, LVM_SETITEMCOUNT, rows, LVSICF_NOINVALIDATEALL);
  UpdateWindow(lv);
  RECT item{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(lv, LVM_GETITEMRECT, 0, LPARAM(&item));
  int height = std::max<int>(1, item.bottom - item.top);
  std::vector<LONG> tops = sampleTops(rows, perPage);
  double start = now();
  for (LONG top : tops) {
    LONG current = LONG(SendMessageA(lv, LVM_GETTOPINDEX, 0, 0));
    SendMessageA(lv, LVM_SCROLL, 0, (top - current) * height);
    UpdateWindow(lv);
  }
  double perPageTime = (now() - start) / tops.size();
  DestroyWindow(lv);
  return perPageTime;
}

// --- the peer: a bare painter ------------------------------------------------------
// A plain window the size of the table's list pane whose WM_PAINT draws
// what a table page shows and nothing else: the background, the title row,
// each row's header, its cell texts formatted by the bench's own formatter
// (the host's work in the table's fetch callback) and drawn clipped to the
// same rectangles, and the grid lines.

struct BarePage {
  LONG top = 0, rows = 0;
  int rowHeight = 0, titleHeight = 0, headerWidth = 0, halfChar = 0, charHeight = 0;
  HFONT font = nullptr;
};
BarePage g_bare;

void drawClipped(HDC dc, const RECT& cell, const char* text, int y) {
  RECT r{cell.left + g_bare.halfChar, cell.top, cell.right - g_bare.halfChar / 2, cell.bottom};
  ExtTextOutA(dc, r.left, y, ETO_CLIPPED, &r, text, int(std::strlen(text)), nullptr);
}

void paintBarePage(HWND w, HDC dc) {
  RECT client;
  GetClientRect(w, &client);
  HGDIOBJ oldFont = SelectObject(dc, g_bare.font ? HGDIOBJ(g_bare.font) : GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  HPEN grid = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
  HGDIOBJ oldPen = SelectObject(dc, grid);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  const int textOffset = (g_bare.rowHeight - g_bare.charHeight) / 2;
  RECT title{0, 0, client.right, g_bare.titleHeight};
  FillRect(dc, &title, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int c = 0, x = g_bare.headerWidth; c < kColumns; ++c, x += 110) {
    RECT cell{x, 0, x + 110, g_bare.titleHeight};
    DrawEdge(dc, &cell, EDGE_RAISED, BF_RECT);
    drawClipped(dc, cell, "Column", textOffset);
  }
  char text[kColumns][64];
  for (LONG row = g_bare.top, y = g_bare.titleHeight; row < g_bare.rows && y < client.bottom;
       ++row, y += g_bare.rowHeight) {
    for (int c = 0; c < kColumns; ++c) formatCell(row, c, text[c], sizeof text[c]);
    RECT header{0, y, g_bare.headerWidth, y + g_bare.rowHeight};
    FillRect(dc, &header, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &header, EDGE_RAISED, BF_RECT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    for (int c = 0, x = g_bare.headerWidth; c < kColumns; ++c, x += 110) {
      RECT cell{x, y, x + 110, y + g_bare.rowHeight};
      drawClipped(dc, cell, text[c], y + textOffset);
      MoveToEx(dc, cell.right - 1, y, nullptr);
      LineTo(dc, cell.right - 1, cell.bottom);
    }
    MoveToEx(dc, 0, y + g_bare.rowHeight - 1, nullptr);
    LineTo(dc, client.right, y + g_bare.rowHeight - 1);
  }
  SelectObject(dc, oldPen);
  DeleteObject(grid);
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK BareProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_PAINT) return DefWindowProcA(w, msg, wp, lp);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  paintBarePage(w, dc);
  EndPaint(w, &ps);
  return 0;
}

// The table's list pane: the child of its scrolling container that is not
// a scroll bar.
HWND listPane(HWND table) {
  for (HWND c = GetWindow(table, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!(GetWindowLongA(c, GWL_STYLE) & WS_VSCROLL)) continue;
    char cls[32];
    for (HWND p = GetWindow(c, GW_CHILD); p; p = GetWindow(p, GW_HWNDNEXT))
      if (GetClassNameA(p, cls, sizeof cls) && lstrcmpiA(cls, "scrollbar") != 0) return p;
  }
  return nullptr;
}

// Takes the geometry of the table's page: pane size, row and title height,
// row header width, font.
SIZE measureTable(HWND parent, LONG rows) {
  HWND t = createTable(parent);
  TBLROWPAIR range{0, rows - 1};
  SendMessageA(t, TBLM_SETRANGE, 0, LPARAM(&range));
  TBLMETRICS m{};
  SendMessageA(t, TBLM_GETMETRICS, 0, LPARAM(&m));
  RECT pane{0, 0, 0, 0};
  if (HWND p = listPane(t)) GetClientRect(p, &pane);
  g_bare.rows = rows;
  g_bare.rowHeight = m.rowHeight;
  g_bare.titleHeight = m.rowHeight;
  g_bare.halfChar = m.halfCharWidth;
  g_bare.charHeight = m.charHeight;
  g_bare.headerWidth = LONG(SendMessageA(t, TBLM_GETROWHEADERWIDTH, 0, 0));
  g_bare.font = HFONT(SendMessageA(t, WM_GETFONT, 0, 0));
  DestroyWindow(t);
  return SIZE{pane.right, pane.bottom};
}

// With `scrollBar`, the painter also shows where the page is with a
// vertical scroll bar beside the same client area, set on every page as the
// table sets its own.
double barePaging(HWND parent, LONG rows, LONG perPage, bool scrollBar) {
  SIZE size = measureTable(parent, rows);
  DWORD style = WS_CHILD | WS_VISIBLE | (scrollBar ? WS_VSCROLL : 0);
  int width = size.cx + (scrollBar ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  HWND w = CreateWindowExA(0, "GridBenchBare", "", style, 0, 0, width, size.cy, parent, HMENU(3), nullptr, nullptr);
  UpdateWindow(w);
  std::vector<LONG> tops = sampleTops(rows, perPage);
  double start = now();
  for (LONG top : tops) {
    g_bare.top = top;
    if (scrollBar) {
      SCROLLINFO bar{sizeof bar, SIF_ALL | SIF_DISABLENOSCROLL, 0, int(rows - 1), UINT(perPage), int(top), 0};
      SetScrollInfo(w, SB_VERT, &bar, TRUE);
    }
    InvalidateRect(w, nullptr, FALSE);
    UpdateWindow(w);
  }
  double perPageTime = (now() - start) / tops.size();
  DestroyWindow(w);
  return perPageTime;
}

// --- flag searches ------------------------------------------------------------------

void flagSearches(HWND parent) {
  const LONG rows = 1000000;
  HWND t = createTable(parent);
  TBLROWPAIR range{0, rows - 1};
  SendMessageA(t, TBLM_SETRANGE, 0, LPARAM(&range));
  // Slots for every row (as after paging through the whole table), ten of
  // them selected.
  TBLSETROWFLAGS set{rows - 1, 1};
  SendMessageA(t, TBLM_SETROWFLAGS, TBL_ROW_KEEPSELECTION, LPARAM(&set));
  SendMessageA(t, TBLM_SETROWFLAGS, TBL_ROW_KEEPSELECTION, LPARAM(&(set = {rows - 1, 0})));
  for (LONG k = 0; k < 10; ++k) {
    set = {k * 99991 + 17, 1};
    SendMessageA(t, TBLM_SETROWFLAGS, TBL_ROW_SELECTED, LPARAM(&set));
  }
  const int rounds = 200;
  double start = wallNow();
  int found = 0;
  for (int r = 0; r < rounds; ++r) {
    TBLFINDROW f{TBL_ROW_NONE, TBL_ROW_SELECTED, 0};
    while (SendMessageA(t, TBLM_FINDNEXTROW, 0, LPARAM(&f))) ++found;
  }
  double ours = (wallNow() - start) / (rounds * 11.0);
  DestroyWindow(t);

  // Peer: a linear scan of a flag array of the same size.
  std::vector<WORD> flags(rows);
  for (LONG k = 0; k < 10; ++k) flags[k * 99991 + 17] = TBL_ROW_SELECTED;
  start = wallNow();
  long peerFound = 0;
  for (int r = 0; r < 20; ++r)
    for (LONG i = 0; i < rows; ++i) peerFound += (flags[i] & TBL_ROW_SELECTED) != 0;
  double peer = (wallNow() - start) / (20 * 11.0);
  // The peer's count is printed so the optimiser cannot drop its loop.
  std::printf("  flag search over 1,000,000 rows, 10 selected: %.2f us a search (%d found in %d rounds); "
              "a linear scan of a flag array (%ld found) takes %.0fx as long\n",
              ours * 1e6, found, rounds, peerFound, peer / ours);
}

} // namespace

int main(int argc, char** argv) {
  bool classic = argc > 1 && std::strcmp(argv[1], "classic") == 0;
  HMODULE dll = LoadLibraryA("gridwin.dll");
  if (!dll) {
    std::printf("gridwin: could not load gridwin.dll\n");
    return 0;
  }
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.lpszClassName = "GridBenchHost";
  RegisterClassA(&wc);
  HWND host = CreateWindowExA(0, "GridBenchHost", "bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 660, 500,
                              nullptr, nullptr, nullptr, nullptr);
  ShowWindow(host, SW_SHOW);

  wc.lpfnWndProc = BareProc;
  wc.lpszClassName = "GridBenchBare";
  RegisterClassA(&wc);

  std::printf("gridwin: %d pages sampled top to bottom, scrolled to and painted; cache limit %ld with discarding; "
              "processor time, medians of %d rounds; %s\n",
              kPages, long(kCacheLimit), kRounds,
              classic ? "classic scroll bars (themes off)" : "the prefix's themed scroll bars");
  double ours[2], peer[2], bare[2], bareBar[2];
  const LONG counts[2] = {10000, 1000000};
  for (int i = 0; i < 2; ++i) {
    long peak = 0;
    LONG perPage = 0;
    std::vector<double> t, l, b, bb;
    // They alternate round by round, so a busy moment hits them alike.
    for (int round = 0; round < kRounds; ++round) {
      t.push_back(tablePaging(host, counts[i], &peak, &perPage));
      l.push_back(listViewPaging(host, counts[i], perPage));
      b.push_back(barePaging(host, counts[i], perPage, false));
      bb.push_back(barePaging(host, counts[i], perPage, true));
    }
    ours[i] = median(t);
    peer[i] = median(l);
    bare[i] = median(b);
    bareBar[i] = median(bb);
    std::printf("  %7ld rows: table %.2f ms a page, SysListView32 (owner data) %.2f ms a page, ratio %.2f; "
                "peak row buffers %ld (limit %ld + %ld rows a page)\n",
                long(counts[i]), ours[i] * 1e3, peer[i] * 1e3, ours[i] / peer[i], peak, long(kCacheLimit),
                long(perPage));
    std::printf("  %7ld rows: bare painter %.2f ms a page, table / bare painter %.2fx (target at most 1.5); with "
                "the scroll bar set on each page as the table does %.2f ms a page, table / that %.2fx\n",
                long(counts[i]), bare[i] * 1e3, ours[i] / bare[i], bareBar[i] * 1e3, ours[i] / bareBar[i]);
  }
  std::printf("  table at 1,000,000 rows / at 10,000 rows: %.2fx (target at most 1.2)\n", ours[1] / ours[0]);
  std::printf("  table at 10,000 rows / list view at 10,000 rows: %.2fx (target at most 1)\n", ours[0] / peer[0]);
  std::printf("  list view at 1,000,000 rows / at 10,000 rows: %.2fx\n", peer[1] / peer[0]);
  if (!classic) flagSearches(host);
  DestroyWindow(host);
  FreeLibrary(dll);
  return 0;
}
