#include "platform/render/drawable.h"

#include <array>

#include "platform/core/world.h"

namespace sr {

namespace {

struct LiveDrawables {
  std::array<std::vector<Drawable*>, Drawable::kKinds> byKind;
};

std::vector<Drawable*>& ListOf(World& world, Drawable::Kind kind) {
  return world.Shared<LiveDrawables>().byKind[static_cast<std::size_t>(kind)];
}

}  // namespace

const std::vector<Drawable*>& Drawable::Live(World& world, Kind kind) {
  return ListOf(world, kind);
}

void Drawable::OnEnable() {
  std::vector<Drawable*>& list = ListOf(world(), kind_);
  slot_ = list.size();
  list.push_back(this);
}

void Drawable::OnDisable() {
  // The last one takes the place that frees up: switching one off costs nothing however
  // many there are.
  std::vector<Drawable*>& list = ListOf(world(), kind_);
  Drawable* last = list.back();
  list[slot_] = last;
  last->slot_ = slot_;
  list.pop_back();
}

}  // namespace sr
