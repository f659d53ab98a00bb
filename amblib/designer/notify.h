// The design-time display: what the designer's events do to an object's
// window (notify.cpp dispatches, notifyapply.cpp applies stored settings,
// notifysamples.cpp fills boxes with sample contents).
#pragma once
#include <windows.h>

#include "frame.h"
#include "fwcore.h"
#include "fwwnd.h"
#include "hostrt.h"

namespace amb {

// The framework object of `window` when it is a live object of the kind T
// (the family type it lists itself under), else nullptr: the outline names
// a class, but the window the designer passes may be anything.
template <class T> T* LiveControlOf(HWND window) {
  if (!window || !IsWindow(window)) return nullptr;
  T* object = dynamic_cast<T*>(CWnd::FromHandlePermanent(window));
  return object && live::is(object, live::kindOf<T>()) ? object : nullptr;
}

// Where a design-time object's settings come from.
struct DesignObject {
  HWND window;
  HOUTLINE outline;
  HITEM item;
  CString hostClass;
};

enum class DesignEvent { Created, Changed };

// A control with a property dialog reads its stored settings and shows
// them (the setter of its family). False when the class has no dialog;
// true when it has, whether or not anything was applied (a window that is
// not the named kind, or a block that does not load, is left alone).
bool ApplyStoredSettings(const DesignObject& object, DesignEvent event);

// A box of the library's other host classes gets sample contents. False
// when the class is none of them.
bool FillWithSamples(const DesignObject& object);
// The sample pictures of a picture box (also shown while the box has no
// picture entries of its own).
void FillPictureSamples(HWND box);
// A combo box shows its first entry in its selection field (a list box
// keeps no selection).
void ShowFirstEntry(HWND box);

} // namespace amb
