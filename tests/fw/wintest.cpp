/*
 * Constructing a DebugCapture empties the one static buffer that every instance shares and
 * installs Handler ahead of other vectored handlers; each debug print then appends its text until
 * the destructor removes the handler.
 */
#include "wintest.h"

DebugCapture::DebugCapture() {
  captured.clear();
  handle = AddVectoredExceptionHandler(1, Handler);
}

DebugCapture::~DebugCapture() { RemoveVectoredExceptionHandler(handle); }

// OutputDebugStringA raises DBG_PRINTEXCEPTION_C with the text.
LONG CALLBACK DebugCapture::Handler(EXCEPTION_POINTERS* info) {
  if (info->ExceptionRecord->ExceptionCode != 0x40010006) return EXCEPTION_CONTINUE_SEARCH;
  captured += reinterpret_cast<const char*>(info->ExceptionRecord->ExceptionInformation[1]);
  return EXCEPTION_CONTINUE_EXECUTION;
}

