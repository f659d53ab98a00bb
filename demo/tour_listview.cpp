// The list view and the list-view combo box on form frmListView: the list
// takes its four columns and report style from its stored block, its rows
// (customers) from the demo database and its pictures from amblib's own
// bitmaps; clicks on the Name header sort it both ways. The combo's
// drop-down list holds the cities; a click on a row closes it and the
// application puts the row's text into the field.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "ambframe.h"
#include "amblv.h"
#include "dbclient.h"
#include "hostrt.h"
#include "tour.h"

namespace {

// The executable's folder with its trailing separator. With no separator, npos + 1 is 0 and the
// result is empty.
std::string programFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string s = path;
  return s.substr(0, s.find_last_of("\\/") + 1);
}

// Finds the outline item by name, then the window made for it.
HWND windowOf(HOUTLINE o, const char* name) { return HostWindowOfItem(o, HostFindItem(o, 0, name)); }

std::string cell(DbcCursor c, int i) {
  char text[128] = "";
  DbcGetColumn(c, i, text, sizeof text, nullptr);
  return text;
}

using Row = std::vector<std::string>;

// The rows of a query, or none when the database cannot be read.
std::vector<Row> query(Tour& t, const char* sql, int columns) {
  std::vector<Row> rows;
  DbcCursor c = 0;
  if (DbcConnect(t.database.c_str(), &c) != DBC_OK) return rows;
  if (DbcCompile(c, sql) == DBC_OK && DbcExecute(c) == DBC_OK)
    while (DbcFetch(c) == DBC_OK) {
      Row r;
      for (int i = 1; i <= columns; ++i) r.push_back(cell(c, i));
      rows.push_back(r);
    }
  DbcDisconnect(c);
  return rows;
}

// Column 0 goes in through AmbLVInsertItem, and the rest go by the index it returns. With three
// images, rows 0, 1, 2, 3 get pictures 0, 1, 2, 0; with none, -1. Each item's value is its row
// number.
void fill(CHeaderListBox* lv, const std::vector<Row>& rows, int images) {
  for (size_t i = 0; i < rows.size(); ++i) {
    LONG at = AmbLVInsertItem(lv, LONG(i), rows[i][0].c_str(), images ? LONG(i % images) : -1, LONG(i));
    for (size_t col = 1; col < rows[i].size(); ++col) AmbLVSetItem(lv, LVIF_TEXT, at, LONG(col), rows[i][col].c_str(), 0, 0);
  }
}

// Column 0's text. The host string is copied into std::string before it is freed; an item that
// cannot be read gives "".
std::string itemText(CHeaderListBox* lv, int index) {
  HSTRING s = 0;
  LONG image = 0, value = 0;
  if (!AmbLVGetItem(lv, index, 0, &s, &image, &value)) return "";
  std::string text = HostStrLock(s, nullptr);
  HostStrFree(s);
  return text;
}

