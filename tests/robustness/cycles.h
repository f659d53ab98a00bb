// What create/destroy cycles of controls share: the window classes a
// library registered (found at run time), the counts taken before and
// after (the process's, the USER objects the libraries made, and a
// library's live-object registry where a test can read it), and the
// rule that tells a leak from a cache filled once.
#pragma once
#include "tally.h"
#include "userobjects.h"

#include <windows.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace cycles {

// The class names a module registered: the strings of its image that begin
// with one of `prefixes` and name a class of the module.
std::vector<std::string> registeredClasses(HMODULE module, std::initializer_list<const char*> prefixes);

// A control class of one of the libraries.
struct ControlClass {
  const char* dll;
  std::string name;
};

// Every class amblib.dll ("AK:") and gridwin.dll ("Halvik:") registered.
// Loads both libraries for good and counts the USER objects they make from
// then on.
std::vector<ControlClass> controlClasses();

// Dispatches what is waiting in the thread's queue.
void pump();
// Paints a control, resizes it, clicks and keys it.
void drive(HWND w);

// One cycle: a control of class `cls` made as a child of `form`, painted,
// resized, clicked and keyed, and destroyed; the window it was (NULL when
// the creation was refused).
HWND createDriveDestroy(HWND form, const std::string& cls);

// The stand-in host logs the calls controls make of it, for tests to read
// (a click asks it whether the focus may move): a log that grows by design,
// emptied after each cycle so that the heap counts only what the libraries
// keep.
void forgetHostLog();

struct Counts {
  tally::Counts process;
  robustness::UserObjects user;
  long liveObjects = -1;  // -1: no registry reader installed
};

// Installs the reader of a library's live-object registry (NULL: none).
void readLiveObjectsWith(LONG(WINAPI* reader)());
Counts take();
// "windows 3 -> 4, timers 0 -> 1, ..." for the counts that differ (heap
// beyond the tolerance).
std::string differences(const Counts& before, const Counts& after);

// What `cycles` runs of `cycle` leave behind ("" for nothing). A count
// that grew once may be a cache filled at a moment that depends on timing
// (something made on the first timer tick that happens to fall into the
// cycles); such a count settles, a leak does not: after growth the cycles
// run again and only what grows again is reported.
template <class Cycle> std::string growth(Cycle cycle, int cycles) {
  Counts before = take();
  for (int i = 0; i < cycles; ++i) {
    cycle();
    forgetHostLog();
  }
  Counts after = take();
  std::string grown = differences(before, after);
  if (grown.empty()) return "";
  for (int i = 0; i < cycles; ++i) {
    cycle();
    forgetHostLog();
  }
  std::string again = differences(after, take());
  if (again.empty()) printf("[ lifecycle] settled after one growth: %s\n", grown.c_str());
  return again.empty() ? "" : grown + "; then " + again;
}

} // namespace cycles
