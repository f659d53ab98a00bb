// The splitter bar as the host creates it from an outline and as the user
// drags it: panes found and laid out, the block applied, drags by mouse
// messages with their feedback, the exports' failure values.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ambsplit.h"
#include "splitprops.h"
#include "support.h"
#include "testhost.h"

using splittest::Form;
using splittest::pixel;
using splittest::pump;
using splittest::rectInParent;

namespace {

// A list box, the bar, a multi-line field and a third field, in this
// outline order.
const char VerticalForm[] =
    "Form frmSplit\n"
    "  @rect = 0 0 420 340\n"
    "  ListBox lbLeft\n"
    "    @rect = 0 0 100 300\n"
    "    @style = 0x00800000\n"
    "  Splitter splMain\n"
    "    @rect = 100 0 6 300\n"
    "  MultilineField mlRight\n"
    "    @rect = 106 0 200 300\n"
    "  DataField dfThird\n"
    "    @rect = 10 10 50 20\n";

// The exports take the object pointer the host announced for the bar window, reinterpreted here as
// `CSplitter*`.
CSplitter* pointerOf(HWND bar) { return reinterpret_cast<CSplitter*>(HostGetAnnouncedPointer(bar)); }

// Each co-ordinate is narrowed through SHORT to WORD the way mouse messages pack them. A negative
// x such as -500 keeps its low 16 bits and is read back as signed by the bar.
LPARAM at(int x, int y) { return MAKELPARAM(WORD(SHORT(x)), WORD(SHORT(y))); }

RECT client(HWND w) {
  RECT r;
  GetClientRect(w, &r);
  return r;
}

// Compares through EqualRect, so the result is true only if all four edges match.
bool sameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }
::testing::AssertionResult rectIs(const RECT& r, int l, int t, int rr, int b) {
  // On a mismatch, the failure message prints both rectangles as left, top, right, bottom.
  if (r.left == l && r.top == t && r.right == rr && r.bottom == b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom
                                       << ") is not (" << l << "," << t << "," << rr << "," << b << ")";
}

// Drags the bar by mouse messages: press at `from` inside the bar, move
// the pointer to `to` (bar client co-ordinates), release there.
void press(HWND bar, int x, int y) { SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at(x, y)); }
// The move carries MK_LBUTTON as if the button were held.
void moveTo(HWND bar, int x, int y) { SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, at(x, y)); }
// The release carries no button flags, as a real button-up does.
void release(HWND bar, int x, int y) { SendMessageA(bar, WM_LBUTTONUP, 0, at(x, y)); }

// Stores the record as the bar's "AK:Splitter" block, as the designer does
// (the bytes and a terminator).
void storeBlock(HOUTLINE outline, const char* bar, SPropSplitter& p) {
  // Serializes the record exactly as the block test's `store` does.
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  p.Serialize(ar);
  ar.Close();
  std::vector<BYTE> bytes(file.GetData(), file.GetData() + file.GetLength());
  // A terminating zero byte follows the record bytes, and the size passed counts it.
  bytes.push_back(0);
  ASSERT_TRUE(HostSetStrProperty(outline, HostFindItem(outline, 0, bar), "AK:Splitter", bytes.data(), WORD(bytes.size())));
}

// With no stored block, the bar is vertical. It and the right pane are stretched to the parent's
// bottom, and the right pane to its right edge. The third field keeps its outline rectangle
// because only the first two siblings become panes. The list box pane loses WS_BORDER and gains
// LBS_NOINTEGRALHEIGHT.
TEST(SplitterPanes, AtRunTimeTheFirstTwoSiblingItemsBecomeThePanes) {
  Form f(VerticalForm);
  HWND bar = f.window("splMain"), left = f.window("lbLeft"), right = f.window("mlRight"), third = f.window("dfThird");
  ASSERT_TRUE(bar && left && right && third);
  RECT P = client(f.form());
  EXPECT_TRUE(rectIs(rectInParent(bar), 100, 0, 106, P.bottom));
  EXPECT_TRUE(rectIs(rectInParent(right), 106, 0, P.right, P.bottom));
  RECT l = rectInParent(left);  // a list box keeps its integral height here
  EXPECT_EQ(l.left, 0);
  EXPECT_EQ(l.right, 100);
  EXPECT_TRUE(GetWindowLongA(left, GWL_STYLE) & LBS_NOINTEGRALHEIGHT);
  EXPECT_FALSE(GetWindowLongA(left, GWL_STYLE) & WS_BORDER);
  EXPECT_TRUE(rectIs(rectInParent(third), 10, 10, 60, 30));
  // Orientation 1 is what a bar without a block reports: vertical.
  EXPECT_EQ(AmbSplitGetOrientation(pointerOf(bar)), 1);
}

