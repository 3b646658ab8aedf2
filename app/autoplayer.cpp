#include "app/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/flow/level_manager.h"
#include "game/level/gate.h"
#include "game/runner/character_movement.h"
#include "game/runner/player_movement.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace sr {
namespace {

constexpr float kMaxDragPixels = 40;     // the most it drags in one frame
constexpr int kPanelPatienceFrames = 45; // after a control appears, as a person would look first
constexpr int kTitlePatienceFrames = 240;
// Sideways world units per second per unit off the lane: it closes on a lane within a few
// frames, as a finger would, so a row of gates that asks for a change of side gets one.
constexpr float kSteerGain = 15;
// The fastest it slides sideways, world units per second: as fast as the rigid-body runner's
// steering follows a drag.
constexpr float kSteerSpeed = 25;
// Of the fastest sideways slide, the share it counts on when it plans a change of lanes.
constexpr float kSureSideways = 0.5f;

bool Ended(LevelState state) {
  return state == LevelState::LevelEnd || state == LevelState::Won || state == LevelState::Lost;
}

}  // namespace

std::string Autoplayer::Summary() const {
  std::string line = "attempts " + std::to_string(attempts()) + ", wins " + std::to_string(wins_) +
                     ", losses " + std::to_string(losses());
  if (!plates_.empty()) line += ", plates at the end";
  for (const int plates : plates_) line.append(" ").append(std::to_string(plates));
  return line;
}

void Autoplayer::Press(Input& input, Vec2 at) {
  pointer_ = at;
  input.PointerDown(at);
  holding_ = true;
  pendingRelease_ = true;
}

void Autoplayer::StartAttempt() {
  level_ = world_.FindObjectOfType<LevelManager>();
  stacks_ = world_.FindObjectOfType<StackManager>();
  movement_ = world_.FindObjectOfType<PlayerMovement>();
  character_ = world_.FindObjectOfType<CharacterMovement>();
  track_.Read(world_);
  careless_.StartAttempt();
  ui_ = world_.FindObjectOfType<UIManager>();
  gates_.clear();
  std::vector<Gate*> gates;
  world_.FindObjectsOfType(gates);
  for (Gate* gate : gates) gates_.emplace_back(gate);
}

