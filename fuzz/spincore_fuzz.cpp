// The spin field's arithmetic over any text, any decimal adjust and any
// values: no overflow (UBSan), no access out of bounds (ASan), formatting
// then reading gives the value back, a step stays within the limits, and
// the meter's boundary stays within the client area.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "spincore.h"

namespace spin = amb::spin;

namespace {

int32_t word(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return int32_t(v);
}

void check(bool ok) {
  if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int adjust = int(int8_t(data[0]));  // mostly outside -9..9: refused
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (auto v = spin::parse(text, adjust)) {
    check(spin::isValidAdjust(adjust));
    check(spin::parse(spin::format(*v, adjust), adjust) == *v);
  }
  if (size < 17) return 0;
  int d = int(data[0] % 19) - 9;
  int32_t v = word(data + 1);
  check(spin::parse(spin::format(v, d), d) == v);
  spin::Settings s{word(data + 5), word(data + 9), word(data + 13), d};
  for (spin::Direction dir : {spin::Direction::up, spin::Direction::down}) {
    int32_t r = spin::step(v, s, dir);
    if (s.minimum <= s.maximum) check(r >= s.minimum && r <= s.maximum);
  }
  spin::stepStart(v, s, text, true);
  spin::Rect client{0, 0, word(data + 5) & 0xFFFF, word(data + 9) & 0xFFFF};
  spin::MeterBar bar = spin::meterBar(client, int(data[0] % 101));
  check(bar.boundary >= 0 && bar.boundary <= (bar.vertical ? client.bottom : client.right));
  return 0;
}
