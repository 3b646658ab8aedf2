#include "content/effects/celebration.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/level/scenery.h"
#include "content/level/track_look.h"
#include "game/effects/checkpoint.h"
#include "game/effects/coin.h"
#include "game/effects/coin_manager.h"
#include "game/effects/confetti_density.h"
#include "game/effects/confetti_manager.h"
#include "game/effects/feedback_manager.h"
#include "game/effects/pool_destroyer.h"
#include "game/effects/wallet_counter.h"
#include "game/flow/level_manager.h"
#include "game/flow/wallet.h"
#include "game/level/collectible.h"
#include "game/level/spawner.h"
#include "game/stacks/stack_manager.h"
#include "platform/anim/object_pool.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

constexpr int kCoinsPerDiamond = 3;
constexpr float kPopUpHeight = 4.2f;       // world units over the runner's feet
constexpr float kConfettiSeconds = 4.5f;   // how long a throw of confetti stays in the scene
constexpr float kCheckpointClearance = 4.5f;  // world units free of track objects either side
constexpr float kLongLevel = 240;           // world units; longer levels get two checkpoints
constexpr float kArmHeight = 1.2f;          // world y of the barrier arms
constexpr float kPostX = kTrackHalfWidth - 0.35f;

const Color kInk{0.06f, 0.07f, 0.16f, 1};

// A pop-up over the runner that runs along with it, through the pool when there is one.
void PopUpOver(World& world, const Template& popUp, GameObject& runner) {
  Transform& carrier = runner.transform();
  const Vec3 at = carrier.position() + kUp * kPopUpHeight;
  const Quat none{1, 0, 0, 0};
  if (ObjectPool* pool = world.Service<ObjectPool>())
    pool->Spawn(popUp, at, none, &carrier);
  else
    world.Instantiate(popUp, at, none, &carrier);
}

// Every diamond the runner picks up puts coins in the wallet and flies them to the counter;
// a pop-up cheers when the coins reach their target.
class DiamondCoins : public Component {
 public:
  Ref<WalletCounter> counter;
  Ref<GameObject> runner;
  Template popUp;

 protected:
  void OnFirstFrame() override {
    WalletCounter* shown = counter.get();
    CoinManager* manager = shown ? shown->coins.get() : nullptr;
    if (!manager) return;
    std::vector<Collectible*> diamonds;
    world().FindObjectsOfType(diamonds);
    for (Collectible* diamond : diamonds) {
      const Ref<Collectible> source(*diamond);
      diamond->collected.AddListener(*this, [this, source] { Pay(source.get()); });
    }
    manager->CoinTargetReached().AddListener(*this, [this] {
      if (GameObject* who = runner.get()) PopUpOver(world(), popUp, *who);
    });
  }

 private:
  // In the wallet at once, so a level left while they fly loses none.
  void Pay(const Collectible* diamond) {
    WalletCounter* shown = counter.get();
    CoinManager* manager = shown ? shown->coins.get() : nullptr;
    if (!diamond || !manager) return;
    if (SettingsStore* store = world().Service<SettingsStore>())
      Wallet(*store, world().log()).Add(kCoinsPerDiamond);
    shown->Flying(kCoinsPerDiamond);
    manager->GenerateCoins(diamond->transform().position() + kUp * 1.1f, kCoinsPerDiamond);
  }
};

// Opens its checkpoint when the runner comes through; the active colour says every plate the
// runner set off with is still carried.
class CheckpointTrigger : public Component {
 public:
  Ref<Checkpoint> checkpoint;
  Template popUp;

 protected:
  void OnFirstFrame() override { stacks_ = Ref<StackManager>(world().FindObjectOfType<StackManager>()); }
  // The hands are filled while the level waits to begin: the count when play begins is the
  // one to keep.
  void OnTick() override {
    if (started_) return;
    const StackManager* stacks = stacks_.get();
    if (!stacks || LevelManager::Instance().state() != LevelState::Playing) return;
    platesAtStart_ = stacks->totalStackCount;
    started_ = true;
  }
  void OnTriggerContact(Collider& other) override {
    Checkpoint* gate = checkpoint.get();
    if (!gate || gate->state == Checkpoint::State::Passed || !other.gameObject().CompareTag("Player"))
      return;
    const StackManager* stacks = other.gameObject().GetComponentInParent<StackManager>();
    const bool everyPlateKept = stacks && stacks->totalStackCount >= platesAtStart_;
    gate->Open(everyPlateKept);
    PopUpOver(world(), popUp, other.gameObject());
  }

