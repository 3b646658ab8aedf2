#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Animator;

// On a seated background character: starts its idle motion after a random delay, so that
// the people at the tables do not move in step.
class SittingPeople : public Component {
 public:
  Ref<Animator> animator;

  void SetTrigger();

 protected:
  void OnCreate() override;
};

}  // namespace sr
