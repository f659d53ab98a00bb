// The cell-type definition dialogs of the form views: "Define Check Box"
// (TBLM_DEFINECHECKBOX, dialog 10001) and "Define Radio Button Group"
// (TBLM_DEFINERADIOGROUP, dialog 10000). Both run modally over the table
// in views 2 and 3 of an active table, start from the column's present
// cell type, and on OK replace it (the old control and value data go),
// repaint the form and send TBLN_CELLTYPECHANGED; Cancel changes nothing.
// Errors are shown in a warning box titled "Seeker".
//
// The value edits take at most what the column's cell holds: a longer
// value would be cut when stored and then match no button or box state.
#include "celltype.h"
#include "res/resource.h"
#include "table.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace gridwin {

namespace {

// The four column-flag bits that install clears before setting the new type. A column therefore
// carries at most one of kTypeRadio and kTypeCheck, and kTall is always cleared by a define, since
// nothing here sets it.
constexpr DWORD kTypeRadio = 0x40000, kTypeCheck = 0x80000, kTall = 0x100000, kIgnoreCase = 0x200000;
// Limit for the radio button label edit only; the group label and check box label edits get no
// limit.
constexpr int kMostLabel = 99;

// LoadStringA cuts a longer resource text to the 255 characters that fit the buffer; if the id
// does not load, the box shows an empty message.
void warn(HWND owner, UINT text) {
  char message[256] = "";
  LoadStringA(g_instance, text, message, sizeof message);
  MessageBoxA(owner, message, "Seeker", MB_OK | MB_ICONWARNING);
}

// The buffer has one extra byte for the terminator, and the string is then cut to the count
// GetWindowTextA actually copied. For example, "Yes" gives length 3, a 4-byte buffer, and a
// 3-character result; an empty control yields "".
std::string itemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  int length = GetWindowTextLengthA(item);
  std::string text(size_t(std::max(length, 0)) + 1, '\0');
  text.resize(size_t(GetWindowTextA(item, text.data(), length + 1)));
  return text;
}

// What a value edit may hold: the cell's capacity.
LONG valueCapacity(const ColumnData& c) {
  // For dataType 1, four bytes of maxDataLength are not available to the value, so maxDataLength
  // 20 allows 16. The floor of 1 keeps EM_LIMITTEXT from ever getting 0, which would set the
  // edit's default maximum instead of a limit.
  LONG room = c.dataType == 1 ? c.maxDataLength - 4 : c.maxDataLength;
  return std::max<LONG>(room, 1);
}

// The dialog keeps the table's window rather than its data, and tableOfDefinition checks it with
// IsWindow on each use.
struct Definition {
  HWND table;
  int index;
};

TableData* tableOfDefinition(const Definition& d) { return IsWindow(d.table) ? tableOf(d.table) : nullptr; }

// The new cell type in place of the old one.
bool install(HWND dialog, const Definition& d, const std::string& data, DWORD type, DWORD extra1) {
  TableData* t = tableOfDefinition(d);
  // Returns false without a message when the table window is gone or the index is no longer below
  // columnCount.
  if (!t || d.index >= t->columnCount) return false;
  // The copy is made before the column is touched, so a failed allocation leaves the old cell
  // type, control and value data as they were.
  void* copy = tableAlloc(t, DWORD(data.size()));
  if (!copy) {
    warn(dialog, IDS_NOMEMORY);
    return false;
  }
  std::memcpy(copy, data.data(), data.size());
  ColumnData& c = column(t, d.index);
  // The old type's control goes and cellControl stays null; the old value data is freed and
  // replaced by the copy.
  if (c.cellControl && IsWindow(c.cellControl)) DestroyWindow(c.cellControl);
  c.cellControl = nullptr;
  tableFree(c.valueData);
  c.valueData = copy;
  c.valueDataLength = LONG(data.size());
  // Every other flag bit is kept. For example, a check box with ignore case ends with kTypeCheck |
  // kIgnoreCase, and radio and tall are cleared.
  c.columnFlags = (c.columnFlags & ~(kTypeRadio | kTypeCheck | kTall | kIgnoreCase)) | type;
  c.extra1 = extra1;
  c.cellHeight = t->fullRowHeight;
  return true;
}

// --- Define Check Box --------------------------------------------------------------

