/*
 * Records a valid scene request; a later one replaces it.
 */
#include "platform/core/scenes.h"

namespace sr {

void Scenes::Load(int index) {
  if (index < 0 || index >= sceneCount()) return;
  pending_ = index;
}

}  // namespace sr
