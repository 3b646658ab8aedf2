/*
 * Builds the small world the stack tests run in: a runner with two hands and their stacks, a
 * manager, a level, settings and a following camera. The constructor wires these together and runs
 * one frame, so a test starts with its hands in place. The Add functions then place tagged trigger
 * objects and return what a test needs to touch or inspect. Played and FloatingTexts read back
 * what the player would have felt and seen.
 */
#include "stack_scene.h"

#include "content/stacks/stack_templates.h"
#include "game/effects/camera_follow.h"
#include "game/flow/settings.h"
#include "game/level/area.h"
#include "game/level/bar_table.h"
#include "game/level/obstacle.h"
#include "game/stacks/feedback.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "game/stacks/table_stack.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace sr {

StackScene::StackScene(int rightStart, int leftStart, bool rainbow) {
  tuning.rainbowStack = rainbow;
  // Tests compare painted areas with these same fields, so the colours can change here without
  // touching the expectations.
  tuning.positiveColor = {0.2f, 0.8f, 0.35f, 1};
  tuning.negativeColor = {1.0f, 0.23f, 0.23f, 1};
  World& world = tw.world();
  world.BeginCreationBatch();
  // Settings receives a pointer to the scene's own tuning, not a copy, so the scene must live as
  // long as its world is used.
  world.CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
  level = &world.CreateObject("LevelManager").AddComponent<LevelManager>();

  runner = &world.CreateObject("Runner");
  // Hands and stacks are children of the runner, half a unit to each side, so moving the runner
  // carries them along.
  rightHand = &world.CreateObject("Right Hand", &runner->transform());
  rightHand->transform().SetLocalPosition({0.5f, 1.0f, 0});
  leftHand = &world.CreateObject("Left Hand", &runner->transform());
  leftHand->transform().SetLocalPosition({-0.5f, 1.0f, 0});
  // The tests match log lines against this name and the left one, so renaming either breaks their
  // push lists.
  GameObject& rightObject = world.CreateObject("Right Stack", &runner->transform());
  rightObject.transform().SetLocalPosition({0.5f, 1.25f, 0});
  GameObject& leftObject = world.CreateObject("Left Stack", &runner->transform());
  leftObject.transform().SetLocalPosition({-0.5f, 1.25f, 0});
  right = &AddHandStack(rightObject, *rightHand, rightStart);
  left = &AddHandStack(leftObject, *leftHand, leftStart);
  manager = &runner->AddComponent<StackManager>();
  manager->plateTemplates = PlateTemplates();
  manager->rightStack = right;
  manager->leftStack = left;

  GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  CameraFollow& rig = camera.AddComponent<CameraFollow>();
  rig.player = runner;
  world.EndCreationBatch();
  // Runs after the batch is closed and the references are set. This is the first frame, the one
  // that puts the level into its intro.
  tw.Step();
}

StackScene::GateParts StackScene::AddGate(Gate::Type type, float modifier, Vec3 position,
                                          bool withTable) {
  World& world = tw.world();
  GateParts parts;
  world.BeginCreationBatch();
  GameObject& root = world.CreateObject("Gate");
  root.transform().SetPosition(position);
  parts.gate = &root.AddComponent<Gate>();
  parts.gate->type = type;
  parts.gate->modifier = modifier;
  GameObject& area = world.CreateObject("Collect Area", &root.transform());
  parts.area = &area.AddComponent<MeshRenderer>(BuiltinMesh("Plane"), Material::Create());
  parts.gate->collectAreaMesh = parts.area;
  GameObject& trigger = world.CreateObject("Gate Trigger", &root.transform());
  // The tag is the same for adders, multipliers and dividers; the type field tells them apart.
  trigger.SetTag("Multiplier");
  BoxCollider& box = trigger.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {3, 3, 0.5f};
  parts.trigger = &box;
  if (withTable) {
    GameObject& table = world.CreateObject("Table", &root.transform());
    // At 2.2 to the side the table's origin lies outside the trigger, which reaches 1.5 from the
    // centre.
    table.transform().SetLocalPosition({2.2f, 1, 0});
    parts.table = &AddTableStack(table);
  }
  world.EndCreationBatch();
  return parts;
}

Collider& StackScene::AddBar(float modifier, BarTable** bar) {
  World& world = tw.world();
  world.BeginCreationBatch();
  GameObject& floor = world.CreateObject("Bar Floor");
  // Created before the chain below so that it is the floor's first child, where the tests look for
  // the painted renderer.
  GameObject& areaObject = world.CreateObject("Area", &floor.transform());
  areaObject.AddComponent<MeshRenderer>(BuiltinMesh("Plane"), Material::Create());
  areaObject.AddComponent<Area>();
  // Each pass hangs the new object under the previous one, giving Bar Floor, Bar, Counter, Shelf
  // and then the table, four levels below the floor.
  Transform* parent = &floor.transform();
  for (const char* name : {"Bar", "Counter", "Shelf"})
    parent = &world.CreateObject(name, parent).transform();
  GameObject& table = world.CreateObject("Bar Table", parent);
  BarTable& component = table.AddComponent<BarTable>();
  component.modifier = modifier;
  if (bar) *bar = &component;
  table.SetTag("Bar");
  BoxCollider& box = table.AddComponent<BoxCollider>();
  box.isTrigger = true;
  world.EndCreationBatch();
  return box;
}

Collider& StackScene::AddObstacle(int value, Obstacle** obstacle) {
  World& world = tw.world();
  world.BeginCreationBatch();
  GameObject& object = world.CreateObject("Obstacle");
  object.SetTag("Obstacle");
  Obstacle& component = object.AddComponent<Obstacle>();
  component.info.value = value;
  // The out pointer is optional; a test that only needs the collider to touch can leave it null.
  if (obstacle) *obstacle = &component;
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.isTrigger = true;
  world.EndCreationBatch();
  return box;
}

// Adds no gameplay component, so a test can attach a matching one, a mismatched one or none.
Collider& StackScene::AddTagged(const std::string& name, const std::string& tag) {
  GameObject& object = tw->CreateObject(name);
  object.SetTag(tag);
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.isTrigger = true;
  return box;
}

int StackScene::Played(HapticPattern pattern) {
  int count = 0;
  // The comparison counts as 1 or 0, so the sum is the number of pulses with this pattern since
  // the captures were last cleared.
  for (HapticPattern played : tw.hapticsPlayed()) count += played == pattern;
  return count;
}

std::vector<std::string> StackScene::FloatingTexts() {
  std::vector<Feedback*> labels;
  // Searches the world for labels that exist now, so a text has to be read while its label is
  // still there.
  tw->FindObjectsOfType(labels);
  std::vector<std::string> texts;
  for (Feedback* label : labels) texts.push_back(label->textLabel->text);
  return texts;
}

}  // namespace sr
