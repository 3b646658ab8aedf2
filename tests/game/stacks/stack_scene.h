#pragma once

#include <string>
#include <vector>

#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/level/gate.h"
#include "platform/testing/test_world.h"

namespace sr {

class BarTable;
class Collider;
class MeshRenderer;
class Obstacle;
class StackController;
class StackManager;
class TableStack;

// A runner carrying two hand stacks with the shipped plates, its stack manager, the camera
// rig and the level, built as a scene is and started with one frame.
class StackScene {
 public:
  struct GateParts {
    Gate* gate = nullptr;
    Collider* trigger = nullptr;
    TableStack* table = nullptr;
    MeshRenderer* area = nullptr;
  };

  explicit StackScene(int rightStart = 0, int leftStart = 0, bool rainbow = false);

  // Builds track objects as a scene does: authored first, created together.
  GateParts AddGate(Gate::Type type, float modifier, Vec3 position = {0, 0, 20},
                    bool withTable = true);
  // A bar table four levels under a floor with its Area; returns its trigger.
  Collider& AddBar(float modifier, BarTable** bar = nullptr);
  Collider& AddObstacle(int value, Obstacle** obstacle = nullptr);
  Collider& AddTagged(const std::string& name, const std::string& tag);

  void Play() { level->state = LevelState::Playing; }
  // The runner's collider meets `other`, as the physics step reports it.
  void Touch(Collider& other) { tw->SendTriggerContact(*runner, other); }
  int Played(HapticPattern pattern);
  // Floating numbers alive now, by their text.
  std::vector<std::string> FloatingTexts();

  GameSettings tuning;
  TestWorld tw;
  LevelManager* level = nullptr;
  GameObject* runner = nullptr;
  StackManager* manager = nullptr;
  StackController* right = nullptr;
  StackController* left = nullptr;
  GameObject* rightHand = nullptr;
  GameObject* leftHand = nullptr;
};

}  // namespace sr
