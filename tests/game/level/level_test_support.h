#pragma once

#include <ostream>
#include <vector>

#include "game/level/spawn_data.h"

namespace sr {

inline std::ostream& operator<<(std::ostream& out, const ItemData& item) {
  return out << "{pos (" << item.pos.x << ", " << item.pos.y << ", " << item.pos.z << "), rotation "
             << item.rotation << ", objectIndex " << item.objectIndex << ", value " << item.value
             << ", modifier " << item.modifier << ", type " << static_cast<int>(item.modifierType)
             << "}";
}

inline std::vector<ItemData> Items(const SpawnData& data) {
  return data.items ? *data.items : std::vector<ItemData>{};
}

}  // namespace sr
