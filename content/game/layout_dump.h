#pragma once

#include <functional>
#include <string>

#include "platform/core/world.h"

namespace sr {

// Writes the layout this attempt was built from, so a level can be shared and played again.
class LayoutDump : public Component {
 public:
  std::string path;
  std::function<void(const std::string&)> failed;  // told why it could not; else a warning

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
