// The outline list box as a host application meets it: a list box and a
// combo box of a form turned into outline boxes while the host creates
// them, filled with pictures, fonts, colours, tab stops and a disabled
// entry, then selected from.
#include "ambframe.h"
#include "amboutline.h"
#include "imagebytes.h"
#include "tour.h"

#include <string>

namespace {

using amblibtest::Bytes;
using amblibtest::makeBmp24;

// Copies a host string into a std::string and frees the host string. A null handle or a failed
// lock gives an empty string, so callers never keep a host handle.
std::string take(HSTRING s) {
  const char* p = s ? HostStrLock(s, nullptr) : nullptr;
  std::string t = p ? p : "";
  if (s) HostStrFree(s);
  return t;
}

// Returns the executable's folder with its trailing separator, because find_last_of plus one keeps
// the slash. With no separator, npos plus one wraps to 0 and the result is "".
std::string programFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s = path;
  return s.substr(0, s.find_last_of("\\/") + 1);
}

// A 16 x 16 folder, closed or open, on a magenta (transparent) ground.
Bytes folder(bool open) {
  // Rows below 3 or above 13, and columns 0 and 15, are magenta ground. So the sample taken near
  // the row's top-left corner further down falls on the transparent part.
  return makeBmp24(16, 16, [open](int x, int y) -> uint32_t {
    if (y < 3 || y > 13 || x < 1 || x > 14) return 0xFF00FF;
    if (y < 5) return x < 7 ? 0xC08000 : 0xFF00FF;  // the tab
    if (open && y < 8 && x > 3) return 0xFFE080;     // the lid, lifted
    return y == 5 || y == 13 || x == 1 || x == 14 ? 0x806000 : 0xF0C040;
  });
}

// The bytes must be registered as a host resource before AmbPicLoad asks the host for that name.
// The registration is left in place afterwards.
LPVOID hostPicture(const char* name, const Bytes& bytes) {
  HostSetResourceData(name, bytes.data(), DWORD(bytes.size()));
  return AmbPicLoad(PIC_LoadHost | PIC_FormatBitmap, "", name);
}

// Holds the item handles of the two boxes, found before the form exists. It is passed as the
// callback context so onCreate can tell the boxes apart.
struct Styles {
  HITEM list, combo;
};

// The host turns the boxes into outline boxes while creating them.
void HOSTAPI onCreate(HWND w, CREATESTRUCTA* cs, HOUTLINE, HITEM item, LPVOID context) {
  // Only the two named items are restyled; every other window is created unchanged. The list reads
  // back with 0x10 set besides the 0x20000 and 0x1 passed here.
  auto* s = static_cast<Styles*>(context);
  if (item == s->list) AmbListSetStyle(w, 0x20000, cs);
  if (item == s->combo) AmbListSetStyle(w, 0x1, cs);
}

