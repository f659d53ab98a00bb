// AmbFileReadString where the reader's scan meets the edges of its buffer:
// lines ending at or straddling an 8,192-byte read, end marks inside a
// line, a line that outgrows the buffer, the caller's string reused, and
// where the file position is left for AmbFileRead.
#include "ambutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kBlock = 8192;

// A file of the test's own in the temporary folder, opened for reading.
struct LineFile {
  std::string path;
  HLOCAL h = nullptr;

  explicit LineFile(const std::string& bytes) {
    char folder[MAX_PATH], name[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "lrd", 0, name);
    path = name;
    HANDLE f = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    WriteFile(f, bytes.data(), DWORD(bytes.size()), &put, nullptr);
    CloseHandle(f);
    EXPECT_EQ(AmbFileOpen(&h, name, 0), 0);
  }
  ~LineFile() {
    if (h) AmbFileClose(h);
    DeleteFileA(path.c_str());
  }
};

std::string textOf(HSTRING s) {
  DWORD size = 0;
  const char* p = HostStrLock(s, &size);
  return p ? std::string(p, strnlen(p, size)) : "<none>";
}

// What a reader must give for `bytes`: lines up to CR LF, none past a
// Ctrl-Z, no last line without CR LF; each with the offset after it.
struct Expected {
  std::vector<std::string> lines;
  std::vector<LONG> nextOffsets;
};

Expected split(const std::string& bytes) {
  Expected e;
  size_t end = std::min(bytes.find('\x1a'), bytes.size());
  for (size_t at = 0, crlf; (crlf = bytes.find("\r\n", at)) != std::string::npos && crlf + 2 <= end; at = crlf + 2) {
    e.lines.push_back(bytes.substr(at, crlf - at));
    e.nextOffsets.push_back(LONG(crlf + 2));
  }
  return e;
}

std::string shortLines(size_t count, size_t length) {
  std::string s;
  for (size_t i = 0; i < count; ++i) s += std::string(length, char('a' + i % 26)) + "\r\n";
  return s;
}

} // namespace

TEST(LineReadingEdges, LinesAtTheEdgesOfTheBuffer) {
  std::string filler(kBlock - 2, 'f');  // with its CR LF exactly one read
  struct { const char* what; std::string bytes; } cases[] = {
      {"CR LF ends the first read", filler + "\r\nnext\r\n"},
      {"CR last in a full read, LF first in the next", std::string(kBlock - 1, 'g') + "\r\nnext\r\n"},
      {"line straddles two reads", "head\r\n" + std::string(kBlock - 3, 'h') + "\r\ntail\r\n"},
      {"CR last in a full read, no LF after it", std::string(kBlock - 1, 'i') + "\rx\r\n"},
      {"lone CR and LF in a line", "a\rb\nc\r\n\n\r\n"},
      {"Ctrl-Z inside a line", "first\r\nab\x1a" "cd\r\nnever\r\n"},
      {"Ctrl-Z after a full read", filler + "\r\n\x1a" "after\r\n"},
      {"a 20,000-byte line after short ones", shortLines(300, 17) + std::string(20000, 'L') + "\r\nend\r\n"},
      {"short lines after a long one", std::string(20000, 'M') + "\r\n" + shortLines(2000, 9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Expected want = split(c.bytes);
    LineFile f(c.bytes);
    HSTRING s = 0;
    for (size_t i = 0; i < want.lines.size(); ++i) {
      ASSERT_EQ(AmbFileReadString(f.h, &s), 0) << "line " << i;
      ASSERT_EQ(textOf(s), want.lines[i]) << "line " << i;
      ASSERT_EQ(AmbFileTell(f.h), want.nextOffsets[i]) << "line " << i;
    }
    EXPECT_EQ(AmbFileReadString(f.h, &s), -18);
    EXPECT_EQ(AmbFileReadString(f.h, &s), -18);  // the end stays the end
    HostStrFree(s);
  }
}

TEST(LineReadingEdges, ReusedStringTakesEachLinesLength) {
  const std::vector<std::string> lines = {"hello", std::string(100, 'b'), "c", std::string(3000, 'd'), "", "ef"};
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  LineFile f(bytes);
  HSTRING s = HostStrFromText(std::string(50, 'x').c_str());
  const HSTRING first = s;
  for (const auto& l : lines) {
    ASSERT_EQ(AmbFileReadString(f.h, &s), 0);
    EXPECT_EQ(s, first);  // resized, not replaced
    EXPECT_EQ(HostStrGetLength(s), LONG(l.size()));
    EXPECT_EQ(textOf(s), l);
  }
  HostStrFree(s);
}

TEST(LineReadingEdges, BlockReadsStartWhereTheBufferEnds) {
  // 100-byte lines: the 82nd straddles the first read, which is read again
  // from its start. The OS position is then that start + 8,192, where
  // AmbFileRead goes on.
  std::string bytes;
  for (int i = 0; i < 300; ++i) {
    char head[8];
    snprintf(head, sizeof head, "%05d", i);
    bytes += head + std::string(93, '.') + "\r\n";
  }
  struct { int linesRead; size_t osPosition; } cases[] = {{1, kBlock}, {81, kBlock}, {82, 8100 + kBlock}};
  for (const auto& c : cases) {
    LineFile f(bytes);
    HSTRING s = 0;
    for (int i = 0; i < c.linesRead; ++i) ASSERT_EQ(AmbFileReadString(f.h, &s), 0);
    EXPECT_EQ(AmbFileRead(f.h, &s, 10), 10);
    EXPECT_EQ(textOf(s), bytes.substr(c.osPosition, 10)) << c.linesRead;
    // The line buffer is neither used nor discarded by the block read.
    EXPECT_EQ(AmbFileTell(f.h), LONG(100 * c.linesRead));
    HostStrFree(s);
  }
  LineFile small("one\r\ntwo\r\n");
  HSTRING s = 0;
  ASSERT_EQ(AmbFileReadString(small.h, &s), 0);
  EXPECT_EQ(AmbFileRead(small.h, &s, 4), 0);  // the short read left it at the end
  HostStrFree(s);
}

TEST(LineReadingEdges, ClosedHandleIsRefusedAfterUse) {
  LineFile f("a\r\nb\r\n");
  HSTRING s = 0;
  ASSERT_EQ(AmbFileReadString(f.h, &s), 0);
  ASSERT_EQ(AmbFileClose(f.h), 0);
  EXPECT_EQ(AmbFileReadString(f.h, &s), -87);
  EXPECT_EQ(AmbFileTell(f.h), -87);
  f.h = nullptr;
  HostStrFree(s);
}
