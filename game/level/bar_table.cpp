/*
 * On the first frame, derives the plate change from the modifier.
 */
#include "game/level/bar_table.h"

#include "game/level/truncate.h"

namespace sr {

void BarTable::OnFirstFrame() {
  isUsed = false;
  additionalStackCount = TruncateToInt(modifier);
}

}  // namespace sr
