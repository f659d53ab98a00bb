// The spin field as the host creates and drives it: creation at run and
// design time with its stored settings, the message table, keys, presses,
// the focus, the host's edited flag, destruction, and its buttons by
// pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ambsplit.h"
#include "support.h"

using splittest::Form;
using splittest::pixel;

namespace {

// Exercises "AK:cSpinField" through its messages and host calls. Fields are made either under a
// plain parent or inside a Form built from outline text, and results are read back through the
// window text, the edit child, window properties and pixels. At run time the field has an "Edit"
// child, and one record is shared by the property named here on both windows and by the field's
// first window word. At design time there is no edit child, and the field paints and keeps its
// text itself. The stored-settings tests build property blocks and designer records by hand to see
// which source of the four values wins.
const char Prop[] = "AK:SpinParent";

std::string text(HWND w) {
  // The buffer starts empty, so a failed read gives an empty string.
  char buf[128] = "";
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

// Returns null at design time, when the field has no edit child.
HWND editOf(HWND spin) { return FindWindowExA(spin, nullptr, "Edit", nullptr); }

LRESULT send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(w, m, wp, lp); }

// A run-time spin field made directly under a plain parent.
class Spin : public ::testing::Test {
protected:
  HWND parent = splittest::makeParent();
  // A size of 120 by 24 puts the buttons at x 104..120, since they are two thirds of the height
  // wide.
  HWND spin = splittest::makeControl("AK:cSpinField", parent, 120, 24, HOST_CREATE_RUNTIME);
  ~Spin() override { DestroyWindow(parent); }
};

TEST_F(Spin, AtRunTimeHasItsEditFieldAndRecordProperty) {
  HWND edit = editOf(spin);
  ASSERT_TRUE(edit);
  // Child, visible, tab stop, automatic scrolling and a border (which the
  // edit control takes off its style and draws itself).
  EXPECT_EQ(DWORD(GetWindowLongA(edit, GWL_STYLE)) & ~WS_BORDER, 0x50010080u);
  RECT r;
  GetWindowRect(edit, &r);
  MapWindowPoints(nullptr, spin, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.top, -1);
  // The edit child ends where the 16-pixel buttons begin and sits one pixel past the left and top
  // edges.
  EXPECT_EQ(r.right, 120 - 16);
  HANDLE record = GetPropA(spin, Prop);
  EXPECT_TRUE(record);
  EXPECT_EQ(GetPropA(edit, Prop), record);
  // The same record is reachable from the property on both windows and from the field's first
  // window word.
  EXPECT_EQ(HANDLE(GetWindowLongPtrA(spin, 0)), record);
}

TEST_F(Spin, AtDesignTimeHasNoEditField) {
  HWND design = splittest::makeControl("AK:cSpinField", parent, 120, 24, 0);
  EXPECT_FALSE(editOf(design));
  EXPECT_TRUE(GetPropA(design, Prop));
  EXPECT_EQ(pixel(design, 20, 10), HostGetWindowColor(design, COLOR_WINDOW));  // the edit area
  // Stepping also works at design time, on the field's own text, going from the minimum 1 up to 2.
  EXPECT_EQ(send(design, SPINM_STEPUP), 1);
  EXPECT_EQ(text(design), "2");
}

TEST_F(Spin, MessagesSetTheLimitsValueAndStep) {
  EXPECT_EQ(send(spin, SPINM_STEPUP), 1);  // an empty field starts from the minimum, 1
  EXPECT_EQ(text(spin), "2");
  // Values travel in lParam. A refused value returns 0 and leaves the text alone.
  EXPECT_EQ(send(spin, SPINM_SETVALUE, 0, 0), 0);  // below the minimum
  EXPECT_EQ(text(spin), "2");
  // Changing the minimum empties the text.
  EXPECT_EQ(send(spin, SPINM_SETMINIMUM, 0, 0), 1);
  EXPECT_EQ(text(spin), "");
  EXPECT_EQ(send(spin, SPINM_SETMAXIMUM, 0, 10), 1);
  EXPECT_EQ(send(spin, SPINM_SETINCREMENT, 0, 3), 1);
  EXPECT_EQ(send(spin, SPINM_SETVALUE, 0, 9), 1);
  EXPECT_EQ(text(spin), "9");
  send(spin, SPINM_STEPUP);
  EXPECT_EQ(text(spin), "10");
  send(spin, SPINM_SETVALUE, 0, 1);
  EXPECT_EQ(send(spin, SPINM_STEPDOWN), 1);
  EXPECT_EQ(text(spin), "0");
  // 11 is above the maximum of 10, so it is refused.
  EXPECT_EQ(send(spin, SPINM_SETVALUE, 0, 11), 0);
  // The answer is a host string, which the caller frees with HostStrFree.
  HSTRING s = HSTRING(send(spin, SPINM_GETTEXT));
  ASSERT_TRUE(s);
  EXPECT_STREQ(HostStrLock(s, nullptr), "0");
  HostStrFree(s);
}

TEST_F(Spin, TheDecimalAdjustShiftsThePointAndIsKeptWithinNine) {
  send(spin, SPINM_SETMINIMUM, 0, -1000);
  // wParam carries the decimal adjust and lParam the increment. The minimum was lowered first so
  // that -5 is accepted further down.
  EXPECT_EQ(send(spin, SPINM_SETINCREMENT, WPARAM(-2), 1), 1);
  SetWindowTextA(editOf(spin), "1.5");
  send(spin, SPINM_STEPUP);
  EXPECT_EQ(text(spin), "1.51");
  SetWindowTextA(editOf(spin), "1.05");
  send(spin, SPINM_STEPUP);
  EXPECT_EQ(text(spin), "1.06");
  send(spin, SPINM_SETVALUE, 0, -5);
  EXPECT_EQ(text(spin), "-0.05");
  send(spin, SPINM_STEPUP);
  EXPECT_EQ(text(spin), "-0.04");  // the sign comes from the text
  SetWindowTextA(editOf(spin), "1.5e1");
  send(spin, SPINM_STEPUP);
  // At this adjust "1.5e1" reads as 15.00, and one step of 0.01 gives 15.01.
  EXPECT_EQ(text(spin), "15.01");
  // An adjust beyond nine either way, or an increment of 0, makes the whole message fail.
  EXPECT_EQ(send(spin, SPINM_SETINCREMENT, WPARAM(10), 1), 0);
  EXPECT_EQ(send(spin, SPINM_SETINCREMENT, WPARAM(-1000000), 1), 0);
  EXPECT_EQ(send(spin, SPINM_SETINCREMENT, WPARAM(3), 0), 0);
  EXPECT_EQ(text(spin), "15.01");  // nothing changed
  send(spin, SPINM_SETVALUE, 0, 7);
  // At adjust -2 the value 7 is shown as 0.07.
  EXPECT_EQ(text(spin), "0.07");
}

TEST_F(Spin, TextTheHostRefusesOrBeyond32BitsLeavesTheValue) {
  send(spin, SPINM_SETVALUE, 0, 40);
  SetWindowTextA(editOf(spin), "abc");
  // The host refuses "abc", so the step starts from the stored 40.
  send(spin, SPINM_STEPUP);
  EXPECT_EQ(text(spin), "41");
  // The text is beyond 32 bits, so the step starts from the last value, 41.
  SetWindowTextA(editOf(spin), "99999999999");
  send(spin, SPINM_STEPUP);
  EXPECT_EQ(text(spin), "42");
  send(spin, SPINM_SETVALUE, 0, 0x7FFFFFFF);
  send(spin, SPINM_STEPUP);
  EXPECT_EQ(text(spin), "2147483647");  // the top does not wrap round
}

TEST_F(Spin, TextAndFontMessagesReachTheEditField) {
  HWND edit = editOf(spin);
  send(spin, WM_SETTEXT, 0, LPARAM("12"));
  EXPECT_EQ(text(edit), "12");
  // The length is that of the edit child's text, which was set through the field.
  EXPECT_EQ(send(spin, WM_GETTEXTLENGTH), 2);
  send(spin, EM_SETREADONLY, TRUE);
  EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
  HFONT font = HFONT(GetStockObject(ANSI_VAR_FONT));
  send(spin, WM_SETFONT, WPARAM(font), FALSE);
  EXPECT_EQ(HFONT(send(spin, WM_GETFONT)), font);
  EXPECT_EQ(HFONT(send(edit, WM_GETFONT)), font);
  int seen = splittest::colorMessagesSeen();
  // The colour message goes on to the parent, which counts it.
  EXPECT_EQ(send(spin, WM_CTLCOLOREDIT), splittest::ColorAnswer);
  EXPECT_EQ(splittest::colorMessagesSeen(), seen + 1);
}

TEST_F(Spin, ArrowKeysInTheEditFieldStep) {
  HWND edit = editOf(spin);
  send(spin, SPINM_SETVALUE, 0, 5);
  // The edit child handles the key itself, returning 0, and steps the field.
  EXPECT_EQ(send(edit, WM_KEYDOWN, VK_UP), 0);
  EXPECT_EQ(text(spin), "6");
  send(edit, WM_KEYDOWN, VK_DOWN);
  send(edit, WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(text(spin), "4");
}

struct PressCase {
  const char* what;
  POINT down, up;
  const char* result;
};

TEST_F(Spin, AReleaseOverThePressedButtonStepsOnce) {
  // Buttons: x 104..120, upper y 0..12, lower 12..24.
  const PressCase cases[] = {
      {"upper", {110, 4}, {112, 6}, "6"},
      {"lower", {110, 20}, {110, 18}, "4"},
      {"upper, released on the lower", {110, 4}, {110, 20}, "5"},
      {"beside the buttons", {50, 10}, {50, 10}, "5"},
  };
  for (const PressCase& c : cases) {
    send(spin, SPINM_SETVALUE, 0, 5);
    send(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.down.x, c.down.y));
    send(spin, WM_LBUTTONUP, 0, MAKELPARAM(c.up.x, c.up.y));
    EXPECT_EQ(text(spin), c.result) << c.what;
    EXPECT_EQ(GetCapture(), nullptr) << c.what;
  }
}

TEST_F(Spin, LeavingThePressedButtonOrLosingTheMouseEndsThePress) {
  send(spin, SPINM_SETVALUE, 0, 5);
  send(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(110, 4));
  EXPECT_EQ(GetCapture(), spin);
  // Moving off the pressed button drops the capture, so the later release over that button does
  // nothing.
  send(spin, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(110, 20));
  EXPECT_EQ(GetCapture(), nullptr);
  send(spin, WM_LBUTTONUP, 0, MAKELPARAM(110, 4));
  EXPECT_EQ(text(spin), "5");

  // A double click counts as a press.
  send(spin, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(110, 20));
  EXPECT_EQ(GetCapture(), spin);
  // Taking the capture elsewhere makes the field lose it, which ends the press before the timer
  // tick and the release arrive.
  SetCapture(parent);
  ReleaseCapture();
  send(spin, WM_TIMER, 1, 0);
  send(spin, WM_LBUTTONUP, 0, MAKELPARAM(110, 20));
  EXPECT_EQ(text(spin), "5");
}

TEST_F(Spin, TheRepeatTimerStopsWithoutAPressedButton) {
  // A press beside the buttons starts the timer too.
  send(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
  send(spin, WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
  // KillTimer fails because the release has already stopped timer 1.
  EXPECT_FALSE(KillTimer(spin, 1));
  send(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
  // A tick that finds no button pressed stops the timer itself.
  send(spin, WM_TIMER, 1, 0);
  EXPECT_FALSE(KillTimer(spin, 1));
}

TEST_F(Spin, AFieldBeingEditedTellsTheHost) {
  Form f(
      "Form frmE\n"
      "  @rect = 0 0 300 200\n"
      "  Custom spnE\n"
      "    @class = AK:cSpinField\n"
      "    @rect = 10 10 120 24\n");
  HWND s = f.window("spnE");
  HostSetEditFlag(s, FALSE);
  // Typing into the edit child raises the host's edited flag for the spin window.
  SetWindowTextA(editOf(s), "7");
  EXPECT_EQ(HostGetEditFlag(s), 1);
}

TEST(SpinFocus, GoesIntoTheEditFieldOrBackWhenTheHostRefuses) {
  Form f(
      "Form frmF\n"
      "  @rect = 0 0 300 200\n"
      "  DataField dfBefore\n"
      "    @rect = 10 50 100 24\n"
      "  Custom spnF\n"
      "    @class = AK:cSpinField\n"
      "    @rect = 10 10 120 24\n");
  HWND spin = f.window("spnF"), before = f.window("dfBefore"), edit = editOf(spin);
  SetForegroundWindow(f.form());
  SetWindowTextA(edit, "123");
  SetFocus(before);
  HostTestClearLog();
  // Focus given to the field passes to its edit child with all three characters selected, and the
  // host's log must show a HostFocusMayMove call naming the field.
  SetFocus(spin);
  EXPECT_EQ(GetFocus(), edit);
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 3u);
  char log[512] = "";
  HostTestLog(log, sizeof log);
  char expected[64];
  wsprintfA(expected, "HostFocusMayMove 0x%08lX 1 0", DWORD(UINT_PTR(spin)));
  EXPECT_NE(std::string(log).find(expected), std::string::npos) << log;

  // Backward: from the edit field to the spin window goes to the window
  // before it, with a data field's text selected.
  ASSERT_EQ(GetWindow(spin, GW_HWNDPREV), before);
  SetWindowTextA(before, "abcd");
  // Focus now comes from the edit child, so it moves backward to the window before the field.
  SetFocus(spin);
  EXPECT_EQ(GetFocus(), before);
  SendMessageA(before, EM_GETSEL, WPARAM(&start), LPARAM(&end));
  EXPECT_EQ(end, 4u);

  // With the host answering 0, focus is not moved and ends on the data field. The previous answer
  // is restored afterwards.
  LONG old = HostTestSetFocusAnswer(0);
  SetFocus(spin);
  EXPECT_EQ(GetFocus(), before);
  HostTestSetFocusAnswer(old);
}

TEST(SpinFocus, TwoRefusingFieldsDoNotSendTheFocusToAndFro) {
  Form f(
      "Form frmG\n"
      "  @rect = 0 0 300 200\n"
      "  Custom spnA\n"
      "    @class = AK:cSpinField\n"
      "    @rect = 10 10 120 24\n"
      "  Custom spnB\n"
      "    @class = AK:cSpinField\n"
      "    @rect = 10 50 120 24\n");
  HWND a = editOf(f.window("spnA")), b = editOf(f.window("spnB"));
  SetForegroundWindow(f.form());
  SetFocus(a);
  LONG old = HostTestSetFocusAnswer(0);
  SetFocus(b);  // refused: back to a, whose own refusal is not asked again
  EXPECT_EQ(GetFocus(), a);
  HostTestSetFocusAnswer(old);
}

// ---- stored settings ----------------------------------------------------------------

struct Values {
  // These 16 bytes are copied in this order into both the stored block and the designer's record.
  LONG minimum, maximum, increment, adjust;
};

// A spin field of a form whose item has the raw property `bytes` (none
// when empty), created with `extra` as the creation block's third word;
// returns the text after one step up from empty.
std::string firstStep(const std::vector<BYTE>& bytes, DWORD extra) {
  HOUTLINE outline = splittest::makeOutline(
      "Form frmS\n"
      "  @rect = 0 0 300 200\n"
      "  Custom spnS\n"
      "    @class = AK:cSpinField\n"
      "    @rect = 10 10 120 24\n");
  // When bytes is empty no property is set, so only the creation word can supply settings.
  if (!bytes.empty())
    HostSetStrProperty(outline, HostFindItem(outline, 0, "spnS"), "AK:SpinField", bytes.data(), WORD(bytes.size()));
  HWND form = splittest::createForm(outline, "frmS", HOST_CREATE_RUNTIME, extra);
  // The item's window is looked up through the outline once the form exists.
  HWND spin = HostWindowOfItem(outline, HostFindItem(outline, 0, "spnS"));
  SendMessageA(spin, SPINM_STEPUP, 0, 0);
  std::string result = text(spin);
  DestroyWindow(form);
  // Each call builds and releases its own outline and form, so calls share nothing.
  HostReleaseApp(outline);
  return result;
}

std::vector<BYTE> raw(const Values& v, size_t stored) {
  // The block is zero-filled to the stored length and holds at most the 16 value bytes. A length
  // of 17 is the values plus one zero byte, and 5 is the minimum plus one byte of the maximum.
  std::vector<BYTE> b(stored, 0);
  std::memcpy(b.data(), &v, std::min(stored, sizeof v));
  return b;
}

// The designer's record {16, memory handle} over the four values.
struct DesignRecord {
  DWORD size = 16;
  HGLOBAL memory;
  // The memory may be smaller than the values, while size stays 16. For example, 8 bytes holds
  // only the minimum and maximum.
  explicit DesignRecord(const Values& v, SIZE_T bytes = 16) : memory(GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    void* p = GlobalLock(memory);
    std::memcpy(p, &v, std::min<SIZE_T>(bytes, sizeof v));
    GlobalUnlock(memory);
  }
  ~DesignRecord() { GlobalFree(memory); }
};

TEST(SpinSettings, AStoredBlockOfLength17OrElseTheDesignersRecord) {
  const Values cents{0, 1000, 3, -2}, tens{10, 1000, 10, 0}, badAdjust{0, 1000, 3, 12};
  DesignRecord record(tens), shortRecord(tens, 8);
  // Each record's address is passed as the creation word.
  const DWORD viaRecord = DWORD(UINT_PTR(&record)), viaShort = DWORD(UINT_PTR(&shortRecord));
  // From the 17-byte block the minimum is 0 and the increment 3 at adjust -2, so the first step
  // shows 0.03. The block wins over a record passed alongside it.
  EXPECT_EQ(firstStep(raw(cents, 17), 0), "0.03");
  EXPECT_EQ(firstStep(raw(cents, 17), viaRecord), "0.03");
  // The adjust of 12 is out of range and ignored, so 0 + 3 shows as 3.
  EXPECT_EQ(firstStep(raw(badAdjust, 17), 0), "3");  // the adjust stays 0, the rest applies
  EXPECT_EQ(firstStep(raw(cents, 18), viaRecord), "2");  // another length: defaults, no fallback
  EXPECT_EQ(firstStep(raw(cents, 5), viaRecord), "2");
  // Without a property the record applies: minimum 10, increment 10, so the first step gives 20.
  EXPECT_EQ(firstStep({}, viaRecord), "20");
  // A record with short memory falls back to the defaults, so the first step from the minimum 1
  // gives 2.
  EXPECT_EQ(firstStep({}, viaShort), "2");
  EXPECT_EQ(firstStep({}, 0), "2");
  record.size = 12;
  // A size other than 16 makes the field ignore the record.
  EXPECT_EQ(firstStep({}, viaRecord), "2");
}

// ---- destruction and painting -----------------------------------------------------------

TEST_F(Spin, DestructionFreesTheRecordAndLaterMessagesFindNone) {
  HWND edit = editOf(spin);
  HLOCAL record = HLOCAL(GetPropA(spin, Prop));
  // WM_DESTROY is sent directly, so the window itself stays until the fixture destroys the parent.
  send(spin, WM_DESTROY);
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_FALSE(GetPropA(spin, Prop));
  EXPECT_EQ(GetWindowLongPtrA(spin, 0), 0);
  // The record was local memory, and it is now freed.
  EXPECT_EQ(LocalFlags(record), LMEM_INVALID_HANDLE);
  // With no record left, each message answers 0.
  EXPECT_EQ(send(spin, SPINM_SETMINIMUM, 0, 5), 0);
  EXPECT_EQ(send(spin, SPINM_STEPUP), 0);
  EXPECT_EQ(send(spin, SPINM_GETTEXT), 0);
}

TEST_F(Spin, ButtonsAreRaisedOrSunkenWithTheirArrows) {
  // Upper button face: x 105..120, y 0..12; arrow centred near (112, 6).
  const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  // These pixels are read while the button is raised: a white top-left edge, shadow at the bottom
  // right, face inside, and black arrows in both buttons.
  EXPECT_EQ(pixel(spin, 105, 0), 0xFFFFFFu);  // raised: white top-left
  EXPECT_EQ(pixel(spin, 119, 11), shadow);
  EXPECT_EQ(pixel(spin, 107, 3), face);
  EXPECT_EQ(pixel(spin, 112, 6), 0u);          // the arrow
  EXPECT_EQ(pixel(spin, 112, 19), 0u);
  EXPECT_EQ(pixel(spin, 104, 5), GetSysColor(COLOR_WINDOWFRAME));  // the separator
  // Pressing the upper button swaps the edges to sunken.
  send(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(110, 4));
  EXPECT_EQ(pixel(spin, 105, 0), shadow);      // sunken
  EXPECT_EQ(pixel(spin, 119, 11), face);
  // Releasing below the buttons takes no step but draws the button raised again.
  send(spin, WM_LBUTTONUP, 0, MAKELPARAM(110, 30));
  EXPECT_EQ(pixel(spin, 105, 0), 0xFFFFFFu);
}

} // namespace
