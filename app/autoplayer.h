#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/lane_choice.h"
#include "app/settling_watch.h"
#include "app/track_reader.h"
#include "platform/core/world.h"

namespace sr {

class CharacterMovement;
class Gate;
class LevelManager;
class PlayerMovement;
class StackManager;
class UIManager;

// How the built-in player steers through gates: careful wins every generated level; careless
// makes seeded mistakes, so a long run also loses levels and plays them again; still sets off
// and never steers, as a player who leaves every choice to the track.
enum class AutoplayStyle { Careful, Careless, Still };

// A built-in player for demos, soak runs and checks. It plays only through the pointer, as a
// person would: it taps Play and the track, sets off with a rightward drag, steers by
// dragging, and presses the continue and retry controls of the end-of-level panels.
class Autoplayer final : public InputSource {
 public:
  Autoplayer(World& world, AutoplayStyle style, std::uint64_t seed)
      : world_(world), style_(style), careless_(seed) {}

  void Poll(std::int64_t frame, Input& input) override;

  int attempts() const { return static_cast<int>(plates_.size()); }
  int wins() const { return wins_; }
  int losses() const { return attempts() - wins_; }
  // "attempts 3, wins 2, losses 1, plates at the end 34 0 51"; "attempts 0, wins 0, losses 0"
  std::string Summary() const;

 private:
  enum class Phase { FindLevel, TapTitle, TapTrack, SetOff, Run, AwaitPanel };

  void StartAttempt();
  void Steer(Input& input);
  float ChooseLane();
  // The runner as a player knows it; false while there is none.
  bool Reach(RunnerOnTrack& out) const;
  // The character runner: steered by its sideways speed, around what the track holds.
  void SteerCharacter(Input& input);
  void Drag(Input& input, float axis);
  const Transform* Runner() const;
  bool PressControl(GameObject* panel, Input& input);
  void Press(Input& input, Vec2 at);

  World& world_;
  AutoplayStyle style_;
  CarelessHabits careless_;
  std::vector<GateAhead> gatesAhead_;  // reused each frame
  std::vector<float> hazardsAhead_;    // reused each frame
  std::vector<float> misjudged_;       // the course's hazards the careless style takes wrongly
  Phase phase_ = Phase::FindLevel;
  int wait_ = 0;  // frames to let pass before the next action
  int titleWait_ = 0;
  bool titleSeen_ = false;  // the title shows once per run
  SettlingWatch control_;   // the control about to be pressed, until it has come in
  bool holding_ = false;
  bool pendingRelease_ = false;
  Vec2 pointer_{0, 0};
  Ref<LevelManager> level_;
  Ref<StackManager> stacks_;
  Ref<PlayerMovement> movement_;
  Ref<CharacterMovement> character_;
  TrackReader track_;
  Ref<UIManager> ui_;
  std::vector<Ref<Gate>> gates_;
  int wins_ = 0;
  std::vector<int> plates_;  // plates in hand at the end of each attempt
};

}  // namespace sr
