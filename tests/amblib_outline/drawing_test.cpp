// Painting by pixels: highlight colours per style and state, pictures with
// transparency, tab stops, tree lines and buttons, the horizontal extent,
// and GDI objects over many paints. The boxes use the system font
// (tmHeight 16, tmAveCharWidth 7 here), so entries are 16 pixels high.
#include "../amblib/imagebytes.h"
#include "support.h"

using namespace outlinetest;
using amblibtest::makeBmp24;
using amblibtest::makeIco;

namespace {

constexpr COLORREF kPink = RGB(255, 0, 255);

// GDI objects alive in this process: used entries of the PEB's handle table.
int gdiObjects() {
  BYTE* peb;
  asm("movl %%fs:0x30, %0" : "=r"(peb));  // the 32-bit PEB
  BYTE* table = *reinterpret_cast<BYTE**>(peb + 0x94);
  if (!table) return -1;
  int n = 0;
  for (int i = 0; i < 65536; ++i) n += table[i * 24 + 14] != 0;
  return n;
}

LPVOID hostPicture(const char* name, const amblibtest::Bytes& bytes, WORD format = PIC_FormatBitmap) {
  HostSetResourceData(name, bytes.data(), DWORD(bytes.size()));
  return AmbPicLoad(WORD(PIC_LoadHost | format), "", name);
}

class Drawing : public OutlineForm {
protected:
  COLORREF bg() { return HostGetWindowColor(list, COLOR_WINDOW); }
  int width() {
    RECT rc;
    GetClientRect(list, &rc);
    return rc.right;
  }
  void TearDown() override {
    if (form) DestroyWindow(form);
    form = nullptr;
    for (LPVOID p : pictures) AmbPicFree(p);
    OutlineForm::TearDown();
  }
  std::vector<LPVOID> pictures;
};

TEST_F(Drawing, HighlightColoursPerStyleAndState) {
  const COLORREF own = RGB(0, 128, 0);
  struct Case {
    DWORD style;
    bool disable;
    COLORREF expected;  // 0xFFFFFFFF: the system highlight; 0xFFFFFFFE: the box background
  } cases[] = {
      {0x1, false, 0xFFFFFFFF},
      {0x1, true, 0xFFFFFFFE},      // selected but disabled: box background
      {0x8000, false, own},         // background is the entry colour
      {0x2000, false, 0xFFFFFFFE},  // keeps the box background
  };
  for (const Case& c : cases) {
    create(c.style);
    AmbListAddColor(list, "", own);
    AmbListAddColor(list, "", own);
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    if (c.disable) {
      AmbListDisableItem(list, 0, own);
      CallWindowProcA(WNDPROC(GetWindowLongPtrA(list, GWLP_WNDPROC)), list, LB_SETCURSEL, 0, 0);
    }
    paintNow(list);
    COLORREF want = c.expected == 0xFFFFFFFF ? GetSysColor(COLOR_HIGHLIGHT) : c.expected == 0xFFFFFFFE ? bg() : c.expected;
    EXPECT_EQ(pixel(list, width() - 5, 8), want) << std::hex << c.style << " " << c.disable;
    EXPECT_EQ(pixel(list, width() - 5, 24), bg()) << std::hex << c.style;
    EXPECT_EQ(bool(AmbListGetFlags(list, 0) & 0x04000000), !c.disable);
    DestroyWindow(form);
    form = nullptr;
  }
}

TEST_F(Drawing, TheLastSelectedEntryIsFramedOnceAfterFocusLoss) {
  create(0x400);
  AmbListAddColor(list, "", 0);
  AmbListAddColor(list, "", 0);
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_KILLFOCUS), LPARAM(list));
  UpdateWindow(list);
  COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_EQ(pixel(list, 0, 0), highlight);            // the frame
  EXPECT_EQ(pixel(list, width() - 1, 8), highlight);
  EXPECT_EQ(pixel(list, width() - 5, 8), bg());       // inside: the box background
  EXPECT_FALSE(AmbListGetFlags(list, 0) & 0x10000000);
}

