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

// The designer's events for an object: 2 its window was created (it shows
// its stored settings, or sample contents), 3 its properties changed (it
// shows them again), 5 it is being set up (design options); others are
// ignored. 1, or 0 when one of those three finds no item behind the
// window. The second argument is not used.
#define IDE_EVENT_CREATED 2
#define IDE_EVENT_CHANGED 3
#define IDE_EVENT_DESIGN_OPTIONS 5
LONG WINAPI IdePropNotify(HWND window, DWORD unused, LONG event);

// Events for an object inside its parent: 4 (an object that is not a
// splitter bar) the parent gets 0x600A, on which a list view fits itself
// again; 5 and 6 (a splitter bar) the bar takes its stored settings again,
// and 6 also sets its pane's size attribute (0xE5 = 0.063" for a
// horizontal bar, 0xEB = 0.075" for a vertical one).
void WINAPI IdePropNotifyParent(HWND parent, HWND child, LONG event);

#ifdef __cplusplus
}
#endif
