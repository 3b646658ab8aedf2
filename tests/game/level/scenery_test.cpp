/*
 * Checks what stands around the track: walls beside it, rows of buildings, zone colours and the
 * fog beneath. The wall, colour and fog tests fill in a component's fields and then step the
 * world, since the component does its work during the step; the building tests call
 * GenerateBuildings directly and look at the result at once. Templates that build empty named
 * objects take the place of real models, so pieces can be counted and measured by name and
 * position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/level/building_spawner.h"
#include "game/level/spawner.h"
#include "game/level/vertical_fog.h"
#include "game/level/wall_spawner.h"
#include "game/level/zoner.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// Each instance of a template is an empty object named after it.
Template Marked(std::string name) {
  return {name, [](GameObject&) {}};
}

// Looks at direct children alone and keeps their order, which the wall test needs to pair up
// segments.
std::vector<GameObject*> ChildrenNamed(GameObject& parent, const std::string& name) {
  std::vector<GameObject*> found;
  for (Transform* child : parent.transform().children())
    if (child->gameObject().name() == name) found.push_back(&child->gameObject());
  return found;
}

// farWallZ is 18 * (passes - 1) + 9, half a spacing past the last pair, and groundLength is
// levelEndPos + 100: for a level end of 25, 54 + 9 = 63 and 125.
struct WallCase {
  const char* name;
  float levelEndPos;
  int passes;
  float farWallZ;
  float groundLength;
};

class WallsAlongTheLevel : public testing::TestWithParam<WallCase> {
 protected:
  void Build(float levelEndPos, Vec3 rightMarker = {8, 3, 40}, Vec3 leftMarker = {-8, 3, 40}) {
    w->CreateObject("Spawner").AddComponent<Spawner>().levelEndPos = levelEndPos;
    ground = &w->CreateObject("Ground");
    // The ground starts 50 longer than the level and the wall component adds 50 more, so a level
    // end of 25 goes from 75 to 125.
    ground->transform().SetLocalScale({14, 1, levelEndPos + 50});
    GameObject& right = w->CreateObject("Right Marker");
    right.transform().SetPosition(rightMarker);
    GameObject& left = w->CreateObject("Left Marker");
    left.transform().SetPosition(leftMarker);
    holder = &w->CreateObject("Walls");
    walls = &holder->AddComponent<wallSpawner>();
    walls->wallTemplate = Marked("Wall");
    walls->levelEndWallTemplate = Marked("Far Wall");
    walls->ground = Ref<GameObject>(*ground);
    walls->rightWall = Ref<GameObject>(right);
    walls->leftWall = Ref<GameObject>(left);
    w.Step();
  }

  TestWorld w;
  GameObject* ground = nullptr;
  GameObject* holder = nullptr;
  wallSpawner* walls = nullptr;
};

TEST_P(WallsAlongTheLevel, PairsEveryEighteenUnitsAndAFarWallBeyondTheLast) {
  const WallCase& c = GetParam();
  Build(c.levelEndPos);
  // The count keeps its fraction: 25 / 18 + 2 is about 3.39, which gives four passes, f = 0 to 3,
  // while 306 / 18 + 2 is exactly 19 and gives nineteen, not twenty.
  EXPECT_FLOAT_EQ(walls->wallCount, c.levelEndPos / 18 + 2);
  const std::vector<GameObject*> segments = ChildrenNamed(*holder, "Wall");
  ASSERT_EQ(segments.size(), static_cast<std::size_t>(2 * c.passes));
  for (int f = 0; f < c.passes; ++f) {
    // Each pass adds the turned segment first, so pass f owns children 2f and 2f + 1.
    const Transform& turned = segments[2 * f]->transform();
    const Transform& straight = segments[2 * f + 1]->transform();
    EXPECT_FLOAT_EQ(turned.position().z, 18.0f * f);
    EXPECT_FLOAT_EQ(straight.position().z, 18.0f * f);
    EXPECT_FLOAT_EQ(turned.position().y, 0);
    // Turned half a circle about the vertical: it faces back along the track.
    EXPECT_NEAR(turned.forward().z, -1, 1e-5);
    EXPECT_NEAR(straight.forward().z, 1, 1e-5);
  }
  const std::vector<GameObject*> far = ChildrenNamed(*holder, "Far Wall");
  ASSERT_EQ(far.size(), 1u);
  EXPECT_FLOAT_EQ(far[0]->transform().position().z, c.farWallZ);
  EXPECT_NEAR(far[0]->transform().forward().x, -1, 1e-5);  // turned -90 degrees
  EXPECT_FLOAT_EQ(ground->transform().localScale().z, c.groundLength);
  EXPECT_FLOAT_EQ(ground->transform().localScale().x, 14);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WallsAlongTheLevel,
    testing::Values(WallCase{"EmptyLayoutEndsAt25", 25, 4, 63, 125},
                    WallCase{"EndAt306GivesExactlyNineteen", 306, 19, 333, 406}),
    [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(WallsAlongTheLevel, RowsStandAcrossFromTheirMarkers) {
  // The markers differ in height and distance as well as side, so a row lined up with the wrong
  // marker or taking the wrong coordinate would miss its x.
  Build(25, {8, 5, 100}, {-8, -2, 7});
  const std::vector<GameObject*> segments = ChildrenNamed(*holder, "Wall");
  ASSERT_FALSE(segments.empty());
  EXPECT_FLOAT_EQ(segments[0]->transform().position().x, -8);  // the turned row
  EXPECT_FLOAT_EQ(segments[1]->transform().position().x, 8);
}

// Build is not called, so the world has no Spawner, ground or markers; the component must get
// through its first step without them.
TEST_F(WallsAlongTheLevel, WithNoSpawnerNothingIsBuilt) {
  GameObject& object = w->CreateObject("Walls");
  auto& lonely = object.AddComponent<wallSpawner>();
  lonely.wallTemplate = Marked("Wall");
  w.Step();
  EXPECT_EQ(object.transform().childCount(), 0);
}

struct BuildingCase {
  const char* name;
  int levelLength;
  float separation;
  float step, drop;
};

class BuildingRows : public testing::TestWithParam<BuildingCase> {};

TEST_P(BuildingRows, StandAtEverySeparationAndSinkByDropEachStep) {
  const BuildingCase& c = GetParam();
  TestWorld w(7);
  GameObject& city = w->CreateObject("City");
  auto& spawner = w->CreateObject("Buildings").AddComponent<BuildingSpawner>();
  spawner.buildings = {Marked("Tower"), Marked("Block")};
  spawner.buildingSeparation = c.separation;
  spawner.GenerateBuildings(c.levelLength, &city, {c.step, c.drop});

  // A set, because buildings on both sides can share a position and should count as one row.
  std::set<int> rowsSeen;
  for (Transform* child : city.transform().children()) {
    const Vec3 p = child->position();
    const int i = static_cast<int>(p.z);
    EXPECT_EQ(std::fmod(p.z, c.separation), 0) << "z " << p.z;
    EXPECT_LT(i, c.levelLength + 100);
    // Height falls once per whole step: with step 20 and drop 2, z 50 gives trunc(2.5) = 2 and so
    // y = -34.
    EXPECT_FLOAT_EQ(p.y, -(30 + c.drop * std::trunc(p.z / c.step))) << "z " << p.z;
    EXPECT_GE(std::abs(p.x), 30) << "z " << p.z;
    EXPECT_LT(std::abs(p.x), 60) << "z " << p.z;
    EXPECT_EQ(p.x, std::trunc(p.x));
    rowsSeen.insert(i);
  }
  // About half the places on each side get a building: most positions show up at least once.
  const int positions = (c.levelLength + 99) / static_cast<int>(c.separation) + 1;
  // For length 100 and separation 10, 199 / 10 + 1 makes 20 positions, z 0 to 190, so at least 11
  // must hold a building.
  EXPECT_GT(static_cast<int>(rowsSeen.size()), positions / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingRows,
    testing::Values(BuildingCase{"EveryTenSinkingTwoPerTwenty", 100, 10, 20, 2},
                    BuildingCase{"EveryFiveSinkingHalfPerFifty", 300, 5, 50, 0.5f},
                    BuildingCase{"LevelRowsWithNoDrop", 60, 4, 10, 0}),
    [](const testing::TestParamInfo<BuildingCase>& info) { return std::string(info.param.name); });

TEST(BuildingRowsEdges, BothSidesAreUsedAndTheLeftMirrorsTheRight) {
  TestWorld w(3);
  GameObject& city = w->CreateObject("City");
  auto& spawner = w->CreateObject("Buildings").AddComponent<BuildingSpawner>();
  spawner.buildings = {Marked("Tower")};
  spawner.buildingSeparation = 1;
  // One position per unit over 400 + 100 gives 500 places a side; with about half filled, a floor
  // of 100 leaves plenty of room for chance.
  spawner.GenerateBuildings(400, &city, {10, 1});
  int left = 0, right = 0;
  for (Transform* child : city.transform().children()) (child->position().x < 0 ? left : right)++;
  EXPECT_GT(left, 100);
  EXPECT_GT(right, 100);
}

TEST(BuildingRowsEdges, NothingToBuildFromAnEmptyListOrAZeroSeparation) {
  TestWorld w;
  GameObject& city = w->CreateObject("City");
  auto& spawner = w->CreateObject("Buildings").AddComponent<BuildingSpawner>();
  spawner.buildingSeparation = 10;
  spawner.GenerateBuildings(100, &city, {20, 2});
  EXPECT_EQ(city.transform().childCount(), 0);
  spawner.buildings = {Marked("Tower")};
  // With no separation the rows could never move on along z, so the call must build nothing
  // instead.
  spawner.buildingSeparation = 0;
  spawner.GenerateBuildings(100, &city, {20, 2});
  EXPECT_EQ(city.transform().childCount(), 0);
}

TEST(BuildingRowsEdges, AZeroStepKeepsTheRowsLevel) {
  TestWorld w;
  GameObject& city = w->CreateObject("City");
  auto& spawner = w->CreateObject("Buildings").AddComponent<BuildingSpawner>();
  spawner.buildings = {Marked("Tower")};
  spawner.buildingSeparation = 10;
  // Row height depends on z / step, so a zero step has no quotient to use; the drop of 5 must then
  // have no effect.
  spawner.GenerateBuildings(100, &city, {0, 5});
  // An empty city would let the loop below pass without checking anything.
  ASSERT_GT(city.transform().childCount(), 0);
  for (Transform* child : city.transform().children()) EXPECT_FLOAT_EQ(child->position().y, -30);
}

// Gives the four colours different channels, so a colour painted on the wrong target fails the
// comparison as surely as one from the wrong zone.
ZoneColor Zone(float shade) {
  return {{shade, 0, 0, 1}, {0, shade, 0, 1}, {0, 0, shade, 1}, {shade, shade, 0, 1}};
}

TEST(ZoneColours, TheFourthZonePaintsFogSkyBuildingsAndGround) {
  TestWorld w;
  RenderSettings* look = w->Service<RenderSettings>();
  ASSERT_NE(look, nullptr);
  auto& zoner = w->CreateObject("Zoner").AddComponent<Zoner>();
  zoner.zoneColors = {Zone(0.1f), Zone(0.2f), Zone(0.3f), Zone(0.4f), Zone(0.5f)};
  zoner.skyboxMaterial = Material::Create(ShaderKind::Sky);
  zoner.buildingMaterial = Material::Create(ShaderKind::Lit);
  zoner.groundMaterial = Material::Create(ShaderKind::Lit);
  w.Step();
  // Index 3 of five: the shades differ, so neither a neighbour nor the last zone could match.
  const ZoneColor expected = Zone(0.4f);
  EXPECT_EQ(look->fogColor, expected.fogColor);
  EXPECT_EQ(zoner.skyboxMaterial->GetColor("_Tint"), expected.skyboxTint);
  EXPECT_EQ(zoner.buildingMaterial->color(), expected.buildingColor);
  EXPECT_EQ(zoner.groundMaterial->color(), expected.groundColor);
}

TEST(ZoneColours, FewerThanFourZonesLeaveTheLookAlone) {
  TestWorld w;
  RenderSettings* look = w->Service<RenderSettings>();
  const Color fog = look->fogColor;
  auto& zoner = w->CreateObject("Zoner").AddComponent<Zoner>();
  zoner.zoneColors = {Zone(0.1f), Zone(0.2f), Zone(0.3f)};
  zoner.groundMaterial = Material::Create(ShaderKind::Lit, {1, 1, 1, 1});
  w.Step();
  EXPECT_EQ(look->fogColor, fog);
  EXPECT_EQ(zoner.groundMaterial->color(), Color(1, 1, 1, 1));
}

class FogBelowTheTrack : public testing::Test {
 protected:
  FogBelowTheTrack() {
    runner = &w->CreateObject("Runner");
    runner->transform().SetPosition({0, 0, 0});
    GameObject& object = w->CreateObject("Fog");
    object.transform().SetPosition({0, -10, -5});
    fog = &object.AddComponent<VerticalFog>();
    fog->player = Ref<GameObject>(*runner);
    // The fog takes its offset here, runner minus fog: (0, 0, 0) - (0, -10, -5) = (0, 10, 5).
    w.Step();
  }

  Vec3 fogAt() const { return fog->transform().position(); }

  TestWorld w;
  GameObject* runner = nullptr;
  VerticalFog* fog = nullptr;
};

TEST_F(FogBelowTheTrack, StaysWhileTheRunnerKeepsToTheTrackOrClimbs) {
  EXPECT_EQ(fog->playerOffset, Vec3(0, 10, 5));
  // None of these points is below the starting height of 0, so even 250 units of progress leave
  // the fog in place.
  for (Vec3 p : {Vec3(2, 0, 30), Vec3(-2, 0, 120), Vec3(0, 4, 200), Vec3(0, 0, 250)}) {
    runner->transform().SetPosition(p);
    w.Step(5);
    EXPECT_EQ(fogAt(), Vec3(0, -10, -5)) << "runner at z " << p.z;
  }
}

TEST_F(FogBelowTheTrack, FollowsDownAndAlongAtMostAHundredFiftyUnitsASecond) {
  runner->transform().SetPosition({1, -3, 40});
  w.Step();
  // The runner's position less the offset: (1, -3, 40) - (0, 10, 5).
  const Vec3 target{1, -13, 35};
  const Vec3 moved = fogAt() - Vec3(0, -10, -5);
  // The target is about 40 units away, so one step is cut short by the speed limit.
  EXPECT_NEAR(glm::length(moved), 150 * w->time().deltaTime(), 1e-3);
  // A dot product of 1 between unit vectors means a straight line to the target: the limit
  // shortens the move without bending it.
  EXPECT_NEAR(glm::dot(glm::normalize(moved), glm::normalize(target - Vec3(0, -10, -5))), 1, 1e-5);
  w.Step(60);
  EXPECT_NEAR(glm::length(fogAt() - target), 0, 1e-4);
  EXPECT_EQ(fog->lastPos, fogAt());

  // Back up on a ledge: the fog holds at the lowest height reached.
  runner->transform().SetPosition({0, 2, 60});
  w.Step(10);
  EXPECT_NEAR(glm::length(fogAt() - target), 0, 1e-4);
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

// A layout file may place its last item absurdly far; the walls stop rather than fill memory.
TEST(WallsAlongAnAbsurdLevel, StopAtTheirLimitWithOneWarning) {
  TestWorld w;
  // A spacing of 18 would ask for some 55 million positions.
  w->CreateObject("Spawner").AddComponent<Spawner>().levelEndPos = 1e9f;
  GameObject& right = w->CreateObject("Right Marker");
  GameObject& left = w->CreateObject("Left Marker");
  GameObject& holder = w->CreateObject("Walls");
  auto& walls = holder.AddComponent<wallSpawner>();
  walls.wallTemplate = Marked("Wall");
  walls.levelEndWallTemplate = Marked("Far Wall");
  walls.ground = Ref<GameObject>(w->CreateObject("Ground"));
  walls.rightWall = Ref<GameObject>(right);
  walls.leftWall = Ref<GameObject>(left);
  w.Step();
  EXPECT_EQ(ChildrenNamed(holder, "Wall").size(), 4000u);
  const std::vector<GameObject*> far = ChildrenNamed(holder, "Far Wall");
  ASSERT_EQ(far.size(), 1u);
  // The far wall closes the shortened row, 9 past the last pair at 35982, and not the distant
  // level end.
  EXPECT_FLOAT_EQ(far[0]->transform().position().z, 18 * 1999 + 9);
  const auto warnings = std::count_if(w.logLines().begin(), w.logLines().end(), [](const std::string& line) {
    return line.find("walls stand along its first 2000 positions") != std::string::npos;
  });
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace sr