 private:
  Ref<StackManager> stacks_;
  bool started_ = false;
  int platesAtStart_ = 0;
};

// The stretch of track, in world z, that an object's meshes cover.
std::pair<float, float> Extent(GameObject& object) {
  const float z = object.transform().position().z;
  std::pair<float, float> covered{z, z};
  std::vector<MeshRenderer*> renderers;
  object.GetComponentsInChildren(renderers, true);
  for (const MeshRenderer* renderer : renderers) {
    if (!renderer->mesh) continue;
    const Bounds& b = renderer->mesh->bounds();
    const Mat4& placed = renderer->transform().localToWorld();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                       corner & 4 ? b.max.z : b.min.z};
      const float at = (placed * Vec4(local, 1)).z;
      covered.first = std::min(covered.first, at);
      covered.second = std::max(covered.second, at);
    }
  }
  return covered;
}

// Puts the checkpoints on the built track, in the middle of the free stretches nearest to
// even shares of the level: one, or two on a long level. A stretch is free when no gate,
// diamond, table, obstacle, ramp or piece of floor of the build reaches into it.
class CheckpointPlacer : public Component {
 public:
  Ref<Spawner> spawner;
  Template checkpoint;

 protected:
  void OnFirstFrame() override {
    const Spawner* built = spawner.get();
    GameObject* holder = built ? built->objectHolder.get() : nullptr;
    if (!holder || !checkpoint) return;
    const float length = built->levelEndPos;
    // The start, where the runner waits, and the finish count as taken.
    std::vector<std::pair<float, float>> taken{{-1e9f, kCheckpointClearance}, {length, 1e9f}};
    for (Transform* item : holder->transform().children()) taken.push_back(Extent(item->gameObject()));
    std::sort(taken.begin(), taken.end());

    std::vector<float> middles;
    float reach = taken.front().second;
    for (const auto& [from, to] : taken) {
      if (from - reach >= 2 * kCheckpointClearance) middles.push_back((from + reach) / 2);
      reach = std::max(reach, to);
    }
    const int count = length > kLongLevel ? 2 : 1;
    for (int k = 1; k <= count && !middles.empty(); ++k) {
      const float wanted = length * static_cast<float>(k) / static_cast<float>(count + 1);
      const auto nearest = std::min_element(middles.begin(), middles.end(), [&](float a, float b) {
        return std::abs(a - wanted) < std::abs(b - wanted);
      });
      world().Instantiate(checkpoint, {0, 0, *nearest}, Quat(1, 0, 0, 0));
      middles.erase(nearest);
    }
  }
};

// Throws confetti from both sides of the finish, once, when the level is won.
class WinConfetti : public Component {
 public:
  Ref<Spawner> spawner;

 protected:
  void OnFirstFrame() override {
    // The win is announced on entering the level end and again on the win itself.
    LevelManager::Instance().GameWonEvent().AddListener(*this, [this] {
      if (thrown_) return;
      thrown_ = true;
      const Spawner* built = spawner.get();
      const float z = built ? built->levelEndPos : transform().position().z;
      ConfettiManager& confetti = ConfettiManager::Instance();
      // From both edges of the finish, arcing over the runner towards the middle.
      for (float side : {-1.0f, 1.0f})
        confetti.ActivateConfetti({side * (kTrackHalfWidth - 0.5f), 0.3f, z + 1}, {-side, 0, -0.4f});
    });
  }

 private:
  bool thrown_ = false;
};

}  // namespace

Template PopUpTemplate() {
  return {"Pop-up", [](GameObject& root) {
            SpriteRenderer& picture = root.AddComponent<SpriteRenderer>();
            picture.billboard = true;
            picture.pixelsPerUnit = 80;
            FeedbackManager& feedback = root.AddComponent<FeedbackManager>();
            feedback.feedbackSprites = {"star_burst", "badge", "star"};
            root.AddComponent<PoolDestroyer>();
          }};
}

