// Resolving the host class of a designer object from its outline item.
#include "hostclass.h"

namespace amb {
namespace {

struct ClassRenaming {
  const char* windowClass;
  const char* hostClass;
};

// The library's host-created window classes and the host classes the
// designer knows them by.
const ClassRenaming LibraryClasses[] = {
    {"AK:cCalendar", "cCalendar"},
    {"AK:cListViewDropDown", "cListViewDropDown"},
    {"AK:cListView", "cListView"},
    {"AK:cPalette", "cColorPalette"},
    {"AK:cComboCal", "cCalendarDropDown"},
    {"AK:cSplitter", "cSplitterWindow"},
    {"AK:cComboPal", "cColorPaletteDropDown"},
    {"AK:cSpinField", "cSpinField"},
};

// ASCII only: class names are plain identifiers, and the comparison must
// not depend on the thread's locale.
bool SameIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char ca = *a, cb = *b;
    if (ca >= 'a' && ca <= 'z') ca = char(ca - 'a' + 'A');
    if (cb >= 'a' && cb <= 'z') cb = char(cb - 'a' + 'A');
    if (ca != cb) return false;
    if (!ca) return true;
  }
}

// The attribute's text, cut to HostClassMax characters; "" when the item
// has no such attribute.
CString ReadAttribute(HOUTLINE outline, HITEM item, LONG attribute) {
  char text[HostClassMax + 1] = "";
  if (HostGetItemTypeText(outline, item, attribute, text, sizeof text) < 0) text[0] = 0;
  text[HostClassMax] = 0;
  return CString(text);
}

} // namespace

const char* HostClassOfWindowClass(const char* windowClass) {
  if (!windowClass) return nullptr;
  for (const ClassRenaming& c : LibraryClasses)
    if (SameIgnoringCase(windowClass, c.windowClass)) return c.hostClass;
  return nullptr;
}

CString HostClassOfItem(HOUTLINE outline, HITEM item) {
  if (!outline || !item) return CString();
  LONG type = HostItemType(outline, item);
  if (type == HOST_ITEM_SPLITTER) return CString("cSplitterWindow");
  if (type == HOST_ITEM_CUSTOM) {
    CString windowClass = ReadAttribute(outline, item, HOST_ATTR_CLASS);
    if (const char* hostClass = HostClassOfWindowClass(windowClass)) return CString(hostClass);
  }
  return ReadAttribute(outline, item, HOST_ATTR_HOSTCLASS);
}

CString HostClassOfWindow(HWND window) {
  if (!window || !IsWindow(window)) return CString();
  return HostClassOfItem(HostOutlineOfWindow(window), HostItemOfWindow(window));
}

} // namespace amb
