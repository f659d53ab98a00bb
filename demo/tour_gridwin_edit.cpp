// Editing in the table window: a cell typed into in place and committed, a
// drop-down list, a form view whose check box and radio group store
// database values, the "Define Check Box" dialog driven like a person
// would, then amblib's table utilities on the list (a find, an automatic
// column width, a coloured row, pictures in the row headers).
#include "ambframe.h"
#include "ambutil.h"
#include "gridwin.h"
#include "hostrt.h"
#include "png.h"
#include "tour.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Six names and six cities. The modulo arithmetic in makeCells relies on these counts.
const char* const kCities[] = {"Basel", "Lyon", "Porto", "Graz", "Turin", "Faro"};
const char* const kNames[] = {"Ann Adler", "Bruno Berg", "Chloe Costa", "Dario Dietz", "Eva Ek", "Fritz Falk"};
constexpr int kColumns = 4;
constexpr int kRows = 40;

// The same block layout as in the table tour, with four columns. City is made upper-case and
// drop-down. The anonymous namespace gives each file's createRecord, g_notes and step internal
// linkage, so the matching names do not clash.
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
    c.cellKind = i == 2 ? 2 : 0;  // the city comes from a drop-down list
    std::memcpy(record.data() + sizeof p + i * sizeof c, &c, sizeof c);
  }
  return record;
}

// A flat row-major string array, cell (r, c) at r * kColumns + c. For row 2: "3", "Chloe Costa",
// cities[11 % 6] = "Faro", and 15838 % 10000 / 10.0 = 583.8 cut to six characters, "583.80". Row 7
// gets "Basel" ((36) % 6 = 0) and row 5 gets "Porto".
HARRAY makeCells() {
  HARRAY cells = HostArrayCreate(HOST_TYPE_STRING, 1);
  for (int r = 0; r < kRows; ++r) {
    std::string row[kColumns] = {std::to_string(r + 1), kNames[r % 6], kCities[(r * 5 + 1) % 6],
                                 std::to_string((r * 7919) % 10000 / 10.0).substr(0, 6)};
    for (int c = 0; c < kColumns; ++c) HostArraySetString(cells, r * kColumns + c, HostStrFromText(row[c].c_str()));
  }
  return cells;
}

// Reads one cell back through the table into a 64-byte buffer; the buffer starts empty, so a
// failed read gives "".
std::string cell(HWND table, LONG row, LONG column) {
  char text[64] = "";
  TBLCELLTEXT read{row, column, text, sizeof text};
  SendMessageA(table, TBLM_GETROWCELLTEXT, 0, LPARAM(&read));
  return text;
}

std::vector<UINT> g_notes;
void __stdcall notes(HWND, UINT code, LONG) { g_notes.push_back(code); }

// Slot 19: the city list, filled when it first drops.
LRESULT __stdcall cityList(UINT columnId, HWND table, LONG) {
  HWND list = HWND(SendMessageA(table, TBLM_GETDROPDOWN, columnId, 0));
  for (const char* city : {"BASEL", "FARO", "GRAZ", "LYON", "PORTO", "TURIN"})
    SendMessageA(list, LB_ADDSTRING, 0, LPARAM(city));
  return 1;
}

