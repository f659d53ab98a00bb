/*
 * Loads amblib.dll once and binds its calendar exports into an Api table. It then builds test
 * windows the way a host does: outline text is assembled with each record serialized to a hex
 * property block, the host runtime creates the windows, and each window's announced pointer
 * becomes the handle passed to the exports. Form and Standalone pump messages and clear the
 * recorded messages after creation, so a test sees only what it causes. Input helpers set the
 * modifier state around sent messages, and ModalOk answers dialogs through a thread-local CBT
 * hook.
 */
#include "calhost.h"
#include "dialogdriver.h"

#include <cstdio>

namespace calhost {
namespace {

// Resolves one export by name into the typed pointer; a missing export aborts the run, so every
// Api member is non-null once api() returns.
template <class F> void bind(HMODULE dll, F& fn, const char* name) {
  fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
  if (!fn) {
    std::fprintf(stderr, "amblib.dll lacks %s\n", name);
    std::abort();
  }
}

// Example: bytes {0x0A, 0xFF} give "hex 0A FF 00", with the trailing 00 appended as the block's
// terminator; b holds a space, two digits and the nul.
std::string hex(const std::vector<BYTE>& bytes) {
  std::string s = "hex";
  char b[4];
  for (BYTE v : bytes) {
    std::snprintf(b, sizeof b, " %02X", v);
    s += b;
  }
  return s + " 00";
}

} // namespace

const Api& api() {
  // Function-local static: the library is loaded and bound on the first call only and never freed,
  // so the pointers stay usable for the program's life.
  static Api a = [] {
    Api x{};
    HMODULE dll = LoadLibraryA("amblib.dll");
    if (!dll) std::abort();
    bind(dll, x.ClearMarked, "AmbCalClearMarked");
    bind(dll, x.ClearSpecials, "AmbCalClearSpecials");
    bind(dll, x.GetColor, "AmbCalGetColor");
    bind(dll, x.SetColor, "AmbCalSetColor");
    bind(dll, x.GetFocusDate, "AmbCalGetFocusDate");
    bind(dll, x.SetFocusDate, "AmbCalSetFocusDate");
    bind(dll, x.GetMarked, "AmbCalGetMarked");
    bind(dll, x.IsDateMarked, "AmbCalIsDateMarked");
    bind(dll, x.MarkDate, "AmbCalMarkDate");
    bind(dll, x.MarkDates, "AmbCalMarkDates");
    bind(dll, x.SpecialDate, "AmbCalSpecialDate");
    bind(dll, x.IsDateSpecial, "AmbCalIsDateSpecial");
    bind(dll, x.GetSpecials, "AmbCalGetSpecials");
    bind(dll, x.GetStartWD, "AmbCalGetStartWD");
    bind(dll, x.SetStartWD, "AmbCalSetStartWD");
    bind(dll, x.GetStyle, "AmbCalGetStyle");
    bind(dll, x.SetStyle, "AmbCalSetStyle");
    bind(dll, x.SetMonths, "AmbCalSetMonths");
    bind(dll, x.SetWeekDays, "AmbCalSetWeekDays");
    bind(dll, x.CmbGetCalendar, "AmbCalCmbGetCalendar");
    bind(dll, x.CmbGetEditable, "AmbCalCmbGetEditable");
    bind(dll, x.CmbSetEditable, "AmbCalCmbSetEditable");
    bind(dll, x.CmbGetPicture, "AmbCalCmbGetPicture");
    bind(dll, x.CmbSetPicture, "AmbCalCmbSetPicture");
    bind(dll, x.CmbGetStyle, "AmbCalCmbGetStyle");
    bind(dll, x.CmbSetStyle, "AmbCalCmbSetStyle");
    return x;
  }();
  return a;
}

Date date(int y, int m, int d, int hh, int mm, int ss) {
  Date out{};
  HostDateMake(&out, y, m, d, hh, mm, ss);
  return out;
}

Date emptyDate() { return Date{}; }

std::string text(const Date& d) {
  char buf[32];
  // A negative result from the formatter gives "?" instead of an unfilled buffer.
  if (HostFormatDateTime(d, "yyyy-MM-dd", buf, sizeof buf) < 0) return "?";
  return buf;
}

Date today() {
  Date now{};
  HostDateNow(&now);
  // Rebuilt from year, month and day so the time of day is dropped and the result matches date(y,
  // m, d).
  return date(HostDateYear(now), HostDateMonth(now), HostDateDay(now));
}

std::string hexBlock(CObject& record) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  record.Serialize(ar);
  // Close flushes the archive's buffer into the memory file; reading the file's bytes before it
  // could miss the tail of the block.
  ar.Close();
  return hex(std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength()));
}

