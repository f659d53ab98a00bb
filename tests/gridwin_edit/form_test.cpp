// Form views: a control per shown column (edit, check box, radio group),
// the navigation buttons, clicks and typing storing database values,
// loading a row without marking it, disabled controls, and the cell-type
// messages with their guards.
#include "host.h"

#include <string>
#include <vector>

namespace {

// Value data as the host stores it (the last NUL is the string's own).
const char kCheck[] = "Paid\0Y\0N\0";
// Caption, then value pairs: for kCheck, "Paid" followed by the on value "Y" and the off value
// "N"; for kRadio, "Size" followed by label/value pairs such as "Small"/"S". sizeof counts the
// literal's own final NUL.
const char kRadio[] = "Size\0Small\0S\0Medium\0M\0Large\0L\0";

// Form view fixture over TableHost, which supplies parent, notes, fetch, rowText and the send
// helpers. clip is the "Halvik:Tab:FormClip" window inside the container; the controls are its
// children.
class Form : public TableHost {
 public:
  HWND t = nullptr, clip = nullptr;

  // hostrt.dll registers the ZQCtrl classes, as ZqClasses checks; the check box and radio group
  // controls are made from them.
  void SetUp() override {
    TableHost::SetUp();
    ShowWindow(parent, SW_SHOW);
    LoadLibraryA("hostrt.dll");  // the ZQCtrl… classes
  }

