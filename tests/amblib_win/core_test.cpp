// The pure cores: the message box's layout, path shortening and modifier
// matching.
#include <gtest/gtest.h>

#include <string>

#include "boxlayout.h"
#include "keymatch.h"
#include "pathfit.h"

namespace {

// ---- Path shortening -------------------------------------------------------------

// Every character 7 pixels wide.
int sevenEach(std::string_view t) { return int(t.size()) * 7; }

// Each case gives a path, a width at 7 pixels a character and the expected text. The drive part
// and the file name are never replaced, and a result longer than the width is still returned once
// no folder is left to shorten.
TEST(PathFit, ShortensFolderNamesFromTheFileNameLeftwards) {
  struct Case {
    const char* path;
    int width;
    const char* shown;
  } cases[] = {
      {"C:\\PROGRAMS\\ACCOUNTS\\DATA\\LEDGER.DAT", 1000, "C:\\PROGRAMS\\ACCOUNTS\\DATA\\LEDGER.DAT"},
      {"C:\\PROGRAMS\\ACCOUNTS\\DATA\\LEDGER.DAT", 35 * 7, "C:\\PROGRAMS\\ACCOUNTS\\...\\LEDGER.DAT"},
      {"C:\\PROGRAMS\\ACCOUNTS\\DATA\\LEDGER.DAT", 30 * 7, "C:\\PROGRAMS\\...\\...\\LEDGER.DAT"},
      {"C:\\PROGRAMS\\ACCOUNTS\\DATA\\LEDGER.DAT", 100, "C:\\...\\...\\...\\LEDGER.DAT"},
      {"C:\\PROGRAMS\\ACCOUNTS\\DATA\\LEDGER.DAT", 0, "C:\\...\\...\\...\\LEDGER.DAT"},
      {"C:\\AB\\CDE\\LONGFOLDER\\F.TXT", 10, "C:\\AB\\CDE\\...\\F.TXT"},  // names of 3 or fewer stay
      {"C:\\FOLDER\\", 0, "C:\\FOLDER"},                  // the trailing backslash goes
      {"C:\\FOLDER\\SUBFOLDER\\", 10, "C:\\...\\SUBFOLDER"},  // and the last name is the "file"
      {"C:\\", 0, "C:\\"},                                // a drive root keeps it
      {"\\", 0, "\\"},
      {"\\\\SERVER\\SHARE\\DOCS\\A.DOC", 10, "\\\\...\\...\\...\\A.DOC"},
      {"VERYLONGFILENAME.TXT", 10, "VERYLONGFILENAME.TXT"},  // no folder at all
      {"", 0, ""},
      {"\\LONGNAME", 0, "\\LONGNAME"},
  };
  // The full path is 37 characters, 259 pixels. At 245, DATA becomes ... and the text is exactly
  // 35 characters. At 210, ACCOUNTS goes too, giving 30 characters.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(pathfit::fit(c.path, c.width, sevenEach), c.shown);
  }
}

// When the whole path fits the width, fit measures only once and returns the path unchanged. The
// lambda counts every call to the measuring callback.
TEST(PathFit, StopsMeasuringOnceItFits) {
  int measured = 0;
  auto counting = [&](std::string_view t) {
    ++measured;
    return sevenEach(t);
  };
  EXPECT_EQ(pathfit::fit("C:\\A\\B\\C\\D\\FILE", 1000, counting), "C:\\A\\B\\C\\D\\FILE");
  EXPECT_EQ(measured, 1);
}

// ---- Modifier matching -----------------------------------------------------------------

TEST(KeyMatch, EachCodeMatchesExactlyItsModifiers) {
  // Bit 0 Shift, bit 1 Ctrl, bit 2 Alt: the state index of each row.
  for (int code = -1; code <= 9; ++code)
    for (int state = 0; state < 8; ++state) {
      bool shift = state & 1, ctrl = state & 2, alt = state & 4;
      // Codes 1 to 7 each match exactly one state, their own bits. A code below 1 or above 7
      // matches every state, e.g. code 0 with state 5 and code 8 with state 0 are both true.
      bool expected = code < 1 || code > 7 ? true : code == state;
      EXPECT_EQ(keymatch::matches(code, shift, ctrl, alt), expected) << "code " << code << " state " << state;
    }
  // These are spot checks with named keys: code 2 is Ctrl alone, and code 6 is 2 + 4, Ctrl with
  // Alt.
  EXPECT_TRUE(keymatch::matches(2, false, true, false)) << "Ctrl alone";
  EXPECT_FALSE(keymatch::matches(2, true, true, false)) << "Ctrl+Shift is not Ctrl";
  EXPECT_TRUE(keymatch::matches(6, false, true, true)) << "Alt + Ctrl";
}

// ---- Message box layout ---------------------------------------------------------------------

// Wine's numbers: base units 7 x 13, a 1024 x 768 screen.
boxlayout::Metrics wine(boxlayout::Size icon, std::vector<int> buttons) {
  // Only the icon size and the button text widths vary from test to test. The frame of 3 on each
  // side and the caption of 19 are what box sizes add to client sizes.
  boxlayout::Metrics m;
  m.bx = 7;
  m.by = 13;
  m.screenWidth = 1024;
  m.screenHeight = 740;
  m.frameWidth = m.frameHeight = 3;
  m.captionHeight = 19;
  m.icon = icon;
  m.buttonTextWidths = std::move(buttons);
  return m;
}

