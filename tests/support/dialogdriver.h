// Driving modal dialogs, message boxes, property sheets and the colour
// dialog from a test: no test waits for a person.
//
// Three ways, one hook (WH_CBT, HCBT_ACTIVATE of class #32770):
// - DialogDriver: a callback for every dialog that activates;
// - amblibtest::ModalAnswerer: a command posted to each new box at once;
// - dlgtest::Script: rules by caption that act on the live dialog once it
//   has finished its own set-up (set check boxes, radio buttons, edits and
//   lists by id, pick sheet pages, click buttons, answer nested dialogs),
//   and a time-out that cancels a dialog nobody ended and fails the test.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Calls `onDialog` for every dialog box or message box (class #32770) that
// is activated while it lives, so a test can read and answer it.
class DialogDriver {
public:
  explicit DialogDriver(std::function<void(HWND)> onDialog);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

private:
  std::function<void(HWND)> onDialog_;
};

// Whether the window belongs to the calling thread. Wine calls a thread's
// WH_CBT hook with HCBT_ACTIVATE for dialogs of other programs of the prefix
// too (a test program answering those would end another test's dialog):
// every activation hook asks this first.
bool IsThisThreadsWindow(HWND window);

// Runs `step` from the message loop shortly after (a thread timer), when
// the window being activated has finished its own set-up.
void RunSoon(std::function<void()> step);

// Presses a dialog's button by posting its click.
void PressButton(HWND dialog, int id);
std::string WindowText(HWND window);

namespace amblibtest {

// A modal box as the hook found it.
struct ModalBox {
  HWND window;
  std::string caption;
  std::string text;  // message boxes: their text
};

// Answers every dialog and message box that activates while it lives: the
// handler returns the command id to post (0: none yet).
class ModalAnswerer {
public:
  explicit ModalAnswerer(std::function<int(const ModalBox&)> handler);
  ~ModalAnswerer();
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;
  std::vector<ModalBox> seen;

private:
  std::function<void(HWND)> onDialog_;
};

// Answers message boxes with IDOK and records them.
inline std::function<int(const ModalBox&)> answerOk() {
  return [](const ModalBox&) { return IDOK; };
}

} // namespace amblibtest

namespace dlgtest {

// A live dialog, message box, property sheet or sheet page. A control id
// the window lacks fails the test (and the action does nothing).
class Dialog {
public:
  explicit Dialog(HWND window) : window_(window) {}
  HWND window() const { return window_; }
  HWND item(int id) const;
  bool alive() const { return IsWindow(window_) != FALSE; }

  std::string caption() const { return WindowText(window_); }
  std::string text(int id) const;
  // A message box's text.
  std::string message() const { return text(0xFFFF); }
  bool checked(int id) const;
  bool enabled(int id) const;
  // The lines of a list box or combo box and its selection (-1: none).
  std::vector<std::string> lines(int id) const;
  int selection(int id) const;
  // The texts of every child control, in template order.
  std::vector<std::string> controlTexts() const;

  // A check box to the state (clicked as the user would, when it differs).
  Dialog& check(int id, bool on);
  // A radio button clicked.
  Dialog& radio(int id);
  // An edit's text replaced.
  Dialog& type(int id, const std::string& text);
  // A list or combo box entry selected, with the notification a user's
  // choice sends.
  Dialog& choose(int id, int index);
  // A button clicked now (nested dialogs it opens run, and are answered,
  // before this returns).
  Dialog& click(int id);
  // A button clicked from the message loop (for the button that ends the
  // dialog: the script's step returns first).
  void press(int id);
  // The Escape key, and the system menu's Close.
  void escape();
  void close();

  // Property sheets: the tab texts, and the page at index made current.
  std::vector<std::string> tabs() const;
  Dialog page(int index);
  // The sheet's OK or Cancel (PSBTN_OK, PSBTN_CANCEL), from the loop.
  void pressSheet(int button);

private:
  HWND window_;
};

// Rules by caption while it lives. Each activated dialog takes the first
// unused rule with its caption; its step runs from the message loop once
// the dialog's set-up is done. A dialog without a rule, or still open
// `timeoutMs` after it activated, fails the test and is cancelled.
class Script {
public:
  explicit Script(DWORD timeoutMs = 5000);
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  Script& on(const std::string& caption, std::function<void(Dialog&)> step);
  // Captions of the dialogs that activated, in order.
  std::vector<std::string> seen;
  // Rules that never found their dialog.
  int unused() const;

private:
  struct Rule {
    std::string caption;
    std::function<void(Dialog&)> step;
    bool used = false;
  };
  void Activated(HWND window);
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
  Rule* Take(const std::string& caption);
  enum Kind { Step, TimeOut };
  struct Pending {
    UINT_PTR timer;
    HWND window;
    Kind kind;
    Script* script;
  };

  DWORD timeout_;
  std::vector<Rule*> rules_;
  std::vector<HWND> handled_;
  std::function<void(HWND)> onDialog_;
  static inline std::vector<Pending> pending_;
};

// Cancels a dialog, message box or property sheet.
void Cancel(HWND window);

} // namespace dlgtest
