// A library built like ours that throws and catches a C++ exception on
// request: each loaded copy's runtime must still unwind, and its first
// exception (which wakes the runtime's per-thread records) must leave
// nothing behind at unload.
#include <windows.h>

#include <stdexcept>
#include <string>

extern "C" LONG WINAPI ThrowProbeCatch(LONG length) {
  try {
    throw std::runtime_error(std::string(size_t(length > 0 ? length : 0), 'x'));
  } catch (const std::exception& e) {
    return LONG(std::string(e.what()).size());
  }
}
