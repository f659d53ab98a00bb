// Dialogs 900 "Color Palette Properties" and 1000 "Color Palette DropDown
// Properties": the main colours (added and changed through the colour
// dialog), the menu entries with their 16-bit identifiers, the recent
// colours' switch and maximum, and keep selection. The lists are edited in
// the record itself, which is the editor's copy.
#include "dialogs.h"

namespace amb::designer {
namespace {
constexpr int MaxMenuId = 0xFFFF;  // identifiers are 16-bit; 0 is "Other Color..."
constexpr int MaxRecentColors = 255;

// Clamps the index to the last item, so after the last entry is deleted its predecessor is
// selected (3 items, index 2 removed: count 2, index 1). On an empty list the index becomes -1,
// which LB_SETCURSEL takes as no selection.
void selectListItem(HWND list, int index) {
  int count = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
  if (index >= count) index = count - 1;
  ::SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
}
} // namespace

// The template depends on dropDown, and the record is held by reference, so every edit lands
// directly in the caller's record.
CPaletteDialog::CPaletteDialog(SPropPalette& record, bool dropDown, HWND owner)
    : CDialog(dropDown ? IDD_PaletteDropDown : IDD_Palette, owner), m_record(record), m_bDropDown(dropDown) {}

BOOL CPaletteDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  FillColors(0);
  FillMenu(0);
  return TRUE;
}

void CPaletteDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Flag(dx, IDC_PalMRUEnabled, m_record.m_bMRUEnabled);
  DDX_Text(dx, IDC_PalMRUMax, m_record.m_nMRUMax);
  DDV_MinMaxInt(dx, m_record.m_nMRUMax, 0, MaxRecentColors);
  DDX_Flag(dx, IDC_PalKeepSelection, m_record.m_bKeepSelection);
  // Only when saving, and only in the drop-down variant, are both flags forced to 1, whatever they
  // held before.
  if (dx->m_bSaveAndValidate && m_bDropDown) m_record.m_bAutoSize = m_record.m_bDropDown = 1;
}

BOOL CPaletteDialog::OnCommand(WPARAM wParam, LPARAM) {
  // Only button clicks are handled; any other notification returns FALSE as not handled here.
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
  case IDC_PalColorAdd: AddColor(); return TRUE;
  case IDC_PalColorChange: ChangeColor(); return TRUE;
  case IDC_PalColorDelete: DeleteColor(); return TRUE;
  // Filling an emptied list selects nothing, since selectListItem turns 0 into -1.
  case IDC_PalColorClear: m_record.m_colors.RemoveAll(); FillColors(0); return TRUE;
  case IDC_PalMenuAdd: AddMenuEntry(); return TRUE;
  case IDC_PalMenuDelete: DeleteMenuEntry(); return TRUE;
  case IDC_PalMenuClear: m_record.m_menu.RemoveAll(); FillMenu(0); return TRUE;
  }
  return FALSE;
}

LRESULT CPaletteDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // For WM_DRAWITEM, wParam carries the control identifier; lParam is checked before being
  // dereferenced.
  if (message == WM_DRAWITEM && wParam == IDC_PalColors && lParam) {
    DrawColorItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---- The lists ---------------------------------------------------------------------

void CPaletteDialog::FillColors(int select) {
  HWND list = GetDlgItem(IDC_PalColors);
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < m_record.m_colors.GetSize(); ++i) {
    // The index LB_ADDSTRING returns, not i, receives the item data, so the COLORREF sits on the
    // string just added; DrawColorItem paints the swatch from it.
    LRESULT at = ::SendMessageA(list, LB_ADDSTRING, 0, LPARAM(ColorText(m_record.m_colors.ColorAt(i)).c_str()));
    ::SendMessageA(list, LB_SETITEMDATA, WPARAM(at), LPARAM(m_record.m_colors.ColorAt(i)));
  }
  selectListItem(list, select);
}

void CPaletteDialog::FillMenu(int select) {
  HWND list = GetDlgItem(IDC_PalMenu);
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < m_record.m_menu.GetSize(); ++i) {
    CString line;
    // One line per entry, the text and the identifier separated by a tab, e.g. "Red\t5".
    line.Format("%s\t%u", m_record.m_menu.At(i)->m_strText.c_str(), unsigned(m_record.m_menu.At(i)->m_wId));
    ::SendMessageA(list, LB_ADDSTRING, 0, LPARAM(line.c_str()));
  }
  selectListItem(list, select);
}

int CPaletteDialog::Selected(int listId) const {
  // LB_GETCURSEL answers -1 when nothing is selected, which every caller tests before indexing.
  return int(::SendMessageA(GetDlgItem(listId), LB_GETCURSEL, 0, 0));
}

