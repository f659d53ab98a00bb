// The outline list box functions of amblib.dll as application code calls
// them. A box becomes an outline box with AmbListSetStyle, best while it is
// being created (pass the creation structure); entries are then added with
// the AmbListAdd…/AmbListInsert… families and addressed by index or, for
// outline entries, by node (an item handle, OutlineNode*).
#pragma once
#include <windows.h>

#include "hostrt.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef LPVOID HOUTLINENODE;  // an outline entry's node; 0 = none
typedef LPVOID HPICTURE;      // AmbPicLoad's picture handle

BOOL WINAPI AmbListSetStyle(HWND window, DWORD style, CREATESTRUCTA* creation);
DWORD WINAPI AmbListGetStyle(HWND window);

LONG WINAPI AmbListGetFlags(HWND window, LONG index);
LONG WINAPI AmbListSetFlags(HWND window, LONG index, DWORD flags, BOOL set);
LONG WINAPI AmbListGetColor(HWND window, LONG index);
LONG WINAPI AmbListSetColor(HWND window, LONG index, COLORREF color);
LONG WINAPI AmbListDisableItem(HWND window, LONG index, COLORREF color);
LONG WINAPI AmbListEnableItem(HWND window, LONG index, COLORREF color);
LONG WINAPI AmbListGetValue(HWND window, LONG index);
LONG WINAPI AmbListSetValue(HWND window, LONG index, LONG value);
LONG WINAPI AmbListFindValue(HWND window, LONG start, LONG value);
LONG WINAPI AmbListFindString(HWND window, LONG start, LPCSTR text);
HSTRING WINAPI AmbListGetText(HWND window, LONG index);
BOOL WINAPI AmbListSetText(HWND window, LONG index, LPCSTR text);
HFONT WINAPI AmbListGetFont(HWND window, LONG index);
BOOL WINAPI AmbListSetFont(HWND window, LONG index, HFONT font);
BOOL WINAPI AmbListGetPicture(HWND window, LONG index, HPICTURE* picture, HPICTURE* picture2);
BOOL WINAPI AmbListSetPicture(HWND window, LONG index, HPICTURE picture, HPICTURE picture2);
HOUTLINENODE WINAPI AmbListGetItemHandle(HWND window, LONG index);
LONG WINAPI AmbListGetFocusIndex(HWND window);
LONG WINAPI AmbListSetFocusIndex(HWND window, LONG index);
LONG WINAPI AmbListClearSelection(HWND window);
LONG WINAPI AmbListDeleteSelected(HWND window);
BOOL WINAPI AmbListIsMultiSelect(HWND window);
LONG WINAPI AmbListGetDropdownState(HWND window);
LONG WINAPI AmbListSetDropdownState(HWND window, BOOL state);
BOOL WINAPI AmbListScroll(HWND window, LONG topIndex);
LONG WINAPI AmbListGetVisibleRange(HWND window, LONG* first, LONG* last);
LONG WINAPI AmbListGetIndexFromPoint(HWND window, LONG x, LONG y);
LONG WINAPI AmbListSetScrollWidth(HWND window, LONG index);
BOOL WINAPI AmbListSetIndent(HWND window, LONG indent);
BOOL WINAPI AmbListSetOutlineRedraw(HWND window, LONG flag);
LONG WINAPI AmbListArrayPopulate(HWND window, HARRAY texts);
LONG WINAPI AmbListArrayPopulateValue(HWND window, HARRAY texts, HARRAY values);

LONG WINAPI AmbListAddColor(HWND window, LPCSTR text, COLORREF color);
LONG WINAPI AmbListInsertColor(HWND window, LONG index, LPCSTR text, COLORREF color);
LONG WINAPI AmbListAddColorValue(HWND window, LPCSTR text, COLORREF color, LONG value);
LONG WINAPI AmbListInsertColorValue(HWND window, LONG index, LPCSTR text, COLORREF color, LONG value);
LONG WINAPI AmbListAddFont(HWND window, LPCSTR text, HFONT font);
LONG WINAPI AmbListInsertFont(HWND window, LONG index, LPCSTR text, HFONT font);
LONG WINAPI AmbListAddFontValue(HWND window, LPCSTR text, HFONT font, LONG value);
LONG WINAPI AmbListInsertFontValue(HWND window, LONG index, LPCSTR text, HFONT font, LONG value);
LONG WINAPI AmbListAddPicture(HWND window, LPCSTR text, HPICTURE picture, HPICTURE picture2);
LONG WINAPI AmbListInsertPicture(HWND window, LONG index, LPCSTR text, HPICTURE picture, HPICTURE picture2);
LONG WINAPI AmbListAddPictureValue(HWND window, LPCSTR text, HPICTURE picture, HPICTURE picture2, LONG value);
LONG WINAPI AmbListInsertPictureValue(HWND window, LONG index, LPCSTR text, HPICTURE picture, HPICTURE picture2,
                                      LONG value);
LONG WINAPI AmbListAddValue(HWND window, LPCSTR text, LONG value);
LONG WINAPI AmbListInsertValue(HWND window, LONG index, LPCSTR text, LONG value);

