#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <vector>

#include "app/launch_options.h"
#include "platform/core/printable.h"

namespace sr {
namespace {

constexpr std::size_t kLongestQuotedValue = 40;  // characters of a bad value echoed back

std::string Quoted(const std::string& text) { return sr::Quoted(text, kLongestQuotedValue); }

// A number option is decimal digits only (with a minus where negatives are allowed) and
// within its range: "1e3", "0x10", "+5", "-1" for a seed, or a value past the range is refused
// rather than read as something else.
template <typename Int>
bool ReadWholeNumber(const std::string& option, const std::string& text, Int min, Int max,
                     std::optional<Int>& out, std::string& error) {
  Int value{};
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and stops at the first character it cannot use: "1e3" reads as 1
  // with `stop` at the 'e', which is not `end`. A number too big for Int uses up all its digits,
  // so only `failure` gives it away.
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  if (text.empty() || stop != end || failure != std::errc() || value < min || value > max) {
    error = option + " must be a whole number from " + std::to_string(min) + " to " +
            std::to_string(max) + ", not " + Quoted(text) + ".";
    return false;
  }
  // Written only on success: a refused value leaves the option as it was.
  out = value;
  return true;
}

// The settings folder: a folder, or a name where one can be made.
bool CheckDataDir(const std::string& folder, std::string& error) {
  if (folder.empty()) {
    error = "--data-dir needs the name of a folder.";
    return false;
  }
  // The error_code overloads do not throw. A path that does not exist passes, and nothing is
  // created here.
  std::error_code ignored;
  if (std::filesystem::exists(folder, ignored) && !std::filesystem::is_directory(folder, ignored)) {
    error = "--data-dir " + Quoted(folder) + " is not a folder.";
    return false;
  }
  return true;
}

constexpr int kSmallestWindow = 64;   // window points on a side
constexpr int kLargestWindow = 8192;  // window points on a side

// "1080x1920": two whole numbers of window points, each within range.
bool ReadSize(const std::string& text, int& width, int& height, std::string& error) {
  const std::size_t x = text.find('x');
  std::optional<int> w, h;
  std::string ignored;
  // "10x20x30" splits at the first 'x', and its second half "20x30" is refused. The helper's own
  // sentence is dropped because it would quote only half of the value.
  if (x == std::string::npos ||
      !ReadWholeNumber("--size", text.substr(0, x), kSmallestWindow, kLargestWindow, w, ignored) ||
      !ReadWholeNumber("--size", text.substr(x + 1), kSmallestWindow, kLargestWindow, h, ignored)) {
    error = "--size must be WIDTHxHEIGHT in window points, each from " +
            std::to_string(kSmallestWindow) + " to " + std::to_string(kLargestWindow) +
            ", such as 1080x1920, not " + Quoted(text) + ".";
    return false;
  }
  width = *w;
  height = *h;
  return true;
}

// Options that only the game's own start uses, refused where it is not how the run starts:
// counting attempts that never come would stall the run, and a layout would be dropped unsaid.
bool CheckScene(const LaunchOptions& o, std::string& error) {
  const bool showcase = o.scene == "showcase";
  const char* unused = nullptr;
  if (o.scene == "game") return true;
  if (o.levels) unused = "--levels";
  else if (!o.layoutFile.empty()) unused = "--layout";
  else if (showcase && !o.dumpLayoutFile.empty()) unused = "--dump-layout";
  if (!unused) return true;
  error = std::string(unused) + " cannot be used with --scene " + o.scene +
          (showcase ? ", which plays no level of the game." : ", which starts from the name-entry menu.");
  return false;
}

}  // namespace

std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, std::string& error,
                                              bool& exitNow) {
  LaunchOptions o;
  // Numbers are taken as text and read below, so a bad one is refused in words.
  std::string seed, frames, levels, level;
  CLI::App app{"Stack Run: carry two stacks of plates to the end of the track.", "stackrun"};
  app.set_version_flag("--version", std::string("stackrun ") + STACKRUN_VERSION);
  app.add_flag("--headless", o.headless, "Run with no window, sound device or GPU");
  auto* seedOption =
      app.add_option("--seed", seed, "Seed of the random source, for a repeatable run")
          ->type_name("N");
  auto* framesOption =
      app.add_option("--frames", frames, "Stop after this many frames")->type_name("N");
  auto* levelsOption =
      app.add_option("--levels", levels, "With --autoplay: stop after this many level attempts")
          ->type_name("N");
  // Options naming a file: an empty name would drop the option unsaid.
  std::vector<const CLI::Option*> files;
  files.push_back(
      app.add_option("--input", o.inputFile, "Replay pointer input from a JSON-lines file"));
  files.push_back(
      app.add_option("--trace", o.traceFile, "Write what happens, one JSON object per line"));
  auto* dataDirOption = app.add_option("--data-dir", o.dataDir, "Folder of the settings file");
  files.push_back(app.add_option("--screenshot", o.screenshotFile, "Save a PNG of the last frame"));
  app.add_option("--scene", o.scene,
                 "What to run: the game, the name-entry menu or the engine showcase")
      ->check(CLI::IsMember({"game", "menu", "showcase"}));
  files.push_back(app.add_option("--layout", o.layoutFile, "Build levels from this layout file"));
  files.push_back(
      app.add_option("--dump-layout", o.dumpLayoutFile, "Write the layout that was built"));
  auto* levelOption =
      app.add_option("--level", level, "Store this level number before the game starts")
          ->type_name("N");
  app.add_flag("--mute", o.mute, "No sound");
  app.add_flag("--debug", o.debug, "Show the debug level controls");
  auto* autoplay = app.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
  app.add_flag("--stats", o.stats,
               "Print the frame rate, frame time, draw calls and plates once a second");
  std::string size;
  auto* sizeOption =
      app.add_option("--size", size, "Window size in points (default 540x960)")->type_name("WxH");
  levelsOption->needs(autoplay);
  app.add_option("--autoplay-style", o.autoplayStyle,
                 "With --autoplay: careful wins every level; careless makes human mistakes; "
                 "still sets off and never steers")
      ->check(CLI::IsMember({"careful", "careless", "still"}))
      ->needs(autoplay);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    exitNow = true;
    return std::nullopt;
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << "\n";
    exitNow = true;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return std::nullopt;
  }
  using Count = std::int64_t;
  if (*seedOption &&
      !ReadWholeNumber<std::uint64_t>("--seed", seed, 0, std::numeric_limits<std::uint64_t>::max(),
                                      o.seed, error))
    return std::nullopt;
  if (*framesOption && !ReadWholeNumber<Count>("--frames", frames, 1,
                                               std::numeric_limits<Count>::max(), o.frames, error))
    return std::nullopt;
  if (*levelsOption &&
      !ReadWholeNumber("--levels", levels, 1, std::numeric_limits<int>::max(), o.levels, error))
    return std::nullopt;
  if (*levelOption &&
      !ReadWholeNumber("--level", level, 1, std::numeric_limits<int>::max(), o.level, error))
    return std::nullopt;
  if (*dataDirOption && !CheckDataDir(o.dataDir, error)) return std::nullopt;
  if (*sizeOption && !ReadSize(size, o.windowWidth, o.windowHeight, error)) return std::nullopt;
  for (const CLI::Option* file : files) {
    if (*file && file->as<std::string>().empty()) {
      error = file->get_name() + " needs the name of a file.";
      return std::nullopt;
    }
  }
  if (!CheckScene(o, error)) return std::nullopt;
  return o;
}

}  // namespace sr
