// Texts are drawn without being measured when their advance widths show
// that they fit, unless a host hook is handed the painting DC. Both ways
// must give the same pixels and the same host calls: a slot 8 hook that
// leaves the text colour alone forces every text to be measured.
#include "listinput.h"

#include <string>
#include <vector>

namespace {

BOOL __stdcall keepColour(HWND, HDC) { return FALSE; }

// Row texts around every width at which a 60-pixel cell stops holding
// them: growing runs of wide and narrow letters, and mixed texts.
LRESULT variedRow(HWND table, LONG row) {
  std::string texts[3] = {std::string(size_t(row % 14), 'W'), std::string(size_t(row % 40), 'i'),
                          "r" + std::to_string(row * 7919) + (row % 2 ? " Mixed text, longer" : " ab")};
  for (int c = 0; c < 3; ++c) SendMessageA(table, TBLM_SETCELLTEXT, c, LPARAM(texts[c].c_str()));
  return 1;
}

class Measuring : public ListHost {
 public:
  // Every pixel of the list pane, copied out in one blit.
  std::vector<DWORD> panePixels() {
    RECT r;
    GetClientRect(clip, &r);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = GetDC(clip), mem = CreateCompatibleDC(dc);
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
    GdiFlush();
    std::vector<DWORD> out(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + size_t(r.right) * size_t(r.bottom));
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(clip, dc);
    return out;
  }

  // A fresh table of varied rows; with `measureAll`, the slot 8 hook.
  void makeVaried(bool measureAll) {
    make(3, TBLC_ACTIVATE | TBLC_DISCARD, 500);
    fetch = variedRow;
    if (measureAll) send(t, TBLM_SETHOOK, TBLH_CELLCOLOR, keepColour);
    fetched.clear();
    notes.clear();
  }

  // The pane after scrolling to each top row in turn, with the rows the
  // table fetched and the notifications it sent.
  struct Run {
    std::vector<std::vector<DWORD>> pages;
    std::vector<LONG> fetched;
    std::vector<Note> notes;
  };
  Run scrollThrough(bool measureAll, std::initializer_list<LONG> tops) {
    makeVaried(measureAll);
    Run run;
    for (LONG top : tops) {
      TBLSCROLLTO to{top, nullptr};
      send(t, TBLM_SCROLLTOROW, 1, &to);
      paintNow();
      run.pages.push_back(panePixels());
    }
    run.fetched = fetched;
    run.notes = notes;
    DestroyWindow(t);
    t = nullptr;
    return run;
  }
};

TEST_F(Measuring, SkippingTheMeasureChangesNoPixelAndNoHostCall) {
  const auto tops = {0L, 14L, 3L, 200L, 487L, 60L};
  Run quick = scrollThrough(false, tops);
  Run measured = scrollThrough(true, tops);
  ASSERT_EQ(quick.pages.size(), measured.pages.size());
  for (size_t i = 0; i < quick.pages.size(); ++i) EXPECT_TRUE(quick.pages[i] == measured.pages[i]) << "page " << i;
  EXPECT_EQ(quick.fetched, measured.fetched);
  EXPECT_EQ(quick.notes, measured.notes);
  EXPECT_FALSE(quick.fetched.empty());
}

TEST_F(Measuring, CutOffTextsStillEndInTheFillCharacter) {
  // With the quick way on, a text one character too long is still measured
  // and cut: the cell's last pixels hold the fill character's ink.
  makeVaried(false);
  fetch = [](HWND table, LONG) {
    SendMessageA(table, TBLM_SETCELLTEXT, 0, LPARAM("WWWWWWWWWWWWWWWWWWWW"));
    return LRESULT(1);
  };
  paintNow();
  std::vector<DWORD> filled = panePixels();
  send(t, TBLM_SETFILLCHAR, ' ');
  paintNow();
  EXPECT_FALSE(filled == panePixels());  // only the fill character differs
}

} // namespace
