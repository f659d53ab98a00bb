// The designer's property dialogs, as the host's designer (and the sample
// host) calls them (undecorated names, standard call). Both survive NULL
// and invalid handles and answer 0.
#pragma once
#include <windows.h>

#include "hostrt.h"

#ifdef __cplusplus
extern "C" {
#endif

// Shows the object's property dialog, owned by `owner`, on the settings
// stored in its outline item (the defaults when there are none). Only OK
// stores them: 1 when the block was stored and the host was told
// (HostNotifyPropertyChange(outline, item, 1, 0, 0)); 0 when cancelled,
// for an object without item or dialog, a stored block that does not
// load (no dialog then), or a block the host did not take (nothing told).
LONG WINAPI IdePropEditor(HWND owner, HWND window);

// 1 when the item is a font-name, picture or directory box
// ("cFontNameListBox", "cFontNameComboBox", "cPictureListBox",
// "cPictureComboBox", "cDirListBox"), whose dialog the designer may offer
// on its own; else 0.
LONG WINAPI IdePropItemHasDialog(HOUTLINE outline, HITEM item);

#ifdef __cplusplus
}
#endif
