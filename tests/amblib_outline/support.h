// What the outline box tests share: a form made by the test host whose
// list and combo boxes become outline boxes in the creation callback (as
// the host does), the probe's tree builders, and small helpers.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ambframe.h"
#include "amboutline.h"
#include "hostrt.h"

extern "C" {
LPVOID WINAPI ProbeAppendChild(LPVOID parent, LPCSTR text, DWORD flags);
LPVOID WINAPI ProbeInsertAfter(LPVOID sibling, LPCSTR text, DWORD flags);
LONG WINAPI ProbeShow(HWND box, LPVOID node, LONG index);
LONG WINAPI ProbeLiveRecords(void);
}

namespace outlinetest {

// Registers "ZQCtrlListBox" and "ZQCtrlComboBox" (the designer's classes:
// superclasses of the system ones) once.
void registerDesignerClasses();

// Lets posted messages arrive.
void pump();

// The text of a host string, which is freed.
std::string take(HSTRING s);

// Drains the queue for posted messages to `w` of `msg`; how many, and the
// last wParam.
int takePosted(HWND w, UINT msg, WPARAM* lastWp = nullptr);

// A form with an outline list box "lbOut" and an outline combo box
// "cmbOut", styled at creation with the styles the test sets first.
class OutlineForm : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Creates the form; the boxes get these styles in the creation callback
  // (0 leaves a box plain).
  void create(DWORD listStyle, DWORD comboStyle = 0x1);
  HWND windowOf(const char* name) const;

  HOUTLINE outline_ = 0;
  HWND form = nullptr, list = nullptr, combo = nullptr;
  LONG recordsBefore = 0;
  DWORD listStyle_ = 0, comboStyle_ = 0;
  static void HOSTAPI onCreate(HWND w, CREATESTRUCTA* cs, HOUTLINE o, HITEM item, LPVOID ctx);
};

// Pixel helpers on a window's client area (painted first).
COLORREF pixel(HWND w, int x, int y);
void paintNow(HWND w);

} // namespace outlinetest
