// The calendar combo box as a host drives it: its block, the field's keys,
// dropping down below and above, choosing a day, closing up, the host
// refusing the focus, its exports and its colours.
#include <gtest/gtest.h>

#include "calhost.h"

using namespace calhost;
using pieces::DebugCapture;

namespace {

SPropComboCal demoCombo() {
  SPropComboCal r;
  r.m_bEditable = 1;
  r.m_strPicture = "dd MMM yyyy";
  r.m_calendar.m_nInitialDateMode = SPropCalendar::StaticDate;
  r.m_calendar.m_strStaticDate = "2024-02-14";
  return r;
}

std::string fieldText(HWND combo) {
  char t[128] = "";
  SendMessageA(combo, WM_GETTEXT, sizeof t, LPARAM(t));
  return t;
}

HWND child(HWND combo, const char* cls) { return FindWindowExA(combo, nullptr, cls, nullptr); }
HWND field(HWND combo) { return child(combo, "Edit"); }

void typeChar(HWND combo, char ch) { SendMessageA(field(combo), WM_CHAR, WPARAM(ch), 1); }

// The codes of the WM_COMMAND the form received from the combo.
std::string codes(Form& f) {
  std::string s;
  for (auto& c : f.commands())
    if (HWND(c.second) == f.comboWindow) s += std::to_string(HIWORD(c.first)) + " ";
  return s;
}

// EnumThreadWindows: keeps the first "AK:Calendar" window in *out.
BOOL CALLBACK findCalendar(HWND w, LPARAM out) {
  char cls[32] = "";
  GetClassNameA(w, cls, sizeof cls);
  if (lstrcmpiA(cls, "AK:Calendar")) return TRUE;
  *reinterpret_cast<HWND*>(out) = w;
  return FALSE;
}

// The combo's pop-up calendar: this program's window of that class
// (FindWindow would see other test programs' windows too).
HWND popup() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      findCalendar,
      LPARAM(&found));
  return found;
}

// Alt+Down in the field. Other test programs share the desktop: when one
// takes the foreground, the open calendar loses the focus and closes, as
// it should; then the form takes the foreground back and drops it down
// again.
bool dropDown(HWND combo) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt) SetForegroundWindow(GetAncestor(combo, GA_ROOT));
    SendMessageA(field(combo), WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
    pieces::pumpMessages();
    if (IsWindowVisible(popup()) && GetFocus() == popup()) return true;
  }
  return false;
}

} // namespace

TEST(ComboHost, CreatedFromItsBlock) {
  SPropComboCal r = demoCombo();
  Form f(nullptr, &r);
  ASSERT_TRUE(f.combo);
  EXPECT_EQ(fieldText(f.comboWindow), "14 Feb 2024");
  EXPECT_EQ(api().CmbGetEditable(f.combo), 1);
  void* cal = reinterpret_cast<void*>(api().CmbGetCalendar(f.combo));
  ASSERT_TRUE(cal);
  EXPECT_EQ(focus(cal), "2024-02-14");
  // A drop-down child that sizes itself, single selection.
  EXPECT_EQ(api().CmbGetStyle(f.combo) & 0x23, 0x03);
  // Three children with identifier 0.
  for (const char* cls : {"Edit", "AK:CmbBtn"}) {
    HWND c = child(f.comboWindow, cls);
    ASSERT_TRUE(c) << cls;
    EXPECT_EQ(GetDlgCtrlID(c), 0) << cls;
  }
  char picture[32];
  EXPECT_EQ(api().CmbGetPicture(f.combo, picture, sizeof picture), 1);
  EXPECT_STREQ(picture, "dd MMM yyyy");
}

TEST(ComboHost, StaticModeWithoutADateLeavesTheFieldEmpty) {
  SPropComboCal r;
  r.m_calendar.m_nInitialDateMode = SPropCalendar::StaticDate;
  Form f(nullptr, &r);
  EXPECT_EQ(fieldText(f.comboWindow), "");
}

