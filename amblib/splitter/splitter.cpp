// The splitter bar: its object, its messages and its panes.
#include "splitter.h"

#include "controlclass.h"
#include "hostrt.h"
#include "library.h"
#include "propblob.h"

using amb::split::Rect;

namespace {

// Posted at creation: the bar's later siblings do not exist yet then (the
// host creates windows in outline order), so the automatic panes are found
// when this message arrives.
constexpr UINT SplitterFindPanes = WM_USER + 0x100;

// Shared by every bar, made by the first one; the brush and the bitmap go
// with the library.
struct Shared {
  bool loaded = false;
  HCURSOR horizontal = nullptr;  // "IDC_HSplit"
  HCURSOR vertical = nullptr;    // "IDC_VSplit"
  CBitmap pattern;               // "IDB_PatternGray"
  HBRUSH patternBrush = nullptr;
  ~Shared() {
    if (patternBrush) DeleteObject(patternBrush);
  }
} g_shared;

void loadShared() {
  if (g_shared.loaded) return;
  amb::EnsureInnerClass("AK:Splitter");
  HINSTANCE module = amb::ModuleInstance();
  g_shared.horizontal = LoadCursorA(module, "IDC_HSplit");
  g_shared.vertical = LoadCursorA(module, "IDC_VSplit");
  if (!g_shared.pattern.LoadBitmap("IDB_PatternGray")) AfxThrowResourceException();
  g_shared.patternBrush = CreatePatternBrush(g_shared.pattern);
  if (!g_shared.patternBrush) AfxThrowResourceException();
  g_shared.loaded = true;
}

Rect toRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

bool isSplitterWindow(HWND w) {
  return dynamic_cast<CSplitter*>(CWnd::FromHandlePermanent(w)) != nullptr;
}

} // namespace

CSplitter::CSplitter() { loadShared(); }

CSplitter::~CSplitter() {
  if (feedback_) DeleteObject(feedback_);
}

// ---- messages -----------------------------------------------------------------

LRESULT CSplitter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE: return onCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
  case WM_DESTROY: onDestroy(); break;
  case WM_ERASEBKGND: return 1;
  case WM_PAINT: onPaint(); return 0;
  case WM_SETCURSOR:
    if (onSetCursor(HWND(wParam), LOWORD(lParam))) return TRUE;
    break;
  case WM_LBUTTONDOWN: onLButtonDown(CPoint(lParam)); return 0;
  case WM_MOUSEMOVE: onMouseMove(CPoint(lParam)); return 0;
  case WM_LBUTTONUP: onLButtonUp(CPoint(lParam)); return 0;
  case WM_CANCELMODE: onCancelMode(); break;
  case WM_CAPTURECHANGED: onCaptureChanged(HWND(lParam)); break;
  case SplitterFindPanes: onFindPanes(); return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CSplitter::onCreate(CREATESTRUCTA* cs) {
  if (Default() == -1) return -1;
  designTime_ = !amb::WantsStoredSettings(cs);
  handleSize_ = GetSystemMetrics(props_.vertical() ? SM_CYHSCROLL : SM_CXVSCROLL);
  PostMessage(SplitterFindPanes);
  return 0;
}

void CSplitter::onDestroy() {
  // A bar destroyed mid-drag leaves nothing on the screen.
  if (drag_.active) endDrag();
}

BOOL CSplitter::onSetCursor(HWND window, UINT hitTest) {
  if (window != m_hWnd || hitTest != HTCLIENT) return FALSE;
  SetCursor(props_.vertical() ? g_shared.vertical : g_shared.horizontal);
  return TRUE;
}

void CSplitter::onPaint() {
  CPaintDC dc(m_hWnd);
  RECT client;
  GetClientRect(&client);
  // The fourth setting chooses the brush: the face colour, or below 1 the
  // frame colour.
  CBrush fill(props_.colors[SHORT(props_.settings[3]) < 1 ? 0 : 1]);
  FillRect(dc, &client, fill);
  CBrush light(props_.colors[2]), shadow(props_.colors[3]);
  RECT nearEdge = client, farEdge = client;
  if (props_.vertical()) {
    nearEdge.right = client.left + 1;
    farEdge.left = client.right - 1;
  } else {
    nearEdge.bottom = client.top + 1;
    farEdge.top = client.bottom - 1;
  }
  FillRect(dc, &nearEdge, light);
  FillRect(dc, &farEdge, shadow);
  if (props_.displayHandle) {
    Rect h = amb::split::handleRect(client.right, client.bottom, props_.vertical(), handleSize_);
    RECT r{h.left, h.top, h.right, h.bottom};
    FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
  }
}

// ---- geometry -------------------------------------------------------------------

