// Loading and unloading each library in a process that already holds the
// host's own libraries (as a host does when it names one of ours), against
// loading a system DLL of similar size that is not yet in the process.
// Rounds alternate the peer and each library, so a busy moment on a shared
// machine hits them alike; the medians are compared.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double seconds() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return double(c.QuadPart) / double(f.QuadPart);
}

// Seconds for `loads` loads and frees of the file, with `held` (when not
// null) loaded around them; negative when it cannot be loaded.
double cost(const char* file, int loads, const char* held = nullptr) {
  HMODULE keep = held ? LoadLibraryA(held) : nullptr;
  double start = seconds();
  for (int i = 0; i < loads; ++i) {
    HMODULE h = LoadLibraryA(file);
    if (!h) return -1;
    FreeLibrary(h);
  }
  double spent = seconds() - start;
  if (keep) FreeLibrary(keep);
  return spent;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Subject {
  const char* file;
  const char* held;  // loaded around the measurement
  const char* title;
};

} // namespace

int main() {
  // What a host has loaded before it names one of our libraries.
  for (const char* host : {"hostrt.dll", "hostnum.dll", "hosttools.dll", "dbclient.dll"})
    if (!LoadLibraryA(host)) printf("loading: the host library %s could not be loaded\n", host);
  const int rounds = 9, loads = 4;
  const char* peer = "riched20.dll";
  const Subject subjects[] = {
      {"amblib.dll", nullptr, "amblib.dll"},
      {"gridwin.dll", nullptr, "gridwin.dll"},
      {"outkit.dll", nullptr, "outkit.dll"},
      {"dbcaps.dll", nullptr, "dbcaps.dll"},
      {"trxshare.dll", nullptr, "trxshare.dll"},
      // What trxshare adds to the dbcaps.dll it links against.
      {"trxshare.dll", "dbcaps.dll", "trxshare.dll, dbcaps.dll already loaded"},
  };
  const int n = int(sizeof subjects / sizeof subjects[0]);
  std::vector<double> peerTimes;
  std::vector<std::vector<double>> times(n);
  std::vector<bool> failed(n);
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < n; ++i) {
      peerTimes.push_back(cost(peer, loads));
      double t = cost(subjects[i].file, loads, subjects[i].held);
      if (t < 0) failed[i] = true;
      times[i].push_back(t);
    }
  }
  double base = median(peerTimes);
  printf("loading: LoadLibrary + FreeLibrary with the host's libraries loaded; medians of %d rounds of %d loads, "
         "alternating with %s (%.2f ms a load)\n",
         rounds, loads, peer, base * 1000 / loads);
  for (int i = 0; i < n; ++i) {
    if (failed[i] || base <= 0) {
      printf("  %-40s could not be loaded\n", subjects[i].title);
      continue;
    }
    double t = median(times[i]);
    printf("  %-40s %6.2f ms a load: %.2fx the peer%s\n", subjects[i].title, t * 1000 / loads, t / base,
           subjects[i].held || t <= base ? "" : "  (target at most 1.0)");
  }
  return 0;
}
