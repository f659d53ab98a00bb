// The list-view sheets "cListView Properties" and "cListViewDropDown
// Properties": pages "Column Headers", "General", "Images", "Sorting" and
// "Styles" over the record the editor loaded. A page takes its controls'
// values when it is left or the sheet is confirmed; a page never shown
// changes nothing.
#include "dialogs.h"

#include <commctrl.h>

namespace amb::designer {
namespace {

// The order matches LVCFMT_LEFT (0), LVCFMT_RIGHT (1) and LVCFMT_CENTER (2), so the justify bits
// index this array and the alignment drop-down directly.
const char* const AlignmentNames[] = {"Left", "Right", "Center"};  // LVCFMT_LEFT, _RIGHT, _CENTER

CString columnLine(const SHdrLBColumn& c) {
  CString line;
  // Example: text "Name", width 120 and format LVCFMT_RIGHT give "Name\t120\tRight"; % 3 keeps the
  // mask's fourth value, 3, inside the array.
  line.Format("%s\t%ld\t%s", c.m_strText.c_str(), long(c.m_nWidth), AlignmentNames[(c.m_nFormat & LVCFMT_JUSTIFYMASK) % 3]);
  return line;
}

void fillStrings(HWND list, const CStringArray& strings, int select) {
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < strings.GetSize(); ++i) ::SendMessageA(list, LB_ADDSTRING, 0, LPARAM(strings[i].c_str()));
  // A selection past the end falls back to the last entry; for an empty array count - 1 is -1,
  // which leaves nothing selected.
  int count = strings.GetSize();
  ::SendMessageA(list, LB_SETCURSEL, WPARAM(select < count ? select : count - 1), 0);
}

// Answers LB_ERR, -1, when nothing is selected.
int selectedIn(HWND list) { return int(::SendMessageA(list, LB_GETCURSEL, 0, 0)); }

// ---- "Column Headers" -----------------------------------------------------------------

class CColumnsPage : public CPropertyPage {
public:
  explicit CColumnsPage(CColumnArray& columns) : CPropertyPage(IDD_PageColumns), m_columns(columns) {}

protected:
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    HWND align = GetDlgItem(IDC_ColAlign);
    // The drop-down's index is the LVCFMT alignment value, which ShowSelected and TakeColumn rely
    // on.
    for (const char* name : AlignmentNames) ::SendMessageA(align, CB_ADDSTRING, 0, LPARAM(name));
    ::SendMessageA(align, CB_SETCURSEL, 0, 0);
    // Tab stops in dialog units for the tab-separated lines columnLine builds.
    const int tabs[] = {110, 150};  // text, width, alignment
    ::SendMessageA(GetDlgItem(IDC_ColList), LB_SETTABSTOPS, 2, LPARAM(tabs));
    // The first column is selected and shown; an empty list leaves the edits blank.
    Fill(0);
    ShowSelected();
    return TRUE;
  }

  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    switch (LOWORD(wParam)) {
    case IDC_ColList:
      if (HIWORD(wParam) == LBN_SELCHANGE) ShowSelected();
      return TRUE;
    case IDC_ColAdd: TakeColumn(-1); return TRUE;
    // With nothing selected the index is -1, so Change appends like Add.
    case IDC_ColChange: TakeColumn(selectedIn(GetDlgItem(IDC_ColList))); return TRUE;
    case IDC_ColDelete: Delete(); return TRUE;
    }
    return FALSE;
  }

