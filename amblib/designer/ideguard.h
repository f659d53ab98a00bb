// What every designer entry point runs inside. The designer passes
// windows, not instance pointers, so the exported-function frame does not
// apply: each entry point catches everything itself (no exception may
// leave the library) and answers its failure value.
#pragma once
#include "fwexcept.h"

namespace amb {

template <class R, class Body> R IdeGuarded(R failure, Body&& body) {
  try {
    return body();
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  return failure;
}

} // namespace amb
