// The populate functions when the library runs out of memory at any point:
// through amblib_pprobe.dll (the library's code once more, whose
// allocations the test makes fail one at a time). Every run either fills
// the box completely or gives the failure value, never a box filled in
// part reported as filled; host strings and the library's allocations all
// come back.
#include "support.h"

#include <functional>

#include "picitems.h"

namespace poptest {
namespace {

// amblib_pprobe.dll, loaded once for the program.
struct Probe {
  HMODULE module = LoadLibraryA("amblib_pprobe.dll");
  template <class F> F get(const char* name) const {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
  void(WINAPI* failAllocations)(LONG, LONG) = get<void(WINAPI*)(LONG, LONG)>("ProbeFailAllocations");
  LONG(WINAPI* liveAllocations)() = get<LONG(WINAPI*)()>("ProbeLiveAllocations");
  BOOL(WINAPI* setStyle)(HWND, DWORD, LPVOID) = get<BOOL(WINAPI*)(HWND, DWORD, LPVOID)>("AmbListSetStyle");
  LONG(WINAPI* fonts)(HWND, LONG) = get<LONG(WINAPI*)(HWND, LONG)>("AmbPopulateFontNames");
  LONG(WINAPI* drives)(HWND) = get<LONG(WINAPI*)(HWND)>("AmbPopulateDrives");
  LPVOID(WINAPI* commonDir)(HWND, LPCSTR) = get<LPVOID(WINAPI*)(HWND, LPCSTR)>("AmbPopulateCommonDir");
  HSTRING(WINAPI* setCommonDir)(HWND, LONG) = get<HSTRING(WINAPI*)(HWND, LONG)>("AmbSetCommonDir");
  LONG(WINAPI* dirTree)(HWND, LPCSTR) = get<LONG(WINAPI*)(HWND, LPCSTR)>("AmbPopulateDirTree");
  LONG(WINAPI* pictures)(HWND, HWND) = get<LONG(WINAPI*)(HWND, HWND)>("AmbPopulatePictureFromProperty");

  static const Probe& instance() {
    static Probe probe;
    return probe;
  }
};

LRESULT CALLBACK plainParent(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

class OutOfMemory : public ::testing::Test {
protected:
  const Probe& probe = Probe::instance();
  HWND parent = nullptr;
  std::function<HWND()> makeHostBox;  // boxes of an outline item instead
  FolderTree tree;

  void SetUp() override {
    ASSERT_NE(probe.module, nullptr);
    ASSERT_NE(probe.failAllocations, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = plainParent;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "PopulateProbeParent";
    RegisterClassA(&wc);
    // A parent of its own: the probe's boxes share nothing with amblib.dll's.
    parent = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr,
                             wc.hInstance, nullptr);
  }
  void TearDown() override { DestroyWindow(parent); }

  // An owner-drawn system box, already an outline box: the runs test
  // the populate functions, not the making of outline boxes.
  HWND newBox(bool comboBox) {
    HWND box = makeHostBox ? makeHostBox() : makeBox(comboBox);
    EXPECT_TRUE(probe.setStyle(box, 0x1, nullptr));
    return box;
  }
  HWND makeBox(bool comboBox) {
    return comboBox ? CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE,
                                      0, 0, 200, 200, parent, HMENU(INT_PTR(11)), GetModuleHandleA(nullptr), nullptr)
                    : CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VSCROLL | LBS_OWNERDRAWVARIABLE, 0, 0, 200, 300,
                                      parent, HMENU(INT_PTR(10)), GetModuleHandleA(nullptr), nullptr);
  }

