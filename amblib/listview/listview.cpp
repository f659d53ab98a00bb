/*
 * Implements a list view whose row texts and values live outside the control, in m_rows. Each
 * row's key is the item's lParam, and the list view holds only that key and the image. It asks for
 * text through LVN_GETDISPINFO callbacks. CHeaderListBox serves both as a child list and as a
 * combo box's pop-up drop-down. Open takes the mouse capture, and presses, keys and focus loss end
 * in CloseUp. CDlgHeaderLB is the window the host creates: on WM_CREATE it makes the list as its
 * child and applies the stored record. From then on it keeps the list filling its client area.
 */
#include "listview.h"

#include <windowsx.h>

#include "controlclass.h"
#include "notify.h"
#include "propblob.h"

#include <cstring>
#include <vector>

// ---- Creation and settings -------------------------------------------------

BOOL CHeaderListBox::CreateIn(HWND parent, const RECT& rect, UINT id) {
  // LVS_SHAREIMAGELISTS stops the list view from destroying m_images' lists. SetProperties and
  // ChangeListStyle keep this bit set.
  return Create(WS_CHILD | WS_VISIBLE | LVS_SHAREIMAGELISTS, rect, parent, id);
}

BOOL CHeaderListBox::CreateDropDown(const RECT& rect) {
  // A pop-up takes no control id: its reports carry the combo's.
  m_bDropDown = true;
  // With WS_POPUP, the window passed as m_hNamed becomes the owner rather than a parent.
  return Create(WS_POPUP | WS_BORDER | WS_CLIPCHILDREN | LVS_SHAREIMAGELISTS, rect, m_hNamed, 0);
}

void CHeaderListBox::SetProperties(const SPropHeaderListBox& record) {
  // Rows and columns are cleared first, so a second call replaces the earlier settings instead of
  // adding to them.
  DeleteAllRows();
  // Deleting from the last index down keeps every remaining index valid while the loop runs.
  for (int c = ColumnCount() - 1; c >= 0; --c) DeleteColumn(c);
  m_settings.CopyFrom(record);
  DWORD style = DWORD(GetWindowLongA(m_hWnd, GWL_STYLE));
  // The low 16 bits (the LVS_ styles) come from the record. The high 16 bits (WS_ bits such as
  // WS_CHILD or WS_POPUP) stay as the window has them, and LVS_SHAREIMAGELISTS is forced on.
  SetWindowLongA(m_hWnd, GWL_STYLE, LONG((style & 0xFFFF0000) | (m_settings.m_dwStyle & 0xFFFF) | LVS_SHAREIMAGELISTS));
  // DefaultColor leaves the control's own colour in place.
  if (m_settings.m_crBackground != SPropHeaderListBox::DefaultColor) SetBkColor(m_settings.m_crBackground);
  if (m_settings.m_crText != SPropHeaderListBox::DefaultColor) SetTextColor(m_settings.m_crText);
  if (m_settings.m_crTextBackground != SPropHeaderListBox::DefaultColor) SetTextBkColor(m_settings.m_crTextBackground);
  SetExtendedStyle(m_settings.m_dwExStyle);
  // The old lists are detached before the new files load, and the new lists are attached
  // afterwards.
  ReleaseImages();
  m_images.LoadFiles(m_settings.m_largeImages, m_settings.m_smallImages);
  AttachImages();
  InsertColumns(m_settings.m_columns);
}

void CHeaderListBox::InsertColumns(const CColumnArray& columns) {
  for (int c = 0; c < columns.GetSize(); ++c) {
    const SHdrLBColumn* col = columns.At(c);
    InsertColumn(c, col->m_strText, col->m_nFormat, col->m_nWidth);
  }
}

BOOL CHeaderListBox::AssignColumns(const CColumnArray& columns) {
  for (int c = ColumnCount() - 1; c >= 0; --c) DeleteColumn(c);
  InsertColumns(columns);
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  // A column that fails to insert leaves fewer columns than asked for, and the result is FALSE.
  return ColumnCount() == columns.GetSize();
}

// ---- Images --------------------------------------------------------------------

void CHeaderListBox::AttachImages() {
  SetImageList(m_images.Large(), LVSIL_NORMAL);
  SetImageList(m_images.Small(), LVSIL_SMALL);
}

