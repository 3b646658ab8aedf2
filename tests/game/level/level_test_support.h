/*
 * Gives the level tests a readable form of an item for failure messages, a copy of a layout's
 * items, and a bare runner trigger to put in a world.
 */
#pragma once

#include <ostream>
#include <vector>

#include "game/level/spawn_data.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace sr {

inline std::ostream& operator<<(std::ostream& out, const ItemData& item) {
  return out << "{pos (" << item.pos.x << ", " << item.pos.y << ", " << item.pos.z << "), rotation "
             << item.rotation << ", objectIndex " << item.objectIndex << ", value " << item.value
             << ", modifier " << item.modifier << ", type " << static_cast<int>(item.modifierType)
             << "}";
}

// An unset items pointer reads as an empty list, so callers can loop over the copy without a
// check.
inline std::vector<ItemData> Items(const SpawnData& data) {
  return data.items ? *data.items : std::vector<ItemData>{};
}

// The rigid-body runner's "Player" body and trigger, as wide as the runner's, and nothing else.
inline GameObject& AddRunnerTrigger(World& world) {
  GameObject& runner = world.CreateObject("Runner");
  runner.SetTag("Player");
  Rigidbody& body = runner.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  BoxCollider& trigger = runner.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  // With a height of 2 centred at y 1, the box stands on the runner's origin.
  trigger.center = {0, 1, 0};
  trigger.size = {1.2f, 2, 1};
  return runner;
}

}  // namespace sr
