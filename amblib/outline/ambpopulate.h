/* Ready-made contents for list and combo boxes (amblib.dll): font families,
 * drives, a directory chain with the current directory's subdirectories,
 * the first level of a drive's folders, and the picture list stored at
 * design time. Each function makes the box an outline box of its own
 * style (create the box owner-drawn, or call AmbListSetStyle while it is
 * being created) with pictures from the library's own bitmaps. */
#pragma once
#include <windows.h>

#include "amboutline.h"
#include "hostrt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* which: 1 screen, 2 printer, 3 both. The number of font families; 0 on
 * failure; a negative count from AmbFontEnum as it came. */
LONG WINAPI AmbPopulateFontNames(HWND window, LONG which);
/* The number of drives; 0 on failure. The current drive is selected. */
LONG WINAPI AmbPopulateDrives(HWND window);
/* The chain "c:\", "folder", ..., "current" (selected) and the current
 * folder's subdirectories: the current folder's node; 0 on failure. An
 * empty path lists the current directory's subdirectories at the top
 * level and gives the root. */
HOUTLINENODE WINAPI AmbPopulateCommonDir(HWND box, LPCSTR path);
/* Makes the entry at index the current folder and lists its
 * subdirectories: the new current folder's path ending in "\"; the empty
 * string on failure (a box not filled by AmbPopulateCommonDir: unchanged). */
HSTRING WINAPI AmbSetCommonDir(HWND box, LONG index);
/* The path of the entry at index, ending in "\"; the empty string on
 * failure. */
HSTRING WINAPI AmbGetCommonDir(HWND box, LONG index);
/* The drive's root ("C:\") and its direct subdirectories: 1, or 0. */
LONG WINAPI AmbPopulateDirTree(HWND window, LPCSTR drive);
/* Fills `box` from the "AK:PicItems" property of `window`'s outline item:
 * non-zero, or 0 (a property that does not load: box unchanged). */
LONG WINAPI AmbPopulatePictureFromProperty(HWND window, HWND box);

#ifdef __cplusplus
}
#endif
