// The sample host: a small application that opens a form, loads the
// libraries and takes them on a scripted tour, writing out/report.txt and a
// screenshot per step. Runs headless under Wine's null display driver, or
// interactively on a real display.
#include "png.h"
#include "reportpage.h"
#include "tour.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One registered step: the sort key, the title written to the report, and the function to run.
struct Step { std::string key, title; TourFn fn; };

// A function-local static is constructed on first call, so it exists before the TourStep objects
// of other files register during static initialisation.
std::vector<Step>& steps() {
  static std::vector<Step> all;
  return all;
}

// Open only while main runs the steps; vline writes every step line here.
FILE* g_report;
// Counts FAILED checks; a non-zero count makes main return 1.
int g_failures;

// Text longer than the 2048-byte buffer is cut by vsnprintf. The same line goes to the report and
// stdout, and its two-space indent marks it as a step line for reportPage.
void vline(const char* prefix, const char* fmt, va_list ap) {
  char buf[2048];
  vsnprintf(buf, sizeof buf, fmt, ap);
  fprintf(g_report, "  %s%s\n", prefix, buf);
  printf("  %s%s\n", prefix, buf);
}

// The background is filled with the button-face colour and 1 is returned, so the default handler
// does not erase it again.
LRESULT CALLBACK FormProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_ERASEBKGND: {
    RECT r;
    GetClientRect(w, &r);
    FillRect(HDC(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

HWND createForm(HINSTANCE inst) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = FormProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "SampleHostForm";
  RegisterClassA(&wc);
  // AdjustWindowRect grows the 800 x 600 client rectangle to the outer size, so the client area is
  // exactly 800 x 600.
  RECT r{0, 0, 800, 600};
  DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  AdjustWindowRect(&r, style, FALSE);
  HWND form = CreateWindowExA(0, "SampleHostForm", "Sample host", style, 0, 0, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, inst, nullptr);
  ShowWindow(form, SW_SHOW);
  UpdateWindow(form);
  return form;
}

// out/index.html: the report as a page to browse, beside the screenshots.
void writeIndexPage(const std::string& out) {
  std::ifstream report(out + "report.txt", std::ios::binary);
  std::stringstream text;
  text << report.rdbuf();
  std::ofstream page(out + "index.html", std::ios::binary);
  page << demo::reportPage(text.str());
}

} // namespace

// Runs during static initialisation of each tour file, in link order; main sorts the steps by key
// afterwards.
TourStep::TourStep(const char* key, const char* title, TourFn fn) { steps().push_back({key, title, fn}); }

void Tour::report(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vline("", fmt, ap);
  va_end(ap);
}

// Both prefixes are eight characters wide so texts line up; reportPage skips the blanks after "ok"
// or "FAILED".
void Tour::check(bool ok, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vline(ok ? "ok      " : "FAILED  ", fmt, ap);
  va_end(ap);
  if (!ok) ++g_failures;
}

// With ms 0 the queue is drained once, without sleeping. Otherwise it sleeps 10 ms between drains
// until the deadline. Casting the unsigned difference to int keeps the test right across
// tick-count wraparound.
void Tour::pump(int ms) {
  DWORD end = GetTickCount() + DWORD(ms);
  do {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    if (ms) Sleep(10);
  } while (ms && int(GetTickCount() - end) < 0);
}

bool Tour::screenshot(HWND w, const char* name) {
  // RDW_UPDATENOW paints the window and its children before the pixels are read.
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pump();
  RECT r;
  GetClientRect(w, &r);
  int width = r.right, height = r.bottom;
  if (width <= 0 || height <= 0) return false;
  HDC src = GetDC(w);
  HDC mem = CreateCompatibleDC(src);
  BITMAPINFO bi{};
  // A negative height makes the DIB top-down, so row 0 is the top row, as the PNG expects.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(src, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, width, height, src, 0, 0, SRCCOPY);
  // Flushes batched GDI work so the BitBlt has finished before the bits are read directly.
  GdiFlush();
  std::vector<uint8_t> rgb(size_t(width) * height * 3);
  auto* px = static_cast<const uint8_t*>(bits);
  // DIB pixels are stored blue, green, red, unused; this copies them out as red, green, blue.
  for (size_t i = 0; i < size_t(width) * height; ++i) {
    rgb[3 * i] = px[4 * i + 2];
    rgb[3 * i + 1] = px[4 * i + 1];
    rgb[3 * i + 2] = px[4 * i];
  }
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  ReleaseDC(w, src);
  std::string file = std::string(name) + ".png";
  bool ok = png::writeFile(outDir + file, width, height, rgb);
  // This line is what reportPage turns into an inline image.
  report("screenshot %s%s", file.c_str(), ok ? "" : " could not be written");
  return ok;
}

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "out";
  // Adds a trailing separator, because every output path below is built by concatenation.
  if (out.back() != '\\' && out.back() != '/') out += '\\';
  CreateDirectoryA(out.c_str(), nullptr);
  g_report = fopen((out + "report.txt").c_str(), "w");
  if (!g_report) {
    fprintf(stderr, "cannot write %sreport.txt\n", out.c_str());
    return 2;
  }
  // AMB_DEMO_DB names another database for the database steps (a
  // PostgreSQL connect text when the demo runs with DB=postgres).
  const char* database = getenv("AMB_DEMO_DB");
  Tour tour{GetModuleHandleA(nullptr), nullptr, out, database && *database ? database : out + "demo.db"};
  tour.form = createForm(tour.instance);
  fprintf(g_report, "Sample host tour\n");
  fprintf(g_report, "database: %s\n", tour.database.c_str());
  // Equal keys keep their registration order.
  std::stable_sort(steps().begin(), steps().end(), [](const Step& a, const Step& b) { return a.key < b.key; });
  for (const auto& s : steps()) {
    fprintf(g_report, "\n[%s] %s\n", s.key.c_str(), s.title.c_str());
    printf("[%s] %s\n", s.key.c_str(), s.title.c_str());
    s.fn(tour);
    // Delivers messages a step left posted before the next step starts.
    tour.pump();
  }
  fprintf(g_report, "\n%d step(s), %d failed check(s)\n", int(steps().size()), g_failures);
  fclose(g_report);
  // Runs after fclose, so the whole report is flushed before it is read back.
  writeIndexPage(out);
  DestroyWindow(tour.form);
  // Exit code 1 means a check failed; 2 means the report could not be opened.
  return g_failures ? 1 : 0;
}
