/*
 * On its first frame, writes the layout held in Settings to a file and passes any error to the
 * callback or the log.
 */
#include "content/game/layout_dump.h"

#include "game/flow/settings.h"
#include "game/level/layout_file.h"

namespace sr {

void LayoutDump::OnFirstFrame() {
  const std::string error = WriteLayoutFile(path, Settings::Instance().previousSpawnData);
  if (error.empty()) return;
  if (failed) failed(error);
  else world().log().Warning(error);
}

}  // namespace sr
