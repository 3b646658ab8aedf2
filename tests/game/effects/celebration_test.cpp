/*
 * Runs the reward effects of a level in simulated time: coins flying to a counter, checkpoint
 * flags tipping over, picture pop-ups, confetti and pooled effect copies. Two fixtures build the
 * larger scenes, one for the coins and one for the checkpoint, while the other tests set up a
 * small world of their own. The usual pattern is to trigger an effect, step to a moment inside or
 * just past its time, and read transforms, colours or object lifetime. The step lengths are
 * therefore tied to the effects' durations and have to change with them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/effects/checkpoint.h"
#include "game/effects/coin.h"
#include "game/effects/coin_manager.h"
#include "game/effects/confetti_manager.h"
#include "game/effects/feedback_manager.h"
#include "game/effects/pool_destroyer.h"
#include "game/flow/game_settings.h"
#include "game/flow/settings.h"
#include "platform/anim/object_pool.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

// A camera, a screen-sized interface element with the coin manager, and a counter at the
// top left of the screen.
class CoinFlight : public testing::Test {
 protected:
  // The interface element is 540 by 960 and centred at (270, 480), so a coin's local position is
  // its screen position minus (270, 480). The tests subtract these numbers by hand and must follow
  // if the layout changes.
  CoinFlight() {
    GameObject& eye = tw->CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    eye.transform().SetPosition({0, 10, -10});
    eye.transform().LookAt({0, 0, 10});

    GameObject& ui = tw->CreateObject("Coins");
    UiRect& area = ui.AddComponent<UiRect>();
    area.sizeDelta = {540, 960};
    area.SetAnchoredPosition({270, 480});
    counter = &tw->CreateObject("Counter");
    counter->transform().SetPosition({60, 900, 0});
    manager = &ui.AddComponent<CoinManager>();
    manager->coinTemplate = {"Coin", [](GameObject& root) { root.AddComponent<Coin>(); }};
    manager->coinUIDestination = Ref<GameObject>(*counter);
    // Storing the count at each event shows two things at once: the length of raisedAt is the
    // number of events, and its entries tell at which arrival they came.
    manager->CoinTargetReached().AddListener(*manager, [this] {
      raisedAt.push_back(manager->currentCoins);
    });
    tw.Step();
  }

  std::vector<Coin*> Coins() const {
    std::vector<Coin*> coins;
    manager->gameObject().GetComponentsInChildren(coins);
    return coins;
  }

  TestWorld tw;
  GameObject* counter = nullptr;
  CoinManager* manager = nullptr;
  std::vector<int> raisedAt;  // currentCoins at each target event
};

TEST_F(CoinFlight, SevenCoinsBurstHoldAndReachTheCounterWithOneTargetEvent) {
  // The expected event value below rests on this default, so it is checked first.
  EXPECT_EQ(manager->targetCoins, 5);
  const Vec3 point{0, 0, 10};
  const Vec3 screen = manager->cam->WorldToScreenPoint(point);
  manager->GenerateCoins(point, 7);
  const std::vector<Coin*> coins = Coins();
  ASSERT_EQ(coins.size(), 7u);
  for (Coin* coin : coins) {
    EXPECT_NEAR(coin->transform().localPosition().x, screen.x - 270, 1e-3);
    EXPECT_NEAR(coin->transform().localPosition().y, screen.y - 480, 1e-3);
    EXPECT_EQ(coin->transform().localScale(), Vec3(3));
  }
  tw.StepSeconds(0.25);
  // At a quarter of a second the coins are spread around the start point, at most 150 units away;
  // the extra 0.01 absorbs float error.
  for (Coin* coin : coins) {
    const Vec3 spread = coin->transform().localPosition() - Vec3(screen.x - 270, screen.y - 480, 0);
    EXPECT_LE(glm::length(spread), 150.01f);
  }
  tw.StepSeconds(0.8);  // 1.05 s: the quickest coin is still on its way
  EXPECT_EQ(manager->currentCoins, 0);
  tw.StepSeconds(0.4);
  EXPECT_EQ(manager->currentCoins, 7);
  // Seven coins arrive but the event comes once, at the fifth, and the last two raise nothing
  // more.
  EXPECT_EQ(raisedAt, std::vector<int>{5});
  // World positions are compared here, because the counter is not a child of the interface element
  // that holds the coins.
  for (Coin* coin : coins) EXPECT_NEAR(glm::length(coin->transform().position() - Vec3(60, 900, 0)), 0, 1e-3);
}

TEST_F(CoinFlight, TheTargetCountsArrivalsAcrossCalls) {
  // Three arrivals stay below the target of 5. The next three bring the count to 4, 5 and 6, so
  // the event falls in the middle of the second call.
  manager->GenerateCoins({0, 0, 10}, 3);
  tw.StepSeconds(1.5);
  EXPECT_TRUE(raisedAt.empty());
  manager->GenerateCoins({0, 0, 20}, 3);
  tw.StepSeconds(1.5);
  EXPECT_EQ(manager->currentCoins, 6);
  EXPECT_EQ(raisedAt, std::vector<int>{5});
  EXPECT_TRUE(manager->coinTargetReached);
}

TEST_F(CoinFlight, NoCoinsForZeroOrLess) {
  manager->GenerateCoins({0, 0, 10}, 0);
  manager->GenerateCoins({0, 0, 10}, -4);
  EXPECT_TRUE(Coins().empty());
}

TEST_F(CoinFlight, ASecondManagerDestroysItselfAndTheFirstKeepsCounting) {
  GameObject& second = tw->CreateObject("Another Coin Manager");
  second.AddComponent<UiRect>();
  second.AddComponent<CoinManager>();
  // The first manager stays the shared instance even before the step, while the second object
  // still exists. The step then completes its destruction.
  EXPECT_EQ(&CoinManager::Instance(), manager);
  tw.Step();
  EXPECT_EQ(tw->FindObject("Another Coin Manager"), nullptr);
  manager->GenerateCoins({0, 0, 10}, 5);
  tw.StepSeconds(1.5);
  EXPECT_EQ(raisedAt, std::vector<int>{5});
}

TEST(CoinManagerAccess, InstanceMakesTheManagerOnce) {
  TestWorld tw;
  tw.Step();
  // No manager was placed in this world, so the first access creates an object for it, and the
  // second must return that same one.
  CoinManager& made = CoinManager::Instance();
  EXPECT_EQ(made.gameObject().name(), "CoinManager");
  EXPECT_EQ(&CoinManager::Instance(), &made);
}

class CheckpointOpening : public testing::Test {
 protected:
  CheckpointOpening() {
    tuning.activeColor = {0.2f, 0.9f, 0.3f, 1};
    tuning.semiActiveColor = {1, 0.8f, 0.2f, 1};
    tw->BeginCreationBatch();  // the tuning must be in place when Settings is created
    tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    tw->EndCreationBatch();
    GameObject& marker = tw->CreateObject("Checkpoint");
    checkpoint = &marker.AddComponent<Checkpoint>();
    checkpoint->baseMeshRenderer = Ref<MeshRenderer>(Painted(marker));
    // The right flag is turned to face the left one across the track.
    for (float x : {-3.0f, 3.0f}) {
      GameObject& pole = tw->CreateObject("Flag", &marker.transform());
      pole.transform().SetLocalPosition({x, 0, 0});
      pole.transform().SetLocalEuler({0, x > 0 ? 180.0f : 0.0f, 0});
      // The authored rotation is kept before anything can tip the pole, so that TippedOver has a
      // fixed pose to measure from, also for the pole yawed by 180 degrees.
      restRotations.push_back(pole.transform().localRotation());
      Flag& flag = pole.AddComponent<Flag>();
      flag.flagMeshRenderer = Ref<MeshRenderer>(Painted(pole));
      checkpoint->flags.push_back(Ref<Flag>(flag));
    }
    tw.Step();
  }

  // A new white material is made per object, so painting one renderer can't colour another through
  // a shared material and make a check pass by accident.
  static MeshRenderer& Painted(GameObject& object) {
    return object.AddComponent<MeshRenderer>(BuiltinMesh("Cube"),
                                             Material::Create(ShaderKind::Lit, {1, 1, 1, 1}));
  }

  static bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
           std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
  }

  // 1 when flag i has turned 90 degrees about its own z from where it was authored.
  float TippedOver(int i) const {
    // The quarter turn is multiplied on the right, which makes it a turn about the pole's own z
    // axis, whatever its yaw. Since q and -q are the same rotation, the absolute dot product is 1
    // for a match; an untouched flag would give cos(45°), about 0.707.
    const Quat tipped = restRotations[i] * FromEuler({0, 0, 90});
    return std::abs(glm::dot(checkpoint->flags[i]->transform().localRotation(), tipped));
  }

  GameSettings tuning;
  TestWorld tw;
  Checkpoint* checkpoint = nullptr;
  std::vector<Quat> restRotations;
};

TEST_F(CheckpointOpening, FlagsTipAndEverythingTakesTheColourOnce) {
  checkpoint->Open(true);
  EXPECT_EQ(checkpoint->state, Checkpoint::State::Passed);
  tw.StepSeconds(0.3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(TippedOver(i), 1, 1e-5);
    EXPECT_TRUE(Near(checkpoint->flags[i]->flagMeshRenderer->material().color(), tuning.activeColor));
  }
  EXPECT_TRUE(Near(checkpoint->baseMeshRenderer->material().color(), tuning.activeColor));

  // The second call asks for the other colour on purpose: if a passed checkpoint reacted again,
  // the semi-active colour or a second tip would show below.
  checkpoint->Open(false);
  tw.StepSeconds(0.3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(TippedOver(i), 1, 1e-5);
    EXPECT_TRUE(Near(checkpoint->flags[i]->flagMeshRenderer->material().color(), tuning.activeColor));
  }
  EXPECT_TRUE(Near(checkpoint->baseMeshRenderer->material().color(), tuning.activeColor));
}

TEST_F(CheckpointOpening, WithoutThePerfectWordItTakesTheSemiActiveColour) {
  checkpoint->Open(false);
  tw.StepSeconds(0.3);
  EXPECT_TRUE(Near(checkpoint->baseMeshRenderer->material().color(), tuning.semiActiveColor));
}

TEST(SpritePopUp, ShowsOneOfItsPicturesBouncesAndIsGoneAfterItsTime) {
  TestWorld tw;
  GameObject& popUp = tw->CreateObject("Pop-up");
  SpriteRenderer& picture = popUp.AddComponent<SpriteRenderer>();
  FeedbackManager& feedback = popUp.AddComponent<FeedbackManager>();
  feedback.feedbackSprites = {"star", "badge"};
  // The pop-up destroys itself during the test, after which popUp dangles. This handle turns false
  // instead, so it is what the last check reads.
  const Ref<GameObject> alive(popUp);
  tw.Step();
  // The picture is one of the two, so the test accepts either and prints the one it got.
  EXPECT_TRUE(picture.sprite == "star" || picture.sprite == "badge") << picture.sprite;
  EXPECT_EQ(feedback.spriteRenderer.get(), &picture);
  tw.StepSeconds(0.3);
  EXPECT_NEAR(popUp.transform().localScale().x, 1, 1e-4);
  tw.StepSeconds(0.45);  // 0.75 s: still held
  EXPECT_NEAR(popUp.transform().localScale().x, 1, 1e-4);
  // The object has to vanish between 0.75 s and 1.1 s, which leaves room for small changes of
  // timing without letting it go early or linger.
  tw.StepSeconds(0.35);  // 1.1 s
  EXPECT_FALSE(alive);
}

TEST(Confetti, ThrownAtThePointFacingTheDirection) {
  TestWorld tw;
  tw.Step();
  ConfettiManager& confetti = ConfettiManager::Instance();
  EXPECT_EQ(confetti.gameObject().name(), "ConfettiManager");
  // The manager was created on demand without a template, so the test supplies one. The thrown
  // copy carries the template's name, which is how it is found below.
  confetti.confetti = {"Confetti", [](GameObject& root) {
                         ParticleSystem& burst = root.AddComponent<ParticleSystem>();
                         burst.burstCount = 80;
                         burst.rateOverTime = 20;
                       }};
  confetti.ActivateConfetti({1, 2, 3}, {0, 0, -1});
  GameObject* thrown = tw->FindObject("Confetti");
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->transform().position(), Vec3(1, 2, 3));
  EXPECT_NEAR(thrown->transform().forward().z, -1, 1e-5);
  // Facing alone would leave the roll open; the up vector shows that the burst is turned around
  // the vertical and not tipped over.
  EXPECT_NEAR(thrown->transform().up().y, 1, 1e-5);
}

TEST(PooledEffect, ThePoolForgetsACopyDestroyedUnderIt) {
  TestWorld tw;
  ObjectPool pool(tw.world());
  const Template spark{"Spark", [](GameObject& root) { root.AddComponent<PoolDestroyer>(); }};
  GameObject& first = pool.Spawn(spark, {0, 0, 0}, Quat(1, 0, 0, 0));
  tw.Step();
  ASSERT_TRUE(pool.IsSpawned(first));
  // The copy is destroyed through the world and not handed back to the pool. The pool must then
  // drop it, or the next spawn could hand out a dead object.
  tw->Destroy(first);
  tw.Step();
  // The next spawn is a fresh copy, not the dead one.
  GameObject& next = pool.Spawn(spark, {0, 0, 0}, Quat(1, 0, 0, 0));
  EXPECT_FALSE(next.destroyed());
  EXPECT_TRUE(pool.IsSpawned(next));
  // Zero waiting copies means that the destroyed one was not filed for reuse.
  EXPECT_EQ(pool.waitingCount("Spark"), 0u);
}

}  // namespace
}  // namespace sr
