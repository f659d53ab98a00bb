// A program for scripts/checkwinerun. `winerun_holder start <token>` starts a
// copy of itself (no window, no handle of its parent inherited), waits until
// the copy runs and ends; the copy (`wait <token>`) lives on until
// `winerun_holder stop <token>` sets its event, or for a minute. Wine gives
// that copy the Unix stderr of the program that started it, as it gives the
// prefix's wineserver and services the stderr of the program that started
// them; `stop` says whether the copy was still there.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string eventName(const char* what, const char* token) {
  return std::string("winerun_holder_") + what + "_" + token;
}

int startWaiter(const char* token) {
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName("ready", token).c_str());
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = std::string("\"") + self + "\" wait " + token;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                      &process)) {
    std::printf("cannot start the waiting copy (error %lu)\n", GetLastError());
    return 1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (WaitForSingleObject(ready, 30000) != WAIT_OBJECT_0) {
    std::printf("the waiting copy did not start\n");
    return 1;
  }
  std::printf("waiting copy started\n");
  return 0;
}

int wait(const char* token) {
  HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, eventName("stop", token).c_str());
  HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName("ready", token).c_str());
  if (!stop || !ready) return 1;
  SetEvent(ready);
  WaitForSingleObject(stop, 60000);
  return 0;
}

int stop(const char* token) {
  HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName("stop", token).c_str());
  if (!event) {
    std::printf("the waiting copy had ended already\n");
    return 1;
  }
  SetEvent(event);
  CloseHandle(event);
  std::printf("the waiting copy was still waiting\n");
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 3 && !std::strcmp(argv[1], "start")) return startWaiter(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "wait")) return wait(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "stop")) return stop(argv[2]);
  std::fprintf(stderr, "usage: winerun_holder start|wait|stop <token>\n");
  return 2;
}
