#pragma once

namespace sr {

class GameObject;
class Slider;
class Transform;
class UIManager;
class World;

// What the level scene binds to the runner.
struct SettingsPanelParts {
  Slider* dragSpeed = nullptr;       // steering: how far a drag carries the runner, as a scale
  Slider* incrementSpeed = nullptr;  // response: how fast the steering follows, as a scale
};

// Fills the (inactive) settings panel: sound, vibration and reduced-motion toggles, the two
// steering sliders with their values, and a Done control that closes it. Every control starts
// at the stored choice. Opened during play, the panel holds the game still until Done, so its
// controls do not squash. The vibration toggle's component sits on `alwaysOn`, so a stored
// "off" applies from the level's first frame, whether the panel is ever opened or not.
SettingsPanelParts BuildSettingsPanel(World& world, GameObject& panel, Transform& alwaysOn);

}  // namespace sr
