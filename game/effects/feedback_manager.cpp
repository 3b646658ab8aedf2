#include "game/effects/feedback_manager.h"

#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

namespace sr {
namespace {

constexpr float kPopSeconds = 0.25f;   // to grow in, and to shrink away
constexpr float kHoldSeconds = 0.55f;  // fully shown between the two

}  // namespace

void FeedbackManager::OnFirstFrame() {
  spriteRenderer = Ref<SpriteRenderer>(gameObject().GetComponent<SpriteRenderer>());
  Random& random = world().random();
  // With no pictures authored it still pops and goes, showing whatever the renderer holds.
  if (SpriteRenderer* picture = spriteRenderer.get(); picture && !feedbackSprites.empty())
    picture->sprite = feedbackSprites[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(feedbackSprites.size())))];

  Transform& t = transform();
  t.SetLocalScale(Vec3(0));
  Tweens& tweens = world().tweens();
  const Ref<GameObject> self(gameObject());
  tweens.Scale(t, 1.0f, kPopSeconds).SetEase(Ease::InOutBounce).OnComplete([self, &tweens] {
    GameObject* object = self.get();
    if (!object) return;
    tweens.Scale(object->transform(), 0.0f, kPopSeconds)
        .SetEase(Ease::OutBounce)
        .SetDelay(kHoldSeconds)
        .OnComplete([self] {
          if (GameObject* done = self.get()) done->world().Destroy(*done);
        });
  });
}

}  // namespace sr
