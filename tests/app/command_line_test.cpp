/*
 * Starts the game as a separate process with real command lines and judges it from outside, by its
 * exit status, its output and the trace, layout and picture files it leaves. Tests work in a
 * scratch folder from a shared fixture, and the name picked for the settings folder decides
 * whether two runs share stored choices. Pointer input goes in as JSON lines keyed by frame
 * number, and the trace that comes back is searched as plain text. Status 2 is expected for
 * arguments or files refused before play, 1 for a run its surroundings defeat, and 0 for a run
 * that finishes. Tests that draw skip themselves where the machine gives them no OpenGL context or
 * window.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/case_name.h"
#include "platform/testing/scratch_folder.h"
#include "tests/app/game_process.h"

namespace {

namespace fs = std::filesystem;

using sr::game_process::CountLines;
using sr::game_process::Outcome;
using sr::game_process::ReadFile;
using sr::game_process::Stackrun;

// For runs that draw: the GL driver libraries keep a few allocations for the life of the
// process, which a sanitizer build would report as leaks.
const std::string kDrawing = " ASAN_OPTIONS=detect_leaks=0 ";

// The fixture asks gtest for the running test's name, which exists only while a test runs, so it
// cannot be built outside one. Paths under the folder are pasted unquoted into shell command
// lines.
class CommandLine : public ::testing::Test {
 protected:
  // Two runs given different names start with separate settings; the same name twice hands the
  // first run's stored choices to the second. Tests rely on both.
  std::string Data(const std::string& name = "data") const { return "--data-dir " + (dir_ / name).string(); }
  const sr::ScratchFolder scratch_{
      std::string("cli-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
  // Declared after scratch_ because members are initialised in order of declaration and this one
  // reads the folder's path.
  const fs::path dir_ = scratch_.path();
};

// One refused command line. `arguments` is shell text, so quotes and $(...) in it are worked out
// before the game sees them; `mentions` is a piece of text the output must contain.
struct BadArguments {
  std::string arguments;
  std::string mentions;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the type.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const BadArguments& bad, std::ostream* os) { *os << bad.arguments; }

// The fixture supplies the scratch folder and WithParamInterface supplies GetParam(), which is
// what TEST_P needs.
class BadCommandLine : public CommandLine, public ::testing::WithParamInterface<BadArguments> {};

// The three checks belong together: the status tells a script that the arguments were wrong, the
// single line rules out a usage dump or a second error, and the mention shows that the line is
// about the right argument.
TEST_P(BadCommandLine, PrintsOneLineAndExitsWithTwo) {
  const Outcome run = Stackrun("--headless " + GetParam().arguments);
  // 2 is kept apart from 1, which the tests below expect when the arguments are good but the disk,
  // display or OpenGL context is not.
  EXPECT_EQ(run.status, 2) << GetParam().arguments << "\n" << run.out;
  EXPECT_EQ(CountLines(run.out), 1) << run.out;
  EXPECT_NE(run.out.find(GetParam().mentions), std::string::npos) << run.out;
}

// The numeric cases sit at the edges of their ranges: 18446744073709551616 is 2^64, one more than
// the largest seed, and 0 is one below the smallest frame count. Forms such as 2.5 and 1e23 must
// be refused whole, not read up to the first odd character. Case names are built from the
// arguments and gtest wants them unique, so two cases should not repeat the same arguments.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCommandLine,
    ::testing::ValuesIn(std::vector<BadArguments>{
        {"--no-such-option", "no-such-option"},
        {"--frames many", "--frames"},
        {"--frames -3", "--frames"},
        {"--frames 0", "--frames must be a whole number from 1 to 9223372036854775807"},
        {"--frames 2.5", "--frames must be a whole number"},
        {"--seed", "--seed"},
        {"--seed -1", "--seed must be a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed must be a whole number"},
        {"--seed 1e23", "--seed must be a whole number"},
        {"--autoplay --levels 0", "--levels must be a whole number from 1 to 2147483647"},
        {"--level 0", "--level must be a whole number from 1"},
        {"--data-dir ''", "--data-dir needs the name of a folder"},
        {"--data-dir /dev/null", "is not a folder"},
        {"--screenshot ''", "--screenshot needs the name of a file"},
        {"--trace ''", "--trace needs the name of a file"},
        {"--scene nowhere", "nowhere"},
        {"--input /no/such/file.jsonl", "/no/such/file.jsonl"},
        {"--layout /no/such/layout.json", "/no/such/layout.json"},
        {"--layout /tmp", "is a folder"},
        {"--layout /dev/zero", "is not a regular file"},
        {"--input /tmp", "is a folder"},
        {"--input /dev/zero", "is not a regular file"},
        {"--levels 3", "--autoplay"},
        {"--size 1080", "--size"},
        {"--size 1080x", "--size"},
        {"--size 10x1920", "--size"},
        {"--size -5x960", "--size"},
        {"--autoplay --autoplay-style sloppy", "sloppy"},
        {"--autoplay-style careless", "--autoplay"},
        {"--trace /no/such/folder/trace.jsonl", "/no/such/folder/trace.jsonl"},
        // What only the game's own start uses, where the run does not start so.
        {"--scene showcase --layout /no/such/layout.json",
         "--layout cannot be used with --scene showcase"},
        {"--scene showcase --dump-layout /tmp/d.json",
         "--dump-layout cannot be used with --scene showcase"},
        {"--scene showcase --autoplay --levels 2", "--levels cannot be used with --scene showcase"},
        {"--scene menu --autoplay --levels 2", "--levels cannot be used with --scene menu"},
        {"--scene menu --layout /no/such/layout.json", "--layout cannot be used with --scene menu"},
    }),
    [](const auto& info) { return sr::CaseName(info.param.arguments); });

// Files a run would read, and odd places beside them, for the outputs that must keep off them.
class FilesAtRisk : public CommandLine, public ::testing::WithParamInterface<BadArguments> {
 protected:
  // Order matters here: the hard link needs layout.json to exist already, and the snapshot has to
  // come last so that it covers everything made above it.
  void SetUp() override {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next step, or a game started later, reads it. Tests further down write their
    // files the same way.
    std::ofstream(dir_ / "input.jsonl") << R"({"frame": 1, "pointer": "down", "x": 1, "y": 1})" "\n";
    std::ofstream(dir_ / "layout.json")
        << R"([{"pos":[0,0,10],"rotation":0,"objectIndex":1,"value":0,"modifier":0,"modifierType":0}])";
    // The symbolic link and the hard link give the two input files a second name, so a check that
    // only compared the spelling of paths would miss them.
    fs::create_symlink(dir_ / "input.jsonl", dir_ / "link.jsonl");
    fs::create_hard_link(dir_ / "layout.json", dir_ / "hard.json");
    // The target is never created, so the link exists while the file it names does not.
    fs::create_symlink(dir_ / "absent", dir_ / "dangling");
    fs::create_directories(dir_ / "data");
    // Opening a pipe with nobody at the other end normally blocks, so a run that tried to write
    // here could hang instead of failing.
    mkfifo((dir_ / "pipe").c_str(), 0600);
    before_ = Contents();
  }
  // What every file of the folder holds, by name.
  std::string Contents() const {
    // The text is made only to be compared with a later one. A regular file gives its name and its
    // bytes, so a changed byte shows as well as a new name; links to files are followed and read
    // too.
    std::string all;
    // Folders, the pipe and the dangling link are marked "?" and not opened, since reading the
    // pipe could block.
    for (const auto& entry : fs::directory_iterator(dir_))
      all += entry.path().filename().string() + "=" +
             (entry.is_regular_file() ? ReadFile(entry.path()) : "?") + "\n";
    // Files in the settings folder are listed by name only. It starts empty, so a settings.db
    // created there would add the line "data/settings.db" and make the snapshots differ.
    for (const auto& entry : fs::directory_iterator(dir_ / "data"))
      all += "data/" + entry.path().filename().string() + "\n";
    return all;
  }
  // The snapshot from the end of SetUp, which the test holds against the folder after the run.
  std::string before_;
};

// Thirty frames are allowed, so a run that was wrongly accepted would have time to write its
// outputs and be caught by the comparison at the end.
TEST_P(FilesAtRisk, AreRefusedInOneLineBeforeAnythingIsWritten) {
  // The scratch path is known only when the test runs, so the case table writes {dir} in its
  // place. The expected text goes through the same step because some messages quote a path.
  const auto inDir = [this](std::string text) {
    // Replaces one placeholder a turn until none is left; 5 is the length of "{dir}". The loop
    // ends because the folder's path does not itself contain the placeholder.
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
      text.replace(at, 5, dir_.string());
    return text;
  };
  const std::string arguments = inDir(GetParam().arguments);
  const Outcome run = Stackrun("--headless --frames 30 " + arguments);
  EXPECT_EQ(run.status, 2) << arguments << "\n" << run.out;
  EXPECT_EQ(CountLines(run.out), 1) << run.out;
  EXPECT_NE(run.out.find(inDir(GetParam().mentions)), std::string::npos) << run.out;
  // Refusing with the right message is not enough: an output opened before the check would already
  // have emptied the input file or left a new one behind.
  EXPECT_EQ(Contents(), before_) << "nothing written, nothing replaced";
}

// Covers one file reached by two names, outputs among the settings files, and targets that are not
// regular files. In the last two cases the shell's printf turns \n into a real newline and \033
// into the escape character, and the game must print them back as the visible text \n and \x1b.
// Octal 33 and hexadecimal 1b are both 27.
INSTANTIATE_TEST_SUITE_P(
    Outputs, FilesAtRisk,
    ::testing::ValuesIn(std::vector<BadArguments>{
        {"--trace {dir}/input.jsonl --input {dir}/input.jsonl", "is the file --input reads"},
        {"--trace {dir}/link.jsonl --input {dir}/input.jsonl", "is the file --input reads"},
        {"--trace {dir}/layout.json --layout {dir}/layout.json", "is the file --layout reads"},
        {"--dump-layout {dir}/hard.json --layout {dir}/layout.json", "is the file --layout reads"},
        {"--trace {dir}/data/settings.db --data-dir {dir}/data", "settings files"},
        {"--screenshot {dir}/data/settings.db-wal --data-dir {dir}/data", "settings files"},
        {"--trace {dir}/same.json --dump-layout {dir}/./same.json", "is the file --trace writes"},
        {"--dump-layout /dev/full", "\"/dev/full\" is not a regular file"},
        {"--trace /dev/full", "\"/dev/full\" is not a regular file"},
        {"--dump-layout {dir}/pipe", "pipe\" is not a regular file"},
        {"--trace {dir}", "is a folder, not a file"},
        {"--screenshot {dir}/no/such/x.png", "its folder \"{dir}/no/such\" does not exist"},
        {"--trace {dir}/dangling", "is a link that leads nowhere"},
        // Paths reach the terminal escaped, on one line.
        {"--layout \"$(printf '{dir}/two\\nlines.json')\"", "two\\nlines.json\" cannot be read"},
        {"--input \"$(printf '{dir}/\\033[2J.jsonl')\"", "/\\x1b[2J.jsonl\" cannot be read"},
    }),
    [](const auto& info) { return sr::CaseName(info.param.arguments); });

// A path that is a file and a path that does not exist have to give the same sentence. The whole
// output is compared, so an extra line would fail the test.
TEST_F(CommandLine, AnAssetsVariableThatIsNoFolderIsRefused) {
  std::ofstream(dir_ / "file") << "not a folder";
  for (const std::string& assets : {(dir_ / "file").string(), (dir_ / "absent").string()}) {
    const Outcome run = Stackrun("--headless --frames 5 " + Data(), "env STACKRUN_ASSETS=" + assets);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(run.out, "stackrun: STACKRUN_ASSETS \"" + assets +
                           "\" is not a folder of the game's assets.\n");
  }
}

// A disk that takes no more than 32 KiB a file (room for the settings file's own), as a full
// disk would: the run stops, says so in one line and fails.
const std::string kSmallDisk = "trap '' XFSZ; ulimit -f 64;";

// The limit of 64 blocks of 512 bytes is 32768 bytes. Going over it normally kills a process with
// SIGXFSZ; the trap makes the shell ignore that signal, the game inherits this, and the write
// fails with the error "File too large" instead. The frame count has to be high enough for the
// trace to outgrow the limit.
TEST_F(CommandLine, ATraceTheDiskRefusesEndsTheRunAsAnError) {
  const std::string trace = (dir_ / "t.jsonl").string();
  const Outcome run = Stackrun("--headless --autoplay --seed 3 --frames 6000 --trace " + trace +
                                   " " + Data(),
                               kSmallDisk);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(run.out, "stackrun: Cannot write the trace file \"" + trace + "\": File too large.\n");
}

TEST_F(CommandLine, AScreenshotTheDiskRefusesEndsTheRunAsAnError) {
  const std::string picture = (dir_ / "x.png").string();
  // The two prefixes join into one shell line: the trap and the limit end in semicolons, and the
  // ASAN_OPTIONS assignment then stands directly before the command. The spaces at both ends of
  // kDrawing keep the pieces apart.
  const Outcome run = Stackrun("--headless --autoplay --seed 3 --frames 420 --screenshot " + picture +
                                   " " + Data(),
                               kSmallDisk + kDrawing);
  // Has to come before the status check, because a run without an offscreen context also ends with
  // status 1.
  if (run.out.find("no offscreen OpenGL context") != std::string::npos) GTEST_SKIP() << run.out;
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(run.out, "stackrun: Cannot write the screenshot \"" + picture + "\": File too large.\n");
  // A picture cut off at the limit must not stay behind under the name that was asked for.
  EXPECT_FALSE(fs::exists(picture));
}

// Its last item far behind the start: the level still ends where the runner gets to.
TEST_F(CommandLine, ALevelWhoseLastItemStandsFarBackIsWon) {
  // The gate stands at z 10 and the last item at z -30, so the item listed last is not the one
  // farthest along. A finish measured from the last entry would lie behind the runner.
  std::ofstream(dir_ / "back.json")
      << R"([{"pos":[4.13,0,10],"rotation":0,"objectIndex":0,"value":5,"modifier":5,"modifierType":"Adder"},)"
         R"( {"pos":[0,0,-30],"rotation":0,"objectIndex":3,"value":1}])";
  // No frame budget is given, so it is the end of the level attempt that must stop the run.
  const Outcome run = Stackrun("--headless --autoplay --levels 1 --seed 3 --layout " +
                               (dir_ / "back.json").string() + " " + Data());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("autoplay: attempts 1, wins 1, losses 0"), std::string::npos) << run.out;
}

// The arguments are valid here and the machine is what falls short, so the status is 1 and not 2.
TEST_F(CommandLine, NoDisplaySuggestsHeadlessInOneLineAndExitsWithOne) {
  // XDG_RUNTIME_DIR goes as well because a Wayland client with no WAYLAND_DISPLAY still looks
  // there for a socket of the default name. --mute keeps messages about sound out of the one line
  // expected.
  const Outcome run =
      Stackrun("--frames 5 --mute " + Data(),
               "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(CountLines(run.out), 1) << run.out;
  EXPECT_NE(run.out.find("no display is available; run with --headless"), std::string::npos)
      << run.out;
}

// Where the machine has no sound card the sound libraries stay quiet and the game says so in
// its own words (on a machine with one, nothing is said at all).
TEST_F(CommandLine, NoSoundCardIsOnlyTheGamesOwnLine) {
  // Both OpenAL Soft variables are removed so that a setting of the test machine cannot pick a
  // silent driver or change how much the library logs. The window is SDL's offscreen one, so no
  // display is needed.
  const Outcome run =
      Stackrun("--frames 5 " + Data(),
               "env -u ALSOFT_DRIVERS -u ALSOFT_LOGLEVEL SDL_VIDEODRIVER=offscreen" + kDrawing);
  if (run.out.find("Cannot open a window") != std::string::npos) GTEST_SKIP() << run.out;
  EXPECT_EQ(run.status, 0) << run.out;
  std::istringstream lines(run.out);
  // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
  // With no output the loop does not run and the test passes, as it should on a machine that has
  // sound.
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("stackrun: ", 0), 0u) << line;
}

// 18446744073709551615 is 2^64 - 1, the top of the range named in the refusal of --seed -1. The
// number after it is refused in the table above, so the two tests hold the limit from both sides.
TEST_F(CommandLine, LargestSeedIsASeed) {
  const Outcome run = Stackrun("--headless --frames 1 --seed 18446744073709551615 " + Data());
  EXPECT_EQ(run.status, 0) << run.out;
}

// Sixty frames are too few to finish a level. The attempt under way counts neither as a win nor as
// a loss, nor even as an attempt, and the summary is still printed with status 0.
TEST_F(CommandLine, FrameBudgetEndsAnAutoplayRunBeforeItsLevels) {
  const Outcome run = Stackrun("--headless --autoplay --levels 5 --frames 60 --seed 3 " + Data());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "autoplay: attempts 0, wins 0, losses 0\n");
}

TEST_F(CommandLine, EveryDebugLineSaysWhoIsSpeaking) {
  const Outcome run = Stackrun("--headless --debug --frames 30 --seed 3 " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  // Without this the loop below would pass on empty output.
  ASSERT_GT(CountLines(run.out), 2) << run.out;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("stackrun: debug: ", 0), 0u) << line;
}

// A picture of a headless run is drawn offscreen, frame for frame as the run plays without
// one, so a seed and an input give the same picture every time.
TEST_F(CommandLine, HeadlessScreenshotIsTheSamePictureEveryTime) {
  std::string pictures[2];
  // The name serves twice, for the picture and for the settings folder, so the second run cannot
  // pick up anything the first one stored.
  for (const char* name : {"a", "b"}) {
    const fs::path picture = dir_ / (std::string(name) + ".png");
    const Outcome run = Stackrun("--headless --autoplay --seed 3 --frames 420 --screenshot " +
                                     picture.string() + " " + Data(name),
                                 "env" + kDrawing);
    if (run.out.find("no offscreen OpenGL context") != std::string::npos) GTEST_SKIP() << run.out;
    ASSERT_EQ(run.status, 0) << run.out;
    // Turns "a" into 0 and "b" into 1.
    pictures[name[0] - 'a'] = ReadFile(picture);
  }
  // Two blank pictures would also be identical. A PNG of a plain colour packs very small, so the
  // size shows that something was drawn.
  EXPECT_GT(pictures[0].size(), 10'000u);
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not two files of
  // binary data.
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the two pictures differ";
}

// RGB pixels of a PNG, with its size; empty when it cannot be read.
struct Picture {
  // rgb holds width * height * 3 bytes, row after row, or nothing when both sizes are 0.
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};
Picture ReadPicture(const fs::path& path) {
  Picture picture;
  int channels = 0;
  // The last argument asks for three channels whatever the file has, so an alpha channel is
  // dropped. `channels` receives the file's own count, which is not needed.
  unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
  if (!pixels) return {};
  // The cast comes first so that the whole product is worked out in std::size_t and not in int.
  picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
  // stb_image allocated the pixels, and they may be released only after the copy above.
  stbi_image_free(pixels);
  return picture;
}

// A window large enough to have its scene drawn scaled has no depth buffer of its own, so its
// scene is drawn in the renderer's own target and scaled up: the picture is the default
// window's, at twice its pixels (colours in order, nearer things in front).
TEST_F(CommandLine, HeadlessScreenshotOfALargeWindowShowsTheDefaultWindowsPicture) {
  Picture pictures[2];
  for (const char* size : {"540x960", "1080x1920"}) {
    const fs::path file = dir_ / (std::string(size) + ".png");
    const Outcome run = Stackrun("--headless --autoplay --seed 3 --frames 420 --size " +
                                     std::string(size) + " --screenshot " + file.string() + " " +
                                     Data(size),
                                 "env" + kDrawing);
    if (run.out.find("no offscreen OpenGL context") != std::string::npos) GTEST_SKIP() << run.out;
    ASSERT_EQ(run.status, 0) << run.out;
    // The comparison gives 0 for "540x960" and 1 for "1080x1920", so the small picture is always
    // first.
    pictures[size[0] == '1'] = ReadPicture(file);
  }
  const Picture& small = pictures[0];
  const Picture& large = pictures[1];
  // The loop below reads the large picture at twice the small one's coordinates, so both sizes
  // must match exactly before it starts.
  ASSERT_EQ(small.width * 2, large.width);
  ASSERT_EQ(small.height * 2, large.height);
  // The large picture averaged down to the small one's pixels, against it.
  double difference = 0;
  // Each small pixel is set against a block of four large ones: x 10, y 5 is compared with columns
  // 20 and 21 of rows 10 and 11.
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx)
            sum += large.rgb[((2 * y + dy) * static_cast<std::size_t>(large.width) + 2 * x + dx) * 3 + c];
        // Dividing by 4.0 keeps the fraction. Large values of 100, 102, 104 and 107 average
        // 103.25, so a small value of 100 adds 3.25.
        difference += std::abs(sum / 4.0 - small.rgb[(y * static_cast<std::size_t>(small.width) + x) * 3 + c]);
      }
  // At 540 by 960 this divides by 1,555,200 channel values. If neither picture could be read, both
  // sizes are 0, the result is not a number, and the comparison below fails.
  const double mean = difference / (static_cast<double>(small.width) * small.height * 3);
  // Edges and letters drawn at other resolutions differ by about 4 levels on average; red and
  // blue swapped, or the scene drawn without depth, differ by 20 or more.
  EXPECT_LT(mean, 8.0) << "mean difference per channel, out of 255";
}

// Pointing SDL at an EGL library that does not exist forces the failure on any machine. It also
// pins the wording "no offscreen OpenGL context", which the drawing tests search for when they
// decide to skip.
TEST_F(CommandLine, HeadlessScreenshotWithNoOffscreenContextIsOneLine) {
  const Outcome run =
      Stackrun("--headless --frames 5 --screenshot " + (dir_ / "x.png").string() + " " + Data(),
               "env SDL_VIDEO_EGL_DRIVER=/no/such/libEGL.so");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(CountLines(run.out), 1) << run.out;
  EXPECT_NE(run.out.find("no offscreen OpenGL context"), std::string::npos) << run.out;
  EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

// In a window the built-in player stops after its level attempts, as it does headless. The
// window is SDL's invisible one, on a level of one gate.
TEST_F(CommandLine, AutoplayInAWindowStopsAfterItsLevels) {
  std::ofstream(dir_ / "short.json")
      << R"([{"modifier":9,"modifierType":"Adder","objectIndex":0,"pos":[4.13,0,10],"rotation":0,"value":9}])";
  // There is no --headless and no --frames, so the windowed loop has to end by itself when the one
  // level is over. The null sound driver removes the need for a sound card.
  const Outcome run = Stackrun("--autoplay --levels 1 --mute --seed 3 --layout " +
                                   (dir_ / "short.json").string() + " " + Data(),
                               "env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null" + kDrawing);
  if (run.out.find("Cannot open a window") != std::string::npos) GTEST_SKIP() << run.out;
  EXPECT_EQ(run.status, 0) << run.out;
  // The text stops after the comma because winning or losing makes no difference here; what counts
  // is that there was exactly one attempt.
  EXPECT_NE(run.out.find("autoplay: attempts 1, "), std::string::npos) << run.out;
}

TEST_F(CommandLine, VersionAndHelpExitCleanly) {
  const Outcome version = Stackrun("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("stackrun ", 0), 0u) << version.out;
  const Outcome help = Stackrun("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

// Determinism is checked over a whole session and not only at the start. The drag ends at frame
// 700, so the 900 frames cover all of the script and some play after it.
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
  // Separate settings folders keep the first run's stored state, such as a level reached, from
  // changing the second run.
  for (const char* name : {"a", "b"}) {
    const Outcome run = Stackrun("--headless --seed 11 --frames 900 --input " +
                             (dir_ / "input.jsonl").string() + " --trace " +
                             (dir_ / (std::string(name) + ".jsonl")).string() + " " + Data(name));
    ASSERT_EQ(run.status, 0) << run.out;
  }
  const std::string a = ReadFile(dir_ / "a.jsonl");
  // Two empty traces would be equal too, so the trace must have some length.
  EXPECT_GT(CountLines(a), 20);
  EXPECT_EQ(a, ReadFile(dir_ / "b.jsonl"));
  // Shows that the scripted tap on Play took effect. Otherwise the runs might match only because
  // both stayed on the title.
  EXPECT_NE(a.find("\"event\":\"state\",\"from\":\"Intro\",\"to\":\"Playing\""), std::string::npos);
}

// The run has no pointer input and a fresh settings folder, so the 4 in both trace lines can have
// come only from the option.
TEST_F(CommandLine, LevelOptionStoresTheLevelBeforeTheGameStarts) {
  const Outcome run = Stackrun("--headless --frames 5 --level 4 --trace " + (dir_ / "t.jsonl").string() +
                           " " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string trace = ReadFile(dir_ / "t.jsonl");
  EXPECT_NE(trace.find(R"("event":"setting","key":"levelCount","value":4)"), std::string::npos);
  EXPECT_NE(trace.find(R"("event":"scene_load","index":4)"), std::string::npos) << trace;
}

// A plain level and one with an obstacle course: the course travels in the file, and the
// trace of the shared level names the same chunks.
TEST_F(CommandLine, DumpedLayoutPlaysAgainFromTheLayoutOption) {
  // The files are written anew in each round, so a round compares only its own level.
  for (const char* level : {"1", "12"}) {
    const std::string first = (dir_ / "first.json").string();
    const std::string second = (dir_ / "second.json").string();
    const std::string made = (dir_ / "made.jsonl").string();
    const std::string shared = (dir_ / "shared.jsonl").string();
    ASSERT_EQ(Stackrun(std::string("--headless --frames 5 --seed 5 --level ") + level +
                       " --dump-layout " + first + " --trace " + made + " " + Data("a"))
                  .status,
              0);
    // Another seed and another settings folder are used on purpose: if the second dump still
    // equals the first, the level came from the file and was not generated again.
    const Outcome replay = Stackrun("--headless --frames 5 --seed 99 --layout " + first +
                                    " --dump-layout " + second + " --trace " + shared + " " +
                                    Data("b"));
    ASSERT_EQ(replay.status, 0) << replay.out;
    // Guards the next line, which two empty files would satisfy.
    EXPECT_FALSE(ReadFile(first).empty());
    EXPECT_EQ(ReadFile(first), ReadFile(second)) << "level " << level;
    // Cuts out the text from "course": up to, but not including, the first closing bracket. A
    // plain level leaves just "course":[ and an obstacle level leaves that plus the names of its
    // chunks.
    const auto course = [](const std::string& trace) {
      const std::size_t at = trace.find("\"course\":");
      return at == std::string::npos ? std::string() : trace.substr(at, trace.find(']', at) - at);
    };
    EXPECT_EQ(course(ReadFile(made)), course(ReadFile(shared))) << "level " << level;
    // Both sides are truth values: the list must be empty for level 1 and must not be empty for
    // level 12. Without this, a course lost from both traces would go unnoticed.
    EXPECT_EQ(course(ReadFile(made)) == "\"course\":[", std::string(level) == "1");
  }
}

// The entry is valid JSON but lacks fields the other layouts carry, such as objectIndex. The
// sentence has to name the file so the player knows which one to mend.
TEST_F(CommandLine, BadLayoutFileIsOneSentenceAndNothingRuns) {
  std::ofstream(dir_ / "bad.json") << R"([{"pos": [0, 0, 10], "rotation": 0}])";
  const Outcome run = Stackrun("--headless --frames 5 --layout " + (dir_ / "bad.json").string() + " " + Data());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(CountLines(run.out), 1) << run.out;
  EXPECT_NE(run.out.find("bad.json"), std::string::npos) << run.out;
}

TEST_F(CommandLine, BadTuningFileExitsWithTwo) {
  fs::create_directories(dir_ / "assets");
  // 1e400 is well-formed JSON but lies beyond the largest double, about 1.8e308, so it tests the
  // range of the value and not the syntax. The message must name the key.
  std::ofstream(dir_ / "assets" / "game_settings.json") << R"({"debugMode": false, "playerSpeed": 1e400})";
  const Outcome run = Stackrun("--headless --frames 5 " + Data(),
                               "env STACKRUN_ASSETS=" + (dir_ / "assets").string());
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_NE(run.out.find("\"playerSpeed\""), std::string::npos) << run.out;
}

// A generated level where a taker stands beside a diamond and a gift leads into two takers on
// the same side: the way through keeps to the far side of every taker.
TEST_F(CommandLine, CarefulAutoplayWinsALevelOfGuardedGifts) {
  // Items are listed by rising z, and the sign of x gives the side. The trap is easiest to see at
  // z 66, where a +3 gate at x -4.13 is followed on the same side by -21 gates at z 70 and z 80. A
  // player that took the nearest gain would be drawn into both.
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

TEST_F(CommandLine, StatsPrintAnOverviewEverySecondOfGameTime) {
  // At 60 frames to the second, 130 frames hold two full seconds and ten frames over, so two lines
  // are due and not three.
  const Outcome run = Stackrun("--headless --stats --frames 130 --seed 3 " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  int lines = 0;
  // Stepping one character past each match keeps the search from finding the same one again.
  for (std::size_t at = 0; (at = run.out.find("stats: 60 fps, frame ", at)) != std::string::npos;
       ++at)
    ++lines;
  EXPECT_EQ(lines, 2) << run.out;
  EXPECT_NE(run.out.find(" ms), draw calls "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(", plates 20"), std::string::npos) << "ten in each hand\n" << run.out;
}

// The summary and the trace are counted separately and then compared, so neither can drift without
// the other.
TEST_F(CommandLine, AutoplaySummaryMatchesTheTrace) {
  const std::string trace = (dir_ / "t.jsonl").string();
  const Outcome run = Stackrun("--headless --autoplay --levels 3 --seed 7 --trace " + trace + " " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_NE(run.out.find("autoplay: attempts 3, "), std::string::npos) << run.out;
  const std::string text = ReadFile(trace);
  int wins = 0, losses = 0;
  for (std::size_t at = 0; (at = text.find("\"event\":\"state\"", at)) != std::string::npos; ++at) {
    const std::size_t end = text.find('\n', at);
    // Narrowed to one line so that a "to" belonging to a later event is not counted for this one.
    const std::string line = text.substr(at, end - at);
    // A comparison adds 1 or 0. The two state names cannot both match one change of state, so no
    // line counts twice.
    wins += line.find("\"to\":\"LevelEnd\"") != std::string::npos;
    losses += line.find("\"to\":\"Lost\"") != std::string::npos;
  }
  EXPECT_NE(run.out.find("wins " + std::to_string(wins) + ", losses " + std::to_string(losses)),
            std::string::npos)
      << run.out;
  // Three attempts were asked for, so each must have ended in a win or a loss, with none dropped
  // or counted twice.
  EXPECT_EQ(wins + losses, 3);
}

// Presses and releases at a pixel point (from the bottom-left of the 540x960 screen).
std::string TapAt(int frame, int x, int y) {
  // The press and the release share this tail, so they land on the same point.
  const std::string at = ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
  // TapAt(70, 485, 905) gives a "down" line at frame 70 and an "up" line at frame 71, both at x
  // 485, y 905. Each line ends in a newline, so scripts can simply be joined.
  return "{\"frame\": " + std::to_string(frame) + ", \"pointer\": \"down\"" + at +
         "{\"frame\": " + std::to_string(frame + 1) + ", \"pointer\": \"up\"" + at;
}

// The title's gear, then one control of the settings panel, then Done.
std::string ChangeSetting(int x, int y) {
  // The taps are twenty frames apart and the last ends at frame 111. PlayAndDrag begins at frame
  // 150, so its script can be added after this one with the frames still in order.
  return TapAt(70, 485, 905) + TapAt(90, x, y) + TapAt(110, 270, 175);
}

// Play on the title; once it has gone, a tap on the track, then one drag to the right of
// `steps` moves of `pixels` each.
std::string PlayAndDrag(int pixels, int steps) {
  // The drag starts at x 200, which leaves room to the right on a screen 540 wide.
  std::string script = TapAt(150, 270, 330) + TapAt(330, 200, 300);
  script += R"({"frame": 340, "pointer": "down", "x": 200, "y": 300})" "\n";
  // With 5 pixels and 12 steps the moves fall on frames 341 to 352 and go from x 205 to x 260, one
  // move a frame. Each position is worked out from the start, not from the move before.
  for (int i = 1; i <= steps; ++i)
    script += "{\"frame\": " + std::to_string(340 + i) + ", \"pointer\": \"move\", \"x\": " +
              std::to_string(200 + pixels * i) + ", \"y\": 300}\n";
  // The release comes one frame after the last move and at the same point, so it adds no steering
  // of its own. For 5 pixels and 12 steps that is frame 353 at x 260.
  script += "{\"frame\": " + std::to_string(341 + steps) + R"(, "pointer": "up", "x": )" +
            std::to_string(200 + pixels * steps) + R"(, "y": 300})" "\n";
  return script;
}

// The closing quote is part of the search, so an event whose name merely begins the same way is
// not taken. Lines keep their order, which lets callers use the front as the first event and the
// back as the last.
std::vector<std::string> Lines(const std::string& text, const std::string& event) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find("\"event\":\"" + event + "\"") != std::string::npos) lines.push_back(line);
  return lines;
}

// The trace from the first write of `key` on (all of it when nothing wrote the key).
std::string After(const std::string& trace, const std::string& key) {
  // Sounds or taps traced before the switch was thrown are legitimate, so checks that something
  // has stopped must start here.
  const std::size_t at = trace.find("\"event\":\"setting\",\"key\":\"" + key + "\"");
  return at == std::string::npos ? trace : trace.substr(at);
}

// Runs and plays a level in the settings folder `data`, with `script` as its pointer.
class SettingRun : public CommandLine {
 protected:
  // `name` labels the script and trace files, while `data` picks the settings folder, so two runs
  // with different names can still share their settings. The seed is fixed, which leaves the
  // script and the stored settings as the differences between runs. The 420 frames have to outlast
  // the script.
  std::string Run(const std::string& name, const std::string& script, const std::string& data) {
    std::ofstream(dir_ / (name + ".jsonl")) << script;
    const std::string trace = (dir_ / (name + ".trace")).string();
    const Outcome run = Stackrun("--headless --seed 4 --frames 420 --input " +
                                 (dir_ / (name + ".jsonl")).string() + " --trace " + trace + " " +
                                 Data(data));
    EXPECT_EQ(run.status, 0) << run.out;
    return ReadFile(trace);
  }
};

// The first run, in a folder of its own, proves that sound is heard by default; without it silence
// would prove nothing. The other two share a folder: one throws the switch, and the next must find
// it thrown.
TEST_F(SettingRun, MutedThroughThePanelPlaysNoSoundNowOrNextTime) {
  const std::string usual = Run("usual", PlayAndDrag(5, 12), "usual");
  EXPECT_FALSE(Lines(usual, "sound").empty()) << "the music plays when sound is on";

  const std::string muted = Run("muted", ChangeSetting(445, 690) + PlayAndDrag(5, 12), "data");
  // An assertion and not an expectation, because if the tap missed the switch the checks after it
  // would mean nothing.
  ASSERT_NE(muted.find(R"("event":"setting","key":"Sound","value":0)"), std::string::npos);
  // Only "play" is forbidden; other sound operations may still be traced after muting.
  for (const std::string& line : Lines(After(muted, "Sound"), "sound"))
    EXPECT_EQ(line.find("\"op\":\"play\""), std::string::npos) << line;

  const std::string again = Run("again", PlayAndDrag(5, 12), "data");
  for (const std::string& line : Lines(again, "sound"))
    EXPECT_EQ(line.find("\"op\":\"play\""), std::string::npos) << line;
}

// Stricter than the test for sound: after the switch no haptic event of any kind may appear,
// though Done and Play are still tapped after it.
TEST_F(SettingRun, VibrationOffThroughThePanelVibratesNoMoreNowOrNextTime) {
  const std::string usual = Run("usual", PlayAndDrag(5, 12), "usual");
  EXPECT_FALSE(Lines(usual, "haptic").empty()) << "the Play control taps back";

  const std::string off = Run("off", ChangeSetting(445, 605) + PlayAndDrag(5, 12), "data");
  ASSERT_NE(off.find(R"("event":"setting","key":"Haptic","value":0)"), std::string::npos);
  EXPECT_TRUE(Lines(After(off, "Haptic"), "haptic").empty());

  const std::string again = Run("again", PlayAndDrag(5, 12), "data");
  EXPECT_TRUE(Lines(again, "haptic").empty()) << again;
}

TEST_F(SettingRun, AChoiceSurvivesTheGameBeingKilled) {
  // The script only makes the choice and never starts a level, so what the next run finds can come
  // only from the settings panel.
  std::ofstream(dir_ / "off.jsonl") << ChangeSetting(445, 605);
  // Still running long after the choice, when it is killed outright.
  const Outcome killed = Stackrun("--headless --frames 100000000 --input " +
                                      (dir_ / "off.jsonl").string() + " " + Data("data"),
                                  "timeout -s KILL 3");
  // The frame budget is far too large to be used up in three seconds, so a status other than 0
  // means the kill did happen. KILL cannot be caught, so nothing can be saved on the way out: the
  // choice must have been stored when it was made.
  EXPECT_NE(killed.status, 0);
  const std::string again = Run("again", PlayAndDrag(5, 12), "data");
  EXPECT_TRUE(Lines(again, "haptic").empty()) << again;
}

TEST_F(SettingRun, ReducedMotionThinsTheNextWinsConfetti) {
  // Returns the first confetti line of an autoplayed run. The seed is the same for both folders,
  // so the two results describe the same win and differ by the setting.
  auto winConfetti = [this](const std::string& data) {
    const std::string trace = (dir_ / (data + ".trace")).string();
    const Outcome run = Stackrun("--headless --autoplay --levels 2 --seed 7 --trace " + trace +
                                 " " + Data(data));
    EXPECT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> showers = Lines(ReadFile(trace), "confetti");
    EXPECT_FALSE(showers.empty()) << "the first level is won";
    // front() on an empty list is undefined, and an expectation does not stop the function, so
    // that case is handled here.
    return showers.empty() ? std::string() : showers.front();
  };
  const std::string usual = winConfetti("usual");
  // The trace is ignored; the run is made only to leave the setting in the folder "data", which
  // the next call reads.
  Run("set", ChangeSetting(445, 520), "data");
  const std::string calm = winConfetti("data");
  ASSERT_NE(usual.find("\"burst\":"), std::string::npos) << usual;
  // 8 is the length of "burst": with its quotes and colon, and stoi stops at the first character
  // that is not part of the number.
  const int full = std::stoi(usual.substr(usual.find("\"burst\":") + 8));
  const int thinned = std::stoi(calm.substr(calm.find("\"burst\":") + 8));
  // Needed because a full burst of 0 would let the check below pass with nothing thinned.
  EXPECT_GT(full, 0);
  // Multiplying avoids the rounding of an integer division. A full burst of 90 allows at most 30.
  EXPECT_LE(thinned * 3, full) << calm << " against " << usual;
}

// How far the runner went sideways by the end of the drag.
float LaneAtRelease(const std::string& trace) {
  // The last "lane" event of the run is taken as the final position, which holds as long as no
  // steering follows the drag.
  const std::vector<std::string> lanes = Lines(trace, "lane");
  EXPECT_FALSE(lanes.empty());
  // The 0 returned here also fails the lower limit that the sweep test sets before it divides.
  if (lanes.empty()) return 0;
  const std::string& line = lanes.back();
  // 4 is the length of "x": with its quotes and colon.
  return std::stof(line.substr(line.find("\"x\":") + 4));
}

// One slider, tapped at one point, and the drag used to measure what it did. The same drag is made
// with and without the tap, so the ratio shows the slider's effect alone.
struct Sweep {
  const char* name;
  const char* key;
  int sliderY;    // pixel height of the slider
  int tapX;       // where it is tapped along it
  int pixels;     // per move of the drag
  int steps;      // moves of the drag
  float ratio;    // of the tuned sweep, roughly
};

void PrintTo(const Sweep& s, std::ostream* out) {
  *out << s.name;
}

// Adds the table row to SettingRun, so Run() and its shared settings folders work here as well.
class SweepRun : public SettingRun, public ::testing::WithParamInterface<Sweep> {};

TEST_P(SweepRun, TheSameDragSweepsToAnotherLaneNowAndNextTime) {
  const Sweep& s = GetParam();
  const float tuned = LaneAtRelease(Run("usual", PlayAndDrag(s.pixels, s.steps), "usual"));
  // The result is a divisor below. A drag that hardly moved the runner would make the ratio
  // meaningless.
  ASSERT_GT(tuned, 0.2f);
  const std::string changed =
      Run("changed", ChangeSetting(s.tapX, s.sliderY) + PlayAndDrag(s.pixels, s.steps), "data");
  EXPECT_NE(changed.find(std::string(R"("event":"setting","key":")") + s.key + "\""),
            std::string::npos);
  const float now = LaneAtRelease(changed);
  const float next = LaneAtRelease(Run("again", PlayAndDrag(s.pixels, s.steps), "data"));
  // The ratio is compared instead of the position, so the row stays valid if the tuned speed
  // changes a little. With a ratio of 2.0, anything from 1.85 to 2.15 passes.
  EXPECT_NEAR(now / tuned, s.ratio, 0.15f) << now << " against " << tuned;
  // Much tighter than the check above, because the seed, the drag and the setting are the same in
  // both runs.
  EXPECT_NEAR(next, now, 0.01f) << "kept for the next run";
}

// The taps at x 474 and x 66 lie equally far, 204 pixels, from the middle of the screen at 270.
// The first two rows drag 60 pixels over twelve moves, the last one 180 pixels over three.
const Sweep kSweeps[] = {
    {"SteeringUp", "dragSpeed", 380, 474, 5, 12, 2.0f},
    {"SteeringDown", "dragSpeed", 380, 66, 5, 12, 0.5f},
    // Quick wide moves: the response, not the drag, limits how far each tick steers.
    {"SlowerResponse", "incrementSpeed", 260, 66, 60, 3, 0.5f},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Sliders, SweepRun, ::testing::ValuesIn(kSweeps),
                         [](const auto& info) { return std::string(info.param.name); });

// Absence counts as much as presence here: scene 0 must load, and no scene whose index begins with
// 1 may follow in the thirty frames.
TEST_F(CommandLine, MenuSceneOpensTheNameEntryMenu) {
  const std::string trace = (dir_ / "t.jsonl").string();
  const Outcome run = Stackrun("--headless --scene menu --frames 30 --trace " + trace + " " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string text = ReadFile(trace);
  EXPECT_NE(text.find(R"("event":"scene_load","index":0)"), std::string::npos) << text;
  EXPECT_EQ(text.find(R"("event":"scene_load","index":1)"), std::string::npos)
      << "no race before a name is given";
}

// Counts the trace lines of `event`, and of those the ones that also hold `with`.
int CountEvents(const std::string& trace, const std::string& event, const std::string& with = "") {
  // Both pieces of text must be on the same line. They are matched as plain text, so a caller that
  // needs an exact value has to include the quote or brace that closes it.
  int count = 0;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    count += line.find("\"event\":\"" + event + "\"") != std::string::npos &&
             line.find(with) != std::string::npos;
  return count;
}

// Level 8 teaches the jump ramp: its course opens with one, over a gap across the floor.
TEST_F(CommandLine, AutoplayWinsTheObstacleCourseOfLevelEight) {
  const std::string trace = (dir_ / "t.jsonl").string();
  const Outcome run =
      Stackrun("--headless --autoplay --levels 1 --level 8 --seed 4 --trace " + trace + " " + Data());
  // A loss would also end with status 0, so the win is checked separately, first in the summary
  // and then in the trace.
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("autoplay: attempts 1, wins 1, losses 0"), std::string::npos) << run.out;
  const std::string text = ReadFile(trace);
  // The text ends inside the first name, so it requires the course to open with a chunk whose name
  // starts with jump_ without fixing which one.
  EXPECT_EQ(CountEvents(text, "level_start", R"("runner":"character","course":["jump_)"), 1) << text;
  EXPECT_GE(CountEvents(text, "impact", "RampJump"), 1) << "over the gap by the jump ramp";
  EXPECT_EQ(CountEvents(text, "contact", "\"tag\":\"Obstacle\""), 0) << "steered around them";
  EXPECT_EQ(CountEvents(text, "gap_drop"), 0) << "kept to the solid floor";
  EXPECT_EQ(CountEvents(text, "state", "\"to\":\"Won\""), 1);
}

// One tap on the title's control and one on the track, and no steering after.
void WriteCarelessInput(const fs::path& path) {
  // Two tests share this script so that they start in the same way. After frame 451 the pointer
  // does nothing more, and whatever happens next is due to the level alone.
  std::ofstream(path) << R"({"frame": 150, "pointer": "down", "x": 270, "y": 330}
{"frame": 151, "pointer": "up", "x": 270, "y": 330}
{"frame": 450, "pointer": "down", "x": 270, "y": 300}
{"frame": 451, "pointer": "up", "x": 270, "y": 300}
)";
}

// Uses the level and seed that the built-in player wins with above, so the loss comes from not
// steering and not from a course that cannot be passed.
TEST_F(CommandLine, RunningStraightThroughTheLevelEightCourseLoses) {
  WriteCarelessInput(dir_ / "input.jsonl");
  const std::string trace = (dir_ / "t.jsonl").string();
  // Without --autoplay nothing counts levels, so the frame budget ends the run; it has to be long
  // enough for the loss to happen first.
  const Outcome run = Stackrun("--headless --level 8 --seed 4 --frames 2500 --input " +
                               (dir_ / "input.jsonl").string() + " --trace " + trace + " " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string text = ReadFile(trace);
  EXPECT_EQ(CountEvents(text, "state", "\"to\":\"Lost\""), 1);
  EXPECT_EQ(CountEvents(text, "state", "\"to\":\"Won\""), 0);
}

TEST_F(CommandLine, RunningStraightOverAGapLosesByIt) {
  // Twenty units of floor with no half left, and a runner that only taps to begin.
  std::ofstream(dir_ / "gap.json")
      << R"([{"pos": [0, 0, 10], "rotation": 0, "objectIndex": 9, "value": 0},
{"pos": [0, 0, 20], "rotation": 0, "objectIndex": 9, "value": 0}])";
  WriteCarelessInput(dir_ / "input.jsonl");
  const std::string trace = (dir_ / "t.jsonl").string();
  const Outcome run = Stackrun("--headless --level 2 --frames 700 --layout " +
                               (dir_ / "gap.json").string() + " --input " +
                               (dir_ / "input.jsonl").string() + " --trace " + trace + " " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string text = ReadFile(trace);
  // The two floor pieces lie end to end, at z 10 and z 20, and must count as one gap, not as two.
  EXPECT_EQ(CountEvents(text, "gap_entered"), 1);
  // Ten is what one hand holds at the start, as the stats test shows with its twenty plates in
  // all.
  EXPECT_EQ(CountEvents(text, "gap_drop"), 10) << "one plate at a time until the hand is empty";
  // The closing brace keeps "plates":10 from matching as well.
  EXPECT_EQ(CountEvents(text, "gap_drop", "\"plates\":1}"), 1);
  EXPECT_EQ(CountEvents(text, "state", "\"to\":\"Lost\""), 1);
  EXPECT_EQ(CountEvents(text, "state", "\"to\":\"Won\""), 0);
}

// A longer run over many levels. The number of wins is left open, so a change in how levels are
// built does not break the test as long as all ten attempts are finished.
TEST_F(CommandLine, TenAutoplayedLevelsFromLevelTwoPrintTheirSummary) {
  const Outcome run = Stackrun("--headless --autoplay --levels 10 --level 2 --seed 2 " + Data());
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("autoplay: attempts 10, wins "), std::string::npos) << run.out;
}

}  // namespace