void initCheckBox(HWND dialog, const Definition& d) {
  TableData* t = tableOfDefinition(d);
  ColumnData& c = column(t, d.index);
  SetDlgItemTextA(dialog, IDC_CB_COLUMN, c.title ? c.title : "");
  // Both value edits are limited to what the cell holds, whether or not the column is already a
  // check box.
  SendDlgItemMessageA(dialog, IDC_CB_ON, EM_LIMITTEXT, valueCapacity(c), 0);
  SendDlgItemMessageA(dialog, IDC_CB_OFF, EM_LIMITTEXT, valueCapacity(c), 0);
  // A column that is not yet a check box starts with empty label and values and with ignore case
  // unchecked.
  if (!(c.columnFlags & kTypeCheck)) return;
  CheckBoxValues v = readCheckBox(static_cast<const char*>(c.valueData), c.valueDataLength);
  SetDlgItemTextA(dialog, IDC_CB_LABEL, std::string(v.label).c_str());
  SetDlgItemTextA(dialog, IDC_CB_ON, std::string(v.on).c_str());
  SetDlgItemTextA(dialog, IDC_CB_OFF, std::string(v.off).c_str());
  CheckDlgButton(dialog, IDC_CB_IGNORECASE, (c.columnFlags & kIgnoreCase) ? BST_CHECKED : BST_UNCHECKED);
}

// Both values are required and the label may be empty. Focus goes to the first empty value edit
// (On when both are empty). If install fails, the dialog stays open.
void acceptCheckBox(HWND dialog, const Definition& d) {
  std::string on = itemText(dialog, IDC_CB_ON), off = itemText(dialog, IDC_CB_OFF);
  if (on.empty() || off.empty()) {
    warn(dialog, IDS_NEEDVALUE);
    SetFocus(GetDlgItem(dialog, on.empty() ? IDC_CB_ON : IDC_CB_OFF));
    return;
  }
  DWORD type = kTypeCheck | (IsDlgButtonChecked(dialog, IDC_CB_IGNORECASE) ? kIgnoreCase : 0);
  if (install(dialog, d, writeCheckBox(itemText(dialog, IDC_CB_LABEL), on, off), type, 0)) EndDialog(dialog, 1);
}

// The Definition from DialogBoxParamA's lParam is stored in DWLP_USER at WM_INITDIALOG. Until then
// d is null and OK is ignored. Any exception ends the dialog with 0, the same result as Cancel.
INT_PTR CALLBACK CheckBoxProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    auto* d = reinterpret_cast<Definition*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lp);
      initCheckBox(dialog, *reinterpret_cast<Definition*>(lp));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK && d) acceptCheckBox(dialog, *d);
      if (LOWORD(wp) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    }
  } catch (...) {
    EndDialog(dialog, 0);
  }
  return FALSE;
}

// --- Define Radio Button Group -------------------------------------------------------

struct RadioDialog {
  Definition d;
  // Buttons are kept in list order; defaultButton and current are indexes into this vector.
  std::vector<std::pair<std::string, std::string>> buttons;  // label, database value
  int defaultButton = 0;
  int current = -1;    // the button in the edits, -1 for a new one
  bool dirty = false;  // the edits changed since they were loaded
};

