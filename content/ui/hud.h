#pragma once

namespace sr {

class GameObject;
class SetOffHint;
class Transform;
class UIManager;
class World;

struct HudParts {
  SetOffHint* setOffHint = nullptr;  // to hide once the runner sets off
  GameObject* cursor = nullptr;      // the pointer's hand, switched on once the runner sets off
};

// The gameplay screen's widgets on `screen`: the level label and the level bar at the top, a
// settings gear in the top-right corner and the tutorial hand over the track. The pointer's
// hand with its tap markers is a world object in front of the camera, off until switched on.
HudParts BuildHud(World& world, Transform& screen, UIManager& manager);

}  // namespace sr
