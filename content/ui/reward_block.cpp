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

Text& Figure(World& world, Transform& parent, const char* name, Vec2 position, float width,
             float size, Color color) {
  UiRect& rect = CreateUiRect(parent, name, kCentre, {width, 120}, position);
  return Caption(world, rect.transform(), "0", size, color, 4);
}

}  // namespace

RewardCountUp& BuildRewardBlock(World& world, Transform& feedback, Text& praise,
                                const std::vector<Image*>& stars) {
  // Below the caption, where the card has room above the continue control.
  UiRect& earned = CreateUiRect(feedback, "Earned", kCentre, {860, 170}, {0, -215});
  Paint(earned, kInk.WithAlpha(0.55f), 40);
  PlateStackIcon(CreateUiRect(earned.transform(), "PlateIcon", kCentre, {120, 120}, {-330, 0}));
  Text& plates = Figure(world, earned.transform(), "Plates", {-170, 0}, 200, 88, kWhite);
  UiRect& arrow = CreateUiRect(earned.transform(), "Arrow", kCentre, {90, 90}, {0, 0});
  arrow.transform().SetLocalEuler({0, 0, -90});  // the picture points up; the plates go right
  Paint(arrow, kMuted, 0, "arrow");
  UiRect& coin = CreateUiRect(earned.transform(), "CoinIcon", kCentre, {110, 110}, {130, 0});
  Paint(coin, kWhite, 0, "coin");
  Text& coins = Figure(world, earned.transform(), "Coins", {300, 0}, 230, 88, kGold);

  UiRect& wallet = CreateUiRect(feedback, "Wallet", kCentre, {600, 110}, {0, -390});
  UiRect& walletCoin = CreateUiRect(wallet.transform(), "CoinIcon", kCentre, {84, 84}, {-70, 0});
  Paint(walletCoin, kWhite, 0, "coin");
  // From beside the coin, however many digits the total grows to.
  Text& total = Figure(world, wallet.transform(), "Total", {150, 0}, 300, 76, kWhite);
  total.alignment = TextAnchor::MiddleLeft;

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
