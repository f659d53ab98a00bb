// The month calendar and the calendar combo box on form frmCalendar of the
// application outline: created from their property blocks, dates marked,
// rules added, "+" typed into the date field, the calendar dropped down
// and closed with Escape.
#include "ambcal.h"
#include "tour.h"

#include <string>

namespace {

// Cuts at the last backslash only, keeping it.
std::string programFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string p = path;
  return p.substr(0, p.find_last_of('\\') + 1);
}

// The date at midnight.
HostDate makeDate(int y, int m, int d) {
  HostDate out{};
  HostDateMake(&out, y, m, d, 0, 0, 0);
  return out;
}

std::string dateText(const HostDate& d) {
  char t[32] = "";
  HostFormatDateTime(d, "yyyy-MM-dd", t, sizeof t);
  return t;
}

// EnumThreadWindows: keeps the first "AK:Calendar" window in *out.
BOOL CALLBACK findCalendar(HWND w, LPARAM out) {
  // The class test ignores case. Returning FALSE stops the enumeration, so the first match is
  // kept; *out is left unchanged when nothing matches.
  char cls[32] = "";
  GetClassNameA(w, cls, sizeof cls);
  if (lstrcmpiA(cls, "AK:Calendar")) return TRUE;
  *reinterpret_cast<HWND*>(out) = w;
  return FALSE;
}

// Whether any pixel of the window's client area has the colour.
bool showsColour(HWND w, COLORREF colour) {
  // Samples every second row and column, so a colour is found only where it covers an
  // even-coordinate pixel.
  RECT r;
  GetClientRect(w, &r);
  HDC dc = GetDC(w);
  bool found = false;
  for (int y = 0; y < r.bottom && !found; y += 2)
    for (int x = 0; x < r.right && !found; x += 2) found = GetPixel(dc, x, y) == colour;
  ReleaseDC(w, dc);
  return found;
}

// WM_COMMAND codes the form recorded from the window.
std::string codesFrom(HWND form, HWND from) {
  // Example: a single WM_COMMAND with notification code 1 from the window gives "1 "; codes are
  // listed oldest first, each followed by a space.
  std::string s;
  LONG n = HostRecordedMessage(form, 0, nullptr, nullptr, nullptr);
  for (LONG i = 0; i < n; ++i) {
    UINT m;
    WPARAM wp;
    LPARAM lp;
    HostRecordedMessage(form, i, &m, &wp, &lp);
    if (m == WM_COMMAND && HWND(lp) == from) s += std::to_string(HIWORD(wp)) + " ";
  }
  return s;
}

void run(Tour& t) {
  HOUTLINE o = HostLoadApp((programFolder() + "app.outline").c_str());
  // Unlike frmCustomer, this form is a child of the tour's main form.
  HWND form = HostCreateWindow(o, HostFindItem(o, 0, "frmCalendar"), t.form, HOST_CREATE_RUNTIME, 0);
  t.check(form != nullptr, "form frmCalendar created from its item");
  if (!form) return;
  HWND calWindow = FindWindowExA(form, nullptr, "AK:cCalendar", nullptr);
  HWND comboWindow = FindWindowExA(form, nullptr, "AK:cComboCal", nullptr);
  // Both controls must have announced pointers; the rest of the step works through them.
  void* cal = reinterpret_cast<void*>(HostGetAnnouncedPointer(calWindow));
  void* combo = reinterpret_cast<void*>(HostGetAnnouncedPointer(comboWindow));
  t.check(cal && combo, "both controls announced themselves");
  if (!cal || !combo) return;

  LONG style = AmbCalGetStyle(cal);
  t.check(style == 0x0FEC, "calendar style bits 0x%04lX: gridlines, show special, multiple selection", style);
  LONG comboStyle = AmbCalCmbGetStyle(combo);
  t.check(comboStyle == 0x03CF, "combo calendar style bits 0x%04lX: auto-size, drop-down child", comboStyle);
  HostDate focus{};
  AmbCalGetFocusDate(cal, &focus);
  t.check(dateText(focus) == "2024-02-14", "focus date %s", dateText(focus).c_str());

  // Clears the marks first, so only the four February dates below are marked.
  AmbCalClearMarked(cal);
  for (int d : {5, 6, 7, 20}) AmbCalMarkDate(cal, makeDate(2024, 2, d), 1);
  AmbCalSpecialDate(cal, 2, HostDate{}, 1, 0, RGB(128, 0, 0), RGB(255, 230, 150), 1);       // Sundays
  AmbCalSpecialDate(cal, 5, makeDate(2024, 2, 29), 0, 0, RGB(255, 255, 255), RGB(0, 128, 0), 1);  // leap day
  // Paints any pending invalidation before showsColour reads pixels.
  UpdateWindow(calWindow);
  t.check(showsColour(calWindow, GetSysColor(COLOR_HIGHLIGHT)), "marked days are drawn in COLOR_HIGHLIGHT");
  t.check(showsColour(calWindow, RGB(255, 230, 150)) && showsColour(calWindow, RGB(0, 128, 0)),
          "the rules' colours show (Sundays, February 29)");
  HARRAY marked = HostArrayCreate(HOST_TYPE_DATE, 1);
  t.report("marked dates: %ld", AmbCalGetMarked(cal, marked));
  HostArrayFree(marked);

  HWND field = FindWindowExA(comboWindow, nullptr, "Edit", nullptr);
  HostClearMessages(form);
  // The check expects the text "15 Feb 2024" and exactly one notification, code 1.
  SendMessageA(field, WM_CHAR, '+', 1);
  t.pump(50);
  char text[64] = "";
  GetWindowTextA(comboWindow, text, sizeof text);
  std::string codes = codesFrom(form, comboWindow);
  t.check(std::string(text) == "15 Feb 2024" && codes == "1 ", "\"+\" in the field: \"%s\", notifications %s", text,
          codes.c_str());
  t.screenshot(form, "calendar");

  HostClearMessages(form);
  // Bit 29 of lParam is the context code, Alt held down, so the message reads as Alt+Down.
  SendMessageA(field, WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
  t.pump(50);
  HWND popup = nullptr;  // this program's drop-down calendar
  // The drop-down is a top-level window of this thread, not a child of the combo, so it is found
  // by enumeration.
  EnumThreadWindows(
      GetCurrentThreadId(),
      findCalendar,
      LPARAM(&popup));
  RECT popupRect, client;
  GetWindowRect(popup, &popupRect);
  GetClientRect(comboWindow, &client);
  // Converts the field's client rectangle to screen coordinates; the check expects the popup's top
  // one pixel above the field's bottom.
  MapWindowPoints(comboWindow, nullptr, reinterpret_cast<POINT*>(&client), 2);
  t.check(popup && IsWindowVisible(popup) && popupRect.top == client.bottom - 1,
          "Alt+Down drops the calendar down below the field (top %ld, field bottom %ld)", popupRect.top,
          client.bottom);
  t.screenshot(popup, "calendar-dropdown");
  HostClearMessages(form);
  // The check expects the popup hidden and notification code 8 among those recorded after Escape.
  SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 1);
  t.pump(50);
  codes = codesFrom(form, comboWindow);
  t.check(!IsWindowVisible(popup) && codes.find("8 ") != std::string::npos, "Escape closes it (notifications %s)",
          codes.c_str());

  // The form is destroyed before its outline is released.
  DestroyWindow(form);
  HostReleaseApp(o);
}

TourStep step("35-calendar", "Month calendar and calendar combo box", run);

} // namespace
