#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace sr {

struct FigureStyle {
  float height = 1.8f;  // world units from the soles to the top of the head
  Color skin{0.96f, 0.78f, 0.62f, 1};
  Color hair{0.25f, 0.16f, 0.1f, 1};
  Color shirt{0.95f, 0.95f, 0.97f, 1};
  Color trousers{0.15f, 0.18f, 0.28f, 1};
  Color shoes{0.1f, 0.1f, 0.1f, 1};
  bool meshes = true;  // off: joints and hand anchors only (headless rigs, tests)
};

// Builds the jointed low-poly figure under `root` (its feet at the root's origin, facing the
// root's forward): one child object per joint named after it (see JointName), the body parts
// as mesh renderers on the joints, and the hand anchors "HandR" and "HandL" on the palms,
// level while the arms hold the carry pose, where the plate stacks go. Returns `root`.
GameObject& BuildFigure(GameObject& root, const FigureStyle& style = {});
// Dresses a figure BuildFigure made under `root` in `style`'s colours (its height stays).
void RestyleFigure(GameObject& root, const FigureStyle& style);

}  // namespace sr
