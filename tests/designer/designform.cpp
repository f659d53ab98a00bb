/*
 * Helpers for designer tests: they build design-time forms, write property bytes in a tagged
 * little-endian layout, read properties back, capture a window's pixels and filter the host test
 * log. DesignForm parses an outline text and creates the first child of its top item as a window.
 * During that creation a callback turns the library's list and combo boxes into outline boxes, and
 * the previous callback is restored afterwards. The form is then shown and pending messages are
 * run. The destructor destroys the window, pumps again and releases the outline. Bytes builds
 * blocks for store, which appends a terminating zero before saving them as a string property.
 */
#include "designform.h"

#include <stdexcept>

#include "amboutline.h"
#include "hostclass.h"

namespace designtest {

void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

Bytes& Bytes::u8(uint8_t v) {
  data_.push_back(v);
  return *this;
}
// Low byte first: u16(0x1234) appends 0x34 then 0x12, and u32 splits into two u16 calls the same
// way.
Bytes& Bytes::u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
Bytes& Bytes::u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
Bytes& Bytes::str(const std::string& s) {
  // The length goes in a single byte, and lengths of 255 or more are rejected.
  if (s.size() >= 255) throw std::logic_error("long strings are not needed here");
  u8(uint8_t(s.size()));
  data_.insert(data_.end(), s.begin(), s.end());
  return *this;
}
Bytes& Bytes::newClass(const std::string& name, uint16_t schema) {
  // The layout is a 0xFFFF tag, the schema, the name length as 16 bits, then the name bytes
  // without a terminator.
  u16(0xFFFF).u16(schema).u16(uint16_t(name.size()));
  data_.insert(data_.end(), name.begin(), name.end());
  return *this;
}

namespace {

bool IsLibraryBox(const CString& hostClass) {
  static const char* const Boxes[] = {
      "cColorComboBox",    "cColorListBox",     "cDirTreeListBox",  "cDriveComboBox",  "cDriveListBox",
      "cFontComboBox",     "cFontListBox",      "cOutlineComboBox", "cOutlineListBox", "cRadioListBox",
      "cFontNameListBox",  "cFontNameComboBox", "cPictureListBox",  "cPictureComboBox", "cDirListBox",
  };
  // The CString is compared with operator== against each of the fifteen names.
  for (const char* b : Boxes)
    if (hostClass == b) return true;
  return false;
}

// The host-language classes of the library's boxes make them outline boxes
// while they are created.
void HOSTAPI MakeOutlineBoxes(HWND window, CREATESTRUCTA* cs, HOUTLINE outline, HITEM item, LPVOID) {
  LONG type = HostItemType(outline, item);
  // Only list and combo box items with one of these classes get the style. The create parameters
  // are passed along with the window.
  if ((type == HOST_ITEM_LISTBOX || type == HOST_ITEM_COMBOBOX) && IsLibraryBox(amb::HostClassOfItem(outline, item)))
    AmbListSetStyle(window, 0x40, cs);
}

} // namespace

DesignForm::DesignForm(const std::string& text, DWORD mode) {
  LONG line = 0;
  outline_ = HostOutlineFromText(text.c_str(), &line);
  if (!outline_) throw std::runtime_error("outline line " + std::to_string(line));
  HITEM top = HostFirstChild(outline_, HostGetTopItem(outline_));
  // The callback is installed only for this creation and the previous one restored right after, so
  // windows created later are unaffected.
  HOSTCREATEPROC previous = HostSetCreateCallback(MakeOutlineBoxes, nullptr);
  form_ = HostCreateWindow(outline_, top, nullptr, mode, 0);
  HostSetCreateCallback(previous, nullptr);
  if (form_) {
    ShowWindow(form_, SW_SHOW);
    UpdateWindow(form_);
  }
  // Pumping lets messages posted during creation and painting run before the test inspects the
  // form.
  pump();
}

DesignForm::~DesignForm() {
  if (form_) DestroyWindow(form_);
  // Messages posted while the windows were destroyed run before the outline is released.
  pump();
  HostReleaseApp(outline_);
}

void DesignForm::store(const char* name, const char* property, const std::vector<uint8_t>& bytes) const {
  std::vector<uint8_t> block(bytes);
  block.push_back(0);
  // The size is cast to WORD, so a block over 65535 bytes, counting the zero, would be cut short.
  HostSetStrProperty(outline_, item(name), property, block.data(), WORD(block.size()));
}

std::string DesignForm::property(const char* name, const char* property) const {
  HSTRING s = 0;
  if (!HostGetStrProperty(outline_, item(name), property, &s)) return "";
  DWORD size = 0;
  const char* bytes = HostStrLock(s, &size);
  // The stored size counts the terminating zero, which is left out; a size of 0 gives an empty
  // string.
  std::string text(bytes, size ? size - 1 : 0);
  HostStrFree(s);
  return text;
}

std::string DesignForm::attribute(const char* name, LONG attribute) const {
  char text[256] = "";
  // A negative result means the attribute is missing and gives "".
  if (HostGetItemTypeText(outline_, item(name), attribute, text, sizeof text) < 0) return "";
  return text;
}

Capture::Capture(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  width_ = client.right;
  height_ = client.bottom;
  if (width_ <= 0 || height_ <= 0) return;
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  // A negative height makes the DIB top-down, so row 0 is the top line and at(x, y) reads pixel y
  // * width + x directly.
  info.bmiHeader.biHeight = -height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
  // GdiFlush makes sure the BitBlt has finished before the bits are read.
  GdiFlush();
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  pixels_.resize(size_t(width_) * height_);
  for (size_t i = 0; i < pixels_.size(); ++i)  // 0x00RRGGBB -> 0x00BBGGRR
    pixels_[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(window, dc);
}

bool Capture::contains(COLORREF color) const { return count(color) > 0; }
int Capture::count(COLORREF color) const {
  int n = 0;
  for (COLORREF c : pixels_) n += c == color;
  return n;
}

std::vector<std::string> logLines(const std::string& prefix) {
  // The first call, with no buffer, gives the log length. The second copies the log with room for
  // a terminator, which resize then drops.
  LONG length = HostTestLog(nullptr, 0);
  std::string log(size_t(length) + 1, '\0');
  HostTestLog(&log[0], length + 1);
  log.resize(size_t(length));
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(start, end - start);
    // A line is kept when it begins with prefix, so an empty prefix keeps every line. A last line
    // with no newline is checked too.
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

} // namespace designtest
