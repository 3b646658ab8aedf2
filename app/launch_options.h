#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sr {

// What the command line asked for.
struct LaunchOptions {
  bool headless = false;
  std::optional<std::uint64_t> seed;
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::optional<int> levels;           // stop after this many level attempts
  std::string inputFile;
  std::string traceFile;
  std::string dataDir;
  std::string screenshotFile;
  std::string scene = "game";  // or "menu", "showcase"
  std::string layoutFile;
  std::string dumpLayoutFile;
  std::optional<int> level;
  bool mute = false;
  bool debug = false;
  bool autoplay = false;
  std::string autoplayStyle = "careful";  // or "careless" or "still"
  bool stats = false;  // print frame time, draw calls and plates once a second
  int windowWidth = 540;   // window points, portrait by default
  int windowHeight = 960;  // window points
};

// Parses argv. On a bad command line returns nullopt with one sentence in `error`;
// `exitNow` is set when the run is already complete (--help, --version).
std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, std::string& error,
                                              bool& exitNow);

}  // namespace sr
