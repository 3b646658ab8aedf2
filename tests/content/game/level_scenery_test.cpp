/*
 * Builds real levels through PlayLevel and checks what the scene then holds: walls, buildings,
 * zone colours, checkpoints, draw batches, the fog's sea and the coins a diamond pays.
 * LevelScenery and LevelRewards take a level number as their parameter, SeaAroundTheFloor a camera
 * pose on level 1. SetUp loads the level into a fresh world and finds the Spawner, whose
 * levelEndPos and ground the tests measure against. Tests that place the camera switch
 * CameraFollow off first and step the world afterwards, so that what they read belongs to the new
 * pose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/game/game_content.h"
#include "content/game/level_plan.h"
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
#include "play_level.h"

namespace sr {
namespace {

// Walks the tree under each root with an explicit stack. The last transform pushed comes out
// first, so the result is not in scene order, and activity is not looked at. Names must match
// exactly: "Wall" does not pick up "Far Wall".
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

// Level `level` in the first level scene, built as a run builds it, a few frames in.
void LoadLevel(GameContent& content, TestWorld& tw, int level, Spawner*& spawner) {
  // Scene 0 runs for one frame before scene 1 loads. A fatal failure in there or below ends only
  // the function it is in, but gtest skips the test body after a fatal failure in SetUp, so no
  // test works with a null spawner.
  PlayLevel(content, tw, level, 1, 3);
  spawner = tw->FindObjectOfType<Spawner>();
  ASSERT_NE(spawner, nullptr);
}

// A level of each zone, some of them with an obstacle course.
class LevelScenery : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { LoadLevel(content, tw, GetParam(), spawner); }

  GameContent content;
  TestWorld tw;
  Spawner* spawner = nullptr;
};

TEST_P(LevelScenery, WallsLineTheLevelAndAFarWallClosesIt) {
  const float end = spawner->levelEndPos;
  const std::vector<GameObject*> walls = Named(tw.world(), "Wall");
  // One pair of walls for every 18 units of level and two pairs to spare, rounded up: an end at
  // 180 gives 12 passes and 24 walls, an end at 181 gives 13 and 26.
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
  // An x of exactly 0 counts as right.
  bool left = false, right = false;
  for (GameObject* b : buildings) {
    const Vec3 p = b->transform().position();
    EXPECT_LE(p.y, -30);
    (p.x < 0 ? left : right) = true;
  }
  EXPECT_TRUE(left && right);
}

TEST_P(LevelScenery, TheLevelTakesItsZonesColours) {
  const ZoneColor zone = ZoneColorsFor(PlanLevel(GetParam()).zone)[Zoner::kZoneInForce];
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
      // Only the distance along the track counts, measured to the part's own position and not its
      // edges: with a checkpoint at 50, a part at 48 passes and one at 48.5 fails, however far to
      // the side it stands.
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
  // Looking straight down from 300 up, half of 120 degrees reaches 300 * tan 60, about 520 units,
  // from the middle at height 0. The far plane at 2000 leaves room for what lies below the track.
  camera->fieldOfView = 120;
  camera->farClipPlane = 2000;
  tw.Step();
  const RenderFrame& frame = tw.renderer().frame();
  std::string drawn;
  for (const MeshBatch& batch : frame.batches) drawn += " " + batch.mesh->name();
  // Goes with the batch count: anything culled would be missing from the batches and could make
  // the count look low.
  EXPECT_EQ(frame.culled, 0) << "the view takes in the whole level";
  EXPECT_LE(frame.batches.size(), kMostBatches) << drawn;
}

// Where the camera stands and what it looks at, and whether the floor then hides part of the
// fog's sea.
struct SeaView {
  const char* name;
  Vec3 eye;
  Vec3 lookAt;
  bool opens;
};

const SeaView kSeaViews[] = {
    {"BehindTheRunner", {0, 14, 20}, {0, 0, 40}, true},
    {"HighAbove", {0, 60, 100}, {0, 0, 140}, true},
    {"OffTheMiddle", {5, 9, 50}, {-2, 0, 70}, true},
    {"BesideTheFloor", {25, 14, 50}, {0, 0, 70}, false},
    {"TooLowForTheNearPlane", {0, 3, 50}, {0, 0, 70}, false},
};

void PrintTo(const SeaView& view, std::ostream* out) { *out << view.name; }

class SeaAroundTheFloor : public testing::TestWithParam<SeaView> {
 protected:
  void SetUp() override { LoadLevel(content, tw, 1, spawner); }
  const SeaView& view() const { return GetParam(); }

  GameContent content;
  TestWorld tw;
  Spawner* spawner = nullptr;
};

// A box's world x and z extent from its renderer's bounds.
void Extent(const GameObject& object, Vec2& min, Vec2& max, float& top) {
  const MeshRenderer* look = object.GetComponent<MeshRenderer>();
  const Bounds& b = look->mesh->bounds();
  const Mat4& m = object.transform().localToWorld();
  // Two opposite corners are enough as long as the box stays square to the world's axes; the min
  // and max below put them in order when a turn swaps them. World z goes into the y of each Vec2,
  // as it does for the points the test samples.
  const Vec3 a = Vec3(m * Vec4(b.min, 1)), c = Vec3(m * Vec4(b.max, 1));
  min = {std::min(a.x, c.x), std::min(a.z, c.z)};
  max = {std::max(a.x, c.x), std::max(a.z, c.z)};
  top = std::max(a.y, c.y);
}

TEST_P(SeaAroundTheFloor, EveryPointOfTheSeaIsDrawnOrHiddenByTheFloor) {
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  camera->gameObject().GetComponent<CameraFollow>()->SetEnabled(false);
  camera->transform().SetPosition(view().eye);
  camera->transform().SetRotation(LookRotation(view().lookAt - view().eye, kUp));
  tw.Step(2);
  const Vec3 eye = camera->transform().position();
  Vec2 floorMin, floorMax;
  float floorTop = 0;
  Extent(*spawner->ground, floorMin, floorMax, floorTop);
  std::vector<std::pair<Vec2, Vec2>> sheets;
  // Each sheet overwrites this, so the sheets are taken to lie at one height.
  float surface = 0;
  for (GameObject* sheet : Named(tw.world(), "Fog Sheet")) {
    if (!sheet->activeInHierarchy()) continue;
    Vec2 min, max;
    Extent(*sheet, min, max, surface);
    sheets.push_back({min, max});
  }
  ASSERT_FALSE(sheets.empty());
  int leftOut = 0, besideTheFloor = 0;
  for (float x = -80; x <= 80; x += 0.7f)
    for (float z = eye.z - 40; z <= eye.z + 400; z += 3.1f) {
      const Vec2 p{x, z};
      // Edges count as inside, so a point on the seam between two sheets is drawn.
      const bool drawn = std::any_of(sheets.begin(), sheets.end(), [&](const auto& box) {
        return p.x >= box.first.x && p.x <= box.second.x && p.y >= box.first.y && p.y <= box.second.y;
      });
      if (drawn) continue;
      // Where the ray from the eye to the point crosses the floor's top.
      const float t = (eye.y - floorTop) / (eye.y - surface);
      const Vec2 crossing = Vec2(eye.x, eye.z) + (p - Vec2(eye.x, eye.z)) * t;
      EXPECT_TRUE(crossing.x > floorMin.x && crossing.x < floorMax.x && crossing.y > floorMin.y &&
                  crossing.y < floorMax.y)
          << "a hole in the sea at " << x << ", " << z;
      ++leftOut;
      // Outside the floor's outline seen from straight above, yet left out because the ray to it
      // slants through the floor.
      if (p.x < floorMin.x || p.x > floorMax.x || p.y < floorMin.y || p.y > floorMax.y) ++besideTheFloor;
    }
  if (view().opens) {
    // Not only the sea under the floor is left out, but the sea behind its edges too.
    EXPECT_GT(besideTheFloor, 0);
  } else {
    EXPECT_EQ(leftOut, 0) << "the piece under the floor is back";
  }
}

INSTANTIATE_TEST_SUITE_P(Views, SeaAroundTheFloor, testing::ValuesIn(kSeaViews),
                         [](const testing::TestParamInfo<SeaView>& info) {
                           // The view's name becomes part of the test's name, so it may hold only
                           // letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// The rewards where a player meets them, on the first level and on an obstacle course.
class LevelRewards : public LevelScenery {};

TEST_P(LevelRewards, ADiamondPaysThreeCoinsIntoTheWalletAndFliesThemToTheCounter) {
  tw.store().SetInt("coins", 40);
  tw.Step();
  GameObject* canvas = tw->FindObject("Coin Canvas");
  ASSERT_NE(canvas, nullptr);
  Transform* count = canvas->transform().FindDescendant("Count");
  ASSERT_NE(count, nullptr);
  const Text* shown = count->gameObject().GetComponent<Text>();
  Collectible* diamond = tw->FindObjectOfType<Collectible>();
  ASSERT_NE(diamond, nullptr);
  diamond->OnCollected();
  tw.Step();
  EXPECT_EQ(tw.store().GetInt("coins"), 43) << "in the wallet before they land";
  EXPECT_EQ(shown->text, "40") << "the counter counts them as they land";
  tw.StepSeconds(1.5);
  EXPECT_EQ(CoinManager::Instance().currentCoins, 3);
  EXPECT_EQ(shown->text, "43");
}

// Through the checkpoint after play began, having lost `lost` plates from the right hand:
// the colour its base takes.
Color ComeThroughCheckpoint(TestWorld& tw, int lost) {
  Checkpoint* checkpoint = tw->FindObjectOfType<Checkpoint>();
  GameObject* runner = tw->FindObject("Runner");
  if (!checkpoint || !runner) return {};
  // Play starts first and the plates go only after two frames of it, so they are lost during play.
  // The runner is then put 3 units short of the checkpoint and has three frames to pass it; the
  // 0.3 seconds after that let the base take its colour.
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

// Alpha is left out. Each channel may differ by less than 0.001, so 0.5 matches 0.5005 but not
// 0.502.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

TEST_P(LevelRewards, EveryPlateKeptOpensTheCheckpointInTheActiveColour) {
  EXPECT_TRUE(Near(ComeThroughCheckpoint(tw, 0), content.tuning().activeColor));
}

TEST_P(LevelRewards, PlatesLostOpenItInTheSemiActiveColour) {
  EXPECT_TRUE(Near(ComeThroughCheckpoint(tw, 4), content.tuning().semiActiveColor));
}

std::string LevelName(const testing::TestParamInfo<int>& info) {
  return "Level" + std::to_string(info.param) + "_" + ZoneName(PlanLevel(info.param).zone);
}

// Levels 1, 5, 9, 10, 14, 18 and 19: one in each zone, plain ones and courses.
INSTANTIATE_TEST_SUITE_P(Zones, LevelScenery,
                         testing::Values(1, 5, 9, 10, 14, 18, 19), LevelName);

// LevelRewards inherits only the fixture: the tests declared for LevelScenery do not run again for
// these levels.
INSTANTIATE_TEST_SUITE_P(Levels, LevelRewards, testing::Values(1, 2), LevelName);

}  // namespace
}  // namespace sr