  // Columns: 0 plain, 1 check box, 2 radio group (default button `extra1`).
  void make(WORD view = TBL_VIEW_FORM, DWORD createFlags = TBLC_ACTIVATE, DWORD extra1 = 1,
            LONG checkLength = sizeof kCheck) {
    // Column 0 is plain, column 1 a check box over kCheck, column 2 a radio group over kRadio with
    // extra1 as the default button index.
    std::vector<ColumnCreateInfo> cols = {columnInfo("Name"), columnInfo("Paid"), columnInfo("Size")};
    cols[1].columnFlags |= TBLCF_CHECKBOX;
    cols[1].valueData = kCheck;
    // Defaults to sizeof kCheck; ValueDataWithoutNuls passes 6 to cut the data right after
    // "Paid\0Y".
    cols[1].valueDataLength = checkLength;
    cols[2].columnFlags |= TBLCF_RADIOGROUP;
    cols[2].valueData = kRadio;
    cols[2].valueDataLength = sizeof kRadio;
    cols[2].extra1 = extra1;
    TableCreateParams p = listParams(createFlags);
    p.viewType = view;
    t = createTable(createRecord(p, cols));
    ASSERT_TRUE(t);
    HWND container = FindWindowExA(t, nullptr, "Halvik:Tab:Container", nullptr);
    clip = FindWindowExA(container, nullptr, "Halvik:Tab:FormClip", nullptr);
    ASSERT_TRUE(clip);
    // Row r holds "name<r>", "Y" when r is odd and "N" when it is even, and "S", "M", "X" by r %
    // 3. So row 1 is name1/Y/M and row 2 is name2/N/X, where "X" matches no radio value.
    fetch = [](HWND table, LONG row) {
      const char* sizes[] = {"S", "M", "X"};
      std::string name = "name" + std::to_string(row);
      SendMessageA(table, TBLM_SETCELLTEXT, 0, LPARAM(name.c_str()));
      SendMessageA(table, TBLM_SETCELLTEXT, 1, LPARAM(row % 2 ? "Y" : "N"));
      SendMessageA(table, TBLM_SETCELLTEXT, 2, LPARAM(sizes[row % 3]));
      return LRESULT(1);
    };
    setRange(t, 0, 9);
    // Focus starts on row 1, and notes is cleared so each test sees only its own notifications.
    send(t, TBLM_SETFOCUSROW, 0, 1);
    notes.clear();
  }
  // Controls carry TBL_COLUMN_ID_BASE plus the column index as their ID; navigation buttons use
  // consecutive IDs from 0x7FF6; radios inside the group box are numbered from 1, so radio(0) is
  // ID 1.
  HWND control(int index) const { return GetDlgItem(clip, TBL_COLUMN_ID_BASE + index); }
  HWND button(int i) const { return GetDlgItem(clip, 0x7FF6 + i); }
  HWND radio(int i) const { return GetDlgItem(control(2), i + 1); }
  static std::string classOf(HWND w) {
    char name[64] = "";
    GetClassNameA(w, name, sizeof name);
    return name;
  }
  static std::string textOf(HWND w) {
    char text[64] = "";
    GetWindowTextA(w, text, sizeof text);
    return text;
  }
  // Only BST_CHECKED counts; an indeterminate state reads as unchecked.
  bool checked(HWND w) const { return SendMessageA(w, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  std::vector<UINT> codes() const {
    std::vector<UINT> out;
    for (const Note& n : notes)
      if (n.code != TBLN_SETFOCUS && n.code != TBLN_KILLFOCUS) out.push_back(n.code);
    return out;
  }
  // Measures the string with the table's WM_GETFONT font. Widths are checked against it, for
  // example a check box width of textWidth("Paid") + 40.
  LONG textWidth(const char* s) {
    HDC dc = GetDC(t);
    SelectObject(dc, HGDIOBJ(send(t, WM_GETFONT)));
    SIZE size;
    GetTextExtentPoint32A(dc, s, lstrlenA(s), &size);
    ReleaseDC(t, dc);
    return size.cx;
  }
};

LONG widthOf(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  return r.right - r.left;
}

// The group box is three rows high and holds exactly three radios (radio(3) is absent). Each radio
// is its text plus 40 wide, and the next starts its text plus 45 to the right, leaving a 5-pixel
// gap. The first starts 5 pixels in from the group's left edge.
TEST_F(Form, ControlsPerType) {
  make();
  TBLMETRICS m{};
  send(t, TBLM_GETMETRICS, 0, &m);
  EXPECT_EQ(classOf(control(0)), "Edit");
  EXPECT_EQ(textOf(control(0)), "name1");
  EXPECT_EQ(classOf(control(1)), "ZQCtrlCheckBox");
  EXPECT_EQ(textOf(control(1)), "Paid");
  EXPECT_EQ(widthOf(control(1)), textWidth("Paid") + 40);
  EXPECT_TRUE(GetWindowLongA(control(1), GWL_STYLE) & WS_GROUP);
  EXPECT_TRUE(checked(control(1)));  // row 1 holds "Y"
  EXPECT_EQ(classOf(control(2)), "ZQCtrlGroupBox");
  EXPECT_EQ(textOf(control(2)), "Size");
  RECT group;
  GetWindowRect(control(2), &group);
  EXPECT_EQ(group.bottom - group.top, 3 * m.rowHeight);
  ASSERT_TRUE(radio(2));
  EXPECT_FALSE(radio(3));
  EXPECT_EQ(classOf(radio(0)), "ZQCtrlRadioButton");
  EXPECT_EQ(textOf(radio(1)), "Medium");
  EXPECT_EQ(widthOf(radio(1)), textWidth("Medium") + 40);
  RECT first, second;
  GetWindowRect(radio(0), &first);
  GetWindowRect(radio(1), &second);
  EXPECT_EQ(second.left - first.left, textWidth("Small") + 45);
  EXPECT_EQ(first.left - group.left, 5);
  EXPECT_TRUE(checked(radio(1)));  // "M"
  EXPECT_FALSE(checked(radio(0)));
}

// Buttons 0 to 4 go to the first, previous, next and last row; button 4 switches to the list view.
// At row 0 the first two are disabled; at row 9, the end of the 0..9 range, buttons 2 and 3 are
// disabled.
TEST_F(Form, NavigationButtonsFollowTheFocusRow) {
  make();
  auto enabled = [&] {
    std::vector<bool> e;
    for (int i = 0; i < 5; ++i) e.push_back(IsWindowEnabled(button(i)));
    return e;
  };
  EXPECT_EQ(textOf(button(0)), "<<");
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true}));
  send(button(0), BM_CLICK);
  EXPECT_EQ(send(t, TBLM_GETFOCUSROW), 0);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true, true, true}));
  EXPECT_EQ(textOf(control(0)), "name0");
  send(button(2), BM_CLICK);
  EXPECT_EQ(send(t, TBLM_GETFOCUSROW), 1);
  send(button(3), BM_CLICK);
  EXPECT_EQ(send(t, TBLM_GETFOCUSROW), 9);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false, true}));
  send(button(1), BM_CLICK);
  EXPECT_EQ(send(t, TBLM_GETFOCUSROW), 8);
  // With an open-ended range the last row is not known, so "last" stays enabled even at row 1.
  setRange(t, 0, TBL_ROW_END);  // open-ended: there may be more
  send(t, TBLM_SETFOCUSROW, 0, 1);
  EXPECT_TRUE(IsWindowEnabled(button(3)));
  send(button(4), BM_CLICK);
  // The view change is only seen after pending messages are processed.
  pump();
  EXPECT_EQ(send(t, TBLM_GETVIEW), TBL_VIEW_LIST);
}

