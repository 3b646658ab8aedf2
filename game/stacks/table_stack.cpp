#include "game/stacks/table_stack.h"

#include <algorithm>

#include "game/flow/settings.h"
#include "game/level/gate.h"
#include "game/level/truncate.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "platform/render/mesh_renderer.h"

namespace sr {

namespace {

// The model of a run's last plate, the bottom one, sits this much above its slot.
constexpr float kLastPlateLift = 0.25f;  // world units
// Plates a table shows: more than any generated gate offers, so a larger gift shows a full
// table rather than a tower that costs every frame.
constexpr int kMostTablePlates = 25;

}  // namespace

TableStack::TableStack() {
  plates.reserve(16);
}

void TableStack::OnCreate() {
  GameObject& parent = world().CreateObject("Stack Parent");
  parent.transform().SetParent(&transform(), true);
  stack = Ref<GameObject>(parent);
  stackParent = Ref<GameObject>(parent);
  gate = Ref<Gate>(gameObject().GetComponentInParent<Gate>());
}

void TableStack::InitializeStack() {
  const Gate* owner = gate.get();
  if (!owner) return;
  startStackCount = std::min(TruncateToInt(owner->modifier), kMostTablePlates);
  StartSequence(Stack(startStackCount));
}

Sequence TableStack::Stack(int count) {
  for (int i = 0; i < count; ++i) {
    StackInstant(i, count);
    co_await WaitEndOfFrame{};
  }
}

void TableStack::StackInstant(int i, int count) {
  GameObject* parentObject = stackParent.get();
  if (plateTemplates.empty() || !parentObject) return;
  const Template& plateTemplate =
      plateTemplates[world().random().Range(0, static_cast<int>(plateTemplates.size()))];
  const Vec3 tablePosition = transform().position();
  GameObject& instance = world().Instantiate(plateTemplate, tablePosition, Quat(1, 0, 0, 0),
                                             &parentObject->transform());
  Plate* plate = instance.GetComponentInChildren<Plate>(true);
  if (!plate) return;
  plates.insert(plates.begin(), Ref<Plate>(plate));
  plate->inStack = true;
  plate->stackController = Ref<StackController>(HandToFollow());
  const Transform* tableParent = transform().parent();
  const float scale = tableParent ? tableParent->localScale().x : 1.0f;
  Transform& plateTransform = plate->transform();
  plateTransform.SetLocalScale(plateTransform.localScale() * scale);
  if (MeshRenderer* model = plate->gameObject().GetComponentInChildren<MeshRenderer>(true)) {
    const float lift = i == count - 1 ? kLastPlateLift : 0.0f;
    model->transform().SetPosition(tablePosition + kUp * lift);
    const GameSettings* tuning = Settings::s;
    const Gate* owner = gate.get();
    if (tuning && owner)
      model->material().SetColor(
          "_Color", owner->modifier > 0 ? tuning->positiveColor : tuning->negativeColor);
  }
  UpdateStack();
}

StackController* TableStack::HandToFollow() {
  // The hands are built with the runner, before any table fills: one search of the scene
  // per table instead of one per plate.
  if (!hand_) hand_ = Ref<StackController>(world().FindObjectOfType<StackController>());
  return hand_.get();
}

void TableStack::UpdateStack() {
  AssignSlots(plates, transform().position(), separation);
}

Sequence TableStack::DestroyPlate() {
  // A destroyed plate leaves "Stack Parent" only at the end of the frame: a step that still
  // finds it asks again, which does nothing, so one plate goes per frame.
  while (GameObject* parentObject = stackParent.get()) {
    if (parentObject->transform().childCount() == 0) break;
    world().Destroy(parentObject->transform().GetChild(0).gameObject());
    co_await WaitEndOfFrame{};
  }
}

}  // namespace sr
