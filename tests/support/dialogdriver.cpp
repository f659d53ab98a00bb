/*
 * All dialog-driving listeners share one CBT hook on the current thread. When a window of the
 * standard dialog class activates on this thread, the hook hands it to each registered listener.
 * `DialogDriver` and `ModalAnswerer` answer directly. `Script` instead schedules two timers per
 * new dialog: a short one runs the first unused rule whose caption matches, and the other cancels
 * the dialog on time-out. `Dialog` wraps a window handle to read and operate its controls, sending
 * or posting messages as a user's actions would.
 */
#include "dialogdriver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// ---- One activation hook for every listener ------------------------------------

HHOOK g_hook;
// Pointers to the `std::function` members of the listening objects. Each owner must unregister in
// its destructor before the function goes away.
std::vector<std::function<void(HWND)>*> g_listeners;

bool isDialogClass(HWND window) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  // "#32770" is the standard dialog box class.
  return lstrcmpA(name, "#32770") == 0;
}

LRESULT CALLBACK activationHook(int code, WPARAM wParam, LPARAM lParam) {
  // For HCBT_ACTIVATE the window being activated arrives in wParam.
  if (code == HCBT_ACTIVATE && isDialogClass(HWND(wParam)) && IsThisThreadsWindow(HWND(wParam))) {
    // The loop runs over a copy and calls a listener only if it is still registered, so one that
    // unregisters during the loop is skipped.
    auto listeners = g_listeners;  // a listener may go away meanwhile
    for (auto* listener : listeners)
      if (std::find(g_listeners.begin(), g_listeners.end(), listener) != g_listeners.end()) (*listener)(HWND(wParam));
  }
  return CallNextHookEx(g_hook, code, wParam, lParam);
}

void listen(std::function<void(HWND)>* listener) {
  // The hook is installed with the first listener and applies to this thread only.
  if (g_listeners.empty()) g_hook = SetWindowsHookExA(WH_CBT, activationHook, nullptr, GetCurrentThreadId());
  g_listeners.push_back(listener);
}

void stopListening(std::function<void(HWND)>* listener) {
  g_listeners.erase(std::remove(g_listeners.begin(), g_listeners.end(), listener), g_listeners.end());
  // The hook is removed when the last listener goes.
  if (g_listeners.empty() && g_hook) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
}

// One step at a time. The timer is killed before the step runs, so it fires once, and the step is
// moved out first so it can schedule another.
std::function<void()> g_soonStep;
void CALLBACK runSoonTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto step = std::move(g_soonStep);
  g_soonStep = nullptr;
  if (step) step();
}

std::string className(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

} // namespace

