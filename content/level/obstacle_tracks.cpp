#include "content/level/obstacle_tracks.h"

#include "content/level/track_templates.h"

namespace sr {
namespace {

// Where the pieces go across the lane (world x): the runner keeps within ±2.9.
constexpr float kMiddle = 0;
constexpr float kObstacleLeft = -1.6f;   // spans the left half of the lane up to the middle
constexpr float kObstacleRight = 1.6f;
constexpr float kBladePost = 5.5f;       // beside the lane, its blade reaching the middle
constexpr float kJumpLeft = -2.6f;       // a runner in the middle passes it by
constexpr float kJumpRight = 2.6f;
constexpr float kRampRight = 2.6f;
constexpr float kRampLeft = -2.6f;
constexpr int kHardKnock = 8;            // plates an obstacle knocks off
constexpr int kBridge = 18;              // a ramp's run over a 10-long gap, from its start

ItemData Piece(int index, float x, float z, int value = 0) {
  ItemData item;
  item.pos = {x, 0, z};
  item.objectIndex = index;
  item.value = value;
  return item;
}

void Obstacle(std::vector<ItemData>& out, float x, float z, int plates = kHardKnock) {
  out.push_back(Piece(kObstacleIndex, x, z, plates));
}

// Obstacles across both halves; the blade on the right sweeps its half clear.
void SweptWall(std::vector<ItemData>& out, float z) {
  out.push_back(Piece(kBladeIndex, kBladePost, z));
  Obstacle(out, kObstacleLeft, z);
  Obstacle(out, kObstacleRight, z);
}

// A jump ramp on one side, then a gap across the whole floor that only a jump clears.
void JumpOverGap(std::vector<ItemData>& out, float x, float z) {
  out.push_back(Piece(kJumpRampIndex, x, z));
  out.push_back(Piece(kBothGapsIndex, 0, z + 2));
}

// A ramp on one side whose raised run carries the runner over a gap across the floor.
void BridgeOverGap(std::vector<ItemData>& out, float x, float z) {
  out.push_back(Piece(kRampIndex, x, z, kBridge));
  out.push_back(Piece(kBothGapsIndex, 0, z + 5));
}

std::vector<ItemData> FirstCourse() {
  std::vector<ItemData> items;
  Obstacle(items, kMiddle, 0);
  items.push_back(Piece(kRightGapIndex, 0, 20));
  items.push_back(Piece(kLeftGapIndex, 0, 45));
  SweptWall(items, 75);
  JumpOverGap(items, kJumpLeft, 100);
  BridgeOverGap(items, kRampRight, 135);
  return items;
}

std::vector<ItemData> SecondCourse() {
  std::vector<ItemData> items;
  items.push_back(Piece(kLeftGapIndex, 0, 0));
  Obstacle(items, kObstacleRight, 20);
  items.push_back(Piece(kRightGapIndex, 0, 30));
  SweptWall(items, 60);
  BridgeOverGap(items, kRampLeft, 85);
  Obstacle(items, kObstacleLeft, 120);
  JumpOverGap(items, kJumpRight, 135);
  return items;
}

std::vector<ItemData> ThirdCourse() {
  std::vector<ItemData> items;
  JumpOverGap(items, kJumpRight, 0);
  Obstacle(items, kObstacleRight, 30);
  Obstacle(items, kObstacleLeft, 45);
  items.push_back(Piece(kRightGapIndex, 0, 60));
  items.push_back(Piece(kLeftGapIndex, 0, 75));
  BridgeOverGap(items, kRampRight, 100);
  SweptWall(items, 140);
  return items;
}

}  // namespace

std::vector<ItemData> ObstacleTrack(int levelScene) {
  switch (levelScene) {
    case 2: return FirstCourse();
    case 4: return SecondCourse();
    case 6: return ThirdCourse();
    default: return {};
  }
}

}  // namespace sr
