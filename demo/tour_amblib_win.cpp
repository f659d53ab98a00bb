// Menus, window utilities and the message box, as application code uses
// them on the customer form: owner-drawn menu items chosen by keys, a Save
// button that waits for the required name, a path shortened to its field,
// Ctrl+S through the accelerator hook, wait announcements, and a question
// with the application's own buttons.
#include "ambframe.h"
#include "ambwin.h"
#include "hostrt.h"
#include "tour.h"

#include <string>

namespace {

// Command identifier of the Exit item; the tour inserts every other item before it.
constexpr LONG ExitId = -100;

// Folder of the running executable, with its trailing separator.
std::string programFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string s = path;
  return s.substr(0, s.find_last_of("\\/") + 1);
}

std::string textOf(HWND w) {
  char text[512] = "";
  GetWindowTextA(w, text, sizeof text);
  return text;
}

// For each "HostAnnounceWait " (17 characters) in the test log, keeps the single character after
// it; two entries followed by 1 and 0 give "10".
std::string waitLog() {
  char log[8192] = "";
  HostTestLog(log, sizeof log);
  std::string all = log, waits;
  for (size_t at = 0; (at = all.find("HostAnnounceWait ", at)) != std::string::npos; at += 17) waits += all[at + 17];
  return waits;
}

