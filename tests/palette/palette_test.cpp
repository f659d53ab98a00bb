// The palette as the host creates it from an outline and as the user works
// it: defaults, the stored block, keys and mouse with the messages the host
// records, painting, and "Other Color..." in the system colour dialog.
#include <gtest/gtest.h>

#include <vector>

#include "ambpal.h"
#include "palrecords.h"
#include "support.h"
#include "testhost.h"

using splittest::Form;
using splittest::pixel;
using splittest::pump;

namespace {

const char PaletteForm[] =
    "Form frmPal\n"
    "  @rect = 0 0 300 260\n"
    "  Custom palA\n"
    "    @class = AK:cPalette\n"
    "    @rect = 10 10 75 150\n";  // W = 72 here: four colours a row

CColorPalette* pointerOf(HWND w) { return reinterpret_cast<CColorPalette*>(HostGetAnnouncedPointer(w)); }
LPARAM at(int x, int y) { return MAKELPARAM(WORD(SHORT(x)), WORD(SHORT(y))); }

struct Recorded { UINT message; WPARAM wParam; LPARAM lParam; };
std::vector<Recorded> recorded(HWND w, UINT only) {
  std::vector<Recorded> out;
  LONG n = HostRecordedMessage(w, 0, nullptr, nullptr, nullptr);
  for (LONG i = 0; i < n; ++i) {
    Recorded r{};
    HostRecordedMessage(w, i, &r.message, &r.wParam, &r.lParam);
    if (r.message == only) out.push_back(r);
  }
  return out;
}

// WM_COMMAND codes the form received from the palette.
std::vector<WORD> codesFrom(HWND form, HWND control) {
  std::vector<WORD> codes;
  for (const Recorded& r : recorded(form, WM_COMMAND))
    if (HWND(r.lParam) == control) codes.push_back(HIWORD(r.wParam));
  return codes;
}

struct Pal : ::testing::Test {
  Form f{PaletteForm};
  HWND w = f.window("palA");
  CColorPalette* p = pointerOf(w);
  void SetUp() override {
    ASSERT_TRUE(w);
    ASSERT_TRUE(p);
  }
  LONG area() { LONG a = -9, i = -9; AmbPalFocusGet(p, &a, &i); return a; }
  LONG index() { LONG a = -9, i = -9; AmbPalFocusGet(p, &a, &i); return i; }
  void key(UINT vk) { SendMessageA(w, WM_KEYDOWN, vk, 0); pump(); }
  void press(POINT pt) { SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at(pt.x, pt.y)); }
  void release(POINT pt) { SendMessageA(w, WM_LBUTTONUP, 0, at(pt.x, pt.y)); pump(); }
  // The centre of main colour i, from the font's metrics as the palette
  // measures them.
  POINT mainCentre(int i) {
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, HFONT(SendMessageA(w, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    int H = tm.tmHeight + tm.tmHeight / 3;
    RECT client;
    GetClientRect(w, &client);
    int minW = 8 * (tm.tmAveCharWidth + tm.tmAveCharWidth * 6 / 10);
    int W = client.right - 7 > minW ? client.right - 7 : minW;
    int count = 0;
    while (AmbPalColorPaletteGet(p, 0, count) != -1) ++count;
    int n = (W + 1) / (H + 1) < count ? (W + 1) / (H + 1) : count;
    int cellWidth = n >= 1 && (W - n + 1) / n > H ? (W - n + 1) / n : H;
    int columns = (W + 1) / (cellWidth + 1);
    int left = client.right > W + 6 ? (client.right - (W + 6)) / 2 + 3 : 3;
    return {left + (cellWidth + 1) * (i % columns) + cellWidth / 2, 3 + (H + 1) * (i / columns) + H / 2};
  }
};

TEST_F(Pal, ANewPaletteHasTheDefaultsAndFocusOnMainColour0) {
  EXPECT_EQ(AmbPalStyleGet(p), 4);
  EXPECT_EQ(AmbPalMRUMaxGet(p), 8);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 0, 0), 0x0000FF);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 0, 7), 0xFFFFFF);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 0, 8), -1);
  EXPECT_EQ(area(), 0);
  EXPECT_EQ(index(), 0);
  // Creation announced the object and reported the focus once.
  EXPECT_EQ(HostMessageCount(w, 0x6008), 1);
  std::vector<WORD> codes = codesFrom(f.form(), w);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.front(), 1);
  HSTRING text = 0;
  WORD id = 0;
  EXPECT_EQ(AmbPalMenuGet(p, 0, &text, &id), 0);  // "Other Color..." is no user entry
}

