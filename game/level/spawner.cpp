/*
 * Turns three counts into a list of placed items, and such a list into objects in the world.
 * GenerateNewSpawnData asks SelectType for one type at a time, sets its distance and values, then
 * appends the hand-made section; it builds nothing. Spawn clears the last build, places a list's
 * items under the holder and fits the level end, floor and border to the farthest one. The picker
 * and the generating loop share previousType and the remaining counts.
 */
#include "game/level/spawner.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/flow/settings.h"
#include "game/level/interactable_object.h"

namespace sr {
namespace {

constexpr float kGateSide = 4.13f;  // a gate's distance from the centre line
constexpr float kBarTableGap = 10;  // extra spacing after a bar table
constexpr float kLevelEndGap = 25;  // from the last item to the level end
constexpr float kSectionGap = 25;   // from the last generated item to a hand-made section
constexpr float kLevelEndHeight = 0.05f;
constexpr float kGroundBeyondEnd = 50;
constexpr float kBorderBeyondEnd = 55;

}  // namespace

void Spawner::OnFirstFrame() {
  isFirstSpawn = true;
  previousType = ObjectType::Other;
}

// Draws evenly from the types that still have a count and may follow previousType: a bar table
// only after a gate, a diamond never after a diamond. It lowers the picked count, but leaves
// previousType for the caller to set. The fallback gate can take noOfTables below zero.
ObjectType Spawner::SelectType() {
  ObjectType candidates[3];
  int count = 0;
  if (noOfTables >= 1) candidates[count++] = ObjectType::Table;
  if (noOfBarTables >= 1 && previousType == ObjectType::Table)
    candidates[count++] = ObjectType::BarTable;
  if (noOfDiamonds >= 1 && previousType != ObjectType::Diamond)
    candidates[count++] = ObjectType::Diamond;
  // Nothing else fits next: a gate keeps the item count.
  if (count == 0) candidates[count++] = ObjectType::Table;

  // The opening item is a bar table whatever the candidates and counts say, and it uses up no
  // random number.
  if (isFirstSpawn) {
    isFirstSpawn = false;
    --noOfBarTables;
    return ObjectType::BarTable;
  }
  const ObjectType picked = candidates[world().random().Range(0, count)];
  switch (picked) {
    case ObjectType::Table:
      --noOfTables;
      break;
    case ObjectType::Diamond:
      --noOfDiamonds;
      break;
    case ObjectType::BarTable:
      --noOfBarTables;
      break;
    case ObjectType::Other:
      break;
  }
  return picked;
}

SpawnData Spawner::GenerateNewSpawnData(int gateCount, int diamondCount, int barTableCount) {
  noOfTables = gateCount;
  noOfDiamonds = diamondCount;
  noOfBarTables = barTableCount;

  Log& log = world().log();
  log.Debug(std::to_string(barTableCount));
  auto items = std::make_shared<std::vector<ItemData>>();
  // Wide, so that extreme counts cannot overflow the sum.
  const std::int64_t total = static_cast<std::int64_t>(gateCount) + diamondCount + barTableCount;
  log.Debug("Tables: " + std::to_string(barTableCount) + "Total: " + std::to_string(total));
  if (total <= 0) {
    AppendSection(*items, 0);
    return SpawnData{items};
  }

  Random& random = world().random();
  items->reserve(static_cast<std::size_t>(total));
  float previousDistance = 0;
  int value = 1;
  int templateIndex = 0;
  float yaw = 0;
  for (std::int64_t i = 0; i < total; ++i) {
    const ObjectType type = SelectType();
    // Kept before the switch overwrites previousType, since spacing depends on the item before.
    // With a separation of 10, an opening bar table stands at 10, a gate after it at 10 + 10 + 10
    // = 30, then a diamond at 40 and its gate at 40 too.
    const ObjectType before = previousType;

    float distance = previousDistance + objectSeparation;
    if (before == ObjectType::BarTable) distance += kBarTableGap;
    // Only a gate follows a diamond, at the diamond's own distance.
    else if (before == ObjectType::Diamond)
      distance = previousDistance;

    float side = 0;
    if (type == ObjectType::Table) side = random.Range(0, 2) == 0 ? kGateSide : -kGateSide;
    const Vec3 position = kRight * side + kForward * distance;

    switch (type) {
      case ObjectType::Table: {
        // Range leaves out its upper bound, so amount is 2 to 7 and sign is -1 or 1: 4 and -1 give
        // a value of -12.
        const int amount = random.Range(2, 8);
        const int sign = 2 * random.Range(0, 2) - 1;
        yaw = side > 0 ? 0.0f : 180.0f;
        spawnAntagonistItems = random.Range(0, 3) == 0;
        templateIndex = 0;
        previousType = ObjectType::Table;
        value = 3 * amount * sign;
        break;
      }
      case ObjectType::BarTable:
        spawnAntagonistItems = false;
        templateIndex = 2;
        previousType = ObjectType::BarTable;
        value = -2;
        yaw = 0;
        break;
      case ObjectType::Diamond: {
        templateIndex = 1;
        previousType = ObjectType::Diamond;
        const int tilt = random.Range(0, 15);
        const int sign = 2 * random.Range(0, 2) - 1;
        spawnAntagonistItems = false;
        yaw = static_cast<float>(-(tilt * sign));
        break;
      }
      case ObjectType::Other:
        break;
    }
    items->push_back({position, yaw, templateIndex, value, value, GateType::Adder});

    // Only a gate arrives here with the flag set, as the other two types clear it. Its partner
    // stands across the track, up to 7.5 further on, and turned about: 180 becomes 360, the same
    // facing as 0. previousDistance ignores the partner, so later spacing does not change.
    if (spawnAntagonistItems) {
      const float ahead = random.Range(0.0f, 7.5f);
      const int gift = random.Range(1, 7);
      items->push_back({Vec3(-side, 0, distance + ahead), yaw + 180, templateIndex, value, gift,
                        GateType::Adder});
    }
    previousDistance = distance;
  }
  AppendSection(*items, previousDistance);
  return SpawnData{items};
}

// Shifts copies, so handMadeSection keeps its own z values for the next layout. After a last item
// at 40 the section starts at 65; with nothing generated, at 25.
void Spawner::AppendSection(std::vector<ItemData>& items, float lastDistance) const {
  if (handMadeSection.empty()) return;
  const float start = lastDistance + kSectionGap;
  for (ItemData item : handMadeSection) {
    item.pos.z += start;
    items.push_back(item);
  }
}

void Spawner::Spawn(SpawnData spawnData) {
  if (!objectHolder) objectHolder = Ref<GameObject>(world().CreateObject("Object Holder"));
  // The holder is reused, so its old children must go first, or the new level would stand among
  // the old one.
  Destroy();
  Transform& holder = objectHolder->transform();

  // The level ends beyond the farthest item, and ahead of the start: a file may list its items
  // in any order, or stand them all behind the runner, and the run must still reach the end.
  float z = 0;
  if (spawnData.items) {
    const std::vector<ItemData>& items = *spawnData.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const ItemData& item = items[i];
      if (item.objectIndex < 0 || item.objectIndex >= static_cast<int>(spawnObjects.size())) {
        world().log().Warning("Layout item " + std::to_string(i + 1) + " names template " +
                              std::to_string(item.objectIndex) + ", but there are only " +
                              std::to_string(spawnObjects.size()) + "; it is left out.");
        z = std::max(z, item.pos.z);
        continue;
      }
      z = std::max(z, SpawnItem(item).z);
    }
  }