// The drop-down, open: photographed, then "&Open" (its first item) chosen.
Tour* g_tour;
bool g_menuShot;
// Runs every 50 ms inside TrackPopupMenu's own modal loop until the popup-menu window is visible.
// The timer is killed at once so there is only one screenshot. Down then Return are posted to
// choose an item.
void CALLBACK chooseOpen(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = FindWindowA("#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return;
  KillTimer(nullptr, timer);
  g_menuShot = g_tour->screenshot(popup, "menu");
  PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
}

// The message box, open: photographed, then "&No" (identifier 4) pressed.
HHOOK g_cbt;
bool g_boxShot;
HWND g_box;
// Fires once, 100 ms after activation, giving the box time to paint. Then a posted WM_COMMAND with
// identifier 4 acts as a click.
void CALLBACK answerNo(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  g_boxShot = g_tour->screenshot(g_box, "msgbox");
  PostMessageA(g_box, WM_COMMAND, MAKEWPARAM(4, BN_CLICKED), 0);
}
// Reacts to the activation of a dialog-class window; the g_box test makes only the first box start
// the timer. The hook always passes the call on.
LRESULT CALLBACK watchBox(int code, WPARAM wParam, LPARAM lParam) {
  char cls[16] = "";
  if (code == HCBT_ACTIVATE && GetClassNameA(HWND(wParam), cls, sizeof cls) && !lstrcmpA(cls, "#32770") && !g_box) {
    g_box = HWND(wParam);
    SetTimer(nullptr, 0, 100, answerNo);
  }
  return CallNextHookEx(g_cbt, code, wParam, lParam);
}

// The call with null outputs is used as the count. The scan goes newest first, so the last
// matching message wins; it returns 1 with *lParam set, or 0 if none was recorded.
LONG lastLParamOf(HWND form, UINT message, LPARAM* lParam) {
  LONG n = HostRecordedMessage(form, 0, nullptr, nullptr, nullptr);
  for (LONG i = n - 1; i >= 0; --i) {
    UINT m = 0;
    WPARAM wp = 0;
    LPARAM lp = 0;
    HostRecordedMessage(form, i, &m, &wp, &lp);
    if (m == message) {
      *lParam = lp;
      return 1;
    }
  }
  return 0;
}

void menus(Tour& t, HWND form, LPVOID picture, HFONT font) {
  HMENU file = CreatePopupMenu(), bar = CreateMenu();
  AppendMenuA(file, MF_STRING, UINT_PTR(ExitId), "E&xit");
  AppendMenuA(bar, MF_POPUP, UINT_PTR(file), "&File");
  SetMenu(form, bar);
  LONG open = AmbMenuInsertPicture(form, bar, ExitId, picture, picture, "&Open\\tCtrl+O");
  LONG big = AmbMenuInsertFont(form, bar, ExitId, font, "&Font item");
  LONG checked = AmbMenuInsert(form, bar, ExitId, "&Checked item", MF_CHECKED);
  LONG greyed = AmbMenuInsert(form, bar, ExitId, "&Greyed item", MF_GRAYED);
  // The check expects the four returned identifiers to be -101 to -104 in insertion order, and
  // File then to hold five items including Exit.
  t.check(open == -101 && big == -102 && checked == -103 && greyed == -104,
          "items inserted before E&xit through the bar: %ld %ld %ld %ld", long(open), long(big), long(checked),
          long(greyed));
  t.check(AmbMenuGetCount(file) == 5 && AmbMenuIsChecked(bar, checked) && !AmbMenuIsEnabled(bar, greyed),
          "File holds 5 items; one checked, one greyed");

  // Clears the record so lastLParamOf sees only what the menu choice produces.
  HostClearMessages(form);
  g_tour = &t;
  SetForegroundWindow(form);
  // The timer must exist before TrackPopupMenu, which blocks until the menu closes; the callback
  // is what closes it.
  SetTimer(nullptr, 0, 50, chooseOpen);
  RECT r;
  GetWindowRect(form, &r);
  TrackPopupMenu(file, TPM_LEFTALIGN, r.left + 8, r.top + 40, 0, form, nullptr);
  t.pump(100);
  t.check(g_menuShot, "the open drop-down saved as menu.png");
  LPARAM reported = 0;
  bool seen = lastLParamOf(form, AKM_MenuSelect, &reported);
  // The AKM_MenuSelect lParam must equal the identifier returned for the Open item.
  t.check(seen && reported == open, "\"Open\" chosen by keys: 0x6007 reported %ld", long(reported));
}

void windowUtilities(Tour& t, HOUTLINE o, HWND form) {
  HWND name = HostWindowOfItem(o, HostFindItem(o, 0, "frmCustomer.dfName"));
  HWND save = HostWindowOfItem(o, HostFindItem(o, 0, "frmCustomer.pbSave"));
  AmbWinSetFlags(name, WF_Required, TRUE);
  AmbWinSetFlags(save, WF_NeedsRequired, TRUE);
  // The field is set and then emptied, so it changes to empty instead of starting empty.
  SetWindowTextA(name, "A");
  SetWindowTextA(name, "");
  t.check(!IsWindowEnabled(save) && AmbWinIsRequiredFieldNull(form) == name, "Save disabled while dfName is empty");
  SetWindowTextA(name, "Ada Lovelace");
  t.check(IsWindowEnabled(save) && !AmbWinIsRequiredFieldNull(form), "Save enabled once dfName is filled");

  // A 300-pixel field cannot show the long path; the check expects "..." and the file name in the
  // shown text.
  HWND path = CreateWindowExA(0, HOST_CLASS_FIELD, "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 12, 250,
                              300, 24, form, HMENU(900), nullptr, nullptr);
  // Gives the field dfName's font.
  SendMessageA(path, WM_SETFONT, SendMessageA(name, WM_GETFONT, 0, 0), FALSE);
  AmbWinSetFlags(path, WF_PathDisplay | WF_ReadOnly, TRUE);
  const char* ledger = "C:\\PROGRAMS\\HALVIK\\ACCOUNTS\\CUSTOMERS\\2024\\LEDGER.DAT";
  SetWindowTextA(path, ledger);
  std::string shown = textOf(path);
  t.check(shown != ledger && shown.find("...") != std::string::npos && shown.find("LEDGER.DAT") != std::string::npos,
          "path shortened to its field: %s", shown.c_str());

  HostClearMessages(form);
  // The accelerator should deliver WM_COMMAND with the Save button's handle as lParam, which the
  // check compares.
  HLOCAL ctrlS = AmbWinLoadAccelerator(form, WM_COMMAND, 2, 'S', LPARAM(save));
  SetForegroundWindow(form);
  SetFocus(name);
  // keybd_event produces real input through the input queue. With focus in dfName, an unchanged
  // text shows the key was consumed before the field.
  keybd_event(VK_CONTROL, 0, 0, 0);
  keybd_event('S', 0, 0, 0);
  keybd_event('S', 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
  t.pump(200);
  LPARAM pressed = 0;
  bool fired = lastLParamOf(form, WM_COMMAND, &pressed);
  t.check(fired && pressed == LPARAM(save) && textOf(name) == "Ada Lovelace",
          "Ctrl+S through the keyboard hook reached the form (the key did not reach the field)");
  // A second free of the same handle must return 0.
  t.check(AmbWinFreeAccelerator(ctrlS) == 1 && AmbWinFreeAccelerator(ctrlS) == 0, "accelerator freed once");

  HostTestClearLog();
  // The check expects exactly the announcements "1" then "0" in the log for this sequence of
  // modes.
  for (LONG mode : {1, 2, 1, 0, 3, 0}) AmbWaitCursor(mode);
  t.check(waitLog() == "10", "wait announced once for two nested waits: %s", waitLog().c_str());
  t.screenshot(form, "winutil");
}

void messageBox(Tour& t) {
  // The second arguments are the values the box returns; pressing No must return 7.
  LPVOID yes = AmbMessageLoadButton("&Yes", 6), no = AmbMessageLoadButton("&No", 7),
         cancel = AmbMessageLoadButton("Cancel", 2);
  HARRAY buttons = HostArrayCreate(3, 1);
  LPVOID handles[] = {yes, LPVOID(DWORD_PTR(no) + 1), cancel};  // No is the default
  for (LONG i = 0; i < 3; ++i) {
    HostNumber n;
    HostNumberFromULong(&n, DWORD(DWORD_PTR(handles[i])));
    HostArraySetNumber(buttons, i, n);
  }
  AmbMessageSetBkgdColor(RGB(255, 250, 205));
  // A thread-local CBT hook, set just before the box opens and removed right after it returns.
  g_cbt = SetWindowsHookExA(WH_CBT, watchBox, nullptr, GetCurrentThreadId());
  LONG answer = AmbMessageBox("Save the changes to customer \"Ada Lovelace\" before closing?", "Customer",
                              MB_IconQuestion, buttons, 3);
  UnhookWindowsHookEx(g_cbt);
  // Restores a white background for any later box.
  AmbMessageSetBkgdColor(RGB(255, 255, 255));
  t.check(g_boxShot, "the box with icon, three buttons and its own background saved as msgbox.png");
  t.check(answer == 7, "\"No\" pressed: the box answered %ld", long(answer));
  for (LPVOID b : {yes, no, cancel}) AmbMessageFreeButton(b);
  HostArrayFree(buttons);
}

// Loads the outline from beside the executable and creates frmCustomer with no parent. Picture and
// font are freed only after the form that uses them is destroyed.
void run(Tour& t) {
  HOUTLINE o = HostLoadApp((programFolder() + "app.outline").c_str());
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmCustomer"), nullptr, HOST_CREATE_RUNTIME, 0);
  t.check(form != nullptr, "frmCustomer created as a top-level window");
  if (!form) return;
  LPVOID picture = AmbPicLoad(PIC_LoadLibrary | PIC_FormatBitmap, "amblib.dll", "fdropen");
  HFONT font = AmbFontLoad("Times New Roman", 12, FONT_Bold | FONT_Italic);
  menus(t, form, picture, font);
  windowUtilities(t, o, form);
  messageBox(t);
  DestroyWindow(form);
  AmbPicFree(picture);
  AmbFontFree(font);
  HostReleaseApp(o);
}

TourStep step("31-amblib-win", "amblib menus, window utilities and the message box", run);

} // namespace
