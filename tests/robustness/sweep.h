// The export sweep: every named export of a built library, read from its
// export table, called with all arguments zero and then with one odd
// argument at a time (arguments.h). Shared by the sweep tests and the demo.
#pragma once
#include <string>
#include <vector>

namespace robustness {

struct SweepResult {
  int exports = 0;                        // named exports called
  int calls = 0;                          // calls made
  std::vector<std::string> faults;        // "amblib.dll!AmbX, round "...": access violation ..."
  std::vector<std::string> outputBuffers; // "AmbX argument 2": filled past our buffer, as its caller vouches
  std::string broken;                     // set when the process cannot go on (heap corrupt, no windows)
};

// Answers every dialog and message box of this thread while it lives:
// Cancel where there is one, else OK, else the recovery prompt's "Halt Application".
class BoxAnswerer {
public:
  BoxAnswerer();
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;
  static int answered();
};

// Sweeps one library of the program's folder. A call that does not return
// within the watchdog's time ends the process with a message naming it.
SweepResult sweepLibrary(const std::string& dll);

} // namespace robustness