// A real click: the release waits in the queue while the press is handled.
void click(HWND w, int x, int y) {
  // The release must be queued before the press is sent. Posted afterwards, it would arrive only
  // once the press handler had already returned.
  PostMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

// Clicks the middle of the header item, then pumps so the queued release and the sort it triggers
// are handled before the caller reads rows.
void clickHeader(Tour& t, HWND list, int column) {
  HWND header = HWND(SendMessageA(list, LVM_GETHEADER, 0, 0));
  RECT r;
  SendMessageA(header, HDM_GETITEMRECT, column, LPARAM(&r));
  click(header, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  t.pump(10);
}

// How many WM_COMMAND with `code` the form recorded from `control`.
int commands(HWND form, HWND control, WORD code) {
  int n = 0;
  LONG count = HostRecordedMessage(form, 0, nullptr, nullptr, nullptr);
  for (LONG i = 0; i < count; ++i) {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HostRecordedMessage(form, i, &message, &wParam, &lParam);
    n += message == WM_COMMAND && HWND(lParam) == control && HIWORD(wParam) == code;
  }
  return n;
}

// search[0] is the owner to match and search[1] receives the list. Returning FALSE stops the
// enumeration at the first SysListView32 owned by it.
BOOL CALLBACK findDropDown(HWND w, LPARAM search) {
  auto* found = reinterpret_cast<HWND*>(search);
  char cls[32] = "";
  GetClassNameA(w, cls, sizeof cls);
  if (lstrcmpA(cls, "SysListView32") || GetWindow(w, GW_OWNER) != found[0]) return TRUE;
  found[1] = w;
  return FALSE;
}

// The control object comes from the pointer the host window announced, and the column count from
// the list's header. A picture is kept only if adding it succeeded, and each kept one is freed at
// the end.
void showList(Tour& t, HOUTLINE o, HWND form) {
  HWND host = windowOf(o, "lvCustomers");
  CHeaderListBox* lv = AmbLVGetListView(reinterpret_cast<CDlgHeaderLB*>(HostGetAnnouncedPointer(host)));
  HWND list = FindWindowExA(host, nullptr, "SysListView32", nullptr);
  t.check(lv && list, "the list view made from its block: %ld columns, report view",
          LONG(SendMessageA(HWND(SendMessageA(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0)));
  if (!lv) return;

  std::vector<LPVOID> pictures;
  for (const char* name : {"drvhard2", "drvflop2", "fontrtyp"}) {
    LPVOID p = AmbPicLoad(PIC_LoadLibrary | PIC_FormatBitmap, "amblib.dll", name);
    LONG index = -1;
    if (p && AmbLVImageAdd(lv, p, &index) >= 0) pictures.push_back(p);
  }
  t.check(AmbLVImageCountGet(lv) == 3, "three pictures from amblib's bitmaps in both image lists");

  std::vector<Row> rows = query(t, "SELECT NAME, CITY, BALANCE, SINCE FROM CUSTOMERS WHERE ID <= 60 ORDER BY ID", 4);
  t.report("rows from %s: %d", t.database.c_str(), int(rows.size()));
  fill(lv, rows, 3);
  t.check(AmbLVGetItemCount(lv) == LONG(rows.size()) && !rows.empty(), "%ld customers listed", AmbLVGetItemCount(lv));

  // The names the clicks should bring to the top, from the rows themselves.
  std::string lowest, highest;
  // The expected first names use the same case-insensitive compare as the checks' ascending and
  // descending orders, which read 0 and 1 from AmbLVGetSortOrder.
  for (const Row& r : rows) {
    if (lowest.empty() || _stricmp(r[0].c_str(), lowest.c_str()) < 0) lowest = r[0];
    if (highest.empty() || _stricmp(r[0].c_str(), highest.c_str()) > 0) highest = r[0];
  }
  clickHeader(t, list, 0);
  std::string first = itemText(lv, 0);
  t.check(first == lowest && AmbLVGetSortOrder(lv) == 0, "one click on Name: ascending, first row \"%s\"",
          first.c_str());
  t.screenshot(form, "listview");
  clickHeader(t, list, 0);
  first = itemText(lv, 0);
  t.check(first == highest && AmbLVGetSortOrder(lv) == 1, "two clicks on Name: descending, first row \"%s\"",
          first.c_str());
  clickHeader(t, list, 1);
  t.report("a click on City: ascending by city, first row \"%s\"", itemText(lv, 0).c_str());
  for (LPVOID p : pictures) AmbPicFree(p);
}

void showCombo(Tour& t, HOUTLINE o, HWND form) {
  HWND combo = windowOf(o, "cmbCity");
  CHeaderListBox* lv = AmbLVCmbGetListView(reinterpret_cast<CCmbHeaderLB*>(HostGetAnnouncedPointer(combo)));
  // The drop-down list is a top-level window owned by the form's root window, so it is found by
  // enumerating the thread's windows.
  HWND search[2] = {GetAncestor(form, GA_ROOT), nullptr};
  EnumThreadWindows(GetCurrentThreadId(), findDropDown, LPARAM(search));
  HWND list = search[1];
  t.check(lv && list, "the combo's drop-down list made from its block");
  if (!lv || !list) return;
  fill(lv, query(t, "SELECT CITY, COUNT(*) FROM CUSTOMERS GROUP BY CITY ORDER BY CITY", 2), 0);
  // Both records are cleared so the close-up and message counts below start at zero.
  HostClearMessages(form);
  HostClearMessages(combo);

  HWND field = FindWindowExA(combo, nullptr, "Edit", nullptr);
  HWND button = FindWindowExA(combo, nullptr, "AK:CmbBtn", nullptr);
  click(button, 3, 3);
  t.pump(10);
  RECT drop, place;
  GetWindowRect(list, &drop);
  GetClientRect(combo, &place);
  MapWindowPoints(combo, nullptr, reinterpret_cast<POINT*>(&place), 2);
  // The list is expected at the field's left edge, with its top one pixel above the field's
  // bottom.
  t.check(IsWindowVisible(list) && drop.top == place.bottom - 1 && drop.left == place.left,
          "the button dropped the list down below the field: list at (%ld, %ld), field's bottom-left (%ld, %ld)",
          drop.left, drop.top, place.left, place.bottom);
  t.screenshot(list, "listview_dropdown");

  // A click on the third row closes the list; the application takes the row.
  RECT row = {LVIR_LABEL};
  SendMessageA(list, LVM_GETITEMRECT, 2, LPARAM(&row));
  click(list, row.left + 5, (row.top + row.bottom) / 2);
  t.pump(10);
  LONG chosen = AmbLVGetNextItem(lv, -1, LVNI_SELECTED);
  // The list does not fill the field itself; the code here copies the chosen row's text into it.
  SetWindowTextA(field, itemText(lv, chosen).c_str());
  char text[64] = "";
  GetWindowTextA(combo, text, sizeof text);
  t.check(!IsWindowVisible(list) && commands(form, combo, CBN_CLOSEUP) == 1 && HostMessageCount(combo, 0x2006) == 1,
          "a click on a row closed it: one close-up (8) and one host click (0x2006); the field reads \"%s\"", text);

  click(button, 3, 3);
  t.pump(10);
  // Escape is the second way to close it; each way must add exactly one of each message.
  SendMessageA(list, WM_KEYDOWN, VK_ESCAPE, 1);
  t.pump(10);
  t.check(!IsWindowVisible(list) && commands(form, combo, CBN_CLOSEUP) == 2 && HostMessageCount(combo, 0x2006) == 2,
          "Escape closed it again: two close-ups in all, one each");
  t.check(GetFocus() == field, "the focus is back in the field");
}

// The outline is read from the executable's folder. The form is pumped so its controls finish
// building before the tests, and it is destroyed before the outline is released.
void run(Tour& t) {
  HOUTLINE o = HostLoadApp((programFolder() + "app.outline").c_str());
  t.check(o != 0, "application outline read");
  if (!o) return;
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmListView"), t.form, HOST_CREATE_RUNTIME, 0);
  t.check(form != nullptr, "form frmListView created with a list view and a list-view combo box");
  if (form) {
    t.pump(20);
    showList(t, o, form);
    showCombo(t, o, form);
    DestroyWindow(form);
  }
  HostReleaseApp(o);
}

TourStep step("50-listview", "List view and list-view combo box", run);

} // namespace