// The list view lets go of both lists before they are destroyed: without
// LVS_SHAREIMAGELISTS it would destroy them itself as well.
void CHeaderListBox::ReleaseImages() {
  // Detaching is skipped when there is no window or no lists. At WM_DESTROY the window still
  // exists.
  if (m_hWnd && m_images.Exists()) {
    SetImageList(nullptr, LVSIL_NORMAL);
    SetImageList(nullptr, LVSIL_SMALL);
  }
  m_images.Release();
}

int CHeaderListBox::AddImage(const amb::CPicture* picture) {
  // The first image creates the lists, which must then be attached once; later images go into
  // lists that are already attached.
  bool attach = !m_images.Exists();
  int index = m_images.Add(picture);
  if (attach && m_images.Exists()) AttachImages();
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return index;
}

// ---- The list of a combo box ----------------------------------------------------

void CHeaderListBox::Open() {
  // SWP_NOACTIVATE shows the drop-down without taking activation from the window that opened it.
  SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  m_bOpen = true;
  // With the capture, every press arrives here, including one outside the window, which is how
  // OnDropDownPress sees a click elsewhere.
  SetCapture();
}

void CHeaderListBox::CloseUp() {
  // A second call while already closed does nothing, so each Open produces one CBN_CLOSEUP.
  if (!m_bOpen) return;
  // Cleared first: hiding a focused list takes its focus away, which
  // would report the close again.
  m_bOpen = false;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  ShowWindow(SW_HIDE);
  amb::NotifyOwner(m_hNamed, m_hWnd, CBN_CLOSEUP);
}

void CHeaderListBox::RetakeCapture() {
  // The capture is taken again only while the list is open, and only when another window holds it.
  if (m_bOpen && ::GetCapture() != m_hWnd) SetCapture();
}

// A press while open: outside the window it closes the list; on the scroll
// bars (outside the client area) and on the header it does what it does
// in any list view, the capture passed on meanwhile; on the rows the list
// view handles it, and the capture is taken back afterwards.
LRESULT CHeaderListBox::OnDropDownPress(WPARAM wParam, LPARAM lParam) {
  // Under capture, a press left of or above the list gives negative coordinates, which
  // GET_X_LPARAM and GET_Y_LPARAM keep.
  POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(&screen);
  RECT window;
  GetWindowRect(&window);
  if (!PtInRect(&window, screen)) {
    CloseUp();
    return 0;
  }
  // WM_NCHITTEST separates the scroll bars and border from the client area.
  LRESULT hit = SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  if (hit != HTCLIENT) {
    ::ReleaseCapture();
    // A non-client press such as a scroll bar drag runs to completion inside this call and needs
    // the capture itself. The capture is therefore released before the call and retaken after it.
    SendMessage(WM_NCLBUTTONDOWN, WPARAM(hit), MAKELPARAM(screen.x, screen.y));
    RetakeCapture();
    return 0;
  }
  HWND header = GetHeaderCtrl();
  RECT headerRect;
  // The header lies inside the client area, so it is tested before the rows; a hidden header is
  // skipped.
  if (header && ::IsWindowVisible(header) && ::GetWindowRect(header, &headerRect) && PtInRect(&headerRect, screen)) {
    PassPressTo(header, wParam, screen);
    return 0;
  }
  // Default lets the list view handle the press on the rows; its handling may give the capture
  // away.
  LRESULT result = Default();
  RetakeCapture();
  return result;
}

// The child takes the press (and, pressed on a header item, the capture
// until the button is released); the messages run here meanwhile.
void CHeaderListBox::PassPressTo(HWND child, WPARAM wParam, POINT screen) {
  ::ReleaseCapture();
  // The child is given the press in its own client coordinates.
  POINT at = screen;
  ::ScreenToClient(child, &at);
  ::SendMessageA(child, WM_LBUTTONDOWN, wParam, MAKELPARAM(at.x, at.y));
  MSG msg;
  // A local message loop runs while the child holds the capture, for example while a header item
  // is dragged. This call returns only after the child lets go.
  while (::GetCapture() == child) {
    BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      ::PostQuitMessage(int(msg.wParam));
      break;
    }
    // GetMessage returns -1 on failure, and the loop stops.
    if (got < 0) break;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  RetakeCapture();
}

