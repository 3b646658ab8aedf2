#pragma once

#include "platform/core/component.h"

namespace sr {

// Marks the picture that flies to the coin counter.
class Coin : public Component {};

}  // namespace sr
