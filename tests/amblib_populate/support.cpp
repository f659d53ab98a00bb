/*
 * Shared fixture and helpers for the populate tests. PopulateForm builds a host form from outline
 * text, and a create callback turns its list and combo boxes into outline boxes while they are
 * being created; three system-class boxes are added beside them. Helpers read entries, selection,
 * heights and picture lists back through host and library calls. TearDown destroys the form and
 * then checks that every watched bitmap is gone and that the count of live host strings is back to
 * where it started. FolderTree builds a temporary folder tree for as long as it lives, and
 * FakeDrives sets two environment variables for as long as it lives.
 */
#include "support.h"

#include <algorithm>
#include <cctype>

#include "picitems.h"
#include "picture.h"

namespace poptest {

namespace {

// Indentation nests the items: the three boxes are children of frmPop. lbPics is the item whose
// "AK:PicItems" property the picture tests store.
const char* const kForm = R"(Form frmPop
  @rect = 0 0 640 420
  ListBox lbBox
    @rect = 10 10 200 200
  ComboBox cmbBox
    @rect = 220 10 200 200
  ListBox lbPics
    @rect = 10 220 200 150
)";

// Runs during HostCreateWindow for each window. A combo box's low four style bits are replaced
// with CBS_DROPDOWNLIST, and list and combo boxes get style 0x1 with the creation struct still
// open to change.
void HOSTAPI onCreate(HWND w, CREATESTRUCTA* cs, HOUTLINE, HITEM, LPVOID) {
  DWORD type = HostGetObjectType(w);
  if (type == HOST_OBJ_COMBOBOX) cs->style = (cs->style & ~0xF) | CBS_DROPDOWNLIST;
  if (type == HOST_OBJ_LISTBOX || type == HOST_OBJ_COMBOBOX) AmbListSetStyle(w, 0x1, cs);
}

// All system boxes sit at y 220 with size 190 x 150; `id` becomes their control ID.
HWND systemBox(HWND form, const char* cls, DWORD style, int x, int id) {
  return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, x, 220, 190, 150, form,
                         HMENU(INT_PTR(id)), GetModuleHandleA(nullptr), nullptr);
}

// Set by designerComboClass before any window of that class exists; designerComboProc forwards
// every message to it unchanged.
WNDPROC g_systemCombo;
LRESULT CALLBACK designerComboProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  return CallWindowProcA(g_systemCombo, w, m, wp, lp);
}

// The designer's combo box class: a superclass of the system's.
const char* designerComboClass() {
  // Registers the class at most once per process. A failed registration leaves `registered` false,
  // so the next call tries again; the class name is returned either way.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    GetClassInfoA(nullptr, "ComboBox", &wc);
    g_systemCombo = wc.lpfnWndProc;
    wc.lpfnWndProc = designerComboProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZQCtrlComboBox";
    registered = RegisterClassA(&wc) != 0;
  }
  return "ZQCtrlComboBox";
}

// Deletes files and recurses into subfolders, then removes the folder itself. "." and ".." are
// skipped so the walk never re-enters the same folder or its parent.
void removeTree(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(dir + "\\" + name);
      else DeleteFileA((dir + "\\" + name).c_str());
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryA(dir.c_str());
}

} // namespace

// Drains the queue without waiting, so messages posted by showing or destroying windows are
// handled before the checks run.
void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// A null handle gives "<null>" so it stays distinct from an empty string. The string is freed here
// so the live-string count balances.
std::string take(HSTRING s) {
  if (!s) return "<null>";
  std::string text = HostStrLock(s, nullptr);
  HostStrFree(s);
  return text;
}

// The cast to BYTE keeps characters above 127 out of the negative range before tolower and
// toupper.
std::string lower(std::string s) {
  for (char& c : s) c = char(tolower(BYTE(c)));
  return s;
}

std::string upper(std::string s) {
  for (char& c : s) c = char(toupper(BYTE(c)));
  return s;
}

// Each helper treats a null picture as empty: "", 0 or nullptr.
std::string pictureName(HPICTURE p) { return p ? static_cast<amb::CPicture*>(p)->resourceName.c_str() : ""; }
WORD pictureFlags(HPICTURE p) { return p ? static_cast<amb::CPicture*>(p)->loadFlags : 0; }
HBITMAP pictureImage(HPICTURE p) { return p ? static_cast<amb::CPicture*>(p)->image : nullptr; }

// A zero byte is appended before the block is stored as "AK:PicItems" with its size.
void storePicItemBytes(HOUTLINE outline, HITEM item, const std::vector<BYTE>& bytes) {
  std::vector<BYTE> block = bytes;
  block.push_back(0);
  ASSERT_TRUE(HostSetStrProperty(outline, item, "AK:PicItems", block.data(), WORD(block.size())));
}

// Close flushes the archive into the memory file before its bytes are copied out.
void storePicItems(HOUTLINE outline, HITEM item, CPicItemArray& items) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  items.Serialize(ar);
  ar.Close();
  storePicItemBytes(outline, item, std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength()));
}

std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << "{\"" << e.text << "\", " << e.level << ", " << e.picture << "/" << e.picture2 << ", " << e.value
            << "}";
}

LONG count(HWND box) { return HostListCount(box); }