LRESULT CHeaderListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The image lists are detached while the list view still exists.
  if (message == WM_DESTROY) ReleaseImages();
  if (message == WM_SETREDRAW) {
    // Rows changed meanwhile were not redrawn one by one: all are now.
    m_bRedraw = wParam != 0;
    LRESULT result = Default();
    if (m_bRedraw) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return result;
  }
  if (m_bDropDown) {
    switch (message) {
    case WM_LBUTTONDOWN:
      // Only an open drop-down intercepts presses; a closed one handles them as any list view
      // does.
      if (m_bOpen) return OnDropDownPress(wParam, lParam);
      break;
    case WM_LBUTTONUP: {
      // The list view first finishes the click the press began, then the list closes.
      LRESULT result = Default();
      CloseUp();
      return result;
    }
    case WM_KILLFOCUS: {
      LRESULT result = Default();
      // The label editor is the list's own.
      if (!::IsChild(m_hWnd, HWND(wParam))) CloseUp();
      return result;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        CloseUp();
        return 0;
      }
      break;
    case WM_SYSKEYDOWN:
      // Alt+Up closes the list, as in a combo box.
      if (wParam == VK_UP) {
        CloseUp();
        return 0;
      }
      break;
    default: break;
    }
  }
  return CListCtrl::WindowProc(message, wParam, lParam);
}

// ---- Rows --------------------------------------------------------------------

bool CHeaderListBox::KeyOf(int index, int* key) const {
  LVITEMA item = {};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  // A negative index, or an item the list view cannot return, gives false and leaves *key
  // unchanged.
  if (index < 0 || !GetItem(&item)) return false;
  *key = int(item.lParam);
  return true;
}

int CHeaderListBox::ColumnCount() const {
  // m_hHeader is cached and fetched again whenever the window it names no longer exists.
  if (!::IsWindow(m_hHeader)) m_hHeader = GetHeaderCtrl();
  return int(::SendMessage(m_hHeader, HDM_GETITEMCOUNT, 0, 0));
}

int CHeaderListBox::InsertRow(int index, const char* label, int image, long value) {
  if (index < 0 || !label) return -1;
  // The row is added to m_rows first so its key can go into lParam; a failed insert removes it
  // again.
  int key = m_rows.Add();
  m_rows.SetText(key, 0, label, 1);  // the label goes whatever the columns
  m_rows.SetValue(key, value);
  LVITEMA item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
  item.iItem = index;
  // LPSTR_TEXTCALLBACKA makes the list view ask OnGetDispInfo for every text.
  item.pszText = LPSTR_TEXTCALLBACKA;
  item.iImage = image;
  item.lParam = key;
  int inserted = InsertItem(&item);
  if (inserted < 0) m_rows.Remove(key);
  return inserted;
}

BOOL CHeaderListBox::DeleteRow(int index) {
  int key = 0;
  if (!KeyOf(index, &key)) return FALSE;
  if (!DeleteItem(index)) return FALSE;
  m_rows.Remove(key);
  return TRUE;
}

BOOL CHeaderListBox::DeleteAllRows() {
  BOOL deleted = DeleteAllItems();
  m_rows.RemoveAll();
  return deleted;
}

BOOL CHeaderListBox::SetRow(int index, int subItem, UINT mask, const char* text, int image, long value) {
  int key = 0;
  if (!KeyOf(index, &key)) return FALSE;
  // m_rows.SetText is given the current column count. Its failure, or a NULL text, returns FALSE
  // before the value or image changes.
  if ((mask & LVIF_TEXT) && (!text || !m_rows.SetText(key, subItem, text, ColumnCount()))) return FALSE;
  if (mask & LVIF_PARAM) m_rows.SetValue(key, value);
  if (mask & LVIF_IMAGE) {
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = index;
    item.iImage = image;
    if (!SetItem(&item)) return FALSE;
  }
  // While redraw is off, rows are not redrawn one by one; WM_SETREDRAW TRUE invalidates the whole
  // list later.
  if (m_bRedraw) SendMessage(LVM_REDRAWITEMS, index, index);
  return TRUE;
}

BOOL CHeaderListBox::GetRow(int index, int subItem, CString* text, int* image, long* value) const {
  int key = 0;
  if (!KeyOf(index, &key)) return FALSE;
  const CString* stored = m_rows.Text(key, subItem);
  *text = stored ? *stored : CString();
  LVITEMA item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = index;
  *image = GetItem(&item) ? item.iImage : -1;
  *value = m_rows.Value(key);
  return TRUE;
}