// Clicking row 1's check box ("Y") unchecks it and stores the off value "N", reporting CELLEDITED
// then ROWEDITED. The later radio click stores "L" with only CELLEDITED. Setting the edit's text
// stores it at once.
TEST_F(Form, ChoicesStoreDatabaseValues) {
  make();
  send(control(1), BM_CLICK);  // "Y" -> unchecked
  EXPECT_EQ(rowText(t, 1, 1), "N");
  EXPECT_EQ(codes(), (std::vector<UINT>{TBLN_CELLEDITED, TBLN_ROWEDITED}));
  EXPECT_TRUE(send(t, TBLM_QUERYROWFLAGS, TBL_ROW_EDITED, 1));
  notes.clear();
  send(radio(2), BM_CLICK);
  EXPECT_EQ(rowText(t, 1, 2), "L");
  EXPECT_EQ(codes(), (std::vector<UINT>{TBLN_CELLEDITED}));  // the row was edited already
  EXPECT_EQ(notes[0].id, LONG(TBL_COLUMN_ID_BASE + 2));
  SetWindowTextA(control(0), "typed");
  EXPECT_EQ(rowText(t, 1, 0), "typed");
  send(t, TBLM_SETCONTEXTROW, 0, 1);
  EXPECT_TRUE(send(HWND(send(t, TBLM_GETCOLUMNWINDOW, 2)), EM_GETMODIFY));
}

// Row 2 holds "N" and "X". "X" matches no radio, so the default radio(1) is shown, but the cell
// keeps "X", the row is not marked edited, and only the focus change is reported.
TEST_F(Form, LoadingARowIsNoEdit) {
  make();
  send(t, TBLM_SETFOCUSROW, 0, 2);
  EXPECT_EQ(textOf(control(0)), "name2");
  EXPECT_FALSE(checked(control(1)));
  // "X" matches no button: the default (extra1 = 1) shows, nothing is stored.
  EXPECT_TRUE(checked(radio(1)));
  EXPECT_EQ(rowText(t, 2, 2), "X");
  EXPECT_FALSE(send(t, TBLM_QUERYROWFLAGS, TBL_ROW_EDITED, 2));
  EXPECT_EQ(codes(), (std::vector<UINT>{TBLN_FOCUSROWCHANGED}));
}

// extra1 may name no button (a host's value): then no default is shown.
TEST_F(Form, DefaultButtonOutOfRangeIsNone) {
  // extra1 = 7 is past the three buttons, so no radio is checked for the unmatched "X".
  make(TBL_VIEW_FORM, TBLC_ACTIVATE, 7);
  send(t, TBLM_SETFOCUSROW, 0, 2);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(checked(radio(i)));
}

