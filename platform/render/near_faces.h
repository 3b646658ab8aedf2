#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace sr {

// A box shows at most three of its faces. Drawn as the unit cube's faces on its +x, +y and +z
// sides, mirrored onto the sides that face the eye, it has half the cube's corners and triangles
// to shade and set up, which is what a software rasteriser pays for on the main thread. The
// faces drawn are the whole cube's, their corners and normals bit for bit; a face mirrored onto
// its opposite may be split along its other diagonal, which moves the highlight interpolated
// between the corners by a step or two of colour.

// The unit cube's faces on its +x, +y and +z sides, wound as in the cube, or the other way round
// for a placement that mirrors them (see FacingEye). Built once and shared.
const std::shared_ptr<const Mesh>& NearFaces(bool reversed);

struct FacingPlacement {
  Mat4 model;     // the box's placement, each axis whose + side is wound away from the eye flipped
  bool reversed;  // an odd number flipped: draw NearFaces(true)
};
// Flipping an axis only changes signs, so the corners and normals come out as the cube's under
// `box`. Where both sides of an axis look away (the eye between their planes), the one on the
// eye's side of the centre is kept, and culled as the cube's would be.
FacingPlacement FacingEye(const Mat4& box, Vec3 eye);

}  // namespace sr
