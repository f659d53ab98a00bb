// The AmbTbl… utilities on a gridwin table whose rows the host runtime
// serves from a string array: the finds as one table of cases, the flag
// search, automatic width over the visible rows, cells and titles, row
// colours, the column selection, and the row header pictures (drawn, and
// gone with the table).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ambframe.h"
#include "ambutil.h"
#include "gridwin.h"
#include "hostrt.h"

namespace {

// Notification codes the parent received. SetUp and make clear it, so a test sees only the codes
// its own calls caused.
std::vector<UINT> g_codes;

// Keeps only WM_COMMAND messages from a child control (a non-zero lParam names the sender) whose
// notification code is 0x700 or above. Every message still goes on to DefWindowProcA.
LRESULT CALLBACK parentProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && lp && HIWORD(wp) >= 0x700) g_codes.push_back(HIWORD(wp));
  return DefWindowProcA(w, msg, wp, lp);
}

// name, number, date: five rows, then filler rows up to `rows`.
const char* const kCells[] = {"Lisbon", "12",   "2020-01-05", "Porto", "7.50", "2021-03-04", "Faro", "", "",
                              "porto",  "abc",  "junk",       "Braga", "7.5",  "2021-03-04"};

// Each test loads gridwin.dll, makes a visible host window, then calls make to add the table as
// its child. TearDown destroys the parent, which takes the table with it, then frees the cell
// array, and unloads the DLL only after the table window is gone.
class Tables : public ::testing::Test {
 public:
  HMODULE gridwin = nullptr;
  HWND parent = nullptr, t = nullptr;
  HARRAY cells = 0;

