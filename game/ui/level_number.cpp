/*
 * Reads the stored level number and writes it to a text, with or without the word in front.
 */
#include "game/ui/level_number.h"

#include <string>

#include "game/flow/stored_level.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"

namespace sr {

void LevelNumber::OnFirstFrame() {
  SettingsStore* store = world().Service<SettingsStore>();
  if (!store || !store->HasKey(kLevelKey)) return;
  const int stored = store->GetInt(kLevelKey);
  // With 4 stored and both flags set, the text reads "Level 5".
  const int n = showNextLevel ? NextLevel(stored) : stored;
  Text* text = textObject.get();
  if (!text) return;
  text->SetText(showWithText ? "Level " + std::to_string(n) : std::to_string(n));
}

}  // namespace sr