TEST_F(Pal, KeysMoveTheFocusAcrossTheAreas) {
  AmbPalMenuAdd(p, "Mine", 42);
  struct Step { UINT key; LONG area, index; } steps[] = {
      {VK_RIGHT, 0, 1}, {VK_LEFT, 0, 0}, {VK_LEFT, 0, 0}, {VK_DOWN, 0, 4}, {VK_DOWN, 1, 0},
      {VK_DOWN, 1, 1}, {VK_DOWN, 1, 1}, {VK_UP, 1, 0}, {VK_LEFT, 0, 7}, {VK_ESCAPE, 0, 7},
  };
  for (const Step& s : steps) {
    key(s.key);
    EXPECT_EQ(area(), s.area) << s.key;
    EXPECT_EQ(index(), s.index) << s.key;
  }
}

TEST_F(Pal, EnterOnAMenuEntryPostsItsIdentifier) {
  AmbPalMenuAdd(p, "Mine", 42);
  HostClearMessages(w);
  AmbPalFocusSet(p, 1, 0);
  key(VK_RETURN);
  std::vector<Recorded> chosen = recorded(w, 0x6007);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].lParam, 42);
  EXPECT_EQ(HWND(chosen[0].wParam), w);
  AmbPalFocusSet(p, 0, 3);
  key(VK_SPACE);
  EXPECT_EQ(recorded(w, 0x6007).size(), 1u);  // a colour is no menu entry
}

TEST_F(Pal, AClickReportsTheCellAndAQuickSecondPressTheDoubleClick) {
  HostClearMessages(w);
  SendMessageA(w, WM_MOUSEMOVE, 0, at(mainCentre(5).x, mainCentre(5).y));
  EXPECT_EQ(index(), 0);  // no press, no tracking
  press(mainCentre(5));
  release(mainCentre(5));
  EXPECT_EQ(area(), 0);
  EXPECT_EQ(index(), 5);
  std::vector<Recorded> clicks = recorded(w, 0x2006);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].wParam, 0u);
  EXPECT_EQ(clicks[0].lParam, 5);
  // The class has no CS_DBLCLKS: the second press at once is the double click.
  POINT near5{mainCentre(5).x + 1, mainCentre(5).y};
  press(near5);
  release(near5);
  std::vector<Recorded> doubles = recorded(w, 0x2009);
  ASSERT_EQ(doubles.size(), 1u);
  EXPECT_EQ(doubles[0].lParam, 5);
  EXPECT_EQ(recorded(w, 0x2006).size(), 1u);
  // A press, a drag to colour 2 and a release there report colour 2.
  press(mainCentre(6));
  SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, at(mainCentre(2).x, mainCentre(2).y));
  release(mainCentre(2));
  clicks = recorded(w, 0x2006);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1].lParam, 2);
  // Released outside the grid: no click.
  press(mainCentre(3));
  SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, at(500, 500));
  release({500, 500});
  EXPECT_EQ(recorded(w, 0x2006).size(), 2u);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Pal, CellsShowTheirColoursAndTheFocusHasRings) {
  SetFocus(w);
  pump();
  UpdateWindow(w);
  for (int i = 1; i < 8; ++i)
    EXPECT_EQ(pixel(w, mainCentre(i).x, mainCentre(i).y), COLORREF(AmbPalColorPaletteGet(p, 0, i))) << i;
  // Focus on colour 0: two rings in the highlight colour from one pixel
  // outside the cell, then one in the highlight text colour.
  POINT c0 = mainCentre(0), c1 = mainCentre(1);
  int left = c0.x - (c1.x - c0.x - 1) / 2;  // the cell's first column
  EXPECT_EQ(pixel(w, left - 1, c0.y), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(pixel(w, left, c0.y), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(pixel(w, left + 1, c0.y), GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(pixel(w, c0.x, c0.y), 0x0000FFu);
  // Menu text in role 8, and in role 7 while disabled.
  RECT client;
  GetClientRect(w, &client);
  auto below = [&](COLORREF color) {
    for (int y = mainCentre(4).y + 8; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (pixel(w, x, y) == color) return true;
    return false;
  };
  AmbPalColorSet(p, 8, RGB(0, 0x80, 0));
  UpdateWindow(w);
  EXPECT_TRUE(below(RGB(0, 0x80, 0)));
  AmbPalColorSet(p, 7, RGB(0x80, 0, 0x80));
  EnableWindow(w, FALSE);
  UpdateWindow(w);
  EXPECT_TRUE(below(RGB(0x80, 0, 0x80)));
  EXPECT_FALSE(below(RGB(0, 0x80, 0)));
}

// "Other Color...": the real dialog, answered with a colour or cancelled.
void chooseOther(HWND w, CColorPalette* p, int command, BYTE r, BYTE g, BYTE b) {
  amblibtest::ModalAnswerer answer([&](const amblibtest::ModalBox& box) {
    SetDlgItemInt(box.window, 706, r, FALSE);
    SetDlgItemInt(box.window, 707, g, FALSE);
    SetDlgItemInt(box.window, 708, b, FALSE);
    return command;
  });
  AmbPalFocusSet(p, 1, 0);
  SendMessageA(w, WM_KEYDOWN, VK_RETURN, 0);
  pump();
  EXPECT_EQ(answer.seen.size(), 1u);
}

TEST_F(Pal, OtherColourPutsTheChosenColourAtTheHeadOfTheRecentColours) {
  chooseOther(w, p, IDOK, 10, 20, 30);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 1, 0), LONG(RGB(10, 20, 30)));
  EXPECT_EQ(area(), 2);
  EXPECT_EQ(index(), 0);
  chooseOther(w, p, IDCANCEL, 99, 99, 99);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 1, 1), -1);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 1, 0), LONG(RGB(10, 20, 30)));
  // Black is a colour to start on too.
  chooseOther(w, p, IDOK, 0, 0, 0);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 1, 0), 0);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 1, 1), LONG(RGB(10, 20, 30)));
}

