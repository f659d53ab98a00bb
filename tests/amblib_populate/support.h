// What the populate tests share: a form made by the test host whose list
// and combo boxes are outline boxes from their creation (as the host makes
// them), owner-drawn system boxes beside them, folder trees made on disk,
// and readers of what a box shows.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ambframe.h"
#include "amboutline.h"
#include "ambpopulate.h"
#include "ambutil.h"
#include "hostrt.h"

class CPicItemArray;

namespace poptest {

void pump();
// The text of a new host string, which is freed.
std::string take(HSTRING s);
std::string lower(std::string s);
std::string upper(std::string s);

// The library resource a picture of the box was loaded from ("" for none)
// and its load flags.
std::string pictureName(HPICTURE picture);
WORD pictureFlags(HPICTURE picture);
HBITMAP pictureImage(HPICTURE picture);

// Stores "AK:PicItems" for the item: the array's stored form, or bytes.
void storePicItems(HOUTLINE outline, HITEM item, CPicItemArray& items);
void storePicItemBytes(HOUTLINE outline, HITEM item, const std::vector<BYTE>& bytes);

// One entry as the box shows it.
struct Entry {
  std::string text;
  int level;           // -1 for a flat entry
  std::string picture;  // resource name of its picture
  std::string picture2;
  LONG value;
  bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Entry& e);
std::vector<Entry> entries(HWND box);
LONG count(HWND box);
// The current selection of a list or combo box.
LONG selection(HWND box);
// Field 6 of the box's record: indentation.
LONG indentOf(HWND box);
// The combo box's selection field is `height` high, as CB_SETITEMHEIGHT
// with index -1 makes it (Wine reads back 2 more than was set).
void expectSelectionFieldHeight(HWND combo, UINT height);
// The box's picture list ("AK:PicList"): its pictures, in order.
std::vector<HPICTURE> pictureList(HWND box);

// A form with an outline list box "lbBox", an outline combo box "cmbBox"
// (drop-down list) and a list box "lbPics", outline boxes from their
// creation; `systemList` and `systemCombo` are system boxes and
// `designerCombo` a box of the designer's class "ZQCtrlComboBox", created
// owner-drawn on the same form. Strings and the library's bitmaps are
// checked for leaks when the form goes.
class PopulateForm : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  HWND windowOf(const char* name) const;
  HITEM itemOf(const char* name) const;
  // Keeps the box's pictures to check that they go with the form.
  void watchPictures(HWND box);

  HOUTLINE outline_ = 0;
  HWND form = nullptr, list = nullptr, combo = nullptr, pics = nullptr;
  HWND systemList = nullptr, systemCombo = nullptr, designerCombo = nullptr;
  LONG stringsBefore = 0;
  std::vector<HBITMAP> watched;
};

// A folder tree under the temporary folder, removed at the end:
//   <base>\Programs\Accounts\{Beta, data\{x1, x2}, logs}
struct FolderTree {
  FolderTree();
  ~FolderTree();
  std::string base;  // ends in "\"
  std::string accounts() const { return base + "Programs\\Accounts"; }
};

// Sets AMB_TEST_NETWORK to the drive stand-in and the drive types it
// answers ("C5Z6"); restores the real ones when it goes.
class FakeDrives {
public:
  explicit FakeDrives(const char* types);
  ~FakeDrives();
};

} // namespace poptest
