#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace {

// Pairs whose ratio tells a layer's overhead: {measured, baseline}.
const std::vector<std::pair<std::string, std::string>> kRatios = {
    {"BM_FrameWith1000Behaviours", "BM_PlainLoopOver1000"},
    {"BM_FrameWith1000MixedBehaviours", "BM_PlainLoopOver1000"},
};

// Figures the performance targets are stated in: the fastest wall time of each, in milliseconds.
const std::vector<std::string> kFigures = {
    "BM_DrawLevelFrame/30",
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // With repetitions each run is named "BM_x/repeats:N" and the aggregates follow; the ratio uses
  // the fastest plain run of each in processor time, the figure least disturbed by a busy machine.
  // When only aggregates are reported, the median stands in for the runs.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if ((r.run_type != Run::RT_Iteration && !median) || r.error_occurred) continue;
      const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
      const double nanos = r.GetAdjustedCPUTime();
      auto [at, fresh] = nanos_.emplace(name, nanos);
      if (!fresh) at->second = std::min(at->second, nanos);
      const double perMs = benchmark::GetTimeUnitMultiplier(r.time_unit) / 1e3;
      Keep(wallMs_, name, r.GetAdjustedRealTime() / perMs);
      Keep(cpuMs_, name, r.GetAdjustedCPUTime() / perMs);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Summarise() const {
    for (const std::string& figure : kFigures) {
      auto w = wallMs_.find(figure);
      auto c = cpuMs_.find(figure);
      if (w == wallMs_.end() || c == cpuMs_.end()) continue;
      std::printf("figure %s = %.2f ms wall, %.2f ms main thread (fastest)\n", figure.c_str(), w->second,
                  c->second);
    }
    for (auto& [measured, baseline] : kRatios) {
      auto m = nanos_.find(measured), b = nanos_.find(baseline);
      if (m == nanos_.end() || b == nanos_.end() || b->second <= 0) continue;
      std::printf("ratio %s / %s = %.1f\n", measured.c_str(), baseline.c_str(), m->second / b->second);
    }
  }

 private:
  static void Keep(std::map<std::string, double>& fastest, const std::string& name, double ms) {
    auto [at, fresh] = fastest.emplace(name, ms);
    if (!fresh) at->second = std::min(at->second, ms);
  }
  std::map<std::string, double> nanos_;
  std::map<std::string, double> wallMs_, cpuMs_;  // fastest run of each
};

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Summarise();
  benchmark::Shutdown();
  return 0;
}