RadioDialog* radioOf(HWND dialog) { return reinterpret_cast<RadioDialog*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// Rebuilds the list box from buttons and reselects current; a current of -1 leaves no selection.
void fillList(HWND dialog, RadioDialog& r) {
  HWND list = GetDlgItem(dialog, IDC_RG_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const auto& b : r.buttons) SendMessageA(list, LB_ADDSTRING, 0, LPARAM(b.first.c_str()));
  SendMessageA(list, LB_SETCURSEL, WPARAM(r.current), 0);
}

// SetDlgItemTextA raises EN_CHANGE, which radioCommand turns into dirty = true and an enabled
// Apply. Apply and dirty are therefore reset last, after the edits are filled.
void loadButton(HWND dialog, RadioDialog& r, int index) {
  r.current = index;
  bool has = index >= 0 && index < int(r.buttons.size());
  SetDlgItemTextA(dialog, IDC_RG_LABEL, has ? r.buttons[size_t(index)].first.c_str() : "");
  SetDlgItemTextA(dialog, IDC_RG_VALUE, has ? r.buttons[size_t(index)].second.c_str() : "");
  CheckDlgButton(dialog, IDC_RG_DEFAULT, has && index == r.defaultButton ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageA(dialog, IDC_RG_LIST, LB_SETCURSEL, WPARAM(has ? index : -1), 0);
  EnableWindow(GetDlgItem(dialog, IDC_RG_DELETE), has);
  EnableWindow(GetDlgItem(dialog, IDC_RG_APPLY), FALSE);
  r.dirty = false;
}

// Ignore case uses lstrcmpiA, a locale-aware comparison, rather than a byte comparison.
bool same(const std::string& a, const std::string& b, bool ignoreCase) {
  return ignoreCase ? lstrcmpiA(a.c_str(), b.c_str()) == 0 : a == b;
}

// The edits into the list; false (and the reason shown) when refused.
bool applyButton(HWND dialog, RadioDialog& r) {
  std::string label = itemText(dialog, IDC_RG_LABEL), value = itemText(dialog, IDC_RG_VALUE);
  // An empty label applies nothing and reports success, so a value typed without a label is
  // dropped.
  if (label.empty()) return true;  // nothing to apply
  if (value.empty()) {
    warn(dialog, IDS_NEEDVALUE);
    return false;
  }
  bool ignoreCase = IsDlgButtonChecked(dialog, IDC_RG_IGNORECASE);
  // Both the label and the value must differ from every other button. For example, with
  // ("Yes","Y") present and ignore case checked, a new button with value "y" is refused.
  for (size_t i = 0; i < r.buttons.size(); ++i)
    if (int(i) != r.current && (same(r.buttons[i].first, label, ignoreCase) || same(r.buttons[i].second, value, ignoreCase))) {
      warn(dialog, IDS_DUPLICATE);
      return false;
    }
  int at = r.current;
  if (at < 0) {
    r.buttons.emplace_back(label, value);
    at = int(r.buttons.size()) - 1;
  } else {
    r.buttons[size_t(at)] = {label, value};
  }
  // Unchecking Default on the default button moves the default to button 0.
  if (IsDlgButtonChecked(dialog, IDC_RG_DEFAULT)) r.defaultButton = at;
  else if (r.defaultButton == at) r.defaultButton = 0;
  r.current = at;
  fillList(dialog, r);
  loadButton(dialog, r, at);
  return true;
}

// Leaving a changed button: asked whether to keep it. False: stay.
bool leaveButton(HWND dialog, RadioDialog& r) {
  // Nothing is asked when the edits are unchanged or the label is empty. Yes applies the edits and
  // stays if the apply is refused; No discards them.
  if (!r.dirty || itemText(dialog, IDC_RG_LABEL).empty()) return true;
  char message[256] = "";
  LoadStringA(g_instance, IDS_SAVEBUTTON, message, sizeof message);
  int answer = MessageBoxA(dialog, message, "Seeker", MB_YESNOCANCEL | MB_ICONWARNING);
  if (answer == IDCANCEL) return false;
  return answer == IDNO || applyButton(dialog, r);
}

void deleteButton(HWND dialog, RadioDialog& r) {
  if (r.current < 0 || r.current >= int(r.buttons.size())) return;
  r.buttons.erase(r.buttons.begin() + r.current);
  // Indexes after the deleted button shift down. With default 3, deleting button 1 makes it 2;
  // deleting the default itself makes button 0 the default.
  if (r.defaultButton == r.current) r.defaultButton = 0;
  else if (r.defaultButton > r.current) --r.defaultButton;
  r.current = -1;
  fillList(dialog, r);
  loadButton(dialog, r, -1);
}

void initRadio(HWND dialog, RadioDialog& r) {
  TableData* t = tableOfDefinition(r.d);
  ColumnData& c = column(t, r.d.index);
  SetDlgItemTextA(dialog, IDC_RG_COLUMN, c.title ? c.title : "");
  SendDlgItemMessageA(dialog, IDC_RG_LABEL, EM_LIMITTEXT, kMostLabel, 0);
  SendDlgItemMessageA(dialog, IDC_RG_VALUE, EM_LIMITTEXT, valueCapacity(c), 0);
  if (c.columnFlags & kTypeRadio) {
    RadioGroupValues v = readRadioGroup(static_cast<const char*>(c.valueData), c.valueDataLength);
    SetDlgItemTextA(dialog, IDC_RG_GROUP, std::string(v.label).c_str());
    for (const RadioButtonValue& b : v.buttons) r.buttons.emplace_back(std::string(b.label), std::string(b.value));
    // extra1 holds the default index; an index outside the buttons falls back to 0.
    r.defaultButton = c.extra1 < r.buttons.size() ? int(c.extra1) : 0;
    CheckDlgButton(dialog, IDC_RG_IGNORECASE, (c.columnFlags & kIgnoreCase) ? BST_CHECKED : BST_UNCHECKED);
  }
  fillList(dialog, r);
  loadButton(dialog, r, -1);
}

void acceptRadio(HWND dialog, RadioDialog& r) {
  // Pending edits are settled first. A refused apply or Cancel keeps the dialog open, and at least
  // one button is required.
  if (!leaveButton(dialog, r)) return;
  if (r.buttons.empty()) {
    warn(dialog, IDS_NEEDBUTTON);
    return;
  }
  DWORD type = kTypeRadio | (IsDlgButtonChecked(dialog, IDC_RG_IGNORECASE) ? kIgnoreCase : 0);
  // The default index is checked against the button count once more before it is stored in extra1.
  int defaultButton = r.defaultButton < int(r.buttons.size()) ? r.defaultButton : 0;
  if (install(dialog, r.d, writeRadioGroup(itemText(dialog, IDC_RG_GROUP), r.buttons), type, DWORD(defaultButton)))
    EndDialog(dialog, 1);
}

void radioCommand(HWND dialog, RadioDialog& r, int id, int code) {
  switch (id) {
  case IDC_RG_LABEL:
    if (code == EN_CHANGE) {
      r.dirty = true;
      EnableWindow(GetDlgItem(dialog, IDC_RG_APPLY), !itemText(dialog, IDC_RG_LABEL).empty());
    }
    return;
  case IDC_RG_VALUE:
    if (code == EN_CHANGE) r.dirty = true;
    return;
  case IDC_RG_DEFAULT:
    // Any notification from the Default check box marks the edits dirty.
    r.dirty = true;
    return;
  case IDC_RG_LIST:
    if (code == LBN_SELCHANGE) {
      // The new selection is read before leaveButton, because applying rebuilds the list and moves
      // its selection. A refusal restores the old selection.
      int chosen = int(SendDlgItemMessageA(dialog, IDC_RG_LIST, LB_GETCURSEL, 0, 0));
      if (leaveButton(dialog, r)) loadButton(dialog, r, chosen);
      else SendDlgItemMessageA(dialog, IDC_RG_LIST, LB_SETCURSEL, WPARAM(r.current), 0);
    }
    return;
  case IDC_RG_NEW:
    if (leaveButton(dialog, r)) loadButton(dialog, r, -1);
    return;
  case IDC_RG_APPLY: applyButton(dialog, r); return;
  case IDC_RG_DELETE: deleteButton(dialog, r); return;
  case IDOK: acceptRadio(dialog, r); return;
  case IDCANCEL: EndDialog(dialog, 0); return;
  }
}

INT_PTR CALLBACK RadioProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lp);
      initRadio(dialog, *reinterpret_cast<RadioDialog*>(lp));
      return TRUE;
    case WM_COMMAND:
      // Commands that arrive before WM_INITDIALOG stores the RadioDialog find null in DWLP_USER
      // and are ignored.
      if (RadioDialog* r = radioOf(dialog)) radioCommand(dialog, *r, LOWORD(wp), HIWORD(wp));
      return TRUE;
    }
  } catch (...) {
    EndDialog(dialog, 0);
  }
  return FALSE;
}