  GameObject& end = world().Instantiate(levelEnd, Vec3(0, kLevelEndHeight, z + kLevelEndGap),
                                        Quat(1, 0, 0, 0), &holder);
  // wallSpawner counts its walls from this on its first frame. An end at 125 gives the floor a
  // z-scale of 175 and the border 180.
  levelEndPos = end.transform().position().z;

  if (GameObject* floor = ground.get()) {
    Vec3 scale = floor->transform().localScale();
    scale.z = levelEndPos + kGroundBeyondEnd;
    floor->transform().SetLocalScale(scale);
  }
  if (GameObject* side = border.get()) {
    Vec3 scale = side->transform().localScale();
    scale.z = levelEndPos + kBorderBeyondEnd;
    side->transform().SetLocalScale(scale);
  }

  world().log().Debug("Level spawn complete! (Object count: " + std::to_string(spawnData.size()) +
                      ")");
  Settings::Instance().previousSpawnData = spawnData;
}

// Needs an objectIndex within spawnObjects; Spawn checks that before calling, and nothing here
// checks it again.
Vec3 Spawner::SpawnItem(const ItemData& itemData) {
  // A gate turns only its frame, in its own Setup.
  const Quat rotation = itemData.objectIndex == 0 ? Quat(1, 0, 0, 0) : FromYaw(itemData.rotation);
  GameObject& object = world().Instantiate(spawnObjects[itemData.objectIndex], itemData.pos,
                                           rotation, &objectHolder->transform());
  if (auto* interactable = object.GetComponent<InteractableObject>()) interactable->Setup(itemData);
  return itemData.pos;
}

void Spawner::Destroy() {
  GameObject* holder = objectHolder.get();
  if (!holder) return;
  // Goes from the last child down, because removing one can shift those after it to lower indices,
  // and counting up would skip some.
  Transform& t = holder->transform();
  for (int i = t.childCount() - 1; i >= 0; --i)
    world().DestroyImmediate(t.GetChild(i).gameObject());
}

}  // namespace sr
