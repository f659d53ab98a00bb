// The table window: a "Halvik:Table" on the form shows the CUSTOMERS of the
// sample database, each row fetched from SQLite (through dbclient) only when
// the table asks for it. Without the database it shows a generated data set.
#include "dbclient.h"
#include "gridwin.h"
#include "tour.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Source {
  DbcCursor cursor = 0;
  int fetches = 0;
};
// A single global, because the fetch hook is handed only a code, the table and a row, with no
// pointer of its own. A cursor of 0 makes fetchRow use the generated rows. `fetches` counts every
// call to the hook. Both tours reset it to Source{} when they end, so the next step starts with no
// cursor and a count of zero.
Source g_source;

// Reads result column i of the row last fetched on the cursor; callers number columns from 1. The
// buffer starts empty, so a read that fails gives "".
std::string cellOf(DbcCursor c, int i) {
  char text[256] = "";
  DbcGetColumn(c, i, text, sizeof text, nullptr);
  return text;
}

// Slot 9: the table wants `row`; set the context row's cells, answer 1 (or
// 2: no such row).
// Split rows (from TBL_SPLIT_ROW_BASE) show the first customers again.
LRESULT __stdcall fetchRow(UINT, HWND table, LONG row) {
  // Counted before any early return, so a lookup that fails still counts toward the check in
  // tour().
  ++g_source.fetches;
  // A split-pane row arrives as TBL_SPLIT_ROW_BASE + k. Subtracting the base gives k, so the ten
  // pinned rows that tourInput sets become rows 0 to 9 here.
  if (row < 0) row -= TBL_SPLIT_ROW_BASE;
  std::string cells[5];
  if (g_source.cursor) {
    char sql[128];
    // Rows start at 0 and IDs start at 1, so row 1204 asks for ID 1205. The statement is compiled
    // again for every row.
    std::snprintf(sql, sizeof sql, "SELECT ID, NAME, CITY, BALANCE, SINCE FROM CUSTOMERS WHERE ID = %ld",
                  long(row) + 1);
    // A nonzero result from compile or execute, or a fetch other than DBC_OK, answers 2. This also
    // covers an ID with no customer, so the table treats the row as absent.
    if (DbcCompile(g_source.cursor, sql) || DbcExecute(g_source.cursor) || DbcFetch(g_source.cursor) != DBC_OK)
      return 2;
    // Result columns 1 to 5 fill cells 0 to 4, in the column order of the SELECT.
    for (int i = 0; i < 5; ++i) cells[i] = cellOf(g_source.cursor, i + 1);
  } else {
    // Each value is derived from the row alone, so repainting a row shows the same text. For row
    // 1204 the cells are "1205", "Ann Adler" (1204 % 4 = 0), "Turin" (1204 % 5 = 4), "3447.600000"
    // (9534476 % 100000 = 34476, divided by 10), and "2001-01-08" (1204 % 9 + 1 = 8).
    static const char* const names[] = {"Ann Adler", "Bruno Berg", "Chloe Costa", "Dario Dietz"};
    static const char* const cities[] = {"Basel", "Lyon", "Porto", "Graz", "Turin"};
    cells[0] = std::to_string(row + 1);
    cells[1] = names[row % 4];
    cells[2] = cities[row % 5];
    cells[3] = std::to_string((row * 7919) % 100000 / 10.0);
    // row % 9 + 1 runs from 1 to 9, so the day always has two digits after the "0".
    cells[4] = "2001-01-0" + std::to_string(row % 9 + 1);
  }
  // Cell indexes 0 to 4 are the columns in the order createRecord lists them.
  for (int i = 0; i < 5; ++i) SendMessageA(table, TBLM_SETCELLTEXT, i, LPARAM(cells[i].c_str()));
  return 1;
}

