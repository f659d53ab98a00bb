// IdePropNotify and IdePropNotifyParent: the designer reports created and
// changed objects, and objects set up inside their parent.
#include "ambide.h"
#include "hostclass.h"
#include "ideguard.h"
#include "library.h"
#include "notify.h"
#include "splitter.h"

namespace amb {
namespace {

constexpr UINT RefitListView = 0x600A;

// The design options of a splitter bar, in the order the designer takes
// them.
const LONG SplitterDesignOptions[] = {0x178, 0x11E, 0x177, 0xE8, 0x17E, 0x17F, 0x180, 0x17C,
                                      0x17D, 0x17A, 0x17B, 0x6B,  0x6E,  0x68,  0xD8,  0x21};

// The pane size attributes the designer shows for a splitter bar.
constexpr LONG HorizontalPaneAttribute = 0xE5;
constexpr LONG VerticalPaneAttribute = 0xEB;

bool IsLibraryBoxClass(const CString& hostClass) {
  CString same;
  return !hostClass.IsEmpty() && HostClassNames().Lookup(hostClass, same);
}

// ---- IdePropNotify's events ------------------------------------------------------

void OnCreated(const DesignObject& object) {
  if (ApplyStoredSettings(object, DesignEvent::Created)) return;
  FillWithSamples(object);
}

void OnChanged(const DesignObject& object) { ApplyStoredSettings(object, DesignEvent::Changed); }

void OnDesignOptions(const DesignObject& object) {
  if (IsLibraryBoxClass(object.hostClass)) HostItemDesignOption(object.outline, object.item, 1);
  if (object.hostClass == "cSplitterWindow")
    for (LONG option : SplitterDesignOptions) HostItemDesignOption(object.outline, object.item, option);
}

LONG Notify(HWND window, LONG event) {
  if (event != IDE_EVENT_CREATED && event != IDE_EVENT_CHANGED && event != IDE_EVENT_DESIGN_OPTIONS) return 1;
  DesignObject object{window, 0, 0, CString()};
  if (window && IsWindow(window)) {
    object.outline = HostOutlineOfWindow(window);
    object.item = HostItemOfWindow(window);
  }
  if (!object.item) return 0;
  object.hostClass = HostClassOfItem(object.outline, object.item);
  switch (event) {
  case IDE_EVENT_CREATED: OnCreated(object); break;
  case IDE_EVENT_CHANGED: OnChanged(object); break;
  case IDE_EVENT_DESIGN_OPTIONS: OnDesignOptions(object); break;
  }
  return 1;
}

// ---- IdePropNotifyParent's events ---------------------------------------------------

// Events 5 and 6 for a splitter bar: its stored settings again, with
// redraw (a bar without a block keeps its own); event 6 also gives the
// designer its pane's size attribute.
void SplitterSetUp(HWND bar, LONG event) {
  ::CSplitter* splitter = LiveControlOf<::CSplitter>(bar);
  HITEM item = HostItemOfWindow(bar);
  if (!splitter || !item) return;
  ReapplySplitterBlock(bar);
  if (event != 6) return;
  HOUTLINE outline = HostOutlineOfWindow(bar);
  if (splitter->Orientation() == 0)
    HostSetItemTypeText(outline, item, HorizontalPaneAttribute, "0.063\"", -1);
  else
    HostSetItemTypeText(outline, item, VerticalPaneAttribute, "0.075\"", -1);
}

void NotifyParent(HWND parent, HWND child, LONG event) {
  if (!child || !IsWindow(child)) return;
  bool splitter = HostClassOfWindow(child) == "cSplitterWindow";
  if (event == 4 && !splitter) {
    if (parent && IsWindow(parent)) SendMessageA(parent, RefitListView, 0, 0);
  } else if ((event == 5 || event == 6) && splitter) {
    SplitterSetUp(child, event);
  }
}

} // namespace
} // namespace amb

extern "C" LONG WINAPI IdePropNotify(HWND window, DWORD, LONG event) {
  return amb::IdeGuarded(LONG(0), [&] { return amb::Notify(window, event); });
}

extern "C" void WINAPI IdePropNotifyParent(HWND parent, HWND child, LONG event) {
  amb::IdeGuarded(0, [&] {
    amb::NotifyParent(parent, child, event);
    return 0;
  });
}
