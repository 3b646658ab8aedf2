#pragma once

#include <span>
#include <vector>

#include "game/level/spawn_data.h"

namespace sr {

// The kinds of piece an obstacle course is made of, as bits.
enum PieceKind : unsigned {
  kObstaclePiece = 1u << 0,  // a barrier to steer around
  kGapPiece = 1u << 1,       // floor with a gap in one half or both
  kBladePiece = 1u << 2,     // a blade that sweeps barriers away as the runner comes
  kRampPiece = 1u << 3,      // a ramp whose raised run bridges a gap across the floor
  kJumpRampPiece = 1u << 4,  // a jump ramp that throws the runner over a gap
};

// One hand-made stretch of an obstacle course for the character runner. Its pieces are
// measured from its start; it leaves a way through, and the lane free at its end.
struct CourseChunk {
  const char* name;
  unsigned kinds;  // PieceKind bits of what it holds
  int fromLevel;   // the first level it may appear in: the simple ones come first
  float length;    // world units from its start to the end of its last piece
  // Lays its pieces in order along the track from `z`; each obstacle knocks `knock` plates off.
  void (*lay)(std::vector<ItemData>& out, float z, int knock);
};

// The library of chunks courses are assembled from.
std::span<const CourseChunk> CourseChunks();

}  // namespace sr
