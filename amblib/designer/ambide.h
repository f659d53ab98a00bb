// The entry points the host's designer calls (undecorated names, standard
// call) for the tool palette, the properties command and the design-time
// display. They take windows and buffers; every one of them survives NULL
// and invalid handles and answers its failure value. (The property dialogs'
// entry points are in ambideeditor.h.)
#pragma once
#include <windows.h>

#include "hostrt.h"

#ifdef __cplusplus
extern "C" {
#endif

// The library's tool-palette bitmap ("AK_LOGO", kept by the library: do not
// delete it); writes its transparent colour 0xC0C0C0 to *transparent unless
// that is NULL. The first two arguments are not used.
HBITMAP WINAPI IdeClassPaletteQueryBitmap(DWORD unused1, DWORD unused2, COLORREF* transparent);

// Writes the object's properties command, its host class followed by
// " Properties..." ("cCalendar Properties..."), into `buffer`: at most
// IDE_COMMAND_MAX bytes with the terminator, the class cut when longer. An
// object without class writes "". Returns the length written, 0 for a NULL
// buffer.
#define IDE_COMMAND_MAX 128
LONG WINAPI IdePropGetCommand(HWND window, LPSTR buffer);

#ifdef __cplusplus
}
#endif
