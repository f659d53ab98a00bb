// Menus: state functions, inserted and owner-drawn items, and what the
// menu extension answers for its window (measuring, drawing, mnemonics,
// selection reports), through sent messages and one real selection.
#include <gtest/gtest.h>

#include <algorithm>

#include "ambframe.h"
#include "ambwin.h"
#include "wintest.h"

using namespace wintest;

namespace {

// Exit has a negative identifier, so items inserted into withFile count down from -101, one below
// it.
constexpr LONG ExitId = -100;

// Two top-level windows: `plain` has a bar of identifiers 0 or more
// ("&Edit" 10, "&View" 20, "&Help" 30, "&Tools" 0); `withFile` has a
// "&File" drop-down holding "&Save" 5 and "E&xit" -100.
class MenuTest : public ::testing::Test {
protected:
  // Both windows are built fresh for every test, so inserted items and the menu extension never
  // carry over. fileBar keeps the second bar, which tests pass next to file, the drop-down it
  // holds.
  void SetUp() override {
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 10, "&Edit");
    AppendMenuA(bar, MF_STRING, 20, "&View");
    AppendMenuA(bar, MF_STRING | MF_CHECKED, 30, "&Help");
    AppendMenuA(bar, MF_STRING | MF_GRAYED, 0, "&Tools");
    plain = makeRecordingWindow(bar, "plain");

    file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 5, "&Save");
    AppendMenuA(file, MF_STRING, UINT_PTR(ExitId), "E&xit");
    HMENU bar2 = CreateMenu();
    AppendMenuA(bar2, MF_POPUP, UINT_PTR(file), "&File");
    withFile = makeRecordingWindow(bar2, "with file");
    fileBar = bar2;
  }
  void TearDown() override {
    // Tests that destroy a window themselves set its member to null, and DestroyWindow on null
    // just fails.
    DestroyWindow(plain);
    DestroyWindow(withFile);
  }
  // The bar is read back from the window rather than kept, so each test sees what the window
  // currently holds.
  HMENU barOf(HWND w) { return GetMenu(w); }

  HWND plain = nullptr, withFile = nullptr;
  HMENU file = nullptr, fileBar = nullptr;
};

TEST_F(MenuTest, HandlesOfBarsSystemMenusAndDropDowns) {
  EXPECT_EQ(AmbMenuGetHandle(plain), barOf(plain));
  EXPECT_EQ(AmbMenuGetHandle(nullptr), nullptr);
  EXPECT_EQ(AmbMenuGetHandle(HWND(0x1234)), nullptr);
  // This child has no bar of its own.
  HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, plain, HMENU(77), nullptr, nullptr);
  EXPECT_EQ(AmbMenuGetHandle(child), barOf(plain)) << "a child has no bar of its own: its parent's";
  EXPECT_EQ(AmbMenuGetSystemHandle(plain), GetSystemMenu(plain, FALSE));
  EXPECT_NE(AmbMenuGetSystemHandle(plain), nullptr);
  // Position 0 of fileBar is the File drop-down. Position 0 of plain's bar is a plain item, so it
  // answers null.
  EXPECT_EQ(AmbMenuGetPopupHandle(fileBar, 0), file);
  EXPECT_EQ(AmbMenuGetPopupHandle(barOf(plain), 0), nullptr);
  EXPECT_EQ(AmbMenuGetPopupHandle(HMENU(0x1234), 0), nullptr);
  EXPECT_EQ(AmbMenuGetCount(barOf(plain)), 4);
  EXPECT_EQ(AmbMenuGetCount(file), 2);
  EXPECT_EQ(AmbMenuGetCount(HMENU(0x1234)), -1);
}

