// The drop-down button: its size, press and release (inside, outside, out
// and back), cancel, focus through the host, and its pixels in each state,
// under the new shell and, in a copy of this program that Wine takes for
// Windows NT 3.51, under the old one.
#include <gtest/gtest.h>

#include <string>

#include "cmbbtn.h"
#include "hostrt.h"
#include "pieces.h"

using namespace pieces;

namespace {

struct Button {
  explicit Button(int width = 17, int height = 20) {
    button.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(10, 10, 10 + width, 10 + height), parent.hwnd, 77);
    UpdateWindow(button.m_hWnd);
  }
  CRect client() const {
    CRect r;
    GetClientRect(button.m_hWnd, &r);
    return r;
  }
  void send(UINT message, int x, int y) { SendMessageA(button.m_hWnd, message, 0, MAKELPARAM(x, y)); }
  COLORREF at(int x, int y) const { return pixel(button.m_hWnd, x, y); }
  // The first dark pixel inside the frame, row by row: where the arrow
  // starts (x * 100 + y).
  int arrowLeft() const {
    CRect r = client();
    for (int y = 3; y < r.bottom - 3; ++y)
      for (int x = 3; x < r.right - 3; ++x)
        if (at(x, y) == RGB(0, 0, 0)) return x * 100 + y;
    return -1;
  }
  Parent parent;
  CCmbBtn button;
};

const WPARAM DropDown = 77 | (CBN_DROPDOWN << 16);

} // namespace

TEST(ComboButton, SizeRequestedElseScrollArrow) {
  Button sized(23, 15);
  EXPECT_EQ(sized.client().Width(), 23);
  EXPECT_EQ(sized.client().Height(), 15);
  Button standard(0, 0);
  EXPECT_EQ(standard.client().Width(), GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(standard.client().Height(), GetSystemMetrics(SM_CYVSCROLL));
}

// Only a press released inside drops down.
TEST(ComboButton, PressAndRelease) {
  struct Case {
    const char* what;
    std::vector<POINT> moves;  // after the press at (5, 5)
    POINT release;
    bool dropsDown;
  };
  const Case cases[] = {
      {"released inside", {}, {6, 6}, true},
      {"released outside", {{40, 5}}, {40, 5}, false},
      {"out and back in", {{40, 5}, {-3, 5}, {8, 8}}, {8, 8}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Button b;
    b.send(WM_LBUTTONDOWN, 5, 5);
    EXPECT_TRUE(b.button.IsPressed());
    EXPECT_EQ(GetCapture(), b.button.m_hWnd);
    for (POINT p : c.moves) b.send(WM_MOUSEMOVE, p.x, p.y);
    b.send(WM_LBUTTONUP, c.release.x, c.release.y);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(b.button.State() & (CCmbBtn::StatePressed | CCmbBtn::StateOutside), 0);
    const auto& got = b.parent.pump();
    ASSERT_EQ(got.size(), c.dropsDown ? 1u : 0u);
    if (c.dropsDown) {
      EXPECT_EQ(got[0].first, DropDown);
      EXPECT_EQ(got[0].second, LPARAM(b.button.m_hWnd));
    }
  }
}

TEST(ComboButton, DoubleClickPressesAndCancelReleases) {
  Button b;
  b.send(WM_LBUTTONDBLCLK, 5, 5);
  EXPECT_TRUE(b.button.IsPressed());
  SendMessageA(b.button.m_hWnd, WM_CANCELMODE, 0, 0);
  EXPECT_FALSE(b.button.IsPressed());
  EXPECT_EQ(GetCapture(), nullptr);
  b.send(WM_LBUTTONUP, 5, 5);
  EXPECT_TRUE(b.parent.pump().empty());
}

TEST(ComboButton, FocusAsksTheHost) {
  Button b;
  HostTestClearLog();
  SendMessageA(b.button.m_hWnd, WM_SETFOCUS, 0, 0);
  char log[256];
  HostTestLog(log, sizeof log);
  char expected[64];
  snprintf(expected, sizeof expected, "HostFocusMayMove 0x%08lX 0 0\n", DWORD(DWORD_PTR(b.button.m_hWnd)));
  EXPECT_NE(std::string(log).find(expected), std::string::npos) << log;
}

// Raised: highlight top-left, shadow bottom-right; pressed: a shadow line
// along the left and top and the arrow one pixel further; disabled: no
// shadow. The face is outlined in the button-text colour.
TEST(ComboButton, Pixels) {
  Button b(17, 20);
  const int inset = amb::HasNewShell() ? 0 : 1;
  const int right = 16 - inset, bottom = 19 - inset;
  EXPECT_EQ(b.at(inset, inset), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(b.at(inset + 1, inset + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(b.at(right - 1, 10), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(b.at(8, bottom - 1), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(b.at(inset + 3, inset + 3), GetSysColor(COLOR_BTNFACE));
  int raisedArrow = b.arrowLeft();
  ASSERT_GE(raisedArrow, 0);

  b.send(WM_LBUTTONDOWN, 5, 5);
  EXPECT_EQ(b.at(inset + 1, 10), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(b.at(8, inset + 1), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(b.at(right - 1, 10), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(b.arrowLeft(), raisedArrow + 101);  // one right, one down
  b.send(WM_LBUTTONUP, 50, 50);

  EnableWindow(b.button.m_hWnd, FALSE);
  UpdateWindow(b.button.m_hWnd);
  EXPECT_EQ(b.at(right - 1, 10), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(b.at(inset + 1, inset + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST(ComboButton, NoGdiObjectsLeft) {
  { Button warmUp; }
  int before = gdiObjects();
  for (int i = 0; i < 10; ++i) {
    Button b;
    b.send(WM_LBUTTONDOWN, 5, 5);
    b.send(WM_LBUTTONUP, 5, 5);
  }
  EXPECT_EQ(gdiObjects(), before);
}

// Wine answers platform 2, version 6.1: the new shell. A copy of this
// program that Wine is told to take for Windows NT 3.51 runs the same
// pixel test (and the other shell-dependent ones) under the old shell.
TEST(Shell, NewShellHereOldShellForNT351) {
  if (GetEnvironmentVariableA("AMBLIB_EXPECT_OLD_SHELL", nullptr, 0)) {
    EXPECT_FALSE(amb::HasNewShell());
    return;
  }
  EXPECT_TRUE(amb::HasNewShell());
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string copy = std::string(self);
  copy = copy.substr(0, copy.find_last_of('\\') + 1) + "amblib_calendar_nt351.exe";
  ASSERT_TRUE(CopyFileA(self, copy.c_str(), FALSE));
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\amblib_calendar_nt351.exe", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("nt351"), 6);
  RegCloseKey(key);

  SetEnvironmentVariableA("AMBLIB_EXPECT_OLD_SHELL", "1");
  std::string command = "\"" + copy + "\" --gtest_brief=1 --gtest_filter=Shell.*:ComboButton.Pixels:OldShell*";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableA("AMBLIB_EXPECT_OLD_SHELL", nullptr);
  ASSERT_TRUE(started);
  WaitForSingleObject(pi.hProcess, 60000);
  DWORD exitCode = 1;
  GetExitCodeProcess(pi.hProcess, &exitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  DeleteFileA(copy.c_str());
  EXPECT_EQ(exitCode, 0u) << "the old-shell run failed";
}