// "+", "-" and "T" in the field; a text that does not read as a date
// counts as today.
TEST(ComboHost, FieldKeys) {
  SPropComboCal r = demoCombo();
  Form f(nullptr, &r);
  struct Case {
    const char* before;
    char ch;
    std::string after;
  };
  char todayText[32], tomorrowText[32];
  Date t = today(), tomorrow{};
  HostNumberAdd(&tomorrow, t, 1);
  HostFormatDateTime(t, "dd MMM yyyy", todayText, sizeof todayText);
  HostFormatDateTime(tomorrow, "dd MMM yyyy", tomorrowText, sizeof tomorrowText);
  const Case cases[] = {
      {"31 Jan 2024", '+', "01 Feb 2024"},
      {"01 Mar 2024", '-', "29 Feb 2024"},
      {"14 Feb 2024", 'T', todayText},
      {"14 Feb 2024", 't', todayText},
      {"no date here", '+', tomorrowText},
      {"31 Dec 9999", '+', "31 Dec 9999"},  // nothing past the last day
      {"01 Jan 0001", '-', "01 Jan 0001"},
  };
  for (const Case& c : cases) {
    SetWindowTextA(field(f.comboWindow), c.before);
    f.commands();
    typeChar(f.comboWindow, c.ch);
    pieces::pumpMessages();
    EXPECT_EQ(fieldText(f.comboWindow), c.after) << c.before << " " << c.ch;
    EXPECT_EQ(codes(f), c.after == c.before ? "" : "1 ") << c.before << " " << c.ch;
  }
  // Other characters are typed.
  SetWindowTextA(field(f.comboWindow), "");
  typeChar(f.comboWindow, '5');
  EXPECT_EQ(fieldText(f.comboWindow), "5");
}

