// The meter: its bar and text by pixels, its value at creation, and
// AmbWinSetMeter's refusals.
#include <gtest/gtest.h>

#include "ambsplit.h"
#include "support.h"

using splittest::pixel;

namespace {

// Drives the "AK:cMeter" class through the splittest helpers and checks it by its pixels and by
// its first window word, where the shown percent is kept. The fixture builds a fresh parent for
// each test, and destroying that parent takes its meters with it. The pixel checks read fixed
// points, so they depend on the bar being black on a white rest.
constexpr COLORREF White = 0xFFFFFF, Black = 0x000000;

class Meter : public ::testing::Test {
protected:
  HWND parent = splittest::makeParent();
  ~Meter() override { DestroyWindow(parent); }
  HWND meter(int w, int h, DWORD mode = HOST_CREATE_RUNTIME) {
    return splittest::makeControl("AK:cMeter", parent, w, h, mode);
  }
  // Whether some pixel of the rectangle has the colour.
  bool anyPixel(HWND w, int left, int top, int right, int bottom, COLORREF c) {
    // Scans the half-open rectangle [left, right) by [top, bottom) and stops at the first match.
    // An empty rectangle gives false.
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (pixel(w, x, y) == c) return true;
    return false;
  }
};

struct BarCase {
  int width, height, percent;
  POINT filled, empty;  // a pixel on each side of the boundary, away from the text
};

TEST_F(Meter, FillsFromTheLeftWhenWideAndFromTheBottomOtherwise) {
  // A meter fills from the left only when it is wider than tall, so 50x50 fills from the bottom. A
  // width of 200 at 30% puts the boundary at 60, so x 59 is bar and x 60 is not. A height of 200
  // at 30% puts it at 200 - 60 = 140, counted from the top. An x of -1 marks a side with no pixel
  // to test, as at 0% and 100%.
  const BarCase cases[] = {
      {200, 20, 30, {59, 0}, {60, 0}},    {200, 20, 100, {199, 0}, {-1, -1}}, {200, 20, 0, {-1, -1}, {0, 0}},
      {20, 200, 30, {0, 140}, {0, 139}},  {20, 200, 100, {0, 0}, {-1, -1}},   {50, 50, 50, {0, 25}, {0, 24}},
  };
  for (const BarCase& c : cases) {
    HWND m = meter(c.width, c.height);
    ASSERT_EQ(AmbWinSetMeter(m, c.percent), 0);
    if (c.filled.x >= 0) {
      EXPECT_EQ(pixel(m, c.filled.x, c.filled.y), Black) << c.width << "x" << c.height << " " << c.percent;
    }
    if (c.empty.x >= 0) {
      EXPECT_EQ(pixel(m, c.empty.x, c.empty.y), White) << c.width << "x" << c.height << " " << c.percent;
    }
    // Each case destroys its own meter so that the meters do not pile up under the shared parent.
    DestroyWindow(m);
  }
}

TEST_F(Meter, TheTextShowsInvertedWhereTheBarCoversIt) {
  HWND m = meter(200, 20);
  AmbWinSetMeter(m, 50);
  // "50%" straddles the boundary at x = 100: white text on the black bar,
  // black text on the white rest.
  EXPECT_TRUE(anyPixel(m, 80, 2, 100, 18, White));
  EXPECT_TRUE(anyPixel(m, 100, 2, 120, 18, Black));
}

TEST_F(Meter, ShowsNothingAtRunTimeUntilSetAndASampleAtDesignTime) {
  HWND run = meter(200, 20), design = meter(200, 20, 0);
  // 65535 lies outside the 0..100 that AmbWinSetMeter accepts, so no percent is shown.
  EXPECT_EQ(GetWindowWord(run, 0), 65535);
  EXPECT_FALSE(GetUpdateRect(run, nullptr, FALSE));  // painted (validated) all the same
  EXPECT_EQ(GetWindowWord(design, 0), 30);
  EXPECT_EQ(pixel(design, 59, 0), Black);
  EXPECT_EQ(pixel(design, 60, 0), White);
  // Made with a null creation parameter, this meter still takes the design-time sample value.
  HWND noBlock = CreateWindowExA(0, "AK:cMeter", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 10, parent, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  EXPECT_EQ(GetWindowWord(noBlock, 0), 30);
}

TEST_F(Meter, SetMeterRefusesOtherValuesAndOtherWindows) {
  HWND m = meter(200, 20);
  AmbWinSetMeter(m, 40);
  // Out-of-range percents fail and leave the stored 40 unchanged.
  EXPECT_EQ(AmbWinSetMeter(m, 101), -87);
  EXPECT_EQ(AmbWinSetMeter(m, -1), -87);
  EXPECT_EQ(GetWindowWord(m, 0), 40);
  HWND spin = splittest::makeControl("AK:cSpinField", parent, 100, 24, HOST_CREATE_RUNTIME);
  LONG_PTR record = GetWindowLongPtrA(spin, 0);
  EXPECT_EQ(AmbWinSetMeter(spin, 50), -87);
  // The refused call leaves the spin field's own first word untouched.
  EXPECT_EQ(GetWindowLongPtrA(spin, 0), record);
  EXPECT_EQ(AmbWinSetMeter(nullptr, 50), -87);
  EXPECT_EQ(AmbWinSetMeter(HWND(0x00BADBAD), 50), -87);
  EXPECT_EQ(AmbWinSetMeter(parent, 50), -87);
}

TEST_F(Meter, ColourMessagesGoToTheParent) {
  HWND m = meter(100, 20);
  int seen = splittest::colorMessagesSeen();
  // Each colour message gets the parent's reply, and the counter shows that both messages reached
  // the parent.
  EXPECT_EQ(SendMessageA(m, WM_CTLCOLORSTATIC, 0, 0), splittest::ColorAnswer);
  EXPECT_EQ(SendMessageA(m, 0x19, 0, 0), splittest::ColorAnswer);
  EXPECT_EQ(splittest::colorMessagesSeen(), seen + 2);
}

} // namespace
