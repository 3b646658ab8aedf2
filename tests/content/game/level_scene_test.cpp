/*
 * Starts the game and checks what the level's scene then holds: the hints, the letters of the
 * interface, the stored settings at work and what the renderer is given to draw. Tests that need
 * stored values put them in tw.store() before Start(), so that they are there when the level is
 * built. The layout test loads the content itself, because it needs load options that Start() does
 * not pass. The drawing tests read the renderer's current frame and settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game/game_content.h"
#include "game/effects/confetti_manager.h"
#include "game/flow/level_manager.h"
#include "game/runner/character_movement.h"
#include "game/runner/player_movement.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/testing/scratch_folder.h"
#include "platform/testing/shared_ui_assets.h"
#include "platform/testing/test_world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_bake.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/utf8.h"
#include "game_start.h"

namespace sr {
namespace {

// The game as it runs: the start-up scene, then the stored level's scene, title skipped.
class LevelSceneTest : public ::testing::Test {
 protected:
  void Start() { testing::StartTheGame(content, tw); }
  // A missing object counts as inactive, and one that is present counts only while its parents are
  // switched on too.
  bool Active(const char* name) {
    GameObject* object = tw->FindObject(name);
    return object && object->activeInHierarchy();
  }

  GameContent content;
  TestWorld tw;
  // Declared after tw because it is built on tw's world; members are destroyed in reverse, so it
  // also goes first.
  UiSystem ui{tw.world(), testing::SharedUiAssets()};
};

TEST_F(LevelSceneTest, TheTutorialHandStaysUntilTheRunnerSetsOffThenThePointersHandTakesOver) {
  Start();
  EXPECT_TRUE(Active("SetOffHint"));
  EXPECT_FALSE(Active("Cursor"));
  tw.Tap({270, 300});
  tw.StepSeconds(1);
  EXPECT_TRUE(Active("SetOffHint")) << "a tap starts the level but does not set the runner off";

  // A press followed by a drag, 6 units a frame from x = 270 to 300: it is the movement that sets
  // this runner off, not the touch.
  tw.pointer().Down({270, 300});
  tw.Step();
  for (int i = 1; i <= 5; ++i) {
    tw.pointer().Move({270 + 6.0f * i, 300});
    tw.Step();
  }
  ASSERT_FALSE(tw->FindObjectOfType<PlayerMovement>()->isStopped);
  EXPECT_TRUE(Active("Cursor"));
  // The pointer's hand is there at once, while the hint is given half a second to go.
  tw.StepSeconds(0.5);
  EXPECT_FALSE(Active("SetOffHint"));
}

// The web page's fonts hold the baked letters only: a letter of the interface outside them
// would show as a box there.
TEST_F(LevelSceneTest, EveryLetterOfTheInterfaceIsBaked) {
  Start();
  std::vector<Text*> texts;
  tw->FindObjectsOfType(texts, true);
  ASSERT_FALSE(texts.empty());
  const std::u32string baked = BakedLetters();
  for (const Text* text : texts)
    for (std::size_t at = 0; at < text->text.size();) {
      // DecodeUtf8 moves `at` past the letter it reads, which is why the loop has no step of its
      // own; a letter may take several bytes.
      const char32_t letter = DecodeUtf8(text->text, at);
      EXPECT_NE(baked.find(letter), std::u32string::npos)
          << "U+" << std::hex << static_cast<unsigned>(letter) << " in \"" << text->text << "\"";
    }
}

// The layout of each attempt goes where the player asked; when it cannot, the run is told why,
// so it can end as an error rather than a warning nobody acts on.
TEST_F(LevelSceneTest, ALayoutThatCannotBeWrittenIsToldToTheRun) {
  const ScratchFolder scratch("layout-dump");
  std::vector<std::string> failures;
  const auto told = [&failures](const std::string& why) { failures.push_back(why); };
  // The folder "gone" is not created, so opening a file in it has to fail.
  const std::string missing = (scratch.path() / "gone" / "level.json").string();
  std::string error;
  ASSERT_TRUE(content.Load({false, missing, told}, tw->log(), error)) << error;
  tw->scenes().SetBuildList(content.BuildList());
  tw->LoadSceneNow(0);
  tw.Step(3);
  // Comparing the whole list checks the wording and also that the run is told once, not again on
  // later frames.
  EXPECT_EQ(failures, std::vector<std::string>{"Cannot write the layout file \"" + missing +
                                               "\": No such file or directory."});
  for (const std::string& line : tw.logLines())
    EXPECT_EQ(line.find("layout file"), std::string::npos) << "told to the run, not warned";
}

TEST_F(LevelSceneTest, StoredSteeringReachesTheRunnerAtTheLevelStart) {
  tw.store().SetFloat("dragSpeed", 2);
  tw.store().SetFloat("incrementSpeed", 0.5f);
  Start();
  const PlayerMovement* movement = tw->FindObjectOfType<PlayerMovement>();
  ASSERT_NE(movement, nullptr);
  // The stored value is a factor on the tuned speed: 2 * 1.4 = 2.8 here, and 0.5 * 25 = 12.5 for
  // the increment.
  EXPECT_FLOAT_EQ(movement->dragspeed, 2 * 1.4f);
  EXPECT_FLOAT_EQ(movement->dragIncrementSpeed, 0.5f * 25);
}

TEST_F(LevelSceneTest, WithReducedMotionTheFinishThrowsAQuarterOfTheConfetti) {
  tw.store().SetInt("reducedMotion", 1);
  Start();
  LevelManager& level = LevelManager::Instance();
  level.state = LevelState::Playing;
  level.EnterLevelEnd();
  tw.Step();
  std::vector<ParticleSystem*> bursts;
  tw->FindObjectsOfType(bursts);
  // Counted so that the test fails, rather than passing with nothing checked, if no stream is
  // found.
  int streams = 0;
  for (ParticleSystem* burst : bursts) {
    if (burst->gameObject().name() != "Confetti Stream") continue;
    ++streams;
    EXPECT_EQ(burst->burstCount, 15) << "a quarter of 60";
  }
  EXPECT_GT(streams, 0);
}

// Level 2 ends in the obstacle course, run by the character runner.
TEST_F(LevelSceneTest, TheCharacterRunnerSetsOffAtTheFirstTouchAndTakesTheStoredSteering) {
  tw.store().SetInt("levelCount", 2);
  tw.store().SetFloat("dragSpeed", 0.5f);
  Start();
  const CharacterMovement* movement = tw->FindObjectOfType<CharacterMovement>();
  ASSERT_NE(movement, nullptr);
  EXPECT_FLOAT_EQ(movement->dragspeed, 0.5f * 70) << "half the tuned sideways speed";
  EXPECT_TRUE(Active("SetOffHint"));
  // A tap is enough for this runner, unlike the one in the first test, which waits for a drag.
  tw.Tap({270, 300});
  tw.StepSeconds(0.5);
  EXPECT_FALSE(Active("SetOffHint"));
  EXPECT_TRUE(Active("Cursor"));
}

TEST_F(LevelSceneTest, TheCitysFeetInTheFogsSeaAreNotDrawn) {
  Start();
  const auto& sea = tw.renderer().settings().opaqueFloor;
  ASSERT_TRUE(sea.has_value()) << "the fog's sheet tells the renderer it hides what is beneath";
  EXPECT_NEAR(sea->height, -7, 1e-3f);
  const RenderFrame& frame = tw.renderer().frame();
  int boxes = 0;
  for (const MeshBatch& batch : frame.batches) {
    if (batch.mesh != BuiltinMesh("Cube")) continue;
    // A batch is a range in the frame's shared list of instances, not a list of its own.
    for (int i = batch.firstInstance; i < batch.firstInstance + batch.instanceCount; ++i) {
      const Mat4& box = frame.instances[i].model;
      // Lowest point of a unit cube under any rotation: its centre's height less half the vertical
      // reach of its three axes. An upright box 10 high centred at y = 3 has its foot at 3 - 5 =
      // -2, well above the sea at -7.
      const float foot = box[3].y - 0.5f * (std::abs(box[0].y) + std::abs(box[1].y) + std::abs(box[2].y));
      EXPECT_GT(foot, sea->height - 0.05f);
      ++boxes;
    }
  }
  EXPECT_GT(boxes, 100) << "the walls and the city still stand";
}

TEST_F(LevelSceneTest, TheSeaUnderTheFloorIsLeftOutWhileTheFloorHidesIt) {
  Start();
  const auto wholeSheets = [&] {
    int whole = 0;
    // The length of a matrix column is the scale along that axis, so this picks out instances over
    // 799 wide and 3199 long, whatever their rotation.
    for (const InstanceData& instance : tw.renderer().frame().instances)
      if (glm::length(Vec3(instance.model[0])) > 799 && glm::length(Vec3(instance.model[2])) > 3199) ++whole;
    return whole;
  };
  GameObject* fog = tw->FindObject("Vertical Fog");
  ASSERT_NE(fog, nullptr);
  const auto sheets = [&] {
    int count = 0;
    // Counts only the direct children that are switched on themselves: four while the floor hides
    // the whole sheet, five once that sheet is back.
    for (const Transform* piece : fog->transform().children())
      count += piece->gameObject().activeSelf() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(wholeSheets(), 0) << "the camera is above the floor";
  EXPECT_EQ(sheets(), 4);
  // Sunk, the sea is whole again: the floor no longer stands between them.
  fog->transform().SetPosition(fog->transform().position() - Vec3(0, 20, 0));
  // The choice of sheets follows the fog's new height only once a frame has run.
  tw.Step();
  EXPECT_EQ(sheets(), 5);
}

TEST_F(LevelSceneTest, TheTracksBorderThrowsNoShadowOverTheTrack) {
  Start();
  // A blob is as wide as its caster: the border's, as long as the track, would grey it all.
  for (const ShadowBlob& blob : tw.renderer().frame().shadows) EXPECT_LT(blob.radius, 20);
  // The flag is checked as well, since the loop above would also pass on a frame without any
  // shadows.
  EXPECT_FALSE(tw->FindObject("Border")->GetComponent<MeshRenderer>()->castShadows);
}

}  // namespace
}  // namespace sr
