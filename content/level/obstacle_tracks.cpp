#include "content/level/obstacle_tracks.h"

#include "content/level/track_templates.h"

namespace sr {
namespace {

// Where the pieces go across the lane (world x): the runner keeps within ±2.9.
constexpr float kMiddle = 0;
constexpr float kLeftHalf = -1.6f;   // an obstacle here spans the left half up to the middle
constexpr float kRightHalf = 1.6f;
constexpr float kLeftEdge = -2.7f;   // obstacles here leave a narrow way down the middle
constexpr float kRightEdge = 2.7f;
constexpr float kBladePost = 5.5f;   // beside the lane on the right, its blade reaching the middle
constexpr float kLeftLane = -2.6f;   // a jump ramp or ramp here leaves the other half free
constexpr float kRightLane = 2.6f;
// Lengths along the track, world units.
constexpr float kFloorPiece = 10;    // a piece of floor with gaps
constexpr float kJumpToGap = 2;      // from a jump ramp's start to the gap it clears
constexpr float kRampToGap = 5;      // from a ramp's start to the gap its run bridges
constexpr int kBridge = 18;          // a ramp's run over a 10-long gap, from its start
constexpr float kSwitch = 12;        // room to cross from one half to the other
constexpr float kLanding = 26;       // from a jump ramp to the first piece beyond its landing

ItemData Piece(int index, float x, float z, int value = 0) {
  ItemData item;
  item.pos = {x, 0, z};
  item.objectIndex = index;
  item.value = value;
  return item;
}

using Items = std::vector<ItemData>;

void Barrier(Items& out, float x, float z, int knock) {
  out.push_back(Piece(kObstacleIndex, x, z, knock));
}
void GapLeft(Items& out, float z) { out.push_back(Piece(kLeftGapIndex, 0, z)); }
void GapRight(Items& out, float z) { out.push_back(Piece(kRightGapIndex, 0, z)); }

// Barriers across both halves; the blade on the right sweeps its half clear.
void SweptWall(Items& out, float z, int knock) {
  out.push_back(Piece(kBladeIndex, kBladePost, z));
  Barrier(out, kLeftHalf, z, knock);
  Barrier(out, kRightHalf, z, knock);
}

// A jump ramp on one side, then a gap across the whole floor that only a jump clears.
void JumpOverGap(Items& out, float x, float z) {
  out.push_back(Piece(kJumpRampIndex, x, z));
  out.push_back(Piece(kBothGapsIndex, 0, z + kJumpToGap));
}

// A ramp on one side whose raised run carries the runner over a gap across the floor.
void BridgeOverGap(Items& out, float x, float z) {
  out.push_back(Piece(kRampIndex, x, z, kBridge));
  out.push_back(Piece(kBothGapsIndex, 0, z + kRampToGap));
}

constexpr unsigned O = kObstaclePiece, G = kGapPiece, B = kBladePiece, R = kRampPiece,
                   J = kJumpRampPiece;

// name, kinds, from level, length, pieces.
const CourseChunk kChunks[] = {
    {"barrier_left", O, 2, 1, [](Items& out, float z, int k) { Barrier(out, kLeftHalf, z, k); }},
    {"barrier_right", O, 2, 1, [](Items& out, float z, int k) { Barrier(out, kRightHalf, z, k); }},
    {"gap_left", G, 3, kFloorPiece, [](Items& out, float z, int) { GapLeft(out, z); }},
    {"gap_right", G, 3, kFloorPiece, [](Items& out, float z, int) { GapRight(out, z); }},
    {"barrier_middle", O, 5, 1, [](Items& out, float z, int k) { Barrier(out, kMiddle, z, k); }},
    {"long_gap_left", G, 5, 2 * kFloorPiece,
     [](Items& out, float z, int) {
       GapLeft(out, z);
       GapLeft(out, z + kFloorPiece);
     }},
    {"long_gap_right", G, 5, 2 * kFloorPiece,
     [](Items& out, float z, int) {
       GapRight(out, z);
       GapRight(out, z + kFloorPiece);
     }},
    {"swept_wall", O | B, 5, 1, [](Items& out, float z, int k) { SweptWall(out, z, k); }},
    {"slalom", O, 6, 2 * kSwitch + 1,
     [](Items& out, float z, int k) {
       Barrier(out, kLeftHalf, z, k);
       Barrier(out, kRightHalf, z + kSwitch, k);
       Barrier(out, kLeftHalf, z + 2 * kSwitch, k);
     }},
    {"gap_switch", G, 6, 2 * kFloorPiece + kSwitch,
     [](Items& out, float z, int) {
       GapLeft(out, z);
       GapRight(out, z + kFloorPiece + kSwitch);
     }},
    {"gap_switch_back", G, 6, 2 * kFloorPiece + kSwitch,
     [](Items& out, float z, int) {
       GapRight(out, z);
       GapLeft(out, z + kFloorPiece + kSwitch);
     }},
    {"bridge_left", R | G, 6, kBridge,
     [](Items& out, float z, int) { BridgeOverGap(out, kLeftLane, z); }},
    {"bridge_right", R | G, 6, kBridge,
     [](Items& out, float z, int) { BridgeOverGap(out, kRightLane, z); }},
    {"jump_left", J | G, 8, kJumpToGap + kFloorPiece,
     [](Items& out, float z, int) { JumpOverGap(out, kLeftLane, z); }},
    {"jump_right", J | G, 8, kJumpToGap + kFloorPiece,
     [](Items& out, float z, int) { JumpOverGap(out, kRightLane, z); }},
    {"needle", O, 9, 1,
     [](Items& out, float z, int k) {
       Barrier(out, kLeftEdge, z, k);
       Barrier(out, kRightEdge, z, k);
     }},
    {"barrier_then_gap", O | G, 9, kSwitch + kFloorPiece,
     [](Items& out, float z, int k) {
       Barrier(out, kLeftHalf, z, k);
       GapRight(out, z + kSwitch);
     }},
    {"gap_then_barrier", G | O, 9, kFloorPiece + kSwitch + 1,
     [](Items& out, float z, int k) {
       GapRight(out, z);
       Barrier(out, kLeftHalf, z + kFloorPiece + kSwitch, k);
     }},
    {"swept_then_barrier", O | B, 11, kSwitch + 1,
     [](Items& out, float z, int k) {
       SweptWall(out, z, k);
       Barrier(out, kRightHalf, z + kSwitch, k);
     }},
    {"bridge_then_gap", R | G, 11, kBridge + kFloorPiece,
     [](Items& out, float z, int) {
       BridgeOverGap(out, kRightLane, z);
       GapLeft(out, z + kBridge);
     }},
    {"swept_gap", O | B | G, 12, kSwitch + kFloorPiece,
     [](Items& out, float z, int k) {
       SweptWall(out, z, k);
       GapLeft(out, z + kSwitch);
     }},
    {"jump_then_barrier", J | G | O, 12, kLanding + 1,
     [](Items& out, float z, int k) {
       JumpOverGap(out, kLeftLane, z);
       Barrier(out, kLeftHalf, z + kLanding, k);
     }},
    {"double_jump", J | G, 14, kLanding + kJumpToGap + kFloorPiece,
     [](Items& out, float z, int) {
       JumpOverGap(out, kLeftLane, z);
       JumpOverGap(out, kRightLane, z + kLanding);
     }},
    {"bridge_then_jump", R | J | G, 15, kBridge + kLanding + kJumpToGap + kFloorPiece,
     [](Items& out, float z, int) {
       BridgeOverGap(out, kLeftLane, z);
       JumpOverGap(out, kRightLane, z + kBridge + kLanding);
     }},
};

}  // namespace

std::span<const CourseChunk> CourseChunks() { return kChunks; }

}  // namespace sr
