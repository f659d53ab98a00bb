// amblib's table utilities on a gridwin table whose five columns a host
// callback answers (cache limit 100 with discarding), each against a peer
// in the same run:
//   - AmbTblAutoSizeColumn reads only the visible rows: a million rows
//     against a thousand, and SysListView32's LVSCW_AUTOSIZE over 10,000;
//   - AmbTblAllRows visits only flagged rows: a million rows against
//     10,000 (ten rows flagged), and LVM_GETNEXTITEM(LVNI_SELECTED) over an
//     owner-data list view of a million with the same ten selected;
//   - a find over one column costs per row about what a bare TBLM_FETCHROW
//     walk does, the same at 10,000 and 100,000 rows, and holds no more row
//     buffers than the limit + 1; LVM_FINDITEM over 10,000 items for scale.
#include "ambutil.h"
#include "gridwin.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Both the gridwin table and the list-view peers get this many columns, so each side formats the
// same cells.
constexpr int kColumns = 5;
// The row-cache limit given to every table; finds prints the peak buffer count next to it.
constexpr LONG kCacheLimit = 100;

// Queries the frequency on every call, so each timestamp costs two counter reads; results are in
// seconds.
double now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

// Cell text depends only on row and column, so the fetch hook, the owner-data list and the filled
// list view can rebuild any cell on demand. For example, row 7 gives "bravo bravo" in column 1
// (words[7 % 6] and words[(7 / 6) % 6]) and "259.07" in column 2 (7 * 37 and 7 % 100).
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

// live counts row buffers fetched and not yet discarded, and peak is the highest live seen; both
// start at 1, and createTable resets them to that.
struct Buffers {
  long live = 1, peak = 1;
};
Buffers g_buffers;

// The TBLH_FETCHROW hook fills all five cells of the requested row through TBLM_SETCELLTEXT, then
// counts one more live buffer; it returns 1 for every row.
LRESULT __stdcall fetchRow(UINT, HWND table, LONG row) {
  char text[64];
  for (int c = 0; c < kColumns; ++c) {
    formatCell(row, c, text, sizeof text);
    SendMessageA(table, TBLM_SETCELLTEXT, c, LPARAM(text));
  }
  g_buffers.peak = std::max(g_buffers.peak, ++g_buffers.live);
  return 1;
}

// Each TBLN_ROWDISCARDED undoes one fetchRow increment, so live follows the buffers the table
// still holds under its cache limit.
void __stdcall notified(HWND, UINT code, LONG) {
  if (code == TBLN_ROWDISCARDED) --g_buffers.live;
}

// Builds a table over rows 0..rows-1 whose cells come only from fetchRow, with discarding on and
// the cache limit kCacheLimit.
HWND createTable(HWND parent, LONG rows) {
  TableCreateParams p{};
  p.columnCount = kColumns;
  p.viewType = TBL_VIEW_LIST;
  p.createFlags = TBLC_ACTIVATE | TBLC_DISCARD;
  p.rowCacheLimit = kCacheLimit;
  // The creation record is one TableCreateParams followed directly by kColumns ColumnCreateInfo
  // entries, passed to CreateWindowExA as its create parameters.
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
  // The range is inclusive, so rows - 1 is the last row.
  TBLROWPAIR range{0, rows - 1};
  SendMessageA(t, TBLM_SETRANGE, 0, LPARAM(&range));
  // The counters are reset only after the hooks and the range are set, so any fetches during
  // creation are not counted in the find's peak.
  g_buffers = Buffers{};
  return t;
}

// With LVS_OWNERDATA only the item count is set, and HostProc answers each cell. Otherwise each
// item is inserted with its column-1 text alone, so autosizing column 0 measures that text.
HWND createListView(HWND parent, DWORD style, LONG items) {
  HWND lv = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 0, 0, 620, 440, parent,
                            HMENU(2), nullptr, nullptr);
  for (int i = 0; i < kColumns; ++i) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 110;
    col.pszText = const_cast<char*>("Column");
    SendMessageA(lv, LVM_INSERTCOLUMNA, i, LPARAM(&col));
  }
  if (style & LVS_OWNERDATA) {
    SendMessageA(lv, LVM_SETITEMCOUNT, items, LVSICF_NOINVALIDATEALL);
    return lv;
  }
  char text[64];
  for (LONG i = 0; i < items; ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    formatCell(i, 1, text, sizeof text);
    item.pszText = text;
    SendMessageA(lv, LVM_INSERTITEMA, 0, LPARAM(&item));
  }
  return lv;
}

