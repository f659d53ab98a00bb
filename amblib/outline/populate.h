// What the populate functions share: host arrays and strings that free
// themselves, the boxes' picture slots, emptying a box, and loading a
// folder's subdirectories as children of an entry.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "amboutline.h"
#include "hostrt.h"

namespace outline {

// A host array made here and freed on every path.
class OwnedArray {
public:
  explicit OwnedArray(LONG type) : a_(HostArrayCreate(type, 1)) {}
  ~OwnedArray() { if (a_) HostArrayFree(a_); }
  OwnedArray(const OwnedArray&) = delete;
  OwnedArray& operator=(const OwnedArray&) = delete;
  HARRAY get() const { return a_; }
  explicit operator bool() const { return a_ != 0; }

private:
  HARRAY a_;
};

// The text of a new host string, which is freed ("" for none).
std::string takeHostString(HSTRING s);
// The string element at index ("" for none), lent by the array.
const char* stringAt(HARRAY array, LONG index);

// The pictures of a box's slots, by resource name of the library's own
// bitmaps in slot order. A box without a picture list gets one holding
// exactly these, loaded with flags 0x8201 (freed with the box); a list
// already there gives its first entries unchanged, and one shorter than
// the set gets the missing slots loaded and appended. False, the box
// unchanged, when a picture cannot be loaded.
using Slots = std::vector<HPICTURE>;
bool pictureSlots(HWND box, std::initializer_list<const char*> names, Slots& slots);

// Removes every entry (HostListClear) and frees the outline records left
// under the root (entries hidden or collapsed away). False when the
// window is no list or combo box.
bool emptyBox(HWND box);

// Loads the subdirectories that `pattern` finds, sorted as strings, as
// children of `parent` with the two pictures, values and flags 0. True
// when every one was loaded (also when there are none); false when
// loading stopped short (whatever the reason).
bool loadSubdirectories(HWND box, HOUTLINENODE parent, HPICTURE picture, HPICTURE picture2,
                        const std::string& pattern);

} // namespace outline