// Builds the creation block passed as CreateWindowExA's last argument: one TableCreateParams
// followed directly by one ColumnCreateInfo per column, laid out by memcpy. columnCount must equal
// the number of entries appended after it.
std::vector<BYTE> createRecord() {
  // Widths are pane pixels; edgeOf adds them to find column borders. `length` becomes each
  // column's maxDataLength.
  static const struct { const char* title; LONG width, length; } cols[] = {
      {"Id", 50, 10}, {"Customer", 150, 40}, {"City", 90, 20}, {"Balance", 70, 12}, {"Since", 110, 10}};
  TableCreateParams p{};
  p.columnCount = 5;
  p.viewType = TBL_VIEW_LIST;
  p.createFlags = TBLC_ACTIVATE | TBLC_DISCARD;
  p.rowCacheLimit = 100;
  p.displayFlags = TBLD_ROWHEADER;
  p.rowHeaderWidth = 16;
  p.font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
  // Sized for exactly five column entries, to match columnCount.
  std::vector<BYTE> record(sizeof p + 5 * sizeof(ColumnCreateInfo));
  std::memcpy(record.data(), &p, sizeof p);
  for (int i = 0; i < 5; ++i) {
    ColumnCreateInfo c{};
    c.title = cols[i].title;
    c.width = cols[i].width;
    c.maxDataLength = cols[i].length;
    c.columnFlags = TBLCF_VISIBLE | TBLCF_EDITABLE;
    std::memcpy(record.data() + sizeof p + i * sizeof c, &c, sizeof c);
  }
  return record;
}

