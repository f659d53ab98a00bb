// The odd arguments the export sweep passes: windows that are not what an
// export expects, pointers to nothing alive, numbers out of every range,
// strings whose last byte touches a page that faults, and freed host
// handles. Every buffer lies between pages that fault on any access, so a
// read or write outside it is caught.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace robustness {

struct OddArgument {
  std::string name;     // "destroyed window", "70,000-byte string", ...
  uint32_t value;
  // A number, not memory of ours: a callee that takes the slot for a
  // pointer and faults within 64 KB of the value read a number as an
  // address, which says the slot is a pointer, not that the export is at
  // fault.
  bool number;
  // Bytes of memory of ours at `value` (0 for numbers). A write that faults
  // past them is the callee filling an output buffer whose size the caller
  // vouches for (the slot is an output buffer); a read past them, or any
  // access before them, is a fault of the export.
  uint32_t bytes;
};

// Made once per process (windows, pages, host handles) and kept.
const std::vector<OddArgument>& oddArguments();

// A writable page of zeros between two faulting pages, for a hidden
// result pointer.
void* guardedResultBuffer();

} // namespace robustness
