// Classes, class marks, the exported functions, the shared drop-down pop-up
// and unloading.
#include "host.h"

namespace {

// This process's drop-down pop-up: other test programs running at the same
// time under the same Wine prefix have theirs.
HWND ownPopup() {
  // FindWindowExA with no parent walks the top-level windows of class ":DropDown" with an empty
  // title, each pass resuming after w; the first one owned by this process wins, and nullptr comes
  // back when there is none.
  for (HWND w = nullptr; (w = FindWindowExA(nullptr, w, ":DropDown", "")) != nullptr;) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId()) return w;
  }
  return nullptr;
}

using IsWindowOfTable = WORD(__stdcall*)(HWND);
using InitTableDll = BOOL(__stdcall*)();

class Classes : public TableHost {
 protected:
  IsWindowOfTable isWindowOfTable() { return procOf<IsWindowOfTable>(dll, "TblIsWindowOfTable"); }
};

struct ClassCase {
  const char* name;
  UINT style;
  int classExtra, windowExtra;
};

TEST_F(Classes, RegisteredWithTheirStylesAndExtraBytes) {
  const UINT common = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  // Each row gives a class name, its exact style bits and its class and window extra byte counts;
  // the style is compared for equality, so any added or missing bit fails.
  const ClassCase cases[] = {
      {"Halvik:Table", CS_GLOBALCLASS | CS_DBLCLKS, 6, 12},
      {"Halvik:Tab:Column", CS_GLOBALCLASS | common, 6, 4},
      {"Halvik:Tab:Long", CS_GLOBALCLASS | common, 0, 6},
      {"Halvik:Tab:Container", common, 0, 2},
      {"Halvik:Tab:FormClip", common, 0, 6},
      {"Halvik:Tab:ListClip", common, 0, 6},
      {"Halvik:ChildTable", CS_GLOBALCLASS | CS_DBLCLKS, 6, 12},
      {"Halvik:Chi:Column", CS_GLOBALCLASS | common, 6, 4},
      {"Halvik:Chi:ListClip", common, 0, 6},
      {":DropDown", CS_SAVEBITS, 0, 0},
      {":DropDownBtn", CS_HREDRAW | CS_VREDRAW, 0, 4},
  };
  for (const ClassCase& c : cases) {
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(dll, c.name, &wc)) << c.name;
    EXPECT_EQ(wc.style, c.style) << c.name;
    EXPECT_EQ(wc.cbClsExtra, c.classExtra) << c.name;
    EXPECT_EQ(wc.cbWndExtra, c.windowExtra) << c.name;
  }
  WNDCLASSA wc{};
  // wc is reused from the loop: the table class carries an icon but no cursor, while
  // Halvik:Tab:Long has a cursor.
  GetClassInfoA(dll, "Halvik:Table", &wc);
  EXPECT_TRUE(wc.hIcon);
  EXPECT_FALSE(wc.hCursor);
  EXPECT_TRUE(GetClassInfoA(dll, "Halvik:Tab:Long", &wc) && wc.hCursor);
}

TEST_F(Classes, InitReportsRegistration) {
  auto init = procOf<InitTableDll>(dll, "_TblInitTableDLL@0");
  ASSERT_TRUE(init);
  // The classes are already registered by loading the library, yet the init export still answers
  // 1.
  EXPECT_EQ(init(), 1);
}

TEST_F(Classes, IsWindowOfTableTellsTablesColumnsAndOthersApart) {
  HWND t = activeTable(2);
  ASSERT_TRUE(t);
  HWND col = HWND(send(t, TBLM_GETCOLUMNWINDOW, 1));
  ASSERT_TRUE(col);
  // Column identifiers are 0x8000 plus the column index, so column 1 has control ID 0x8001.
  EXPECT_EQ(GetDlgCtrlID(col), 0x8001);
  auto is = isWindowOfTable();
  EXPECT_EQ(is(t), 1);
  EXPECT_EQ(is(col), 2);
  // Anything that is neither a table nor a column, including null and a handle that names no
  // window, gives 0.
  EXPECT_EQ(is(parent), 0);
  EXPECT_EQ(is(nullptr), 0);
  EXPECT_EQ(is(HWND(0x12345)), 0);
  // A foreign class with four class extra bytes holding another value.
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.cbClsExtra = 4;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ForeignFour";
  RegisterClassA(&wc);
  HWND foreign = CreateWindowExA(0, "ForeignFour", "", WS_CHILD, 0, 0, 1, 1, parent, nullptr, nullptr, nullptr);
  // Four class extra bytes holding a nonzero value at offset 0 are not enough for the window to be
  // taken as a table.
  SetClassLongA(foreign, 0, 0x12345678);
  EXPECT_EQ(is(foreign), 0);
}

TEST_F(Classes, ColumnWindowsBelongToTheirTablesClass) {
  char name[64];
  HWND t = createTable(createRecord(listParams(), {columnInfo("A")}));
  GetClassNameA(HWND(send(t, TBLM_GETCOLUMNWINDOW, 0)), name, sizeof name);
  EXPECT_STREQ(name, "Halvik:Tab:Column");
  // Made from the child-table class, the same record gives column windows of the Chi column class
  // instead.
  HWND c = createTable(createRecord(listParams(), {columnInfo("A")}), WS_CHILD, TBL_CHILD_CLASS);
  ASSERT_TRUE(c);
  GetClassNameA(HWND(send(c, TBLM_GETCOLUMNWINDOW, 0)), name, sizeof name);
  EXPECT_STREQ(name, "Halvik:Chi:Column");
}

TEST_F(Classes, DropDownPopupComesBackWhenDestroyed) {
  HWND popup = ownPopup();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(GetWindowLongA(popup, GWL_EXSTYLE) & WS_EX_TOPMOST);
  DestroyWindow(popup);
  // Another popup exists as soon as the first is destroyed, under a new handle.
  HWND again = ownPopup();
  EXPECT_TRUE(again);
  EXPECT_NE(again, popup);
}

TEST_F(Classes, DropDownListsSurviveTheirPopup) {
  HWND t = createTable(createRecord(listParams(), {columnInfo("list", 60, 20, 1, 0, 2)}));
  HWND list = HWND(send(t, TBLM_GETDROPDOWN, 0));
  HWND popup = ownPopup();
  ASSERT_TRUE(list);
  EXPECT_EQ(GetParent(list), popup);
  DestroyWindow(popup);
  EXPECT_TRUE(IsWindow(list));
  // Destroying the popup leaves the list alive but hidden; only destroying its table frees it.
  EXPECT_FALSE(IsWindowVisible(list));
  DestroyWindow(t);
  EXPECT_FALSE(IsWindow(list));  // the column frees its drop-down
}

// Unloading destroys the pop-up (it would otherwise run freed code) and the
// classes go with the library; loading again brings both back.
TEST(Unload, LeavesNoWindowOrClassBehind) {
  // Three load and unload rounds show the classes and the popup come back each time, not only on
  // the first load.
  for (int round = 0; round < 3; ++round) {
    HMODULE dll = LoadLibraryA("gridwin.dll");
    ASSERT_TRUE(dll);
    HWND popup = ownPopup();
    ASSERT_TRUE(popup);
    WNDCLASSA wc;
    EXPECT_TRUE(GetClassInfoA(dll, TBL_CLASS, &wc));
    ASSERT_TRUE(FreeLibrary(dll));
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_FALSE(ownPopup());
    // Looked up with a null instance, since dll no longer names a loaded module once it has been
    // freed.
    EXPECT_FALSE(GetClassInfoA(nullptr, TBL_CLASS, &wc));
  }
}

} // namespace
