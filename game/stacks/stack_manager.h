#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/level_event.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"
#include "platform/core/world.h"

namespace sr {

class BarTable;
class CameraFollow;
class Gate;
class GameObject;
class Obstacle;
class StackController;
class TableStack;

// Plates one gate may give: far beyond any generated gate, and few enough that the plates of
// a multiplier chain still fly in and stack within a few seconds.
inline constexpr int kMostPlatesAGateGives = 100;
// Plates a hand holds: a real run ends with a few dozen; past this a gift is not stacked, so a
// chain of gifts cannot make every frame dearer without end.
inline constexpr int kMostPlatesInHand = 500;

// The rule book of the plate game, on the runner's object whose collider meets the track:
// by the tag of what it touches, gates change the plates, bar tables take them, obstacles
// knock them off and the level end starts the win. It also watches for the loss of every
// plate, pulls the camera back as the stacks grow, and flies decorative plates.
class StackManager : public Component {
 public:
  std::vector<Template> plateTemplates;  // for the plate flights
  Ref<StackController> rightStack;
  Ref<StackController> leftStack;
  Ref<TableStack> currentTable;  // the table of the gate touched last
  Ref<CameraFollow> cam;
  int totalStackCount = 0;
  // Raised when an obstacle has taken the whole fuller hand and so lost the level.
  LevelEvent ObstacleLossEvent;

  // The hand with fewer plates by the lagging counts; the right hand on a tie.
  StackController* lowerStack() const;
  // The hand with more plates by the lagging counts; the right hand on a tie.
  StackController* higherStack() const;

 protected:
  void OnFirstFrame() override;
  void OnTick() override { UpdateStackDisplay(); }
  void OnTriggerContact(Collider& other) override;

 private:
  void UpdateStackDisplay();
  void HandleGateCollision(Gate& gate);
  void HandleBarCollision(BarTable& bar);
  void HandleObstacleCollision(Obstacle& obstacle);
  void HandleLevelEnd(GameObject& touched);
  Sequence HandleStackInput(int count);
  // Flights from a gate into whichever hand is lower at each launch.
  Sequence GeneratePlate(Vec3 launchPoint, int count);
  // Flights from a hand onto a gate or a bar table, piling up over `finishPoint`.
  Sequence GeneratePlate(Vec3 launchPoint, Vec3 finishPoint, Ref<GameObject> parent, int count);
  const Template* RandomPlateTemplate();
};

}  // namespace sr