TEST_F(Drawing, PicturesAreTransparentAndTallOnesShowTheirMiddle) {
  create(0x1);
  LPVOID pic = hostPicture("pic", makeBmp24(16, 16, [](int x, int y) -> uint32_t {
    return x >= 4 && x < 12 && y >= 4 && y < 12 ? 0x0000FF : 0xFF00FF;
  }));
  LPVOID tall = hostPicture("tall", makeBmp24(16, 40, [](int, int y) -> uint32_t {
    return y < 10 ? 0xFF0000 : y < 30 ? 0x0000FF : 0x00FF00;
  }));
  ASSERT_NE(pic, nullptr);
  ASSERT_NE(tall, nullptr);
  pictures = {pic, tall};
  EXPECT_EQ(AmbListAddPicture(list, "x", pic, pic), 0);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 18);  // picture + 2
  EXPECT_EQ(AmbListAddPicture(list, "", tall, tall), 1);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 1, 0), 42);
  SendMessageA(list, LB_SETITEMHEIGHT, 1, 20);
  paintNow(list);
  // Flat entry with a picture: x = gap / 2 = 2, y = (18 - 16) / 2 = 1.
  EXPECT_EQ(pixel(list, 2, 1), bg());                 // the transparent corner
  EXPECT_EQ(pixel(list, 2 + 8, 1 + 8), RGB(0, 0, 255));
  // The tall picture's rows 10..29 fill the 20-pixel entry at y 18.
  EXPECT_EQ(pixel(list, 2 + 8, 18), RGB(0, 0, 255));
  EXPECT_EQ(pixel(list, 2 + 8, 18 + 19), RGB(0, 0, 255));
}

TEST_F(Drawing, AFreedPictureCountsAsNone) {
  create(0x1);
  LPVOID pic = hostPicture("freed", makeBmp24(16, 30, [](int, int) -> uint32_t { return 0x0000FF; }));
  ASSERT_NE(pic, nullptr);
  AmbListAddPicture(list, "before", pic, pic);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0), 32);
  AmbPicFree(pic);
  AmbListAddPicture(list, "after", pic, pic);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMHEIGHT, 1, 0), 16);  // text only
  paintNow(list);
  EXPECT_EQ(pixel(list, 2 + 8, 8), bg());  // nothing drawn where the picture was
}

TEST_F(Drawing, IconsAreDrawnAtTheirSize) {
  create(0x1);
  LPVOID icon = hostPicture("ico", makeIco({16}), PIC_FormatIcon);
  ASSERT_NE(icon, nullptr);
  pictures = {icon};
  AmbListAddPicture(list, "icon", icon, icon);
  paintNow(list);
  EXPECT_NE(pixel(list, 2 + 8, 1 + 8), bg());
}

TEST_F(Drawing, TabStopsPlaceThePiecesAfterTheFirst) {
  create(0x1);
  int stops[] = {40};
  SendMessageA(list, LB_SETTABSTOPS, 1, LPARAM(stops));
  AmbListAddColor(list, "I\tWWW", 0);
  paintNow(list);
  int stop = 40 * LOWORD(GetDialogBaseUnits()) / 4;
  auto inked = [&](int from, int to) {
    for (int x = from; x < to; ++x)
      for (int y = 0; y < 16; ++y)
        if (pixel(list, x, y) != bg()) return true;
    return false;
  };
  EXPECT_TRUE(inked(0, 8));             // "I"
  EXPECT_FALSE(inked(10, stop - 1));    // the gap up to the stop
  EXPECT_TRUE(inked(stop, stop + 10));  // "WWW" starts at the stop
}

class Tree : public Drawing {
protected:
  // p (level 0) with c1 (level 1) that has a hidden child, shown in rows 0, 1.
  void build(DWORD style) {
    create(style);
    LPVOID root = AmbListGetRoot(list);
    LPVOID p = ProbeAppendChild(root, "p", 0x80000000);
    c1 = ProbeAppendChild(p, "c1", 0);
    ProbeAppendChild(c1, "g", 0x02000000);
    ProbeShow(list, p, -1);
    ProbeShow(list, c1, -1);
    paintNow(list);
  }
  LPVOID c1 = nullptr;
};

TEST_F(Tree, ButtonsGreyDottedLinesAndPlusThenMinus) {
  build(0x20000);
  const COLORREF grey = RGB(128, 128, 128);
  // step 8 x 3 = 24: x(1) = 14; row 1: top 16, ymid 24; box 10..18 x 20..28.
  EXPECT_EQ(pixel(list, 10, 22), grey);         // frame
  EXPECT_EQ(pixel(list, 18, 28), grey);
  EXPECT_EQ(pixel(list, 11, 21), bg());         // inside
  EXPECT_EQ(pixel(list, 12, 24), grey);         // minus
  EXPECT_EQ(pixel(list, 14, 22), grey);         // plus bar: collapsed
  EXPECT_EQ(pixel(list, 14, 17), grey);         // dotted: x + y odd
  EXPECT_EQ(pixel(list, 14, 18), bg());
  EXPECT_EQ(pixel(list, 21, 24), grey);         // stub
  EXPECT_EQ(pixel(list, 22, 24), bg());
  EXPECT_EQ(pixel(list, 15, 31), bg());         // a last child's line ends at ymid
  EXPECT_EQ(pixel(list, 14, 31), bg());
  EXPECT_EQ(AmbListGetItemFlags(c1) & 0xF0000, 0x90000);  // by the tree, not the lone child's bit
  AmbListSetFlags(list, 1, 0x80000000, TRUE);
  UpdateWindow(list);
  EXPECT_EQ(pixel(list, 14, 22), bg());         // minus only
  EXPECT_EQ(pixel(list, 12, 24), grey);
}

