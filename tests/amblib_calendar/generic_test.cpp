// CGenericControl through a small drawn test control: creation from the
// host with and without stored settings, the font, the metrics, the colour
// roles, the messages it answers and the notification it posts.
#include <gtest/gtest.h>

#include "controlclass.h"
#include "genericcontrol.h"
#include "pieces.h"
#include "propblob.h"

using namespace pieces;

namespace {

// Roles 0 and 1 as the base's, role 2 derived (from role 1 here), role 3
// the frame.
const WORD TestRoles[4] = {COLOR_WINDOW, COLOR_WINDOWTEXT, amb::DerivedRole, COLOR_WINDOWFRAME};

// A drawn control over CGenericControl with four colour roles. It counts resize requests, lays its
// grid out as 7 by 8 base cells, loads its own stored block on WM_CREATE and derives role 2 from
// role 1.
class CTestControl : public CGenericControl {
public:
  CTestControl() : CGenericControl(TestRoles, 4) {}
  // Counts only calls that ask for a resize, so a test can tell whether a font change resized the
  // control.
  void AutoSize(BOOL resize) override { autoSized += resize ? 1 : 0; }
  void PositionGrid() override { m_rcGrid.SetRect(0, 0, 7 * m_nBaseCellWidth, 8 * m_nBaseCellHeight); }
  // The base metrics are computed first and the grid second, so the grid follows the cell size the
  // new font gives.
  void RecalcMetrics() override {
    CGenericControl::RecalcMetrics();
    PositionGrid();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The base handles creation first, and a -1 from it aborts creation before any settings are
    // read.
    if (message != WM_CREATE) return CGenericControl::WindowProc(message, wParam, lParam);
    if (CGenericControl::WindowProc(message, wParam, lParam) == -1) return -1;
    SPropGeneric record;
    // Settings are applied only if the block loads. Otherwise the defaults stand and the loader
    // writes its own debug line.
    if (amb::LoadCreationRecord(m_hWnd, reinterpret_cast<CREATESTRUCTA*>(lParam), "AK:TestGeneric", record,
                                "CTestControl::OnCreate()"))
      PropertiesSet(record);
    // Runs after the settings so that a stored auto-size flag takes effect. Marking the control
    // created comes last.
    AutoSize(m_bAutoSize);
    SetCreated(1);
    return 0;
  }
  // Role 2 follows whatever role 1 holds at the moment it is asked; every other role goes to the
  // base.
  COLORREF DerivedColor(int role) const override { return role == 2 ? GetColor(1) : CGenericControl::DerivedColor(role); }
  int autoSized = 0;
};

void registerTestClass() {
  // The static runs the registration once per process, however many tests call this.
  static bool done = amb::RegisterControlClass("AK:TestGeneric", 0x6880, IDC_ARROW,
                                               &amb::CreateHostControl<CTestControl>);
  ASSERT_TRUE(done);
}

// A form with the test control, created by the host.
struct HostedControl {
  // Builds a form outline with one custom item of the test class at 10,10 and, when block is
  // given, a hex property block named after the class. The form is created in mode, and the
  // control is found by class and reached through the pointer it announced to the host.
  HostedControl(const char* block, DWORD mode) {
    registerTestClass();
    std::string text = "Form frm\n  @rect = 0 0 300 200\n  Custom ctl\n    @class = AK:TestGeneric\n"
                       "    @rect = 10 10 120 100\n";
    if (block) text += std::string("    $AK:TestGeneric = hex ") + block + "\n";
    outline = HostOutlineFromText(text.c_str(), nullptr);
    form = HostCreateWindow(outline, HostFindItem(outline, 0, "frm"), nullptr, mode, 0);
    window = FindWindowExA(form, nullptr, "AK:TestGeneric", nullptr);
    control = reinterpret_cast<CTestControl*>(HostGetAnnouncedPointer(window));
  }
  // The form is destroyed before the outline that described it is released.
  ~HostedControl() {
    DestroyWindow(form);
    HostReleaseApp(outline);
  }
  // Six digits in order: auto-size, buttons, drop-down child, keyboard, multiple selection and
  // show focus. The defaults read "010101".
  std::string flags() const {
    char s[16];
    snprintf(s, sizeof s, "%d%d%d%d%d%d", control->GetAutoSize(), control->GetEnableButtons(),
             control->GetDropDownChild(), control->GetEnableKeyboard(), control->GetMultipleSelection(),
             control->GetShowFocus());
    return s;
  }
  HOUTLINE outline;
  HWND form, window;
  CTestControl* control;
};

// Reads the control's current font back through WM_GETFONT as a LOGFONTA.
LOGFONTA fontOf(HWND window) {
  LOGFONTA lf{};
  GetObjectA(HGDIOBJ(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof lf, &lf);
  return lf;
}

} // namespace

// Stored settings apply only at run time, only from the window's item, and
// a block that does not load leaves the defaults and says so once.
TEST(GenericControl, SettingsFromTheCreationBlock) {
  const char* all = "01 00 00 00 01 00 01 00 01 00 00";
  struct Case {
    const char* what;
    const char* block;
    DWORD mode;
    const char* flags;
    bool debugLine;
  };
  // The stored block turns each of the six flags over, "010101" to "101010", but only at run time.
  // A block of generic version 0 is ignored silently, and a block too short is ignored with one
  // debug line.
  const Case cases[] = {
      {"run time, stored block", all, HOST_CREATE_RUNTIME, "101010", false},
      {"design time: defaults", all, 0, "010101", false},
      {"no block: defaults", nullptr, HOST_CREATE_RUNTIME, "010101", false},
      {"generic version 0: defaults", "00 00 00 00 00", HOST_CREATE_RUNTIME, "010101", false},
      {"short block: defaults, one line", "01 00 00 00 01 00 01 00", HOST_CREATE_RUNTIME, "010101", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DebugCapture debug;
    HostedControl h(c.block, c.mode);
    ASSERT_TRUE(h.control);
    EXPECT_EQ(h.flags(), c.flags);
    EXPECT_EQ(debug.text, c.debugLine ? "CTestControl::OnCreate() - Property block \"AK:TestGeneric\" does not load; "
                                        "defaults kept.\n"
                                      : "");
    // Creation completes whether or not the block loaded.
    EXPECT_EQ(h.control->GetCreated(), 1);
  }
}

TEST(GenericControl, ItemZeroKeepsTheDefaults) {
  registerTestClass();
  Parent parent;
  // Run-time mode but item 0, so there is no item to read a block from and show focus keeps its
  // default 1.
  HostCreateBlock block{sizeof block, HOST_CREATE_RUNTIME, 0, 0, 0};
  HWND w = CreateWindowExA(0, "AK:TestGeneric", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent.hwnd, HMENU(5),
                           GetModuleHandleA(nullptr), &block);
  ASSERT_TRUE(w);
  auto* control = static_cast<CTestControl*>(CWnd::FromHandlePermanent(w));
  EXPECT_EQ(control->GetShowFocus(), 1);
  // With no other owner given, notifications go to the parent.
  EXPECT_EQ(control->NotifyWindow(), parent.hwnd);
}

// 8-point bold "MS Sans Serif", variable pitch, Swiss; the metrics come
// from its TEXTMETRIC.
TEST(GenericControl, DefaultFontAndMetrics) {
  HostedControl h(nullptr, HOST_CREATE_RUNTIME);
  LOGFONTA lf = fontOf(h.window);
  HDC screen = GetDC(nullptr);
  // 8 points in pixels, negative to mean character height: at 96 dots per inch this is -(8 * 96 /
  // 72) = -10.
  EXPECT_EQ(lf.lfHeight, -(8 * GetDeviceCaps(screen, LOGPIXELSY) / 72));
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(lf.lfWeight, 700);
  // 34 is VARIABLE_PITCH (2) combined with FF_SWISS (32).
  EXPECT_EQ(lf.lfPitchAndFamily, 34);
  EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");

  HDC dc = GetDC(h.window);
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(h.window, WM_GETFONT, 0, 0)));
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h.window, dc);
  // Integer steps of 1.6 average widths and 4/3 of the height: an average width of 6 gives 6 + 36
  // / 10 = 9, and a height of 13 gives 13 + 13 / 3 = 17.
  EXPECT_EQ(h.control->BaseCellWidth(), tm.tmAveCharWidth + 6 * tm.tmAveCharWidth / 10);
  EXPECT_EQ(h.control->BaseCellHeight(), tm.tmHeight + tm.tmHeight / 3);
  // GridWidth comes from PositionGrid, which makes the grid 7 cells wide.
  EXPECT_EQ(h.control->GridWidth(), 7 * h.control->BaseCellWidth());
}

