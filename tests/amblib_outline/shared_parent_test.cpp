// Outline boxes and owner-drawn menus subclass the same parent window: both
// work on one form, in either order of subclassing, and the form's
// destruction unwinds both. Uses amblib.dll itself, which has both.
#include <windows.h>

#include <gtest/gtest.h>

#include "hostrt.h"

namespace {

// Keeps amblib.dll loaded for the object's lifetime and frees it in the destructor only if the
// load succeeded. fn() looks up an export by name and casts it through void* to the wanted pointer
// type; a missing export gives null.
struct Amblib {
  HMODULE module = LoadLibraryA("amblib.dll");
  ~Amblib() {
    if (module) FreeLibrary(module);
  }
  template <class F> F fn(const char* name) const {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
};

// The parameter chooses the order: true adds the menu item before the box is subclassed, and false
// adds it after.
class SharedParent : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    ASSERT_NE(lib.module, nullptr);
    // A plain "static" window serves as the shared parent that both the menu and the box subclass.
    parent = CreateWindowExA(0, "static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                             nullptr, nullptr);
    // A menu bar with one item, so the owner-drawn item is inserted into a menu that already holds
    // something.
    bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 1, "&File");
    SetMenu(parent, bar);
  }
  void TearDown() override {
    if (IsWindow(parent)) DestroyWindow(parent);
  }
  LONG addMenuItem() { return menuInsertFont(parent, bar, -1, nullptr, "&Outline"); }
  HWND addOutlineBox() {
    HWND box = CreateWindowExA(0, "listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE, 0, 0, 200,
                               200, parent, HMENU(9), nullptr, nullptr);
    // The box is created with LBS_OWNERDRAWVARIABLE because a late AmbListSetStyle call is
    // accepted only on a box that was created owner-drawn.
    EXPECT_TRUE(setStyle(box, 0x1, nullptr));
    return box;
  }

  // lib must be declared before the function pointer members: members are set up in declaration
  // order, so the library is loaded before fn() is called for them.
  Amblib lib;
  using SetStyle = BOOL(WINAPI*)(HWND, DWORD, CREATESTRUCTA*);
  SetStyle setStyle = lib.fn<SetStyle>("AmbListSetStyle");
  LONG(WINAPI* addColor)(HWND, LPCSTR, COLORREF) = lib.fn<LONG(WINAPI*)(HWND, LPCSTR, COLORREF)>("AmbListAddColor");
  LONG(WINAPI* menuInsertFont)(HWND, HMENU, LONG, HFONT, LPCSTR) =
      lib.fn<LONG(WINAPI*)(HWND, HMENU, LONG, HFONT, LPCSTR)>("AmbMenuInsertFont");
  HWND parent = nullptr;
  HMENU bar = nullptr;
};

TEST_P(SharedParent, MenusAndOutlineBoxesAnswerTheirOwnItems) {
  bool menuFirst = GetParam();
  LONG id = 0;
  HWND box = nullptr;
  if (menuFirst) {
    id = addMenuItem();
    box = addOutlineBox();
  } else {
    box = addOutlineBox();
    id = addMenuItem();
  }
  // The inserted menu item's id comes back negative; it is cast to UINT below as the itemID.
  ASSERT_LT(id, 0);
  EXPECT_NE(GetPropA(parent, "AK:ParentLbx"), nullptr);
  EXPECT_NE(GetPropA(parent, "AK:Menu"), nullptr);
  EXPECT_EQ(addColor(box, "entry", 0), 0);

  // Both sizes start at 0xDEAD, so a changed height shows that the menu's handler answered through
  // the shared parent.
  MEASUREITEMSTRUCT menu{ODT_MENU, 0, UINT(id), 0xDEAD, 0xDEAD, 0};
  EXPECT_TRUE(SendMessageA(parent, WM_MEASUREITEM, 0, LPARAM(&menu)));
  EXPECT_NE(menu.itemHeight, 0xDEADu) << "the menu measured its item";
  EXPECT_GT(SendMessageA(box, LB_GETITEMHEIGHT, 0, 0), 0);
  char text[16] = "";
  // The box answers LB_GETTEXT with the length 5 of "entry" and the text itself, even though it is
  // owner-drawn.
  EXPECT_EQ(SendMessageA(box, LB_GETTEXT, 0, LPARAM(text)), 5);
  EXPECT_STREQ(text, "entry");
  // Painting sends the box's drawing through the shared parent with both subclasses in place.
  InvalidateRect(box, nullptr, TRUE);
  UpdateWindow(box);

  // Destroying the parent also destroys the box. TearDown's IsWindow check then skips a second
  // destroy.
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(box));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, SharedParent, ::testing::Values(true, false));

// Boxes that outlive the library get their procedures back at its unload.
TEST(Unload, BoxesAndTheirParentLetGoWhenTheLibraryIsUnloaded) {
  HWND parent = CreateWindowExA(0, "static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                                nullptr, nullptr);
  HWND box = CreateWindowExA(0, "listbox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE, 0, 0, 200, 200, parent,
                             HMENU(9), nullptr, nullptr);
  // The procedures are saved before the library is loaded, so that they can be compared after it
  // is unloaded.
  WNDPROC boxProc = WNDPROC(GetWindowLongPtrA(box, GWLP_WNDPROC));
  WNDPROC parentProc = WNDPROC(GetWindowLongPtrA(parent, GWLP_WNDPROC));
  {
    // The block ends lib's lifetime, and FreeLibrary runs while the box and its parent are still
    // alive.
    Amblib lib;
    ASSERT_NE(lib.module, nullptr);
    ASSERT_TRUE(lib.fn<BOOL(WINAPI*)(HWND, DWORD, CREATESTRUCTA*)>("AmbListSetStyle")(box, 0x20000, nullptr));
    lib.fn<LONG(WINAPI*)(HWND, LPCSTR, COLORREF)>("AmbListAddColor")(box, "entry", 0);
    EXPECT_NE(WNDPROC(GetWindowLongPtrA(box, GWLP_WNDPROC)), boxProc);
  }
  // The module is really gone, so nothing else held it loaded.
  EXPECT_EQ(GetModuleHandleA("amblib.dll"), nullptr);
  EXPECT_EQ(WNDPROC(GetWindowLongPtrA(box, GWLP_WNDPROC)), boxProc);
  EXPECT_EQ(WNDPROC(GetWindowLongPtrA(parent, GWLP_WNDPROC)), parentProc);
  EXPECT_EQ(GetPropA(box, "AK:ChildLbx"), nullptr);
  EXPECT_EQ(GetPropA(parent, "AK:ParentLbx"), nullptr);
  // The paint goes only through the restored procedures now, since the library's code is gone.
  InvalidateRect(box, nullptr, TRUE);
  UpdateWindow(box);
  // The entry added while the library was loaded is still counted by the box.
  EXPECT_EQ(SendMessageA(box, LB_GETCOUNT, 0, 0), 1);
  DestroyWindow(parent);
}

} // namespace
