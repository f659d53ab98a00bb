// What the editor tests share: a design-time form with one object of every
// class that has a dialog, the blocks stored in its outline, and a
// little-endian builder for the bytes a block should hold.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostrt.h"

namespace edtest {

using Bytes = std::vector<uint8_t>;

// Builds a block field by field as the record layouts describe it.
class LE {
public:
  LE& u8(unsigned v) { b_.push_back(uint8_t(v)); return *this; }
  LE& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  LE& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  LE& i32(int32_t v) { return u32(uint32_t(v)); }
  // A string: length below 255 in one byte, else 0xFF and 16 bits (below
  // 0xFFFE); then the characters.
  LE& str(const std::string& s) {
    if (s.size() < 255) u8(unsigned(s.size()));
    else u8(0xFF).u16(unsigned(s.size()));
    b_.insert(b_.end(), s.begin(), s.end());
    return *this;
  }
  // A new class in an object array: 0xFFFF, schema, name length, name.
  LE& newClass(const std::string& name, unsigned schema = 1) {
    u16(0xFFFF).u16(schema).u16(unsigned(name.size()));
    b_.insert(b_.end(), name.begin(), name.end());
    return *this;
  }
  // A class written before: 0x8000 | its index.
  LE& knownClass(unsigned index) { return u16(0x8000 | index); }
  LE& bytes(const Bytes& more) { b_.insert(b_.end(), more.begin(), more.end()); return *this; }
  const Bytes& get() const { return b_; }
  operator Bytes() const { return b_; }

private:
  Bytes b_;
};

// ---- Blocks from the record layouts ------------------------------------------------

// The calendar's settings in block order (generic part, then its own).
struct Calendar {
  uint8_t autoSize = 0, enableButtons = 1, dropDown = 0, enableKeyboard = 1, multiple = 0, showFocus = 1;
  uint8_t etched = 0, selectExtra = 1, selectSpecial = 1, showExtra = 1, gridlines = 0, showSpecial = 0;
  int32_t mode = 0;
  std::string date;
  uint8_t alternate = 0;
  // version 2 writes every field; 1 lacks the alternate-buttons byte.
  Bytes block(int version = 2) const;
};
Bytes comboCalendarBlock(Calendar calendar, uint8_t editable, const std::string& picture);
Bytes spinBlock(int32_t minimum, int32_t maximum, int32_t increment, int32_t adjust);
// The 42-byte splitter block.
Bytes splitterBlock(const uint32_t colors[4], const int16_t settings[4], int16_t orientation, uint8_t display,
                    uint8_t invert);

struct MenuEntry {
  std::string text;
  uint16_t id;
};
struct Palette {
  std::vector<uint32_t> colors{0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x000000, 0xFFFFFF};
  std::vector<MenuEntry> menu;
  uint8_t autoSize = 0, dropDown = 0, mruEnabled = 1, keepSelection = 0;
  int32_t mruMax = 8;
  Bytes block() const;
  Bytes comboBlock() const;  // plus the trailing version word
};

struct Column {
  std::string text;
  int32_t width;
  int32_t format;
};
struct ListView {
  std::vector<Column> columns;
  uint32_t background = 0xFFFFFFFF, text = 0xFFFFFFFF, textBackground = 0xFFFFFFFF;
  uint32_t style = 0;
  int32_t sortMode = 0, labelLimit = 0;
  std::vector<std::string> large, small;
  uint32_t exStyle = 0;
  Bytes block(int version = 2) const;
  Bytes comboBlock(uint8_t editable, const std::string& picture) const;
};

// ---- The form ---------------------------------------------------------------------------

// A design-time form with the objects "cal", "cmbCal", "spin", "pal",
// "cmbPal", "split", "lv", "lvDrop", "fonts", "fontList", "pics",
// "picCombo", "dirs" and "plain" (a list box of no class of ours).
class EditorForm {
public:
  EditorForm();
  ~EditorForm();
  HOUTLINE outline() const { return outline_; }
  HWND form() const { return form_; }
  HITEM item(const char* name) const;
  HWND window(const char* name) const;
  // The stored block without its terminator; nullopt when there is none.
  std::optional<Bytes> stored(const char* name, const char* property) const;
  void store(const char* name, const char* property, const Bytes& block) const;
  // The log lines that start with `prefix`.
  static std::vector<std::string> logLines(const std::string& prefix);
  // "HostNotifyPropertyChange <outline> <item> 1 0 0" for the object.
  std::string notice(const char* name) const;

private:
  HOUTLINE outline_ = 0;
  HWND form_ = nullptr;
};

} // namespace edtest
