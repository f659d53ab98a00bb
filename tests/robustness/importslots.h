// The import address table of a loaded module: where each imported
// function's address sits, so that a test can send a library's calls
// through wrappers of its own (allocation failures, counted USER objects)
// and put the addresses back afterwards.
#pragma once
#include <windows.h>

namespace robustness {

// The import slot of `module` bound to `dll`!`function` (a name, or
// MAKEINTRESOURCE(ordinal)), or NULL when the module does not import it.
void** importSlot(HMODULE module, const char* dll, const char* function);
// Writes `value` into a slot (import tables may lie in read-only pages).
void writeSlot(void** slot, void* value);

} // namespace robustness
