// Dialog 501 "Picture Properties": the entries a picture list or combo box
// shows in the designer, each a text, a value and a picture from a file, a
// library or program resource, or a host resource.
#include "dialogs.h"

namespace amb::designer {
namespace {
// The bits naming where a picture comes from; Take clears them together with the format bits
// before setting one of each.
constexpr WORD SourceBits = CPicItem::FromModule | CPicItem::FromFile | CPicItem::FromHost;
constexpr WORD FormatBitmap = 0x0001, FormatIcon = 0x0002;
constexpr WORD FormatBits = FormatBitmap | FormatIcon;

// The radio buttons in order and the source each stands for.
const WORD Sources[] = {CPicItem::FromFile, CPicItem::FromModule, CPicItem::FromHost};

// The first source bit found, tested in radio order: flags with FromModule alone give 1; flags
// with none give -1.
int sourceIndex(WORD flags) {
  for (int i = 0; i < 3; ++i)
    if (flags & Sources[i]) return i;
  return -1;
}
} // namespace

BOOL CPictureDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Defaults for a new entry; ShowSelected overwrites them when the list has a first entry.
  CheckDlgButton(IDC_PicFromFile, BST_CHECKED);
  SetDlgItemText(IDC_PicValue, "0");
  Fill(0);
  ShowSelected();
  return TRUE;
}

BOOL CPictureDialog::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
  case IDC_PicList:
    // The list's other notifications are consumed too, since TRUE is returned either way.
    if (HIWORD(wParam) == LBN_SELCHANGE) ShowSelected();
    return TRUE;
  case IDC_PicAdd: Add(); return TRUE;
  case IDC_PicChange: Change(); return TRUE;
  case IDC_PicDelete: Delete(); return TRUE;
  case IDC_PicUp: Move(-1); return TRUE;
  case IDC_PicDown: Move(1); return TRUE;
  }
  return FALSE;
}

void CPictureDialog::Fill(int select) {
  HWND list = GetDlgItem(IDC_PicList);
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < m_items.GetSize(); ++i) ::SendMessageA(list, LB_ADDSTRING, 0, LPARAM(m_items.GetItem(i)->m_strText.c_str()));
  int count = m_items.GetSize();
  ::SendMessageA(list, LB_SETCURSEL, WPARAM(select < count ? select : count - 1), 0);
}

int CPictureDialog::Selected() const { return int(::SendMessageA(GetDlgItem(IDC_PicList), LB_GETCURSEL, 0, 0)); }

void CPictureDialog::ShowSelected() {
  int i = Selected();
  // With nothing selected the fields keep whatever is typed.
  if (i < 0) return;
  const CPicItem& item = *m_items.GetItem(i);
  SetDlgItemText(IDC_PicText, item.m_strText);
  CString value;
  value.Format("%ld", long(item.m_nValue));
  SetDlgItemText(IDC_PicValue, value);
  int source = sourceIndex(item.m_wLoadFlags);
  // The three radios have consecutive identifiers in Sources' order; a source of -1 unchecks all
  // of them.
  for (int s = 0; s < 3; ++s) CheckDlgButton(IDC_PicFromFile + s, s == source ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(IDC_PicFileName, item.m_strFileName);
  SetDlgItemText(IDC_PicResourceName, item.m_strResourceName);
  CheckDlgButton(IDC_PicIcon, (item.m_wLoadFlags & FormatIcon) ? BST_CHECKED : BST_UNCHECKED);
}

// A file needs its name, a library or program resource its file and
// resource names (an empty file: the host program), a host resource its
// resource name.
bool CPictureDialog::Take(CPicItem& item) {
  CString text, file, resource;
  long value = 0;
  int source = -1;
  CDataExchange dx(this, TRUE);
  try {
    DDX_Text(&dx, IDC_PicText, text);
    DDX_Text(&dx, IDC_PicValue, value);
    DDX_Radio(&dx, IDC_PicFromFile, source);
    DDX_Text(&dx, IDC_PicFileName, file);
    DDX_Text(&dx, IDC_PicResourceName, resource);
    // A file source needs a file name, the other two a resource name; no radio checked (-1) is
    // never named.
    bool named = source == 0 ? !file.IsEmpty() : source > 0 && !resource.IsEmpty();
    if (!named) {
      AfxMessageBox("Enter the name of the picture's file or resource.", MB_OK | MB_ICONEXCLAMATION);
      // Fail throws CUserException, caught below.
      dx.Fail();
    }
  } catch (CUserException* e) {
    e->Delete();
    // The item is untouched: it is only written after the exchange succeeds.
    return false;
  }
  WORD format = IsDlgButtonChecked(IDC_PicIcon) == BST_CHECKED ? FormatIcon : FormatBitmap;
  item.m_strText = text;
  item.m_nValue = value;
  // Other flag bits are kept; the source and format bits are replaced, e.g. a host resource shown
  // as an icon gets FromHost | FormatIcon.
  item.m_wLoadFlags = WORD((item.m_wLoadFlags & ~(SourceBits | FormatBits)) | Sources[source] | format);
  item.m_strFileName = file;
  item.m_strResourceName = resource;
  return true;
}

void CPictureDialog::Add() {
  CPicItem* item = new CPicItem;
  if (!Take(*item)) {
    // A refused item is deleted, so nothing is added or leaked.
    delete item;
    return;
  }
  m_items.Add(item);
  Fill(m_items.GetSize() - 1);
}

void CPictureDialog::Change() {
  int i = Selected();
  if (i < 0) return;
  // A copy is edited so a refused Take leaves the stored entry unchanged.
  CPicItem changed = *m_items.GetItem(i);
  if (!Take(changed)) return;
  *m_items.GetItem(i) = changed;
  Fill(i);
}

void CPictureDialog::Delete() {
  int i = Selected();
  if (i < 0) return;
  m_items.RemoveAt(i);
  Fill(i);
  // The fields then show the entry now selected in place of the deleted one.
  ShowSelected();
}

void CPictureDialog::Move(int by) {
  int i = Selected(), to = i + by;
  // The first entry cannot move up nor the last down: i=0 with by=-1 gives to=-1.
  if (i < 0 || to < 0 || to >= m_items.GetSize()) return;
  // DetachAt removes the pointer without deleting the item, which is reinserted at its new
  // position and selected.
  CObject* item = m_items.DetachAt(i);
  m_items.InsertAt(to, item);
  Fill(to);
}

} // namespace amb::designer
