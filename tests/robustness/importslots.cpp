/*
 * Finds and overwrites entries of a loaded module's import address table. importSlot goes from the
 * DOS header to the import directory, picks the descriptor whose DLL name matches
 * case-insensitively, then walks the name thunks and bound-address thunks in step; writeSlot
 * stores into a slot it found.
 */
#include "importslots.h"

#include <cstring>

namespace robustness {

void** importSlot(HMODULE module, const char* dll, const char* function) {
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return nullptr;
  for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
    if (lstrcmpiA(reinterpret_cast<char*>(base + imp->Name), dll)) continue;
    // Both thunk arrays share one index, so the slot beside a matching name holds that import's
    // bound address.
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An ordinal entry has no name record, so it matches only an ordinal request, and a named
      // request skips it.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal) || IS_INTRESOURCE(function)) {
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal) && IS_INTRESOURCE(function) &&
            IMAGE_ORDINAL(names->u1.Ordinal) == uintptr_t(function))
          return reinterpret_cast<void**>(&slots->u1.Function);
        continue;
      }
      auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (!strcmp(reinterpret_cast<char*>(byName->Name), function)) return reinterpret_cast<void**>(&slots->u1.Function);
    }
  }
  return nullptr;
}

void writeSlot(void** slot, void* value) {
  DWORD old;
  // The old protection is put back after the store.
  VirtualProtect(slot, sizeof value, PAGE_READWRITE, &old);
  *slot = value;
  VirtualProtect(slot, sizeof value, old, &old);
}

} // namespace robustness
