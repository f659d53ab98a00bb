// Editing in the table window: a cell typed into in place and committed,
// then amblib's table utilities on the same table (a find, an automatic
// column width, a coloured row, pictures in the row headers).
#include "ambframe.h"
#include "ambutil.h"
#include "gridwin.h"
#include "hostrt.h"
#include "tour.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kCities[] = {"Basel", "Lyon", "Porto", "Graz", "Turin", "Faro"};
const char* const kNames[] = {"Ann Adler", "Bruno Berg", "Chloe Costa", "Dario Dietz", "Eva Ek", "Fritz Falk"};
constexpr int kColumns = 4;
constexpr int kRows = 40;

std::vector<BYTE> createRecord() {
  static const struct { const char* title; LONG width, length; } cols[] = {
      {"Id", 40, 10}, {"Customer", 120, 40}, {"City", 60, 20}, {"Balance", 80, 12}};
  TableCreateParams p{};
  p.columnCount = kColumns;
  p.viewType = TBL_VIEW_LIST;
  p.displayFlags = TBLD_ROWHEADER;
  p.rowHeaderWidth = 20;
  p.font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
  std::vector<BYTE> record(sizeof p + kColumns * sizeof(ColumnCreateInfo));
  std::memcpy(record.data(), &p, sizeof p);
  for (int i = 0; i < kColumns; ++i) {
    ColumnCreateInfo c{};
    c.title = cols[i].title;
    c.width = cols[i].width;
    c.maxDataLength = cols[i].length;
    c.columnFlags = TBLCF_VISIBLE | TBLCF_EDITABLE | (i == 2 ? TBLCF_UPPERCASE : 0);
    std::memcpy(record.data() + sizeof p + i * sizeof c, &c, sizeof c);
  }
  return record;
}

HARRAY makeCells() {
  HARRAY cells = HostArrayCreate(HOST_TYPE_STRING, 1);
  for (int r = 0; r < kRows; ++r) {
    std::string row[kColumns] = {std::to_string(r + 1), kNames[r % 6], kCities[(r * 5 + 1) % 6],
                                 std::to_string((r * 7919) % 10000 / 10.0).substr(0, 6)};
    for (int c = 0; c < kColumns; ++c) HostArraySetString(cells, r * kColumns + c, HostStrFromText(row[c].c_str()));
  }
  return cells;
}

std::string cell(HWND table, LONG row, LONG column) {
  char text[64] = "";
  TBLCELLTEXT read{row, column, text, sizeof text};
  SendMessageA(table, TBLM_GETROWCELLTEXT, 0, LPARAM(&read));
  return text;
}

std::vector<UINT> g_notes;
void __stdcall notes(HWND, UINT code, LONG) { g_notes.push_back(code); }

void editInPlace(Tour& t, HWND table) {
  TBLFOCUSCELL focus{3, 1, -1, -1};
  t.check(SendMessageA(table, TBLM_SETFOCUSCELL, 0, LPARAM(&focus)) == 1, "TBLM_SETFOCUSCELL opened the editor on row 3");
  HWND edit = GetFocus();
  SendMessageA(edit, EM_SETSEL, 0, -1);
  for (const char* p = "Dora Dahl"; *p; ++p) SendMessageA(edit, WM_CHAR, BYTE(*p), 1);
  t.screenshot(t.form, "gridwin_edit");
  t.check(cell(table, 3, 1) == "Dora Dahl", "the table reads the text being typed: \"%s\"", cell(table, 3, 1).c_str());
  t.check(SendMessageA(table, TBLM_COMMIT, 0, 0) == 1, "commit accepted");
  t.check(cell(table, 3, 1) == "Dora Dahl" && SendMessageA(table, TBLM_QUERYROWFLAGS, TBL_ROW_EDITED, 3),
          "stored \"%s\" and row 3 is flagged edited", cell(table, 3, 1).c_str());
  // An upper-case column, closed with Enter.
  focus = TBLFOCUSCELL{5, 2, -1, -1};
  SendMessageA(table, TBLM_SETFOCUSCELL, 0, LPARAM(&focus));
  edit = GetFocus();
  g_notes.clear();
  for (const char* p = "Nice"; *p; ++p) SendMessageA(edit, WM_CHAR, BYTE(*p), 1);
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  t.check(cell(table, 5, 2) == "NICE", "an upper-case column stored \"%s\" (typed \"Nice\", Enter)",
          cell(table, 5, 2).c_str());
  std::vector<UINT> edits;
  for (UINT code : g_notes)
    if (code != TBLN_SETFOCUS && code != TBLN_KILLFOCUS) edits.push_back(code);
  t.check(edits == std::vector<UINT>{TBLN_ROWEDITED, TBLN_CELLSTORED, TBLN_COMMITTED},
          "the edit was reported: row edited, cell stored, committed");
}