TEST(PalBlock, TheStoredBlockIsAppliedAtCreation) {
  HOUTLINE outline = splittest::makeOutline(PaletteForm);
  SPropPalette rec;
  rec.m_colors.RemoveAll();
  for (int i = 0; i < 12; ++i) rec.m_colors.Add(new SPaletteColor(RGB(i * 20, 0, 0)));
  rec.m_menu.Add(new SPaletteMenu("One", 1));
  rec.m_menu.Add(new SPaletteMenu("Two", 2));
  rec.m_bKeepSelection = 1;
  rec.m_nMRUMax = -5;  // a negative maximum is clamped, not kept
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  rec.Serialize(ar);
  ar.Close();
  std::vector<BYTE> bytes(file.GetData(), file.GetData() + file.GetLength());
  bytes.push_back(0);
  ASSERT_TRUE(HostSetStrProperty(outline, HostFindItem(outline, 0, "palA"), "AK:ColorPalette", bytes.data(),
                                 WORD(bytes.size())));
  HWND form = splittest::createForm(outline, "frmPal", HOST_CREATE_RUNTIME);
  HWND w = HostWindowOfItem(outline, HostFindItem(outline, 0, "palA"));
  CColorPalette* p = pointerOf(w);
  EXPECT_EQ(AmbPalStyleGet(p), 4 | 8);
  EXPECT_EQ(AmbPalColorPaletteGet(p, 0, 11), LONG(RGB(220, 0, 0)));
  EXPECT_EQ(AmbPalColorPaletteGet(p, 0, 12), -1);
  EXPECT_EQ(AmbPalMRUMaxGet(p), 0);
  HSTRING text = 0;
  WORD id = 0;
  ASSERT_TRUE(AmbPalMenuGet(p, 1, &text, &id));
  EXPECT_STREQ(HostStrLock(text, nullptr), "Two");
  EXPECT_EQ(id, 2);
  HostStrFree(text);
  DestroyWindow(form);
  HostReleaseApp(outline);
}

} // namespace
