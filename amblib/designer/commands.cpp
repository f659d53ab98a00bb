// The designer's questions that need no dialog: the tool-palette bitmap and
// the text of an object's properties command.
#include <algorithm>
#include <cstring>

#include "ambide.h"
#include "hostclass.h"
#include "ideguard.h"
#include "library.h"

namespace {

constexpr COLORREF LogoTransparent = 0xC0C0C0;

// "<class> Properties..." cut to `size` bytes with its terminator: the
// class gives way, the command text stays whole.
LONG WriteCommand(const CString& hostClass, LPSTR buffer, size_t size) {
  buffer[0] = 0;
  if (hostClass.IsEmpty()) return 0;
  CString suffix = amb::LoadText(IDS_PropertiesCommand);
  size_t room = size - 1;
  size_t suffixLength = std::min<size_t>(suffix.GetLength(), room);
  size_t classLength = std::min<size_t>(hostClass.GetLength(), room - suffixLength);
  std::memcpy(buffer, static_cast<const char*>(hostClass), classLength);
  std::memcpy(buffer + classLength, static_cast<const char*>(suffix), suffixLength);
  buffer[classLength + suffixLength] = 0;
  return LONG(classLength + suffixLength);
}

} // namespace

extern "C" HBITMAP WINAPI IdeClassPaletteQueryBitmap(DWORD, DWORD, COLORREF* transparent) {
  return amb::IdeGuarded(HBITMAP(nullptr), [&] {
    if (transparent) *transparent = LogoTransparent;
    return amb::LogoBitmap();
  });
}

extern "C" LONG WINAPI IdePropGetCommand(HWND window, LPSTR buffer) {
  if (!buffer) return 0;
  return amb::IdeGuarded(LONG(0), [&] {
    buffer[0] = 0;
    return WriteCommand(amb::HostClassOfWindow(window), buffer, IDE_COMMAND_MAX);
  });
}