Template ConfettiTemplate() {
  struct Stream {
    Color a, b;
    float tilt;  // degrees the stream leans towards the throw's direction
  };
  constexpr Stream kStreams[] = {
      {{1.0f, 0.30f, 0.55f, 1}, {1.0f, 0.85f, 0.20f, 1}, 20},
      {{0.25f, 0.85f, 1.0f, 1}, {0.45f, 0.95f, 0.35f, 1}, 35},
      {{1.0f, 0.55f, 0.15f, 1}, {0.65f, 0.40f, 1.0f, 1}, 50},
  };
  return {"Confetti", [=](GameObject& root) {
            for (const Stream& s : kStreams) {
              GameObject& stream = Child(root, "Confetti Stream");
              stream.transform().SetLocalEuler({s.tilt, 0, 0});
              ParticleSystem& burst = stream.AddComponent<ParticleSystem>();
              burst.startColor = s.a;
              burst.startColorAlt = s.b;
              burst.startSizeMin = 0.2f;
              burst.startSizeMax = 0.38f;
              burst.startSpeedMin = 7;
              burst.startSpeedMax = 12;
              burst.startLifetimeMin = 2.2f;
              burst.startLifetimeMax = 3.2f;
              burst.spreadAngle = 22;
              burst.gravityModifier = 0.4f;
              burst.sizeOverLifetimeEnd = 0.7f;
              burst.burstCount = 60;
              burst.rateOverTime = 50;
              burst.duration = 0.9f;
              burst.maxParticles = 150;
            }
            root.AddComponent<ConfettiDensity>();  // fewer pieces for reduced motion
            root.world().Destroy(root, kConfettiSeconds);
          }};
}

Template CheckpointTemplate() {
  // Blocks of the engine's cube, which the runner's figure draws anyway: a checkpoint adds
  // instances, not draw calls.
  auto framePaint = Paint({0.95f, 0.95f, 0.98f, 1}, 0.5f);
  auto basePaint = Paint({0.55f, 0.60f, 0.72f, 1}, 0.5f);
  auto armPaint = Paint({1, 0.35f, 0.35f, 1}, 0.5f);
  auto stripePaint = Paint({0.98f, 0.98f, 1, 1}, 0.5f);
  constexpr float kPostHeight = 4.6f;  // world units
  const float reach = kPostX - 0.3f;   // an arm's length, world units
  return {"Checkpoint", [=](GameObject& root) {
            Checkpoint& checkpoint = root.AddComponent<Checkpoint>();
            checkpoint.baseMeshRenderer = Ref<MeshRenderer>(
                Block(root, "Base", {-kPostX - 0.3f, kPostHeight, -0.3f},
                      {kPostX + 0.3f, kPostHeight + 0.7f, 0.3f}, basePaint));
            for (float side : {-1.0f, 1.0f}) {
              Block(root, "Post", {side * kPostX - 0.2f, 0, -0.2f}, {side * kPostX + 0.2f, kPostHeight, 0.2f},
                    framePaint);
              // The right arm is turned to reach left; both swing up about their own z.
              GameObject& pivot = Child(root, "Flag", {side * kPostX, kArmHeight, 0});
              pivot.transform().SetLocalEuler({0, side > 0 ? 180.0f : 0.0f, 0});
              Flag& flag = pivot.AddComponent<Flag>();
              flag.flagMeshRenderer = Ref<MeshRenderer>(
                  Block(pivot, "Arm", {0, -0.12f, -0.12f}, {reach, 0.12f, 0.12f}, armPaint));
              for (float at : {0.25f, 0.6f})
                Block(pivot, "Stripe", {reach * at, -0.13f, -0.13f}, {reach * (at + 0.15f), 0.13f, 0.13f},
                      stripePaint);
              checkpoint.flags.push_back(Ref<Flag>(flag));
            }
            // A few steps ahead of the arch, so the arms are up as the runner passes.
            GameObject& gate = Child(root, "Trigger", {0, 1, -3});
            BoxCollider& volume = gate.AddComponent<BoxCollider>();
            volume.isTrigger = true;
            volume.size = {2 * kTrackHalfWidth, 2, 1};
            CheckpointTrigger& trigger = gate.AddComponent<CheckpointTrigger>();
            trigger.checkpoint = Ref<Checkpoint>(checkpoint);
            trigger.popUp = PopUpTemplate();
          }};
}

