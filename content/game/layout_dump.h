#pragma once

#include <string>

#include "platform/core/world.h"

namespace sr {

// Writes the layout this attempt was built from, so a level can be shared and played again.
class LayoutDump : public Component {
 public:
  std::string path;

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
