#pragma once

#include "platform/core/component.h"

namespace sr {

// Fades and switches a whole subtree: its alpha multiplies every graphic below it (nested
// groups multiply too); with `interactable` off its controls ignore the pointer; with
// `blocksRaycasts` off its graphics are not hit at all.
class CanvasGroup : public Component {
 public:
  using FamilyHead = CanvasGroup;
  static constexpr std::uint8_t kFamily = kCanvasGroupFamily;
  static constexpr std::uint8_t kFamilies = kCanvasGroupFamily;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace sr