WalletCounter& BuildCoinCounter(World& world) {
  GameObject& root = world.CreateObject("Coin Canvas");
  root.AddComponent<UiRect>();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.scaleMode = CanvasScaleMode::Fit;
  canvas.sortingOrder = -1;  // under the level's panels

  // The counter, top left, clear of the level's settings gear at the top right and its label
  // and bar at the top centre: a coin and the number that have arrived.
  UiRect& counter = CreateUiRect(root.transform(), "Coin Counter", {0, 1}, {260, 110}, {160, -100});
  // A picture of a panel rather than a rounded flat one: it draws with the coins.
  Image& back = counter.gameObject().AddComponent<Image>();
  back.sprite = "rounded_panel";
  back.color = kInk.WithAlpha(0.55f);
  back.raycastTarget = false;
  UiRect& icon = CreateUiRect(counter.transform(), "Coin", {0, 0.5f}, {90, 90}, {58, 0});
  Image& coinPicture = icon.gameObject().AddComponent<Image>();
  coinPicture.sprite = "coin";
  coinPicture.color = {1, 1, 1, 1};
  coinPicture.raycastTarget = false;
  UiRect& number = CreateUiRect(counter.transform(), "Count", {0, 0.5f}, {150, 100}, {180, 0});
  Text& label = number.gameObject().AddComponent<Text>();
  // Built rather than assigned from a literal, which GCC 12 misreads as an overlapping copy.
  label.text = std::string(1, '0');
  label.fontSize = 66;
  label.bold = true;
  label.wrap = false;
  label.color = {1, 1, 1, 1};
  label.outlineWidth = 4;
  label.outlineColor = kInk;

  // Over the whole screen with its pivot at the bottom left, so a coin's local position is
  // its place on the screen in canvas units.
  GameObject& area = world.CreateObject("CoinManager", &root.transform());
  UiRect& rect = area.AddComponent<UiRect>();
  rect.Stretch();
  rect.pivot = {0, 0};
  CoinManager& coins = area.AddComponent<CoinManager>();
  coins.coinUIDestination = Ref<GameObject>(icon.gameObject());
  coins.coinTemplate = {"Coin", [](GameObject& coin) {
                          coin.AddComponent<Coin>();
                          UiRect& r = coin.AddComponent<UiRect>();
                          r.sizeDelta = {26, 26};
                          Image& picture = coin.AddComponent<Image>();
                          picture.sprite = "coin";
                          picture.raycastTarget = false;
                        }};
  // The counter draws over the coins that reach it.
  counter.transform().SetAsLastSibling();

  WalletCounter& shows = counter.gameObject().AddComponent<WalletCounter>();
  shows.coins = Ref<CoinManager>(coins);
  shows.label = Ref<Text>(label);
  shows.icon = Ref<UiRect>(icon);
  return shows;
}

WalletCounter& BuildCelebrations(World& world, Spawner& spawner, GameObject& runner) {
  WalletCounter& counter = BuildCoinCounter(world);
  GameObject& rewards = world.CreateObject("Rewards");
  DiamondCoins& diamonds = rewards.AddComponent<DiamondCoins>();
  diamonds.counter = Ref<WalletCounter>(counter);
  diamonds.runner = Ref<GameObject>(runner);
  diamonds.popUp = PopUpTemplate();

  CheckpointPlacer& checkpoints = rewards.AddComponent<CheckpointPlacer>();
  checkpoints.spawner = Ref<Spawner>(spawner);
  checkpoints.checkpoint = CheckpointTemplate();

  ConfettiManager& confetti = world.CreateObject("ConfettiManager").AddComponent<ConfettiManager>();
  confetti.confetti = ConfettiTemplate();
  rewards.AddComponent<WinConfetti>().spawner = Ref<Spawner>(spawner);
  return counter;
}

}  // namespace sr
