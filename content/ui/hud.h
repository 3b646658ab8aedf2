#pragma once

namespace sr {

class CanvasGroup;
class GameObject;
class PieceHints;
class SetOffHint;
class Transform;
class UIManager;
class World;

struct HudParts {
  CanvasGroup* topRow = nullptr;     // the level label and bar, for the end panels to hide
  SetOffHint* setOffHint = nullptr;  // to hide once the runner sets off
  GameObject* cursor = nullptr;      // the pointer's hand, switched on once the runner sets off
  PieceHints* pieceHints = nullptr;  // to follow the runner
};

// The gameplay screen's widgets on `screen`: the level label and the level bar at the top, a
// settings gear in the top-right corner, the tutorial hand over the track and the banner that
// teaches the pieces of the track as they come. The pointer's
// hand with its tap markers is a world object in front of the camera, off until switched on.
HudParts BuildHud(World& world, Transform& screen, UIManager& manager);

}  // namespace sr