// Each case runs uncheck, check, disable and enable, reading the state after each. Non-negative
// values are taken as positions, so 0 is Edit, not Tools whose identifier is 0. Negative values
// are taken as identifiers and looked up inside drop-downs too.
TEST_F(MenuTest, StateFunctionsByPositionIdentifierAndThroughTheBar) {
  struct Case {
    const char* what;
    bool onFileBar;
    LONG item;
    bool exists;
  } cases[] = {
      {"position 1 of the bar", false, 1, true},
      {"identifier 0 is position 0", false, 0, true},
      {"Exit inside File, through the bar", true, ExitId, true},
      {"a missing position", false, 9, false},
      {"a missing identifier", true, -55, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HMENU m = c.onFileBar ? fileBar : barOf(plain);
    EXPECT_EQ(AmbMenuUncheck(m, c.item), c.exists);
    // This reads false both after a real uncheck and after a failed one.
    EXPECT_FALSE(AmbMenuIsChecked(m, c.item));
    EXPECT_EQ(AmbMenuCheck(m, c.item), c.exists);
    EXPECT_EQ(AmbMenuIsChecked(m, c.item), c.exists) << "a missing item does not read as checked";
    EXPECT_EQ(AmbMenuDisable(m, c.item), c.exists);
    EXPECT_FALSE(AmbMenuIsEnabled(m, c.item));
    EXPECT_EQ(AmbMenuEnable(m, c.item), c.exists);
    EXPECT_EQ(AmbMenuIsEnabled(m, c.item), c.exists);
  }
  EXPECT_TRUE(AmbMenuIsChecked(barOf(plain), 2)) << "Help was created checked";
  EXPECT_FALSE(AmbMenuIsEnabled(barOf(plain), 3)) << "Tools was created greyed";
  // Both a null menu and an unknown menu fail every state function without touching any menu.
  for (HMENU notMenu : {HMENU(nullptr), HMENU(0x1234)}) {
    EXPECT_FALSE(AmbMenuCheck(notMenu, 0));
    EXPECT_FALSE(AmbMenuUncheck(notMenu, 0));
    EXPECT_FALSE(AmbMenuEnable(notMenu, 0));
    EXPECT_FALSE(AmbMenuDisable(notMenu, 0));
    EXPECT_FALSE(AmbMenuIsChecked(notMenu, 0));
    EXPECT_FALSE(AmbMenuIsEnabled(notMenu, 0));
  }
}

// The first inserted identifier is one below the smallest identifier already there, but no higher
// than -2. Each further insert goes one lower: with all identifiers 0 or more the inserts give -2,
// then -3; with Exit at -100 they give -101.
TEST_F(MenuTest, FirstIdentifiersFollowTheBar) {
  EXPECT_EQ(AmbMenuInsert(plain, barOf(plain), -1, "&One", 0), -2) << "bar identifiers are all 0 or more";
  EXPECT_EQ(AmbMenuInsert(plain, barOf(plain), -1, "&Two", 0), -3);
  EXPECT_EQ(AmbMenuInsert(withFile, fileBar, -1, "&One", 0), -101) << "Exit is -100";
}

TEST_F(MenuTest, InsertsAndWhereTheyLand) {
  HMENU bar = barOf(plain);
  // Position -1 appends after the four existing items, at position 4.
  LONG appended = AmbMenuInsert(plain, bar, -1, "&Last", 0);
  EXPECT_EQ(GetMenuItemCount(bar), 5);
  EXPECT_EQ(LONG(GetMenuItemID(bar, 4)), appended);
  LONG first = AmbMenuInsert(plain, bar, 0, "&First", 0);
  EXPECT_EQ(LONG(GetMenuItemID(bar, 0)), first);
  EXPECT_EQ(take(AmbMenuGetText(plain, bar, 0)), "&First");

  // A negative identifier places the new item before that item, inside whichever drop-down holds
  // it.
  LONG beforeExit = AmbMenuInsert(withFile, fileBar, ExitId, "&Open", 0);
  ASSERT_NE(beforeExit, 0);
  EXPECT_EQ(GetMenuItemCount(fileBar), 1) << "went into File, not the bar";
  ASSERT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(LONG(GetMenuItemID(file, 1)), beforeExit);
  EXPECT_EQ(LONG(GetMenuItemID(file, 2)), ExitId);

  struct Refusal {
    const char* what;
    HWND window;
    HMENU menu;
    LONG position;
  } refusals[] = {
      {"a missing identifier (the system would append)", withFile, fileBar, -555},
      {"the drop-down's own handle", withFile, file, -1},
      {"another window's menu", plain, fileBar, -1},
      {"not a menu", plain, HMENU(0x1234), -1},
      {"not a window", HWND(0x1234), bar, -1},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    // Each refusal must leave the total item count of all three menus unchanged, for all three
    // insert functions.
    int before = GetMenuItemCount(file) + GetMenuItemCount(fileBar) + GetMenuItemCount(bar);
    EXPECT_EQ(AmbMenuInsert(r.window, r.menu, r.position, "x", 0), 0);
    EXPECT_EQ(AmbMenuInsertFont(r.window, r.menu, r.position, nullptr, "x"), 0);
    EXPECT_EQ(AmbMenuInsertPicture(r.window, r.menu, r.position, nullptr, nullptr, "x"), 0);
    EXPECT_EQ(GetMenuItemCount(file) + GetMenuItemCount(fileBar) + GetMenuItemCount(bar), before);
  }
  // Open took -101 above and the five refusals consumed nothing, so this insert gets -102.
  EXPECT_EQ(AmbMenuInsert(withFile, fileBar, -1, nullptr, 0), -102) << "refusals take no identifier; NULL is \"\"";
  EXPECT_EQ(take(AmbMenuGetText(withFile, fileBar, -102)), "");
}

TEST_F(MenuTest, SystemMenuAndAChildsParentMenuAreAccepted) {
  HMENU system = GetSystemMenu(plain, FALSE);
  // The system menu is accepted as the window's own and gets a negative identifier.
  LONG id = AmbMenuInsert(plain, system, -1, "&About", 0);
  EXPECT_LT(id, 0);
  HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, withFile, HMENU(7), nullptr, nullptr);
  // The child passes its parent's bar. The next identifier is one below Exit, and the extension
  // lands on the parent only.
  LONG viaChild = AmbMenuInsert(child, fileBar, -1, "&Window", 0);
  EXPECT_EQ(viaChild, -101) << "the parent owns the extension";
  EXPECT_NE(GetPropA(withFile, "AK:Menu"), nullptr);
  EXPECT_EQ(GetPropA(child, "AK:Menu"), nullptr);
}

