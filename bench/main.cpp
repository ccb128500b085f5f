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
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // With repetitions each run is named "BM_x/repeats:N" and the aggregates follow; the ratio uses
  // the fastest plain run of each in processor time, the figure least disturbed by a busy machine.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
      const double nanos = r.GetAdjustedCPUTime();
      auto [at, fresh] = nanos_.emplace(name, nanos);
      if (!fresh) at->second = std::min(at->second, nanos);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Summarise() const {
    for (auto& [measured, baseline] : kRatios) {
      auto m = nanos_.find(measured), b = nanos_.find(baseline);
      if (m == nanos_.end() || b == nanos_.end() || b->second <= 0) continue;
      std::printf("ratio %s / %s = %.1f\n", measured.c_str(), baseline.c_str(), m->second / b->second);
    }
  }

 private:
  std::map<std::string, double> nanos_;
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
