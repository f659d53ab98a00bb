// Every combo box answers the messages of the frame they share alike: the
// dialog code, text through the field, the font, colour messages with the
// class named in the debug text, the disabled text colour, the face for
// WM_PRINTCLIENT, the host refusing a drop-down, and no pop-up left after
// destruction. A table of the three classes; each family's own behaviour
// is tested with the family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"
#include "testhost.h"

namespace {

struct ComboClass {
  const char* windowClass;
  const char* name;        // the class the colour debug text names
  const char* fieldClass;  // the field's window class
  const char* popupClass;  // the drop-down part's window class
};

const ComboClass Combos[] = {
    {"AK:cComboCal", "CComboCal", "Edit", "AK:Calendar"},
    {"AK:cComboPal", "CComboPal", "AK:EditColor", "AK:ColorPalette"},
    {"AK:cListViewDropDown", "CComboCtrl", "Edit", "SysListView32"},
};

std::string nameOf(const ::testing::TestParamInfo<ComboClass>& info) { return info.param.name; }

struct PopupCount {
  HWND owner;
  const char* cls;
  bool visibleOnly;
  int n;
};
BOOL CALLBACK countPopup(HWND w, LPARAM lp) {
  auto* c = reinterpret_cast<PopupCount*>(lp);
  char name[64] = "";
  GetClassNameA(w, name, sizeof name);
  if (GetWindow(w, GW_OWNER) == c->owner && !lstrcmpiA(name, c->cls) && (!c->visibleOnly || IsWindowVisible(w)))
    ++c->n;
  return TRUE;
}

// A combo made under a plain parent that answers every colour message with
// a value that is no brush, so the combo keeps the system's colours. The
// program calls no export: amblib.dll is loaded for its classes.
struct Combo : ::testing::TestWithParam<ComboClass> {
  HMODULE amblib = LoadLibraryA("amblib.dll");
  HWND parent = splittest::makeParent();
  HWND combo = splittest::makeControl(GetParam().windowClass, parent, 140, 22, HOST_CREATE_RUNTIME);
  HWND field = FindWindowExA(combo, nullptr, GetParam().fieldClass, nullptr);
  HWND button = FindWindowExA(combo, nullptr, "AK:CmbBtn", nullptr);

  void SetUp() override {
    ASSERT_TRUE(amblib);
    ASSERT_TRUE(combo);
    ASSERT_TRUE(field);
    ASSERT_TRUE(button);
    ASSERT_EQ(popups(), 1);
  }
  void TearDown() override {
    DestroyWindow(parent);
    FreeLibrary(amblib);
  }