HOUTLINENODE WINAPI AmbListGetRoot(HWND window);
LONG WINAPI AmbListGetItemIndex(HOUTLINENODE node);
LONG WINAPI AmbListGetLevel(HOUTLINENODE node);
HOUTLINENODE WINAPI AmbListGetParent(HOUTLINENODE node);
HOUTLINENODE WINAPI AmbListGetNextSibling(HOUTLINENODE node);
HOUTLINENODE WINAPI AmbListGetPrevSibling(HOUTLINENODE node);
HSTRING WINAPI AmbListGetItemText(HOUTLINENODE node);
LONG WINAPI AmbListGetItemValue(HOUTLINENODE node);
BOOL WINAPI AmbListSetItemValue(HOUTLINENODE node, LONG value);
LONG WINAPI AmbListGetItemColor(HOUTLINENODE node);
HFONT WINAPI AmbListGetItemFont(HOUTLINENODE node);
LONG WINAPI AmbListGetItemFlags(HOUTLINENODE node);
BOOL WINAPI AmbListGetItemPicture(HOUTLINENODE node, HPICTURE* picture, HPICTURE* picture2);
LONG WINAPI AmbListGetItemData(HOUTLINENODE node, HSTRING* text, LONG* value, LONG* flags);
BOOL WINAPI AmbListSetItemColor(HOUTLINENODE node, COLORREF color);
BOOL WINAPI AmbListSetItemFont(HOUTLINENODE node, HFONT font);
BOOL WINAPI AmbListSetItemPicture(HOUTLINENODE node, HPICTURE picture, HPICTURE picture2);
BOOL WINAPI AmbListSetItemText(HOUTLINENODE node, LPCSTR text);
// Flag requests by node (hide, delete, select, expand, collapse, un-hide),
// then the flags set or cleared: 1, or 0 for a node that is not live.
LONG WINAPI AmbListSetItemFlags(HOUTLINENODE node, DWORD flags, BOOL set);
BOOL WINAPI AmbListSetItemData(HWND window, HOUTLINENODE node, LPCSTR text, LONG value, DWORD flags);
HOUTLINENODE WINAPI AmbListFindItemValue(HOUTLINENODE node, LONG value);

// Building and showing the tree.
HOUTLINENODE WINAPI AmbListLoadChild(HWND window, HOUTLINENODE parent, HPICTURE picture, HPICTURE picture2,
                                     LPCSTR text, LONG value, DWORD flags);
HOUTLINENODE WINAPI AmbListLoadSibling(HWND window, HOUTLINENODE sibling, HPICTURE picture, HPICTURE picture2,
                                       LPCSTR text, LONG value, DWORD flags);
// One child per element of three arrays of equal size: the count; -87
// for arrays of different sizes, -8 when a child cannot be made.
LONG WINAPI AmbListLoadChildren(HWND window, HOUTLINENODE parent, HPICTURE picture, HPICTURE picture2,
                                HARRAY texts, HARRAY values, HARRAY flags);
BOOL WINAPI AmbListShowOutline(HWND window, LONG level);
LONG WINAPI AmbListExpand(HWND window, LONG index);
// Expands the entry (-1: the root) and every node below it: the number of
// entries inserted.
LONG WINAPI AmbListExpandDescendents(HWND window, LONG index);
BOOL WINAPI AmbListCollapse(HWND window, LONG index);
// Child or descendant (pre-order) node handles as numbers from index 0.
LONG WINAPI AmbListEnumChildren(HOUTLINENODE node, HARRAY array);
LONG WINAPI AmbListEnumDescendents(HOUTLINENODE node, HARRAY array);

// Changing the tree's shape (by index unless a node is passed).
// Before the previous or after the next sibling, with the listed
// descendants; FALSE without that sibling.
BOOL WINAPI AmbListMoveUp(HWND window, LONG index);
BOOL WINAPI AmbListMoveDown(HWND window, LONG index);
// One level up, as the parent's next sibling (a parent left childless gets
// the pictures); one level down, as the previous sibling's last child (it
// gets the pictures). 1, or 0 when refused.
LONG WINAPI AmbListPromote(HWND window, LONG index, HPICTURE picture, HPICTURE picture2);
LONG WINAPI AmbListDemote(HWND window, LONG index, HPICTURE picture, HPICTURE picture2);
// Deletes the entry with its whole subtree; deletes the subtree only.
BOOL WINAPI AmbListDeleteChild(HWND window, LONG index);
BOOL WINAPI AmbListDeleteDescendents(HWND window, LONG index);
// Frees a node with its subtree (listed entries leave the list first; the
// root empties the box); frees the subtree only.
BOOL WINAPI AmbListFreeChild(HOUTLINENODE node);
BOOL WINAPI AmbListFreeDescendents(HOUTLINENODE node);
// Moves an entry with its subtree within a list box or into another of
// the same parent: options 1 as the target's last child, 2 as its next
// sibling. 1, or 0 (nothing changed).
LONG WINAPI AmbListDragDrop(HWND source, LONG sourceIndex, HWND target, LONG targetIndex, LONG options);

// The whole outline, with its pictures, fonts and layout, into a string
// variable: 0, -87 for a window that is not an outline box or no variable,
// -8 when memory is short.
LONG WINAPI AmbListSaveOutline(HWND window, HSTRING* stream);
// Replaces the box's outline by a saved one and shows it: the root, or 0
// (the box unchanged) for a malformed stream or a window that is not an
// outline box.
HOUTLINENODE WINAPI AmbListLoadOutline(HWND window, HSTRING stream);
// Replaces the box's outline by the lines of an indented text file (not yet
// shown); a picture argument of 0 takes the library's own plus or minus
// bitmap. The root, or 0 (the box unchanged) for a missing or too large file.
HOUTLINENODE WINAPI AmbListLoadOutlineFile(HWND window, LPCSTR fileName, HPICTURE plus, HPICTURE plusSelected,
                                          HPICTURE minus, HPICTURE minusSelected);

#ifdef __cplusplus
}
#endif
