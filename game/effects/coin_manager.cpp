/*
 * Turns a world point into a position on this interface element and launches coins from it, each
 * on its own tween sequence. A finished sequence calls IncrementCoins, so coins count on landing,
 * not on launch. The camera found on the first frame is needed for the conversion; until then
 * GenerateCoins does nothing.
 */
#include "game/effects/coin_manager.h"

#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

constexpr int kTargetCoins = 5;
constexpr float kCoinScale = 3;
constexpr float kBurstRadius = 150;     // canvas units the coins spread from their origin
constexpr float kBurstSeconds = 0.2f;
constexpr float kHoldSeconds = 0.5f;
constexpr float kFlightShortest = 0.4f;  // seconds to reach the counter
constexpr float kFlightLongest = 0.7f;

}  // namespace

CoinManager& CoinManager::Instance() { return Singleton<CoinManager>::Get("CoinManager"); }

void CoinManager::OnCreate() {
  live_ = Singleton<CoinManager>::Claim(*this);
  if (!live_) world().Destroy(gameObject());
}

void CoinManager::OnFirstFrame() {
  if (!live_) return;
  targetCoins = kTargetCoins;
  cam = Ref<Camera>(Camera::main());
}

void CoinManager::GenerateCoins(Vec3 worldPosition, int amount) {
  if (amount <= 0 || !coinTemplate) return;
  const Camera* camera = cam.get();
  const UiRect* area = gameObject().GetComponent<UiRect>();
  if (!camera || !area) return;
  const Vec3 screen = camera->WorldToScreenPoint(worldPosition);
  const float w = area->width(), h = area->height();
  const Vec2 k = area->sizeDelta;
  // Scales pixels to canvas units, then moves the origin from the corner to the middle. With width
  // and sizeDelta.x both 1080 and a 540-pixel camera, pixel 270 gives 540 - 540 = 0.
  const Vec2 start{screen.x * w / static_cast<float>(camera->pixelWidth()) - k.x * 0.5f,
                   screen.y * h / static_cast<float>(camera->pixelHeight()) - k.y * 0.5f};
  const GameObject* counter = coinUIDestination.get();
  // Read once per call, so coins in flight do not follow a counter that moves.
  const Vec3 destination = counter ? counter->transform().position() : transform().position();

  Tweens& tweens = world().tweens();
  Random& random = world().random();
  // A handle, not a bare pointer: a coin may land after the manager is gone, and is then not
  // counted.
  const Ref<CoinManager> self(*this);
  for (int i = 0; i < amount; ++i) {
    GameObject& coin = world().Instantiate(coinTemplate, transform().position(), Quat(1, 0, 0, 0));
    Transform& t = coin.transform();
    t.SetParent(&transform(), true);
    t.SetAsFirstSibling();
    t.SetLocalRotation(Quat(1, 0, 0, 0));
    t.SetLocalScale(Vec3(kCoinScale));
    // Set after SetParent because start is measured in this element's space.
    t.SetLocalPosition({start, 0});
    const Vec2 c = random.InsideUnitCircle();
    const Vec3 burst{start.x + c.x * kBurstRadius, start.y + c.y * kBurstRadius, 0};
    TweenSequence& flight = tweens.Sequence();
    // Burst, hold and flight take 1.1 to 1.4 seconds in all; the random last leg staggers the
    // arrivals.
    flight.Append(tweens.LocalMove(t, burst, kBurstSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(tweens.Move(t, destination, random.Range(kFlightShortest, kFlightLongest)));
    flight.OnComplete([self] {
      if (CoinManager* manager = self.get()) manager->IncrementCoins();
    });
    flight.Play();
  }
}

void CoinManager::IncrementCoins() {
  ++currentCoins;
  if (currentCoins >= targetCoins && !coinTargetReached) {
    _coinTargetReached.Raise();
    coinTargetReached = true;
  }
}

}  // namespace sr