// In a form the focus cell is the control: it takes the keyboard focus.
TEST_F(Form, SetFocusCellFocusesTheControl) {
  // Row 4, column 0, selection 1..3: the edit control gets the keyboard focus and that selection.
  // A hidden row is refused with 0.
  make();
  TBLFOCUSCELL cell{4, 0, 1, 3};
  EXPECT_EQ(send(t, TBLM_SETFOCUSCELL, 0, &cell), 1);
  EXPECT_EQ(send(t, TBLM_GETFOCUSROW), 4);
  EXPECT_EQ(GetFocus(), control(0));
  EXPECT_EQ(textOf(control(0)), "name4");
  EXPECT_EQ(SendMessageA(control(0), EM_GETSEL, 0, 0), MAKELONG(1, 3));
  setRowFlags(t, 5, TBL_ROW_HIDDEN, true);
  cell = TBLFOCUSCELL{5, 1, -1, -1};
  EXPECT_EQ(send(t, TBLM_SETFOCUSCELL, 0, &cell), 0);
}

// TBLM_SETCOLFLAGS with wParam 1 sets the given flags and with 0 clears them. Disabling the group
// disables its radios too; clearing TBLCF_VISIBLE removes the control.
TEST_F(Form, DisabledFlag) {
  make();
  HWND col = HWND(send(t, TBLM_GETCOLUMNWINDOW, 2));
  send(col, TBLM_SETCOLFLAGS, 1, TBLCF_DISABLED);
  EXPECT_FALSE(IsWindowEnabled(control(2)));
  EXPECT_FALSE(IsWindowEnabled(radio(0)));
  send(col, TBLM_SETCOLFLAGS, 0, TBLCF_DISABLED);
  EXPECT_TRUE(IsWindowEnabled(radio(0)));
  send(HWND(send(t, TBLM_GETCOLUMNWINDOW, 0)), TBLM_SETCOLFLAGS, 0, TBLCF_VISIBLE);
  EXPECT_FALSE(control(0));  // not shown: no control
}

// Value data without its NULs is read only as far as its length.
TEST_F(Form, ValueDataWithoutNuls) {
  // Six bytes: "Paid" (4), a NUL and "Y", so there is a caption and an on value but no off value,
  // and unchecking stores "".
  make(TBL_VIEW_FORM, TBLC_ACTIVATE, 1, 6);  // "Paid\0Y"
  EXPECT_EQ(textOf(control(1)), "Paid");
  EXPECT_TRUE(checked(control(1)));  // "Y" is the on value
  send(control(1), BM_CLICK);
  EXPECT_EQ(rowText(t, 1, 1), "");  // no off value
}