// A swatch and the colour's numbers.
void CPaletteDialog::DrawColorItem(const DRAWITEMSTRUCT& item) {
  // An empty list still sends a draw request with itemID -1, for the focus only; nothing is drawn
  // then.
  if (int(item.itemID) < 0) return;
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  SetDCBrushColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(item.hDC, &item.rcItem, HBRUSH(GetStockObject(DC_BRUSH)));
  RECT swatch = item.rcItem;
  InflateRect(&swatch, 0, -1);
  swatch.left += 2;
  // The swatch is one pixel in from top and bottom, two from the left, and twice as wide as it is
  // high: a 16-pixel row gives a 14×28 swatch from left+2 to left+30.
  swatch.right = swatch.left + (swatch.bottom - swatch.top) * 2;
  // itemData is the COLORREF FillColors stored with the item.
  SetDCBrushColor(item.hDC, COLORREF(item.itemData));
  FillRect(item.hDC, &swatch, HBRUSH(GetStockObject(DC_BRUSH)));
  FrameRect(item.hDC, &swatch, HBRUSH(GetStockObject(BLACK_BRUSH)));
  RECT text = item.rcItem;
  text.left = swatch.right + 4;
  char numbers[32] = "";
  ::SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID, LPARAM(numbers));
  // Transparent, so the highlight or window fill drawn above stays behind the text.
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextA(item.hDC, numbers, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

// ---- Main colours ------------------------------------------------------------------

bool CPaletteDialog::PickColor(COLORREF& color) {
  CColorDialog dialog(color, CC_RGBINIT, m_hWnd);
  if (dialog.DoModal() != IDOK) return false;
  color = dialog.GetColor();
  return true;
}

// A new colour goes after the selected one (at the end without one).
void CPaletteDialog::AddColor() {
  int selected = Selected(IDC_PalColors);
  // The dialog starts on the selected colour, or on 0 when none is selected.
  COLORREF color = selected >= 0 ? m_record.m_colors.ColorAt(selected) : 0;
  if (!PickColor(color)) return;
  // With entry 2 selected the new colour goes to 3; with none selected and 4 colours, to 4.
  int at = selected >= 0 ? selected + 1 : m_record.m_colors.GetSize();
  m_record.m_colors.InsertAt(at, new SPaletteColor(color));
  // The new colour becomes the selection.
  FillColors(at);
}

void CPaletteDialog::ChangeColor() {
  int selected = Selected(IDC_PalColors);
  if (selected < 0) return;
  COLORREF color = m_record.m_colors.ColorAt(selected);
  if (!PickColor(color)) return;
  // The entry is changed in place, so its position in the list stays the same.
  m_record.m_colors.At(selected)->m_color = color;
  FillColors(selected);
}

void CPaletteDialog::DeleteColor() {
  int selected = Selected(IDC_PalColors);
  if (selected < 0) return;
  m_record.m_colors.RemoveAt(selected);
  // The entry that moved into the deleted slot is selected, or the new last one.
  FillColors(selected);
}

// ---- Menu entries ----------------------------------------------------------------------

// The text and identifier typed in; an identifier outside 1..65535 is
// refused with the framework's message (0 belongs to "Other Color...", and
// a larger one would be cut to 16 bits).
void CPaletteDialog::AddMenuEntry() {
  CString text;
  long id = 0;
  // A save-mode exchange: a field that fails to convert or validate throws CUserException after
  // the framework's message.
  CDataExchange dx(this, TRUE);
  try {
    DDX_Text(&dx, IDC_PalMenuText, text);
    DDX_Text(&dx, IDC_PalMenuId, id);
    DDV_MinMaxInt(&dx, int(id), 1, MaxMenuId);
  } catch (CUserException* e) {
    // The exception is freed here and the typed fields stay as they are, for correction.
    e->Delete();
    return;
  }
  // The range check above makes the cast to 16 bits exact.
  m_record.m_menu.Add(new SPaletteMenu(text, WORD(id)));
  // The new entry is appended and selected, and the input fields are emptied for the next one.
  FillMenu(m_record.m_menu.GetSize() - 1);
  SetDlgItemText(IDC_PalMenuText, "");
  SetDlgItemText(IDC_PalMenuId, "");
}

void CPaletteDialog::DeleteMenuEntry() {
  int selected = Selected(IDC_PalMenu);
  if (selected < 0) return;
  m_record.m_menu.RemoveAt(selected);
  FillMenu(selected);
}

} // namespace amb::designer
