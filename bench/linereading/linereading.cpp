// AmbFileReadString reading a big text file into one reused host string,
// against what a developer would otherwise use on the same file in the
// page cache: ReadFile in 8 KB blocks, fgets, std::getline. The floor is
// what every line costs whatever the reader: the record and the buffer
// locked and unlocked, the host string sized and locked.
#include "ambutil.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// 64 << 20 is 67,108,864 bytes; generate stops after the line that reaches it, so files run
// slightly over.
constexpr size_t kFileBytes = 64u << 20;
// With five rounds the median is the third of the sorted times.
constexpr int kRounds = 5;

double seconds() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

// Sorts a copy and takes index size / 2, the middle element for an odd count.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A text file of CR LF lines whose lengths `nextLength` chooses; the
// lengths are kept for the floor.
struct TextFile {
  const char* title;
  std::string path;
  std::vector<uint32_t> lengths;
};

TextFile generate(const char* title, const std::string& path, const std::function<uint32_t(uint32_t)>& nextLength) {
  TextFile t{title, path, {}};
  FILE* f = fopen(path.c_str(), "wb");
  std::string chunk;
  uint32_t x = 2463534242u;
  size_t written = 0;
  // Each pass writes one line; n counts the lines and is handed to nextLength.
  for (uint32_t n = 0; written < kFileBytes; ++n) {
    // One xorshift step per line, which varies the line's characters.
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    uint32_t len = nextLength(n) ;
    size_t from = chunk.size();
    chunk.resize(from + len);
    // ' ' plus a value below 95 gives only printable characters 32 to 126, never CR or LF, so
    // every reader's line count should equal lengths.size().
    for (uint32_t i = 0; i < len; ++i) chunk[from + i] = char(' ' + (x >> (i % 24)) % 95);
    chunk += "\r\n";
    t.lengths.push_back(len);
    // The 2 is the CR LF.
    written += len + 2;
    // Written out once the buffer passes 1 MB, so memory stays bounded.
    if (chunk.size() > (1u << 20)) {
      fwrite(chunk.data(), 1, chunk.size(), f);
      chunk.clear();
    }
  }
  // The last, partial buffer.
  fwrite(chunk.data(), 1, chunk.size(), f);
  fclose(f);
  return t;
}

// ---- The readers; each returns the lines it saw (ReadFile: the bytes) ----

size_t byReadFile(const std::string& path) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // It counts bytes, not lines, so measure leaves its count unchecked.
  static char block[8192];
  size_t total = 0;
  DWORD got = 0;
  while (ReadFile(h, block, sizeof block, &got, nullptr) && got) total += got;
  CloseHandle(h);
  return total;
}

size_t byFgets(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  // 32,768 is more than the longest line (20,000 plus CR LF), so each fgets returns exactly one
  // line.
  static char line[32768];
  size_t lines = 0;
  while (fgets(line, sizeof line, f)) ++lines;
  fclose(f);
  return lines;
}

size_t byGetline(const std::string& path) {
  // Binary mode keeps the CR; getline splits at LF only, so each CR LF line counts once.
  std::ifstream in(path, std::ios::binary);
  std::string line;
  size_t lines = 0;
  while (std::getline(in, line)) ++lines;
  return lines;
}

size_t byAmbFileReadString(const std::string& path) {
  HLOCAL h = nullptr;
  // A failed open yields 0 lines, which measure reports as a differing count.
  if (AmbFileOpen(&h, path.c_str(), 0)) return 0;
  HSTRING s = 0;
  size_t lines = 0;
  while (AmbFileReadString(h, &s) == 0) ++lines;
  AmbFileClose(h);
  HostStrFree(s);
  return lines;
}

// The calls every line needs, alone: two lock pairs and the string sized
// to each line's length + 1 and locked.
size_t floorCalls(const TextFile& t) {
  HLOCAL record = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 24);
  HLOCAL buffer = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, 8192);
  HSTRING s = HostStrCreate(1);
  size_t lines = 0;
  for (uint32_t len : t.lengths) {
    LocalLock(record);
    LocalLock(buffer);
    // Each line's length + 1: 121 for a 120-character line.
    HostStrSetSize(s, len + 1);
    // Counting successful locks gives a result comparable to the line count.
    lines += HostStrLock(s, nullptr) != nullptr;
    LocalUnlock(buffer);
    LocalUnlock(record);
  }
  HostStrFree(s);
  LocalFree(buffer);
  LocalFree(record);
  return lines;
}