HWND CSplitter::parent() const { return (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : nullptr; }

Rect CSplitter::parentRect() const {
  RECT r{};
  if (HWND p = parent()) ::GetClientRect(p, &r);
  return toRect(r);
}

Rect CSplitter::barRect() const {
  RECT r;
  ::GetWindowRect(m_hWnd, &r);
  MapWindowPoints(nullptr, parent(), reinterpret_cast<POINT*>(&r), 2);
  return toRect(r);
}

int CSplitter::position() const {
  Rect b = barRect();
  return props_.vertical() ? b.left : b.top;
}

int CSplitter::thickness() const {
  Rect b = barRect();
  return props_.vertical() ? b.right - b.left : b.bottom - b.top;
}

void CSplitter::moveTo(int p) {
  Rect b = barRect();
  int x = props_.vertical() ? p : b.left, y = props_.vertical() ? b.top : p;
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CSplitter::MoveToDragPos() {
  int p = drag_.active ? drag_.pos : position();
  moveTo(p);
  return p;
}

BOOL CSplitter::TileToParent() {
  if (!parent()) return FALSE;
  Rect r = amb::split::tiledBar(parentRect(), position(), props_.vertical());
  SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

void CSplitter::SetProperties(const SPropSplitter& props, bool redraw) {
  props_ = props;
  handleSize_ = GetSystemMetrics(props_.vertical() ? SM_CYHSCROLL : SM_CXVSCROLL);
  if (redraw) Invalidate();
}

// ---- panes ------------------------------------------------------------------------

bool CSplitter::isSibling(HWND window) const {
  HWND p = parent();
  return p && window != m_hWnd && ::IsWindow(window) && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) &&
         ::GetParent(window) == p;
}

HWND CSplitter::livePane(Slot slot) const { return isSibling(panes_[slot]) ? panes_[slot] : nullptr; }

// A pane loses its border; list and combo boxes stop rounding their height
// to whole lines, so that they fill their side exactly.
void CSplitter::adopt(HWND window) {
  LONG style = GetWindowLongA(window, GWL_STYLE) & ~WS_BORDER;
  DWORD type = HostGetObjectType(window);
  if (type & HOST_OBJ_LISTBOX) style |= LBS_NOINTEGRALHEIGHT;
  else if (type & HOST_OBJ_COMBOBOX) style |= CBS_NOINTEGRALHEIGHT;
  SetWindowLongA(window, GWL_STYLE, style);
  SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) & ~WS_EX_CLIENTEDGE);
  ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CSplitter::SetChild(int which, HWND window, HWND* previous) {
  if (!isSibling(window)) return FALSE;
  Slot slot = which == 1 ? NearPane : FarPane;
  *previous = livePane(slot);
  adopt(window);
  panes_[slot] = window;
  panesChosen_ = true;
  return TRUE;
}

void CSplitter::onFindPanes() {
  if (panesChosen_ || !parent()) return;
  if (designTime_) findPanesInZOrder();
  else findPanesInOutline();
  panesChosen_ = true;
  ResizeObjects(true);
}

// Run time: the first two windows of the bar's sibling items, in outline
// order.
void CSplitter::findPanesInOutline() {
  HOUTLINE outline = HostOutlineOfWindow(m_hWnd);
  HITEM item = HostItemOfWindow(m_hWnd);
  if (!item) return;
  int found = 0;
  for (HITEM i = HostFirstChild(outline, HostParent(outline, item)); i && found < 2;
       i = HostNextSibling(outline, i)) {
    HWND w = HostWindowOfItem(outline, i);
    if (!isSibling(w)) continue;
    adopt(w);
    panes_[found++ == 0 ? NearPane : FarPane] = w;
  }
}

// Design time: the first two siblings from the top of the z-order that are
// neither splitters nor the designer's handles.
void CSplitter::findPanesInZOrder() {
  int found = 0;
  for (HWND w = GetWindow(parent(), GW_CHILD); w && found < 2; w = GetWindow(w, GW_HWNDNEXT)) {
    char cls[32] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (isSplitterWindow(w) || !lstrcmpA(cls, "Halvik:Handle") || !isSibling(w)) continue;
    adopt(w);
    panes_[found++ == 0 ? NearPane : FarPane] = w;
  }
}

void CSplitter::ResizeObjects(bool tile) {
  if (!parent()) return;
  if (tile) TileToParent();
  placePanes(amb::split::paneRects(parentRect(), position(), thickness(), props_.vertical()));
}

// Both panes in one deferred batch, the upper or left one first. A batch
// that fails (a pane destroyed meanwhile) falls back to one pane at a time,
// so the other pane still moves.
void CSplitter::placePanes(const amb::split::Panes& rects) {
  struct Place {
    HWND window;
    Rect r;
  } places[2] = {{livePane(NearPane), rects.nearPane}, {livePane(FarPane), rects.farPane}};
  auto flags = [](const Rect& r) {
    UINT common = SWP_NOZORDER | SWP_NOACTIVATE;
    return r.empty() ? common | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW : common | SWP_SHOWWINDOW;
  };
  HDWP batch = BeginDeferWindowPos(2);
  for (const Place& p : places)
    if (p.window && batch)
      batch = DeferWindowPos(batch, p.window, nullptr, p.r.left, p.r.top, p.r.right - p.r.left,
                             p.r.bottom - p.r.top, flags(p.r));
  if (batch && EndDeferWindowPos(batch)) return;
  for (const Place& p : places)
    if (p.window && ::IsWindow(p.window))
      ::SetWindowPos(p.window, nullptr, p.r.left, p.r.top, p.r.right - p.r.left, p.r.bottom - p.r.top, flags(p.r));
}

// ---- dragging -----------------------------------------------------------------------

int CSplitter::dragPositionAt(CPoint pointer) const {
  int inBar = props_.vertical() ? pointer.x : pointer.y;
  return amb::split::dragPosition(drag_.range, position() + inBar, drag_.grab);
}

void CSplitter::onLButtonDown(CPoint pointer) {
  if (drag_.active || !parent()) return;
  drag_.start = drag_.pos = position();
  drag_.grab = props_.vertical() ? pointer.x : pointer.y;
  drag_.range = amb::split::dragRange(parentRect(), thickness(), props_.vertical());
  drag_.active = true;
  SetCapture();
  showFeedback(drag_.pos);
}

void CSplitter::onMouseMove(CPoint pointer) {
  if (!drag_.active) return;
  int p = dragPositionAt(pointer);
  if (p == drag_.pos) return;
  drag_.pos = p;
  moveFeedback(p);
}

void CSplitter::onLButtonUp(CPoint pointer) {
  if (!drag_.active) return;
  drag_.pos = dragPositionAt(pointer);
  endDrag();
  if (drag_.pos == drag_.start) return;
  ShowWindow(SW_HIDE);
  moveTo(drag_.pos);
  ResizeObjects(true);
  ShowWindow(SW_SHOWNA);
}

void CSplitter::onCancelMode() {
  if (drag_.active) endDrag();
}

// Another window took the mouse: the drag ends as a cancel does.
void CSplitter::onCaptureChanged(HWND newCapture) {
  if (drag_.active && newCapture != m_hWnd) endDrag();
}

void CSplitter::endDrag() {
  drag_.active = false;
  if (GetCapture() == m_hWnd) ReleaseCapture();
  removeFeedback();
}

// ---- drag feedback ----------------------------------------------------------------------

HRGN CSplitter::feedbackRegion(int p) const {
  bool leaveOutHandle = props_.displayHandle && !props_.invertWhenDragging;
  Rect r = amb::split::feedbackRect(parentRect(), barRect(), p, props_.vertical(), leaveOutHandle, handleSize_);
  return CreateRectRgn(r.left, r.top, r.right, r.bottom);
}

// Inverts the region with the gray pattern on the parent, over its
// children; drawing it again takes it away.
void CSplitter::invert(HRGN region) const {
  HWND p = parent();
  HDC dc = p ? GetDCEx(p, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE) : nullptr;
  if (!dc) return;
  SelectClipRgn(dc, region);
  RECT box;
  GetRgnBox(region, &box);
  HGDIOBJ old = SelectObject(dc, g_shared.patternBrush);
  PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
  SelectObject(dc, old);
  SelectClipRgn(dc, nullptr);
  ::ReleaseDC(p, dc);
}

void CSplitter::showFeedback(int p) {
  removeFeedback();
  feedback_ = feedbackRegion(p);
  if (feedback_) invert(feedback_);
}

// Only the difference between the old and the new feedback changes.
void CSplitter::moveFeedback(int p) {
  HRGN next = feedbackRegion(p);
  if (!feedback_ || !next) {
    if (next) DeleteObject(next);
    showFeedback(p);
    return;
  }
  HRGN change = CreateRectRgn(0, 0, 0, 0);
  if (change && CombineRgn(change, feedback_, next, RGN_XOR) != ERROR) invert(change);
  if (change) DeleteObject(change);
  DeleteObject(feedback_);
  feedback_ = next;
}

void CSplitter::removeFeedback() {
  if (!feedback_) return;
  invert(feedback_);
  DeleteObject(feedback_);
  feedback_ = nullptr;
}

// ---- the host-created bar -------------------------------------------------------------------

// At run time the stored block replaces the defaults; one that does not
// load whole leaves them.
LRESULT CDlgSplitter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = CSplitter::WindowProc(message, wParam, lParam);
  if (message == WM_CREATE && result != -1) {
    SPropSplitter stored;
    if (amb::LoadCreationRecord(m_hWnd, reinterpret_cast<CREATESTRUCTA*>(lParam), "AK:Splitter", stored,
                                "CDlgSplitter::OnCreate()"))
      SetProperties(stored, true);
  }
  return result;
}

AMB_HOST_CONTROL("AK:cSplitter", CDlgSplitter);

bool amb::ReapplySplitterBlock(HWND window) {
  auto* bar = dynamic_cast<CSplitter*>(CWnd::FromHandlePermanent(window));
  HITEM item = HostItemOfWindow(window);
  SPropSplitter stored;
  if (!bar || !item ||
      LoadPropertyRecord(HostOutlineOfWindow(window), item, "AK:Splitter", stored) != StoredRecord::Loaded)
    return false;
  bar->SetProperties(stored, true);
  return true;
}