Form::Form(SPropCalendar* calendar, SPropComboCal* comboRecord, int comboTop) {
  // Makes sure amblib.dll is loaded before the host creates windows of its classes.
  api();
  std::string t = "Form frm\n  @rect = 20 20 420 320\n";
  t += "  Custom cal\n    @class = AK:cCalendar\n    @rect = 10 10 250 200\n";
  if (calendar) t += "    $AK:Calendar = " + hexBlock(*calendar) + "\n";
  // comboTop moves only the combo box; the default 230 puts it below the calendar, which spans 10
  // to 210.
  t += "  Custom cmb\n    @class = AK:cComboCal\n    @rect = 10 " + std::to_string(comboTop) + " 150 22\n";
  if (comboRecord) t += "    $AK:CalendarComboBox = " + hexBlock(*comboRecord) + "\n";
  outline = HostOutlineFromText(t.c_str(), nullptr);
  form = HostCreateWindow(outline, HostFindItem(outline, 0, "frm"), nullptr, HOST_CREATE_RUNTIME, 0);
  calWindow = FindWindowExA(form, nullptr, "AK:cCalendar", nullptr);
  comboWindow = FindWindowExA(form, nullptr, "AK:cComboCal", nullptr);
  // The announced pointer is the object the exports take as their first argument.
  cal = reinterpret_cast<void*>(HostGetAnnouncedPointer(calWindow));
  combo = reinterpret_cast<void*>(HostGetAnnouncedPointer(comboWindow));
  pieces::pumpMessages();
  // Creation traffic is pumped and then discarded, so commands() and hostMessages() count only
  // later activity.
  HostClearMessages(form);
  HostClearMessages(calWindow);
}

Form::~Form() {
  DestroyWindow(form);
  HostReleaseApp(outline);
  pieces::pumpMessages();
}

std::vector<std::pair<WPARAM, LPARAM>> Form::commands() {
  pieces::pumpMessages();
  std::vector<std::pair<WPARAM, LPARAM>> out;
  // Called with null outputs it returns the count; each index is then read in turn.
  LONG n = HostRecordedMessage(form, 0, nullptr, nullptr, nullptr);
  for (LONG i = 0; i < n; ++i) {
    UINT m;
    WPARAM wp;
    LPARAM lp;
    HostRecordedMessage(form, i, &m, &wp, &lp);
    if (m == WM_COMMAND) out.push_back({wp, lp});
  }
  // Clearing here makes the next call return only newer commands.
  HostClearMessages(form);
  return out;
}

LONG Form::hostMessages(UINT message) {
  pieces::pumpMessages();
  return HostMessageCount(calWindow, message);
}

Standalone::Standalone(SPropCalendar* record, int width, int height) {
  api();
  std::string t = "Custom cal\n  @class = AK:cCalendar\n  @rect = 10 10 " + std::to_string(width) + " " +
                  std::to_string(height) + "\n";
  if (record) t += "  $AK:Calendar = " + hexBlock(*record) + "\n";
  outline = HostOutlineFromText(t.c_str(), nullptr);
  // parent is a member built before this body runs, so its window already exists to own the
  // calendar.
  window = HostCreateWindow(outline, HostFindItem(outline, 0, "cal"), parent.hwnd, HOST_CREATE_RUNTIME, 0);
  cal = reinterpret_cast<void*>(HostGetAnnouncedPointer(window));
  pieces::pumpMessages();
  // The parent's commands from creation are dropped like the recorded messages.
  parent.commands.clear();
  HostClearMessages(window);
}

Standalone::~Standalone() {
  DestroyWindow(window);
  HostReleaseApp(outline);
  pieces::pumpMessages();
}

void setModifiers(bool ctrl, bool shift) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // The high bit 0x80 marks a key as down in the state array.
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
}

void key(HWND w, UINT vk, bool ctrl, bool shift) {
  setModifiers(ctrl, shift);
  SendMessageA(w, WM_KEYDOWN, vk, 1);
  // Reset so later messages do not see the modifiers still held.
  setModifiers(false, false);
}

void click(HWND w, int x, int y, bool ctrl, bool shift) {
  setModifiers(ctrl, shift);
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  setModifiers(false, false);
}

std::string focus(void* cal) {
  Date d{};
  if (!api().GetFocusDate(cal, &d)) return "none";
  return text(d);
}

cal::Layout layoutOf(HWND w) {
  HDC dc = GetDC(w);
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(w, WM_GETFONT, 0, 0)));
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(w, dc);
  RECT r;
  GetClientRect(w, &r);
  // Cell width is the average width times 1.6 in integers, e.g. 7 gives 7 + 4 = 11; height adds a
  // third, e.g. 16 gives 21.
  return cal::ComputeLayout(r.right, r.bottom, tm.tmAveCharWidth + 6 * tm.tmAveCharWidth / 10,
                            tm.tmHeight + tm.tmHeight / 3);
}

POINT centre(const cal::Rect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

int ModalOk::seen = 0;
std::string ModalOk::lastText;
namespace {
HHOOK g_modalHook;
LRESULT CALLBACK modalCbt(int code, WPARAM wp, LPARAM lp) {
  // Only windows of this thread are examined, and only the standard dialog class "#32770" is
  // answered.
  if (code == HCBT_ACTIVATE && IsThisThreadsWindow(HWND(wp))) {
    char cls[32] = "";
    GetClassNameA(HWND(wp), cls, sizeof cls);
    if (!lstrcmpA(cls, "#32770")) {
      char t[512] = "";
      GetDlgItemTextA(HWND(wp), 0xFFFF, t, sizeof t);
      ModalOk::lastText = t;
      ++ModalOk::seen;
      // Posted rather than sent, so the dialog closes from its own modal loop after it has
      // started.
      PostMessageA(HWND(wp), WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(g_modalHook, code, wp, lp);
}
} // namespace
ModalOk::ModalOk() {
  // The statics are reset per instance, so seen and lastText count only dialogs met during this
  // object's life.
  seen = 0;
  lastText.clear();
  g_modalHook = SetWindowsHookExA(WH_CBT, modalCbt, nullptr, GetCurrentThreadId());
}
ModalOk::~ModalOk() { UnhookWindowsHookEx(g_modalHook); }

} // namespace calhost
