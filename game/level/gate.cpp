/*
 * Works out how a gate changes a hand's plate count and switches on the face that matches. Setup
 * copies type and amount from the item, and Initialize reads them on the first frame to choose the
 * face, so a layout item's Setup has to come first. GetValue also stores the computed change in
 * the item record.
 */
#include "game/level/gate.h"

#include <cstdint>

#include "game/level/truncate.h"
#include "platform/core/world.h"

namespace sr {

void Gate::Setup(ItemData item) {
  info = item;
  type = item.modifierType;
  modifier = static_cast<float>(item.modifier);
  if (GameObject* frame = model.get()) frame->transform().SetRotation(FromYaw(item.rotation));
}

bool Gate::ShowsPositive() const {
  switch (type) {
    case Type::Adder:
      return modifier > 0;
    case Type::Divider:
      return false;
    case Type::Multiplier:
      return true;
  }
  return false;
}

void Gate::Initialize() {
  GameObject* shown = ShowsPositive() ? positive.get() : negative.get();
  if (shown) shown->SetActive(true);
  if (people.empty()) return;
  if (GameObject* figure = people[world().random().Range(0, static_cast<int>(people.size()))].get())
    figure->SetActive(true);
}

int Gate::CalculateAdditionalStackCount(int currentStackCount) const {
  const std::int64_t c = currentStackCount;
  const float plates = static_cast<float>(currentStackCount);
  switch (type) {
    case Type::Adder:
      return TruncateToInt(modifier);
    case Type::Multiplier:
      // The result is the change, not the new total: times 2 on 10 plates gives 20 - 10 = 10.
      return ClampToInt(TruncateWide(modifier * plates) - c);
    case Type::Divider: {
      // Divided by 2, 9 plates give 4 - 9 = -5. A single plate gives 0 - 1 = -1, which the floor
      // of 1 - 1 raises to 0.
      std::int64_t result = TruncateWide(plates / modifier) - c;
      // Raised to the floor first, then capped at no gain: a divider never takes the last
      // plate, and gives one to an empty hand.
      if (result < 1 - c)
        result = 1 - c;
      else if (result > 0)
        result = 0;
      return ClampToInt(result);
    }
  }
  return 0;
}

int Gate::GetValue(int currentStackCount) {
  SetValue(CalculateAdditionalStackCount(currentStackCount));
  return info.value;
}

void Gate::OnCollected() {
  if (isUsed) return;
  if (GameObject* shown = positive.get()) world().tweens().Scale(shown->transform(), Vec3(0), 0.2f);
}

}  // namespace sr
