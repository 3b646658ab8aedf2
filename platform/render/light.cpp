/*
 * Reads the direction from the transform at each call, storing nothing.
 */
#include "platform/render/light.h"

#include "platform/core/transform.h"

namespace sr {

Vec3 Light::direction() const { return transform().forward(); }

}  // namespace sr
