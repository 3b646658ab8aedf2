#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/game/game_content.h"
#include "content/level/scenery.h"
#include "game/effects/camera_follow.h"
#include "game/effects/checkpoint.h"
#include "game/effects/coin_manager.h"
#include "game/flow/level_manager.h"
#include "game/level/collectible.h"
#include "game/level/spawner.h"
#include "game/level/wall_spawner.h"
#include "game/level/zoner.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/testing/test_world.h"
#include "platform/ui/text.h"

namespace sr {
namespace {

std::vector<GameObject*> Named(World& world, const std::string& name) {
  std::vector<GameObject*> found;
  std::vector<Transform*> stack;
  for (GameObject* root : world.rootObjects()) stack.push_back(&root->transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject().name() == name) found.push_back(&t->gameObject());
    for (Transform* child : t->children()) stack.push_back(child);
  }
  return found;
}

// A level scene of each zone, built as a run builds it, a few frames in.
class LevelScenery : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(content.Load({}, tw->log(), error)) << error;
    tw->scenes().SetBuildList(content.BuildList());
    tw->LoadSceneNow(0);
    tw.Step();
    tw->LoadSceneNow(1 + GetParam());
    tw.Step(3);
    spawner = tw->FindObjectOfType<Spawner>();
    ASSERT_NE(spawner, nullptr);
  }

  GameContent content;
  TestWorld tw;
  Spawner* spawner = nullptr;
};

TEST_P(LevelScenery, WallsLineTheLevelAndAFarWallClosesIt) {
  const float end = spawner->levelEndPos;
  const std::vector<GameObject*> walls = Named(tw.world(), "Wall");
  const int passes = static_cast<int>(std::ceil(end / 18 + 2));
  EXPECT_EQ(walls.size(), static_cast<std::size_t>(2 * passes)) << "level end at " << end;
  const std::vector<GameObject*> far = Named(tw.world(), "Far Wall");
  ASSERT_EQ(far.size(), 1u);
  const float farZ = far[0]->transform().position().z;
  EXPECT_GT(farZ, end) << "beyond the finish";
  EXPECT_LT(farZ, spawner->ground->transform().position().z + spawner->ground->transform().localScale().z);
  EXPECT_FLOAT_EQ(spawner->ground->transform().localScale().z, end + 100);
}

TEST_P(LevelScenery, BuildingsStandBelowTheTrackOnBothSides) {
  std::vector<GameObject*> buildings;
  for (const char* name : {"Tower", "Slim Tower", "Block", "Low Block"})
    for (GameObject* b : Named(tw.world(), name)) buildings.push_back(b);
  ASSERT_FALSE(buildings.empty());
  bool left = false, right = false;
  for (GameObject* b : buildings) {
    const Vec3 p = b->transform().position();
    EXPECT_LE(p.y, -30);
    (p.x < 0 ? left : right) = true;
  }
  EXPECT_TRUE(left && right);
}

TEST_P(LevelScenery, TheSceneTakesItsOwnZoneColours) {
  const ZoneColor zone = ZoneColorsFor(GetParam())[Zoner::kZoneInForce];
  const RenderSettings* look = tw->Service<RenderSettings>();
  EXPECT_EQ(look->fogColor, zone.fogColor);
  EXPECT_EQ(look->skybox->GetColor("_Tint"), zone.skyboxTint);
}

TEST_P(LevelScenery, CheckpointsStandInTheClearAndACoinCounterWaits) {
  std::vector<Checkpoint*> checkpoints;
  tw->FindObjectsOfType(checkpoints);
  ASSERT_FALSE(checkpoints.empty());
  for (Checkpoint* checkpoint : checkpoints) {
    const float z = checkpoint->transform().position().z;
    EXPECT_GT(z, 0);
    EXPECT_LT(z, spawner->levelEndPos);
    for (Transform* item : spawner->objectHolder->transform().children()) {
      std::vector<MeshRenderer*> parts;
      item->gameObject().GetComponentsInChildren(parts, true);
      for (const MeshRenderer* part : parts)
        EXPECT_GE(std::abs(part->transform().position().z - z), 2) << item->gameObject().name();
    }
    EXPECT_EQ(checkpoint->state, Checkpoint::State::Idle);
  }
  EXPECT_NE(CoinManager::Instance().coinUIDestination.get(), nullptr);
  EXPECT_EQ(CoinManager::Instance().targetCoins, 5);
}

