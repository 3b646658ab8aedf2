/*
 * Measures the sound files in the default clips folder for length, loudness and clean looping,
 * then checks how ClipLibrary treats a missing folder, a damaged file and a repeated name. The
 * measuring suites share one library, loaded on first use and only read after that. The loading
 * tests each fill a library of their own and capture the log, so that warnings can be counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/testing/scratch_folder.h"

namespace sr {
namespace {

struct ExpectedClip {
  const char* name;
  int channels;  // effects are mono so they can be placed in the world
  // Both limits are inclusive.
  double minSeconds, maxSeconds;
};

std::ostream& operator<<(std::ostream& os, const ExpectedClip& c) {
  return os << c.name;
}

const ExpectedClip kGeneratedClips[] = {
    {"background_music", 2, 16, 30},
    {"win_music", 2, 2.5, 3.5},
    {"lose_music", 2, 2.0, 3.0},
    {"win", 1, 0.5, 2.0},
    {"pop", 1, 0.05, 0.3},
    {"kill", 1, 0.2, 1.0},
    {"capture", 1, 0.2, 1.0},
    {"capture_fail", 1, 0.2, 1.0},
    {"run", 1, 0.5, 2.0},
    {"click", 1, 0.02, 0.1},
};

// The sounds the build wrote, loaded once for the whole program.
const ClipLibrary& Generated() {
  // A local static is initialised on the first call only, so later tests reuse the loaded clips.
  // The trace and log end with the lambda; the library stays until the program exits.
  static const ClipLibrary library = [] {
    Trace trace;
    Log log(trace);
    ClipLibrary loaded;
    loaded.LoadFolder(ClipLibrary::DefaultFolder(), log);
    return loaded;
  }();
  return library;
}

class GeneratedSounds : public ::testing::TestWithParam<ExpectedClip> {};

TEST_P(GeneratedSounds, ExistWithTheirShapeAndLevel) {
  const ExpectedClip& expected = GetParam();
  const AudioClip* clip = Generated().Find(expected.name);
  ASSERT_NE(clip, nullptr) << "no " << expected.name << " in " << ClipLibrary::DefaultFolder();
  EXPECT_EQ(clip->channels(), expected.channels);
  EXPECT_GE(clip->length(), expected.minSeconds);
  EXPECT_LE(clip->length(), expected.maxSeconds);

  int peak = 0;
  double sumSquares = 0;
  for (std::int16_t s : clip->samples()) {
    // As an int, the lowest sample -32768 has the absolute value 32768, which 16 bits could not
    // hold.
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    sumSquares += static_cast<double>(s) * s;
  }
  // Decibels relative to full scale: a peak of 16384 gives about -6. The limits below let the peak
  // lie between roughly 8231 and 30935. A clip of zeros gives minus infinity and fails the lower
  // limit.
  const double peakDb = 20 * std::log10(peak / 32768.0);
  // Taken over the samples of all channels together; -45 dB is a root mean square of about 184.
  const double rmsDb =
      20 *
      std::log10(std::sqrt(sumSquares / static_cast<double>(clip->samples().size())) / 32768.0);
  EXPECT_LT(peakDb, -0.5) << "no headroom: the clip clips";
  EXPECT_GT(peakDb, -12.0) << "far too quiet";
  EXPECT_GT(rmsDb, -45.0) << "next to silent";
}

// The clip name becomes the test name, so it may hold only letters, digits and underscores and
// must appear once in the table.
INSTANTIATE_TEST_SUITE_P(Clips, GeneratedSounds, ::testing::ValuesIn(kGeneratedClips),
                         [](const auto& info) { return std::string(info.param.name); });

// The clips the game loops.
class LoopingSounds : public ::testing::TestWithParam<const char*> {};

TEST_P(LoopingSounds, JoinWithoutAClick) {
  const AudioClip* clip = Generated().Find(GetParam());
  ASSERT_NE(clip, nullptr);
  const auto& s = clip->samples();
  const std::size_t ch = static_cast<std::size_t>(clip->channels());
  // The step across the join may be no larger than steps the clip takes anyway.
  std::vector<int> steps;
  // Samples are interleaved, so the previous sample of the same channel lies ch entries back.
  for (std::size_t i = ch; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - ch]));
  // Puts the step of the 99th percentile in its place without sorting the rest. Of 1000 steps it
  // is the one at index 990, and at most nine are larger, so a few sharp attacks do not loosen the
  // limit.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  const int typicalLargeStep = steps[steps.size() * 99 / 100];
  // Compares the first frame with the last, channel by channel: in stereo s[0] meets the last
  // sample but one, and s[1] the last.
  for (std::size_t c = 0; c < ch; ++c)
    EXPECT_LE(std::abs(s[c] - s[s.size() - ch + c]), typicalLargeStep) << "channel " << c;
}

INSTANTIATE_TEST_SUITE_P(Clips, LoopingSounds, ::testing::Values("background_music", "run"),
                         [](const auto& info) { return std::string(info.param); });

class ClipLibraryLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.CaptureTo([this](const std::string& line) { lines_.push_back(line); });
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  // Members are initialised in the order of declaration, and that order matters here: folder_ is
  // taken from scratch_, and log_ is built on trace_.
  const ScratchFolder scratch_{"clips"};
  const std::filesystem::path folder_ = scratch_.path();
  Trace trace_;
  Log log_{trace_};
  std::vector<std::string> lines_;
};

TEST_F(ClipLibraryLoading, MissingFolderIsOneWarning) {
  ClipLibrary library;
  // A missing folder is no fatal error: the call returns zero clips loaded.
  EXPECT_EQ(library.LoadFolder((folder_ / "absent").string(), log_), 0);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("warning: Cannot open the sounds folder"), std::string::npos)
      << lines_[0];
}

TEST_F(ClipLibraryLoading, DamagedFileIsSkippedWithAWarningAndOthersLoad) {
  const std::string source = ClipLibrary::DefaultFolder() + "/pop.ogg";
  std::filesystem::copy_file(source, folder_ / "pop.ogg");
  // Carries the RIFF and WAVE marks of a wav file with plain text behind them, so it fails on its
  // content and not on its extension.
  WriteFile("broken.wav", "RIFF....WAVEnot really");
  WriteFile("notes.txt", "not a sound");
  ClipLibrary library;
  EXPECT_EQ(library.LoadFolder(folder_.string(), log_), 1);
  EXPECT_NE(library.Find("pop"), nullptr);
  EXPECT_EQ(library.Find("broken"), nullptr);
  EXPECT_EQ(library.Find("notes"), nullptr);
  // The single line belongs to the broken sound; the text file is passed over without a warning.
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("broken.wav"), std::string::npos) << lines_[0];
}

TEST_F(ClipLibraryLoading, HeldClipsAreNeverReplaced) {
  ClipLibrary library;
  const AudioClip& first =
      library.Add(std::make_unique<AudioClip>("tone", std::vector<std::int16_t>(10, 1), 1, 44100));
  // The second clip has 20 frames where the first has 10, so the frame count below tells which one
  // was kept. Keeping the first means that references handed out earlier still point to the held
  // clip.
  const AudioClip& again =
      library.Add(std::make_unique<AudioClip>("tone", std::vector<std::int16_t>(20, 2), 1, 44100));
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(library.Find("tone"), &first);
  EXPECT_EQ(library.Find("tone")->frames(), 10u);
}

}  // namespace
}  // namespace sr