// A block with orientation 0 makes the bar horizontal. The bar and both panes are stretched across
// the parent's full width, with the top pane above 80 and the bottom pane from 86 down.
TEST(SplitterPanes, AStoredBlockMakesAHorizontalBar) {
  HOUTLINE outline = splittest::makeOutline(
      "Form frmH\n"
      "  @rect = 0 0 420 340\n"
      "  DataField dfTop\n"
      "    @rect = 0 0 300 80\n"
      "  Splitter splH\n"
      "    @rect = 0 80 300 6\n"
      "  DataField dfBottom\n"
      "    @rect = 0 86 300 100\n");
  SPropSplitter horizontal;
  horizontal.orientation = 0;
  storeBlock(outline, "splH", horizontal);
  HWND form = splittest::createForm(outline, "frmH", HOST_CREATE_RUNTIME);
  HWND bar = HostWindowOfItem(outline, HostFindItem(outline, 0, "splH"));
  RECT P = client(form);
  EXPECT_EQ(AmbSplitGetOrientation(pointerOf(bar)), 0);
  EXPECT_TRUE(rectIs(rectInParent(bar), 0, 80, P.right, 86));
  EXPECT_TRUE(rectIs(rectInParent(HostWindowOfItem(outline, HostFindItem(outline, 0, "dfTop"))), 0, 0, P.right, 80));
  EXPECT_TRUE(rectIs(rectInParent(HostWindowOfItem(outline, HostFindItem(outline, 0, "dfBottom"))), 0, 86, P.right,
                     P.bottom));
  DestroyWindow(form);
  HostReleaseApp(outline);
}

// The nine bytes hold version 1 and one colour, then stop. The load fails, so the bar keeps
// orientation 1 and paints its middle with the button-face colour.
TEST(SplitterPanes, ABlockThatDoesNotLoadWholeLeavesTheDefaults) {
  HOUTLINE outline = splittest::makeOutline(VerticalForm);
  const BYTE cut[] = {1, 0, 0, 0, 0x11, 0, 0, 0, 0};  // version 1, then one colour and no more
  ASSERT_TRUE(HostSetStrProperty(outline, HostFindItem(outline, 0, "splMain"), "AK:Splitter", cut, sizeof cut));
  HWND form = splittest::createForm(outline, "frmSplit", HOST_CREATE_RUNTIME);
  HWND bar = HostWindowOfItem(outline, HostFindItem(outline, 0, "splMain"));
  EXPECT_EQ(AmbSplitGetOrientation(pointerOf(bar)), 1);
  EXPECT_EQ(pixel(bar, 3, 50), GetSysColor(COLOR_BTNFACE));
  DestroyWindow(form);
  HostReleaseApp(outline);
}

// Mode 0 creates at design time. The check accepts either field as the left pane, since only the
// two positions are asserted, not which sibling takes which.
TEST(SplitterPanes, AtDesignTimeTheTopTwoSiblingsThatAreNoBarsOrHandles) {
  Form f(
      "Form frmD\n"
      "  @rect = 0 0 420 340\n"
      "  DataField dfA\n"
      "    @rect = 0 0 100 100\n"
      "  Splitter splD\n"
      "    @rect = 100 0 6 300\n"
      "  DataField dfB\n"
      "    @rect = 200 0 100 100\n",
      0);
  HWND bar = f.window("splD"), a = f.window("dfA"), b = f.window("dfB");
  RECT P = client(f.form());
  RECT ra = rectInParent(a), rb = rectInParent(b);
  RECT leftPane{0, 0, 100, P.bottom}, rightPane{106, 0, P.right, P.bottom};
  EXPECT_TRUE((sameRect(ra, leftPane) && sameRect(rb, rightPane)) || (sameRect(rb, leftPane) && sameRect(ra, rightPane)));
  EXPECT_TRUE(rectIs(rectInParent(bar), 100, 0, 106, P.bottom));
}