BOOL CHeaderListBox::GetColumnInfo(int column, CString* text, int* width, int* format) const {
  std::vector<char> buffer(256);
  for (;;) {
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = buffer.data();
    col.cchTextMax = int(buffer.size());
    buffer[0] = '\0';
    if (!GetColumn(column, &col)) return FALSE;
    // The text is final when it does not fill the buffer. A 255-character title fills 256 bytes,
    // so the buffer doubles to 512 and the title is read again. Once the buffer reaches 65536
    // bytes, the text is taken as it is.
    if (strnlen(buffer.data(), buffer.size()) < buffer.size() - 1 || buffer.size() >= 0x10000) {
      *text = CString(buffer.data(), int(strnlen(buffer.data(), buffer.size())));
      *width = col.cx;
      *format = col.fmt;
      return TRUE;
    }
    buffer.resize(buffer.size() * 2);
  }
}

int CHeaderListBox::FindLabel(int start, UINT flags, const char* text) const {
  if (!text) return -1;
  // Searches that do not compare text are left to the list view.
  if (!(flags & (LVFI_STRING | LVFI_PARTIAL))) {
    LVFINDINFOA find = {};
    find.flags = flags;
    find.psz = text;
    return FindItem(&find, start);
  }
  int count = GetItemCount();
  // Text searches compare the labels in m_rows, since the list view holds only callback texts. The
  // search begins after start; -1 or an out-of-range start begins at row 0.
  int first = start < -1 || start >= count ? 0 : start + 1;
  size_t length = strlen(text);
  // With count 5 and start 3, the search without LVFI_WRAP visits row 4 only, and with it rows 4,
  // 0, 1, 2, 3. A count of 0 gives no steps, so the modulo never runs.
  int steps = (flags & LVFI_WRAP) ? count : count - first;
  for (int n = 0; n < steps; ++n) {
    int i = (first + n) % count;
    int key = -1;
    const CString* label = KeyOf(i, &key) ? m_rows.Text(key, 0) : nullptr;
    const char* candidate = label ? static_cast<const char*>(*label) : "";
    // Case is ignored. LVFI_PARTIAL matches a label that begins with text; otherwise the whole
    // label must match.
    bool found = (flags & LVFI_PARTIAL) ? _strnicmp(candidate, text, length) == 0 : _stricmp(candidate, text) == 0;
    if (found) return i;
  }
  return -1;
}

int CHeaderListBox::CompareRows(LPARAM keyA, LPARAM keyB, LPARAM self) {
  // self is the this pointer that SortRows passes; keyA and keyB are the items' lParam keys.
  auto* list = reinterpret_cast<CHeaderListBox*>(self);
  return list->m_rows.Compare(int(keyA), int(keyB), list->m_sort.Column(), list->m_settings.m_nSortMode,
                              list->m_sort.IsDescending());
}

BOOL CHeaderListBox::SortRows() { return SortItems(&CompareRows, reinterpret_cast<LPARAM>(this)); }

DWORD CHeaderListBox::GetListStyle() const { return DWORD(GetWindowLongA(m_hWnd, GWL_STYLE)) & 0xFFFF; }

BOOL CHeaderListBox::ChangeListStyle(DWORD bits, BOOL set) {
  DWORD style = DWORD(GetWindowLongA(m_hWnd, GWL_STYLE));
  // Only the low 16 style bits can change, and LVS_SHAREIMAGELISTS is restored even when bits
  // clears it.
  DWORD low = set ? (style | (bits & 0xFFFF)) : (style & ~(bits & 0xFFFF));
  SetWindowLongA(m_hWnd, GWL_STYLE, LONG(low | LVS_SHAREIMAGELISTS));
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return TRUE;
}

// ---- Notifications ----------------------------------------------------------

