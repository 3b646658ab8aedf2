#include "game/effects/checkpoint.h"

#include "game/flow/settings.h"
#include "platform/core/world.h"
#include "platform/render/render_tweens.h"

namespace sr {
namespace {

constexpr float kOpenSeconds = 0.2f;

Color ChosenColor(bool withPerfectWord) {
  const GameSettings* tuning = Settings::s;
  if (!tuning) return {};
  return withPerfectWord ? tuning->activeColor : tuning->semiActiveColor;
}

}  // namespace

void Flag::Open(bool withPerfectWord) {
  Tweens& tweens = world().tweens();
  // 90 degrees more about its own z: the same as adding 90 to the roll of its Euler angles,
  // without the angles' ambiguity.
  tweens.LocalRotate(transform(), transform().localRotation() * FromEuler({0, 0, 90}),
                     kOpenSeconds);
  if (MeshRenderer* renderer = flagMeshRenderer.get())
    TweenColor(tweens, *renderer, ChosenColor(withPerfectWord), kOpenSeconds);
}

void Checkpoint::Open(bool withPerfectWord) {
  if (state == State::Passed) return;
  for (const Ref<Flag>& flag : flags)
    if (Flag* f = flag.get()) f->Open(withPerfectWord);
  if (MeshRenderer* renderer = baseMeshRenderer.get())
    TweenColor(world().tweens(), *renderer, ChosenColor(withPerfectWord), kOpenSeconds);
  state = State::Passed;
}

}  // namespace sr
