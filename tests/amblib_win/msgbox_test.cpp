// The message box with the application's own buttons: its layout against
// the rules computed here from the box's own base units and the system
// metrics, how it ends, and the arguments it refuses without showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ambframe.h"
#include "ambwin.h"
#include "testhost.h"
#include "wintest.h"

using namespace wintest;

namespace {

// A host array of button handles (as numbers), freed with the object.
class ButtonArray {
public:
  // Each handle is stored as a host number at index i, so the order of `handles` is the order in
  // which the box gets its buttons.
  explicit ButtonArray(std::vector<DWORD> handles) : array_(HostArrayCreate(3, 1)) {
    for (size_t i = 0; i < handles.size(); ++i) {
      HostNumber n;
      HostNumberFromULong(&n, handles[i]);
      HostArraySetNumber(array_, LONG(i), n);
    }
  }
  ~ButtonArray() { HostArrayFree(array_); }
  HARRAY get() const { return array_; }

private:
  HARRAY array_;
};

// Turns a button pointer into the DWORD value a ButtonArray stores; the cases add 1 to such a
// value to set bit 0, which marks that button as the default.
DWORD handleOf(LPVOID button) { return DWORD(DWORD_PTR(button)); }

// What the test saw of a box when it was activated (its layout is done then).
struct Seen {
  bool shown = false;
  std::string caption, text;
  // These are the box's dialog base units in pixels, read by look() through MapDialogRect; every
  // layout rule in checkLayout is built from them.
  int bx = 0, by = 0;
  RECT client{}, icon{}, textRect{};
  bool iconVisible = false;
  struct Button {
    int id;
    RECT rect;
    std::string text;
    bool isDefault;
    int textWidth;  // in the box's font
  };
  std::vector<Button> buttons;
  bool closeGone = false;
  // background comes from the erase done in endBox; dialogBrush and staticBk come from the colour
  // messages that look() sends.
  COLORREF background = 0, dialogBrush = 0, staticBk = 0;
  SIZE oneLine{}, wrapped{};  // the text measured here in the box's font
  // This is the widest a text line may be before it must wrap, computed in look() from the screen
  // width, the margins and the icon.
  int widest = 0;
};

// GetWindowRect gives screen coordinates, and mapping both corners into the box turns them into
// box client coordinates, so they can be compared with GetClientRect.
RECT clientRectOf(HWND box, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Reads back the colour that the brush holds through its LOGBRUSH.
COLORREF brushColour(HBRUSH brush) {
  LOGBRUSH lb{};
  GetObjectA(brush, sizeof lb, &lb);
  return lb.lbColor;
}

// Records what checkLayout needs at activation: caption, the text of control 303, base units, the
// rectangles of control 302 and control 303, whether Close is gone, and each button child with its
// identifier, rectangle, label, default style and label width.
void look(HWND box, Seen& s) {
  s.shown = true;
  char buffer[1024] = "";
  GetWindowTextA(box, buffer, sizeof buffer);
  s.caption = buffer;
  GetDlgItemTextA(box, 303, buffer, sizeof buffer);
  s.text = buffer;
  // A rectangle of 4 by 8 dialog units maps to one horizontal and one vertical base unit in
  // pixels.
  RECT units{0, 0, 4, 8};
  MapDialogRect(box, &units);
  s.bx = units.right;
  s.by = units.bottom;
  GetClientRect(box, &s.client);
  HWND icon = GetDlgItem(box, 302);
  s.icon = clientRectOf(box, icon);
  s.iconVisible = GetWindowLongA(icon, GWL_STYLE) & WS_VISIBLE;
  s.textRect = clientRectOf(box, GetDlgItem(box, 303));
  // GetMenuState returns 0xFFFFFFFF when no such item exists, so closeGone is true only if
  // SC_CLOSE was removed from the system menu.
  s.closeGone = GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND) == 0xFFFFFFFF;

  HDC dc = GetDC(box);
  // Selecting the box's own font makes every DrawTextA measurement below match what the box
  // measured.
  HGDIOBJ old = SelectObject(dc, HFONT(SendMessageA(box, WM_GETFONT, 0, 0)));
  for (HWND w = GetWindow(box, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    // lstrcmpiA returns 0 on a match, so a child whose class is not "button" is skipped.
    if (lstrcmpiA(cls, "button")) continue;
    GetWindowTextA(w, buffer, sizeof buffer);
    // The low four bits of a button style hold its type, and BS_DEFPUSHBUTTON is the type of the
    // default button.
    bool isDefault = (GetWindowLongA(w, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON;
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT with an empty rectangle only measures, so r.right becomes the label's width.
    // Without DT_NOPREFIX, the & in "&Yes" is treated as a marker and is not measured.
    DrawTextA(dc, buffer, -1, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(HFONT(SendMessageA(w, WM_GETFONT, 0, 0)), HFONT(SendMessageA(box, WM_GETFONT, 0, 0)));
    s.buttons.push_back({GetDlgCtrlID(w), clientRectOf(box, w), buffer, isDefault, int(r.right)});
  }
  RECT one{0, 0, 0, 0};
  // The text is measured once on a single line; DT_NOPREFIX keeps a literal & counted as a
  // character.
  DrawTextA(dc, s.text.c_str(), -1, &one, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  s.oneLine = {one.right, one.bottom};
  // L and R are the left and right margins in pixels. With bx 8, L is 22 and R is 18.
  int L = 11 * s.bx / 4, R = 9 * s.bx / 4;
  // 65% of the full-screen width, less both margins and both dialog frames. With a width of 1920,
  // bx 8 and a frame of 3, this is 1248 - 18 - 22 - 6 = 1202.
  s.widest = GetSystemMetrics(SM_CXFULLSCREEN) * 65 / 100 - R - L - 2 * GetSystemMetrics(SM_CXDLGFRAME);
  // With an icon 32 wide, another L and the icon width come off: 1202 - 22 - 32 = 1148.
  if (s.iconVisible) s.widest -= L + GetSystemMetrics(SM_CXICON);
  RECT wrap{0, 0, s.widest, 0};
  // The rectangle fixes the width at widest; DT_WORDBREAK breaks lines there and DT_EXPANDTABS
  // widens tabs, so wrapped.cx can come out narrower than widest.
  DrawTextA(dc, s.text.c_str(), -1, &wrap, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  s.wrapped = {wrap.right, wrap.bottom};
  SelectObject(dc, old);
  // Sending WM_CTLCOLORDLG as the system would returns the brush the box paints itself with.
  HBRUSH brush = HBRUSH(SendMessageA(box, WM_CTLCOLORDLG, WPARAM(dc), LPARAM(box)));
  s.dialogBrush = brushColour(brush);
  // The returned brush is ignored here; what is read is the background colour the handler leaves
  // in the DC.
  SendMessageA(box, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(GetDlgItem(box, 303)));
  s.staticBk = GetBkColor(dc);
  ReleaseDC(box, dc);
}

// How endBox ends a box: a click posted for clickId, Enter, Escape, or the AltF4 sequence.
enum class Ending { Click, Enter, Escape, AltF4 };

// What show() returns: what was seen, and the value AmbMessageBox returned.
struct Shown {
  Seen seen;
  LONG result = 0;
};

// The box being shown: looked at when it is activated (its layout is done
// then), painted and ended from a timer once it runs its own loop.
struct Open {
  // g_open is a global because the timer callback endBox gets no pointer of its own; show() sets
  // it afresh for each box.
  HWND box = nullptr;
  Seen* seen = nullptr;
  Ending ending = Ending::Click;
  int clickId = 0;
  // Runs from the timer while the box is still open, before the ending is posted.
  std::function<void()> whileOpen;
} g_open;

// Runs on the box's own modal loop. The timer is killed first, so it does not fire again while the
// posted endings are handled.
void CALLBACK endBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  HWND box = g_open.box;
  // The box erases into a bitmap of its own: its window may lie under
  // another program's while tests run side by side.
  HDC screen = GetDC(nullptr), dc = CreateCompatibleDC(screen);
  // Only pixel (2, 2) is read after the erase, so a small bitmap is enough.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The box erases into the memory DC, and GetPixel then reads the colour it painted.
  SendMessageA(box, WM_ERASEBKGND, WPARAM(dc), 0);
  g_open.seen->background = GetPixel(dc, 2, 2);
  // The old object goes back into the DC before the bitmap and the DC are deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // Default styles are read again here, after the box has run its loop, and they replace the ones
  // seen at activation.
  for (auto& b : g_open.seen->buttons)
    b.isDefault = (GetWindowLongA(GetDlgItem(box, b.id), GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON;
  if (g_open.whileOpen) g_open.whileOpen();
  switch (g_open.ending) {
  case Ending::Click:
    // Posting rather than sending lets endBox return before the box handles the click and leaves
    // its loop.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(g_open.clickId, BN_CLICKED), 0);
    break;
  case Ending::Enter:
    PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
    break;
  case Ending::Escape:
    PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);
    break;
  case Ending::AltF4:
    // What Wine sends for Alt+F4 although Close is gone, and Enter
    // without a default: neither ends the box. Then the click.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(g_open.clickId, BN_CLICKED), 0);
    break;
  }
}

// Shows one box and blocks until it ends. The answerer's callback runs when the box is activated:
// it records the layout and starts the timer that ends the box.
Shown show(const char* text, const char* caption, DWORD icon, const ButtonArray& buttons, LONG count, Ending ending,
           int clickId = 0, std::function<void()> whileOpen = nullptr) {
  Shown run;
  // Resets the shared state for this box; box stays null until the callback has the window.
  g_open = {nullptr, &run.seen, ending, clickId, std::move(whileOpen)};
  amblibtest::ModalAnswerer answerer([&](const amblibtest::ModalBox& box) {
    g_open.box = box.window;
    look(box.window, run.seen);
    // A thread timer with no window fires through the box's modal loop, so endBox runs while
    // AmbMessageBox is still blocked.
    SetTimer(nullptr, 0, 10, endBox);
    return 0;
  });
  // run.seen fills in during this call, through g_open.seen.
  run.result = AmbMessageBox(text, caption, icon, buttons.get(), count);
  return run;
}

class MessageBoxTest : public ::testing::Test {
protected:
  // Each button gets a label and the value AmbMessageBox returns when that button is chosen: 6, 7,
  // 2, 40 and -1.
  void SetUp() override {
    yes = AmbMessageLoadButton("&Yes", 6);
    no = AmbMessageLoadButton("&No", 7);
    cancel = AmbMessageLoadButton("Cancel", 2);
    wide = AmbMessageLoadButton("A rather wide button text", 40);
    minusOne = AmbMessageLoadButton("&Fail", -1);
  }
  void TearDown() override {
    for (LPVOID b : {yes, no, cancel, wide, minusOne}) AmbMessageFreeButton(b);
    // The background colour set by AmbMessageSetBkgdColor carries over to later boxes, so every
    // test ends with white again.
    AmbMessageSetBkgdColor(RGB(255, 255, 255));
  }
  LPVOID yes, no, cancel, wide, minusOne;
};

// The layout rules, checked against what the box shows.
void checkLayout(const Seen& s, size_t count) {
  const int bx = s.bx, by = s.by;
  // L is the left margin, G the gap after the icon, M the least left edge of the button row, S the
  // space between buttons, and H the button height. With bx 8 and by 16: L 22, G 20, M 44, S 16, H
  // 28.
  const int L = 11 * bx / 4, G = s.iconVisible ? 5 * bx / 2 : 0, M = 22 * bx / 4, S = 2 * bx, H = 14 * by / 8;
  const int iconWidth = s.iconVisible ? GetSystemMetrics(SM_CXICON) : 0;
  if (s.iconVisible) {
    EXPECT_EQ(s.icon.left, L);
    EXPECT_EQ(s.icon.right - s.icon.left, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(s.icon.bottom - s.icon.top, GetSystemMetrics(SM_CYICON));
  }
  // Without an icon, G and iconWidth are 0, so the text starts at L.
  EXPECT_EQ(s.textRect.left, G + L + iconWidth);
  // A tab or a line feed forces the wrapped measurement even for short text; otherwise only text
  // wider than widest wraps.
  bool wraps = s.oneLine.cx > s.widest || s.text.find_first_of("\t\n") != std::string::npos;
  SIZE text = wraps ? s.wrapped : s.oneLine;
  EXPECT_EQ(s.textRect.right - s.textRect.left, text.cx);
  EXPECT_EQ(s.textRect.bottom - s.textRect.top, text.cy);

  ASSERT_EQ(s.buttons.size(), count);
  // Every button takes the widest width: at least 7 bx, or a label plus one bx on each side. With
  // bx 8, a 100-pixel label gives 116 against the floor of 56.
  int width = 7 * bx;
  for (const auto& b : s.buttons) width = std::max(width, b.textWidth + 2 * bx);
  // For example, three buttons 56 wide with S 16 make a row of 3*56 + 2*16 = 200.
  int total = int(count) * width + int(count - 1) * S;
  // The row is centred but never starts left of M. In a client area 300 wide, (300 - 200) / 2 =
  // 50, which is more than 44, so the first button starts at 50.
  EXPECT_EQ(s.buttons[0].rect.left, std::max(M, (int(s.client.right) - total) / 2));
  for (size_t i = 0; i < count; ++i) {
    const RECT& r = s.buttons[i].rect;
    EXPECT_EQ(r.right - r.left, width) << "every button as wide as the widest";
    EXPECT_EQ(r.bottom - r.top, H);
    if (i) {
      EXPECT_EQ(r.left - s.buttons[i - 1].rect.right, S);
    }
    EXPECT_GT(r.top, s.textRect.bottom) << "buttons below the text";
    if (s.iconVisible) {
      EXPECT_GT(r.top, s.icon.bottom);
    }
    EXPECT_LE(r.bottom, s.client.bottom);
    EXPECT_LE(r.right, s.client.right);
  }
  EXPECT_LE(s.textRect.right, s.client.right);
  EXPECT_TRUE(s.closeGone) << "only the buttons end the box";
}

// Escape chooses the button with identifier 2: the only button (value 7) in the first case, and
// Cancel (value 2) in the five-button case.
TEST_F(MessageBoxTest, BoxesLayOutAndEnd) {
  LPVOID icon = loadIconPicture();
  ASSERT_NE(icon, nullptr);
  std::string longText;
  for (int i = 0; i < 60; ++i) longText += "words that wrap ";
  struct Case {
    const char* what;
    const char* text;
    DWORD icon;
    std::vector<DWORD> buttons;
    Ending ending;
    int clickId;
    LONG result;
    std::vector<int> ids;
    bool iconShown;
  } cases[] = {
      {"no icon, one button: identifier 2, Escape ends it", "Saved.", 0, {handleOf(no)}, Ending::Escape, 0, 7, {2},
       false},
      {"a system icon, three buttons", "Save changes?", MB_IconQuestion,
       {handleOf(yes), handleOf(no), handleOf(cancel)}, Ending::Click, 4, 7, {3, 4, 2}, true},
      {"a picture icon", "Picture", handleOf(icon), {handleOf(yes), handleOf(no)}, Ending::Click, 3, 6, {3, 4}, true},
      {"wrapping text", longText.c_str(), MB_IconStop, {handleOf(yes), handleOf(no)}, Ending::Click, 4, 7, {3, 4},
       true},
      {"a tab wraps even when short", "Name:\tValue", 0, {handleOf(yes), handleOf(no)}, Ending::Click, 3, 6, {3, 4},
       false},
      {"five buttons, one wide", "Pick one", MB_IconExclamation,
       {handleOf(yes), handleOf(no), handleOf(wide), handleOf(minusOne), handleOf(cancel)}, Ending::Escape, 0, 2,
       {3, 4, 5, 6, 2}, true},
      {"a default: Enter chooses it", "Default", MB_IconInformation, {handleOf(yes), handleOf(no) + 1},
       Ending::Enter, 0, 7, {3, 4}, true},
      {"a button of value -1", "Fail?", 0, {handleOf(yes), handleOf(minusOne)}, Ending::Click, 4, -1, {3, 4}, false},
      {"IDOK and IDCANCEL of no button are ignored", "Alt+F4", 0, {handleOf(yes), handleOf(no)}, Ending::AltF4, 4,
       7, {3, 4}, false},
  };
  // clickId names the identifier the click is posted for; in the picture case, 3 is Yes and
  // returns 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ButtonArray buttons(c.buttons);
    Shown run = show(c.text, "Caption", c.icon, buttons, LONG(c.buttons.size()), c.ending, c.clickId);
    ASSERT_TRUE(run.seen.shown);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.seen.caption, "Caption");
    EXPECT_EQ(run.seen.text, c.text);
    EXPECT_EQ(run.seen.iconVisible, c.iconShown);
    std::vector<int> ids;
    for (const auto& b : run.seen.buttons) ids.push_back(b.id);
    EXPECT_EQ(ids, c.ids);
    checkLayout(run.seen, c.buttons.size());
    // Only an element with bit 0 set must still carry BS_DEFPUSHBUTTON after the box has run.
    for (size_t i = 0; i < c.buttons.size(); ++i)
      EXPECT_EQ(run.seen.buttons[i].isDefault, (c.buttons[i] & 1) != 0) << "button " << i;
  }
  AmbPicFree(icon);
}

// A lone "&Yes" stays at the 7 bx floor. Adding the wide label widens every button, Yes included,
// and clicking identifier 3 still returns Yes's 6.
TEST_F(MessageBoxTest, ButtonWidthsFollowTheirTexts) {
  ButtonArray narrow({handleOf(yes)}), broad({handleOf(yes), handleOf(wide)});
  Shown a = show("x", "c", 0, narrow, 1, Ending::Escape);
  EXPECT_EQ(a.seen.buttons[0].rect.right - a.seen.buttons[0].rect.left, 7 * a.seen.bx) << "at least 7 bx";
  Shown b = show("x", "c", 0, broad, 2, Ending::Click, 3);
  EXPECT_GT(b.seen.buttons[0].rect.right - b.seen.buttons[0].rect.left, 7 * b.seen.bx) << "the wide text decides";
  EXPECT_EQ(b.result, 6);
}

// The set colour must reach the dialog brush, the text control's background and the erased pixel,
// and setting white again must show in the next box.
TEST_F(MessageBoxTest, TheBackgroundColourAppliesToLaterBoxes) {
  EXPECT_EQ(AmbMessageSetBkgdColor(RGB(0, 128, 255)), 1);
  ButtonArray buttons({handleOf(yes)});
  Shown run = show("Coloured", "c", MB_IconInformation, buttons, 1, Ending::Escape);
  EXPECT_EQ(run.seen.dialogBrush, RGB(0, 128, 255));
  EXPECT_EQ(run.seen.staticBk, RGB(0, 128, 255));
  EXPECT_EQ(run.seen.background, RGB(0, 128, 255));
  AmbMessageSetBkgdColor(RGB(255, 255, 255));
  Shown white = show("White", "c", 0, buttons, 1, Ending::Escape);
  EXPECT_EQ(white.seen.background, RGB(255, 255, 255));
}

// The button is freed from the timer while its box is open. Clicking identifier 4 must still
// return its value 9, and the second free returns 0.
TEST_F(MessageBoxTest, AButtonFreedWhileTheBoxIsOpenStillAnswers) {
  LPVOID temporary = AmbMessageLoadButton("&Later", 9);
  ButtonArray buttons({handleOf(yes), handleOf(temporary)});
  Shown run = show("Free it", "c", 0, buttons, 2, Ending::Click, 4, [&] { AmbMessageFreeButton(temporary); });
  EXPECT_EQ(run.result, 9);
  EXPECT_EQ(AmbMessageFreeButton(temporary), 0) << "already freed";
}

// Each case must return 0 before any box reaches the answerer, so answerer.seen stays empty.
TEST_F(MessageBoxTest, RefusalsShowNothing) {
  LPVOID bitmap = loadBitmapPicture(0xFF0000), icon = loadIconPicture();
  LPVOID freed = AmbMessageLoadButton("gone", 1);
  AmbMessageFreeButton(freed);
  // The icon is freed at once, so the "a freed picture" case passes a stale handle.
  AmbPicFree(icon);
  ButtonArray good({handleOf(yes), handleOf(no)});
  ButtonArray foreign({handleOf(yes), 0x12340});
  ButtonArray stale({handleOf(yes), handleOf(freed)});
  ButtonArray shortArray({handleOf(yes)});
  struct Case {
    const char* what;
    const char* text;
    const char* caption;
    DWORD icon;
    const ButtonArray& buttons;
    LONG count;
  } cases[] = {
      {"no text", nullptr, "c", 0, good, 2},
      {"no caption", "t", nullptr, 0, good, 2},
      {"no buttons", "t", "c", 0, good, 0},
      {"a negative count", "t", "c", 0, good, -1},
      {"fewer elements than the count", "t", "c", 0, shortArray, 2},
      {"an element that is no button", "t", "c", 0, foreign, 2},
      {"a freed button", "t", "c", 0, stale, 2},
      {"a bitmap picture as icon", "t", "c", handleOf(bitmap), good, 2},
      {"a freed picture as icon", "t", "c", handleOf(icon), good, 2},
      {"low bits that are no picture", "t", "c", 0x10001, good, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    amblibtest::ModalAnswerer answerer([](const amblibtest::ModalBox&) { return IDCANCEL; });
    EXPECT_EQ(AmbMessageBox(c.text, c.caption, c.icon, c.buttons.get(), c.count), 0);
    EXPECT_TRUE(answerer.seen.empty());
  }
  EXPECT_EQ(AmbMessageBox("t", "c", 0, HARRAY(0x1234), 1), 0);
  AmbPicFree(bitmap);
}

// A button with no label still loads, and its pointer leaves bit 0 clear for the default mark.
// Freeing returns 1 once, then 0 again, and also 0 for nullptr or any other value.
TEST_F(MessageBoxTest, FreeingButtons) {
  LPVOID b = AmbMessageLoadButton(nullptr, 3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(DWORD_PTR(b) & 1, 0u) << "bit 0 is free for the default mark";
  EXPECT_EQ(AmbMessageFreeButton(b), 1);
  EXPECT_EQ(AmbMessageFreeButton(b), 0);
  EXPECT_EQ(AmbMessageFreeButton(nullptr), 0);
  EXPECT_EQ(AmbMessageFreeButton(LPVOID(0x1234)), 0);
}

} // namespace