TEST_F(MenuTest, ManyInsertsGrowTheTable) {
  HMENU bar = barOf(plain);
  // The loop gives identifiers -2 down to -26, one per insert.
  for (int i = 0; i < 25; ++i) ASSERT_EQ(AmbMenuInsertFont(plain, bar, -1, nullptr, "&x"), -2 - i);
  MEASUREITEMSTRUCT mis{ODT_MENU, 0, UINT(-26), 0, 0, 0};
  EXPECT_TRUE(SendMessageA(plain, WM_MEASUREITEM, 0, LPARAM(&mis))) << "the 25th entry is known";
}

// ---- Measuring and drawing ---------------------------------------------------

struct Expected {
  int width, height;
};

Expected expectedSize(HWND w, HFONT font, const char* text, SIZE picture) {
  HDC dc = GetDC(w);
  // A null font means the system font, as the measuring uses.
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  SelectObject(dc, old);
  ReleaseDC(w, dc);
  DWORD check = GetMenuCheckMarkDimensions();
  // The width is the text plus the picture, the check-mark width and 4; the height is the tallest
  // of the text, the picture and the check mark.
  return {r.right + picture.cx + LOWORD(check) + 4,
          std::max({int(r.bottom), int(picture.cy), int(HIWORD(check))})};
}

MEASUREITEMSTRUCT measure(HWND w, LONG id) {
  MEASUREITEMSTRUCT mis{ODT_MENU, 0, UINT(id), 0, 0, 0};
  // Width and height are filled with 0xDEAD first, so an unanswered request is seen as that value
  // left in place.
  mis.itemWidth = mis.itemHeight = 0xDEAD;
  SendMessageA(w, WM_MEASUREITEM, 0, LPARAM(&mis));
  return mis;
}

// Draws the item into a 200 x 40 bitmap; pixels read back as 0xBBGGRR.
class Canvas {
public:
  // The bitmap is filled black, so pixels the drawing never touches read RGB(0, 0, 0).
  Canvas() {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, 200, 40);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, 200, 40};
    FillRect(dc_, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  }
  ~Canvas() {
    // The original bitmap is selected back before deleting, because GDI does not delete a bitmap
    // that is selected into a DC.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  BOOL draw(HWND w, HMENU menu, LONG id, UINT state, int height) {
    // hwndItem carries the menu handle, as it does for owner-drawn menu items; the rectangle spans
    // all 200 pixels at the given height.
    DRAWITEMSTRUCT dis{ODT_MENU, 0, UINT(id), ODA_DRAWENTIRE, state, HWND(menu), dc_, {0, 0, 200, height}, 0};
    return BOOL(SendMessageA(w, WM_DRAWITEM, 0, LPARAM(&dis)));
  }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
  // Whether any pixel of the column range in row band [top, bottom) differs from `background`.
  bool inked(int left, int right, int top, int bottom, COLORREF background) const {
    for (int x = left; x < right; ++x)
      for (int y = top; y < bottom; ++y)
        if (at(x, y) != background) return true;
    return false;
  }

