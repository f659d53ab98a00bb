// The list view's in-place editor: the ways it opens, typing, the live
// text, TBLM_SETCELLTEXT into it, closing (commit, focus move, scrolling)
// under each answer of the validation hook, case conversion, notification
// order, and a host that destroys the table from a notification.
#include "listinput.h"

#include <string>
#include <vector>

namespace {

class Editor : public ListHost {
 public:
  HWND frame() const { return FindWindowExA(clip, nullptr, "Halvik:Tab:Long", nullptr); }
  HWND edit() const {
    HWND f = frame();
    return f ? FindWindowExA(f, nullptr, "EDIT", nullptr) : nullptr;
  }
  std::string editText() const {
    char buf[256] = "";
    GetWindowTextA(edit(), buf, sizeof buf);
    return buf;
  }
  DWORD selection() const { return DWORD(SendMessageA(edit(), EM_GETSEL, 0, 0)); }
  LRESULT open(LONG row, LONG column, LONG selStart = -1, LONG selEnd = -1) {
    TBLFOCUSCELL cell{row, column, selStart, selEnd};
    return send(t, TBLM_SETFOCUSCELL, 0, &cell);
  }
  void type(const char* text) {
    for (const char* p = text; *p; ++p) SendMessageA(edit(), WM_CHAR, BYTE(*p), 1);
  }
  std::vector<UINT> codes(bool withFocus = false) const {
    std::vector<UINT> out;
    for (const Note& n : notes)
      if (withFocus || (n.code != TBLN_SETFOCUS && n.code != TBLN_KILLFOCUS)) out.push_back(n.code);
    return out;
  }
  bool modified(LONG row, int column) {
    send(t, TBLM_SETCONTEXTROW, 0, row);
    return send(HWND(send(t, TBLM_GETCOLUMNWINDOW, column)), EM_GETMODIFY) != 0;
  }
};

LRESULT g_answer = 1;
std::vector<std::vector<LONG>> g_validations;
LRESULT __stdcall validate(HWND, LONG oldRow, LONG oldColumn, LONG newRow, LONG newColumn) {
  g_validations.push_back({oldRow, oldColumn, newRow, newColumn});
  return g_answer;
}

TEST_F(Editor, OpensByMessageTabInsertAndClick) {
  make();
  EXPECT_EQ(open(2, 1), 1);
  ASSERT_TRUE(edit());
  EXPECT_EQ(editText(), "r2c1");
  EXPECT_EQ(selection(), MAKELONG(0, 4));  // all of it
  EXPECT_EQ(GetFocus(), edit());
  EXPECT_TRUE(IsWindowVisible(frame()));
  EXPECT_EQ(open(3, 0, 1, 3), 1);  // another cell: the first editor closes
  EXPECT_EQ(editText(), "r3c0");
  EXPECT_EQ(selection(), MAKELONG(1, 3));
  EXPECT_EQ(send(t, TBLM_COMMIT), 1);
  EXPECT_FALSE(frame());

  SetFocus(t);
  send(clip, WM_KEYDOWN, VK_TAB, 0);
  ASSERT_TRUE(edit());
  EXPECT_EQ(editText(), "r3c0");
  send(t, TBLM_COMMIT);
  SetFocus(t);
  send(clip, WM_KEYDOWN, VK_INSERT, 0);
  EXPECT_EQ(editText(), "r3c0");
  send(t, TBLM_COMMIT);

  // A click on an editable cell of the focus row: the caret where it fell.
  send(clip, WM_LBUTTONDOWN, 0, MAKELPARAM(columnX(2) + 25, rowYAt(3)));
  send(clip, WM_LBUTTONUP, 0, MAKELPARAM(columnX(2) + 25, rowYAt(3)));
  ASSERT_TRUE(edit());
  EXPECT_EQ(editText(), "r3c2");
  EXPECT_EQ(LOWORD(selection()), HIWORD(selection()));
  EXPECT_EQ(LOWORD(selection()), 4);  // right of the text
}

TEST_F(Editor, RefusedOpenings) {
  make();
  setRowFlags(t, 4, TBL_ROW_HIDDEN, true);
  EXPECT_EQ(open(4, 0), 0);  // a hidden row
  EXPECT_EQ(open(2, 7), 0);  // no such column
  EXPECT_EQ(open(500, 0), 0);
  send(t, TBLM_SETHOOK, TBLH_VALIDATE, validate);
  g_answer = 0;
  EXPECT_EQ(open(2, 0), 0);
  EXPECT_FALSE(frame());
  g_answer = 1;
  send(t, TBLM_SETHOOK, TBLH_VALIDATE, 0);
}

TEST_F(Editor, TypingMarksTheRowOnceAndCommitStores) {
  make();
  open(2, 1);
  notes.clear();
  type("xy");
  EXPECT_EQ(codes(), (std::vector<UINT>{TBLN_ROWEDITED}));
  EXPECT_TRUE(send(t, TBLM_QUERYROWFLAGS, TBL_ROW_EDITED, 2));
  EXPECT_EQ(rowText(t, 2, 1), "xy");  // the live text
  char buf[16] = "";
  TBLCELLTEXT args{0, 1, buf, sizeof buf};
  send(t, TBLM_SETCONTEXTROW, 0, 2);
  EXPECT_EQ(send(t, TBLM_GETCELLTEXT, 0, &args), 2);
  EXPECT_STREQ(buf, "xy");
  EXPECT_EQ(send(t, TBLM_GETROWCELLTEXTLENGTH, 1, 2), 2);
  notes.clear();
  EXPECT_EQ(send(t, TBLM_COMMIT), 1);
  EXPECT_FALSE(frame());
  EXPECT_EQ(codes(), (std::vector<UINT>{TBLN_CELLSTORED, TBLN_COMMITTED}));
  EXPECT_EQ(notes.back().id, LONG(TBL_COLUMN_ID_BASE + 1));
  EXPECT_EQ(rowText(t, 2, 1), "xy");
  EXPECT_TRUE(modified(2, 1));
  EXPECT_FALSE(modified(2, 0));
  // The row is edited already: another cell's typing does not say so again.
  open(2, 0);
  notes.clear();
  type("z");
  send(t, TBLM_COMMIT);
  EXPECT_EQ(codes(), (std::vector<UINT>{TBLN_CELLSTORED, TBLN_COMMITTED}));
}

TEST_F(Editor, SetCellTextFillsTheOpenEditor) {
  make();
  open(2, 1);
  notes.clear();
  send(t, TBLM_SETCONTEXTROW, 0, 2);
  send(t, TBLM_SETCELLTEXT, 1, "from host");
  EXPECT_EQ(editText(), "from host");
  EXPECT_EQ(selection(), MAKELONG(0, 9));
  EXPECT_TRUE(codes().empty());  // not the user's typing
  send(t, TBLM_SETCELLTEXT, 0, "other cell");  // another column: the editor keeps its text
  EXPECT_EQ(editText(), "from host");
  send(t, TBLM_COMMIT);
  EXPECT_EQ(codes(), (std::vector<UINT>{TBLN_COMMITTED}));
  EXPECT_EQ(rowText(t, 2, 1), "from host");
  EXPECT_TRUE(modified(2, 1));
}

// Slot 20's answer when the editor closes.
TEST_F(Editor, ValidationAnswersAsATable) {
  struct Case {
    LRESULT answer;
    LRESULT commit;
    bool open;
    const char* stored;
    std::vector<UINT> codes;
  };
  const Case cases[] = {
      {0, 0, true, "r2c1", {}},
      {1, 1, false, "r2c1x", {TBLN_CELLSTORED, TBLN_COMMITTED}},
      {2, 1, false, "r2c1x", {TBLN_CELLSTORED, TBLN_COMMITTED}},
      {3, 1, false, "r2c1", {TBLN_COMMITTED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    make();
    open(2, 1, 4, 4);
    type("x");
    send(t, TBLM_SETHOOK, TBLH_VALIDATE, validate);
    g_validations.clear();
    g_answer = c.answer;
    notes.clear();
    EXPECT_EQ(send(t, TBLM_COMMIT), c.commit);
    EXPECT_EQ(g_validations, (std::vector<std::vector<LONG>>{{2, LONG(TBL_COLUMN_ID_BASE + 1), -1, -1}}));
    EXPECT_EQ(frame() != nullptr, c.open);
    EXPECT_EQ(codes(), c.codes);
    g_answer = 1;
    send(t, TBLM_SETHOOK, TBLH_VALIDATE, 0);
    if (frame()) send(t, TBLM_COMMIT);
    if (c.answer == 0) continue;
    EXPECT_EQ(rowText(t, 2, 1), c.stored);
    DestroyWindow(t);
  }
}

TEST_F(Editor, FocusMoveAndScrollingClose) {
  make();
  open(2, 1);
  type("A");
  send(t, TBLM_SETFOCUSROW, 0, 5);
  EXPECT_FALSE(frame());
  EXPECT_EQ(rowText(t, 2, 1), "A");
  open(5, 0);
  type("B");
  send(container, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_FALSE(frame());
  EXPECT_EQ(rowText(t, 5, 0), "B");
  // Keys inside the editor: Down opens the row below, Esc puts the text back.
  open(6, 2);
  SendMessageA(edit(), WM_KEYDOWN, VK_DOWN, 0);
  ASSERT_TRUE(edit());
  EXPECT_EQ(editText(), "r7c2");
  type("zz");
  SendMessageA(edit(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(frame());
  EXPECT_EQ(rowText(t, 7, 2), "r7c2");
  open(7, 0);
  SendMessageA(edit(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(editText(), "r7c1");
  type("q");
  SendMessageA(edit(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(frame());
  EXPECT_EQ(rowText(t, 7, 1), "q");
}

TEST_F(Editor, CaseConversionAtStore) {
  std::vector<ColumnCreateInfo> cols = {columnInfo("U", 60, 40, TBLCF_VISIBLE | TBLCF_EDITABLE | TBLCF_UPPERCASE),
                                        columnInfo("L", 60, 40, TBLCF_VISIBLE | TBLCF_EDITABLE | TBLCF_LOWERCASE)};
  t = createTable(createRecord(listParams(TBLC_ACTIVATE), cols));
  attach();
  setRange(t, 0, 9);
  open(1, 0, 0, -1);
  type("MiXed");
  open(1, 1, 0, -1);
  type("MiXed");
  send(t, TBLM_COMMIT);
  EXPECT_EQ(rowText(t, 1, 0), "MIXED");
  EXPECT_EQ(rowText(t, 1, 1), "mixed");
}

// A column without capacity: EM_LIMITTEXT 0 would mean "no limit" and all
// typing would be cut away at store, so its editor is read-only.
TEST_F(Editor, NoCapacityGivesAReadOnlyEditor) {
  std::vector<ColumnCreateInfo> cols = {columnInfo("A", 60, 0), columnInfo("B", 60, 10)};
  t = createTable(createRecord(listParams(TBLC_ACTIVATE), cols));
  attach();
  setRange(t, 0, 9);
  open(1, 0);
  EXPECT_TRUE(GetWindowLongA(edit(), GWL_STYLE) & ES_READONLY);
  open(1, 1);
  EXPECT_FALSE(GetWindowLongA(edit(), GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(SendMessageA(edit(), EM_GETLIMITTEXT, 0, 0), 10);
  HWND b = HWND(send(t, TBLM_GETCOLUMNWINDOW, 1));
  send(b, TBLM_SETMAXLENGTH, 0, 0);
  EXPECT_TRUE(GetWindowLongA(edit(), GWL_STYLE) & ES_READONLY);
  send(b, TBLM_SETMAXLENGTH, 0, 5);
  EXPECT_FALSE(GetWindowLongA(edit(), GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(SendMessageA(edit(), EM_GETLIMITTEXT, 0, 0), 5);
  // Another column's capacity leaves the open editor alone.
  send(HWND(send(t, TBLM_GETCOLUMNWINDOW, 0)), TBLM_SETMAXLENGTH, 0, 3);
  EXPECT_EQ(SendMessageA(edit(), EM_GETLIMITTEXT, 0, 0), 5);
}

TEST_F(Editor, ColumnWindowMessagesReachTheEditor) {
  make();
  open(2, 1);
  HWND col = HWND(send(t, TBLM_GETCOLUMNWINDOW, 1));
  send(col, EM_SETSEL, 1, 2);
  EXPECT_EQ(selection(), MAKELONG(1, 2));
  send(col, WM_CHAR, 'Q', 1);
  EXPECT_EQ(editText(), "rQc1");
  EXPECT_TRUE(send(col, EM_GETMODIFY));
  EXPECT_EQ(count(TBLN_ROWEDITED), 1);
  // Not being edited: the column's modified bit of the context row.
  HWND other = HWND(send(t, TBLM_GETCOLUMNWINDOW, 0));
  send(t, TBLM_SETCONTEXTROW, 0, 2);
  EXPECT_FALSE(send(other, EM_GETMODIFY));
  send(other, WM_CHAR, 'Z', 1);
  EXPECT_EQ(editText(), "rQc1");
}

// Focus notifications carry the column, and 1133/1134 answer inside them.
std::vector<HWND> g_focusWindows;
void __stdcall focusNotes(HWND table, UINT code, LONG) {
  if (code == TBLN_SETFOCUS || code == TBLN_KILLFOCUS) {
    g_focusWindows.push_back(HWND(SendMessageA(table, TBLM_GETFOCUSCHANGEWINDOW, code, 0)));
    g_focusWindows.push_back(HWND(SendMessageA(table, TBLM_GETFOCUSPARTNER, 0, 0)));
  }
}

TEST_F(Editor, FocusNotificationsNameTheColumn) {
  make();
  send(t, TBLM_SETHOOK, TBLH_NOTIFY, focusNotes);
  g_focusWindows.clear();
  open(2, 1);
  HWND col = HWND(send(t, TBLM_GETCOLUMNWINDOW, 1));
  // The table gives the focus to the edit (the table's own kill focus, then
  // the editor's set focus with the column).
  ASSERT_GE(g_focusWindows.size(), 2u);
  EXPECT_EQ(g_focusWindows[g_focusWindows.size() - 2], col);
  EXPECT_EQ(g_focusWindows.back(), t);
  g_focusWindows.clear();
  HWND e = edit();
  SetFocus(parent);
  ASSERT_EQ(g_focusWindows.size(), 2u);
  EXPECT_EQ(g_focusWindows[0], col);
  EXPECT_EQ(g_focusWindows[1], parent);
  // The column window passes the focus on to the editor.
  SetFocus(col);
  EXPECT_EQ(GetFocus(), e);
}

TEST_F(Editor, EditorColoursComeFromTheHost) {
  make();
  open(2, 1);
  HDC dc = GetDC(edit());
  HBRUSH window = HBRUSH(SendMessageA(t, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(edit())));
  EXPECT_TRUE(window);
  send(t, TBLM_SETCONTEXTROW, 0, 2);
  send(HWND(send(t, TBLM_GETCOLUMNWINDOW, 1)), TBLM_SETCELLCOLOR, 0, RGB(200, 0, 0));
  SendMessageA(t, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(edit()));
  EXPECT_EQ(GetTextColor(dc), RGB(200, 0, 0));
  static HBRUSH s_brush = CreateSolidBrush(RGB(1, 2, 3));
  send(t, TBLM_SETHOOK, TBLH_CELLBRUSH, +[](HWND, HDC, HWND) -> HBRUSH __stdcall { return s_brush; });
  EXPECT_EQ(HBRUSH(SendMessageA(t, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(edit()))), s_brush);
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  ReleaseDC(edit(), dc);
}

// Wine's edit selects with a sent button drag, and the table reports the
// mouse's change of the selection.
TEST_F(Editor, MouseSelectionChangeIsReported) {
  make();
  open(2, 1, 0, 0);
  notes.clear();
  HWND e = edit();
  SendMessageA(e, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 3));
  SendMessageA(e, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 3));
  SendMessageA(e, WM_LBUTTONUP, 0, MAKELPARAM(40, 3));
  EXPECT_NE(LOWORD(selection()), HIWORD(selection()));
  EXPECT_GE(count(TBLN_EDITSELCHANGE), 1);
}

TEST_F(Editor, WmSizeMovesTheEditorToItsCell) {
  make();
  open(2, 1);
  send(t, TBLM_SETWIDTH, 0, 100);  // column 0 wider: column 1 moves right
  send(t, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
  RECT r;
  GetWindowRect(frame(), &r);
  MapWindowPoints(nullptr, clip, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, header + 100);
  RECT inner;
  GetClientRect(edit(), &inner);
  EXPECT_EQ(inner.right, 60);
}

// A host that destroys the table while it reports the row edited.
void __stdcall destroyOnEdit(HWND table, UINT code, LONG) {
  if (code == TBLN_ROWEDITED) DestroyWindow(table);
}

TEST_F(Editor, HostDestroyingTheTableInsideANotification) {
  make();
  open(2, 1);
  send(t, TBLM_SETHOOK, TBLH_NOTIFY, destroyOnEdit);
  SendMessageA(edit(), WM_CHAR, 'x', 1);
  EXPECT_FALSE(IsWindow(t));
}

TEST(WineFacts, ScreenIs1024By768) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
}

} // namespace
