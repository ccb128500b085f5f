// The program as a player starts it, run as a process beside this benchmark: the time from the
// start to the end of the first frame (the program logs "first frame after"), headless from a fresh
// data folder and from one a start already filled, in a window when there is a display (run under
// `xvfb-run -a`), and the peak memory of the autopilot's thirty-level run, with what it is made of
// (the program's own memory and the shared libraries it maps, sampled from /proc while it runs).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/DataRoot.h"

namespace {

namespace fs = std::filesystem;

std::string Program() { return engine::DataRoot::ExecutableFolder() + "/bellstrike"; }

std::string FreshFolder() {
  std::string folder = (fs::temp_directory_path() / "bellstrike-start-XXXXXX").string();
  return mkdtemp(folder.data()) ? folder : "";
}

// The resident memory of a running process when it was largest among the samples taken: its own
// (heap, stacks, anonymous maps) and the files it maps (the executable and its shared libraries).
struct MemorySample {
  long rssKb = 0;
  long anonymousKb = 0;
  size_t libraries = 0;  // shared libraries mapped

  void Take(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    long rss = -1, anonymous = 0;
    for (std::string line; std::getline(rollup, line);) {
      std::istringstream in(line);
      std::string key;
      long kb = 0;
      in >> key >> kb;
      if (key == "Rss:") rss = kb;
      if (key == "Anonymous:") anonymous = kb;
    }
    if (rss <= rssKb) return;
    rssKb = rss;
    anonymousKb = anonymous;
    std::set<std::string> mapped;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
      const size_t path = line.find('/');
      if (path != std::string::npos && line.find(".so", path) != std::string::npos) mapped.insert(line.substr(path));
    }
    libraries = mapped.size();
  }
};

struct Started {
  double firstFrameMs = -1;  // from just before the start to the log line, as seen from outside
  long peakKb = 0;
  MemorySample memory;
  int status = -1;
};

// Runs the program with `args`; stops it with SIGTERM once its first frame is done when `stopAfterFirst`;
// samples its memory when `sampleMemory` (every 50 ms, and whenever it writes to its log).
Started Run(const std::vector<std::string>& args, bool stopAfterFirst, bool sampleMemory = false) {
  Started result;
  int errPipe[2];
  if (pipe(errPipe) != 0) return result;
  std::vector<char*> argv;
  std::string program = Program();
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto before = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(errPipe[1], STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    close(errPipe[0]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(errPipe[1]);
  if (pid < 0) {
    close(errPipe[0]);
    return result;
  }
  std::string seen;
  char buffer[4096];
  pollfd wait{errPipe[0], POLLIN, 0};
  for (;;) {
    if (sampleMemory) {
      result.memory.Take(pid);
      if (poll(&wait, 1, 50) <= 0) continue;  // nothing written yet (or a signal came)
    }
    const ssize_t n = read(errPipe[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<size_t>(n));
    if (result.firstFrameMs < 0 && seen.find("first frame after") != std::string::npos) {
      result.firstFrameMs =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
      if (stopAfterFirst) kill(pid, SIGTERM);
    }
    if (seen.size() > (1 << 20)) seen.erase(0, seen.size() - 4096);
  }
  close(errPipe[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.status = status;
  result.peakKb = usage.ru_maxrss;
  return result;
}

void Report(benchmark::State& state, const std::vector<double>& ms) {
  if (ms.empty()) return;
  double best = ms[0], sum = 0;
  for (double m : ms) best = std::min(best, m), sum += m;
  state.counters["first_frame_ms_min"] = best;
  state.counters["first_frame_ms_mean"] = sum / static_cast<double>(ms.size());
}

// Times the first frame of `extra` + `--data-dir` runs; arg 0 starts from a fresh data folder each
// time, arg 1 from one an earlier run filled (its caches and the promo clip made).
void TimeFirstFrames(benchmark::State& state, const std::vector<std::string>& extra, bool window) {
  const bool existing = state.range(0) == 1;
  std::string folder = existing ? FreshFolder() : "";
  // Two game seconds: long enough for the house ad to await the promo clip, so the folder holds it.
  if (existing) Run({"--headless", "--frames", "120", "--data-dir", folder}, false);
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    if (!existing) folder = FreshFolder();
    std::vector<std::string> args = extra;
    args.insert(args.end(), {"--data-dir", folder});
    state.ResumeTiming();
    const Started run = Run(args, window);  // a window runs until it is stopped after its first frame
    state.PauseTiming();
    if (run.firstFrameMs < 0) {
      state.SkipWithError(window ? "the window showed no first frame" : "the program printed no first frame");
      break;
    }
    ms.push_back(run.firstFrameMs);
    std::error_code ignored;
    if (!existing) fs::remove_all(folder, ignored);
    state.ResumeTiming();
  }
  std::error_code ignored;
  if (existing) fs::remove_all(folder, ignored);
  Report(state, ms);
}

// Headless, `--frames 1`.
void BM_StartToFirstFrameHeadless(benchmark::State& state) {
  TimeFirstFrames(state, {"--headless", "--frames", "1"}, false);
}
BENCHMARK(BM_StartToFirstFrameHeadless)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's first frame, on a display. Under Xvfb the drawing is Mesa's llvmpipe.
void BM_StartToFirstWindowFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("needs a display: run the benchmark under xvfb-run -a");
    return;
  }
  TimeFirstFrames(state, {}, true);
}
BENCHMARK(BM_StartToFirstWindowFrame)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Peak resident memory of `--headless --play 30` from a fresh data folder.
void BM_PeakMemoryPlayThirty(benchmark::State& state) {
  long peak = 0;
  MemorySample sampled;
  for (auto _ : state) {
    const std::string folder = FreshFolder();
    const Started run = Run({"--headless", "--play", "30", "--data-dir", folder}, false, true);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
      state.SkipWithError("the run did not end well");
      return;
    }
    peak = std::max(peak, run.peakKb);
    if (run.memory.rssKb > sampled.rssKb) sampled = run.memory;
  }
  state.counters["peak_rss_mb"] = static_cast<double>(peak) / 1024.0;
  state.counters["sampled_own_mb"] = static_cast<double>(sampled.anonymousKb) / 1024.0;
  state.counters["sampled_mapped_files_mb"] = static_cast<double>(sampled.rssKb - sampled.anonymousKb) / 1024.0;
  state.counters["shared_libraries"] = static_cast<double>(sampled.libraries);
}
BENCHMARK(BM_PeakMemoryPlayThirty)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