private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

TEST_F(MenuTest, OwnerDrawnItemsMeasureByTheirFontPictureAndText) {
  HMENU bar = barOf(withFile);
  HFONT big = AmbFontLoad("Arial", 20, 8);
  // One bitmap picture and one icon picture are loaded; the measured sizes below take 16 and 32
  // pixels from them.
  LPVOID red = loadBitmapPicture(0xFF0000), icon = loadIconPicture();
  ASSERT_NE(red, nullptr);
  ASSERT_NE(icon, nullptr);
  LONG fontItem = AmbMenuInsertFont(withFile, bar, ExitId, big, "&Big");
  // The source text holds a backslash and a t; it is stored as a real tab, which is why the
  // expected texts below use one.
  LONG pictureItem = AmbMenuInsertPicture(withFile, bar, ExitId, red, icon, "&Open\\tCtrl+O");
  LONG plainFont = AmbMenuInsertFont(withFile, bar, -1, nullptr, "&Plain");
  struct Case {
    const char* what;
    LONG id;
    HFONT font;
    const char* text;
    SIZE picture;
  } cases[] = {
      {"font item", fontItem, big, "&Big", {0, 0}},
      {"pictures and a tab", pictureItem, nullptr, "&Open\tCtrl+O", {32, 32}},
      {"no font: the system font", plainFont, nullptr, "&Plain", {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Expected e = expectedSize(withFile, c.font, c.text, c.picture);
    // The size the extension answers must match the rule expectedSize follows, for the same font,
    // text and picture.
    MEASUREITEMSTRUCT mis = measure(withFile, c.id);
    EXPECT_EQ(int(mis.itemWidth), e.width);
    EXPECT_EQ(int(mis.itemHeight), e.height);
  }
  EXPECT_EQ(take(AmbMenuGetText(withFile, bar, pictureItem)), "&Open\tCtrl+O") << "owner-drawn: read from the entry";

  // With the icon freed only the 16-pixel bitmap counts; with both freed the picture width is 0.
  AmbPicFree(icon);
  Expected e = expectedSize(withFile, nullptr, "&Open\tCtrl+O", {16, 16});
  EXPECT_EQ(int(measure(withFile, pictureItem).itemWidth), e.width) << "a freed picture counts as none";
  AmbPicFree(red);
  e = expectedSize(withFile, nullptr, "&Open\tCtrl+O", {0, 0});
  EXPECT_EQ(int(measure(withFile, pictureItem).itemWidth), e.width);

  MEASUREITEMSTRUCT other = measure(withFile, ExitId);
  EXPECT_EQ(other.itemWidth, 0xDEADu) << "identifiers without an entry are left alone";
  // A list-box request with the same identifier is ignored because its CtlType is not ODT_MENU.
  MEASUREITEMSTRUCT control{ODT_LISTBOX, 1, UINT(pictureItem), 0xDEAD, 0xDEAD, 0};
  SendMessageA(withFile, WM_MEASUREITEM, 1, LPARAM(&control));
  EXPECT_EQ(control.itemWidth, 0xDEADu) << "only menu items";
  AmbFontFree(big);
}

TEST_F(MenuTest, DrawingFillsPaintsThePictureAndRightAlignsTheAccelerator) {
  HMENU bar = barOf(withFile);
  LPVOID red = loadBitmapPicture(0xFF0000), green = loadBitmapPicture(0x00FF00);
  LONG id = AmbMenuInsertPicture(withFile, bar, ExitId, red, green, "&Open\\tCtrl+O");
  // The picture starts 2 pixels after the check-mark column.
  int checkWidth = LOWORD(GetMenuCheckMarkDimensions());
  int px = checkWidth + 2 + 8, py = 12;  // inside the 16 x 16 picture of a 40-pixel item
  COLORREF menu = GetSysColor(COLOR_MENU), highlight = GetSysColor(COLOR_HIGHLIGHT);

  Canvas normal;
  // The normal canvas shows the menu colour from the check column to the far corner, the red first
  // picture, and the accelerator at the right edge.
  ASSERT_TRUE(normal.draw(withFile, file, id, 0, 40));
  EXPECT_EQ(normal.at(checkWidth / 2, 2), menu);
  EXPECT_EQ(normal.at(199, 39), menu);
  EXPECT_EQ(normal.at(px, py), RGB(255, 0, 0)) << "picture 1 while not selected";
  EXPECT_EQ(normal.at(checkWidth + 2, 4), menu) << "the picture's top-left colour is transparent";
  EXPECT_TRUE(normal.inked(150, 198, 0, 40, menu)) << "Ctrl+O at the right edge";
  EXPECT_FALSE(normal.inked(100, 130, 0, 40, menu)) << "nothing between the label and the accelerator";

  Canvas selected;
  // Selected, the background becomes the highlight colour and the second picture replaces the
  // first.
  ASSERT_TRUE(selected.draw(withFile, file, id, ODS_SELECTED, 40));
  EXPECT_EQ(selected.at(checkWidth / 2, 2), highlight);
  EXPECT_EQ(selected.at(px, py), RGB(0, 255, 0)) << "picture 2 while selected";

  Canvas checked;
  // Only ODS_CHECKED inks the check column; the normal canvas is the control.
  ASSERT_TRUE(checked.draw(withFile, file, id, ODS_CHECKED, 40));
  EXPECT_TRUE(checked.inked(0, checkWidth, 0, 40, menu)) << "a check mark";
  EXPECT_FALSE(normal.inked(0, checkWidth, 0, 40, menu));

  // Drawing after the red picture is freed must leave its area in the menu colour.
  AmbPicFree(red);
  Canvas freed;
  ASSERT_TRUE(freed.draw(withFile, file, id, 0, 40));
  EXPECT_EQ(freed.at(px, py), menu) << "a freed picture is not drawn";
  AmbPicFree(green);

  Canvas unknown;
  // An identifier without an entry answers FALSE and leaves the black fill untouched.
  EXPECT_FALSE(unknown.draw(withFile, file, ExitId, 0, 40));
  EXPECT_EQ(unknown.at(5, 5), RGB(0, 0, 0));
}

// ---- Selection reports and mnemonics ----------------------------------------

std::vector<LPARAM> selections(HWND w) {
  // The lParam of every AKM_MenuSelect the window received is collected; each report must carry
  // wParam 0.
  std::vector<LPARAM> ids;
  for (const Received& r : received(w))
    if (r.message == AKM_MenuSelect) {
      EXPECT_EQ(r.wParam, 0u);
      ids.push_back(r.lParam);
    }
  return ids;
}

TEST_F(MenuTest, CommandsOfInsertedItemsAreReportedInBothWParamForms) {
  LONG id = AmbMenuInsert(withFile, fileBar, ExitId, "&Open", 0);
  // A command counts as a selection only when it comes from a menu, with high word 0 and lParam 0,
  // and names an inserted entry. Both wParam widths must be recognised.
  forget(withFile);
  SendMessageA(withFile, WM_COMMAND, WPARAM(LOWORD(id)), 0);  // Windows: the low word
  SendMessageA(withFile, WM_COMMAND, WPARAM(id), 0);          // Wine: all 32 bits
  EXPECT_EQ(selections(withFile), (std::vector<LPARAM>{id, id}));

  forget(withFile);
  // Each of these three commands misses one of those conditions.
  SendMessageA(withFile, WM_COMMAND, MAKEWPARAM(LOWORD(id), 1), 0);  // an accelerator
  SendMessageA(withFile, WM_COMMAND, WPARAM(LOWORD(id)), LPARAM(withFile));  // a control
  SendMessageA(withFile, WM_COMMAND, WPARAM(LOWORD(ExitId)), 0);  // not inserted: no entry
  EXPECT_TRUE(selections(withFile).empty());
  EXPECT_EQ(received(withFile).size(), 3u) << "every command still reaches the window";

  HMENU system = GetSystemMenu(withFile, FALSE);
  LONG about = AmbMenuInsert(withFile, system, -1, "&About", 0);
  forget(withFile);
  // WM_SYSCOMMAND carries the full identifier. The report is sent before the command is passed on
  // to the window.
  SendMessageA(withFile, WM_SYSCOMMAND, WPARAM(about), 0);
  EXPECT_EQ(selections(withFile), (std::vector<LPARAM>{about}));
  ASSERT_EQ(received(withFile).size(), 2u);
  EXPECT_EQ(received(withFile)[0].message, UINT(AKM_MenuSelect)) << "reported before the command goes on";
  EXPECT_EQ(received(withFile)[1].message, UINT(WM_SYSCOMMAND));
}

TEST_F(MenuTest, SetItemsAreReportedOnlyWhenInserted) {
  // Setting a font on a plain item gives it an entry.
  ASSERT_TRUE(AmbMenuSetFont(withFile, fileBar, ExitId, nullptr, "E&xit now"));
  forget(withFile);
  SendMessageA(withFile, WM_COMMAND, WPARAM(LOWORD(ExitId)), 0);
  EXPECT_TRUE(selections(withFile).empty()) << "an entry made by a set function has flag word 0";
  EXPECT_EQ(measure(withFile, ExitId).itemWidth,
            UINT(expectedSize(withFile, nullptr, "E&xit now", {0, 0}).width)) << "but is measured";
}

// WM_MENUCHAR is matched, ignoring case, against the & letters of the entries in the menu named by
// lParam. A match with a negative identifier closes the menu and is reported at once. A match with
// a non-negative identifier is returned as MNC_EXECUTE at its position with no report, and no
// match answers 0.
TEST_F(MenuTest, MnemonicsOfTheOpenMenu) {
  LONG open = AmbMenuInsertFont(withFile, fileBar, ExitId, nullptr, "&Open");
  LONG print = AmbMenuInsertFont(withFile, fileBar, ExitId, nullptr, "Pr&int");
  ASSERT_TRUE(AmbMenuSetFont(withFile, fileBar, ExitId, nullptr, "E&xit"));
  // Position 1 of plain's bar is View, identifier 20.
  ASSERT_TRUE(AmbMenuSetFont(plain, barOf(plain), 1, nullptr, "&View"));  // identifier 20
  struct Case {
    const char* what;
    HWND window;
    char typed;
    HMENU menu;
    LRESULT result;
    LONG reported;  // 0: none
  } cases[] = {
      {"lower case", withFile, 'o', file, MAKELRESULT(0, MNC_CLOSE), open},
      {"upper case", withFile, 'I', file, MAKELRESULT(0, MNC_CLOSE), print},
      {"a set item of a negative identifier", withFile, 'X', file, MAKELRESULT(0, MNC_CLOSE), ExitId},
      {"identifier 20 is selected at its position", plain, 'v', barOf(plain), MAKELRESULT(1, MNC_EXECUTE), 0},
      {"no such letter", withFile, 'q', file, 0, 0},
      {"another menu's entries do not count", withFile, 'o', fileBar, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forget(c.window);
    // The high word MF_POPUP says the open menu is a drop-down; lParam names the menu whose
    // entries are searched.
    EXPECT_EQ(SendMessageA(c.window, WM_MENUCHAR, MAKEWPARAM(c.typed, MF_POPUP), LPARAM(c.menu)), c.result);
    EXPECT_EQ(selections(c.window), c.reported ? std::vector<LPARAM>{c.reported} : std::vector<LPARAM>{});
  }
}

// One real selection: the drop-down tracked by the system, keys posted to
// its window from a timer.
// What the timer types into this thread's open menu: `downs` times Down and
// Return, or (downs < 0) the character `typed`.
int g_downs;
char g_typed;
// The enumeration stops at the first visible window of the system menu class "#32768" and stores
// it through found.
BOOL CALLBACK findMenuWindow(HWND w, LPARAM found) {
  char cls[16] = "";
  GetClassNameA(w, cls, sizeof cls);
  if (lstrcmpA(cls, "#32768") || !IsWindowVisible(w)) return TRUE;
  *reinterpret_cast<HWND*>(found) = w;
  return FALSE;
}
// This thread's open menu (another test program may have one open too).
HWND openMenuWindow() {
  HWND found = nullptr;
  // Only this thread's windows are searched, so a menu opened by another program is never driven.
  EnumThreadWindows(GetCurrentThreadId(), findMenuWindow, LPARAM(&found));
  return found;
}
// pressKeys fills this with the rectangle of item 1 of g_measuredMenu while the menu is open.
RECT g_itemRect;
HWND g_measuredOwner;
HMENU g_measuredMenu;
// Each tick does nothing until the menu window exists, then kills the timer and posts keys to that
// window for the menu's own loop to read.
void CALLBACK pressKeys(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = openMenuWindow();
  if (!popup) return;
  KillTimer(nullptr, timer);
  GetMenuItemRect(g_measuredOwner, g_measuredMenu, 1, &g_itemRect);
  if (g_downs < 0) {
    // A typed character is posted as WM_CHAR, so the menu looks for a mnemonic rather than moving
    // the selection.
    PostMessageA(popup, WM_CHAR, WPARAM(BYTE(g_typed)), 1);
    return;
  }
  // From no selection, one Down reaches Save and two reach Close before Return chooses it.
  for (int i = 0; i < g_downs; ++i) PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(popup, WM_KEYDOWN, VK_RETURN, 0);
}

// TrackPopupMenu blocks while the menu is open, so the keys come from the timer, and pumpUntil
// waits for the outcome to reach the window.
TEST_F(MenuTest, ARealSelectionIsReported) {
  LONG close = AmbMenuInsertPicture(withFile, fileBar, ExitId, nullptr, nullptr, "&Close\\tCtrl+W");
  ASSERT_NE(close, 0);  // File: Save, Close, Exit
  g_measuredOwner = withFile;
  g_measuredMenu = file;
  SetForegroundWindow(withFile);
  struct Case {
    const char* what;
    int downs;
    char typed;
    bool reported;
  } cases[] = {
      {"Down, Return: Save", 1, 0, false},
      {"Down, Down, Return: Close", 2, 0, true},
      {"its mnemonic typed", -1, 'c', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forget(withFile);
    g_downs = c.downs;
    g_typed = c.typed;
    SetTimer(nullptr, 0, 50, pressKeys);
    // The menu's own loop delivers the timer message that pressKeys needs.
    TrackPopupMenu(file, TPM_LEFTALIGN, 50, 50, 0, withFile, nullptr);
    pumpUntil([&] { return !received(withFile).empty(); });
    if (c.reported) {
      // Close is an inserted item, so choosing it arrives as a selection report.
      EXPECT_EQ(selections(withFile), (std::vector<LPARAM>{close}));
    } else {
      // Save is a plain item, so it arrives only as WM_COMMAND with identifier 5.
      ASSERT_EQ(received(withFile).size(), 1u);
      EXPECT_EQ(received(withFile)[0].message, UINT(WM_COMMAND));
      EXPECT_EQ(SHORT(LOWORD(received(withFile)[0].wParam)), 5);
    }
    MEASUREITEMSTRUCT mis = measure(withFile, close);
    // Item 1 is Close; its height in the open menu must equal the measured height, so the system
    // asked the extension.
    EXPECT_EQ(g_itemRect.bottom - g_itemRect.top, LONG(mis.itemHeight)) << "the open menu asked for its size";
  }
}

// laterSubclass forwards to this procedure; it is set when laterSubclass is installed over the
// extension.
WNDPROC g_below;
LRESULT CALLBACK laterSubclass(HWND w, UINT m, WPARAM wp, LPARAM lp) { return CallWindowProcA(g_below, w, m, wp, lp); }

TEST_F(MenuTest, TextDeleteAndDestruction) {
  HMENU bar = barOf(withFile);
  LONG open = AmbMenuInsertFont(withFile, bar, ExitId, nullptr, "&Open");
  // A backslash and t typed in the text become a real tab.
  EXPECT_TRUE(AmbMenuSetText(withFile, bar, open, "&Reopen\\tF2"));
  EXPECT_EQ(take(AmbMenuGetText(withFile, bar, open)), "&Reopen\tF2");
  EXPECT_TRUE(AmbMenuSetText(withFile, bar, ExitId, "&Quit"));
  EXPECT_EQ(take(AmbMenuGetText(withFile, bar, ExitId)), "&Quit");
  // A plain item keeps its text in the menu itself, so the system reads the new text back.
  char shown[32] = "";
  GetMenuStringA(file, UINT(ExitId), shown, sizeof shown, MF_BYCOMMAND);
  EXPECT_STREQ(shown, "&Quit") << "a plain item's text is in the menu";
  EXPECT_EQ(take(AmbMenuGetText(withFile, bar, -555)), "");
  EXPECT_EQ(take(AmbMenuGetText(withFile, HMENU(0x1234), 0)), "");
  EXPECT_FALSE(AmbMenuSetText(withFile, file, 0, "x")) << "the drop-down's own handle";

  std::string longText(400, 'a');
  // The 400-character text is cut when stored.
  EXPECT_TRUE(AmbMenuSetText(withFile, bar, open, longText.c_str()));
  EXPECT_EQ(take(AmbMenuGetText(withFile, bar, open)).size(), 255u) << "260 kept, 255 answered";
  // The measured width matches the first 260 characters, not all 400.
  Expected kept = expectedSize(withFile, nullptr, longText.substr(0, 260).c_str(), {0, 0});
  EXPECT_EQ(measure(withFile, open).itemWidth, UINT(kept.width));

  // Position 0 is the File title; giving it a picture makes it owner-drawn.
  ASSERT_TRUE(AmbMenuSetPicture(withFile, bar, 0, nullptr, nullptr, "&File"));
  EXPECT_EQ(GetSubMenu(bar, 0), file) << "a drop-down title keeps its drop-down";
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID;
  // The title's wID is read from the menu, because the measure request is sent with whatever wID
  // the title holds.
  GetMenuItemInfoA(bar, 0, TRUE, &info);
  EXPECT_NE(measure(withFile, LONG(info.wID)).itemWidth, 0xDEADu) << "its measure request carries its wID";

  EXPECT_TRUE(AmbMenuDelete(withFile, bar, open));
  // GetMenuState answers 0xFFFFFFFF, so the item is gone from the menu.
  EXPECT_EQ(GetMenuState(bar, UINT(open), MF_BYCOMMAND), 0xFFFFFFFFu);
  EXPECT_EQ(measure(withFile, open).itemWidth, 0xDEADu) << "its entry went with it";
  // A second delete of the same identifier fails.
  EXPECT_FALSE(AmbMenuDelete(withFile, bar, open));
  EXPECT_FALSE(AmbMenuDelete(plain, bar, ExitId)) << "another window's menu";

  // Someone subclasses the window after the extension: destruction keeps
  // the chain and frees the extension at the window's last message.
  g_below = WNDPROC(SetWindowLongPtrA(withFile, GWLP_WNDPROC, LONG_PTR(laterSubclass)));
  HLOCAL extension = HLOCAL(GetPropA(withFile, "AK:Menu"));
  // WM_DESTROY is sent directly, not through DestroyWindow, so the window still exists for the
  // checks that follow.
  SendMessageA(withFile, WM_DESTROY, 0, 0);
  EXPECT_EQ(WNDPROC(GetWindowLongPtrA(withFile, GWLP_WNDPROC)), laterSubclass) << "the later one stays";
  EXPECT_EQ(GetPropA(withFile, "AK:Menu"), extension) << "kept until the last message";
  // withFile is cleared so TearDown does not destroy it a second time.
  DestroyWindow(withFile);
  withFile = nullptr;
}

TEST_F(MenuTest, AnApplicationsOwnOwnerDrawnItemKeepsItsDrawing) {
  HMENU bar = barOf(plain);
  // The application makes this item owner-drawn itself, without the extension.
  AppendMenuA(bar, MF_OWNERDRAW, 40, nullptr);
  ASSERT_TRUE(AmbMenuSetText(plain, bar, 4, "&Mine"));
  // Setting its text creates no entry, so the owner-draw flag remains and measuring stays with the
  // application.
  EXPECT_EQ(measure(plain, 40).itemWidth, 0xDEADu) << "no entry: the application measures it";
  EXPECT_TRUE(GetMenuState(bar, 4, MF_BYPOSITION) & MF_OWNERDRAW);
}

TEST_F(MenuTest, DestructionRestoresTheProcedure) {
  WNDPROC before = WNDPROC(GetWindowLongPtrA(plain, GWLP_WNDPROC));
  // The first insert puts the extension on top of the window's procedure chain.
  AmbMenuInsert(plain, barOf(plain), -1, "&x", 0);
  EXPECT_NE(WNDPROC(GetWindowLongPtrA(plain, GWLP_WNDPROC)), before);
  SendMessageA(plain, WM_DESTROY, 0, 0);  // as the system's destruction would
  // With nothing installed above it, the extension restores the earlier procedure and removes its
  // property at WM_DESTROY.
  EXPECT_EQ(WNDPROC(GetWindowLongPtrA(plain, GWLP_WNDPROC)), before);
  EXPECT_EQ(GetPropA(plain, "AK:Menu"), nullptr);
}

} // namespace