  // The combo's drop-down parts: pop-ups of their class owned by the form.
  int popups(bool visibleOnly = false) const {
    PopupCount c{parent, GetParam().popupClass, visibleOnly, 0};
    EnumThreadWindows(GetCurrentThreadId(), countPopup, LPARAM(&c));
    return c.n;
  }
  // The codes the combo posted to the parent since the last call.
  std::vector<WORD> posted() const {
    std::vector<WORD> codes;
    MSG m;
    while (PeekMessageA(&m, parent, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      if (HWND(m.lParam) == combo) codes.push_back(HIWORD(m.wParam));
    return codes;
  }
};

// The field reaches one pixel under the button (not editable, or Wine's
// new shell).
TEST_P(Combo, LaysOutItsFieldAndButton) {
  RECT client, f, b;
  GetClientRect(combo, &client);
  GetWindowRect(field, &f);
  GetWindowRect(button, &b);
  int w = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(b.right - b.left, w);
  EXPECT_EQ(b.bottom - b.top, client.bottom);
  EXPECT_EQ(f.right - f.left, client.right - w + 1);
  EXPECT_EQ(SendMessageA(combo, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  EXPECT_EQ(SendMessageA(combo, WM_ERASEBKGND, 0, 0), 1);
}

// Decimal digits, which even the colour field takes.
TEST_P(Combo, TextMessagesActOnTheField) {
  EXPECT_TRUE(SendMessageA(combo, WM_SETTEXT, 0, LPARAM("4210752")));
  EXPECT_EQ(SendMessageA(combo, WM_GETTEXTLENGTH, 0, 0), 7);
  char text[16] = "";
  EXPECT_EQ(SendMessageA(combo, WM_GETTEXT, sizeof text, LPARAM(text)), 7);
  EXPECT_STREQ(text, "4210752");
  GetWindowTextA(field, text, sizeof text);
  EXPECT_STREQ(text, "4210752");
}

TEST_P(Combo, KeepsTheFontItWasGiven) {
  HFONT font = HFONT(GetStockObject(ANSI_FIXED_FONT));
  SendMessageA(combo, WM_SETFONT, WPARAM(font), TRUE);
  EXPECT_EQ(HFONT(SendMessageA(combo, WM_GETFONT, 0, 0)), font);
}

// A type outside 0..6 (only the 16-bit message can carry one) is named in
// the debug text with the combo's class; the edit type of a disabled combo
// gets the disabled text colour.
TEST_P(Combo, ColourMessagesGoToTheParent) {
  HDC dc = GetDC(combo);
  int before = splittest::colorMessagesSeen();
  EXPECT_EQ(SendMessageA(combo, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(field)), splittest::ColorAnswer);
  EXPECT_EQ(splittest::colorMessagesSeen(), before + 1);
  {
    amblibtest::DebugCapture debug;
    SendMessageA(combo, 0x0019, WPARAM(dc), MAKELPARAM(0, 9));
    EXPECT_EQ(debug.joined(), std::string(GetParam().name) + "::OnCtlColor() - Unknown Win32 CtlColor code.");
  }
  EnableWindow(combo, FALSE);
  SetTextColor(dc, RGB(1, 2, 3));
  SendMessageA(combo, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(field));
  EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_GRAYTEXT));
  EnableWindow(combo, TRUE);
  SetTextColor(dc, RGB(1, 2, 3));
  SendMessageA(combo, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(field));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  ReleaseDC(combo, dc);
}

// WM_PRINTCLIENT paints the face as WM_PAINT does.
TEST_P(Combo, PrintsItsFace) {
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 140, 22);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(mem, bitmap);
  RECT all = {0, 0, 140, 22};
  HBRUSH stray = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(mem, &all, stray);
  DeleteObject(stray);
  SendMessageA(combo, WM_PRINTCLIENT, WPARAM(mem), PRF_CLIENT);
  COLORREF face = GetNearestColor(mem, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(mem, 5, 5), face);
  EXPECT_EQ(GetPixel(mem, 139, 21), face);
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
}

// The host refuses the focus: the drop-down part stays hidden, yet the
// owner hears 7, once. A 7 from a window that is no child of the combo is
// not the combo's.
TEST_P(Combo, ARefusedDropDownIsStillReported) {
  posted();
  SendMessageA(combo, WM_COMMAND, MAKEWPARAM(0, CBN_DROPDOWN), LPARAM(parent));
  EXPECT_TRUE(posted().empty());
  LONG answer = HostTestSetFocusAnswer(0);
  SendMessageA(combo, WM_COMMAND, MAKEWPARAM(0, CBN_DROPDOWN), LPARAM(button));
  HostTestSetFocusAnswer(answer);
  EXPECT_EQ(posted(), std::vector<WORD>{CBN_DROPDOWN});
  EXPECT_EQ(popups(true), 0);
}

// The drop-down part is a pop-up owned by the form: destroying the combo
// destroys it too.
TEST_P(Combo, LeavesNoPopUpBehind) {
  DestroyWindow(combo);
  EXPECT_EQ(popups(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryCombo, Combo, ::testing::ValuesIn(Combos), nameOf);

} // namespace
