#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace sr {

// The kind of a layout item; the numbers are also the template indices the generator uses.
enum class ObjectType { Table = 0, Diamond = 1, BarTable = 2, Other = 3 };

// How a gate changes a plate count (nested in `Gate` as `Gate::Type`).
enum class GateType { Adder = 0, Multiplier = 1, Divider = 2 };

// One placed item of a level layout.
struct ItemData {
  Vec3 pos{0, 0, 0};
  float rotation = 0;  // yaw in degrees
  int objectIndex = 0;
  int value = 0;
  int modifier = 0;
  GateType modifierType = GateType::Adder;
  bool operator==(const ItemData&) const = default;
};

// A level layout. Copies share the one item list, which nothing changes once generated.
struct SpawnData {
  std::shared_ptr<const std::vector<ItemData>> items;

  bool empty() const { return !items || items->empty(); }
  std::size_t size() const { return items ? items->size() : 0; }
};

}  // namespace sr