std::vector<Entry> entries(HWND box) {
  std::vector<Entry> all;
  for (LONG i = 0; i < count(box); ++i) {
    HPICTURE p = nullptr, p2 = nullptr;
    AmbListGetPicture(box, i, &p, &p2);
    HOUTLINENODE node = AmbListGetItemHandle(box, i);
    all.push_back({take(AmbListGetText(box, i)), node ? int(AmbListGetLevel(node)) : -1, pictureName(p),
                   pictureName(p2), AmbListGetValue(box, i)});
  }
  return all;
}

// A combo box is recognised by its host type or, without regard to case, by the class names
// "combobox" and "ZQCtrlComboBox"; the matching CURSEL message is then sent, and -1 means nothing
// is selected.
LONG selection(HWND box) {
  char cls[32] = "";
  GetClassNameA(box, cls, sizeof cls);
  bool combo = HostGetObjectType(box) == HOST_OBJ_COMBOBOX || !lstrcmpiA(cls, "combobox") ||
               !lstrcmpiA(cls, "ZQCtrlComboBox");
  return LONG(SendMessageA(box, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

// Reads the sixth LONG of the block under "AK:ChildLbx". A box without that property gives -1.
LONG indentOf(HWND box) {
  HLOCAL block = HLOCAL(GetPropA(box, "AK:ChildLbx"));
  if (!block) return -1;
  auto* fields = static_cast<LONG*>(LocalLock(block));
  LONG indent = fields[5];
  LocalUnlock(block);
  return indent;
}

// Sets the selection field (index -1) to `height` and expects the reading not to change, so the
// check passes only if the field already had that height. The new height stays set either way.
void expectSelectionFieldHeight(HWND combo, UINT height) {
  LRESULT now = SendMessageA(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0);
  SendMessageA(combo, CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(height));
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0), now) << "selection field not " << height << " high";
}

// An absent "AK:PicList" gives an empty vector.
std::vector<HPICTURE> pictureList(HWND box) {
  std::vector<HPICTURE> all;
  if (auto* list = static_cast<CObArray*>(GetPropA(box, "AK:PicList")))
    for (int i = 0; i < list->GetSize(); ++i) all.push_back(list->GetAt(i));
  return all;
}

// Live strings are counted before anything is created. The callback is cleared right after the
// form exists, so later host windows are made unchanged.
void PopulateForm::SetUp() {
  stringsBefore = HostTestLiveStrings();
  outline_ = HostOutlineFromText(kForm, nullptr);
  ASSERT_NE(outline_, 0u);
  HostSetCreateCallback(onCreate, nullptr);
  form = HostCreateWindow(outline_, HostFindItem(outline_, 0, "frmPop"), nullptr, HOST_CREATE_RUNTIME, 0);
  HostSetCreateCallback(nullptr, nullptr);
  ASSERT_NE(form, nullptr);
  list = windowOf("lbBox");
  combo = windowOf("cmbBox");
  pics = windowOf("lbPics");
  systemList = systemBox(form, "ListBox", LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, 220, 301);
  systemCombo = systemBox(form, "ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE, 420, 302);
  designerCombo = systemBox(form, designerComboClass(), CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE, 420, 303);
  ShowWindow(form, SW_SHOW);
  pump();
}

HWND PopulateForm::windowOf(const char* name) const { return HostWindowOfItem(outline_, itemOf(name)); }
HITEM PopulateForm::itemOf(const char* name) const { return HostFindItem(outline_, 0, name); }

// Only pictures flagged 0x8000 are watched; the tests treat these as owned by the box.
void PopulateForm::watchPictures(HWND box) {
  for (HPICTURE p : pictureList(box))
    if (pictureFlags(p) & 0x8000) watched.push_back(pictureImage(p));
}

// The form is destroyed and messages pumped before the outline is released; only after that do the
// bitmap and string checks run.
void PopulateForm::TearDown() {
  if (form) DestroyWindow(form);
  pump();
  HostReleaseApp(outline_);
  for (HBITMAP image : watched) EXPECT_EQ(GetObjectType(image), 0u) << "a picture outlived its box";
  EXPECT_EQ(HostTestLiveStrings(), stringsBefore) << "host strings left";
}

// `base` ends with a backslash, and "" creates it. Parents come before children in the list
// because CreateDirectoryA creates only the last folder of a path.
FolderTree::FolderTree() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  base = std::string(temp) + "ambpop" + std::to_string(GetCurrentProcessId()) + "\\";
  for (const char* dir : {"", "Programs", "Programs\\Accounts", "Programs\\Accounts\\logs",
                          "Programs\\Accounts\\data", "Programs\\Accounts\\Beta", "Programs\\Accounts\\data\\x2",
                          "Programs\\Accounts\\data\\x1"})
    CreateDirectoryA((base + dir).c_str(), nullptr);
  // A file is no folder: never listed.
  HANDLE f = CreateFileA((accounts() + "\\file.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(f);
}

// Drops the trailing backslash before removing the tree.
FolderTree::~FolderTree() { removeTree(base.substr(0, base.size() - 1)); }

FakeDrives::FakeDrives(const char* types) {
  SetEnvironmentVariableA("AMB_TEST_NETWORK", "fakedrives.dll");
  SetEnvironmentVariableA("AMB_TEST_DRIVE_TYPES", types);
}

// Passing nullptr deletes each variable rather than emptying it.
FakeDrives::~FakeDrives() {
  SetEnvironmentVariableA("AMB_TEST_NETWORK", nullptr);
  SetEnvironmentVariableA("AMB_TEST_DRIVE_TYPES", nullptr);
}

} // namespace poptest