BOOL CHeaderListBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  if (message != WM_NOTIFY) return FALSE;
  *result = 0;
  try {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
    case LVN_GETDISPINFOA: OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOA*>(lParam)); break;
    case LVN_COLUMNCLICK: OnColumnClick(*reinterpret_cast<NMLISTVIEW*>(lParam)); break;
    case LVN_BEGINLABELEDITA: OnBeginLabelEdit(); break;
    case LVN_ENDLABELEDITA: OnEndLabelEdit(*reinterpret_cast<NMLVDISPINFOA*>(lParam)); break;
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
    case NM_RDBLCLK: ForwardClick(int(header->code)); break;
    default: break;
    }
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return TRUE;
}

void CHeaderListBox::OnGetDispInfo(NMLVDISPINFOA& info) const {
  if (!(info.item.mask & LVIF_TEXT)) return;
  // lParam holds the row key that InsertRow stored.
  const CString* text = m_rows.Text(int(info.item.lParam), info.item.iSubItem);
  amb::CopyDisplayText(text ? static_cast<const char*>(*text) : "", info.item.pszText, info.item.cchTextMax);
}

void CHeaderListBox::OnColumnClick(const NMLISTVIEW& info) {
  // m_sort works out the column and direction from the click before the rows are sorted again.
  m_sort.Click(info.iSubItem);
  SortRows();
}

void CHeaderListBox::OnBeginLabelEdit() {
  HWND edit = GetEditControl();
  if (edit) ::SendMessage(edit, EM_LIMITTEXT, WPARAM(m_settings.m_nLabelLimit), 0);
}

void CHeaderListBox::OnEndLabelEdit(const NMLVDISPINFOA& info) {
  // A NULL text means the edit was cancelled, and the row keeps its label.
  if (info.item.iItem < 0 || !info.item.pszText) return;
  int key = 0;
  if (!KeyOf(info.item.iItem, &key)) return;
  m_rows.SetText(key, info.item.iSubItem, info.item.pszText, ColumnCount());
  // The text lives only in m_rows, so the row must be redrawn to show it.
  SendMessage(LVM_REDRAWITEMS, info.item.iItem, info.item.iItem);
}

void CHeaderListBox::ForwardClick(int code) {
  // The click reaches m_hNotify as WM_COMMAND, carrying the named window's control id and the NM_
  // code as the notification. It is posted, so the list's own handling finishes first.
  WPARAM wParam = MAKEWPARAM(WORD(::GetDlgCtrlID(m_hNamed)), WORD(code));
  ::PostMessageA(m_hNotify, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(m_hNamed));
}

// ---- The host-created window ------------------------------------------------

CDlgHeaderLB::~CDlgHeaderLB() { delete m_pList; }

LRESULT CDlgHeaderLB::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE: return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_SIZE: FitList(); break;
  case amb::LVM_AmbRefit: FitList(); return 0;
  case WM_SETREDRAW:
    // The host knows this window only: a large fill between FALSE and TRUE
    // spares the list view its drawing and scroll bar updates.
    if (m_pList && m_pList->m_hWnd) m_pList->SendMessage(WM_SETREDRAW, wParam, lParam);
    break;
  default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CDlgHeaderLB::OnCreate(CREATESTRUCTA* cs) {
  // Base creation runs first, and -1 from it aborts creation.
  if (CWnd::WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(cs)) == -1) return -1;
  try {
    // m_pList is set before CreateIn, so the destructor still deletes it if creation fails below.
    m_pList = new CHeaderListBox(::GetParent(m_hWnd), m_hWnd);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // The list takes this window's control id, so its reports carry the id the host knows.
    if (!m_pList->CreateIn(m_hWnd, client, UINT(::GetDlgCtrlID(m_hWnd)))) return -1;
    SPropHeaderListBox record;
    // Without a stored record, the list keeps the defaults that CreateIn gave it.
    if (amb::LoadCreationRecord(m_hWnd, cs, "AK:HeaderListBox", record, "CDlgHeaderLB::OnCreate()"))
      m_pList->SetProperties(record);
  } catch (CException* e) {
    e->Delete();
    return -1;
  } catch (...) {
    return -1;
  }
  // Fits the list to the client area once it exists with its settings applied.
  SendMessage(amb::LVM_AmbRefit);
  return 0;
}

void CDlgHeaderLB::FitList() {
  // There is nothing to fit before OnCreate has made the list, or after that failed.
  if (!m_pList || !m_pList->m_hWnd) return;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  ::SetWindowPos(m_pList->m_hWnd, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

AMB_HOST_CONTROL("AK:cListView", CDlgHeaderLB);
