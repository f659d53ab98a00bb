// What the designer tests share: design-time forms made the way the
// host's designer makes them, property blocks written byte by byte, and
// pixels.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hostrt.h"

namespace designtest {

// Runs the posted messages that are due.
void pump();

// Little-endian bytes of a record as its stored layout describes it.
class Bytes {
public:
  Bytes& u8(uint8_t v);
  Bytes& u16(uint16_t v);
  Bytes& u32(uint32_t v);
  // A string field: its length (one byte below 255) and the characters.
  Bytes& str(const std::string& s);
  // A tagged object of a class seen for the first time in the archive.
  Bytes& newClass(const std::string& name, uint16_t schema = 1);
  // A tagged object of the class with the archive index.
  Bytes& knownClass(uint16_t index) { return u16(uint16_t(0x8000 | index)); }
  const std::vector<uint8_t>& data() const { return data_; }

private:
  std::vector<uint8_t> data_;
};

// A form built from an outline description and created in design mode
// (or at run time). List and combo boxes of the library's host classes
// become outline boxes at creation, as their host-language classes make
// them.
class DesignForm {
public:
  explicit DesignForm(const std::string& outline, DWORD mode = 0);
  ~DesignForm();
  DesignForm(const DesignForm&) = delete;
  DesignForm& operator=(const DesignForm&) = delete;

  HOUTLINE outline() const { return outline_; }
  HWND form() const { return form_; }
  HITEM item(const char* name) const { return HostFindItem(outline_, 0, name); }
  HWND window(const char* name) const { return HostWindowOfItem(outline_, item(name)); }
  template <class T = void> T* pointer(const char* name) const {
    return reinterpret_cast<T*>(HostGetAnnouncedPointer(window(name)));
  }
  // Stores the bytes (and a terminating 0) as the item's property.
  void store(const char* name, const char* property, const std::vector<uint8_t>& bytes) const;
  std::string property(const char* name, const char* property) const;  // "" when missing
  std::string attribute(const char* name, LONG attribute) const;        // "" when missing

private:
  HOUTLINE outline_;
  HWND form_ = nullptr;
};

// The client area's pixels as drawn now.
class Capture {
public:
  explicit Capture(HWND window);
  COLORREF at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  bool contains(COLORREF color) const;
  int count(COLORREF color) const;
  bool operator==(const Capture& other) const { return pixels_ == other.pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }

private:
  int width_ = 0, height_ = 0;
  std::vector<COLORREF> pixels_;
};

// The host log since the last clear, and its lines that start with `prefix`.
std::vector<std::string> logLines(const std::string& prefix);

} // namespace designtest