TEST(GenericControl, SetFontKeepsItsOwnCopy) {
  HostedControl h(nullptr, HOST_CREATE_RUNTIME);
  HWND w = h.window;
  HFONT before = HFONT(SendMessageA(w, WM_GETFONT, 0, 0));
  int autoSizedBefore = h.control->autoSized;

  // A handle that is no font (a brush, a deleted font) changes nothing.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  // A brush is no font, so the control keeps the font it has.
  SendMessageA(w, WM_SETFONT, WPARAM(brush), 1);
  DeleteObject(brush);
  EXPECT_EQ(HFONT(SendMessageA(w, WM_GETFONT, 0, 0)), before);

  // A real font is copied: the caller may delete its own.
  LOGFONTA big{};
  big.lfHeight = -30;
  lstrcpyA(big.lfFaceName, "Arial");
  HFONT given = CreateFontIndirectA(&big);
  // The control makes its own font from the given one. The handle it returns differs, and deleting
  // the caller's font leaves the control's intact.
  SendMessageA(w, WM_SETFONT, WPARAM(given), 0);
  HFONT own = HFONT(SendMessageA(w, WM_GETFONT, 0, 0));
  EXPECT_NE(own, given);
  DeleteObject(given);
  EXPECT_EQ(fontOf(w).lfHeight, -30);
  // The new font recomputes the metrics, so the cell height exceeds the 30-pixel font.
  EXPECT_GT(h.control->BaseCellHeight(), 30);
  // Auto-size is off by default (the first flag digit is 0), so no resize is requested.
  EXPECT_EQ(h.control->autoSized, autoSizedBefore);  // auto-size is off

  // NULL: a copy of the stock system font.
  SendMessageA(w, WM_SETFONT, 0, 0);
  LOGFONTA system{};
  GetObjectA(GetStockObject(SYSTEM_FONT), sizeof system, &system);
  EXPECT_NE(HGDIOBJ(SendMessageA(w, WM_GETFONT, 0, 0)), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(fontOf(w).lfHeight, system.lfHeight);
  EXPECT_STREQ(fontOf(w).lfFaceName, system.lfFaceName);
}

TEST(GenericControl, ColourRoles) {
  HostedControl h(nullptr, HOST_CREATE_RUNTIME);
  CTestControl& c = *h.control;
  // Roles 0 and 3 take their system colours straight from the table.
  EXPECT_EQ(c.GetColor(0), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(c.GetColor(3), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_TRUE(c.IsDerivedColor(2));
  EXPECT_EQ(c.GetColor(2), GetSysColor(COLOR_WINDOWTEXT));  // from role 1

  // SetColor answers the role's previous colour.
  EXPECT_EQ(c.SetColor(1, RGB(10, 20, 30), 1), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(c.GetColor(1), RGB(10, 20, 30));
  // Role 2 reads role 1's new colour on each request because it is still derived.
  EXPECT_EQ(c.GetColor(2), RGB(10, 20, 30));  // still derived, now from the new colour
  // Giving role 2 a colour of its own ends the derivation, and the call answers the derived colour
  // it replaced.
  EXPECT_EQ(c.SetColor(2, RGB(1, 1, 1), 0), RGB(10, 20, 30));
  EXPECT_FALSE(c.IsDerivedColor(2));

  // Roles out of range change nothing.
  for (int role : {-1, 4, 16, 0x10000}) {
    EXPECT_EQ(c.GetColor(role), CLR_INVALID) << role;
    EXPECT_EQ(c.SetColor(role, RGB(9, 9, 9), 1), CLR_INVALID) << role;
  }
}

// The reusable table alone, with a palette-like table: roles 0, 2 and 6
// derived.
TEST(GenericControl, RoleTableForOtherControls) {
  static const WORD table[12] = {amb::DerivedRole, COLOR_WINDOWTEXT, amb::DerivedRole, 5, 5, 5,
                                 amb::DerivedRole, 5, 5, 5, 5, 5};
  // Count is the table's length, and entries equal to DerivedRole mark the derived roles.
  amb::ColorRoles roles(table, 12);
  EXPECT_EQ(roles.Count(), 12);
  EXPECT_TRUE(roles.IsDerived(0) && roles.IsDerived(2) && roles.IsDerived(6));
  EXPECT_FALSE(roles.IsDerived(1) || roles.IsDerived(12));
  EXPECT_EQ(roles.Get(1), GetSysColor(COLOR_WINDOWTEXT));
  // Setting a derived role gives it a fixed colour and clears its derived mark.
  EXPECT_TRUE(roles.Set(6, RGB(1, 2, 3)));
  EXPECT_FALSE(roles.IsDerived(6));
  EXPECT_EQ(roles.Get(6), RGB(1, 2, 3));
  EXPECT_FALSE(roles.Set(12, 0));
  EXPECT_EQ(roles.Get(-1), CLR_INVALID);
}

TEST(GenericControl, SolidBrushColour) {
  HBRUSH solid = CreateSolidBrush(RGB(4, 5, 6));
  HBRUSH hatched = CreateHatchBrush(HS_CROSS, RGB(7, 8, 9));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(7, 8, 9));
  // A solid brush yields its colour. Hatched brushes, handles that are no brush, and NULL yield
  // the fallback given as the second argument.
  EXPECT_EQ(amb::SolidBrushColor(solid, 1), RGB(4, 5, 6));
  EXPECT_EQ(amb::SolidBrushColor(hatched, 1), 1u);
  EXPECT_EQ(amb::SolidBrushColor(HBRUSH(pen), 1), 1u);
  EXPECT_EQ(amb::SolidBrushColor(nullptr, 1), 1u);
  // A system colour brush is solid, so its colour is the system colour.
  EXPECT_EQ(amb::SolidBrushColor(GetSysColorBrush(COLOR_HIGHLIGHT), 1), GetSysColor(COLOR_HIGHLIGHT));
  DeleteObject(solid);
  DeleteObject(hatched);
  DeleteObject(pen);
}

TEST(GenericControl, MessagesAndState) {
  HostedControl h(nullptr, HOST_CREATE_RUNTIME);
  HWND w = h.window;
  // The control asks the dialog manager for arrow keys and characters.
  EXPECT_EQ(SendMessageA(w, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  EnableWindow(w, FALSE);
  // The state bits follow disabling, enabling, hiding and showing as each happens.
  EXPECT_EQ(h.control->State() & CGenericControl::StateDisabled, CGenericControl::StateDisabled);
  EnableWindow(w, TRUE);
  EXPECT_EQ(h.control->State() & CGenericControl::StateDisabled, 0);
  ShowWindow(w, SW_HIDE);
  EXPECT_EQ(h.control->State() & CGenericControl::StateHidden, CGenericControl::StateHidden);
  ShowWindow(w, SW_SHOW);
  EXPECT_EQ(h.control->State() & CGenericControl::StateHidden, 0);
}

// Alt+Up closes a drop-down child (notification 8); elsewhere it is an
// ordinary key.
TEST(GenericControl, AltUpClosesOnlyADropDownChild) {
  registerTestClass();
  Parent parent;
  // Created directly with no creation block, so no stored settings are read.
  HWND w = CreateWindowExA(0, "AK:TestGeneric", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent.hwnd,
                           HMENU(0x1234), GetModuleHandleA(nullptr), nullptr);
  auto* control = static_cast<CTestControl*>(CWnd::FromHandlePermanent(w));
  // 0x20000000 is the context bit of WM_SYSKEYDOWN, meaning Alt is held. Without the drop-down
  // child flag nothing is posted.
  SendMessageA(w, WM_SYSKEYDOWN, VK_UP, 0x20000000);
  EXPECT_TRUE(parent.pump().empty());
  control->SetDropDownChild(1);
  SendMessageA(w, WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
  EXPECT_TRUE(parent.pump().empty());
  SendMessageA(w, WM_SYSKEYDOWN, VK_UP, 0x20000000);
  ASSERT_EQ(parent.pump().size(), 1u);
  // The WM_COMMAND carries the control id 0x1234 in the low word and CBN_CLOSEUP (8) in the high
  // word, with the window as lParam.
  EXPECT_EQ(parent.commands[0].first, WPARAM(0x1234 | (CBN_CLOSEUP << 16)));
  EXPECT_EQ(parent.commands[0].second, LPARAM(w));
}

TEST(GenericControl, NotifyOwner) {
  Parent parent;
  HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, parent.hwnd, HMENU(0x2345), nullptr, nullptr);
  // The code goes in the high word and the child's id in the low word, giving 0xFFFF2345. With a
  // live owner the call returns 1.
  EXPECT_EQ(amb::NotifyOwner(parent.hwnd, child, 0xFFFF), 1);
  ASSERT_EQ(parent.pump().size(), 1u);
  EXPECT_EQ(parent.commands[0].first, WPARAM(0xFFFF2345));
  EXPECT_EQ(parent.commands[0].second, LPARAM(child));
  DestroyWindow(child);
  // An owner handle that names no window makes it return 0.
  EXPECT_EQ(amb::NotifyOwner(HWND(0x7654321), parent.hwnd, 1), 0);
}

// Fonts and the objects of creation are given back.
TEST(GenericControl, NoGdiObjectsLeft) {
  { HostedControl warmUp(nullptr, HOST_CREATE_RUNTIME); }
  // The warm-up control above is made and destroyed before counting, so objects created once per
  // process are not taken for leaks.
  int before = gdiObjects();
  for (int i = 0; i < 10; ++i) {
    HostedControl h(nullptr, HOST_CREATE_RUNTIME);
    // Each round swaps in a system-font copy and paints, so both the copies and whatever painting
    // creates must be freed by the end.
    SendMessageA(h.window, WM_SETFONT, 0, 1);
    UpdateWindow(h.form);
  }
  EXPECT_EQ(gdiObjects(), before);
}
