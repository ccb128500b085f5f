// The autopilot's thirty-level run from the menu, as `bellstrike --headless --play 30` plays it from a
// fresh data folder: how many seconds of game time pass per second of wall time (the game's own clock,
// which stands still while an ad covers the screen), and how many frames a second that is.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/PlayCommand.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

void BM_PlayThirtyLevels(benchmark::State& state) {
  double gameSeconds = 0, frames = 0;
  int won = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string folder = (std::filesystem::temp_directory_path() / "bellstrike-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
      state.SkipWithError("no temporary data folder");
      return;
    }
    engine::Application::SetDataPath(folder);
    engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Settings::Load(engine::Settings::DefaultsPath(), "");
    Options options;
    options.headless = true;
    options.play = 30;
    std::ostringstream out;
    state.ResumeTiming();

    const int status = PlayCommand(options).Run(out);

    state.PauseTiming();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      const nlohmann::json record = nlohmann::json::parse(line);
      gameSeconds += record.at("game_seconds").get<double>();
      frames += record.at("frames").get<double>();
      won += record.at("result") == "won";
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    engine::Application::SetDataPath("");
    if (status != 0) state.SkipWithError("an attempt got stuck");
    state.ResumeTiming();
  }
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayThirtyLevels)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
