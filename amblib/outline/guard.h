// No exception may leave an export: each one runs its body through here.
#pragma once

namespace outline {

template <class R, class F> R guarded(R failure, F body) {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

} // namespace outline