private:
  void Fill(int select) {
    HWND list = GetDlgItem(IDC_ColList);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < m_columns.GetSize(); ++i)
      ::SendMessageA(list, LB_ADDSTRING, 0, LPARAM(columnLine(*m_columns.At(i)).c_str()));
    int count = m_columns.GetSize();
    ::SendMessageA(list, LB_SETCURSEL, WPARAM(select < count ? select : count - 1), 0);
  }

  // The selected column into the edits.
  void ShowSelected() {
    // With no column selected the edits keep whatever text they hold.
    int i = selectedIn(GetDlgItem(IDC_ColList));
    if (i < 0) return;
    const SHdrLBColumn& c = *m_columns.At(i);
    SetDlgItemText(IDC_ColText, c.m_strText);
    CString width;
    width.Format("%ld", long(c.m_nWidth));
    SetDlgItemText(IDC_ColWidth, width);
    ::SendMessageA(GetDlgItem(IDC_ColAlign), CB_SETCURSEL, WPARAM((c.m_nFormat & LVCFMT_JUSTIFYMASK) % 3), 0);
  }

  // The edits as a new column (index -1, appended) or into the column at
  // index; format bits beyond the alignment stay.
  void TakeColumn(int index) {
    CString text;
    long width = 0;
    // A save-direction exchange: a width that is not a number brings the framework's message and a
    // CUserException, and the column is then left as it was.
    CDataExchange dx(this, TRUE);
    try {
      DDX_Text(&dx, IDC_ColText, text);
      DDX_Text(&dx, IDC_ColWidth, width);
    } catch (CUserException* e) {
      e->Delete();
      return;
    }
    LONG align = LONG(::SendMessageA(GetDlgItem(IDC_ColAlign), CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 with no choice; left alignment is taken then.
    if (align < 0) align = LVCFMT_LEFT;
    if (index < 0) {
      m_columns.Add(new SHdrLBColumn(text, width, align));
      index = m_columns.GetSize() - 1;
    } else {
      SHdrLBColumn& c = *m_columns.At(index);
      c.m_strText = text;
      c.m_nWidth = width;
      // Other format bits stay: LVCFMT_IMAGE | LVCFMT_RIGHT (0x801) with Center chosen becomes
      // 0x802.
      c.m_nFormat = (c.m_nFormat & ~LVCFMT_JUSTIFYMASK) | align;
    }
    // The list is rebuilt with the taken column selected.
    Fill(index);
  }

  void Delete() {
    int i = selectedIn(GetDlgItem(IDC_ColList));
    if (i < 0) return;
    m_columns.RemoveAt(i);
    // Fill clamps the selection, so the column that moved up, or the new last one, is selected and
    // shown.
    Fill(i);
    ShowSelected();
  }

  CColumnArray& m_columns;
};

// ---- "General" --------------------------------------------------------------------------

// The three colours (the list view's own while -1), the label limit and,
// for the combo box, its editable flag and picture.
class CGeneralPage : public CPropertyPage {
public:
  // The drop-down template carries the editable and picture controls that DoDataExchange fills
  // only when combo is set.
  CGeneralPage(SPropHeaderListBox& list, SPropComboCtrl* combo)
      : CPropertyPage(combo ? IDD_PageGeneralDropDown : IDD_PageGeneral), m_list(list), m_combo(combo) {}

protected:
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    ShowColors();
    return TRUE;
  }

  // The colours are not exchanged here: Pick and Reset write them into the record as soon as they
  // are chosen.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_GenLabelLimit, m_list.m_nLabelLimit);
    if (m_combo) {
      DDX_Flag(dx, IDC_GenEditable, m_combo->m_bEditable);
      DDX_Text(dx, IDC_GenPicture, m_combo->m_strPicture);
    }
  }

  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    // Only clicks reach the pick and default buttons; other notifications go on.
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_GenBackgroundPick: Pick(m_list.m_crBackground, COLOR_WINDOW); return TRUE;
    case IDC_GenTextPick: Pick(m_list.m_crText, COLOR_WINDOWTEXT); return TRUE;
    case IDC_GenTextBkPick: Pick(m_list.m_crTextBackground, COLOR_WINDOW); return TRUE;
    case IDC_GenBackgroundDefault: Reset(m_list.m_crBackground); return TRUE;
    case IDC_GenTextDefault: Reset(m_list.m_crText); return TRUE;
    case IDC_GenTextBkDefault: Reset(m_list.m_crTextBackground); return TRUE;
    }
    return FALSE;
  }