void utilities(Tour& t, HWND table) {
  LONG porto = AmbTblFindString(table, 0, 3, "Porto");
  // The city column is upper-case: the host's "Porto" is stored as "PORTO".
  t.check(porto >= 0 && lstrcmpiA(cell(table, porto, 2).c_str(), "Porto") == 0,
          "AmbTblFindString found \"Porto\" in row %ld (\"%s\")", long(porto), cell(table, porto, 2).c_str());
  LONG before = LONG(SendMessageA(table, TBLM_GETWIDTH, 1, 0));
  bool sized = AmbTblAutoSizeColumn(table, 2) == 1;
  LONG after = LONG(SendMessageA(table, TBLM_GETWIDTH, 1, 0));
  t.check(sized && after < before, "AmbTblAutoSizeColumn sized the customer column from %ld to %ld pixels", long(before),
          long(after));
  t.check(AmbTblSetRowColor(table, porto, RGB(0, 110, 0)) == 1, "AmbTblSetRowColor coloured the \"Porto\" row green");
  char path[MAX_PATH];
  GetModuleFileNameA(GetModuleHandleA("amblib.dll"), path, MAX_PATH);
  LPVOID picture = AmbPicLoad(PIC_FormatBitmap | PIC_LoadLibrary, path, "tblnew");
  t.check(AmbTblSetRowPicture(table, TBL_ROW_SELECTED, picture) == 1,
          "AmbTblSetRowPicture: selected rows show a picture, edited ones the library's own");
  for (LONG row : {1, 2}) {
    TBLSETROWFLAGS on{row, 1};
    SendMessageA(table, TBLM_SETROWFLAGS, TBL_ROW_SELECTED, LPARAM(&on));
  }
  t.screenshot(t.form, "gridwin_utils");
  SendMessageA(table, TBLM_SETFOCUSROW, 0, porto);
  t.check(AmbTblAllRows(table, TBL_ROW_EDITED, 0) == 1, "AmbTblAllRows finds the edited rows");
  DestroyWindow(table);
  AmbPicFree(picture);
}

void run(Tour& t) {
  HMODULE dll = LoadLibraryA("gridwin.dll");
  t.check(dll != nullptr, "gridwin.dll loaded");
  if (!dll) return;
  std::vector<BYTE> record = createRecord();
  HWND table = CreateWindowExA(WS_EX_CLIENTEDGE, TBL_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 420, 300, t.form,
                               HMENU(101), t.instance, record.data());
  HARRAY cells = makeCells();
  t.check(table && HostTblServeRows(table, cells, kColumns), "a table of %d customers served by the host", kRows);
  if (table) {
    SendMessageA(table, TBLM_SETHOOK, TBLH_NOTIFY, LPARAM(notes));
    editInPlace(t, table);
    utilities(t, table);
  }
  HostArrayFree(cells);
  FreeLibrary(dll);
}

TourStep step("42-gridwin-editing", "Table window: editing in place, amblib's table utilities", run);

} // namespace