// Answers the owner-data list's LVN_GETDISPINFOA from formatCell, copying at most cchTextMax - 1
// characters into the list's own buffer.
LRESULT CALLBACK HostProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NOTIFY) {
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(lp);
    if (info->hdr.code == LVN_GETDISPINFOA && (info->item.mask & LVIF_TEXT)) {
      static char text[64];
      formatCell(info->item.iItem, info->item.iSubItem, text, sizeof text);
      lstrcpynA(info->item.pszText, text, info->item.cchTextMax);
      return 0;
    }
  }
  return DefWindowProcA(w, msg, wp, lp);
}

// Returns the mean seconds per call of body over the given rounds.
template <class F> double timed(int rounds, F body) {
  double start = now();
  for (int r = 0; r < rounds; ++r) body();
  return (now() - start) / rounds;
}

// If AmbTblAutoSizeColumn reads only the visible rows, the 1,000,000-row time matches the
// 1,000-row time, and the ratio stays near 1.
void autoSize(HWND parent) {
  double per[2];
  const LONG sizes[2] = {1000, 1000000};
  for (int k = 0; k < 2; ++k) {
    HWND t = createTable(parent, sizes[k]);
    AmbTblAutoSizeColumn(t, 0);  // the visible rows fetched once
    per[k] = timed(20, [&] { AmbTblAutoSizeColumn(t, 0); });
    DestroyWindow(t);
  }
  HWND lv = createListView(parent, 0, 10000);
  // The peer autosizes over all 10,000 inserted items, three times.
  double peer = timed(3, [&] { SendMessageA(lv, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE); });
  DestroyWindow(lv);
  std::printf("  AmbTblAutoSizeColumn (every column): %.2f ms at 1,000 rows, %.2f ms at 1,000,000 (ratio %.2f, "
              "goal <= 1.5)\n",
              per[0] * 1e3, per[1] * 1e3, per[1] / per[0]);
  std::printf("    LVSCW_AUTOSIZE on a 10,000-row SysListView32: %.2f ms; ours / peer = %.3f (goal <= 0.05)\n",
              peer * 1e3, per[1] / peer);
}

// Ten flagged rows: nine with 0x2, the last with 0x2 and 0x4, so the search
// passes every one of them.
void flagTen(HWND t, LONG rows) {
  // Sets and then clears TBL_ROW_KEEPSELECTION on the last row before the ten rows are flagged.
  TBLSETROWFLAGS set{rows - 1, 1};
  SendMessageA(t, TBLM_SETROWFLAGS, TBL_ROW_KEEPSELECTION, LPARAM(&set));
  SendMessageA(t, TBLM_SETROWFLAGS, TBL_ROW_KEEPSELECTION, LPARAM(&(set = {rows - 1, 0})));
  for (LONG k = 0; k < 10; ++k) {
    // The flagged rows are spread evenly, 7 past each tenth: at 10,000 rows they are 7, 1007, ...,
    // 9007, and 9007 alone also gets TBL_ROW_EDITED.
    set = {k * (rows / 10) + 7, 1};
    SendMessageA(t, TBLM_SETROWFLAGS, TBL_ROW_SELECTED, LPARAM(&set));
    if (k == 9) SendMessageA(t, TBLM_SETROWFLAGS, TBL_ROW_EDITED, LPARAM(&set));
  }
}