// TBLCELLTYPE is {length, data, flags, extra}. Each case expects one TBLN_CELLTYPECHANGED per
// accepted call, so the count equals the result.
TEST_F(Form, SetCellTypeAndItsGuards) {
  make();
  const char radio2[] = "Ok\0Yes\0y\0No\0n\0";
  struct Case {
    const char* what;
    LONG length;
    const void* data;
    DWORD flags;
    LRESULT result;
  };
  const Case cases[] = {
      {"negative length", -1, radio2, TBLCF_RADIOGROUP, 0},
      {"no data for a length", 5, nullptr, TBLCF_RADIOGROUP, 0},
      {"two types at once", sizeof radio2, radio2, TBLCF_RADIOGROUP | TBLCF_CHECKBOX, 0},
      {"a radio group", sizeof radio2, radio2, TBLCF_RADIOGROUP | 0x1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notes.clear();
    TBLCELLTYPE type{c.length, c.data, c.flags, 1};
    EXPECT_EQ(send(t, TBLM_SETCELLTYPE, 0, &type), c.result);
    EXPECT_EQ(count(TBLN_CELLTYPECHANGED), c.result);
  }
  HWND col = HWND(send(t, TBLM_GETCOLUMNWINDOW, 0));
  EXPECT_TRUE(send(col, TBLM_QUERYCOLFLAGS, 0, TBLCF_RADIOGROUP));
  // The radio group flag is added while the column's other flags stay set.
  EXPECT_FALSE(send(col, TBLM_QUERYCOLFLAGS, 0, TBLCF_VISIBLE | TBLCF_EDITABLE) == 0);  // other bits kept
  EXPECT_EQ(classOf(control(0)), "ZQCtrlGroupBox");
  // radio2 is 15 bytes: the text and the literal's final NUL. It is copied back byte for byte.
  EXPECT_EQ(send(t, TBLM_GETCELLTYPEDATALENGTH, 0), LRESULT(sizeof radio2));
  EXPECT_EQ(send(t, TBLM_GETCELLTYPEEXTRA, 0), 1);
  char buf[64];
  ASSERT_EQ(send(t, TBLM_GETCELLTYPEDATA, 0, buf), 1);
  EXPECT_EQ(std::string(buf, sizeof radio2), std::string(radio2, sizeof radio2));
  // Switching to a check box drops the radio flag and resets the extra value from 5 to 0.
  TBLCELLTYPE tall{sizeof kCheck, kCheck, TBLCF_CHECKBOX | TBLCF_TALL, 5};
  ASSERT_EQ(send(t, TBLM_SETCELLTYPE, 0, &tall), 1);
  EXPECT_EQ(send(t, TBLM_GETCELLTYPEEXTRA, 0), 0);  // a check box has no default
  EXPECT_FALSE(send(col, TBLM_QUERYCOLFLAGS, 0, TBLCF_RADIOGROUP));
  // Without a type the length is 0 and nothing is copied into a buffer
  // sized by it.
  TBLCELLTYPE plain{0, nullptr, 0, 0};
  ASSERT_EQ(send(t, TBLM_SETCELLTYPE, 0, &plain), 1);
  EXPECT_EQ(classOf(control(0)), "Edit");
  char guard[4] = {'a', 'b', 'c', 0};
  EXPECT_EQ(send(t, TBLM_GETCELLTYPEDATALENGTH, 0), 0);
  EXPECT_EQ(send(t, TBLM_GETCELLTYPEDATA, 0, guard), 0);
  EXPECT_STREQ(guard, "abc");
  // The list view refuses.
  send(t, TBLM_SETVIEW, TBL_VIEW_LIST);
  EXPECT_EQ(send(t, TBLM_SETCELLTYPE, 0, &tall), 0);
}

// TBLM_SETFORMPOS takes the column index in wParam and MAKELONG(x, y) in lParam, sets
// TBLCF_FORMPOS and reads back the same packed value. Moving by (10, 20) moves the control by the
// same amount inside clip.
TEST_F(Form, FormPositionsPlaceControls) {
  make(TBL_VIEW_FORM, TBLC_ACTIVATE | TBLC_FORMPOSITIONS);
  HWND col = HWND(send(t, TBLM_GETCOLUMNWINDOW, 1));
  EXPECT_EQ(send(t, TBLM_SETFORMPOS, 1, MAKELONG(100, 120)), 1);
  EXPECT_TRUE(send(col, TBLM_QUERYCOLFLAGS, 0, TBLCF_FORMPOS));
  EXPECT_EQ(send(t, TBLM_GETFORMPOS, 1), MAKELONG(100, 120));
  RECT a, b;
  GetWindowRect(control(1), &a);
  MapWindowPoints(nullptr, clip, reinterpret_cast<POINT*>(&a), 2);
  send(t, TBLM_SETFORMPOS, 1, MAKELONG(110, 140));
  GetWindowRect(control(1), &b);
  MapWindowPoints(nullptr, clip, reinterpret_cast<POINT*>(&b), 2);
  EXPECT_EQ(b.left - a.left, 10);  // view 2 adds the form origin to both
  EXPECT_EQ(b.top - a.top, 20);
}

// Without TBLC_FORMPOSITIONS the call returns 0 and the column flag stays clear.
TEST_F(Form, FormPositionsNeedTheCreateFlag) {
  make();
  EXPECT_EQ(send(t, TBLM_SETFORMPOS, 1, MAKELONG(100, 120)), 0);
  EXPECT_FALSE(send(HWND(send(t, TBLM_GETCOLUMNWINDOW, 1)), TBLM_QUERYCOLFLAGS, 0, TBLCF_FORMPOS));
}

// A form taller than the table scrolls with the container's bars.
TEST_F(Form, TallFormsScroll) {
  // Sixteen columns make the form taller than the pane. The page equals the pane height; a line
  // moves by one rowHeight, SB_BOTTOM brings the last control fully into view, and one wheel notch
  // down moves three rows.
  std::vector<ColumnCreateInfo> cols;
  static const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P"};
  for (const char* n : names) cols.push_back(columnInfo(n));
  TableCreateParams p = listParams(TBLC_ACTIVATE);
  p.viewType = TBL_VIEW_FORM;
  t = createTable(createRecord(p, cols));
  HWND container = FindWindowExA(t, nullptr, "Halvik:Tab:Container", nullptr);
  clip = FindWindowExA(container, nullptr, "Halvik:Tab:FormClip", nullptr);
  setRange(t, 0, 3);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(container, SB_VERT, &si));
  RECT client;
  GetClientRect(container, &client);
  EXPECT_GT(si.nMax + 1, client.bottom);  // the form is taller than the pane
  EXPECT_EQ(LONG(si.nPage), client.bottom);
  auto topOf = [&](HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, container, reinterpret_cast<POINT*>(&r), 2);
    return r.top;
  };
  LONG before = topOf(control(0));
  TBLMETRICS m{};
  send(t, TBLM_GETMETRICS, 0, &m);
  send(container, WM_VSCROLL, SB_LINEDOWN);
  EXPECT_EQ(topOf(control(0)), before - m.rowHeight);
  send(container, WM_VSCROLL, SB_BOTTOM);
  RECT last;
  GetWindowRect(control(15), &last);
  MapWindowPoints(nullptr, container, reinterpret_cast<POINT*>(&last), 2);
  EXPECT_LE(last.bottom, client.bottom);
  EXPECT_GT(last.top, 0);
  send(container, WM_VSCROLL, SB_TOP);
  EXPECT_EQ(topOf(control(0)), before);
  send(t, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);  // a notch towards the user
  EXPECT_EQ(topOf(control(0)), before - 3 * m.rowHeight);
}

