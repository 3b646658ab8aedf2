#pragma once

#include <array>
#include <cstddef>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class StackManager;

// The sound of what the runner does: a plate arriving in a hand pops, a gate that gives
// chimes, a gate or bar table that takes buzzes, an obstacle crashes and the finish
// sparkles, each through the sound manager and so under the sound setting.
//
// It goes on the runner before the StackManager: it meets each contact just before the rules
// do, notes what the touched piece was, and sounds it in the next frame tick if the rules
// used it, so a piece already used (or not used by that touch) stays quiet.
class ActSounds : public Component {
 public:
  Ref<StackManager> rules;
  // A gate's gift arrives a plate a frame; the pops keep at most this many a second.
  float popsPerSecond = 12;

 protected:
  void OnFirstFrame() override;
  void OnTick() override;
  void OnTriggerContact(Collider& other) override;

 private:
  enum class Effect { Capture, CaptureFail, Kill };
  struct Touch {
    Ref<Component> piece;
    const bool* used = nullptr;  // the piece's own flag, read while `piece` lives
    Effect effect = Effect::Capture;
  };

  void Note(Component& piece, const bool& used, Effect effect);
  void SoundTouches();
  void PopArrivals();
  int PlatesHeld() const;

  // Pieces touched since the last frame tick; more at once than fit here are never met.
  std::array<Touch, 4> touches_;
  std::size_t touchCount_ = 0;
  int held_ = 0;
  double nextPop_ = 0;  // clock seconds
};

}  // namespace sr