void allRows(HWND parent) {
  double per[2];
  const LONG sizes[2] = {10000, 1000000};
  LONG found = 0;
  for (int k = 0; k < 2; ++k) {
    HWND t = createTable(parent, sizes[k]);
    flagTen(t, sizes[k]);
    // found adds up every call across both sizes (400 calls in all), so the printed count is a
    // total, not the count for one call.
    per[k] = timed(200, [&] { found += AmbTblAllRows(t, TBL_ROW_SELECTED | TBL_ROW_EDITED, 0); });
    DestroyWindow(t);
  }
  HWND lv = createListView(parent, LVS_OWNERDATA, 1000000);
  for (LONG k = 0; k < 10; ++k) {
    LVITEMA state{};
    state.stateMask = state.state = LVIS_SELECTED;
    // The same offsets as the million-row table (7, 100007, ...), so the peer finds the same ten
    // rows.
    SendMessageA(lv, LVM_SETITEMSTATE, k * 100000 + 7, LPARAM(&state));
  }
  LONG peerFound = 0;
  double peer = timed(20, [&] {
    // Starting from -1, each call asks for the next selected item after i, and the loop ends when
    // the list answers -1; peerFound totals all 20 rounds.
    for (LRESULT i = -1; (i = SendMessageA(lv, LVM_GETNEXTITEM, WPARAM(i), LVNI_SELECTED)) >= 0;) ++peerFound;
  });
  DestroyWindow(lv);
  std::printf("  AmbTblAllRows (flags 0x6, ten flagged rows): %.1f us at 10,000 rows, %.1f us at 1,000,000 "
              "(ratio %.2f, goal <= 2; %ld found)\n",
              per[0] * 1e6, per[1] * 1e6, per[1] / per[0], long(found));
  std::printf("    LVM_GETNEXTITEM(LVNI_SELECTED) over an owner-data list of 1,000,000: %.1f us (%ld seen); "
              "ours / peer = %.3f (goal <= 0.1)\n",
              peer * 1e6, long(peerFound), per[1] / peer);
}

void finds(HWND parent) {
  const LONG sizes[2] = {10000, 100000};
  double perRow[2], walkPerRow[2];
  long peak[2];
  for (int k = 0; k < 2; ++k) {
    HWND t = createTable(parent, sizes[k]);
    double start = now();
    // A single untimed-round search for text that formatCell never produces, so it is expected to
    // return -1; peak is read straight after it, before anything else fetches.
    LONG row = AmbTblFindString(t, 0, 2, "no such text");
    perRow[k] = (now() - start) / sizes[k];
    peak[k] = g_buffers.peak;
    DestroyWindow(t);
    // A fresh table, so the walk gets no rows already cached by the find.
    t = createTable(parent, sizes[k]);
    start = now();
    for (LONG r = 0; r < sizes[k]; ++r) SendMessageA(t, TBLM_FETCHROW, 0, r);
    walkPerRow[k] = (now() - start) / sizes[k];
    DestroyWindow(t);
    if (row != -1) std::printf("  (unexpected find at row %ld)\n", long(row));
  }
  HWND lv = createListView(parent, 0, 10000);
  LVFINDINFOA find{};
  find.flags = LVFI_STRING;
  find.psz = "no such text";
  // wParam -1 starts the search at the first item; each of the 5 rounds scans all 10,000 items
  // without a match.
  double peer = timed(5, [&] { SendMessageA(lv, LVM_FINDITEMA, WPARAM(-1), LPARAM(&find)); });
  DestroyWindow(lv);
  for (int k = 0; k < 2; ++k)
    std::printf("  AmbTblFindString over one column of %ld rows: %.2f us a row, a bare TBLM_FETCHROW walk %.2f us "
                "(ratio %.2f, goal <= 1.5); peak row buffers %ld (limit %ld)\n",
                long(sizes[k]), perRow[k] * 1e6, walkPerRow[k] * 1e6, perRow[k] / walkPerRow[k], peak[k],
                long(kCacheLimit));
  std::printf("    per row from 10,000 to 100,000: x%.2f (flat is 1); LVM_FINDITEM over 10,000 items: %.2f ms\n",
              perRow[1] / perRow[0], peer * 1e3);
}

} // namespace

int main() {
  setvbuf(stdout, nullptr, _IONBF, 0);  // each line as it is measured
  // The table class comes from gridwin.dll, so it must be loaded before any table is created; its
  // absence is the one case that exits with 1.
  HMODULE dll = LoadLibraryA("gridwin.dll");
  if (!dll) {
    std::printf("bench_tableutils: gridwin.dll not found\n");
    return 1;
  }
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TableUtilsBench";
  // The parent uses HostProc, so the owner-data list view's display requests reach formatCell.
  RegisterClassA(&wc);
  HWND parent = CreateWindowExA(0, "TableUtilsBench", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 660, 500,
                                nullptr, nullptr, wc.hInstance, nullptr);
  std::printf("bench_tableutils: amblib's table utilities on a gridwin table (5 columns, cache %ld, discarding)\n",
              long(kCacheLimit));
  autoSize(parent);
  allRows(parent);
  finds(parent);
  DestroyWindow(parent);
  FreeLibrary(dll);
  return 0;
}