void Autoplayer::Poll(std::int64_t, Input& input) {
  if (pendingRelease_) {  // a tap: down one frame, up the next
    input.PointerUp(pointer_);
    holding_ = pendingRelease_ = false;
    return;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  const Vec2 screen = input.screenSize();
  const Vec2 track{screen.x * 0.5f, screen.y * 0.35f};
  LevelManager* level = level_.get();
  if (!level && phase_ != Phase::FindLevel) phase_ = Phase::FindLevel;

  switch (phase_) {
    case Phase::FindLevel:
      StartAttempt();
      titleWait_ = 0;
      if (level_) {
        phase_ = Phase::TapTitle;
        wait_ = 10;
      }
      return;
    case Phase::TapTitle: {
      // The title comes in once per run, a moment after the level: wait for it to show.
      UIManager* ui = ui_.get();
      GameObject* title = ui ? ui->mainMenuPanel.get() : nullptr;
      const bool titleUp = title && title->activeInHierarchy();
      if (titleUp && PressControl(title, input)) {
        wait_ = 30;
        titleSeen_ = true;
        return;
      }
      if ((titleUp || !titleSeen_) && ++titleWait_ < kTitlePatienceFrames) return;
      phase_ = Phase::TapTrack;
      return;
    }
    case Phase::TapTrack:
      if (level->state() == LevelState::Intro) {
        Press(input, track);
        wait_ = 2;
        return;
      }
      phase_ = Phase::SetOff;
      return;
    case Phase::SetOff: {
      PlayerMovement* movement = movement_.get();
      if (Ended(level->state())) break;
      if (!movement || !movement->isStopped) {
        phase_ = Phase::Run;
        return;
      }
      if (!holding_) {
        pointer_ = track;
        input.PointerDown(pointer_);
        holding_ = true;
        return;
      }
      pointer_.x += 20;
      input.PointerMove(pointer_);
      return;
    }
    case Phase::Run:
      if (!Ended(level->state())) {
        if (style_ == AutoplayStyle::Still) return;  // the finger stays where it set off
        if (character_) SteerCharacter(input);
        else Steer(input);
        return;
      }
      break;
    case Phase::AwaitPanel: {
      UIManager* ui = ui_.get();
      if (!ui) return;
      GameObject* panel = level->state() == LevelState::Lost ? ui->levelFailedPanel.get()
                                                             : ui->levelCompletePanel.get();
      if (PressControl(panel, input)) {
        wait_ = 60;  // pressed again if nothing came of it
        control_.Reset();
      }
      return;
    }
  }
  // The attempt has just ended: note it, let go, and wait for its panel.
  const StackManager* stacks = stacks_.get();
  int plates = 0;
  if (stacks) {
    if (const auto* right = stacks->rightStack.get()) plates += right->stackCount;
    if (const auto* left = stacks->leftStack.get()) plates += left->stackCount;
  }
  plates_.push_back(plates);
  if (level->state() != LevelState::Lost) ++wins_;
  if (holding_) {
    input.PointerUp(pointer_);
    holding_ = false;
  }
  // The panel's control reloads the scene; the new level manager starts the next attempt.
  phase_ = Phase::AwaitPanel;
  wait_ = kPanelPatienceFrames;
  control_.Reset();
}

bool Autoplayer::PressControl(GameObject* panel, Input& input) {
  if (!panel || !panel->activeInHierarchy()) return false;
  Button* button = panel->GetComponentInChildren<Button>();
  if (!button || !button->interactable) return false;
  const UiRect* rect = button->gameObject().GetComponent<UiRect>();
  if (!rect) return false;
  // A person presses once the control has finished growing in, not while it bounces.
  if (!control_.Settled(button->transform().lossyScale().x)) return false;
  const Rect area = rect->screenRect();
  const Vec2 centre = area.min + area.size * 0.5f;
  // Only what a player could see and reach: the control must be on top where it is pressed.
  UiSystem* ui = world_.Service<UiSystem>();
  Graphic* top = ui ? ui->Raycast(centre) : nullptr;
  if (!top || UiSystem::ControlFor(*top) != button) return false;
  Press(input, centre);
  return true;
}

bool Autoplayer::Reach(RunnerOnTrack& out) const {
  const Transform* runner = Runner();
  if (!runner) return false;
  const Vec3 at = runner->position();
  out.x = at.x;
  out.z = at.z;
  if (const PlayerMovement* movement = movement_.get()) {
    const BoxCollider* body = movement->gameObject().GetComponent<BoxCollider>();
    out.halfWidth = body ? body->size.x * runner->lossyScale().x / 2 : 0;
    out.laneEdge = movement->currentPlatformLimit;
    out.sideways = movement->movementSpeed > 0
                       ? kSureSideways * movement->dragIncrementSpeed / movement->movementSpeed
                       : 0;
    return true;
  }
  const CharacterMovement* character = character_.get();
  const CharacterController* body =
      character ? character->gameObject().GetComponent<CharacterController>() : nullptr;
  out.halfWidth = body ? body->radius : 0;
  out.laneEdge = character ? character->platformLimits : 0;
  out.sideways = character && character->forwardSpeed > 0
                     ? kSureSideways * kSteerSpeed / character->forwardSpeed
                     : 0;
  return true;
}

float Autoplayer::ChooseLane() {
  const StackManager* stacks = stacks_.get();
  const StackController* lower = stacks ? stacks->lowerStack() : nullptr;
  RunnerOnTrack runner{};
  if (!lower || !Reach(runner)) return 0;
  // Each gate as it stands now: where its collect area is, and what it would do.
  gatesAhead_.clear();
  for (const auto& ref : gates_) {
    const Gate* gate = ref.get();
    const MeshRenderer* area = gate && !gate->isUsed ? gate->collectAreaMesh.get() : nullptr;
    Bounds box;
    if (area && BoxInWorld(area->gameObject(), box))
      gatesAhead_.push_back({box.min.z, box.max.z, box.min.x, box.max.x,
                             gate->CalculateAdditionalStackCount(lower->stackCount)});
  }
  const float careful = CarefulLane(gatesAhead_, runner);
  return style_ == AutoplayStyle::Careless ? careless_.Lane(careful, gatesAhead_, runner) : careful;
}

void Autoplayer::Steer(Input& input) {
  PlayerMovement* movement = movement_.get();
  if (!movement || movement->dragspeed <= 0) return;
  if (!holding_) {
    input.PointerDown(pointer_);
    holding_ = true;
    return;
  }
  const float error = ChooseLane() - movement->touchPosX;
  // Half the error each frame: a frame may hold one or two physics ticks.
  Drag(input, 0.5f * error / movement->dragspeed);
}

const Transform* Autoplayer::Runner() const {
  if (const PlayerMovement* movement = movement_.get()) return &movement->transform();
  if (const CharacterMovement* character = character_.get()) return &character->transform();
  return nullptr;
}

void Autoplayer::Drag(Input& input, float axis) {
  const float pixels = std::clamp(axis / Input::kDragAxisPerScreenWidth * input.screenSize().x,
                                  -kMaxDragPixels, kMaxDragPixels);
  if (std::fabs(pixels) < 0.5f) return;
  pointer_.x += pixels;
  input.PointerMove(pointer_);
}

void Autoplayer::SteerCharacter(Input& input) {
  CharacterMovement* character = character_.get();
  if (!character || character->dragspeed <= 0) return;
  if (!holding_) {
    input.PointerDown(pointer_);
    holding_ = true;
    return;
  }
  const Vec3 at = character->transform().position();
  if (style_ == AutoplayStyle::Careless) {
    track_.HazardsAhead(at.z, hazardsAhead_);
    careless_.JudgeHazards(hazardsAhead_, misjudged_);
  }
  const float preferred = ChooseLane();
  // What stands beyond the next gate waits until the gate is passed: its lane comes first.
  float heedUntil = std::numeric_limits<float>::infinity();
  for (const GateAhead& gate : gatesAhead_)
    if (gate.zMax + 1 >= at.z) heedUntil = std::min(heedUntil, gate.zMax + 1);
  const float lane = track_.Lane(at.x, at.z, preferred, misjudged_, heedUntil);
  // Aim for a sideways speed that closes on the lane, easing off as it arrives.
  const float speed = std::clamp(kSteerGain * (lane - at.x), -kSteerSpeed, kSteerSpeed);
  Drag(input, speed / character->dragspeed);
}

}  // namespace sr