// A text of `width` x 13 on one line; wrapped, lines of the wrap width.
boxlayout::MeasureText textOf(int width) {
  // Wrap 0, or a wrap at least as wide as the text, gives one line. Otherwise the line count is
  // the width divided by the wrap, rounded up. For example, width 2000 at wrap 574 gives 4 lines,
  // height 52.
  return [width](int wrap) {
    if (!wrap || width <= wrap) return boxlayout::Size{width, 13};
    return boxlayout::Size{wrap, 13 * ((width + wrap - 1) / wrap)};
  };
}

TEST(BoxLayout, MarginsSpacingsAndTheButtonRow) {
  // A 32 x 32 icon, a 100-pixel text and two buttons with text widths 20 and 60 are laid out.
  boxlayout::Layout l = boxlayout::layOut(wine({32, 32}, {20, 60}), textOf(100), false);
  // L = 19, R = 15, G = 17, M = 38, T = 9, T2 = 14, H = 22, S = 14, min width 49.
  EXPECT_EQ(l.icon.x, 19);
  EXPECT_EQ(l.icon.y, 14) << "a text lower than the icon: icon at T2";
  EXPECT_EQ(l.text.x, 17 + 19 + 32);
  EXPECT_EQ(l.text.y, 14 + (32 - 13) / 2) << "centred against the icon";
  ASSERT_EQ(l.buttons.size(), 2u);
  EXPECT_EQ(l.buttons[0].cx, 60 + 14) << "the widest text + 2 bx";
  EXPECT_EQ(l.buttons[1].x - l.buttons[0].right(), 14);
  EXPECT_EQ(l.buttons[0].cy, 22);
  EXPECT_EQ(l.buttons[0].y, 14 + 32 + 14) << "9/8 by below the icon";
  // The row is two 74-pixel buttons, one 14 gap and M = 38 on each side: 148 + 14 + 76 = 238. The
  // content is 17 + 100 + 15 + 19 + 32 = 183, so the client is 238 wide.
  int row = 2 * 74 + 14 + 2 * 38;
  int content = 17 + 100 + 15 + 19 + 32;
  EXPECT_EQ(l.client.cx, std::max(row, content));
  EXPECT_EQ(l.client.cy, l.buttons[0].bottom() + 9);
  // The box adds the frame on both sides, 2 x 3, and the caption height to the client.
  EXPECT_EQ(l.box.cx, l.client.cx + 6);
  EXPECT_EQ(l.box.cy, l.client.cy + 19 + 6);
  // The box is centred on the screen width: (1024 - 244) / 2 = 390.
  EXPECT_EQ(l.box.x, (1024 - l.box.cx) / 2);
  EXPECT_EQ(l.buttons[0].x, (l.client.cx - (2 * 74 + 14)) / 2) << "the row centred";
}

TEST(BoxLayout, TextAndIconPlacesAndWrapping) {
  struct Case {
    const char* what;
    boxlayout::Size icon;
    int textWidth;
    bool breaks;
    int textX, textY, textHeight;
    int widest;
  } cases[] = {
      {"no icon: text at L, at by", {0, 0}, 100, false, 19, 13, 13, 665 - 15 - 19 - 6},
      {"a tab or line feed wraps even when short", {0, 0}, 100, true, 19, 13, 13, 625},
      {"too wide: wrapped within 65 % less margins and icon", {32, 32}, 2000, false, 68, 13, 13 * 4, 625 - 51},
  };
  // Each case checks where the text lands, its height and the widest text allowed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int calls = 0;
    auto measure = [&](int wrap) {
      ++calls;
      return textOf(c.textWidth)(wrap);
    };
    boxlayout::Layout l = boxlayout::layOut(wine(c.icon, {10}), measure, c.breaks);
    EXPECT_EQ(l.widestText, c.widest);
    EXPECT_EQ(l.text.x, c.textX);
    EXPECT_EQ(l.text.y, c.textY);
    EXPECT_EQ(l.text.cy, c.textHeight);
    // The text is measured once unwrapped. It is measured a second time at the wrap width only for
    // breaks or a text wider than widest, e.g. 2000 > 574 in the third case.
    EXPECT_EQ(calls, c.breaks || c.textWidth > c.widest ? 2 : 1);
  }
  // A 2000-pixel text wraps to four lines, 52 pixels, which is taller than the icon. The icon
  // moves down to centre on the text: 13 + (52 - 32) / 2 = 23.
  boxlayout::Layout tall = boxlayout::layOut(wine({32, 32}, {10}), textOf(2000), false);
  EXPECT_EQ(tall.icon.y, 13 + (52 - 32) / 2) << "the icon centred against a taller text";
  EXPECT_LE(tall.text.right(), tall.client.cx);
}

TEST(BoxLayout, ButtonWidthsCountsAndLimits) {
  // A 5-pixel button text still gets the minimum width, 7 x 7 = 49.
  boxlayout::Layout one = boxlayout::layOut(wine({}, {5}), textOf(10), false);
  EXPECT_EQ(one.buttons[0].cx, 49) << "at least 7 bx";
  EXPECT_EQ(one.buttons[0].x, 38) << "never closer than M to the left edge";

  // Twenty 60-pixel buttons are wider than the screen, so the client is clamped to the screen less
  // both frames, 1018, and the row starts at M.
  boxlayout::Layout many = boxlayout::layOut(wine({}, std::vector<int>(20, 60)), textOf(10), false);
  EXPECT_EQ(many.client.cx, 1024 - 6) << "the row is at most the screen";
  EXPECT_EQ(many.buttons[0].x, 38);
  EXPECT_GE(many.box.x, -many.box.cx);

  boxlayout::Metrics high = wine({}, {10});
  // A 50-pixel screen cannot hold the box; its top is clamped to 0.
  high.screenHeight = 50;
  EXPECT_EQ(boxlayout::layOut(high, textOf(10), false).box.y, 0) << "never above the screen";
}

} // namespace