// Moving an entry down: its button and its line's end go with it.
TEST_F(Tree, LinesAndButtonsFollowAnEntryMovedDown) {
  build(0x20000);
  const COLORREF grey = RGB(128, 128, 128);
  LPVOID c2 = ProbeInsertAfter(c1, "c2", 0);
  ProbeShow(list, c2, -1);
  paintNow(list);
  // Rows 1 (c1, with a button) and 2 (c2, the last child): ymid 24 and 40.
  EXPECT_EQ(pixel(list, 10, 22), grey);  // c1's button frame
  EXPECT_EQ(pixel(list, 14, 31), grey);  // c1's line runs on to the bottom
  EXPECT_EQ(pixel(list, 14, 39), grey);
  EXPECT_EQ(pixel(list, 14, 47), bg());  // c2's ends at its middle
  ASSERT_TRUE(AmbListMoveDown(list, 1));
  paintNow(list);
  ASSERT_EQ(AmbListGetItemHandle(list, 2), c1);
  EXPECT_EQ(pixel(list, 10, 22), bg());  // c2 has no button
  EXPECT_EQ(pixel(list, 10, 38), grey);  // c1's button in row 2
  EXPECT_EQ(pixel(list, 14, 31), grey);  // c2's line runs on
  EXPECT_EQ(pixel(list, 14, 47), bg());  // c1, the last child now, ends at its middle
}

TEST_F(Tree, PlainLinesAreSolidBlackAndStopShort) {
  build(0x1);
  // step 5 x 3 = 15: x(1) = 9; stub to 9 + 7 - 2 = 14.
  EXPECT_EQ(pixel(list, 9, 17), RGB(0, 0, 0));
  EXPECT_EQ(pixel(list, 9, 18), RGB(0, 0, 0));
  EXPECT_EQ(pixel(list, 14, 24), RGB(0, 0, 0));
  EXPECT_EQ(pixel(list, 9, 30), bg());  // a last child's line ends at the middle
  DestroyWindow(form);
  form = nullptr;
  build(0x40);
  EXPECT_EQ(pixel(list, 9, 17), bg());  // no lines
}

TEST_F(Drawing, TheExtentGrowsWithAWideEntryAndNeverShrinks) {
  create(0x1000);
  EXPECT_TRUE(AmbListGetStyle(list) & 0x1000);
  AmbListAddColor(list, std::string(60, 'W').c_str(), 0);
  paintNow(list);
  LONG grown = LONG(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0));
  EXPECT_GT(grown, 300);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  AmbListAddColor(list, "short", 0);
  paintNow(list);
  EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), grown);
}

TEST_F(Tree, GdiObjectsStaySteadyOverAThousandPaints) {
  build(0x20000 | 0x8000);
  LPVOID pic = hostPicture("gdi", makeBmp24(16, 16, [](int, int) -> uint32_t { return 0x123456; }));
  pictures = {pic};
  AmbListAddPicture(list, "pic\tx", pic, pic);
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  paintNow(list);
  int before = gdiObjects();
  ASSERT_GT(before, 0);
  for (int i = 0; i < 1000; ++i) paintNow(list);
  EXPECT_EQ(gdiObjects(), before);
}

} // namespace

namespace {

class Deep : public Drawing {};

// An entry thousands of levels deep paints in bounded time: lines beyond the
// entry's rectangle are not walked pixel by pixel.
TEST_F(Deep, AVeryDeepEntryPaints) {
  create(0x20000);
  LPVOID n = AmbListGetRoot(list);
  for (int i = 0; i < 3000; ++i) n = ProbeAppendChild(n, "deep", 0);
  ProbeShow(list, n, -1);
  paintNow(list);
  EXPECT_EQ(AmbListGetLevel(n), 2999);
  EXPECT_EQ(AmbListGetItemIndex(n), 0);
}

} // namespace
