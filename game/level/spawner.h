#pragma once

#include <vector>

#include "game/level/spawn_data.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/world.h"

namespace sr {

// Generates a level's layout from the counts of gates, diamonds and bar tables, and builds a
// layout into track objects under one holder, with the level end beyond the last item and
// the floor and side border stretched to the level's length.
class Spawner : public Component {
 public:
  // Generation.
  float objectSeparation = 10;  // base spacing along the track, world units
  int noOfTables = 0;           // gates still to place
  int noOfDiamonds = 0;
  int noOfBarTables = 0;
  bool spawnAntagonistItems = false;  // the item just placed gets an opposite gate
  bool isFirstSpawn = false;
  ObjectType previousType = ObjectType::Other;
  // The level's obstacle course (obstacles, blades, ramps, gaps), its z measured from its
  // start: a new layout carries it on after the generated items.
  std::vector<ItemData> handMadeSection;

  // Building.
  std::vector<Template> spawnObjects;  // by objectIndex: 0 gate, 1 diamond, 2 bar table
  Template levelEnd;
  Ref<GameObject> ground;        // its z-scale is set to the level's length
  Ref<GameObject> outerGround;   // left as authored
  Ref<GameObject> border;        // its z-scale is set to the level's length
  Ref<GameObject> objectHolder;  // parent of everything built
  float copySeparation = 1.2f;   // not used by the build
  float levelEndPos = 0;         // world z of the level end of the last build

  SpawnData GenerateNewSpawnData(int gateCount, int diamondCount, int barTableCount);
  void Spawn(SpawnData spawnData);
  // Destroys everything the last build made, at once.
  void Destroy();

 protected:
  void OnFirstFrame() override;

 private:
  ObjectType SelectType();
  void AppendSection(std::vector<ItemData>& items, float lastDistance) const;
  Vec3 SpawnItem(const ItemData& itemData);
};

}  // namespace sr