// Each refused window returns nullptr and leaves the layout alone: the right pane still starts at
// 106. A valid sibling replaces pane 0. The call returns the window it replaces, strips
// WS_EX_CLIENTEDGE from the new pane, and the pane is placed once `AmbSplitResizeObjects` runs.
TEST(SplitterPanes, SetChildRefusesWhatIsNoSiblingOfTheBar) {
  Form f(VerticalForm);
  HWND bar = f.window("splMain"), right = f.window("mlRight"), third = f.window("dfThird");
  CSplitter* s = pointerOf(bar);
  HWND other = amblibtest::makeWindow();
  HWND otherChild = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, other, nullptr, nullptr, nullptr);
  const std::pair<const char*, HWND> refused[] = {
      {"NULL", nullptr}, {"invalid", HWND(0x00BADBAD)}, {"the bar", bar}, {"its parent", f.form()},
      {"another parent's child", otherChild}, {"a top-level window", other}};
  // One expectation per refused window, labelled with its description so a failure names the case.
  for (const auto& [what, window] : refused) EXPECT_EQ(AmbSplitSetChild(s, 0, window), nullptr) << what;
  EXPECT_EQ(rectInParent(right).left, 106);  // nothing changed

  SetWindowLongA(third, GWL_EXSTYLE, GetWindowLongA(third, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  EXPECT_EQ(AmbSplitSetChild(s, 0, third), right);
  EXPECT_FALSE(GetWindowLongA(third, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  AmbSplitResizeObjects(s);
  RECT P = client(f.form());
  EXPECT_TRUE(rectIs(rectInParent(third), 106, 0, P.right, P.bottom));
  DestroyWindow(other);
}

// A combo box pane gets CBS_NOINTEGRALHEIGHT, as a list box pane gets LBS_NOINTEGRALHEIGHT.
TEST(SplitterPanes, AComboBoxPaneStopsRoundingItsHeight) {
  Form f(
      "Form frmC\n"
      "  @rect = 0 0 420 340\n"
      "  ComboBox cmbA\n"
      "    @rect = 0 0 100 100\n"
      "  Splitter splC\n"
      "    @rect = 100 0 6 300\n"
      "  DataField dfB\n"
      "    @rect = 106 0 100 100\n");
  EXPECT_TRUE(GetWindowLongA(f.window("cmbA"), GWL_STYLE) & CBS_NOINTEGRALHEIGHT);
}

// With the left pane destroyed, a resize still lays out the right pane. The bar moved to 150 puts
// it at 150 + 6 = 156.
TEST(SplitterPanes, AGonePaneLeavesTheOtherToBeLaidOut) {
  Form f(VerticalForm);
  HWND bar = f.window("splMain"), right = f.window("mlRight");
  DestroyWindow(f.window("lbLeft"));
  SetWindowPos(bar, nullptr, 150, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  AmbSplitResizeObjects(pointerOf(bar));
  RECT P = client(f.form());
  EXPECT_TRUE(rectIs(rectInParent(right), 156, 0, P.right, P.bottom));
}

// Tiling keeps the bar's left edge at 150 but spans the parent's full height with thickness 6.
// `AmbSplitMoveToDragPos` then reports that same 150.
TEST(SplitterExports, TileKeepsThePositionAndMakesTheBarSixThick) {
  Form f(VerticalForm);
  HWND bar = f.window("splMain");
  CSplitter* s = pointerOf(bar);
  SetWindowPos(bar, nullptr, 150, 20, 10, 100, SWP_NOZORDER);
  EXPECT_EQ(AmbSplitTileToParent(s), 1);
  RECT P = client(f.form());
  EXPECT_TRUE(rectIs(rectInParent(bar), 150, 0, 156, P.bottom));
  EXPECT_EQ(AmbSplitMoveToDragPos(s), 150);
}

// Each of the five exports called with nullptr shows one message box, answered by `boxes`, and
// returns its failure value: -1, -1, nothing, nullptr and 0. The first box names its function.
TEST(SplitterExports, NullAndStalePointersGiveTheFailureValues) {
  amblibtest::ModalAnswerer boxes(amblibtest::answerOk());
  EXPECT_EQ(AmbSplitGetOrientation(nullptr), -1);
  EXPECT_EQ(AmbSplitMoveToDragPos(nullptr), -1);
  AmbSplitResizeObjects(nullptr);
  EXPECT_EQ(AmbSplitSetChild(nullptr, 1, nullptr), nullptr);
  EXPECT_EQ(AmbSplitTileToParent(nullptr), 0);
  ASSERT_EQ(boxes.seen.size(), 5u);
  EXPECT_NE(boxes.seen[0].text.find("AmbSplitGetOrientation()"), std::string::npos);

  // The pointer is taken inside a scope whose Form is destroyed on exit, leaving it stale. The
  // same failure values come back, and the box count stays at 5, so stale pointers show no box.
  CSplitter* stale;
  {
    Form f(VerticalForm);
    stale = pointerOf(f.window("splMain"));
  }
  EXPECT_EQ(AmbSplitGetOrientation(stale), -1);
  EXPECT_EQ(AmbSplitTileToParent(stale), 0);
  AmbSplitResizeObjects(stale);
  EXPECT_EQ(boxes.seen.size(), 5u);
}

// ---- dragging ------------------------------------------------------------------

class SplitterDrag : public ::testing::Test {
protected:
  // The members start in declaration order, so the form exists before its windows are looked up
  // and the client rectangle is read.
  Form f{VerticalForm};
  HWND bar = f.window("splMain");
  HWND left = f.window("lbLeft");
  HWND right = f.window("mlRight");
  RECT P = client(f.form());
};

// Pressing at x 3 and moving to x 53 shifts the pointer by 50, so the drag position is 100 + 50 =
// 150. The release at 33 in the moved bar is 150 + 33 = 183 in the parent. Less the grab offset of
// 3, that gives 180, and the right pane follows at 186. The capture is gone afterwards.
TEST_F(SplitterDrag, MovesTheBarByThePointerLessTheGrabOffset) {
  press(bar, 3, 50);
  moveTo(bar, 53, 60);
  EXPECT_EQ(AmbSplitMoveToDragPos(pointerOf(bar)), 150);
  EXPECT_EQ(rectInParent(bar).left, 150);
  release(bar, 33, 60);  // the pointer 30 pixels further, in the moved bar's co-ordinates
  EXPECT_TRUE(rectIs(rectInParent(bar), 180, 0, 186, P.bottom));
  EXPECT_TRUE(rectIs(rectInParent(right), 186, 0, P.right, P.bottom));
  EXPECT_EQ(rectInParent(left).right, 180);
  EXPECT_TRUE(IsWindowVisible(bar));
  EXPECT_EQ(GetCapture(), nullptr);
}

// 100 - 500 - 3 = -403 is clamped to -1. That empties and hides the left pane, and the right pane
// starts at -1 + 6 = 5. The second drag is clamped to the right end, the parent width - 6 + 1,
// which hides the right pane and shows the left one again.
TEST_F(SplitterDrag, StopsOnePixelOutsideTheParentAndHidesTheEmptyPane) {
  press(bar, 3, 50);
  release(bar, -500, 50);  // read signed: left of the bar
  EXPECT_EQ(rectInParent(bar).left, -1);
  EXPECT_FALSE(IsWindowVisible(left));
  EXPECT_TRUE(rectIs(rectInParent(right), 5, 0, P.right, P.bottom));

  press(bar, 3, 50);
  release(bar, 5000, 50);
  EXPECT_EQ(rectInParent(bar).left, P.right - 6 + 1);
  EXPECT_FALSE(IsWindowVisible(right));
  EXPECT_TRUE(IsWindowVisible(left));
}

// The right pane is first moved somewhere the layout would never put it. A release back at the
// start position leaves it there, so no layout ran.
TEST_F(SplitterDrag, ReleasingAtTheStartChangesNothing) {
  SetWindowPos(right, nullptr, 300, 10, 50, 50, SWP_NOZORDER);
  press(bar, 3, 50);
  moveTo(bar, 40, 50);
  release(bar, 3, 50);
  EXPECT_TRUE(rectIs(rectInParent(right), 300, 10, 350, 60));
  EXPECT_TRUE(rectIs(rectInParent(bar), 100, 0, 106, P.bottom));
}

// The feedback inverts a gray pattern: in every 2 x 2 block two pixels
// change.
int changedIn2x2(HWND w, int x, int y, const COLORREF (&before)[4]) {
  // The four pixels are compared in row order: (x, y), (x+1, y), (x, y+1), (x+1, y+1).
  int n = 0;
  for (int i = 0; i < 4; ++i) n += pixel(w, x + i % 2, y + i / 2) != before[i];
  return n;
}

TEST_F(SplitterDrag, FeedbackShowsOnTheParentAndThePanesAndGoesAway) {
  // With the bar landing at 150 and the right pane starting at 106, x = 46 in the pane is 2 pixels
  // inside the 6-wide feedback.
  const int x = 150 - 106 + 2, y = 40;  // inside the right pane, where the bar lands at 150
  COLORREF before[4];
  for (int i = 0; i < 4; ++i) before[i] = pixel(right, x + i % 2, y + i / 2);
  press(bar, 3, 50);
  // Pressing alone draws no feedback.
  EXPECT_EQ(changedIn2x2(right, x, y, before), 0);
  moveTo(bar, 53, 50);
  // The move to 53 draws the feedback at 150: two of the four pixels change.
  EXPECT_EQ(changedIn2x2(right, x, y, before), 2);
  // The move to 83 puts the feedback at 180. The pixels at 150 are restored, and the same block 30
  // pixels to the right now shows the change.
  moveTo(bar, 83, 50);  // only the difference is redrawn
  EXPECT_EQ(changedIn2x2(right, x, y, before), 0);
  EXPECT_EQ(changedIn2x2(right, x + 30, y, before), 2);
  moveTo(bar, 53, 50);
  // Cancelling while the feedback shows at 150 removes it.
  SendMessageA(bar, WM_CANCELMODE, 0, 0);
  EXPECT_EQ(changedIn2x2(right, x, y, before), 0);
}

TEST(SplitterFeedback, LeavesOutTheHandleWhenItShowsAndInvertingIsOff) {
  HOUTLINE outline = splittest::makeOutline(VerticalForm);
  SPropSplitter p;
  p.displayHandle = 1;
  p.invertWhenDragging = 0;
  storeBlock(outline, "splMain", p);
  HWND form = splittest::createForm(outline, "frmSplit", HOST_CREATE_RUNTIME);
  HWND bar = HostWindowOfItem(outline, HostFindItem(outline, 0, "splMain"));
  HWND right = HostWindowOfItem(outline, HostFindItem(outline, 0, "mlRight"));
  // `nearEnd` lies 6 pixels above the bottom, inside the 17-pixel handle square. With the handle
  // shown and inverting off, the feedback skips that square, so only the middle changes.
  const int x = 150 - 106 + 2, nearEnd = client(form).bottom - 6;
  COLORREF middle[4], end[4];
  for (int i = 0; i < 4; ++i) {
    middle[i] = pixel(right, x + i % 2, 40 + i / 2);
    end[i] = pixel(right, x + i % 2, nearEnd + i / 2);
  }
  press(bar, 3, 50);
  moveTo(bar, 53, 50);
  EXPECT_EQ(changedIn2x2(right, x, 40, middle), 2);
  EXPECT_EQ(changedIn2x2(right, x, nearEnd, end), 0);
  SendMessageA(bar, WM_CANCELMODE, 0, 0);
  DestroyWindow(form);
  HostReleaseApp(outline);
}

TEST_F(SplitterDrag, CancelOrALostCaptureEndsTheDragWithoutMoving) {
  // Each ending is applied while the feedback is drawn at 150. The feedback must be gone
  // afterwards.
  const std::pair<const char*, void (*)(HWND, HWND)> endings[] = {
      {"WM_CANCELMODE", [](HWND b, HWND) { SendMessageA(b, WM_CANCELMODE, 0, 0); }},
      {"capture taken", [](HWND, HWND o) { SetCapture(o); }},
      {"bar destroyed", [](HWND b, HWND) { DestroyWindow(b); }},
  };
  for (const auto& [what, end] : endings) {
    // A fresh form per ending, so a destroyed bar does not affect the next case.
    Form g{VerticalForm};
    HWND b = g.window("splMain"), r = g.window("mlRight");
    const int x = 150 - 106 + 2, y = 40;
    COLORREF before[4];
    for (int i = 0; i < 4; ++i) before[i] = pixel(r, x + i % 2, y + i / 2);
    press(b, 3, 50);
    moveTo(b, 53, 50);
    ASSERT_EQ(changedIn2x2(r, x, y, before), 2) << what;
    end(b, r);
    EXPECT_EQ(changedIn2x2(r, x, y, before), 0) << what;
    // A destroyed bar leaves nothing to release.
    if (!IsWindow(b)) continue;
    // Any capture left is dropped before the button-up. The bar and right pane must then stay at
    // 100 and 106 because the drag has already ended.
    ReleaseCapture();
    release(b, 53, 50);
    EXPECT_EQ(rectInParent(b).left, 100) << what;
    EXPECT_EQ(rectInParent(r).left, 106) << what;
  }
}

// ---- cursor and painting --------------------------------------------------------------

TEST(SplitterLook, CursorFollowsTheOrientation) {
  Form f(VerticalForm);
  HWND bar = f.window("splMain");
  // The vertical bar's cursor is the "IDC_VSplit" resource in amblib.dll. WM_SETCURSOR over the
  // client area answers TRUE after setting it.
  HMODULE amblib = GetModuleHandleA("amblib.dll");
  EXPECT_EQ(SendMessageA(bar, WM_SETCURSOR, WPARAM(bar), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
  EXPECT_EQ(GetCursor(), LoadCursorA(amblib, "IDC_VSplit"));
}

// One paint scenario: the change made to the record and the colours expected at the middle and at
// the handle area.
struct PaintCase {
  const char* what;
  void (*change)(SPropSplitter&);
  COLORREF middle;
  COLORREF handleArea;  // the bottom of the bar's middle column
};

TEST(SplitterLook, PaintsItsBrushTwoEdgesAndTheHandle) {
  // Four distinct colours, so each sampled pixel shows which entry painted it.
  auto colours = [](SPropSplitter& p) {
    p.colors[0] = 0x000011, p.colors[1] = 0x002200, p.colors[2] = 0x330000, p.colors[3] = 0x444444;
  };
  // By default the middle uses `colors[1]`. With `settings[3]` at 0 it uses `colors[0]`. A shown
  // handle paints the bottom of the middle column black.
  const PaintCase cases[] = {
      {"face", [](SPropSplitter&) {}, 0x002200, 0x002200},
      {"second brush", [](SPropSplitter& p) { p.settings[3] = 0; }, 0x000011, 0x000011},
      {"handle", [](SPropSplitter& p) { p.displayHandle = 1; }, 0x002200, 0x000000},
  };
  for (const PaintCase& c : cases) {
    HOUTLINE outline = splittest::makeOutline(VerticalForm);
    SPropSplitter p;
    colours(p);
    c.change(p);
    storeBlock(outline, "splMain", p);
    HWND form = splittest::createForm(outline, "frmSplit", HOST_CREATE_RUNTIME);
    HWND bar = HostWindowOfItem(outline, HostFindItem(outline, 0, "splMain"));
    RECT r = client(bar);
    // In every case the left column takes `colors[2]` and the right column `colors[3]`.
    EXPECT_EQ(pixel(bar, 0, 50), 0x330000u) << c.what;
    EXPECT_EQ(pixel(bar, r.right - 1, 50), 0x444444u) << c.what;
    EXPECT_EQ(pixel(bar, 3, 50), c.middle) << c.what;
    EXPECT_EQ(pixel(bar, 3, r.bottom - 2), c.handleArea) << c.what;
    DestroyWindow(form);
    HostReleaseApp(outline);
  }
}

} // namespace