// Loads the DLL, picks the row source, then builds the table. The fetch hook is set before the
// range and any scrolling, so every row the table asks for goes through fetchRow. Teardown runs in
// reverse order.
void tour(Tour& t) {
  HMODULE dll = LoadLibraryA("gridwin.dll");
  t.check(dll != nullptr, "gridwin.dll loaded");
  if (!dll) return;
  const std::string& file = t.database;
  // The database is used only if every step succeeds and the count reads exactly "5000", which
  // matches the range 0 to 4999 set below. Any other count falls back to the generated set.
  bool fromDatabase = DbcConnect(file.c_str(), &g_source.cursor) == DBC_OK &&
                      DbcCompile(g_source.cursor, "SELECT COUNT(*) FROM CUSTOMERS") == DBC_OK &&
                      DbcExecute(g_source.cursor) == DBC_OK && DbcFetch(g_source.cursor) == DBC_OK &&
                      cellOf(g_source.cursor, 1) == "5000";
  // On fallback a cursor that was opened is closed, and then cleared so fetchRow takes the
  // generated branch.
  if (!fromDatabase && g_source.cursor) DbcDisconnect(g_source.cursor);
  if (!fromDatabase) g_source.cursor = 0;
  // The temporary string lives until the end of the full expression, so its c_str() stays valid
  // for the report call.
  t.report("rows come from %s", fromDatabase ? ("CUSTOMERS in " + t.database + " (dbclient)").c_str() : "a generated data set");

  std::vector<BYTE> record = createRecord();
  HWND table = CreateWindowExA(WS_EX_CLIENTEDGE, TBL_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 620, 400, t.form,
                               HMENU(100), t.instance, record.data());
  t.check(table != nullptr, "table window created with 5 columns");
  if (!table) return;
  SendMessageA(table, TBLM_SETHOOK, TBLH_FETCHROW, LPARAM(fetchRow));
  // 5000 rows, 0 to 4999, which are IDs 1 to 5000 in the database branch.
  TBLROWPAIR range{0, 4999};
  SendMessageA(table, TBLM_SETRANGE, 0, LPARAM(&range));
  TBLSCROLLTO to{1200, nullptr};
  SendMessageA(table, TBLM_SCROLLTOROW, 1, LPARAM(&to));
  // The focus row, the selected rows and the context row all lie just past row 1200, so they show
  // on the first screen after the scroll.
  SendMessageA(table, TBLM_SETFOCUSROW, 0, 1203);
  for (LONG row : {1201, 1202, 1205}) {
    TBLSETROWFLAGS sel{row, 1};
    SendMessageA(table, TBLM_SETROWFLAGS, TBL_ROW_SELECTED, LPARAM(&sel));
  }
  SendMessageA(table, TBLM_SETCONTEXTROW, 0, 1204);
  // This explicit fetch also runs fetchRow and adds to `fetches`; the bound below leaves room for
  // it.
  SendMessageA(table, TBLM_FETCHROW, 0, 1204);
  // Column 3 is Balance; its own column window takes the red cell colour.
  SendMessageA(HWND(SendMessageA(table, TBLM_GETCOLUMNWINDOW, 3, 0)), TBLM_SETCELLCOLOR, 0, RGB(200, 0, 0));
  // Customer shrinks from 150 to 70 pixels.
  SendMessageA(table, TBLM_SETWIDTH, 1, 70);  // names now get cut off
  t.screenshot(t.form, "gridwin");
  LRESULT visible = SendMessageA(table, TBLM_GETVISIBLEROWCOUNT, 0, 0);
  // The upper bound of visible + 2 checks that painting fetched only what it showed, not the whole
  // range.
  t.check(g_source.fetches > 0 && g_source.fetches <= visible + 2, "painting fetched %d rows for %ld visible rows",
          g_source.fetches, long(visible));

  char text[64] = "";
  // Row 4999 is well off screen. The check below also requires the context row to still be 1204
  // after this read.
  TBLCELLTEXT read{4999, 1, text, sizeof text};
  SendMessageA(table, TBLM_GETROWCELLTEXT, 0, LPARAM(&read));
  t.check(text[0] != 0 && SendMessageA(table, TBLM_GETCONTEXTROW, 0, 0) == 1204,
          "last row's customer read back: \"%s\" (context row kept)", text);
  // Rows 0, 50, …, 4950 give 100 scroll targets. RDW_UPDATENOW paints inside the loop, so each
  // page's fetches happen before the next scroll.
  for (LONG row = 0; row < 5000; row += 50) {
    to.row = row;
    SendMessageA(table, TBLM_SCROLLTOROW, 1, LPARAM(&to));
    RedrawWindow(table, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  t.report("paged through 100 pages: %d fetches", g_source.fetches);
  // The table is destroyed before the cursor closes, so no later fetch can reach a closed cursor.
  // The DLL is freed last, after the window that uses its code is gone.
  DestroyWindow(table);
  if (g_source.cursor) DbcDisconnect(g_source.cursor);
  g_source = Source{};
  FreeLibrary(dll);
}

TourStep step("40-gridwin", "Table window filled on demand", tour);

// --- the same table worked by mouse and keyboard --------------------------------

std::vector<UINT> g_notes;
// Records every notification code in order. heard() only asks whether a code occurred, so g_notes
// is cleared before each gesture.
void __stdcall noted(HWND, UINT code, LONG) { g_notes.push_back(code); }
bool heard(UINT code) { return std::find(g_notes.begin(), g_notes.end(), code) != g_notes.end(); }

// What a user's hand does: the button held while the mouse moves, as the
// system would report it to the table's list pane.
struct Hand {
  HWND pane;
  void buttons(bool left, bool shift = false, bool ctrl = false) {
    BYTE keys[256];
    GetKeyboardState(keys);
    // 0x80 is the "key down" bit in a keyboard-state entry.
    keys[VK_LBUTTON] = left ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  // A press, four moves at quarter steps, then a release. For example, from (216, 9) to (276, 9)
  // the moves land at x 231, 246, 261 and 276. The button is shown as up before WM_LBUTTONUP
  // arrives.
  void drag(POINT from, POINT to) {
    buttons(true);
    SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int i = 1; i <= 4; ++i)
      SendMessageA(pane, WM_MOUSEMOVE, MK_LBUTTON,
                   MAKELPARAM(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4));
    buttons(false);
    SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  }
  void click(POINT at, bool shift = false, bool ctrl = false) {
    buttons(true, shift, ctrl);
    // Shift and Ctrl appear both in the key state and in the message flags, so either way of
    // reading them agrees.
    WPARAM mk = MK_LBUTTON | (shift ? MK_SHIFT : 0) | (ctrl ? MK_CONTROL : 0);
    SendMessageA(pane, WM_LBUTTONDOWN, mk, MAKELPARAM(at.x, at.y));
    buttons(false);
    SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  void key(UINT vk, bool shift = false) {
    // Shift is held only while WM_KEYDOWN is handled. An lParam of 1 is a repeat count of one.
    buttons(false, shift);
    SendMessageA(pane, WM_KEYDOWN, vk, 1);
    buttons(false);
  }
};

LONG query(HWND table, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return LONG(SendMessageA(table, msg, wp, lp)); }

// The pane x of a column's right edge (display positions left to right).
LONG edgeOf(HWND table, int index) {
  LONG x = query(table, TBLM_GETROWHEADERWIDTH);
  for (int pos = 0; pos < query(table, TBLM_GETCOLUMNCOUNT); ++pos) {
    int at = query(table, TBLM_GETCOLUMNATPOSITION, pos);
    x += query(table, TBLM_GETWIDTH, at);
    if (at == index) return x;
  }
  return x;
}

// The same table as tour(), with the notify hook added and column resize, column move and split
// dragging enabled. If the database connect fails, the cursor is 0 and the generated rows are
// shown.
void tourInput(Tour& t) {
  HMODULE dll = LoadLibraryA("gridwin.dll");
  if (!dll) return;
  const std::string& file = t.database;
  if (DbcConnect(file.c_str(), &g_source.cursor) != DBC_OK) g_source.cursor = 0;
  std::vector<BYTE> record = createRecord();
  HWND table = CreateWindowExA(WS_EX_CLIENTEDGE, TBL_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 620, 400, t.form,
                               HMENU(101), t.instance, record.data());
  t.check(table != nullptr, "table window created");
  if (!table) return;
  SendMessageA(table, TBLM_SETHOOK, TBLH_FETCHROW, LPARAM(fetchRow));
  SendMessageA(table, TBLM_SETHOOK, TBLH_NOTIFY, LPARAM(noted));
  TBLROWPAIR range{0, 4999};
  SendMessageA(table, TBLM_SETRANGE, 0, LPARAM(&range));
  SendMessageA(table, TBLM_SETFLAGS, TBLF_COLRESIZE | TBLF_COLMOVE | TBLF_SPLITDRAG, 1);
  // The table needs the focus for the Shift+Down keys below.
  SetFocus(table);
  HWND container = FindWindowExA(table, nullptr, "Halvik:Tab:Container", nullptr);
  // The mouse and key messages go to the list pane inside the container, found by its window
  // class.
  Hand hand{FindWindowExA(container, nullptr, "Halvik:Tab:ListClip", nullptr)};
  TBLMETRICS m{};
  SendMessageA(table, TBLM_GETMETRICS, 0, LPARAM(&m));
  LONG title = m.rowHeight;
  // The title row is taken to be one row high, and shown row n is aimed at its middle. With
  // rowHeight 18, rowY(1) is 18 + 18 + 9 = 45. The table has just opened, so shown row n is row n.
  auto rowY = [&](int shown) { return title + shown * m.rowHeight + m.rowHeight / 2; };

  // Column resize: the "Customer" column's border dragged 60 pixels right.
  g_notes.clear();
  LONG edge = edgeOf(table, 1);
  // The Customer border is dragged 60 pixels right along the middle of the title row, so the
  // expected width is 150 + 60 = 210.
  hand.drag({edge, title / 2}, {edge + 60, title / 2});
  t.check(query(table, TBLM_GETWIDTH, 1) == 210 && heard(TBLN_COLRESIZED),
          "column resized by dragging its border: width %ld, TBLN_COLRESIZED", long(query(table, TBLM_GETWIDTH, 1)));
  t.screenshot(t.form, "gridwin_resize");

  // Column move: the "City" title dragged onto "Id".
  g_notes.clear();
  LONG cityMiddle = edgeOf(table, 2) - query(table, TBLM_GETWIDTH, 2) / 2;
  // The drop point is 10 pixels into Id, just past the row header, so City is expected at display
  // position 0.
  hand.drag({cityMiddle, title / 2}, {query(table, TBLM_GETROWHEADERWIDTH) + 10, title / 2});
  t.check(query(table, TBLM_GETPOSITION, 2) == 0 && heard(TBLN_COLMOVED),
          "column moved by dragging its title: \"City\" now at position %ld, TBLN_COLMOVED",
          long(query(table, TBLM_GETPOSITION, 2)));
  t.screenshot(t.form, "gridwin_move");

  // Selection: a click, a Ctrl click, a Shift click, then Shift+Down twice.
  g_notes.clear();
  // 20 pixels left of Customer's right edge, which is inside Customer wherever the move put it.
  LONG x = edgeOf(table, 1) - 20;
  hand.click({x, rowY(1)});
  hand.click({x, rowY(3)}, false, true);
  // The check expects the Shift range to start at the Ctrl-clicked row 3 while row 1 stays
  // selected. The two Shift+Down presses then take it to row 8, giving rows 1 and 3 to 8: seven
  // rows, with the focus on 8.
  hand.click({x, rowY(6)}, true);
  hand.key(VK_DOWN, true);
  hand.key(VK_DOWN, true);
  std::string rows;
  int selected = 0;
  // Only rows 0 to 19 are scanned; the gestures touch nothing past row 8.
  for (LONG r = 0; r < 20; ++r)
    if (query(table, TBLM_QUERYROWFLAGS, TBL_ROW_SELECTED, r)) rows += " " + std::to_string(r), ++selected;
  t.check(selected == 7 && query(table, TBLM_GETFOCUSROW) == 8 && heard(TBLN_SELCHANGE),
          "rows selected by mouse and keyboard:%s; focus row %ld", rows.c_str(), long(query(table, TBLM_GETFOCUSROW)));
  t.screenshot(t.form, "gridwin_select");

  // Split: ten pinned rows above the bar, the bar dragged two rows down.
  SendMessageA(table, TBLM_SETSPLIT, 1, 0);
  TBLROWPAIR split{TBL_SPLIT_ROW_BASE, TBL_SPLIT_ROW_BASE + 9};
  SendMessageA(table, TBLM_SETRANGE, 0, LPARAM(&split));
  LONG before = query(table, TBLM_GETVISIBLEROWCOUNT);
  RECT pane;
  GetClientRect(hand.pane, &pane);
  // The pinned part is a quarter of the pane height in whole rows, kept between 1 and 10. The bar
  // lies one pixel below it. For example, with a pane 380 high and rows 18 high, 95 / 18 gives 5
  // rows and the bar sits at 18 + 90 + 1 = 109.
  LONG splitRows = std::min<LONG>(10, std::max<LONG>(1, (pane.bottom / 4) / m.rowHeight));
  LONG bar = title + splitRows * m.rowHeight + 1;
  hand.drag({200, bar}, {200, bar + 2 * m.rowHeight});
  LONG after = query(table, TBLM_GETVISIBLEROWCOUNT);
  int bars = 0;
  // Counts scroll bars in the container; the check expects two, one per pane.
  for (HWND b = nullptr; (b = FindWindowExA(container, b, "scrollbar", nullptr));) ++bars;
  t.check(after == before - 2 && bars == 2, "split bar dragged down two rows: %ld normal rows shown (was %ld), "
          "%d scroll bars", long(after), long(before), bars);
  t.screenshot(t.form, "gridwin_split");

  // The same teardown as tour(): the window first, then the cursor, the shared state and the DLL.
  DestroyWindow(table);
  if (g_source.cursor) DbcDisconnect(g_source.cursor);
  g_source = Source{};
  FreeLibrary(dll);
}

TourStep inputStep("41-gridwin-input", "Table window by mouse and keyboard", tourInput);

} // namespace