struct Reader {
  const char* name;
  std::function<size_t(const TextFile&)> run;
  std::vector<double> times;
};

void measure(const TextFile& t, double targetToFgets) {
  // Two full reads, untimed, before the rounds.
  byReadFile(t.path);  // twice into the page cache
  byReadFile(t.path);
  std::vector<Reader> readers = {
      {"ReadFile 8 KB", [](const TextFile& f) { return byReadFile(f.path); }, {}},
      {"fgets", [](const TextFile& f) { return byFgets(f.path); }, {}},
      {"std::getline", [](const TextFile& f) { return byGetline(f.path); }, {}},
      {"AmbFileReadString", [](const TextFile& f) { return byAmbFileReadString(f.path); }, {}},
      {"floor (per-line calls)", [](const TextFile& f) { return floorCalls(f); }, {}},
  };
  bool sameLines = true;
  for (int round = 0; round < kRounds; ++round) {
    for (Reader& r : readers) {
      double t0 = seconds();
      size_t seen = r.run(t);
      r.times.push_back(seconds() - t0);
      // readers[0] returns bytes, so it is left out of the comparison.
      if (&r != &readers[0] && seen != t.lengths.size()) sameLines = false;
    }
  }
  double mb = double(kFileBytes) / (1 << 20), lines = double(t.lengths.size());
  printf("  %s: %.0f lines%s\n", t.title, lines, sameLines ? "" : " (A READER SAW ANOTHER COUNT)");
  // Ratios divide these medians by each reader's own, so above 1 means faster than the peer.
  double readFile = median(readers[0].times), fgetsTime = median(readers[1].times);
  for (const Reader& r : readers) {
    double m = median(r.times);
    printf("    %-24s %7.0f MB/s %7.1f ns/line   %5.2fx fgets  %5.2fx ReadFile\n", r.name, mb / m, m * 1e9 / lines,
           fgetsTime / m, readFile / m);
  }
  // Index 3 is AmbFileReadString by its place in the list.
  double ours = median(readers[3].times);
  // fgets at 0.30 s and ours at 0.25 s gives 1.20, which meets a target of 1.2.
  printf("    AmbFileReadString to fgets: %.2f (target %.1f or more) %s\n", fgetsTime / ours, targetToFgets,
         fgetsTime / ours >= targetToFgets ? "met" : "NOT MET");
}

} // namespace

int main() {
  char folder[MAX_PATH], name[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  // GetTempFileNameA creates a unique empty file; its name plus ".d" names the directory, and the
  // file is deleted.
  GetTempFileNameA(folder, "lrb", 0, name);
  std::string dir = std::string(name) + ".d";
  CreateDirectoryA(dir.c_str(), nullptr);
  DeleteFileA(name);
  printf("linereading: 64 MB of CR LF lines, page cache warm; medians of %d rounds\n", kRounds);
  printf("  (MB/s of the file; ratios are speed: above 1 is faster than the peer)\n");
  uint32_t x = 88172645u;
  auto random = [&x](uint32_t lo, uint32_t hi) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    // x % (hi - lo + 1) runs 0 to hi - lo, so results include both ends: 10 to 120.
    return lo + x % (hi - lo + 1);
  };
  struct Kind {
    const char* title;
    const char* file;
    std::function<uint32_t(uint32_t)> length;
    double target;
  } kinds[] = {
      {"short lines (10-120 characters)", "short.txt", [&](uint32_t) { return random(10, 120); }, 0.3},
      {"long lines (1,000-3,000 characters)", "long.txt", [&](uint32_t) { return random(1000, 3000); }, 1.2},
      {"one 20,000-byte line per 100 short ones", "mixed.txt",
       [&](uint32_t n) { return n % 101 == 100 ? 20000u : random(10, 120); }, 0.7},
  };
  // Each file is written, measured and deleted before the next, so at most one exists at a time.
  for (const Kind& k : kinds) {
    TextFile t = generate(k.title, dir + "\\" + k.file, k.length);
    measure(t, k.target);
    DeleteFileA(t.path.c_str());
  }
  RemoveDirectoryA(dir.c_str());
  return 0;
}