// View 4 shrinks the table to its form: the client is under the 300 pixels it was created with but
// still reaches the group box's bottom, and the container (clip's parent) has no scroll bars.
TEST_F(Form, ViewFourFitsTheTable) {
  make(4);
  RECT r;
  GetClientRect(t, &r);
  RECT group;
  GetWindowRect(control(2), &group);
  MapWindowPoints(nullptr, t, reinterpret_cast<POINT*>(&group), 2);
  EXPECT_LT(r.bottom, 300);  // created 400 x 300, now as large as the form
  EXPECT_GE(r.bottom, group.bottom);
  EXPECT_FALSE(GetWindowLongA(GetParent(clip), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
}

} // namespace

namespace {

// The host runtime's classes the forms are built from.
TEST(ZqClasses, RegisteredByTheHostRuntime) {
  // Loading hostrt.dll registers the five ZQCtrl classes. A ZQCtrlCanvas created with only
  // WS_POPUP reports SS_ETCHEDVERT in its static type bits.
  ASSERT_TRUE(LoadLibraryA("hostrt.dll"));
  WNDCLASSA wc;
  for (const char* name : {"ZQCtrlBorDialog", "ZQCtrlCanvas", "ZQCtrlCheckBox", "ZQCtrlGroupBox", "ZQCtrlRadioButton"})
    EXPECT_TRUE(GetClassInfoA(nullptr, name, &wc)) << name;
  HWND canvas = CreateWindowExA(0, "ZQCtrlCanvas", "", WS_POPUP, 0, 0, 2, 50, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindowLongA(canvas, GWL_STYLE) & SS_TYPEMASK, DWORD(SS_ETCHEDVERT));
  DestroyWindow(canvas);
}

} // namespace
