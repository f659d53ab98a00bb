// The value data of the form view's cell types, read and written byte for
// byte. Pure: no windows.h.
//
// Check box (column flag 0x80000): label, on value, off value, each
// NUL-terminated, then one more NUL (length = the three lengths + 4).
// Radio-button group (0x40000): the group label NUL-terminated, then for
// each button its label and its database value, each NUL-terminated, then
// one more NUL.
//
// Data that comes from a host (creation record, TBLM_SETCELLTYPE) may lack
// its NULs: reading never looks past the given length, a string cut by the
// end ends there, and a missing value reads as empty.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gridwin {

struct CheckBoxValues {
  std::string_view label, on, off;
};

struct RadioButtonValue {
  std::string_view label, value;
};

struct RadioGroupValues {
  std::string_view label;
  std::vector<RadioButtonValue> buttons;
};

// Consecutive NUL-terminated strings inside [data, data + length).
class ValueReader {
public:
  ValueReader(const char* data, long length) : data_(data), end_(data && length > 0 ? data + length : data) {}
  bool atEnd() const { return data_ >= end_ || *data_ == 0; }
  std::string_view next() {
    const char* start = data_;
    while (data_ < end_ && *data_) ++data_;
    std::string_view s(start, size_t(data_ - start));
    if (data_ < end_) ++data_;  // the NUL
    return s;
  }

private:
  const char* data_;
  const char* end_;
};

inline CheckBoxValues readCheckBox(const char* data, long length) {
  ValueReader r(data, length);
  CheckBoxValues v;
  v.label = r.next();
  v.on = r.next();
  v.off = r.next();
  return v;
}

// Buttons stop at the empty label that ends the list (or the data's end).
inline RadioGroupValues readRadioGroup(const char* data, long length) {
  ValueReader r(data, length);
  RadioGroupValues v;
  v.label = r.next();
  while (!r.atEnd()) {
    RadioButtonValue b;
    b.label = r.next();
    b.value = r.next();
    v.buttons.push_back(b);
  }
  return v;
}

inline void appendString(std::string& out, std::string_view s) {
  out.append(s);
  out.push_back('\0');
}

inline std::string writeCheckBox(std::string_view label, std::string_view on, std::string_view off) {
  std::string out;
  appendString(out, label);
  appendString(out, on);
  appendString(out, off);
  out.push_back('\0');
  return out;
}

inline std::string writeRadioGroup(std::string_view label, const std::vector<std::pair<std::string, std::string>>& buttons) {
  std::string out;
  appendString(out, label);
  for (const auto& [buttonLabel, value] : buttons) {
    appendString(out, buttonLabel);
    appendString(out, value);
  }
  out.push_back('\0');
  return out;
}

} // namespace gridwin
