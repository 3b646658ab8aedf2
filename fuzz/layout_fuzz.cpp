// Layout files as a player might share them: any bytes must give a layout or one sentence,
// and a layout that reads must build and stand a few frames, every piece of it.
#include "content/level/track_templates.h"
#include "fuzz/fuzz_file.h"
#include "game/level/layout_file.h"
#include "game/level/spawner.h"
#include "platform/testing/test_world.h"

namespace {

// The game's own track, built once; each layout replaces the last one's objects.
struct Track {
  sr::TestWorld world;
  sr::Spawner& spawner = sr::BuildTrack(world.world());
};

void BuildAndPlay(const sr::SpawnData& layout) {
  static Track track;
  track.spawner.Spawn(layout);
  // The level always ends beyond its farthest item and ahead of the start.
  for (const sr::ItemData& item : *layout.items)
    if (track.spawner.levelEndPos <= item.pos.z) __builtin_trap();
  if (track.spawner.levelEndPos < 25) __builtin_trap();
  track.world.Step(3);
  track.spawner.Destroy();
  track.world.Step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sr::fuzzing::ScratchFolder scratch("layout");
  const std::string path = scratch.Write("level.json", data, size);
  sr::SpawnData layout;
  const std::string error = sr::ReadLayoutFile(path, sr::kTrackTemplateCount, layout);
  if (error.empty() && layout.size() > sr::kMostLayoutItems) __builtin_trap();
  for (const char c : error)
    if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
  if (!error.empty()) return 0;
  // What was read must write out and read back the same.
  if (sr::WriteLayoutFile(path, layout).empty()) {
    sr::SpawnData again;
    if (!sr::ReadLayoutFile(path, sr::kTrackTemplateCount, again).empty() ||
        again.size() != layout.size())
      __builtin_trap();
    for (std::size_t i = 0; i < layout.size(); ++i)
      if (!((*again.items)[i] == (*layout.items)[i])) __builtin_trap();
  }
  BuildAndPlay(layout);
  return 0;
}
