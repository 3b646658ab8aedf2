#pragma once

#include <string>
#include <vector>

#include "content/game/course_memory.h"
#include "content/game/level_plan.h"
#include "platform/core/component.h"

namespace sr {

// Says in the trace what an attempt was built from ("level_start"), and remembers its course.
// On its first frame, when the level has been built.
class LevelStart : public Component {
 public:
  LevelPlan plan;
  std::vector<std::string> chunks;  // the course's, in order
  CourseMemory* memory = nullptr;

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
