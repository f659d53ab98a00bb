/*
 * Shared helpers for the outline box tests: registering the designer superclasses once, draining
 * message queues, reading and freeing host strings, and the OutlineForm fixture. The fixture's
 * calls run in a fixed order: SetUp parses the form text and counts the live records, create()
 * sets the creation callback only around HostCreateWindow so lbOut and cmbOut get their outline
 * styles while lbPlain stays plain, and TearDown destroys the form, pumps, releases the outline
 * and checks that the record count is back where SetUp found it.
 */
#include "support.h"

namespace outlinetest {

namespace {

// lbOut and cmbOut are styled by create(); lbPlain is always left as a plain list box.
const char* const kForm = R"(Form frmMain
  @rect = 0 0 420 320
  ListBox lbOut
    @rect = 10 10 200 160
  ComboBox cmbOut
    @rect = 220 10 150 200
  ListBox lbPlain
    @rect = 10 180 200 100
)";

// The system procedures that the designer classes forward every message to; they are saved before
// the classes are registered.
WNDPROC g_systemList, g_systemCombo;

LRESULT CALLBACK designerList(HWND w, UINT m, WPARAM wp, LPARAM lp) { return CallWindowProcA(g_systemList, w, m, wp, lp); }
LRESULT CALLBACK designerCombo(HWND w, UINT m, WPARAM wp, LPARAM lp) { return CallWindowProcA(g_systemCombo, w, m, wp, lp); }

void superclass(const char* system, const char* name, WNDPROC proc, WNDPROC* keep) {
  WNDCLASSA wc{};
  // A null instance reads the system class, whose procedure is kept before it is replaced.
  GetClassInfoA(nullptr, system, &wc);
  *keep = wc.lpfnWndProc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

} // namespace

void registerDesignerClasses() {
  // Runs once per process, since registering the same class name a second time would fail.
  static bool done = false;
  if (done) return;
  done = true;
  superclass("listbox", "ZQCtrlListBox", designerList, &g_systemList);
  superclass("combobox", "ZQCtrlComboBox", designerCombo, &g_systemCombo);
}

void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

std::string take(HSTRING s) {
  // A null string gives "<null>", which differs from the "" that tests expect for empty text.
  if (!s) return "<null>";
  // The text is copied into the std::string before the host string is freed.
  std::string text = HostStrLock(s, nullptr);
  HostStrFree(s);
  return text;
}

int takePosted(HWND w, UINT msg, WPARAM* lastWp) {
  int n = 0;
  MSG m;
  // Only messages to w in the range msg..msg are removed; lastWp ends up holding the wParam of the
  // last one.
  while (PeekMessageA(&m, w, msg, msg, PM_REMOVE)) {
    ++n;
    if (lastWp) *lastWp = m.wParam;
  }
  return n;
}

void HOSTAPI OutlineForm::onCreate(HWND w, CREATESTRUCTA* cs, HOUTLINE o, HITEM item, LPVOID ctx) {
  // ctx is the fixture that create() passed along with the callback.
  auto* self = static_cast<OutlineForm*>(ctx);
  DWORD type = HostGetObjectType(w);
  if (item == HostFindItem(o, 0, "lbPlain")) return;  // stays plain
  // A style of 0 leaves that kind of box plain.
  if (type == HOST_OBJ_LISTBOX && self->listStyle_) AmbListSetStyle(w, self->listStyle_, cs);
  if (type == HOST_OBJ_COMBOBOX && self->comboStyle_) AmbListSetStyle(w, self->comboStyle_, cs);
}

void OutlineForm::SetUp() {
  recordsBefore = ProbeLiveRecords();
  outline_ = HostOutlineFromText(kForm, nullptr);
  ASSERT_NE(outline_, 0u);
}

void OutlineForm::create(DWORD listStyle, DWORD comboStyle) {
  listStyle_ = listStyle;
  comboStyle_ = comboStyle;
  // The callback is set only for this one creation and cleared right after.
  HostSetCreateCallback(onCreate, this);
  form = HostCreateWindow(outline_, HostFindItem(outline_, 0, "frmMain"), nullptr, HOST_CREATE_RUNTIME, 0);
  HostSetCreateCallback(nullptr, nullptr);
  ASSERT_NE(form, nullptr);
  list = windowOf("lbOut");
  combo = windowOf("cmbOut");
  ShowWindow(form, SW_SHOW);
  // Messages posted during creation are handled before the test starts.
  pump();
}

HWND OutlineForm::windowOf(const char* name) const { return HostWindowOfItem(outline_, HostFindItem(outline_, 0, name)); }

void OutlineForm::TearDown() {
  if (form) DestroyWindow(form);
  // Messages posted by the destruction are handled before the records are counted.
  pump();
  HostReleaseApp(outline_);
  EXPECT_EQ(ProbeLiveRecords(), recordsBefore) << "records left after the form was destroyed";
}

void paintNow(HWND w) {
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
}

// Reads from the client DC, so paintNow should run first for the pixel to be current.
COLORREF pixel(HWND w, int x, int y) {
  HDC dc = GetDC(w);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(w, dc);
  return c;
}

} // namespace outlinetest
