// Helpers of the window and dialog tests.
#pragma once
#include <windows.h>
#include <functional>
#include <string>

// Collects what OutputDebugStringA writes while it lives.
class DebugCapture {
public:
  DebugCapture();
  ~DebugCapture();
  const std::string& text() const { return captured; }

private:
  static LONG CALLBACK Handler(EXCEPTION_POINTERS* info);
  static inline std::string captured;
  void* handle;
};

// DialogDriver, RunSoon, PressButton and WindowText.
#include "dialogdriver.h"
