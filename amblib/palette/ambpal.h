// The colour palette and the palette combo box as application code (and
// the sample host) uses them: the exported functions. The first argument
// is the address the control announced with 0x6008. Areas: 0 main colours,
// 1 recent colours (AmbPalFocus...: 0 main, 1 menu, 2 recent).
#pragma once
#include <windows.h>

#include "hostrt.h"

// The header is C as well (the distribution kit's check compiles it as C99).
#ifdef __cplusplus
class CColorPalette;
class CComboPal;
extern "C" {
#else
typedef struct CColorPalette CColorPalette;
typedef struct CComboPal CComboPal;
#endif

LONG WINAPI AmbPalColorGet(CColorPalette* palette, LONG role);
LONG WINAPI AmbPalColorSet(CColorPalette* palette, LONG role, COLORREF color);
LONG WINAPI AmbPalColorMainSet(CColorPalette* palette, LONG index, COLORREF color);
LONG WINAPI AmbPalColorMainSetAll(CColorPalette* palette, HARRAY numbers);
LONG WINAPI AmbPalColorPaletteGet(CColorPalette* palette, LONG area, LONG index);
LONG WINAPI AmbPalColorPaletteGetAll(CColorPalette* palette, LONG area, HARRAY numbers);
BOOL WINAPI AmbPalFocusGet(CColorPalette* palette, LONG* area, LONG* index);
BOOL WINAPI AmbPalFocusSet(CColorPalette* palette, LONG area, LONG index);
LONG WINAPI AmbPalMenuAdd(CColorPalette* palette, LPCSTR text, WORD id);
BOOL WINAPI AmbPalMenuClear(CColorPalette* palette);
BOOL WINAPI AmbPalMenuGet(CColorPalette* palette, LONG index, HSTRING* text, WORD* id);
LONG WINAPI AmbPalMenuGetAll(CColorPalette* palette, HARRAY strings, HARRAY numbers);
BOOL WINAPI AmbPalMenuInsert(CColorPalette* palette, LONG index, LPCSTR text, WORD id);
BOOL WINAPI AmbPalMenuRemove(CColorPalette* palette, LONG index);
BOOL WINAPI AmbPalMenuSet(CColorPalette* palette, LONG index, LPCSTR text, WORD id);
LONG WINAPI AmbPalMenuSetAll(CColorPalette* palette, HARRAY strings, HARRAY numbers);
BOOL WINAPI AmbPalMRUClear(CColorPalette* palette);
LONG WINAPI AmbPalMRUMaxGet(CColorPalette* palette);
LONG WINAPI AmbPalMRUMaxSet(CColorPalette* palette, LONG maximum);
LONG WINAPI AmbPalStyleGet(CColorPalette* palette);
LONG WINAPI AmbPalStyleSet(CColorPalette* palette, LONG mask, BOOL on);

// The combo's drop-down palette (usable with every function above); 0 when
// it has none (no failure text then).
CColorPalette* WINAPI AmbPalCmbPaletteGet(CComboPal* combo);
LONG WINAPI AmbPalCmbStyleGet(CComboPal* combo);
LONG WINAPI AmbPalCmbStyleSet(CComboPal* combo, LONG mask, BOOL on);
#ifdef __cplusplus
} // extern "C"
#endif