  // Runs `fill` on a fresh box (made ready by `prepare`) with the n-th
  // allocation failing, n = 0, 1, ..., until runs keep succeeding. `filled`
  // tells a success from the result; a success must show `full` entries.
  void everyFailure(const std::function<void(HWND)>& prepare, const std::function<bool(HWND)>& fill, LONG full,
                    bool comboBox = false) {
    HWND warm = newBox(comboBox);
    prepare(warm);
    ASSERT_TRUE(fill(warm));
    ASSERT_EQ(HostListCount(warm), full);
    DestroyWindow(warm);
    LONG allocations = probe.liveAllocations();
    int failures = 0, successesInARow = 0;
    for (LONG skip = 0; successesInARow < 40 && skip < 3000; ++skip) {
      HWND box = newBox(comboBox);
      prepare(box);
      LONG strings = HostTestLiveStrings();
      probe.failAllocations(1, skip);
      bool ok = fill(box);
      probe.failAllocations(0, 0);
      if (ok) {
        EXPECT_EQ(HostListCount(box), full) << "reported filled with the allocation after " << skip << " failing";
        ++successesInARow;
      } else {
        ++failures;
        successesInARow = 0;
      }
      EXPECT_EQ(HostTestLiveStrings(), strings) << "host strings left, allocation after " << skip << " failing";
      DestroyWindow(box);
      EXPECT_EQ(probe.liveAllocations(), allocations) << "allocations left, allocation after " << skip << " failing";
      if (HasFailure()) return;
    }
    EXPECT_GT(failures, 0);
  }
};

// Making a box an outline box, with any one allocation failing: either it
// is one, or it is left as it was (no record property, its own window
// procedure), and nothing the attempt took stays behind. With a parent of
// its own each time, the parent's records are made and undone too.
TEST_F(OutOfMemory, MakingAnOutlineBoxSucceedsOrLeavesTheBoxAsItWas) {
  for (bool freshParent : {false, true}) {
    SCOPED_TRACE(freshParent ? "a parent of its own" : "a parent with an outline box");
    HWND warm = makeBox(false);
    ASSERT_TRUE(probe.setStyle(warm, 0x1, nullptr));
    DestroyWindow(warm);
    LONG allocations = probe.liveAllocations();
    int failures = 0, successesInARow = 0;
    for (LONG skip = 0; successesInARow < 10 && skip < 500; ++skip) {
      HWND form = freshParent ? CreateWindowExA(0, "PopulateProbeParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)
                              : parent;
      HWND box = CreateWindowExA(0, "ListBox", "", WS_CHILD | LBS_OWNERDRAWVARIABLE, 0, 0, 100, 100, form,
                                 HMENU(INT_PTR(10)), GetModuleHandleA(nullptr), nullptr);
      LONG_PTR boxProc = GetWindowLongPtrA(box, GWLP_WNDPROC), formProc = GetWindowLongPtrA(form, GWLP_WNDPROC);
      probe.failAllocations(1, skip);
      BOOL ok = probe.setStyle(box, 0x1, nullptr);
      probe.failAllocations(0, 0);
      if (ok) {
        EXPECT_NE(GetPropA(box, "AK:ChildLbx"), nullptr);
        ++successesInARow;
      } else {
        EXPECT_EQ(GetPropA(box, "AK:ChildLbx"), nullptr) << "allocation after " << skip << " failing";
        EXPECT_EQ(GetWindowLongPtrA(box, GWLP_WNDPROC), boxProc) << "allocation after " << skip << " failing";
        if (freshParent) {
          EXPECT_EQ(GetWindowLongPtrA(form, GWLP_WNDPROC), formProc) << "allocation after " << skip << " failing";
        }
        ++failures;
        successesInARow = 0;
      }
      DestroyWindow(box);
      if (freshParent) DestroyWindow(form);
      EXPECT_EQ(probe.liveAllocations(), allocations) << "allocations left, allocation after " << skip << " failing";
      if (HasFailure()) return;
    }
    EXPECT_GT(failures, 0);
  }
}

TEST_F(OutOfMemory, CommonDirIsFilledWholeOrFails) {
  std::string path = tree.accounts();
  LONG chain = LONG(std::count(path.begin(), path.end(), '\\')) + 1;
  everyFailure([](HWND) {}, [&](HWND box) { return probe.commonDir(box, path.c_str()) != nullptr; }, chain + 3);
}

TEST_F(OutOfMemory, ChosenFolderIsListedWholeOrFails) {
  std::string path = tree.accounts();
  LONG chain = LONG(std::count(path.begin(), path.end(), '\\')) + 1;
  // "data" (after "beta") becomes the current folder: the chain, it, x1, x2.
  everyFailure([&](HWND box) { probe.commonDir(box, path.c_str()); },
               [&](HWND box) { return take(probe.setCommonDir(box, chain + 1)) != ""; }, chain + 3);
}

TEST_F(OutOfMemory, DirTreeIsFilledWholeOrFails) {
  std::string path = tree.accounts();
  everyFailure([](HWND) {}, [&](HWND box) { return probe.dirTree(box, path.c_str()) == 1; }, 4);
}

void HOSTAPI ownerDrawn(HWND, CREATESTRUCTA* cs, HOUTLINE, HITEM, LPVOID) {
  cs->style = (cs->style | LBS_OWNERDRAWVARIABLE) & ~(LBS_HASSTRINGS | LBS_SORT);
}

TEST_F(OutOfMemory, PictureListIsFilledWholeOrFails) {
  HOUTLINE o = HostOutlineFromText("Form frmMemory\n  ListBox lbMemory\n    @rect = 0 0 200 200\n", nullptr);
  HITEM item = HostFindItem(o, 0, "lbMemory");
  CPicItemArray items;
  for (const char* name : {"fdr", "fdropen", "drvcd3"}) {
    auto* e = new CPicItem;
    e->m_wLoadFlags = 0x0201;
    e->m_strText = name;
    e->m_strFileName = "amblib.dll";
    e->m_strResourceName = name;
    items.Add(e);
  }
  storePicItems(o, item, items);
  makeHostBox = [&] {
    HostSetCreateCallback(ownerDrawn, nullptr);
    HWND box = HostCreateWindow(o, item, parent, HOST_CREATE_RUNTIME, 0);
    HostSetCreateCallback(nullptr, nullptr);
    return box;
  };
  everyFailure([](HWND) {}, [&](HWND box) { return probe.pictures(box, box) != 0; }, 3);
  HostReleaseApp(o);
}

TEST_F(OutOfMemory, DrivesAndFontsAreFilledWholeOrFail) {
  HARRAY names = HostArrayCreate(HOST_TYPE_STRING, 1), types = HostArrayCreate(HOST_TYPE_NUMBER, 1);
  LONG drives = AmbDosEnumDrives(names), fonts = AmbFontEnum(1, names, types);
  HostArrayFree(names);
  HostArrayFree(types);
  for (bool comboBox : {false, true}) {
    SCOPED_TRACE(comboBox ? "combo box" : "list box");
    everyFailure([](HWND) {}, [&](HWND box) { return probe.drives(box) == drives; }, drives, comboBox);
    everyFailure([](HWND) {}, [&](HWND box) { return probe.fonts(box, 1) == fonts; }, fonts, comboBox);
  }
}

} // namespace
} // namespace poptest