// The form with the pop-up drawn where it stands on the screen: each
// window's own pixels, the pop-up's over the form's.
bool screenshotWithPopup(Tour& t, HWND popup, const char* name) {
  RedrawWindow(t.form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  t.pump();
  RECT r, p;
  GetClientRect(t.form, &r);
  GetWindowRect(popup, &p);
  // Treats the RECT as two POINTs and converts it from screen coordinates to form client
  // coordinates.
  MapWindowPoints(nullptr, t.form, reinterpret_cast<POINT*>(&p), 2);
  int width = r.right, height = r.bottom;
  HDC screen = GetDC(t.form);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  // A negative height makes the DIB top-down, so row 0 is the top line, as the PNG expects. Pixels
  // are 32 bits each.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  HDC pop = GetWindowDC(popup);
  BitBlt(mem, p.left, p.top, p.right - p.left, p.bottom - p.top, pop, 0, 0, SRCCOPY);
  ReleaseDC(popup, pop);
  // Makes sure the queued GDI drawing has reached the DIB before its bits are read directly.
  GdiFlush();
  std::vector<uint8_t> rgb(size_t(width) * height * 3);
  auto* px = static_cast<const uint8_t*>(bits);
  // DIB pixels are stored blue, green, red, unused; they are reordered to red, green, blue.
  for (size_t i = 0; i < size_t(width) * height; ++i) {
    rgb[3 * i] = px[4 * i + 2];
    rgb[3 * i + 1] = px[4 * i + 1];
    rgb[3 * i + 2] = px[4 * i];
  }
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(t.form, screen);
  std::string file = std::string(name) + ".png";
  bool ok = png::writeFile(t.outDir + file, width, height, rgb);
  t.report("screenshot %s (the form and the drop-down pop-up)", file.c_str());
  return ok;
}

// The hook is set before the editor opens, so the first drop can fill the list. Row 7 starts as
// Basel. Alt+Down arrives as WM_SYSKEYDOWN, then Down and Enter pick the next city, and the commit
// stores it.
void dropDown(Tour& t, HWND table) {
  SendMessageA(table, TBLM_SETHOOK, TBLH_DROPDOWNLIST, LPARAM(cityList));
  TBLFOCUSCELL focus{7, 2, -1, -1};
  SendMessageA(table, TBLM_SETFOCUSCELL, 0, LPARAM(&focus));
  HWND edit = GetFocus();
  SendMessageA(edit, WM_SYSKEYDOWN, VK_DOWN, 0);  // Alt+Down drops it
  HWND list = HWND(SendMessageA(table, TBLM_GETDROPDOWN, 2, 0));
  t.check(list && IsWindowVisible(list) && SendMessageA(list, LB_GETCOUNT, 0, 0) == 6,
          "the city drop-down is open with the host's 6 cities");
  // The list's parent is the pop-up window that is drawn over the form.
  screenshotWithPopup(t, GetParent(list), "gridwin_dropdown");
  SendMessageA(edit, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);  // the next city
  SendMessageA(table, TBLM_COMMIT, 0, 0);
  t.check(cell(table, 7, 2) == "FARO" && !IsWindowVisible(list), "Down and Enter chose the city after BASEL: \"%s\"",
          cell(table, 7, 2).c_str());
}

// --- the form view ------------------------------------------------------------------------

const char kPaid[] = "Paid\0Y\0N\0";
// Strings joined by NULs and closed by an empty one. Paid is a title followed by "Y" and "N"; Size
// is a title followed by label and value pairs. sizeof includes the literal's own final NUL, so
// kPaid's 10 bytes end in a double NUL, as the 18 bytes checked in defineCheckBox do.
const char kSize[] = "Size\0Small\0S\0Medium\0M\0Large\0L\0";

// Twelve order rows, 0 to 11; any later row answers 2. Odd rows are paid "Y" and even rows "N", so
// row 2 loads "N".
LRESULT __stdcall orderRow(UINT, HWND table, LONG row) {
  if (row >= 12) return 2;
  static const char* const sizes[] = {"S", "M", "L"};
  std::string order = "Order " + std::to_string(1001 + row);
  SendMessageA(table, TBLM_SETCELLTEXT, 0, LPARAM(order.c_str()));
  SendMessageA(table, TBLM_SETCELLTEXT, 1, LPARAM(kNames[row % 6]));
  SendMessageA(table, TBLM_SETCELLTEXT, 2, LPARAM(row % 2 ? "Y" : "N"));
  SendMessageA(table, TBLM_SETCELLTEXT, 3, LPARAM(sizes[row % 3]));
  return 1;
}

// The same block layout, in form view, placed beside the list. The cell types go on after the
// range is set: a check box for Paid and a radio group for Size. The focus moves to row 2, the row
// formView clicks.
HWND createForm(Tour& t) {
  TableCreateParams p{};
  p.columnCount = 4;
  p.viewType = TBL_VIEW_FORM;
  p.createFlags = TBLC_ACTIVATE;
  p.font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
  const char* titles[] = {"Order", "Customer", "Paid", "Size"};
  std::vector<BYTE> record(sizeof p + 4 * sizeof(ColumnCreateInfo));
  std::memcpy(record.data(), &p, sizeof p);
  for (int i = 0; i < 4; ++i) {
    ColumnCreateInfo c{};
    c.title = titles[i];
    c.width = 160;
    c.maxDataLength = 30;
    c.columnFlags = TBLCF_VISIBLE | TBLCF_EDITABLE;
    std::memcpy(record.data() + sizeof p + i * sizeof c, &c, sizeof c);
  }
  HWND form = CreateWindowExA(WS_EX_CLIENTEDGE, TBL_CLASS, "", WS_CHILD | WS_VISIBLE, 440, 10, 350, 300, t.form,
                              HMENU(102), t.instance, record.data());
  if (!form) return nullptr;
  SendMessageA(form, TBLM_SETHOOK, TBLH_FETCHROW, LPARAM(orderRow));
  TBLROWPAIR range{0, 11};
  SendMessageA(form, TBLM_SETRANGE, 0, LPARAM(&range));
  TBLCELLTYPE paid{sizeof kPaid, kPaid, TBLCF_CHECKBOX, 0};
  TBLCELLTYPE size{sizeof kSize, kSize, TBLCF_RADIOGROUP, 1};
  SendMessageA(form, TBLM_SETCELLTYPE, 2, LPARAM(&paid));
  SendMessageA(form, TBLM_SETCELLTYPE, 3, LPARAM(&size));
  SendMessageA(form, TBLM_SETFOCUSROW, 0, 2);
  return form;
}

// A column's control on the form's :FormClip pane (its id is the column's).
HWND formControl(HWND form, int index) {
  HWND container = FindWindowExA(form, nullptr, "Halvik:Tab:Container", nullptr);
  HWND clip = container ? FindWindowExA(container, nullptr, "Halvik:Tab:FormClip", nullptr) : nullptr;
  return clip ? GetDlgItem(clip, TBL_COLUMN_ID_BASE + index) : nullptr;
}

std::string rowCell(HWND table, LONG row, LONG column) { return cell(table, row, column); }

void formView(Tour& t, HWND form) {
  HWND paid = formControl(form, 2), size = formControl(form, 3);
  t.check(paid && size, "view 2 shows a check box and a radio group for the typed columns");
  if (!paid || !size) return;
  // One click toggles row 2's "N" to the check box's other value.
  SendMessageA(paid, BM_CLICK, 0, 0);                        // row 2 held "N"
  SendMessageA(GetDlgItem(size, 3), BM_CLICK, 0, 0);          // "Large"
  t.check(rowCell(form, 2, 2) == "Y" && rowCell(form, 2, 3) == "L",
          "a click in each stored the database values: Paid \"%s\", Size \"%s\"", rowCell(form, 2, 2).c_str(),
          rowCell(form, 2, 3).c_str());
  // Only the clicked row is flagged edited; row 3 was loaded through orderRow and never changed.
  t.check(SendMessageA(form, TBLM_QUERYROWFLAGS, TBL_ROW_EDITED, 2) && !SendMessageA(form, TBLM_QUERYROWFLAGS, TBL_ROW_EDITED, 3),
          "row 2 is edited; loading rows marked nothing");
  t.screenshot(t.form, "gridwin_form");
}

// The dialog runs modally: a CBT hook starts the tour's script in its own
// message loop once it is shown.
std::function<void(HWND)> g_script;
// Kept global because the hook and the timer callback take no user data. g_script runs once and is
// cleared after the dialog returns.
HHOOK g_hook;
// The timer is killed first so the script runs only once. It fires inside the dialog's own modal
// message loop, where the dialog is fully shown.
void CALLBACK runScript(HWND dialog, UINT, UINT_PTR id, DWORD) {
  KillTimer(dialog, id);
  if (g_script) g_script(dialog);
}
// HCBT_ACTIVATE arrives before the window is active, so a 1 ms timer defers the script until the
// dialog's loop runs. Only the exact title matches; every event is still passed on.
LRESULT CALLBACK watchDialogs(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    char title[64] = "";
    GetWindowTextA(HWND(wp), title, sizeof title);
    if (!std::strcmp(title, "Define Check Box")) SetTimer(HWND(wp), 1, 1, runScript);
  }
  return CallNextHookEx(g_hook, code, wp, lp);
}