private:
  // DefaultColor reads "Default", any other colour "R, G, B".
  static CString Describe(COLORREF c) { return c == SPropHeaderListBox::DefaultColor ? CString("Default") : ColorText(c); }

  void ShowColors() {
    SetDlgItemText(IDC_GenBackground, Describe(m_list.m_crBackground));
    SetDlgItemText(IDC_GenText, Describe(m_list.m_crText));
    SetDlgItemText(IDC_GenTextBk, Describe(m_list.m_crTextBackground));
  }

  // The colour dialog starts on the colour, or on the system's while the
  // list view's own is used.
  void Pick(COLORREF& color, int systemColor) {
    // Example: a background still at DefaultColor opens the dialog on GetSysColor(COLOR_WINDOW).
    COLORREF start = color == SPropHeaderListBox::DefaultColor ? GetSysColor(systemColor) : color;
    CColorDialog dialog(start, CC_RGBINIT, m_hWnd);
    // Cancelling the colour dialog leaves the colour as it was.
    if (dialog.DoModal() != IDOK) return;
    color = dialog.GetColor();
    ShowColors();
  }

  void Reset(COLORREF& color) {
    color = SPropHeaderListBox::DefaultColor;
    ShowColors();
  }

  SPropHeaderListBox& m_list;
  SPropComboCtrl* m_combo;
};

// ---- "Images" -----------------------------------------------------------------------------

class CImagesPage : public CPropertyPage {
public:
  explicit CImagesPage(SPropHeaderListBox& list) : CPropertyPage(IDD_PageImages), m_list(list) {}

protected:
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    fillStrings(GetDlgItem(IDC_ImgLarge), m_list.m_largeImages, 0);
    fillStrings(GetDlgItem(IDC_ImgSmall), m_list.m_smallImages, 0);
    return TRUE;
  }

  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_ImgLargeAdd: Add(m_list.m_largeImages, IDC_ImgLarge, IDC_ImgLargeFile); return TRUE;
    case IDC_ImgLargeDelete: Delete(m_list.m_largeImages, IDC_ImgLarge); return TRUE;
    case IDC_ImgSmallAdd: Add(m_list.m_smallImages, IDC_ImgSmall, IDC_ImgSmallFile); return TRUE;
    case IDC_ImgSmallDelete: Delete(m_list.m_smallImages, IDC_ImgSmall); return TRUE;
    }
    return FALSE;
  }

private:
  void Add(CStringArray& files, int listId, int fileId) {
    CString file = GetDlgItemText(fileId);
    // An empty file edit adds nothing.
    if (file.IsEmpty()) return;
    files.Add(file);
    // The new file is selected and the edit cleared for the next one.
    fillStrings(GetDlgItem(listId), files, files.GetSize() - 1);
    SetDlgItemText(fileId, "");
  }

  void Delete(CStringArray& files, int listId) {
    int i = selectedIn(GetDlgItem(listId));
    if (i < 0) return;
    files.RemoveAt(i);
    // The entry that moved into its place, or the new last one, is selected.
    fillStrings(GetDlgItem(listId), files, i);
  }

  SPropHeaderListBox& m_list;
};

// ---- "Sorting" ---------------------------------------------------------------------------

class CSortingPage : public CPropertyPage {
public:
  explicit CSortingPage(SPropHeaderListBox& list) : CPropertyPage(IDD_PageSorting), m_list(list) {}

protected:
  void DoDataExchange(CDataExchange* dx) override {
    // Index 0 is case-insensitive and 1 byte order; any stored mode but ByteOrder shows as 0, so a
    // mode of 7 stays 7 unless byte order is chosen, which writes 1.
    DDX_Choice(dx, IDC_SortCaseInsensitive, m_list.m_nSortMode,
               m_list.m_nSortMode == SPropHeaderListBox::ByteOrder ? 1 : 0);
  }

private:
  SPropHeaderListBox& m_list;
};

// ---- "Styles" ------------------------------------------------------------------------------

