#include "game/ui/level_number.h"

#include <string>

#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace sr {

void LevelNumber::OnFirstFrame() {
  SettingsStore* store = world().Service<SettingsStore>();
  if (!store || !store->HasKey("levelCount")) return;
  const int n = store->GetInt("levelCount") + (showNextLevel ? 1 : 0);
  Text* text = textObject.get();
  if (!text) return;
  text->SetText(showWithText ? "Level " + std::to_string(n) : std::to_string(n));
}

}  // namespace sr
