/*
 * Applies the two gap flags on the first frame, setting each half's visibility, tag, layer and
 * pit.
 */
#include "game/level/ground.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace sr {
namespace {

void MakeHalf(GameObject* half, GameObject* gapVisual, bool isGap) {
  if (half) {
    // Only the renderer goes off; the half itself stays active, with its tag and layer.
    if (auto* renderer = half->GetComponent<MeshRenderer>()) renderer->SetEnabled(!isGap);
    half->SetTag(isGap ? "Gap" : "Ground");
    half->SetLayer(isGap ? "Gap" : "Ground");
  }
  if (gapVisual) gapVisual->SetActive(isGap);
}

}  // namespace

void Ground::OnFirstFrame() {
  Setup(info);
  MakeHalf(leftGround.get(), leftGap.get(), isLeftGroundGap);
  MakeHalf(rightGround.get(), rightGap.get(), isRightGroundGap);
}

}  // namespace sr
