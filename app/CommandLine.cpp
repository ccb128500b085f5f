/*
 * Declares the options with CLI11, runs the parser and ends with either filled Options or an exit
 * status. The Add helpers register options as callbacks that check the raw text and write to their
 * target, and they note in a shared map what each option takes. Refuse throws from inside those
 * callbacks, Parse catches the error, and UsageLine rewords it with the help of the same map. The
 * callbacks hold references to the map and the targets, so both must outlive the parse call. Rules
 * that join two options' values are checked after parsing.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <ostream>
#include <string>
#include <system_error>

#include "app/LevelCheckCommand.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataRoot.h"

namespace {

constexpr const char* kPlay = "Play";
constexpr const char* kHeadless = "Headless and autopilot";
constexpr const char* kScreenshots = "Screenshots";
constexpr const char* kFiles = "Files";
constexpr const char* kWindow = "Window";
constexpr const char* kDeveloper = "Developer";
constexpr const char* kGeneral = "General";

constexpr const char* kFooter = R"(Examples:
  bellstrike                                  play in a window
  bellstrike --headless --play 3              the autopilot plays three levels, one JSON line each
  bellstrike --screenshot shot.png --level 4 --at 10
                                              draw level 4 at 10 s of game time into a PNG
  bellstrike --check-levels --levels-dir my-levels

Where files live (--data-dir DIR puts all of them in DIR):
  settings   $XDG_CONFIG_HOME/bellstrike/settings.json   (~/.config/bellstrike)
  progress   $XDG_DATA_HOME/bellstrike                   (~/.local/share/bellstrike)
  caches     $XDG_CACHE_HOME/bellstrike                  (~/.cache/bellstrike)
  logs       $XDG_STATE_HOME/bellstrike/bellstrike.log   (~/.local/state/bellstrike), last 5 runs
  game data  found beside the program (../share/bellstrike), then in $XDG_DATA_DIRS;
             --data-root DIR or $BELLSTRIKE_DATA_ROOT chooses it)";

// What each value-taking option takes, for the one-line usage errors.
using Takes = std::map<std::string, std::string>;

// A whole number from `min` to `max`, with nothing else around it.
template <typename Number>
bool ParseWhole(const std::string& text, Number min, Number max, Number& value) {
  // Parsed in a wide type first, so that 4294967295 fits and a larger value is seen as out of
  // range before it is narrowed.
  long long parsed = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, parsed);
  // The `at != end` test refuses trailing text: "12x" stops at the x. Empty text, a leading space
  // and a plus sign already fail inside from_chars.
  if (error != std::errc() || at != end || parsed < static_cast<long long>(min) ||
      parsed > static_cast<long long>(max))
    return false;
  // Written only on success, so a refused value leaves the target's default in place.
  value = static_cast<Number>(parsed);
  return true;
}

// The parser hands a value-taking option the next argument even when that is another flag; such a
// value is refused as a missing one, so `--frames --data-dir x` never reads as frames "--data-dir".
[[noreturn]] void Refuse(const std::string& name, const Takes& takes, const std::string& given) {
  // "--data-dir" given to --frames counts as a missing value and is not quoted, while "-5" or
  // "-.5" is taken for a number and quoted as a wrong one. `takes.at` throws for an unknown name,
  // so an option must be in the map before its callback can refuse anything.
  if (given.size() > 1 && given[0] == '-' && !std::isdigit(static_cast<unsigned char>(given[1])) && given[1] != '.')
    throw CLI::ValidationError(name + " takes " + takes.at(name));
  throw CLI::ValidationError(name + " takes " + takes.at(name) + ", not \"" + given + "\"");
}

// Number is deduced from the target and both limits together, so the limits must be written in the
// field's own type, as in 0u or 0L; a plain 0 beside an unsigned field does not compile.
template <typename Number>
CLI::Option* AddWhole(CLI::App& cli, Takes& takes, const std::string& name, Number& target, Number min,
                      Number max, const std::string& what, const std::string& help) {
  takes[name] = what;
  return cli
      .add_option_function<std::string>(
          name,
          [name, &target, min, max, &takes](const std::string& text) {
            // The callback takes a string rather than a number so that a bad value gets here and
            // is refused in our words, not by the parser's own conversion.
            if (!ParseWhole(text, min, max, target)) Refuse(name, takes, text);
          },
          help)
      ->type_name("N");
}

CLI::Option* AddSeconds(CLI::App& cli, Takes& takes, const std::string& name, double& target,
                        const std::string& what, const std::string& help) {
  takes[name] = what;
  return cli
      .add_option_function<std::string>(
          name,
          [name, &target, &takes](const std::string& text) {
            double value = 0;
            const char* end = text.data() + text.size();
            auto [at, error] = std::from_chars(text.data(), end, value);
            // Written as !(value >= 0) because from_chars accepts "nan", and every comparison with
            // NaN is false; value < 0 would let it pass. Infinity is stopped by the upper limit of
            // 86400.
            if (error != std::errc() || at != end || !(value >= 0) || value > 86400) Refuse(name, takes, text);
            target = value;
          },
          help)
      ->type_name("SECONDS");
}

CLI::Option* AddWord(CLI::App& cli, Takes& takes, const std::string& name, std::string& target,
                     std::vector<std::string> words, const std::string& help) {
  std::string what;
  // Joins the words as a sentence would: perfect, great, bad and mixed become "perfect, great, bad
  // or mixed".
  for (size_t i = 0; i < words.size(); ++i)
    what += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  takes[name] = what;
  return cli
      .add_option_function<std::string>(
          name,
          [name, &target, words, &takes](const std::string& text) {
            // `words` is captured by copy, since the parameter is gone by the time the parser runs
            // this callback.
            if (std::find(words.begin(), words.end(), text) == words.end()) Refuse(name, takes, text);
            target = text;
          },
          help)
      ->type_name("WORD");
}

CLI::Option* AddPath(CLI::App& cli, Takes& takes, const std::string& name, std::string& target,
                     const std::string& what, const std::string& typeName, const std::string& help) {
  takes[name] = what;
  return cli
      .add_option_function<std::string>(
          name,
          [name, &target, &takes](const std::string& text) {
            // Any leading dash is taken for a flag, so a file whose name begins with one has to be
            // given as ./-name.
            if (text.empty() || text[0] == '-') Refuse(name, takes, text);
            target = text;
          },
          help)
      ->type_name(typeName);
}

// The parser's own errors, said in one line of ours.
std::string UsageLine(const CLI::ParseError& error, const Takes& takes) {
  const std::string what = error.what();
  // Errors thrown by Refuse arrive here. "--frames: --frames takes ..." loses its first 10
  // characters, the 8 of the name plus the colon and space, so the flag is named once.
  if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
    // Ours already name the flag; the parser puts "--name: " before some of them.
    for (const auto& [name, _] : takes)
      if (what.rfind(name + ": " + name, 0) == 0) return what.substr(name.size() + 2);
    return what;
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // The stray arguments follow the first colon in the parser's message. What is left begins with
    // a dash for an unknown option and with anything else for a stray word.
    const size_t colon = what.find(": ");
    const std::string extra = colon == std::string::npos ? what : what.substr(colon + 2);
    return (extra.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + extra;
  }
  if (dynamic_cast<const CLI::RequiresError*>(&error) != nullptr) {
    // "--levels-dir requires --check-levels" becomes "--levels-dir works only with
    // --check-levels"; the 10 skipped below is the length of " requires " with both spaces.
    const size_t needs = what.find(" requires ");
    if (needs != std::string::npos)
      return what.substr(0, needs) + " works only with " + what.substr(needs + 10);
  }
  // A value missing, or given twice: the message names the option somewhere.
  const bool twice = what.find("Expected exactly") != std::string::npos || what.find("At Most") != std::string::npos;
  // The character required after the name keeps a shorter option from matching inside a longer
  // one: "--level" is not found in "--levels-dir".
  for (const auto& [name, taken] : takes)
    if (what.find(name + ":") != std::string::npos || what.find(name + " ") != std::string::npos ||
        what.find(name + ",") != std::string::npos)
      return twice ? name + " is given more than once" : name + " takes " + taken;
  // Plain flags take no value and are not in the map, so a clash such as --windowed with
  // --fullscreen keeps the parser's message.
  return what;
}

}  // namespace

std::optional<int> CommandLine::Parse(int argc, const char* const* argv, Options& options, std::ostream& out,
                                      std::ostream& err) {
  CLI::App cli{"Bellstrike: a one-finger runner. Drag to steer, gather partners, ring the bell.", "bellstrike"};
  cli.footer(kFooter);
  cli.get_formatter()->column_width(34);
  cli.set_help_flag("-h,--help", "Print this help and exit")->group(kGeneral);
  bool version = false;
  cli.add_flag("-v,--version", version, "Print the version and exit")->group(kGeneral);
  Takes takes;

  AddWhole(cli, takes, "--seed", options.seed, 0u, 4294967295u, "a whole number from 0 to 4294967295",
           "Seed of the shared random generator (default 1): the same seed plays the same game")
      ->group(kPlay);
  // The option itself is kept, as `play` is below, because its count() tells after parsing whether
  // the user gave it; the value alone cannot be told from a default.
  CLI::Option* level = AddWhole(cli, takes, "--level", options.level, 1, 9999, "a level number (1 or more)",
                                "With --play: the level the autopilot picks first; with --screenshot: the level drawn")
                           ->group(kPlay);

  cli.add_flag("--headless", options.headless, "Run without a window or sound device, on fixed 1/60 s frames")
      ->group(kHeadless);
  // The lower limit of 0 keeps negative numbers out of the user's reach, as HeadlessLoop reads a
  // negative count as no limit.
  AddWhole(cli, takes, "--frames", options.frames, 0L, 1000000000L, "a number of frames (0 or more)",
           "With --headless: stop after N frames (default: run until the game quits)")
      ->group(kHeadless);
  CLI::Option* play =
      AddWhole(cli, takes, "--play", options.play, 1, 100000, "a number of level attempts (1 or more)",
               "The autopilot plays N level attempts and prints one JSON line for each; in the window, "
               "or with --headless without one")
          ->group(kHeadless);
  AddWord(cli, takes, "--skill", options.skill, {"perfect", "great", "bad", "mixed"},
          "The autopilot's timing at the strength tester: perfect (default), great, bad or mixed")
      ->group(kHeadless);
  AddWord(cli, takes, "--goal", options.goal, {"win", "lose", "revive", "shop"},
          "What the autopilot plays for: win (default), lose (runs into what ends a run, retries "
          "without the revive), revive (on a boss level lets the boss win the fight, watches the revive "
          "video and fights on; elsewhere plays to win) or shop (opens the hammer shop on the start "
          "screen; screenshots only)")
      ->group(kHeadless);

  AddPath(cli, takes, "--screenshot", options.screenshot, "a PNG file to write", "FILE",
          "Play headless to --at seconds of --level and write that frame as a 540x960 PNG; no display needed")
      ->group(kScreenshots);
  AddSeconds(cli, takes, "--at", options.at, "seconds of game time (0 to 86400)",
             "With --screenshot: seconds of game time into the level (default 0)")
      ->group(kScreenshots);

  LevelCheckCommand::AddOptions(cli, options.checkLevels);
  // LevelCheckCommand registers this option without the map, so its entry is added by hand;
  // without it a missing folder would be reported in the parser's wording.
  takes["--levels-dir"] = "a folder of level files";

  AddPath(cli, takes, "--data-dir", options.dataDir, "a folder", "DIR",
          "Keep settings, progress, caches and logs all in DIR (tests and the autopilot use a fresh one)")
      ->group(kFiles);
  AddPath(cli, takes, "--data-root", options.dataRoot, "a folder holding levels/ and settings/", "DIR",
          "Read the game's own data (levels, settings defaults) from DIR instead of the installed copy")
      ->group(kFiles);

  CLI::Option* full = cli.add_flag("--fullscreen", options.fullScreen, "Start fullscreen (F11 toggles)")->group(kWindow);
  cli.add_flag("--windowed", options.windowed, "Start in a window")->group(kWindow)->excludes(full);
  takes["--size"] = "a size WxH in pixels, e.g. 1280x720";
  cli.add_option_function<std::string>(
         "--size",
         [&options, &takes](const std::string& text) {
           // The two numbers serve only to test the text; the option keeps the size as typed.
           int w = 0, h = 0;
           if (!ParseSize(text, w, h)) Refuse("--size", takes, text);
           options.size = text;
         },
         "Window size WxH in pixels (default: remembered, else fits the monitor); also the --screenshot size")
      ->type_name("WxH")
      ->group(kWindow);

  cli.add_flag("--test-ads", options.testAds, "Open the house-ads developer panel at start (F2 toggles it)")
      ->group(kDeveloper);
  cli.add_flag("--dev", options.dev,
               "Turn on the developer keys: Delete wipes the saves (asks first), R reloads a level with a "
               "strength tester, F2 toggles the house-ads panel")
      ->group(kDeveloper);

  try {
    // CLI11's CallForHelp is itself a ParseError, so its handler has to stand first, or --help
    // would end as a usage error.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    err << "bellstrike: " << UsageLine(error, takes) << " (see bellstrike --help)\n";
    return kUsageError;
  }
  // Looked at only after a complete parse, so --version beside a bad option still gives the usage
  // error.
  if (version) {
    out << engine::Application::productName() << " " << engine::Application::version() << "\n";
    return 0;
  }
  if (play->count() > 0 && options.goal == "shop") {
    err << "bellstrike: --goal shop never starts a level, so it cannot --play; use it with --screenshot\n";
    return kUsageError;
  }
  // playLevel is set only when both options were given, so --play alone leaves the choice of the
  // first level open.
  if (play->count() > 0 && level->count() > 0) options.playLevel = options.level;
  options.playRequested = play->count() > 0;
  return std::nullopt;
}