// The hook covers only this thread and is installed before the send, because TBLM_DEFINECHECKBOX
// blocks in the modal dialog until the script sends IDOK. The lambda holds `t` by reference, which
// stays valid because g_script is cleared before this function returns.
void defineCheckBox(Tour& t, HWND form) {
  g_hook = SetWindowsHookExA(WH_CBT, watchDialogs, nullptr, GetCurrentThreadId());
  g_script = [&](HWND d) {
    SetDlgItemTextA(d, 10005, "Delivered");
    SetDlgItemTextA(d, 10007, "yes");
    SetDlgItemTextA(d, 10009, "no");
    CheckDlgButton(d, 10010, BST_CHECKED);
    t.screenshot(d, "gridwin_define");
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  };
  LRESULT ok = SendMessageA(form, TBLM_DEFINECHECKBOX, 1, 0);
  UnhookWindowsHookEx(g_hook);
  g_script = nullptr;
  // The data length is asked for first. A length of zero or less leaves `data` empty, so the check
  // fails instead of reading.
  LRESULT length = SendMessageA(form, TBLM_GETCELLTYPEDATALENGTH, 1, 0);
  std::string data(size_t(length > 0 ? length : 0), '\0');
  if (length > 0) SendMessageA(form, TBLM_GETCELLTYPEDATA, 1, LPARAM(data.data()));
  // The explicit length of 18 keeps the embedded NULs; built from the literal alone, the string
  // would stop at "Delivered".
  t.check(ok == 1 && data == std::string("Delivered\0yes\0no\0\0", 18),
          "\"Define Check Box\" made the customer column a check box: %ld value bytes", long(length));
}