bool IsThisThreadsWindow(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

// ---- The plain driver ----------------------------------------------------------------

DialogDriver::DialogDriver(std::function<void(HWND)> onDialog) : onDialog_(std::move(onDialog)) { listen(&onDialog_); }
DialogDriver::~DialogDriver() { stopListening(&onDialog_); }

void RunSoon(std::function<void()> step) {
  g_soonStep = std::move(step);
  // With no window and id 0, the system chooses the timer id that `runSoonTimer` later kills.
  SetTimer(nullptr, 0, 10, runSoonTimer);
}

void PressButton(HWND dialog, int id) {
  // Posted, not sent, so the caller returns before the dialog handles the click. lParam carries
  // the button's handle as a real notification does.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

std::string WindowText(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

namespace amblibtest {

// Each dialog window is answered once; a repeat activation is ignored. The box text is read from
// control 0xFFFF. A nonzero id from the handler is posted as WM_COMMAND; zero leaves the box open.
ModalAnswerer::ModalAnswerer(std::function<int(const ModalBox&)> handler)
    : onDialog_([this, handler = std::move(handler)](HWND w) {
        for (const auto& s : seen)
          if (s.window == w) return;
        ModalBox box{w, WindowText(w), {}};
        char text[1024] = "";
        GetDlgItemTextA(w, 0xFFFF, text, sizeof text);
        box.text = text;
        seen.push_back(box);
        if (int id = handler(box)) PostMessageA(w, WM_COMMAND, id, 0);
      }) {
  listen(&onDialog_);
}

ModalAnswerer::~ModalAnswerer() { stopListening(&onDialog_); }

} // namespace amblibtest

namespace dlgtest {

// ---- A live dialog --------------------------------------------------------------------

HWND Dialog::item(int id) const {
  // A missing control is recorded as a nonfatal test failure, and callers see null.
  HWND control = GetDlgItem(window_, id);
  if (!control) ADD_FAILURE() << "\"" << caption() << "\" has no control " << id;
  return control;
}

std::string Dialog::text(int id) const {
  HWND control = item(id);
  return control ? WindowText(control) : std::string();
}

bool Dialog::checked(int id) const {
  HWND control = item(id);
  return control && SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Dialog::enabled(int id) const {
  HWND control = item(id);
  return control && IsWindowEnabled(control);
}

std::vector<std::string> Dialog::lines(int id) const {
  std::vector<std::string> result;
  HWND control = item(id);
  if (!control) return result;
  // The class name picks the combo box or list box messages.
  bool combo = className(control) == "ComboBox";
  int count = int(SendMessageA(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // The buffer holds the reported length plus a terminator. The resize then trims it to the text
    // actually copied.
    std::string line(size_t(SendMessageA(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0)) + 1, '\0');
    SendMessageA(control, combo ? CB_GETLBTEXT : LB_GETTEXT, i, LPARAM(line.data()));
    line.resize(strlen(line.c_str()));
    result.push_back(line);
  }
  return result;
}

int Dialog::selection(int id) const {
  HWND control = item(id);
  if (!control) return -1;
  return int(SendMessageA(control, className(control) == "ComboBox" ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

std::vector<std::string> Dialog::controlTexts() const {
  std::vector<std::string> texts;
  for (HWND c = GetWindow(window_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) texts.push_back(WindowText(c));
  return texts;
}

Dialog& Dialog::check(int id, bool on) {
  // Clicks only when the state differs, since a click toggles. BM_CLICK makes the control notify
  // the dialog as a user click would.
  if (HWND control = item(id); control && checked(id) != on) SendMessageA(control, BM_CLICK, 0, 0);
  return *this;
}

Dialog& Dialog::radio(int id) {
  if (HWND control = item(id)) SendMessageA(control, BM_CLICK, 0, 0);
  return *this;
}

Dialog& Dialog::type(int id, const std::string& text) {
  if (HWND control = item(id)) SetWindowTextA(control, text.c_str());
  return *this;
}

Dialog& Dialog::choose(int id, int index) {
  HWND control = item(id);
  if (!control) return *this;
  bool combo = className(control) == "ComboBox";
  // Setting the selection sends no notification, so the change notice is sent to the dialog by
  // hand.
  SendMessageA(control, combo ? CB_SETCURSEL : LB_SETCURSEL, WPARAM(index), 0);
  SendMessageA(window_, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE), LPARAM(control));
  return *this;
}

Dialog& Dialog::click(int id) {
  // Sends the notification straight to the dialog without going through the control.
  if (HWND control = item(id)) SendMessageA(window_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(control));
  return *this;
}

void Dialog::press(int id) {
  // Posts the click, so a button that ends a modal loop does not block the caller.
  if (item(id)) PressButton(window_, id);
}

void Dialog::escape() {
  // The Escape key is posted as a down then an up to the dialog window itself.
  PostMessageA(window_, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageA(window_, WM_KEYUP, VK_ESCAPE, 0);
}

void Dialog::close() { PostMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0); }

std::vector<std::string> Dialog::tabs() const {
  std::vector<std::string> texts;
  // Only a property sheet returns a tab control; other dialogs yield no tabs.
  HWND tab = HWND(SendMessageA(window_, PSM_GETTABCONTROL, 0, 0));
  int count = tab ? int(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i) {
    char text[256] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tab, TCM_GETITEMA, i, LPARAM(&item));
    texts.push_back(text);
  }
  return texts;
}

Dialog Dialog::page(int index) {
  SendMessageA(window_, PSM_SETCURSEL, WPARAM(index), 0);
  // The page is selected first, then its window is read back.
  HWND page = HWND(SendMessageA(window_, PSM_GETCURRENTPAGEHWND, 0, 0));
  if (!page) ADD_FAILURE() << "\"" << caption() << "\" has no page " << index;
  return Dialog(page);
}

void Dialog::pressSheet(int button) { PostMessageA(window_, PSM_PRESSBUTTON, WPARAM(button), 0); }

void Cancel(HWND window) {
  // A nonzero tab control means a property sheet, which is cancelled through its Cancel button;
  // other dialogs get IDCANCEL.
  if (SendMessageA(window, PSM_GETTABCONTROL, 0, 0))
    PostMessageA(window, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  else
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
}

// ---- Scripts ----------------------------------------------------------------------------

Script::Script(DWORD timeoutMs) : timeout_(timeoutMs), onDialog_([this](HWND w) { Activated(w); }) {
  // Registers for activations for as long as the script lives.
  listen(&onDialog_);
}

Script::~Script() {
  stopListening(&onDialog_);
  // Pending timers are killed so none fires for this script after it is gone. The rules are owned
  // here and deleted.
  for (const Pending& p : pending_) KillTimer(nullptr, p.timer);
  pending_.clear();
  for (Rule* r : rules_) delete r;
}

Script& Script::on(const std::string& caption, std::function<void(Dialog&)> step) {
  rules_.push_back(new Rule{caption, std::move(step)});
  return *this;
}

int Script::unused() const {
  return int(std::count_if(rules_.begin(), rules_.end(), [](const Rule* r) { return !r->used; }));
}

// A dialog activates again when a dialog it opened has closed: only its
// first activation counts.
void Script::Activated(HWND window) {
  // Handles of closed windows are dropped first, so a new dialog that reuses one is not mistaken
  // for an old one.
  handled_.erase(std::remove_if(handled_.begin(), handled_.end(), [](HWND w) { return !IsWindow(w); }), handled_.end());
  if (std::find(handled_.begin(), handled_.end(), window) != handled_.end()) return;
  handled_.push_back(window);
  // The step runs 10 ms after activation; the time-out timer stays pending. If the dialog is still
  // open when it fires, the dialog is reported and cancelled.
  pending_.push_back({SetTimer(nullptr, 0, 10, Tick), window, Step, this});
  pending_.push_back({SetTimer(nullptr, 0, timeout_, Tick), window, TimeOut, this});
}

// The caption is read once the dialog is set up (a property sheet gets its
// caption after it activates).
Script::Rule* Script::Take(const std::string& caption) {
  // Every caption is recorded in `seen`, matched or not.
  seen.push_back(caption);
  // The first unused rule with exactly this caption wins, and each rule is used once.
  for (Rule* r : rules_)
    if (!r->used && r->caption == caption) {
      r->used = true;
      return r;
    }
  return nullptr;
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR id, DWORD) {
  // Each timer fires once, and only ids still pending are acted on.
  KillTimer(nullptr, id);
  auto at = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.timer == id; });
  if (at == pending_.end()) return;
  Pending p = *at;
  pending_.erase(at);
  // A dialog that has already closed needs nothing more.
  if (!IsWindow(p.window)) return;
  switch (p.kind) {
  case Step:
    // A matching rule runs on the live dialog. With none, the failure is recorded and the dialog
    // cancelled.
    if (Rule* rule = p.script->Take(WindowText(p.window))) {
      Dialog dialog(p.window);
      rule->step(dialog);
      return;
    }
    ADD_FAILURE() << "no rule for the dialog \"" << WindowText(p.window) << "\"; cancelled";
    break;
  case TimeOut:
    ADD_FAILURE() << "the dialog \"" << WindowText(p.window) << "\" was still open after its time-out; cancelled";
    break;
  }
  // Reached only on a missing rule or a time-out. Cancelling closes the dialog so the test does
  // not hang in its modal loop.
  Cancel(p.window);
}

} // namespace dlgtest
