/*
 * Checks that LateClips takes up sound files that appear after the world has started, calls back
 * when one has loaded, and stops waiting once each listed file has been dealt with. The fixture
 * lists two files in an empty folder; the test creates them between frames, and running frames is
 * what makes LateClips notice them.
 */
#include "platform/audio/late_clips.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

// The sounds folder as a web page fills it after start-up: empty at first.
class LateClipsTest : public ::testing::Test {
 protected:
  LateClipsTest() {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    world_.log().CaptureTo([this](const std::string& line) { warnings_.push_back(line); });
  }
  ~LateClipsTest() override { fs::remove_all(folder_); }

  std::string File(const char* name) const { return (folder_ / name).string(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Frame(16'666'667);
  }

  // The process id keeps test programs running side by side out of each other's folder.
  fs::path folder_ = fs::path(::testing::TempDir()) / ("late_clips_" + std::to_string(getpid()));
  World world_;
  ClipLibrary library_;
  int arrivals_ = 0;
  std::vector<std::string> warnings_;
  // Declared last because its initialiser uses world_, library_ and, through File, folder_; it is
  // also destroyed before them.
  LateClips late_{world_, library_, {File("pop.ogg"), File("broken.ogg")}, [this] { ++arrivals_; }};
};

TEST_F(LateClipsTest, EachSoundIsTakenInTheFrameItsFileAppears) {
  Frames(3);
  EXPECT_EQ(arrivals_, 0);
  fs::copy_file(ClipLibrary::DefaultFolder() + "/pop.ogg", File("pop.ogg"));
  Frames(1);
  ASSERT_NE(library_.Find("pop"), nullptr);
  EXPECT_GT(library_.Find("pop")->frames(), 0u);
  EXPECT_EQ(arrivals_, 1);
  EXPECT_TRUE(late_.waiting());

  std::ofstream(File("broken.ogg")) << "not a sound";
  Frames(3);
  EXPECT_EQ(arrivals_, 1) << "nothing new to take up";
  EXPECT_EQ(warnings_.size(), 1u) << "one warning for the unreadable file, not one a frame";
  // A file that cannot be read counts as dealt with, so it does not keep the wait going.
  EXPECT_FALSE(late_.waiting());
}

}  // namespace
}  // namespace sr
