// Auto-repeat of a held spin button, to the millisecond: one step once more
// than 300 ms have passed since the press, then one a tick, plus one when
// the button is released over itself.
#include <gtest/gtest.h>

#include <string>

#include "ambsplit.h"
#include "plaincontrols.h"
#include "spinprobe.h"
#include "support.h"

namespace {

std::string text(HWND w) {
  char buf[64] = "";
  GetWindowTextA(w, buf, sizeof buf);
  return buf;
}

void timerTick(HWND spin) { SendMessageA(spin, WM_TIMER, 1, 0); }

TEST(SpinRepeat, StepsAfter300MsThenEachTickAndOnceMoreOnRelease) {
  HWND parent = splittest::makeParent();
  HWND spin = splittest::makeControl(spinprobe::className(), parent, 120, 24, HOST_CREATE_RUNTIME);
  ASSERT_TRUE(spin);
  const int x = 110, upperY = 4;
  spinprobe::setTicks(5000);
  SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, upperY));
  EXPECT_EQ(GetCapture(), spin);
  spinprobe::setTicks(5300);
  timerTick(spin);
  EXPECT_EQ(text(spin), "");
  spinprobe::setTicks(5301);
  timerTick(spin);
  EXPECT_EQ(text(spin), "2");  // from the minimum, 1
  spinprobe::setTicks(5376);
  timerTick(spin);
  EXPECT_EQ(text(spin), "3");
  SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(x, upperY));
  EXPECT_EQ(text(spin), "4");
  EXPECT_EQ(GetCapture(), nullptr);
  spinprobe::setTicks(9000);
  timerTick(spin);  // released: no more steps
  EXPECT_EQ(text(spin), "4");
  DestroyWindow(parent);
}

TEST(SpinRepeat, ThePressTimeWrapsRoundWithTheTickCount) {
  HWND parent = splittest::makeParent();
  HWND spin = splittest::makeControl(spinprobe::className(), parent, 120, 24, HOST_CREATE_RUNTIME);
  const int x = 110, lowerY = 20;
  SendMessageA(spin, SPINM_SETVALUE, 0, 50);
  spinprobe::setTicks(0xFFFFFF00u);
  SendMessageA(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, lowerY));
  spinprobe::setTicks(0x0000002Cu);  // 300 ms later
  timerTick(spin);
  EXPECT_EQ(text(spin), "50");
  spinprobe::setTicks(0x0000002Du);
  timerTick(spin);
  EXPECT_EQ(text(spin), "49");
  // Leaving the button ends the press: no more steps, none on release.
  SendMessageA(spin, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 2));
  EXPECT_EQ(GetCapture(), nullptr);
  timerTick(spin);
  SendMessageA(spin, WM_LBUTTONUP, 0, MAKELPARAM(x, lowerY));
  EXPECT_EQ(text(spin), "49");
  DestroyWindow(parent);
}

// The designer's call, on the test's copy of the procedure.
TEST(SpinDesigner, SetsTheFourValuesAndEmptiesTheText) {
  HWND parent = splittest::makeParent();
  HWND spin = splittest::makeControl(spinprobe::className(), parent, 120, 24, HOST_CREATE_RUNTIME);
  SendMessageA(spin, SPINM_SETVALUE, 0, 7);
  EXPECT_TRUE(amb::SetSpinSettings(spin, {0, 1000, 5, -1}));
  EXPECT_EQ(text(spin), "");
  SendMessageA(spin, SPINM_STEPUP, 0, 0);
  EXPECT_EQ(text(spin), "0.5");
  EXPECT_TRUE(amb::SetSpinSettings(spin, {0, 1000, 5, 40}));  // the adjust stays
  SendMessageA(spin, SPINM_STEPUP, 0, 0);
  EXPECT_EQ(text(spin), "0.5");
  EXPECT_FALSE(amb::SetSpinSettings(parent, {}));
  EXPECT_FALSE(amb::SetSpinSettings(FindWindowExA(spin, nullptr, "Edit", nullptr), {}));
  EXPECT_FALSE(amb::SetSpinSettings(nullptr, {}));
  DestroyWindow(parent);
}

} // namespace
