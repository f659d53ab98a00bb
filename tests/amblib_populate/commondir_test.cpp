// The common-directory box (AmbPopulateCommonDir, AmbGetCommonDir,
// AmbSetCommonDir) and the drive tree (AmbPopulateDirTree) over a folder
// tree the test makes.
#include "support.h"

namespace poptest {
namespace {

class CommonDir : public PopulateForm {
protected:
  FolderTree tree;

  // The chain a path gives: "c:\" open, the folders open, the last one
  // current; levels 0, 1, ...
  static std::vector<Entry> chainOf(const std::string& path) {
    std::vector<Entry> chain;
    size_t start = 0;
    int level = 0;
    while (start < path.size()) {
      size_t end = path.find('\\', start);
      if (end == std::string::npos) end = path.size();
      std::string part = level == 0 ? path.substr(0, 2) + "\\" : path.substr(start, end - start);
      chain.push_back({lower(part), level++, "fdropen", "fdropen", 0});
      start = end + 1;
    }
    if (chain.size() > 1) chain.back().picture = chain.back().picture2 = "fdrcur";
    return chain;
  }
  static std::vector<Entry> folders(std::initializer_list<const char*> names, int level) {
    std::vector<Entry> all;
    for (const char* n : names) all.push_back({n, level, "fdr", "fdr", 0});
    return all;
  }
  static std::vector<Entry> join(std::vector<Entry> a, const std::vector<Entry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  LONG indexOfText(const std::string& text) {
    std::vector<Entry> all = entries(list);
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].text == text) return LONG(i);
    return -1;
  }
};

TEST_F(CommonDir, ChainEndsAtTheCurrentFolderAndListsItsSubdirectories) {
  std::string path = upper(tree.accounts());
  HOUTLINENODE node = AmbPopulateCommonDir(list, path.c_str());
  std::vector<Entry> chain = chainOf(path);
  int below = int(chain.size());
  EXPECT_EQ(entries(list), join(chain, folders({"beta", "data", "logs"}, below)));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(AmbListGetItemIndex(node), LONG(chain.size() - 1));
  EXPECT_EQ(selection(list), LONG(chain.size() - 1));
  EXPECT_EQ(AmbListGetStyle(list) & 0x0FFFFFFF & ~0x1000u, 0x02000245u);
  EXPECT_EQ(indentOf(list), 1);
  watchPictures(list);
}

// A trailing "\" adds no component.
TEST_F(CommonDir, TrailingBackslashGivesTheSameChain) {
  std::string path = tree.accounts() + "\\";
  AmbPopulateCommonDir(list, path.c_str());
  EXPECT_EQ(entries(list), join(chainOf(tree.accounts()), folders({"beta", "data", "logs"}, int(chainOf(path).size()))));
}

// One component: the drive root, open and not selected, and its folders.
TEST_F(CommonDir, DriveAloneShowsTheRootUnselected) {
  HOUTLINENODE node = AmbPopulateCommonDir(list, "C:");
  ASSERT_NE(node, nullptr);
  std::vector<Entry> shown = entries(list);
  ASSERT_GT(shown.size(), 1u);
  EXPECT_EQ(shown[0], (Entry{"c:\\", 0, "fdropen", "fdropen", 0}));
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i].level, 1);
  EXPECT_EQ(selection(list), -1);
  EXPECT_EQ(AmbListGetItemIndex(node), 0);
}

// An empty path lists the current directory's folders at the top level
// and gives the root. Their paths end in "\" (else choosing one would
// look for "data*.*"), and choosing one lists its own folders.
TEST_F(CommonDir, EmptyPathListsTheCurrentDirectory) {
  char saved[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, saved);
  SetCurrentDirectoryA(tree.accounts().c_str());
  HOUTLINENODE node = AmbPopulateCommonDir(list, "");
  EXPECT_EQ(node, AmbListGetRoot(list));
  EXPECT_EQ(entries(list), folders({"beta", "data", "logs"}, 0));
  EXPECT_EQ(take(AmbGetCommonDir(list, 1)), "data\\");
  EXPECT_EQ(take(AmbSetCommonDir(list, 1)), "data\\");
  EXPECT_EQ(entries(list), join({{"data", 0, "fdrcur", "fdrcur", 0}}, folders({"x1", "x2"}, 1)));
  EXPECT_EQ(selection(list), 0);
  SetCurrentDirectoryA(saved);
  watchPictures(list);
}

