#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;  // stdout and stderr together
};

// Runs the game binary with `arguments`, under `environment` (an `env ...` prefix), and
// collects what it printed.
Outcome Stackrun(const std::string& arguments, const std::string& environment = "") {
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

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

int CountLines(const std::string& text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("stackrun-cli-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Data(const std::string& name = "data") const { return "--data-dir " + (dir_ / name).string(); }
  fs::path dir_;
};

struct BadArguments {
  std::string arguments;
  std::string mentions;
};
class BadCommandLine : public CommandLine, public ::testing::WithParamInterface<BadArguments> {};

TEST_P(BadCommandLine, PrintsOneLineAndExitsWithTwo) {
  const Outcome run = Stackrun("--headless " + GetParam().arguments);
  EXPECT_EQ(run.status, 2) << GetParam().arguments << "\n" << run.out;
  EXPECT_EQ(CountLines(run.out), 1) << run.out;
  EXPECT_NE(run.out.find(GetParam().mentions), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCommandLine,
    ::testing::ValuesIn(std::vector<BadArguments>{
        {"--no-such-option", "no-such-option"},
        {"--frames many", "--frames"},
        {"--frames -3", "--frames"},
        {"--seed", "--seed"},
        {"--scene nowhere", "nowhere"},
        {"--input /no/such/file.jsonl", "/no/such/file.jsonl"},
        {"--layout /no/such/layout.json", "/no/such/layout.json"},
        {"--layout /tmp", "is a folder"},
        {"--layout /dev/zero", "is not a regular file"},
        {"--input /tmp", "is a folder"},
        {"--input /dev/zero", "is not a regular file"},
        {"--levels 3", "--autoplay"},
        {"--autoplay --autoplay-style sloppy", "sloppy"},
        {"--autoplay-style careless", "--autoplay"},
        {"--trace /no/such/folder/trace.jsonl", "/no/such/folder/trace.jsonl"},
    }));

TEST_F(CommandLine, NoDisplaySuggestsHeadlessAndExitsWithOne) {
  const Outcome run = Stackrun("--frames 5 --mute " + Data(),
                               "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("no display is available; run with --headless"), std::string::npos)
      << run.out;
}

TEST_F(CommandLine, VersionAndHelpExitCleanly) {
  const Outcome version = Stackrun("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("stackrun ", 0), 0u) << version.out;
  const Outcome help = Stackrun("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

TEST_F(CommandLine, SameSeedAndInputGiveByteIdenticalTraces) {
  // Play on the title, then, once the title has gone, a tap on the track and a drag.
  std::ofstream(dir_ / "input.jsonl") << R"({"frame": 150, "pointer": "down", "x": 270, "y": 330}
{"frame": 151, "pointer": "up", "x": 270, "y": 330}
{"frame": 450, "pointer": "down", "x": 270, "y": 300}
{"frame": 451, "pointer": "up", "x": 270, "y": 300}
{"frame": 460, "pointer": "down", "x": 270, "y": 300}
{"frame": 462, "pointer": "move", "x": 300, "y": 300}
{"frame": 520, "pointer": "move", "x": 360, "y": 300}
{"frame": 700, "pointer": "up", "x": 360, "y": 300}
)";
  for (const char* name : {"a", "b"}) {
    const Outcome run = Stackrun("--headless --seed 11 --frames 900 --input " +
                             (dir_ / "input.jsonl").string() + " --trace " +
                             (dir_ / (std::string(name) + ".jsonl")).string() + " " + Data(name));
    ASSERT_EQ(run.status, 0) << run.out;
  }
  const std::string a = ReadFile(dir_ / "a.jsonl");
  EXPECT_GT(CountLines(a), 20);
  EXPECT_EQ(a, ReadFile(dir_ / "b.jsonl"));
  EXPECT_NE(a.find("\"event\":\"state\",\"from\":\"Intro\",\"to\":\"Playing\""), std::string::npos);
}

TEST_F(CommandLine, LevelOptionStoresTheLevelBeforeTheGameStarts) {
  const Outcome run = Stackrun("--headless --frames 5 --level 4 --trace " + (dir_ / "t.jsonl").string() +
                           " " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string trace = ReadFile(dir_ / "t.jsonl");
  EXPECT_NE(trace.find(R"("event":"setting","key":"levelCount","value":4)"), std::string::npos);
  EXPECT_NE(trace.find(R"("event":"scene_load","index":4)"), std::string::npos) << trace;
}

TEST_F(CommandLine, DumpedLayoutPlaysAgainFromTheLayoutOption) {
  const std::string first = (dir_ / "first.json").string();
  const std::string second = (dir_ / "second.json").string();
  ASSERT_EQ(Stackrun("--headless --frames 5 --seed 5 --dump-layout " + first + " " + Data("a")).status, 0);
  const Outcome replay = Stackrun("--headless --frames 5 --seed 99 --layout " + first +
                              " --dump-layout " + second + " " + Data("b"));
  ASSERT_EQ(replay.status, 0) << replay.out;
  EXPECT_FALSE(ReadFile(first).empty());
  EXPECT_EQ(ReadFile(first), ReadFile(second));
}

TEST_F(CommandLine, BadLayoutFileIsOneSentenceAndNothingRuns) {
  std::ofstream(dir_ / "bad.json") << R"([{"pos": [0, 0, 10], "rotation": 0}])";
  const Outcome run = Stackrun("--headless --frames 5 --layout " + (dir_ / "bad.json").string() + " " + Data());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(CountLines(run.out), 1) << run.out;
  EXPECT_NE(run.out.find("bad.json"), std::string::npos) << run.out;
}

TEST_F(CommandLine, BadTuningFileExitsWithTwo) {
  fs::create_directories(dir_ / "assets");
  std::ofstream(dir_ / "assets" / "game_settings.json") << R"({"debugMode": false, "playerSpeed": 1e400})";
  const Outcome run = Stackrun("--headless --frames 5 " + Data(),
                               "env STACKRUN_ASSETS=" + (dir_ / "assets").string());
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.out.find("\"playerSpeed\""), std::string::npos) << run.out;
}

// A generated level where a taker stands beside a diamond and a gift leads into two takers on
// the same side: the way through is down the centre.
TEST_F(CommandLine, CarefulAutoplayWinsALevelOfGuardedGifts) {
  std::ofstream(dir_ / "guarded.json") << R"([
{"modifier":6,"modifierType":"Adder","objectIndex":0,"pos":[4.13,0.0,10.0],"rotation":0.0,"value":6},
{"modifier":-2,"modifierType":"Adder","objectIndex":2,"pos":[0.0,0.0,20.0],"rotation":0.0,"value":-2},
{"modifier":-18,"modifierType":"Adder","objectIndex":0,"pos":[4.13,0.0,40.0],"rotation":0.0,"value":-18},
{"modifier":-18,"modifierType":"Adder","objectIndex":1,"pos":[0.0,0.0,50.0],"rotation":11.0,"value":-18},
{"modifier":-12,"modifierType":"Adder","objectIndex":0,"pos":[-4.13,0.0,50.0],"rotation":180.0,"value":-12},
{"modifier":-12,"modifierType":"Adder","objectIndex":1,"pos":[0.0,0.0,60.0],"rotation":5.0,"value":-12},
{"modifier":-12,"modifierType":"Adder","objectIndex":0,"pos":[4.13,0.0,60.0],"rotation":0.0,"value":-12},
{"modifier":3,"modifierType":"Adder","objectIndex":0,"pos":[-4.13,0.0,66.0122],"rotation":180.0,"value":-12},
{"modifier":-12,"modifierType":"Adder","objectIndex":1,"pos":[0.0,0.0,70.0],"rotation":-10.0,"value":-12},
{"modifier":-21,"modifierType":"Adder","objectIndex":0,"pos":[-4.13,0.0,70.0],"rotation":180.0,"value":-21},
{"modifier":-21,"modifierType":"Adder","objectIndex":1,"pos":[0.0,0.0,80.0],"rotation":-10.0,"value":-21},
{"modifier":-21,"modifierType":"Adder","objectIndex":0,"pos":[-4.13,0.0,80.0],"rotation":180.0,"value":-21},
{"modifier":-12,"modifierType":"Adder","objectIndex":0,"pos":[4.13,0.0,90.0],"rotation":0.0,"value":-12},
{"modifier":2,"modifierType":"Adder","objectIndex":0,"pos":[-4.13,0.0,94.74668],"rotation":180.0,"value":-12},
{"modifier":-6,"modifierType":"Adder","objectIndex":0,"pos":[4.13,0.0,100.0],"rotation":0.0,"value":-6},
{"modifier":15,"modifierType":"Adder","objectIndex":0,"pos":[4.13,0.0,110.0],"rotation":0.0,"value":15},
{"modifier":21,"modifierType":"Adder","objectIndex":0,"pos":[4.13,0.0,120.0],"rotation":0.0,"value":21},
{"modifier":18,"modifierType":"Adder","objectIndex":0,"pos":[4.13,0.0,130.0],"rotation":0.0,"value":18},
{"modifier":9,"modifierType":"Adder","objectIndex":0,"pos":[-4.13,0.0,140.0],"rotation":180.0,"value":9},
{"modifier":-15,"modifierType":"Adder","objectIndex":0,"pos":[-4.13,0.0,150.0],"rotation":180.0,"value":-15}]
)";
  const Outcome run = Stackrun("--headless --autoplay --levels 1 --seed 9 --layout " +
                               (dir_ / "guarded.json").string() + " " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("attempts 1, wins 1, losses 0"), std::string::npos) << run.out;
}

TEST_F(CommandLine, AutoplaySummaryMatchesTheTrace) {
  const std::string trace = (dir_ / "t.jsonl").string();
  const Outcome run = Stackrun("--headless --autoplay --levels 3 --seed 7 --trace " + trace + " " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_NE(run.out.find("autoplay: attempts 3, "), std::string::npos) << run.out;
  const std::string text = ReadFile(trace);
  int wins = 0, losses = 0;
  for (std::size_t at = 0; (at = text.find("\"event\":\"state\"", at)) != std::string::npos; ++at) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    wins += line.find("\"to\":\"LevelEnd\"") != std::string::npos;
    losses += line.find("\"to\":\"Lost\"") != std::string::npos;
  }
  EXPECT_NE(run.out.find("wins " + std::to_string(wins) + ", losses " + std::to_string(losses)),
            std::string::npos)
      << run.out;
  EXPECT_EQ(wins + losses, 3);
}

}  // namespace
