// Menus, the message box with the application's own buttons, and the
// window utilities of amblib.dll, as application code calls them.
#pragma once
#include <windows.h>

#include "hostrt.h"

// Sent by a window with a menu extension when an item it reports is chosen:
// wParam 0, lParam the item's identifier.
#define AKM_MenuSelect 0x6007

// AmbWinSetFlags flags.
#define WF_Required 0x1        // the field must hold a value
#define WF_NoClear 0x2         // skipped by AmbWinClearAllFields
#define WF_NoClearEdit 0x4     // skipped by AmbWinClearAllEditFlags
#define WF_PathDisplay 0x8     // a text set into it is shortened to fit
#define WF_ReadOnly 0x10       // clicks swallowed; fields made read-only
#define WF_NeedsRequired 0x10000  // enabled only while no required field is empty

// AmbMessageBox icon flags (or a picture handle of an icon or cursor).
#define MB_IconInformation 0x10000
#define MB_IconStop 0x20000
#define MB_IconQuestion 0x40000
#define MB_IconExclamation 0x80000

#ifdef __cplusplus
extern "C" {
#endif

// Menus. An item argument of 0 or more is a position, a negative one an
// identifier. Insert functions return the new (negative) identifier, 0 on
// failure.
HMENU WINAPI AmbMenuGetHandle(HWND window);
HMENU WINAPI AmbMenuGetSystemHandle(HWND window);
HMENU WINAPI AmbMenuGetPopupHandle(HMENU menu, LONG position);
LONG WINAPI AmbMenuGetCount(HMENU menu);
BOOL WINAPI AmbMenuCheck(HMENU menu, LONG item);
BOOL WINAPI AmbMenuUncheck(HMENU menu, LONG item);
BOOL WINAPI AmbMenuEnable(HMENU menu, LONG item);
BOOL WINAPI AmbMenuDisable(HMENU menu, LONG item);
BOOL WINAPI AmbMenuIsChecked(HMENU menu, LONG item);
BOOL WINAPI AmbMenuIsEnabled(HMENU menu, LONG item);
LONG WINAPI AmbMenuInsert(HWND window, HMENU menu, LONG position, LPCSTR text, WORD flags);
LONG WINAPI AmbMenuInsertFont(HWND window, HMENU menu, LONG position, HFONT font, LPCSTR text);
LONG WINAPI AmbMenuInsertPicture(HWND window, HMENU menu, LONG position, LPVOID picture1, LPVOID picture2,
                                 LPCSTR text);
BOOL WINAPI AmbMenuSetText(HWND window, HMENU menu, LONG item, LPCSTR text);
BOOL WINAPI AmbMenuSetFont(HWND window, HMENU menu, LONG item, HFONT font, LPCSTR text);
BOOL WINAPI AmbMenuSetPicture(HWND window, HMENU menu, LONG item, LPVOID picture1, LPVOID picture2, LPCSTR text);
HSTRING WINAPI AmbMenuGetText(HWND window, HMENU menu, LONG item);
BOOL WINAPI AmbMenuDelete(HWND window, HMENU menu, LONG item);

// The message box. A button handle with bit 0 set (handle + 1) in the
// array marks the default button.
LPVOID WINAPI AmbMessageLoadButton(LPCSTR text, LONG value);
LONG WINAPI AmbMessageFreeButton(LPVOID button);
LONG WINAPI AmbMessageSetBkgdColor(COLORREF color);
LONG WINAPI AmbMessageBox(LPCSTR text, LPCSTR caption, DWORD icon, HARRAY buttons, LONG count);

// Window utilities.
LONG WINAPI AmbWinSetFlags(HWND window, DWORD flags, BOOL on);
DWORD WINAPI AmbWinGetFlags(HWND window);
HWND WINAPI AmbWinIsRequiredFieldNull(HWND form);
LONG WINAPI AmbWinClearAllFields(HWND form);
LONG WINAPI AmbWinClearAllEditFlags(HWND form);
LONG WINAPI AmbWinEnumProps(HWND window, HARRAY names, HARRAY values);
LONG WINAPI AmbWinGetProp(HWND window, LPCSTR name);
BOOL WINAPI AmbWinSetProp(HWND window, LPCSTR name, LONG value);
BOOL WINAPI AmbWinRemoveProp(HWND window, LPCSTR name);
HWND WINAPI AmbWinGetHandle(HWND form, LPCSTR text, DWORD type);
HSTRING WINAPI AmbWinGetText(HWND window);
LONG WINAPI AmbWinGetStyle(HWND window);
BOOL WINAPI AmbWinSetStyle(HWND window, DWORD bits, BOOL on);
BOOL WINAPI AmbWinMove(HWND window, LONG x, LONG y, LONG width, LONG height);
LONG WINAPI AmbWinSetSelect(HWND window, LONG start, LONG end);
BOOL WINAPI AmbWinSetTabOrder(HWND window, HWND after);
BOOL WINAPI AmbWinIsWindow(HWND window);
BOOL WINAPI AmbWinIsChild(HWND parent, HWND window);
BOOL WINAPI AmbWinIsMaximized(HWND window);
BOOL WINAPI AmbWinIsMinimized(HWND window);
BOOL WINAPI AmbWinIsRestored(HWND window);
BOOL WINAPI AmbWinShow(HWND window, LONG mode);
// Modifier codes: 1 Shift, 2 Ctrl, 3 Shift+Ctrl, 4 Alt, 5 Shift+Alt,
// 6 Ctrl+Alt, 7 all three; any other code: whatever the modifiers.
HLOCAL WINAPI AmbWinLoadAccelerator(HWND window, UINT message, LONG modifiers, WORD key, LPARAM lParam);
LONG WINAPI AmbWinFreeAccelerator(HLOCAL accelerator);
// Modes: 1 begin a wait, 0 end one, 2 wait cursor, 3 back to the previous
// cursor, 4 capture the mouse, 5 release it. Always the wait cursor.
HCURSOR WINAPI AmbWaitCursor(LONG mode);
LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);

#ifdef __cplusplus
}
#endif
