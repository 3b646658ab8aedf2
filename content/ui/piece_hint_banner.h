#pragma once

namespace sr {

class PieceHints;
class Transform;
class World;

// The banner that teaches each kind of track piece the first time it comes into view, low on
// `screen`: under the runner, which the camera keeps above the lower quarter, and clear of
// the track ahead where the piece comes.
PieceHints& BuildPieceHints(World& world, Transform& screen);

}  // namespace sr
