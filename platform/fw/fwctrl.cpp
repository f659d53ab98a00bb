// CListCtrl and CEdit.
#include "fwctrl.h"
#include <exception>
#include <string>

// Wraps a list view and an edit control by filling LVITEMA or LVCOLUMNA structures and sending the
// matching message through CWnd::SendMessage to the bound window. Creating the list view first
// looks up InitCommonControlsEx, then registers the list-view classes, then creates the window.
// Item text is read into a buffer that doubles until the text fits. Sorting sends each comparison
// through compareGuarded. compareGuarded keeps the first exception in a SortRun on SortItems'
// stack, and SortItems raises it again after the list view returns.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {
// State for one sort. Its address is the lParamSort of LVM_SORTITEMS, and it lives only during the
// SortItems call.
struct SortRun {
  CListCtrl::CompareFunc compare;
  LPARAM context;
  std::exception_ptr error;
};

// The list view's comparison callback: no exception may unwind through
// the list view, so the first one is kept and raised after the sort.
int CALLBACK compareGuarded(LPARAM a, LPARAM b, LPARAM runAddress) {
  SortRun* run = reinterpret_cast<SortRun*>(runAddress);
  // After a failure, every later comparison answers 0 without calling the user function again.
  if (run->error) return 0;
  try {
    return run->compare(a, b, run->context);
  } catch (...) {
    run->error = std::current_exception();
  }
  return 0;
}
}  // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  // A static local, so the library is loaded and the function is looked up only once. If the
  // lookup fails, the window is still created without registering the classes.
  static const auto initControls =
      AfxSystemFunction<decltype(&InitCommonControlsEx)>("comctl32.dll", "InitCommonControlsEx");
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
  if (initControls) initControls(&controls);
  return CWnd::Create(WC_LISTVIEWA, "", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width, int subItem) {
  LVCOLUMNA c = {};
  c.mask = LVCF_FMT | LVCF_TEXT;
  c.fmt = format;
  // A null heading is sent as an empty string.
  c.pszText = const_cast<char*>(heading ? heading : "");
  // -1 means "not given": the width and subitem fields are used only when their mask bit is set.
  if (width != -1) {
    c.mask |= LVCF_WIDTH;
    c.cx = width;
  }
  if (subItem != -1) {
    c.mask |= LVCF_SUBITEM;
    c.iSubItem = subItem;
  }
  return (int)SendMessage(LVM_INSERTCOLUMNA, column, (LPARAM)&c);
}

int CListCtrl::InsertItem(int index, const char* text, int image) {
  LVITEMA item = {};
  // With image -1, LVIF_IMAGE is left out, so iImage is ignored.
  item.mask = LVIF_TEXT | (image != -1 ? LVIF_IMAGE : 0);
  item.iItem = index;
  item.pszText = const_cast<char*>(text);
  item.iImage = image;
  return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int index, int subItem, const char* text) {
  LVITEMA item = {};
  item.iSubItem = subItem;
  item.pszText = const_cast<char*>(text);
  return (BOOL)SendMessage(LVM_SETITEMTEXTA, index, (LPARAM)&item);
}

CString CListCtrl::GetItemText(int index, int subItem) const {
  std::string buffer(256, '\0');
  for (;;) {
    LVITEMA item = {};
    item.iSubItem = subItem;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    int n = (int)SendMessage(LVM_GETITEMTEXTA, index, (LPARAM)&item);
    // The message returns the number of characters copied. A result of size-1 may mean the text
    // was cut off, so the buffer doubles and asks again. For example, 256 gives 255, so it asks
    // again with 512. From 65536 on, it keeps whatever it got.
    if (n < static_cast<int>(buffer.size()) - 1 || buffer.size() >= 65536) {
      // A negative count becomes empty text. resize drops the terminator and the unused bytes.
      buffer.resize(n > 0 ? n : 0);
      return CString(std::move(buffer));
    }
    buffer.assign(buffer.size() * 2, '\0');
  }
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  LVITEMA item = {};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = static_cast<LPARAM>(data);
  return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  LVITEMA item = {};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  // Returns 0 both when the query fails and when the stored data is 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::GetItemRect(int index, RECT* rect, UINT code) const {
  if (!rect) return FALSE;
  rect->left = LONG(code);  // the list view reads the part from here
  return (BOOL)SendMessage(LVM_GETITEMRECT, index, (LPARAM)rect);
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  LVITEMA item = {};
  item.state = state;
  item.stateMask = mask;
  return (BOOL)SendMessage(LVM_SETITEMSTATE, index, (LPARAM)&item);
}

BOOL CListCtrl::SortItems(CompareFunc compare, LPARAM context) {
  SortRun run = {compare, context, nullptr};
  // run goes in as the sort context and compareGuarded as the callback. The user function and its
  // context are reached only through run.
  BOOL sorted = (BOOL)SendMessage(LVM_SORTITEMS, (WPARAM)&run, (LPARAM)compareGuarded);
  // Rethrown only after SendMessage has returned, so the exception never unwinds through the list
  // view.
  if (run.error) std::rethrow_exception(run.error);
  return sorted;
}

BOOL CEdit::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CWnd::Create("EDIT", "", style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  SendMessage(EM_SETSEL, start, end);
  // Scrolls the caret into view unless noScroll is set.
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}
