#pragma once

#include "content/ui/hud.h"
#include "content/ui/settings_panel.h"

namespace sr {

class GameObject;
class RewardCountUp;
class Shop;
class Transform;
class UIManager;
class World;

// What the level scene wires up after building its interface.
struct LevelCanvas {
  UIManager* manager = nullptr;
  // For LevelManager::confettiShower: switched on with the win panel.
  GameObject* confettiShower = nullptr;
  // Switched off until a gear opens it.
  GameObject* settingsPanel = nullptr;
  SettingsPanelParts settings;  // the steering sliders, for the runner
  Shop* shop = nullptr;         // opened from the title; the level binds what a look changes
  HudParts hud;                 // the tutorial hand and the pointer's hand
  RewardCountUp* reward = nullptr;  // counts a win's reward up on the win panel
};

// The level scene's interface on the 1080×1920 reference canvas: the "Canvas" object with
// the UI manager, the gameplay screen with its widgets and fade, the win, lose and title
// panels, the settings panel and the shop, all switched off but the gameplay screen. The whole reference area stays on screen,
// from a phone held upright to a full-screen desktop window. `parent` holds the canvas
// (a root object when null); `confettiParent` holds the confetti shower, which is best
// under the main camera so it falls in view (a root object when null).
LevelCanvas BuildLevelCanvas(World& world, Transform* parent = nullptr,
                             Transform* confettiParent = nullptr);

}  // namespace sr