  void SetUp() override {
    gridwin = LoadLibraryA("gridwin.dll");
    ASSERT_TRUE(gridwin);
    WNDCLASSA wc{};
    wc.lpfnWndProc = parentProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TblUtilHost";
    // The return is not checked: after the first test the class is already registered and the call
    // fails, but the class stays usable.
    RegisterClassA(&wc);
    parent = CreateWindowExA(0, "TblUtilHost", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 500, 300,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    g_codes.clear();
  }
  void TearDown() override {
    if (parent) DestroyWindow(parent);
    if (cells) HostArrayFree(cells);
    if (gridwin) FreeLibrary(gridwin);
  }

  // The cells are row-major, three per row, so index i is row i / 3, column i % 3. The first
  // fifteen come from kCells; the rest read "row" plus the row number, e.g. index 16 gives "row5".
  void make(LONG rows = 5) {
    ColumnCreateInfo cols[3]{};
    const char* titles[] = {"Name", "Amount", "Date"};
    for (int i = 0; i < 3; ++i) {
      cols[i].title = titles[i];
      cols[i].width = 60;
      cols[i].maxDataLength = 400;
      cols[i].columnFlags = TBLCF_VISIBLE | TBLCF_EDITABLE;
    }
    // The creation record is TableCreateParams followed directly by the three ColumnCreateInfo
    // records, handed over as CreateWindowExA's lpParam.
    std::vector<BYTE> record(sizeof(TableCreateParams) + sizeof cols);
    TableCreateParams p{};
    p.columnCount = 3;
    p.viewType = TBL_VIEW_LIST;
    p.displayFlags = TBLD_ROWHEADER;
    p.rowHeaderWidth = 24;
    memcpy(record.data(), &p, sizeof p);
    memcpy(record.data() + sizeof p, cols, sizeof cols);
    t = CreateWindowExA(0, TBL_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 200, parent, HMENU(5),
                        GetModuleHandleA(nullptr), record.data());
    ASSERT_TRUE(t);
    cells = HostArrayCreate(HOST_TYPE_STRING, 1);
    for (LONG i = 0; i < rows * 3; ++i) {
      std::string text = i < 15 ? kCells[i] : "row" + std::to_string(i / 3);
      HostArraySetString(cells, i, HostStrFromText(text.c_str()));  // the array takes it
    }
    // The table serves its rows from the array, three cells to a row. The codes are cleared
    // afterwards so that creating and filling the table leaves none behind.
    ASSERT_TRUE(HostTblServeRows(t, cells, 3));
    g_codes.clear();
  }

  // Reads the text and frees the string. A string that does not lock gives "?", so it never passes
  // for an expected empty text.
  static std::string str(HSTRING s) {
    DWORD size = 0;
    const char* p = HostStrLock(s, &size);
    std::string out = p ? std::string(p) : "?";
    HostStrFree(s);
    return out;
  }
  HWND col(int index) { return HWND(SendMessageA(t, TBLM_GETCOLUMNWINDOW, index, 0)); }
  // The flags go in wParam, and the row goes in the argument record.
  void setRowFlags(LONG row, WORD flags) {
    TBLSETROWFLAGS args{row, 1};
    SendMessageA(t, TBLM_SETROWFLAGS, flags, LPARAM(&args));
  }
};

HostNumber number(double v) {
  HostNumber n{};
  HostNumberFromDouble(&n, v);
  return n;
}
HostNumber emptyNumber() {
  HostNumber n{};
  HostNumberFromText(&n, "");
  return n;
}
HostDate date(int y, int m, int d) {
  HostDate out{};
  HostDateMake(&out, y, m, d, 0, 0, 0);
  return out;
}
HostDate emptyDate() {
  HostDate d{};
  HostDateFromText(&d, "");
  return d;
}

// The finds take rows from 0, with the start row itself searched. Columns run from 1, and 0
// searches every column. For example, "Porto" from row 2 in column 1 skips "Faro" (row 2) and
// matches "porto" (row 3) without case. The number 7.5 from row 2 in column 2 passes the empty
// cell and "abc" and matches "7.5" in row 4. A start row of 10 with five rows, or column 4 with
// three columns, gives -1.
TEST_F(Tables, FindsAsOneTable) {
  make();
  enum Kind { Text, Number, Date };
  struct Case {
    const char* what;
    Kind kind;
    LONG start, column;
    const char* text;
    HostNumber n;
    HostDate d;
    LONG expected;
  };
  const Case cases[] = {
      {"text in a column", Text, 0, 1, "Porto", {}, {}, 1},
      {"text matches without case", Text, 2, 1, "Porto", {}, {}, 3},
      {"text in every column", Text, 0, 0, "7.5", {}, {}, 1},
      {"text pattern", Text, 0, 1, "F_r%", {}, {}, 2},
      {"no such text", Text, 0, 1, "Oslo", {}, {}, -1},
      {"number", Number, 0, 2, nullptr, number(7.5), {}, 1},
      {"number after the start", Number, 2, 2, nullptr, number(7.5), {}, 4},
      {"the empty number matches an empty cell", Number, 0, 2, nullptr, emptyNumber(), {}, 2},
      {"number in every column", Number, 0, 0, nullptr, number(12), {}, 0},
      {"date", Date, 0, 3, nullptr, {}, date(2021, 3, 4), 1},
      {"the empty date matches an empty cell", Date, 0, 3, nullptr, {}, emptyDate(), 2},
      {"a refused start row", Text, 10, 1, "Porto", {}, {}, -1},
      {"a column past the count", Text, 0, 4, "Porto", {}, {}, -1},
      {"a negative column", Number, 0, -1, nullptr, number(12), {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LONG got = c.kind == Text     ? AmbTblFindString(t, c.start, c.column, c.text)
               : c.kind == Number ? AmbTblFindNumber(t, c.start, c.column, c.n)
                                  : AmbTblFindDateTime(t, c.start, c.column, c.d);
    EXPECT_EQ(got, c.expected);
  }
  // The parent is not a table, so the find gives -1 just as a null window does.
  EXPECT_EQ(AmbTblFindString(parent, 0, 1, "Porto"), -1);  // no table
  EXPECT_EQ(AmbTblFindString(nullptr, 0, 1, "Porto"), -1);
  EXPECT_EQ(AmbTblFindString(t, 0, 1, nullptr), 0);        // the empty pattern matches
  // Positions follow a moved column: the names now stand third.
  SendMessageA(t, TBLM_MOVECOLUMN, 0, MAKELONG(0, 2));
  EXPECT_EQ(AmbTblFindString(t, 0, 3, "Porto"), 1);
  EXPECT_EQ(AmbTblFindString(t, 0, 1, "Porto"), -1);
  EXPECT_EQ(AmbTblFindNumber(t, 0, 1, number(7.5)), 1);
}

// A row counts only when it holds every bit of the mask. The second setRowFlags on row 3 adds a
// bit, so the row then holds both bits and the result becomes 1. Giving TBL_ROW_EDITED as the
// third argument makes the result 0 again.
TEST_F(Tables, AllRowsNeedsEveryFlagBit) {
  make();
  setRowFlags(1, TBL_ROW_SELECTED);
  setRowFlags(3, TBL_ROW_EDITED);
  EXPECT_EQ(AmbTblAllRows(t, TBL_ROW_SELECTED | TBL_ROW_EDITED, 0), 0);
  setRowFlags(3, TBL_ROW_SELECTED);
  EXPECT_EQ(AmbTblAllRows(t, TBL_ROW_SELECTED | TBL_ROW_EDITED, 0), 1);
  EXPECT_EQ(AmbTblAllRows(t, TBL_ROW_SELECTED | TBL_ROW_EDITED, TBL_ROW_EDITED), 0);
  EXPECT_EQ(AmbTblAllRows(parent, TBL_ROW_SELECTED, 0), 0);
}

// The widest of the title and the visible rows' texts, hidden and
// off-screen rows left out, plus the list view's margins beside the text.
TEST_F(Tables, AutoSizeMeasuresVisibleRowsOnly) {
  // Sixty rows in a 200-pixel-high table put row 50 off-screen. Index row * 3 is each row's first
  // column, which AmbTblAutoSizeColumn numbers 1 and TBLM_GETWIDTH numbers 0. TBLM_RESETROWS makes
  // the table read the changed cells again.
  make(60);
  auto setCell = [&](LONG row, const char* text) {
    HostArraySetString(cells, row * 3, HostStrFromText(text));
  };
  setCell(1, "a visible long one");
  setCell(2, "a hidden row with the longest text of all");
  setCell(50, "an off-screen row with a very very long text");
  SendMessageA(t, TBLM_RESETROWS, 0, 0);
  TBLROWPAIR range{0, 59};
  SendMessageA(t, TBLM_SETRANGE, 0, LPARAM(&range));
  setRowFlags(2, TBL_ROW_HIDDEN);
  ASSERT_EQ(AmbTblAutoSizeColumn(t, 1), 1);
  HDC dc = GetDC(t);
  // Measures with the table's own font, so the extent matches what the table measures.
  SelectObject(dc, HGDIOBJ(SendMessageA(t, WM_GETFONT, 0, 0)));
  SIZE size;
  GetTextExtentPoint32A(dc, "a visible long one", 18, &size);
  ReleaseDC(t, dc);
  TBLMETRICS m{};
  SendMessageA(t, TBLM_GETMETRICS, 0, LPARAM(&m));
  // The expected width is text + halfCharWidth + halfCharWidth / 2 + twoCxBorder, with the halving
  // rounded down. For example, text 100, halfCharWidth 7 and twoCxBorder 2 give 100 + 7 + 3 + 2 =
  // 112.
  EXPECT_EQ(SendMessageA(t, TBLM_GETWIDTH, 0, 0), size.cx + m.halfCharWidth + m.halfCharWidth / 2 + m.twoCxBorder);
  // Every shown column: the hidden third column keeps its width.
  SendMessageA(col(2), TBLM_SETCOLFLAGS, 0, TBLCF_VISIBLE);
  // Column 0 sizes every shown column at once. The hidden column keeps its 60 pixels, while the
  // second column changes.
  ASSERT_EQ(AmbTblAutoSizeColumn(t, 0), 1);
  EXPECT_EQ(SendMessageA(t, TBLM_GETWIDTH, 2, 0), 60);
  EXPECT_NE(SendMessageA(t, TBLM_GETWIDTH, 1, 0), 60);
  // Column 4 is past the three columns, and the parent is no table: both give 0.
  EXPECT_EQ(AmbTblAutoSizeColumn(t, 4), 0);
  EXPECT_EQ(AmbTblAutoSizeColumn(parent, 1), 0);
}

// A cell longer than the 255 characters a cell read takes is measured whole.
TEST_F(Tables, AutoSizeMeasuresLongCellsWhole) {
  make();
  std::string wide(300, 'W');
  // Index 3 * 3 is row 3's first column, which gets 300 characters, more than one 255-character
  // cell read.
  HostArraySetString(cells, 3 * 3, HostStrFromText(wide.c_str()));
  SendMessageA(t, TBLM_RESETROWS, 0, 0);
  TBLROWPAIR range{0, 4};
  SendMessageA(t, TBLM_SETRANGE, 0, LPARAM(&range));
  ASSERT_EQ(AmbTblAutoSizeColumn(t, 1), 1);
  HDC dc = GetDC(t);
  SelectObject(dc, HGDIOBJ(SendMessageA(t, WM_GETFONT, 0, 0)));
  SIZE size;
  GetTextExtentPoint32A(dc, wide.c_str(), 300, &size);
  ReleaseDC(t, dc);
  TBLMETRICS m{};
  SendMessageA(t, TBLM_GETMETRICS, 0, LPARAM(&m));
  EXPECT_EQ(SendMessageA(t, TBLM_GETWIDTH, 0, 0), size.cx + m.halfCharWidth + m.halfCharWidth / 2 + m.twoCxBorder);
}

// The 16-bit capacity grows by ten up to 65,530 entries; one more is
// refused rather than wrapping the capacity round to 4.
TEST_F(Tables, RowPictureEntriesStopAtTheCapacity) {
  // The picture is the "tbldel" bitmap from amblib.dll's resources, found through the loaded
  // module's path. Masks 1 to 65531 are all distinct, so each call adds an entry until the
  // capacity is reached.
  make();
  char path[MAX_PATH];
  GetModuleFileNameA(GetModuleHandleA("amblib.dll"), path, MAX_PATH);
  LPVOID picture = AmbPicLoad(PIC_FormatBitmap | PIC_LoadLibrary, path, "tbldel");
  ASSERT_TRUE(picture);
  LONG accepted = 0;
  for (LONG mask = 1; mask <= 65531; ++mask) accepted += AmbTblSetRowPicture(t, mask, picture);
  EXPECT_EQ(accepted, 65530);
  EXPECT_EQ(AmbTblSetRowPicture(t, 7, picture), 1);  // an existing mask is still replaced
  // The table is destroyed while the picture still exists; freeing the picture stays the caller's
  // job.
  DestroyWindow(t);
  AmbPicFree(picture);
}

TEST_F(Tables, CellsTitlesColoursAndColumnSelection) {
  make();
  // Rows count from 0, and a cell is addressed by its column window. A window that is not a
  // column, or a table that is not one, gives an empty string rather than no string.
  EXPECT_EQ(str(AmbTblGetCell(t, 1, col(0))), "Porto");
  EXPECT_EQ(str(AmbTblGetCell(t, 1, parent)), "");
  EXPECT_EQ(str(AmbTblGetCell(parent, 1, col(0))), "");
  EXPECT_EQ(str(AmbTblGetColumnTitle(col(2))), "Date");
  EXPECT_EQ(str(AmbTblGetColumnTitle(t)), "");

  // Setting a row colour also sets row flag 0x1000. After TBLM_SETCONTEXTROW, a column reports
  // that row's colour, here the third column's.
  EXPECT_EQ(AmbTblSetRowColor(t, 3, RGB(0, 128, 0)), 1);
  EXPECT_TRUE(SendMessageA(t, TBLM_QUERYROWFLAGS, 0x1000, 3));
  SendMessageA(t, TBLM_SETCONTEXTROW, 0, 3);
  EXPECT_EQ(COLORREF(SendMessageA(col(2), TBLM_GETCELLCOLOR, 0, 0)), RGB(0, 128, 0));
  // Row 40 is past the five rows.
  EXPECT_EQ(AmbTblSetRowColor(t, 40, RGB(0, 128, 0)), 0);  // the host refuses the row

  // Selects the first and third columns. Clearing the selection then sends one TBLN_COLFLAGCLEARED
  // for each selected column, two here.
  SendMessageA(col(0), TBLM_SETCOLFLAGS, 1, TBLCF_SELECTED);
  SendMessageA(col(2), TBLM_SETCOLFLAGS, 1, TBLCF_SELECTED);
  g_codes.clear();
  EXPECT_EQ(AmbTblClearColumnSelection(t), 1);
  EXPECT_EQ(g_codes, (std::vector<UINT>{TBLN_COLFLAGCLEARED, TBLN_COLFLAGCLEARED}));
  EXPECT_FALSE(SendMessageA(col(0), TBLM_QUERYCOLFLAGS, 0, TBLCF_SELECTED));
  EXPECT_EQ(AmbTblClearColumnSelection(parent), 0);
}

// Pixels of the row header of the shown row that differ from the window colour.
int inkInRowHeader(HWND t, int shownRow) {
  // Repaints the table and its children at once, so the pixels read below are the current drawing.
  RedrawWindow(t, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HWND container = FindWindowExA(t, nullptr, "Halvik:Tab:Container", nullptr);
  // Rows are drawn in the list clip window inside the container, so the coordinates are relative
  // to it.
  HWND clip = FindWindowExA(container, nullptr, "Halvik:Tab:ListClip", nullptr);
  TBLMETRICS m{};
  SendMessageA(t, TBLM_GETMETRICS, 0, LPARAM(&m));
  LONG title = m.rowHeight;  // one line per row: the title row is as high as a row
  HDC dc = GetDC(clip);
  // The row's pixel at x 2, two lines into the row, is taken as its plain colour.
  COLORREF back = GetPixel(dc, 2, title + shownRow * m.rowHeight + 2);
  int ink = 0;
  // Scans the row's lines except its first and last, and x 1 to 21, inside the 24-pixel row
  // header. For rowHeight 16 and shown row 1, y runs from 33 to 46.
  for (int y = title + shownRow * m.rowHeight + 1; y < title + (shownRow + 1) * m.rowHeight - 1; ++y)
    for (int x = 1; x < 22; ++x) ink += GetPixel(dc, x, y) != back;
  ReleaseDC(clip, dc);
  return ink;
}

bool g_recordGoneAtColumnDestroy;
// The table hook calls this as each column window is destroyed; the column's parent is the table.
// It records whether both of the table's picture properties were already removed by then.
void __stdcall columnDestroyed(UINT, HWND column, LPARAM) {
  HWND table = GetParent(column);
  g_recordGoneAtColumnDestroy = !GetPropA(table, "AK:RowPicture") && !GetPropA(table, "AK:PicList");
}

TEST_F(Tables, RowPicturesPaintAndGoWithTheTable) {
  make();
  char path[MAX_PATH];
  GetModuleFileNameA(GetModuleHandleA("amblib.dll"), path, MAX_PATH);
  LPVOID mine = AmbPicLoad(PIC_FormatBitmap | PIC_LoadLibrary, path, "tbldel");
  ASSERT_TRUE(mine);
  // A null picture and a window that is not a table are both refused, and neither call leaves the
  // property behind.
  EXPECT_EQ(AmbTblSetRowPicture(t, 0x100, nullptr), 0);
  EXPECT_EQ(AmbTblSetRowPicture(parent, 0x100, mine), 0);
  EXPECT_FALSE(GetPropA(t, "AK:RowPicture"));
  int plain = inkInRowHeader(t, 0);
  ASSERT_EQ(AmbTblSetRowPicture(t, TBL_ROW_SELECTED, mine), 1);
  EXPECT_EQ(AmbTblSetRowPicture(t, TBL_ROW_SELECTED, mine), 1);  // replaced, not added
  EXPECT_TRUE(GetPropA(t, "AK:RowPicture"));
  EXPECT_TRUE(GetPropA(t, "AK:PicList"));
  setRowFlags(1, TBL_ROW_SELECTED);  // the user's picture, on a selected row
  setRowFlags(2, TBL_ROW_EDITED);    // the default "tbledit"
  // Row 1 is selected and row 2 edited, so each must show over ten more differing pixels than the
  // empty header. Row 3, with no flag, must match it.
  int picture = inkInRowHeader(t, 1);
  EXPECT_GT(picture, plain + 10);
  EXPECT_GT(inkInRowHeader(t, 2), plain + 10);
  EXPECT_EQ(inkInRowHeader(t, 3), plain);
  // A freed picture is refused and no longer drawn.
  LPVOID gone = AmbPicLoad(PIC_FormatBitmap | PIC_LoadLibrary, path, "tblnew");
  // The "tblnew" picture is registered for mask 0x40 and then freed. After that, registering it
  // again is refused, and a row with 0x40 draws no picture.
  ASSERT_EQ(AmbTblSetRowPicture(t, 0x40, gone), 1);
  AmbPicFree(gone);
  EXPECT_EQ(AmbTblSetRowPicture(t, 0x40, gone), 0);
  setRowFlags(3, 0x40);
  EXPECT_EQ(inkInRowHeader(t, 3), plain);
  // The hook is installed just before destruction, so columnDestroyed sees the table as it is torn
  // down.
  SendMessageA(t, TBLM_SETHOOK, TBLH_COLUMNDESTROYED, LPARAM(columnDestroyed));
  g_recordGoneAtColumnDestroy = false;
  DestroyWindow(t);
  EXPECT_TRUE(g_recordGoneAtColumnDestroy);
  AmbPicFree(mine);  // the application's picture is still its own
}

} // namespace
