/*
 * Replays the reward on every enable. Stars get their own delayed pops, while one tween moves a
 * 0-to-1 share of the coins. ShowCount derives the plates, coins and wallet texts from that single
 * count, so the three stay in step, and `counted` is raised after the exact final figures are
 * written.
 */
#include "game/ui/reward_count_up.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sr {
namespace {

constexpr float kStarPopSeconds = 0.3f;
constexpr float kStarStepSeconds = 0.2f;  // between two stars' pops
constexpr float kTotalPop = 1.25f;         // the total's scale as the count ends
constexpr float kTotalPopSeconds = 0.3f;

}  // namespace

void RewardCountUp::OnEnable() {
  Tweens& tweens = world().tweens();
  // Drops a count still pending from an earlier showing, so two tweens never write progress_ at
  // once.
  tweens.KillAll(*this);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    Image* star = stars[i].get();
    if (!star) continue;
    const bool lit = static_cast<int>(i) < reward_.stars;
    star->color = lit ? litStar : dimStar;
    Transform& t = star->transform();
    tweens.KillAll(t.gameObject());
    t.SetLocalScale(Vec3(lit ? 0.0f : 1.0f));
    if (lit)
      tweens.Scale(t, 1.0f, kStarPopSeconds)
          .SetDelay(starDelay + kStarStepSeconds * static_cast<float>(i))
          .SetEase(Ease::OutBack);
  }
  // More stars than lines gives the last line: 3 stars with 2 lines reads index min(3, 2) - 1 = 1.
  if (Text* text = praiseText.get(); text && reward_.stars >= 1 && !praise.empty())
    text->text = praise[std::min<std::size_t>(reward_.stars, praise.size()) - 1];

  progress_ = 0;
  // No real count equals -1, so ShowCount(0) gets past its early return and rewrites the texts.
  shown_ = -1;
  ShowCount(0);
  tweens
      .To<float>(this, [this] { return progress_; },
                 [this](float p) {
                   progress_ = p;
                   // Rounds to the nearest coin: 7 coins at 0.5 is 3.5, shown as 4.
                   ShowCount(static_cast<int>(std::lround(p * static_cast<float>(reward_.coins))));
                 },
                 1.0f, countSeconds)
      .SetDelay(countDelay)
      .OnComplete([this] {
        // Uses the integer itself, because a float cannot hold every count above 16777216.
        ShowCount(reward_.coins);
        if (Text* total = totalText.get()) {
          Transform& t = total->transform();
          t.SetLocalScale(Vec3(kTotalPop));
          world().tweens().Scale(t, 1.0f, kTotalPopSeconds).SetEase(Ease::OutBack);
        }
        counted.Raise();
      });
}

void RewardCountUp::ShowCount(int counted) {
  if (counted == shown_) return;
  shown_ = counted;
  if (Text* text = platesText.get()) text->text = std::to_string(reward_.plates - counted);
  if (Text* text = coinsText.get()) {
    char earned[16];
    std::snprintf(earned, sizeof earned, "+%d", counted);
    text->text = earned;
  }
  // The wallet stops at the int limit; so does its total here.
  const std::int64_t total = std::int64_t{reward_.walletBefore} + counted;
  if (Text* text = totalText.get()) text->text = std::to_string(std::min<std::int64_t>(total, INT_MAX));
}

}  // namespace sr