TEST_F(CommonDir, PathOfEveryEntry) {
  std::string path = tree.accounts();
  AmbPopulateCommonDir(list, path.c_str());
  std::string accounts = lower(path) + "\\";
  LONG current = LONG(chainOf(path).size() - 1);
  struct Case {
    LONG index;
    std::string expected;
  } cases[] = {
      {0, "c:\\"},
      {1, lower(path.substr(0, path.find('\\', 3))) + "\\"},
      {current, accounts},
      {current + 2, accounts + "data\\"},
      {current + 3, accounts + "logs\\"},
      {current + 4, ""},  // past the end
      {-1, ""},
      {0x7FFFFFFF, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(take(AmbGetCommonDir(list, c.index)), c.expected) << "index " << c.index;
}

// No fixed limit: a chain longer than 256 characters reads back whole.
TEST_F(CommonDir, LongPathsReadBackWhole) {
  std::string path = "C:";
  for (int i = 0; i < 30; ++i) path += "\\folder" + std::to_string(100 + i);
  ASSERT_GT(path.size(), 300u);
  ASSERT_NE(AmbPopulateCommonDir(list, path.c_str()), nullptr);
  EXPECT_EQ(count(list), 31);
  EXPECT_EQ(take(AmbGetCommonDir(list, 30)), lower(path) + "\\");
}

// Choosing a folder: its former siblings go, it becomes the current folder
// with its own folders, and the folder above it shows open.
TEST_F(CommonDir, ChoosingASubdirectoryMakesItCurrent) {
  std::string path = tree.accounts();
  AmbPopulateCommonDir(list, path.c_str());
  std::vector<Entry> chain = chainOf(path);
  LONG data = indexOfText("data");
  ASSERT_GT(data, 0);
  EXPECT_EQ(take(AmbSetCommonDir(list, data)), lower(path) + "\\data\\");
  chain.back().picture = chain.back().picture2 = "fdropen";
  int level = int(chain.size());
  std::vector<Entry> expected = join(chain, {{"data", level, "fdrcur", "fdrcur", 0}});
  EXPECT_EQ(entries(list), join(expected, folders({"x1", "x2"}, level + 1)));
  EXPECT_EQ(selection(list), LONG(chain.size()));
  // And back up the chain: "programs" lists "accounts" only.
  LONG programs = indexOfText("programs");
  EXPECT_EQ(take(AmbSetCommonDir(list, programs)), lower(tree.base) + "programs\\");
  EXPECT_EQ(entries(list).back(), (Entry{"accounts", level - 1, "fdr", "fdr", 0}));
  EXPECT_EQ(count(list), programs + 2);
  watchPictures(list);
}

// Without the folder slots that filling it made, nothing changes.
TEST_F(CommonDir, SetCommonDirRefusesBeforeAnyChange) {
  HOUTLINENODE root = AmbListGetRoot(list);
  HOUTLINENODE a = AmbListLoadChild(list, root, nullptr, nullptr, "a", 0, 0);
  AmbListLoadChild(list, a, nullptr, nullptr, "b", 0, 0);
  AmbListShowOutline(list, 0x7FFF);
  std::vector<Entry> before = entries(list);
  EXPECT_EQ(take(AmbSetCommonDir(list, 1)), "");
  EXPECT_EQ(entries(list), before);
  AmbPopulateCommonDir(list, tree.accounts().c_str());
  before = entries(list);
  for (LONG index : {-1L, count(list), 0x7FFFFFFFL}) EXPECT_EQ(take(AmbSetCommonDir(list, index)), "");
  EXPECT_EQ(entries(list), before);
}

// A folder's first level: the root upper-cased with the closed and the
// current folder pictures, its folders one level deeper.
TEST_F(CommonDir, DirTreeShowsTheFirstLevel) {
  std::string top = tree.accounts();
  EXPECT_EQ(AmbPopulateDirTree(list, top.c_str()), 1);
  std::vector<Entry> expected = {{upper(top) + "\\", 0, "fdr", "fdrcur", 0}};
  for (const char* name : {"BETA", "DATA", "LOGS"}) expected.push_back({name, 1, "fdr", "fdrcur", 0});
  EXPECT_EQ(entries(list), expected);
  EXPECT_EQ(AmbListGetStyle(list) & 0x0FFFFFFF & ~0x1000u, 0x00004403u);
  EXPECT_EQ(indentOf(list), 8);
  // A drive: its root and as many folders as it has.
  EXPECT_EQ(AmbPopulateDirTree(list, "C:"), 1);
  HARRAY names = HostArrayCreate(HOST_TYPE_STRING, 1);
  LONG folders = AmbDosEnumDirs("C:\\*.*", names);
  HostArrayFree(names);
  EXPECT_EQ(count(list), folders + 1);
  EXPECT_EQ(entries(list)[0].text, "C:\\");
  watchPictures(list);
}

} // namespace
} // namespace poptest