TEST_P(LevelScenery, TheWholeLevelInOneViewDrawsInAFewBatches) {
  // Every prop and piece of the level, obstacle course included, draws through meshes it
  // shares with the rest, so a frame in play stays within 30 draw calls: these batches, 3 more
  // for the rimmed plates a hand holds near the camera, up to 6 calls for sky, shadows,
  // particles, trails, sprites and world text, and up to 9 for the interface.
  constexpr std::size_t kMostBatches = 12;
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  camera->gameObject().GetComponent<CameraFollow>()->SetEnabled(false);
  const float middle = spawner->levelEndPos / 2;
  camera->transform().SetPosition({0, 300, middle});
  camera->transform().SetLocalEuler({90, 0, 0});
  camera->fieldOfView = 120;
  camera->farClipPlane = 2000;
  tw.Step();
  const RenderFrame& frame = tw.renderer().frame();
  std::string drawn;
  for (const MeshBatch& batch : frame.batches) drawn += " " + batch.mesh->name();
  EXPECT_EQ(frame.culled, 0) << "the view takes in the whole level";
  EXPECT_LE(frame.batches.size(), kMostBatches) << drawn;
}

// The rewards where a player meets them, on the first level and on an obstacle course.
class LevelRewards : public LevelScenery {};

TEST_P(LevelRewards, ADiamondPickedUpFliesThreeCoinsToTheCounter) {
  Collectible* diamond = tw->FindObjectOfType<Collectible>();
  ASSERT_NE(diamond, nullptr);
  diamond->OnCollected();
  tw.StepSeconds(1.5);
  EXPECT_EQ(CoinManager::Instance().currentCoins, 3);
  GameObject* canvas = tw->FindObject("Coin Canvas");
  ASSERT_NE(canvas, nullptr);
  Transform* count = canvas->transform().FindDescendant("Count");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->gameObject().GetComponent<Text>()->text, "3");
}

// Through the checkpoint after play began, having lost `lost` plates from the right hand:
// the colour its base takes.
Color ComeThroughCheckpoint(TestWorld& tw, int lost) {
  Checkpoint* checkpoint = tw->FindObjectOfType<Checkpoint>();
  GameObject* runner = tw->FindObject("Runner");
  if (!checkpoint || !runner) return {};
  LevelManager::Instance().state = LevelState::Playing;
  tw.Step(2);
  if (lost > 0) runner->GetComponent<StackManager>()->rightStack->PopGateInstant(lost);
  tw.Step(2);
  runner->transform().SetPosition({0, 0, checkpoint->transform().position().z - 3});
  tw.Step(3);
  EXPECT_EQ(checkpoint->state, Checkpoint::State::Passed);
  tw.StepSeconds(0.3);
  return checkpoint->baseMeshRenderer->material().color();
}

bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

TEST_P(LevelRewards, EveryPlateKeptOpensTheCheckpointInTheActiveColour) {
  EXPECT_TRUE(Near(ComeThroughCheckpoint(tw, 0), content.tuning().activeColor));
}

TEST_P(LevelRewards, PlatesLostOpenItInTheSemiActiveColour) {
  EXPECT_TRUE(Near(ComeThroughCheckpoint(tw, 4), content.tuning().semiActiveColor));
}

INSTANTIATE_TEST_SUITE_P(Zones, LevelScenery, testing::Range(0, kZoneCount),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Zone" + std::to_string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(Levels, LevelRewards, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace sr