// The view and the style bits the control supports. LVS_OWNERDATA is not
// offered: the control supplies its texts by item data, which a virtual
// list lacks. Bits not shown stay as loaded.
class CStylesPage : public CPropertyPage {
public:
  explicit CStylesPage(SPropHeaderListBox& list) : CPropertyPage(IDD_PageStyles), m_list(list) {}

protected:
  void DoDataExchange(CDataExchange* dx) override {
    // LVS_ICON, LVS_REPORT, LVS_SMALLICON and LVS_LIST are 0 to 3, in the radio group's order, so
    // the view value is also its button index.
    LONG view = LONG(m_list.m_dwStyle & LVS_TYPEMASK);
    DDX_Choice(dx, IDC_StyIcon, view, int(view));
    // Only the view bits are replaced; the other style bits keep their values for the DDX_Bit
    // calls below.
    m_list.m_dwStyle = (m_list.m_dwStyle & ~DWORD(LVS_TYPEMASK)) | DWORD(view);
    DDX_Bit(dx, IDC_StySingleSel, m_list.m_dwStyle, LVS_SINGLESEL);
    DDX_Bit(dx, IDC_StyShowSelAlways, m_list.m_dwStyle, LVS_SHOWSELALWAYS);
    DDX_Bit(dx, IDC_StyNoLabelWrap, m_list.m_dwStyle, LVS_NOLABELWRAP);
    DDX_Bit(dx, IDC_StyAutoArrange, m_list.m_dwStyle, LVS_AUTOARRANGE);
    DDX_Bit(dx, IDC_StyEditLabels, m_list.m_dwStyle, LVS_EDITLABELS);
    DDX_Bit(dx, IDC_StyNoScroll, m_list.m_dwStyle, LVS_NOSCROLL);
    DDX_Bit(dx, IDC_StyNoColumnHeader, m_list.m_dwStyle, LVS_NOCOLUMNHEADER);
    DDX_Bit(dx, IDC_StyNoSortHeader, m_list.m_dwStyle, LVS_NOSORTHEADER);
    // The remaining four are extended styles, kept in their own word.
    DDX_Bit(dx, IDC_StyGridLines, m_list.m_dwExStyle, LVS_EX_GRIDLINES);
    DDX_Bit(dx, IDC_StyFullRowSelect, m_list.m_dwExStyle, LVS_EX_FULLROWSELECT);
    DDX_Bit(dx, IDC_StyHeaderDragDrop, m_list.m_dwExStyle, LVS_EX_HEADERDRAGDROP);
    DDX_Bit(dx, IDC_StyCheckBoxes, m_list.m_dwExStyle, LVS_EX_CHECKBOXES);
  }

private:
  SPropHeaderListBox& m_list;
};

// The five pages in the designer's order.
INT_PTR runSheet(const char* caption, SPropHeaderListBox& list, SPropComboCtrl* combo, HWND owner) {
  // The pages live on this frame for the whole DoModal; AddPage order sets the tab order.
  CColumnsPage columns(list.m_columns);
  CGeneralPage general(list, combo);
  CImagesPage images(list);
  CSortingPage sorting(list);
  CStylesPage styles(list);
  CPropertySheet sheet(caption, owner);
  sheet.AddPage(&columns);
  sheet.AddPage(&general);
  sheet.AddPage(&images);
  sheet.AddPage(&sorting);
  sheet.AddPage(&styles);
  // The column, image and colour buttons change the record at once; only the data-exchanged fields
  // wait for a page to be left or the sheet confirmed.
  return sheet.DoModal();
}

} // namespace

INT_PTR RunListViewSheet(SPropHeaderListBox& record, HWND owner) {
  return runSheet("cListView Properties", record, nullptr, owner);
}

INT_PTR RunListViewDropDownSheet(SPropCmbHeaderLB& record, HWND owner) {
  // The list pages edit the embedded list-view record, and the General page also edits the combo
  // part.
  return runSheet("cListViewDropDown Properties", record.m_listView, &record.m_combo, owner);
}

} // namespace amb::designer
