#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "app/launch_options.h"

namespace sr {

std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, std::string& error,
                                              bool& exitNow) {
  LaunchOptions o;
  CLI::App app{"Stack Run: carry two stacks of plates to the end of the track.", "stackrun"};
  app.set_version_flag("--version", std::string("stackrun ") + STACKRUN_VERSION);
  app.add_flag("--headless", o.headless, "Run with no window, sound device or GPU");
  app.add_option("--seed", o.seed, "Seed of the random source, for a repeatable run");
  app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::PositiveNumber);
  auto* levels = app.add_option("--levels", o.levels, "With --autoplay: stop after this many level attempts")
      ->check(CLI::PositiveNumber);
  app.add_option("--input", o.inputFile, "Replay pointer input from a JSON-lines file");
  app.add_option("--trace", o.traceFile, "Write what happens, one JSON object per line");
  app.add_option("--data-dir", o.dataDir, "Folder of the settings file");
  app.add_option("--screenshot", o.screenshotFile, "Save a PNG of the last frame");
  app.add_option("--scene", o.scene, "What to run: the game or the engine showcase")
      ->check(CLI::IsMember({"game", "showcase"}));
  app.add_option("--layout", o.layoutFile, "Build levels from this layout file");
  app.add_option("--dump-layout", o.dumpLayoutFile, "Write the layout that was built");
  app.add_option("--level", o.level, "Store this level number before the game starts")
      ->check(CLI::PositiveNumber);
  app.add_flag("--mute", o.mute, "No sound");
  app.add_flag("--debug", o.debug, "Show the debug level controls");
  auto* autoplay = app.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
  levels->needs(autoplay);
  app.add_option("--autoplay-style", o.autoplayStyle,
                 "With --autoplay: careful wins every level; careless makes human mistakes")
      ->check(CLI::IsMember({"careful", "careless"}))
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
  return o;
}

}  // namespace sr