// Row 3 holds "Dario Dietz". Selecting all the editor's text makes the typed characters replace
// it. The table is then read while the editor is still open, and again after the commit.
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
  // Enter is sent without an explicit commit, so closing with Enter has to store the value on its
  // own.
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  t.check(cell(table, 5, 2) == "NICE", "an upper-case column stored \"%s\" (typed \"Nice\", Enter)",
          cell(table, 5, 2).c_str());
  std::vector<UINT> edits;
  // Focus notices come from the editor opening and closing, so they are dropped. The order of the
  // remaining three must match exactly.
  for (UINT code : g_notes)
    if (code != TBLN_SETFOCUS && code != TBLN_KILLFOCUS) edits.push_back(code);
  t.check(edits == std::vector<UINT>{TBLN_ROWEDITED, TBLN_CELLSTORED, TBLN_COMMITTED},
          "the edit was reported: row edited, cell stored, committed");
}

// Row 5's "Porto" was replaced by "NICE" in editInPlace, and the stored city is upper-case, hence
// the case-insensitive compare. The width check reads column 1, Customer, first created 120 wide.
// The picture comes from amblib's own module file. Rows 1 and 2 are selected so it shows. The
// picture is freed only after the table that draws it is destroyed.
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

// The tests run in order on one table: edits to rows 3 and 5, the drop-down on row 7, the form,
// then the utilities, which destroy the table. The host's cell array is freed after that, and also
// when the table was never created.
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
    dropDown(t, table);
    if (HWND form = createForm(t)) {
      formView(t, form);
      defineCheckBox(t, form);
      DestroyWindow(form);
    }
    utilities(t, table);
  }
  HostArrayFree(cells);
  FreeLibrary(dll);
}

TourStep step("42-gridwin-editing", "Table window: editing in place, drop-downs, a form view, amblib's table utilities",
              run);

} // namespace
