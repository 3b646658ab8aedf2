#pragma once

#include "platform/core/component.h"

namespace sr {

// On an effect made by the object pool: when the effect's object is destroyed, the pool
// hears of it, so it never hands out or keeps a record of a dead copy.
class PoolDestroyer : public Component {
 protected:
  void OnDestroy() override;
};

}  // namespace sr