TEST(ComboHost, DropsDownBelowAndChoosesADay) {
  SPropComboCal r = demoCombo();
  Form f(nullptr, &r);
  HWND cal = popup();
  ASSERT_TRUE(cal);
  EXPECT_FALSE(IsWindowVisible(cal));
  RECT calRect, client;
  GetWindowRect(cal, &calRect);
  EXPECT_GT(calRect.right - calRect.left, 0);  // the grid size before the first drop-down
  ASSERT_TRUE(dropDown(f.comboWindow));
  GetWindowRect(cal, &calRect);
  GetClientRect(f.comboWindow, &client);
  MapWindowPoints(f.comboWindow, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(calRect.top, client.bottom - 1);
  EXPECT_EQ(calRect.left, client.left);
  EXPECT_NE(codes(f).find("7 "), std::string::npos);
  // Its owner is the form, not the combo.
  EXPECT_EQ(GetWindow(cal, GW_OWNER), f.form);

  // A click released on a day closes it and shows the day.
  cal::Layout l = layoutOf(cal);
  POINT day20 = centre(l.Cell(4 + 19));
  SendMessageA(cal, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(day20.x, day20.y));
  SendMessageA(cal, WM_LBUTTONUP, 0, MAKELPARAM(day20.x, day20.y));
  pieces::pumpMessages();
  EXPECT_EQ(fieldText(f.comboWindow), "20 Feb 2024");
  EXPECT_FALSE(IsWindowVisible(cal));
  std::string got = codes(f);
  EXPECT_NE(got.find("1 "), std::string::npos) << got;
  EXPECT_NE(got.find("8 "), std::string::npos) << got;
}

TEST(ComboHost, EscapeClosesWithOneCloseUp) {
  SPropComboCal r = demoCombo();
  Form f(nullptr, &r);
  HWND button = child(f.comboWindow, "AK:CmbBtn");
  HWND cal = popup();
  for (int attempt = 0; attempt < 5 && !(IsWindowVisible(cal) && GetFocus() == cal); ++attempt) {
    if (attempt) SetForegroundWindow(f.form);
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    pieces::pumpMessages();
  }
  ASSERT_TRUE(IsWindowVisible(cal));
  f.commands();
  SendMessageA(cal, WM_KEYDOWN, VK_ESCAPE, 1);
  pieces::pumpMessages();
  EXPECT_FALSE(IsWindowVisible(cal));
  std::string got = codes(f);
  EXPECT_EQ(std::count(got.begin(), got.end(), '8'), 1) << got;
}

// Near the bottom of the 1024 x 768 screen the calendar opens above.
TEST(ComboHost, DropsDownAboveNearTheBottom) {
  SPropComboCal r = demoCombo();
  Form f(nullptr, &r, 260);
  SetWindowPos(f.form, nullptr, 20, GetSystemMetrics(SM_CYSCREEN) - 330, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(dropDown(f.comboWindow));
  HWND cal = popup();
  RECT calRect, client;
  GetWindowRect(cal, &calRect);
  GetClientRect(f.comboWindow, &client);
  MapWindowPoints(f.comboWindow, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(calRect.bottom, client.top - 1);
  SendMessageA(cal, WM_KEYDOWN, VK_ESCAPE, 1);
  pieces::pumpMessages();
}

// The host may refuse the focus: nothing drops down, yet 7 is posted.
TEST(ComboHost, RefusedFocusStillNotifiesTheDropDown) {
  SPropComboCal r = demoCombo();
  Form f(nullptr, &r);
  LONG old = HostTestSetFocusAnswer(0);
  SendMessageA(field(f.comboWindow), WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
  pieces::pumpMessages();
  HostTestSetFocusAnswer(old);
  EXPECT_FALSE(IsWindowVisible(popup()));
  EXPECT_EQ(codes(f), "7 ");
}

// An empty field drops down at today's month.
TEST(ComboHost, EmptyFieldDropsDownAtToday) {
  SPropComboCal r = demoCombo();
  Form f(nullptr, &r);
  SetWindowTextA(field(f.comboWindow), "");
  dropDown(f.comboWindow);
  void* cal = reinterpret_cast<void*>(api().CmbGetCalendar(f.combo));
  EXPECT_EQ(focus(cal), text(today()));
  SendMessageA(popup(), WM_KEYDOWN, VK_ESCAPE, 1);
  pieces::pumpMessages();
}

TEST(ComboHost, Exports) {
  SPropComboCal r = demoCombo();
  Form f(nullptr, &r);
  const Api& a = api();
  char buf[8] = "xxxxxxx";
  EXPECT_EQ(a.CmbGetPicture(f.combo, buf, 0), 1);
  EXPECT_EQ(buf[0], 'x');
  EXPECT_EQ(a.CmbGetPicture(f.combo, buf, 4), 1);
  EXPECT_STREQ(buf, "dd ");
  EXPECT_EQ(a.CmbGetPicture(f.combo, nullptr, 4), 0);
  EXPECT_EQ(a.CmbGetPicture(f.combo, buf, -1), 0);
  EXPECT_STREQ(buf, "dd ");

  EXPECT_EQ(a.CmbSetPicture(f.combo, "dd.MM.yyyy"), 1);
  EXPECT_EQ(fieldText(f.comboWindow), "14.02.2024");
  EXPECT_EQ(a.CmbSetPicture(f.combo, nullptr), 1);
  EXPECT_EQ(a.CmbSetPicture(f.combo, "yyyy"), 0);  // the picture was empty
  EXPECT_EQ(fieldText(f.comboWindow), "2024");

  EXPECT_EQ(a.CmbSetEditable(f.combo, 0), 1);
  EXPECT_EQ(a.CmbGetEditable(f.combo), 0);
  EXPECT_TRUE(GetWindowLongA(field(f.comboWindow), GWL_STYLE) & ES_READONLY);

  // The drop-down calendar never takes multiple selection, and select
  // extra / select special stay on.
  LONG before = a.CmbGetStyle(f.combo);
  EXPECT_EQ(a.CmbSetStyle(f.combo, 0x0020, 1), before);
  EXPECT_EQ(a.CmbGetStyle(f.combo) & 0x20, 0);
  a.CmbSetStyle(f.combo, 0x00C0, 0);
  EXPECT_EQ(a.CmbGetStyle(f.combo) & 0xC0, 0xC0);
  a.CmbSetStyle(f.combo, 0x0400, 1);
  EXPECT_EQ(a.CmbGetStyle(f.combo) & 0x400, 0x400);
}

// Text messages reach the field; the colour messages of the children go to
// the combo's parent with the combo's handle.
TEST(ComboHost, MessagesAndColours) {
  SPropComboCal r = demoCombo();
  pieces::Parent parent;
  std::string t = "Custom cmb\n  @class = AK:cComboCal\n  @rect = 10 10 150 22\n  $AK:CalendarComboBox = " +
                  hexBlock(r) + "\n";
  HOUTLINE o = HostOutlineFromText(t.c_str(), nullptr);
  HWND combo = HostCreateWindow(o, HostFindItem(o, 0, "cmb"), parent.hwnd, HOST_CREATE_RUNTIME, 0);
  ASSERT_TRUE(combo);
  EXPECT_EQ(SendMessageA(combo, WM_GETTEXTLENGTH, 0, 0), 11);
  SendMessageA(combo, WM_SETTEXT, 0, LPARAM("01 Jan 2020"));
  EXPECT_EQ(fieldText(combo), "01 Jan 2020");
  EXPECT_EQ(SendMessageA(combo, WM_GETDLGCODE, 0, 0), 0x81);

  parent.colorMessages.clear();
  HDC dc = GetDC(combo);
  SendMessageA(combo, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(field(combo)));
  SendMessageA(combo, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(field(combo)));
  ASSERT_EQ(parent.colorMessages.size(), 2u);
  EXPECT_EQ(parent.colorMessages[0], UINT(WM_CTLCOLOREDIT));
  EXPECT_EQ(parent.colorMessages[1], UINT(WM_CTLCOLORSTATIC));
  {
    DebugCapture debug;
    SendMessageA(combo, 0x0019, WPARAM(dc), MAKELPARAM(0, 9));
    EXPECT_EQ(debug.text, "CComboCal::OnCtlColor() - Unknown Win32 CtlColor code.");
  }
  ReleaseDC(combo, dc);

  // At each paint the combo takes its colours from the parent; a NULL or
  // patterned answer keeps the colours it had.
  parent.listBrush = CreateSolidBrush(RGB(10, 200, 30));
  InvalidateRect(combo, nullptr, FALSE);
  UpdateWindow(combo);
  RECT rc;
  GetClientRect(combo, &rc);
  HWND button = child(combo, "AK:CmbBtn");
  ShowWindow(button, SW_HIDE);
  ShowWindow(field(combo), SW_HIDE);
  InvalidateRect(combo, nullptr, FALSE);
  UpdateWindow(combo);
  EXPECT_EQ(pieces::pixel(combo, rc.right - 3, rc.bottom / 2), RGB(10, 200, 30));
  DeleteObject(parent.listBrush);
  parent.listBrush = CreateHatchBrush(HS_CROSS, RGB(200, 0, 0));
  InvalidateRect(combo, nullptr, FALSE);
  UpdateWindow(combo);
  EXPECT_EQ(pieces::pixel(combo, rc.right - 3, rc.bottom / 2), RGB(10, 200, 30));
  DestroyWindow(combo);
  DeleteObject(parent.listBrush);
  HostReleaseApp(o);
}

// The form goes first: its pop-up is gone before the combo's WM_DESTROY.
TEST(ComboHost, DestroyedWithItsForm) {
  SPropComboCal r = demoCombo();
  auto round = [&] {
    Form f(nullptr, &r);
    SendMessageA(field(f.comboWindow), WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
    pieces::pumpMessages();
  };
  round();
  int gdiBefore = pieces::gdiObjects();
  const int rounds = 8;
  for (int i = 0; i < rounds; ++i) round();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_LT(pieces::gdiObjects() - gdiBefore, rounds);  // no object a round (see CalendarPaint.NoGdiObjectsLeft)
}
