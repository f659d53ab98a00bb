// USER objects a library must give back, counted where Wine cannot count
// them (it answers 0 to GetGuiResources): the module's import slots of
// user32's menu, cursor and icon, hook and timer functions are sent
// through wrappers that record each object made and each one given back.
// Shared cursors and icons (LoadCursor, LoadIcon, LR_SHARED) need no
// giving back and are not counted.
//
// What is live is checked against the system when counted: a menu that no
// longer answers IsMenu went with its window or its parent menu, a cursor
// or icon that GetIconInfo refuses was destroyed some other way, and a
// timer of a window that is gone ended with it.
#pragma once
#include <windows.h>

#include <string>

namespace robustness {

struct UserObjects {
  int menus = 0;
  int cursors = 0;  // cursors and icons
  int hooks = 0;
  int timers = 0;
};

// "menus 0 -> 1, timers 2 -> 3" for the counts that differ.
std::string differences(const UserObjects& before, const UserObjects& after);

class CountedUserObjects {
public:
  // Redirects the module's slots (those it imports) while the object lives.
  explicit CountedUserObjects(HMODULE module);
  ~CountedUserObjects();
  CountedUserObjects(const CountedUserObjects&) = delete;
  CountedUserObjects& operator=(const CountedUserObjects&) = delete;

  // What the counted modules made and have not given back, now.
  static UserObjects live();
  // Calls that went through the wrappers (a counted module that makes
  // none of these objects shows 0 here, not a broken redirection).
  static int calls();

private:
  HMODULE module_;
  void* original_[32];
};

} // namespace robustness