void run(Tour& t) {
  std::string file = programFolder() + "app.outline";
  HOUTLINE o = HostLoadApp(file.c_str());
  t.check(o != 0, "application outline read");
  if (!o) return;
  Styles styles{HostFindItem(o, 0, "lbFolders"), HostFindItem(o, 0, "cmbFolders")};
  // The callback is installed only around HostCreateWindow. Clearing it right after stops later
  // windows being restyled and keeps the local styles from being used after run returns.
  HostSetCreateCallback(onCreate, &styles);
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmOutline"), t.form, HOST_CREATE_RUNTIME, 0);
  HostSetCreateCallback(nullptr, nullptr);
  t.check(form != nullptr, "form frmOutline created; its boxes became outline boxes at creation");
  if (!form) return;
  HWND list = HostWindowOfItem(o, styles.list), combo = HostWindowOfItem(o, styles.combo);
  t.check(AmbListGetStyle(list) == (0x20000 | 0x10 | 0x1) && AmbListGetStyle(combo) == 0x1,
          "style fields: list 0x%lX, combo 0x%lX", AmbListGetStyle(list), AmbListGetStyle(combo));

  LPVOID fdr = hostPicture("fdr", folder(false)), fdropen = hostPicture("fdropen", folder(true));
  HFONT bold = AmbFontLoad("Arial", 10, FONT_Bold), italic = AmbFontLoad("Times New Roman", 11, FONT_Italic);
  // A single stop, in dialog units, so the text after each tab lines up in one column.
  int stops[] = {80};
  SendMessageA(list, LB_SETTABSTOPS, 1, LPARAM(stops));
  AmbListAddPictureValue(list, "Documents\t12 files", fdr, fdropen, 1);
  AmbListAddPictureValue(list, "Pictures\t48 files", fdr, fdropen, 2);
  AmbListAddFontValue(list, "Reports (bold)", bold, 3);
  AmbListAddFontValue(list, "Letters (italic)", italic, 4);
  AmbListAddColorValue(list, "Overdue\tred", RGB(200, 0, 0), 5);
  AmbListAddColorValue(list, "Archived\tdisabled", RGB(0, 0, 0), 6);
  AmbListAddColorValue(list, "Shared\tblue", RGB(0, 0, 200), 7);
  // Index 5 is "Archived", the sixth entry added. The LB_GETCURSEL check below relies on this
  // index.
  AmbListDisableItem(list, 5, RGB(160, 160, 160));
  for (const char* s : {"Documents", "Pictures", "Reports"}) AmbListAddPicture(combo, s, fdr, fdropen);

  std::string texts;
  for (int i = 0; i < 7; ++i) texts += (i ? " | " : "") + take(AmbListGetText(list, i));
  // Index 2 is the third entry added. Value 5 at index 4 comes from the "Overdue" entry.
  t.check(take(AmbListGetText(list, 2)) == "Reports (bold)" && AmbListGetValue(list, 4) == 5,
          "entries: %s", texts.c_str());

  // Selecting the disabled entry: the box does not report it.
  SendMessageA(list, LB_SETCURSEL, 5, 0);
  t.check(SendMessageA(list, LB_GETCURSEL, 0, 0) == -1, "LB_GETCURSEL on the selected disabled entry: -1");
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  RECT row;
  SendMessageA(list, LB_GETITEMRECT, 0, LPARAM(&row));
  HDC dc = GetDC(list);
  // Row 0 is "Documents", whose picture starts at the row's left edge.
  COLORREF corner = GetPixel(dc, row.left + 2, row.top + 1);  // the picture's transparent corner
  COLORREF background = HostGetWindowColor(list, COLOR_WINDOW);
  RECT selected;
  SendMessageA(list, LB_GETITEMRECT, 1, LPARAM(&selected));
  COLORREF highlight = GetPixel(dc, selected.left + 48, selected.bottom - 1);  // below the glyphs
  ReleaseDC(list, dc);
  t.check(corner == background, "transparent corner of fdr shows the box background (0x%06lX)", corner);
  t.check(highlight == GetSysColor(COLOR_HIGHLIGHT), "selected entry drawn in the selection colour (0x%06lX)", highlight);

  // Clears the recorded messages so the count checked below covers only this selection.
  HostClearMessages(combo);
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent to the form by hand, as a user's
  // choice would send it.
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), LPARAM(combo));
  char edit[32] = "";
  GetWindowTextA(GetDlgItem(combo, 1001), edit, sizeof edit);
  t.check(std::string(edit) == "Pictures", "combo edit field after a selection: \"%s\"", edit);
  t.check(HostMessageCount(combo, 0x2006) == 1, "host click message 0x2006 sent to the combo box");
  t.screenshot(form, "outline-items");

  // The form goes first, so no box draws with the pictures or fonts after they are freed.
  DestroyWindow(form);
  AmbPicFree(fdr);
  AmbPicFree(fdropen);
  AmbFontFree(bold);
  AmbFontFree(italic);
  HostReleaseApp(o);
}

// Constructing this object at static initialisation hands run to TourStep with its key and title.
TourStep step("20-outline-items", "Outline list box: items and drawing", run);

} // namespace
