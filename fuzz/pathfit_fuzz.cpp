// Path display takes whatever text an application sets into a field, and
// the message box any text size the measuring gives back.
#include "boxlayout.h"
#include "pathfit.h"

#include <cassert>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  int width = size ? int(data[0]) * 3 - 40 : 0;
  int perChar = size > 1 ? 1 + data[1] % 9 : 7;
  std::string shown = pathfit::fit(in, width, [perChar](std::string_view t) { return int(t.size()) * perChar; });
  assert(shown.size() <= in.size() + 2);
  size_t name = in.rfind('\\');
  if (name != std::string_view::npos && name + 1 < in.size())
    assert(shown.size() >= in.size() - name - 1);  // the file name stays whole

  boxlayout::Metrics m;
  m.bx = size > 2 ? data[2] % 20 : 7;
  m.by = size > 3 ? data[3] % 30 : 13;
  m.screenWidth = 1024;
  m.screenHeight = 768;
  m.icon = {size > 4 && data[4] & 1 ? 32 : 0, size > 4 && data[4] & 1 ? 32 : 0};
  for (size_t i = 5; i < size && i < 40; ++i) m.buttonTextWidths.push_back(data[i] * 5);
  int textWidth = int(size) * 11;
  boxlayout::Layout l = boxlayout::layOut(
      m,
      [textWidth](int wrap) {
        if (!wrap || textWidth <= wrap) return boxlayout::Size{textWidth, 13};
        return boxlayout::Size{wrap, 13 * (textWidth / wrap + 1)};
      },
      in.find('\t') != std::string_view::npos);
  assert(l.buttons.size() == m.buttonTextWidths.size());
  assert(l.box.y >= 0);
  return 0;
}
