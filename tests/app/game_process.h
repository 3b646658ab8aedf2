#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The game binary run as a player's shell would run it, for the tests of the whole program.
namespace sr::game_process {

struct Outcome {
  int status;
  std::string out;  // stdout and stderr together
};

// Runs the game binary with `arguments`, under `environment` (an `env ...` prefix), and
// collects what it printed.
inline Outcome Stackrun(const std::string& arguments, const std::string& environment = "") {
  const std::string command =
      environment + " " + std::string(STACKRUN_BINARY) + " " + arguments + " 2>&1";
  Outcome run{0, {}};
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

inline int CountLines(const std::string& text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

}  // namespace sr::game_process