// After OK: the form shows the new control, the host hears of it.
void defined(TableData*& t, int index) {
  // layoutChanged is optional. The notification names the column by TBL_COLUMN_ID_BASE plus its
  // index.
  if (t->view.layoutChanged) t->view.layoutChanged(t, VC_EXTENT);
  notify(t, TBLN_CELLTYPECHANGED, TBL_COLUMN_ID_BASE + index);
}

} // namespace

LRESULT defineCellType(TableData*& t, int index, bool radioGroup) {
  // Only views 2 and 3 offer these dialogs; other views return 0 without showing anything.
  if (t->viewType != 2 && t->viewType != 3) return 0;
  HWND w = t->window;
  INT_PTR result;
  if (radioGroup) {
    // The RadioDialog lives on this stack frame for the whole modal call; its address is passed as
    // lParam and stored in DWLP_USER.
    RadioDialog r;
    r.d = Definition{w, index};
    result = DialogBoxParamA(g_instance, MAKEINTRESOURCEA(IDD_RADIOGROUP), w, RadioProc, LPARAM(&r));
  } else {
    Definition d{w, index};
    result = DialogBoxParamA(g_instance, MAKEINTRESOURCEA(IDD_CHECKBOX), w, CheckBoxProc, LPARAM(&d));
  }
  // DialogBoxParamA returns -1 when the dialog could not be created; the warning has no owner if
  // the table window is gone.
  if (result == -1) {
    warn(IsWindow(w) ? w : nullptr, IDS_NOWINDOW);
    return 0;
  }
  // After the modal loop t is re-checked against the window. If that fails, the result is 0 and no
  // notification is sent, even after OK.
  if (!refresh(t, w)) return 0;
  if (result == 1) defined(t, index);
  return result == 1;
}

} // namespace gridwin
