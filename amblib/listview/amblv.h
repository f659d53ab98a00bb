// The header list box as application code (and the sample host) uses it:
// the exported functions. AmbLVGetListView takes the address the
// "AK:cListView" window announced with 0x6008, AmbLVCmbGetListView the one
// "AK:cListViewDropDown" announced; every other function takes the list
// view object they return (the drop-down list is one too). Arguments follow the fields of the
// list-view message each function sends (for AmbLVSetItem: mask, item,
// sub-item, text, image, value, as in LVITEM; for AmbLVGetColumn: format,
// width, text, as in LVCOLUMN). Texts come back as new host strings.
#pragma once
#include <windows.h>

#include "hostrt.h"

// The header is C as well (the distribution kit's check compiles it as C99).
#ifdef __cplusplus
class CDlgHeaderLB;
class CCmbHeaderLB;
class CHeaderListBox;
extern "C" {
#else
typedef struct CDlgHeaderLB CDlgHeaderLB;
typedef struct CCmbHeaderLB CCmbHeaderLB;
typedef struct CHeaderListBox CHeaderListBox;
#endif

CHeaderListBox* WINAPI AmbLVGetListView(CDlgHeaderLB* window);
CHeaderListBox* WINAPI AmbLVCmbGetListView(CCmbHeaderLB* combo);
LONG WINAPI AmbLVGetBkColor(CHeaderListBox* lv);
BOOL WINAPI AmbLVSetBkColor(CHeaderListBox* lv, COLORREF color);
LONG WINAPI AmbLVGetTextColor(CHeaderListBox* lv);
BOOL WINAPI AmbLVSetTextColor(CHeaderListBox* lv, COLORREF color);
LONG WINAPI AmbLVGetTextBkColor(CHeaderListBox* lv);
BOOL WINAPI AmbLVSetTextBkColor(CHeaderListBox* lv, COLORREF color);
LONG WINAPI AmbLVGetItemCount(CHeaderListBox* lv);
LONG WINAPI AmbLVGetNextItem(CHeaderListBox* lv, LONG start, LONG flags);
BOOL WINAPI AmbLVGetItemRect(CHeaderListBox* lv, LONG index, RECT* rect, LONG code);
BOOL WINAPI AmbLVSetItemPosition(CHeaderListBox* lv, LONG index, LONG x, LONG y);
BOOL WINAPI AmbLVGetItemPosition(CHeaderListBox* lv, LONG index, POINT* point);
LONG WINAPI AmbLVGetStringWidth(CHeaderListBox* lv, LPCSTR text);
BOOL WINAPI AmbLVGetColumn(CHeaderListBox* lv, LONG column, LONG* format, LONG* width, HSTRING* text);
BOOL WINAPI AmbLVSetColumn(CHeaderListBox* lv, LONG column, LONG mask, LPCSTR text, LONG format, LONG width);
BOOL WINAPI AmbLVGetViewRect(CHeaderListBox* lv, RECT* rect);
LONG WINAPI AmbLVGetTopIndex(CHeaderListBox* lv);
LONG WINAPI AmbLVGetCountPerPage(CHeaderListBox* lv);
BOOL WINAPI AmbLVGetOrigin(CHeaderListBox* lv, POINT* point);
LONG WINAPI AmbLVGetItemState(CHeaderListBox* lv, LONG index, LONG mask);
BOOL WINAPI AmbLVSetItemState(CHeaderListBox* lv, LONG index, LONG state, LONG mask);
BOOL WINAPI AmbLVGetItem(CHeaderListBox* lv, LONG index, LONG subItem, HSTRING* text, LONG* image, LONG* value);
BOOL WINAPI AmbLVSetItem(CHeaderListBox* lv, LONG mask, LONG index, LONG subItem, LPCSTR text, LONG image, LONG value);
LONG WINAPI AmbLVGetSelectedCount(CHeaderListBox* lv);
LONG WINAPI AmbLVInsertItem(CHeaderListBox* lv, LONG index, LPCSTR text, LONG image, LONG value);
BOOL WINAPI AmbLVDeleteItem(CHeaderListBox* lv, LONG index);
BOOL WINAPI AmbLVDeleteAllItems(CHeaderListBox* lv);
LONG WINAPI AmbLVFindItem(CHeaderListBox* lv, LONG start, LONG flags, LPCSTR text);
LONG WINAPI AmbLVHitTest(CHeaderListBox* lv, LONG x, LONG y, LONG* flags);
BOOL WINAPI AmbLVEnsureVisible(CHeaderListBox* lv, LONG index, BOOL partialOk);
BOOL WINAPI AmbLVScroll(CHeaderListBox* lv, LONG dx, LONG dy);
BOOL WINAPI AmbLVArrange(CHeaderListBox* lv, LONG code);
LONG WINAPI AmbLVGetStyle(CHeaderListBox* lv);
BOOL WINAPI AmbLVSetStyle(CHeaderListBox* lv, LONG style, BOOL set);
LONG WINAPI AmbLVGetSortColumn(CHeaderListBox* lv);
BOOL WINAPI AmbLVSetSortColumn(CHeaderListBox* lv, LONG column);
LONG WINAPI AmbLVGetSortOrder(CHeaderListBox* lv);
BOOL WINAPI AmbLVSetSortOrder(CHeaderListBox* lv, LONG order);
BOOL WINAPI AmbLVSortItems(CHeaderListBox* lv);

// Replaces every column: `count` titles (string array), widths and formats
// (number arrays, LVCFMT_), each read from its array's lower bound. FALSE,
// columns unchanged, for a negative count or one beyond an array.
BOOL WINAPI AmbLVColumnsAssign(CHeaderListBox* lv, HARRAY titles, HARRAY widths, HARRAY formats, LONG count);

// Pictures (AmbPicLoad handles) for the items' images: each is drawn into
// both image lists, the large icon size and 16 x 16, which stay in step.
// The new image's index (also written to *index), -1 on failure.
LONG WINAPI AmbLVImageAdd(CHeaderListBox* lv, LPVOID picture, LONG* index);
// Images in each list (0 before the first), -1 on failure.
LONG WINAPI AmbLVImageCountGet(CHeaderListBox* lv);
BOOL WINAPI AmbLVImageRemove(CHeaderListBox* lv, LONG index);
BOOL WINAPI AmbLVImageRemoveAll(CHeaderListBox* lv);
// Draws the picture in place of image `index`; *replaced receives that index.
BOOL WINAPI AmbLVImageReplace(CHeaderListBox* lv, LONG index, LPVOID picture, LONG* replaced);

#ifdef __cplusplus
}
#endif
