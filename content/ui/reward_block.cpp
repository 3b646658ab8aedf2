#include "content/ui/reward_block.h"

#include "content/ui/ui_parts.h"
#include "game/ui/reward_count_up.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

using namespace ui_palette;

// Plates as a hand carries them, seen from the side: three rims, one on another.
void PlateStackIcon(UiRect& icon) {
  constexpr Color kRims[] = {{0.40f, 0.85f, 0.95f, 1}, {1.0f, 0.55f, 0.70f, 1}, {0.98f, 0.98f, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    UiRect& rim = CreateUiRect(icon.transform(), "Plate", kCentre, {110, 26},
                               {0, -34 + 30.0f * static_cast<float>(i)});
    Paint(rim, kRims[i], 13);
  }
}

// A number in the box from `left`, `width` wide.
Text& Figure(World& world, Transform& parent, const char* name, float left, float width,
             float size, Color color, TextAnchor alignment) {
  UiRect& rect = CreateUiRect(parent, name, kCentre, {width, 120}, {left + width / 2, 0});
  Text& text = Caption(world, rect.transform(), "0", size, color, 4);
  text.alignment = alignment;
  return text;
}

}  // namespace

RewardCountUp& BuildRewardBlock(World& world, Transform& feedback, Text& praise,
                                const std::vector<Image*>& stars) {
  // Below the caption, where the card has room above the continue control. The boxes hold
  // the most a run can carry, two full hands.
  UiRect& earned = CreateUiRect(feedback, "Earned", kCentre, {860, 170}, {0, -215});
  Paint(earned, kInk.WithAlpha(0.55f), 40);
  PlateStackIcon(CreateUiRect(earned.transform(), "PlateIcon", kCentre, {120, 120}, {-350, 0}));
  Text& plates =
      Figure(world, earned.transform(), "Plates", -270, 210, 80, kWhite, TextAnchor::MiddleCenter);
  UiRect& arrow = CreateUiRect(earned.transform(), "Arrow", kCentre, {70, 70}, {-20, 0});
  arrow.transform().SetLocalEuler({0, 0, -90});  // the picture points up; the plates go right
  Paint(arrow, kMuted, 0, "arrow");
  UiRect& coin = CreateUiRect(earned.transform(), "CoinIcon", kCentre, {100, 100}, {70, 0});
  Paint(coin, kWhite, 0, "coin");
  // The coins and the total grow away from the coin before them.
  Text& coins =
      Figure(world, earned.transform(), "Coins", 132, 290, 80, kGold, TextAnchor::MiddleLeft);

  UiRect& wallet = CreateUiRect(feedback, "Wallet", kCentre, {600, 110}, {0, -390});
  UiRect& walletCoin = CreateUiRect(wallet.transform(), "CoinIcon", kCentre, {84, 84}, {-70, 0});
  Paint(walletCoin, kWhite, 0, "coin");
  Text& total =
      Figure(world, wallet.transform(), "Total", 0, 300, 76, kWhite, TextAnchor::MiddleLeft);

  auto& count = earned.gameObject().AddComponent<RewardCountUp>();
  count.platesText = Ref<Text>(plates);
  count.coinsText = Ref<Text>(coins);
  count.totalText = Ref<Text>(total);
  count.praiseText = Ref<Text>(praise);
  count.praise = {"Good!", "Great!", "Awesome!"};
  for (Image* star : stars) count.stars.push_back(Ref<Image>(*star));
  count.litStar = kGold;
  count.dimStar = kInk.WithAlpha(0.6f);
  return count;
}

}  // namespace sr
