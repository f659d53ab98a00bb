// Controls created the way the host creates them: in a form of the
// application's outline opened by the test host, each amblib control made
// by the host from its item with its stored property block (the record's
// defaults, archived), each table made by the application from its creation
// record; then driven a little (painted, resized, clicked, keyed) and
// destroyed, many times. The same with blocks that do not
// load (cut short, of a version from the future, garbage) and table records
// the library refuses, and with one form holding one control of every
// class. Besides the process's counts and the USER objects the libraries
// make, amblib's live-object registry must come back to where it was: the
// tests load amblib_lprobe.dll (amblib with a reader of that registry) in
// place of amblib.dll.
#include "cycles.h"
#include "gridwin.h"
#include "hostrt.h"
#include "lvrecords.h"
#include "palrecords.h"
#include "proprecords.h"
#include "splitprops.h"
#include "sweep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kCycles = 300;
constexpr int kFormCycles = 100;
using Bytes = std::vector<BYTE>;

template <class Record> Bytes archived() {
  Record record;
  CMemFile file;
  CArchive ar(&file, CArchive::store, 512);
  record.Serialize(ar);
  ar.Close();
  return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

Bytes spinFieldSettings() {
  const int32_t settings[4] = {1, 100, 5, 0};  // minimum, maximum, increment, adjust
  const BYTE* p = reinterpret_cast<const BYTE*>(settings);
  return Bytes(p, p + sizeof settings);
}

// The property block each amblib class reads at creation, and its bytes
// with the record's defaults. A class not listed here is created from its
// item without a block (and named in the output).
struct StoredBlock {
  const char* name;
  Bytes (*bytes)();
  bool archived = true;  // a serialised record (else raw bytes)
};
const std::map<std::string, StoredBlock> kBlocks = {
    {"AK:cCalendar", {"AK:Calendar", archived<SPropCalendar>}},
    {"AK:cComboCal", {"AK:CalendarComboBox", archived<SPropComboCal>}},
    {"AK:cPalette", {"AK:ColorPalette", archived<SPropPalette>}},
    {"AK:cComboPal", {"AK:ColorPaletteCombo", archived<SPropComboPal>}},
    {"AK:cSplitter", {"AK:Splitter", archived<SPropSplitter>}},
    {"AK:cListView", {"AK:HeaderListBox", archived<SPropHeaderListBox>}},
    {"AK:cListViewDropDown", {"AK:CmbHeaderListBox", archived<SPropCmbHeaderLB>}},
    {"AK:cSpinField", {"AK:SpinField", spinFieldSettings, false}},
};

// Blocks that do not load, each the length of the good one or shorter.
enum class Spoiled { CutShort, FutureVersion, Garbage };
const Spoiled kSpoiled[] = {Spoiled::CutShort, Spoiled::FutureVersion, Spoiled::Garbage};

Bytes spoiled(Bytes b, Spoiled how) {
  switch (how) {
  case Spoiled::CutShort:
    b.resize(b.size() / 2);
    break;
  case Spoiled::FutureVersion:
    for (size_t i = 0; i < 4 && i < b.size(); ++i) b[i] = i == 3 ? 0x7F : 0xFF;
    break;
  case Spoiled::Garbage: {
    unsigned seed = 12345;
    for (BYTE& byte : b) byte = BYTE((seed = seed * 1103515245 + 12345) >> 16);
    b.resize(b.size() + 40, 0xFF);
    break;
  }
  }
  return b;
}

// "hex .. 00": the block as outline text, its terminator included.
std::string hexText(const Bytes& b) {
  std::string text = "hex";
  char two[4];
  for (BYTE byte : b) {
    snprintf(two, sizeof two, " %02X", byte);
    text += two;
  }
  return text + " 00";
}

// Counts the debugger lines that say a property block did not load, so
// that a test can tell a block the control refused from one it never read.
class RefusedBlocks {
public:
  RefusedBlocks() { AddVectoredExceptionHandler(1, count); }
  ~RefusedBlocks() { RemoveVectoredExceptionHandler(reinterpret_cast<void*>(count)); }
  static int seen() { return seen_; }

private:
  // OutputDebugStringA raises DBG_PRINTEXCEPTION_C with the text.
  static LONG CALLBACK count(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* r = info->ExceptionRecord;
    if (r->ExceptionCode != DBG_PRINTEXCEPTION_C || r->NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
    seen_ += strstr(reinterpret_cast<const char*>(r->ExceptionInformation[1]), "\" does not load;") != nullptr;
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  static inline int seen_ = 0;
};

// A table's creation record: the fixed part and two text columns.
struct TableRecord {
  Bytes bytes;
  explicit TableRecord(LONG columnCount = 2) : bytes(sizeof(TableCreateParams) + 2 * sizeof(ColumnCreateInfo)) {
    TableCreateParams p{};
    p.columnCount = columnCount;
    p.viewType = TBL_VIEW_LIST;
    p.createFlags = TBLC_ACTIVATE;
    p.title = "Orders";
    memcpy(bytes.data(), &p, sizeof p);
    static const char* titles[2] = {"Name", "City"};
    for (int i = 0; i < 2; ++i) {
      ColumnCreateInfo c{};
      c.width = 80;
      c.maxDataLength = 40;
      c.columnFlags = TBLCF_VISIBLE | TBLCF_EDITABLE;
      c.title = titles[i];
      memcpy(bytes.data() + sizeof p + i * sizeof c, &c, sizeof c);
    }
  }
};

struct ControlClass {
  bool table;  // a gridwin class: made by the application from a creation record
  std::string name;
};

HMODULE g_amblib, g_gridwin;

std::vector<ControlClass> allClasses() {
  std::vector<ControlClass> all;
  for (const auto& n : cycles::registeredClasses(g_amblib, {"AK:"})) all.push_back({false, n});
  for (const auto& n : cycles::registeredClasses(g_gridwin, {"Halvik:"})) all.push_back({true, n});
  return all;
}

using cycles::drive;
using cycles::pump;

HWND makeTable(const std::string& cls, HWND form, const Bytes& record, int slot = 0) {
  return CreateWindowExA(0, cls.c_str(), "", WS_CHILD | WS_VISIBLE, 10 + slot % 4 * 190, 10 + slot / 4 % 5 * 110, 180,
                         100, form, HMENU(INT_PTR(500 + slot)), GetModuleHandleA(nullptr),
                         const_cast<BYTE*>(record.data()));
}

// An application outline whose form "frm" holds one item per way of
// creating `c`: "ctlNone" (no block), "ctlGood" (its block) and one item per
// spoiled block. The form stays open; each cycle the host makes the
// control from its item (a table: the application from its record),
// drives it and destroys it.
class Application {
public:
  explicit Application(const ControlClass& c) : class_(c) {
    std::string text = "Form frm\n  @rect = 0 0 640 480\n";
    auto block = kBlocks.find(c.name);
    addItem(text, "ctlNone", "");
    if (block != kBlocks.end()) {
      Bytes good = block->second.bytes();
      std::string line = std::string("    $") + block->second.name + " = ";
      addItem(text, "ctlGood", line + hexText(good) + "\n");
      for (Spoiled s : kSpoiled) addItem(text, itemName(s), line + hexText(spoiled(good, s)) + "\n");
    }
    LONG errorLine = 0;
    outline_ = HostOutlineFromText(text.c_str(), &errorLine);
    EXPECT_NE(outline_, HOUTLINE(0)) << c.name << ": outline line " << errorLine;
    hasBlock_ = block != kBlocks.end();
    form_ = HostCreateWindow(outline_, HostFindItem(outline_, 0, "frm"), nullptr,
                             HOST_CREATE_RUNTIME | HOST_CREATE_NOCHILDREN, 0);
    EXPECT_TRUE(form_) << c.name;
  }
  ~Application() {
    DestroyWindow(form_);
    pump();
    HostReleaseApp(outline_);
  }
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  bool hasBlock() const { return hasBlock_; }
  static std::string itemName(Spoiled s) { return std::string("ctlSpoiled") + char('0' + int(s)); }

  // Makes the control of an item (NULL when none was made).
  HWND make(const std::string& item, const Bytes* tableRecord = nullptr) {
    if (class_.table) return makeTable(class_.name, form_, *tableRecord);
    return HostCreateWindow(outline_, HostFindItem(outline_, 0, ("frm." + item).c_str()), form_, HOST_CREATE_RUNTIME, 0);
  }
  // Makes the control, drives it, destroys it; the control's window (NULL
  // when none was made).
  HWND cycle(const std::string& item, const Bytes* tableRecord = nullptr) {
    HWND control = make(item, tableRecord);
    if (control) drive(control);
    DestroyWindow(control);
    pump();
    return control;
  }

private:
  void addItem(std::string& text, const std::string& item, const std::string& blockLine) {
    if (class_.table) return;
    text += "  Custom " + item + "\n    @class = " + class_.name + "\n    @rect = 10 10 200 120\n" + blockLine;
  }

  ControlClass class_;
  HOUTLINE outline_ = 0;
  HWND form_ = nullptr;
  bool hasBlock_ = false;
};

class HostLifecycle : public testing::Test {
protected:
  // A click or key may open a control's dialog: it is cancelled.
  robustness::BoxAnswerer answerer_;
  RefusedBlocks refused_;

  static void SetUpTestSuite() {
    g_amblib = LoadLibraryA("amblib_lprobe.dll");
    g_gridwin = LoadLibraryA("gridwin.dll");
    ASSERT_TRUE(g_amblib && g_gridwin);
    // The libraries stay loaded; their USER objects are counted from here on.
    static robustness::CountedUserObjects amblibObjects(g_amblib), gridwinObjects(g_gridwin);
    auto reader = reinterpret_cast<LONG(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(g_amblib, "ProbeLiveObjects")));
    ASSERT_TRUE(reader);
    cycles::readLiveObjectsWith(reader);
  }
};

// The registry count is a count that can fail: a form left open keeps its
// control's object listed, and that is reported.
TEST_F(HostLifecycle, TheRegistryCountCatchesAControlLeftAlive) {
  Application app({false, "AK:cCalendar"});
  LONG before = cycles::take().liveObjects;
  HWND control = app.make("ctlGood");
  ASSERT_TRUE(control);
  EXPECT_GT(cycles::take().liveObjects, before) << "the calendar's object is listed";
  DestroyWindow(control);
  pump();
  EXPECT_EQ(cycles::take().liveObjects, before);

  std::vector<HWND> leftAlive;
  std::string grown = cycles::growth([&] { leftAlive.push_back(app.make("ctlGood")); }, 3);
  EXPECT_NE(grown.find("live objects"), std::string::npos) << grown;
  for (HWND w : leftAlive) DestroyWindow(w);
  pump();
}

TEST_F(HostLifecycle, ControlsFromTheirBlocksLeaveNothingBehind) {
  const Bytes table = TableRecord().bytes;
  int created = 0;
  for (const ControlClass& c : allClasses()) {
    Application app(c);
    const std::string item = app.hasBlock() ? "ctlGood" : "ctlNone";
    if (!app.hasBlock() && !c.table) printf("[ lifecycle] %s has no block listed here: made from its item alone\n", c.name.c_str());
    if (!app.cycle(item, &table)) {
      printf("[ lifecycle] %s is not made from a host item\n", c.name.c_str());
      continue;
    }
    ++created;
    int refusedBefore = RefusedBlocks::seen();
    EXPECT_EQ(cycles::growth([&] { app.cycle(item, &table); }, kCycles), "")
        << c.name << " after " << kCycles << " controls made from their items";
    EXPECT_EQ(RefusedBlocks::seen(), refusedBefore) << c.name << ": its good block did not load";
  }
  EXPECT_GT(created, 0);
  printf("[ lifecycle] %d calls of the counted USER functions so far\n", robustness::CountedUserObjects::calls());
}

// Blocks that do not load leave the control its defaults; table records
// the library refuses make no table. Either way nothing is left behind.
TEST_F(HostLifecycle, SpoiledBlocksAndRefusedRecordsLeaveNothingBehind) {
  const Bytes refused[] = {TableRecord(-1).bytes, TableRecord(0x7FFFFFFF).bytes};
  for (const ControlClass& c : allClasses()) {
    Application app(c);
    if (!c.table && !app.hasBlock()) continue;
    int made = 0, cycle = 0;
    auto spoiledCycle = [&] {
      int i = cycle++;
      made += app.cycle(Application::itemName(kSpoiled[i % 3]), &refused[i % 2]) != nullptr;
    };
    int refusedBefore = RefusedBlocks::seen();
    spoiledCycle();
    EXPECT_EQ(cycles::growth(spoiledCycle, kCycles), "") << c.name << " after " << kCycles << " spoiled blocks";
    // A record's block cut short never loads: the control read the block
    // (and did not just miss it under a wrong name). A raw block is taken
    // only at its exact length, without a word.
    if (!c.table && kBlocks.at(c.name).archived) {
      EXPECT_GT(RefusedBlocks::seen(), refusedBefore) << c.name << ": no spoiled block was refused";
    }
    if (c.table)
      EXPECT_EQ(made, 0) << c.name << ": a refused record made a table";
    else
      EXPECT_EQ(made, cycle) << c.name << ": a block that does not load leaves the defaults, not no control";
  }
}

TEST_F(HostLifecycle, AFormHoldingOneOfEachLeavesNothingBehind) {
  std::string text = "Form frmAll\n  @rect = 0 0 800 600\n";
  std::vector<std::string> tables;
  int slot = 0;
  for (const ControlClass& c : allClasses()) {
    if (c.table) {
      tables.push_back(c.name);
      continue;
    }
    char rect[64];
    snprintf(rect, sizeof rect, "%d %d 180 100", 10 + slot % 4 * 190, 10 + slot / 4 % 5 * 110);
    text += "  Custom ctl" + std::to_string(slot++) + "\n    @class = " + c.name + "\n    @rect = " + rect + "\n";
    auto block = kBlocks.find(c.name);
    if (block != kBlocks.end()) text += std::string("    $") + block->second.name + " = " + hexText(block->second.bytes()) + "\n";
  }
  HOUTLINE outline = HostOutlineFromText(text.c_str(), nullptr);
  ASSERT_NE(outline, HOUTLINE(0));
  const Bytes record = TableRecord().bytes;
  int children = 0;
  auto cycle = [&] {
    HWND form = HostCreateWindow(outline, HostFindItem(outline, 0, "frmAll"), nullptr, HOST_CREATE_RUNTIME, 0);
    for (size_t i = 0; i < tables.size(); ++i) makeTable(tables[i], form, record, slot + int(i));
    children = 0;
    for (HWND w = GetWindow(form, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++children;
    UpdateWindow(form);
    MoveWindow(form, 10, 10, 820, 620, TRUE);
    UpdateWindow(form);
    pump();
    DestroyWindow(form);
    pump();
  };
  cycle();
  EXPECT_GE(children, slot + int(tables.size())) << "every control made";
  EXPECT_EQ(cycles::growth(cycle, kFormCycles), "") << "after " << kFormCycles << " forms holding one control of each class";
  HostReleaseApp(outline);
}

} // namespace
