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
// The designer's buffer is written only where it can be: a pointer the
// caller got wrong gives 0 instead of a fault inside the designer.
LONG WriteCommand(const CString& hostClass, LPSTR buffer, size_t size) {
  CString text;
  if (!hostClass.IsEmpty()) {
    CString suffix = amb::LoadText(IDS_PropertiesCommand);
    size_t room = size - 1;
    size_t suffixLength = std::min<size_t>(suffix.GetLength(), room);
    size_t classLength = std::min<size_t>(hostClass.GetLength(), room - suffixLength);
    text = CString(hostClass, int(classLength));
    text += CString(suffix, int(suffixLength));
  }
  size_t length = size_t(text.GetLength());
  if (IsBadWritePtr(buffer, length + 1)) return 0;
  std::memcpy(buffer, static_cast<const char*>(text), length + 1);
  return LONG(length);
}

} // namespace

extern "C" HBITMAP WINAPI IdeClassPaletteQueryBitmap(DWORD, DWORD, COLORREF* transparent) {
  return amb::IdeGuarded(HBITMAP(nullptr), [&] {
    if (transparent && !IsBadWritePtr(transparent, sizeof *transparent)) *transparent = LogoTransparent;
    return amb::LogoBitmap();
  });
}

extern "C" LONG WINAPI IdePropGetCommand(HWND window, LPSTR buffer) {
  if (!buffer) return 0;
  return amb::IdeGuarded(LONG(0), [&] { return WriteCommand(amb::HostClassOfWindow(window), buffer, IDE_COMMAND_MAX); });
}
