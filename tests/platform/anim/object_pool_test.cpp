/*
 * Exercises an object pool through the life of its instances: spawned from a template, despawned
 * into waiting, and spawned again as the same object. Identity is checked by comparing addresses,
 * and callback counters tell reuse from rebuilding. The remaining tests cover what can break that
 * cycle: parents, delays, outside destruction and scene loads. Destruction and delays need frames
 * to be stepped before their effect is checked.
 */
#include "platform/anim/object_pool.h"

#include <gtest/gtest.h>

#include "anim_world.h"

namespace sr {
namespace {

using testing::AnimWorld;

struct Counts {
  int created = 0, enabled = 0, disabled = 0, destroyed = 0;
};

// Counts the lifecycle callbacks of a pooled effect.
class Lifecycle : public Component {
 public:
  explicit Lifecycle(Counts& counts) : counts_(counts) {}

 protected:
  void OnCreate() override { ++counts_.created; }
  void OnEnable() override { ++counts_.enabled; }
  void OnDisable() override { ++counts_.disabled; }
  void OnDestroy() override { ++counts_.destroyed; }

 private:
  Counts& counts_;
};

// Hands its object back to the pool when it is destroyed.
class ReturnOnDestroy : public Component {
 protected:
  void OnDestroy() override {
    // Runs while the object is already being destroyed, so the pool gets a Despawn for something
    // it must not keep. The lookup may give null, in which case there is nothing to return to.
    if (ObjectPool* pool = world().Service<ObjectPool>()) pool->Despawn(gameObject());
  }
};

class Pool : public ::testing::Test {
 protected:
  Pool() : pool(w.world()) {
    // The builder runs for a new instance and not for a reused one. A second run on the same root
    // would add another "Sparkle" child, which the child count exposes.
    coin = {"Coin", [this](GameObject& root) {
              root.AddComponent<Lifecycle>(counts);
              w->CreateObject("Sparkle", &root.transform());
            }};
  }

  // Declared before the pool, which takes the world in its constructor and must be destroyed
  // first.
  AnimWorld w;
  ObjectPool pool;
  Counts counts;
  Template coin;
};

TEST_F(Pool, IsTheWorldsService) {
  EXPECT_EQ(w->Service<ObjectPool>(), &pool);
}

TEST_F(Pool, DespawnedInstanceComesBackRepositionedWithItsEnableCallbacks) {
  GameObject& first = pool.Spawn(coin, {1, 2, 3}, Quat(1, 0, 0, 0));
  EXPECT_TRUE(pool.IsSpawned(first));
  pool.Despawn(first);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_FALSE(pool.IsSpawned(first));
  EXPECT_EQ(pool.waitingCount("Coin"), 1u);
  EXPECT_EQ(counts.disabled, 1);

  const Quat turned = FromYaw(90);
  GameObject& again = pool.Spawn(coin, {-4, 0, 7}, turned);
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.activeInHierarchy());
  EXPECT_EQ(again.transform().position(), Vec3(-4, 0, 7));
  // Compared by component with a tolerance, since setting a rotation may change its last bits.
  EXPECT_LT(
      glm::length(glm::vec4(
          again.transform().rotation().x - turned.x, again.transform().rotation().y - turned.y,
          again.transform().rotation().z - turned.z, again.transform().rotation().w - turned.w)),
      1e-5f);
  // Created once but enabled twice, at the first spawn and again on reuse.
  EXPECT_EQ(counts.created, 1);
  EXPECT_EQ(counts.enabled, 2);
  EXPECT_EQ(pool.waitingCount("Coin"), 0u);
  EXPECT_EQ(again.transform().childCount(), 1) << "the instance is reused as it is, not rebuilt";
}

TEST_F(Pool, SpawnsUnderAParentAtTheWorldPlacement) {
  GameObject& parent = w->CreateObject("Panel");
  parent.transform().SetPosition({10, 0, 0});
  GameObject& a = pool.Spawn(coin, {11, 1, 0}, Quat(1, 0, 0, 0), &parent.transform());
  EXPECT_EQ(a.transform().parent(), &parent.transform());
  // The spawn position is in world space: 11 under a parent at 10 becomes a local 1.
  EXPECT_EQ(a.transform().localPosition(), Vec3(1, 1, 0));
  pool.Despawn(a);
  GameObject& b = pool.Spawn(coin, {12, 0, 0}, Quat(1, 0, 0, 0), &parent.transform());
  EXPECT_EQ(&b, &a);
  EXPECT_EQ(b.transform().parent(), &parent.transform());
  EXPECT_EQ(b.transform().localPosition(), Vec3(2, 0, 0));
}

TEST_F(Pool, DespawnedInstanceOutlivesItsFormerParent) {
  GameObject& parent = w->CreateObject("Panel");
  GameObject& a = pool.Spawn(coin, {0, 0, 0}, Quat(1, 0, 0, 0), &parent.transform());
  pool.Despawn(a);
  // Destroying a parent takes its children along, so the waiting instance survives only if
  // despawning moved it out from under the panel.
  w->Destroy(parent);
  w.Step();
  EXPECT_EQ(&pool.Spawn(coin, {0, 0, 0}, Quat(1, 0, 0, 0)), &a);
  EXPECT_EQ(counts.destroyed, 0);
}

TEST_F(Pool, EachTemplateGetsBackItsOwnInstances) {
  Template gem{"Gem", [](GameObject&) {}};
  GameObject& c = pool.Spawn(coin, {}, Quat(1, 0, 0, 0));
  pool.Despawn(c);
  // A coin is waiting at this point, and it must not be handed out for another template.
  GameObject& g = pool.Spawn(gem, {}, Quat(1, 0, 0, 0));
  EXPECT_NE(&g, &c);
  EXPECT_EQ(g.name(), "Gem");
  EXPECT_EQ(&pool.Spawn(coin, {}, Quat(1, 0, 0, 0)), &c);
}

TEST_F(Pool, DelayedDespawnWaitsItsTime) {
  GameObject& a = pool.Spawn(coin, {}, Quat(1, 0, 0, 0));
  pool.Despawn(a, 0.5f);
  w.Step(27);  // 0.45 s
  EXPECT_TRUE(a.activeSelf());
  // 31 frames come to about 0.52 s, just past the delay.
  w.Step(4);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(pool.waitingCount("Coin"), 1u);
}

TEST_F(Pool, DelayedDespawnFromAnEarlierLifeIsDropped) {
  GameObject& a = pool.Spawn(coin, {}, Quat(1, 0, 0, 0));
  pool.Despawn(a, 0.5f);
  // Ends this life early while the delayed call is still pending. The next spawn reuses the same
  // object, so the address alone cannot tell the two lives apart.
  pool.Despawn(a);
  EXPECT_EQ(&pool.Spawn(coin, {}, Quat(1, 0, 0, 0)), &a);
  // 0.75 s, well past the moment the old delay would have struck.
  w.Step(45);
  EXPECT_TRUE(a.activeSelf()) << "the new spawn is not cut short by the old delay";
}

TEST_F(Pool, ObjectNotFromThePoolIsDestroyedInstead) {
  GameObject& stray = w->CreateObject("Stray");
  pool.Despawn(stray);
  w.Step();
  EXPECT_EQ(w->FindObject("Stray"), nullptr);
  ASSERT_EQ(w.log().size(), 1u);
  EXPECT_EQ(w.log()[0],
            "warning: \"Stray\" was not made by the object pool, so it is destroyed instead.");
}

TEST_F(Pool, InstanceDestroyedElsewhereIsForgottenAndReplaced) {
  Template effect{"Effect", [](GameObject& root) { root.AddComponent<ReturnOnDestroy>(); }};
  GameObject& a = pool.Spawn(effect, {}, Quat(1, 0, 0, 0));
  // The Ref can be tested after the object is gone, where the plain reference would dangle.
  const Ref<GameObject> first(a);
  w->Destroy(a);
  w.Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(pool.waitingCount("Effect"), 0u);
  // The Despawn made from OnDestroy must neither put the dying object among the waiting ones nor
  // report it as a stray.
  EXPECT_TRUE(w.log().empty());
  GameObject& b = pool.Spawn(effect, {}, Quat(1, 0, 0, 0));
  EXPECT_TRUE(b.activeInHierarchy());
  EXPECT_TRUE(pool.IsSpawned(b));
}

TEST_F(Pool, SceneLoadForgetsThePooledObjects) {
  // One empty scene, so that index 0 can be loaded below.
  w->scenes().SetBuildList({[](World&) {}});
  GameObject& a = pool.Spawn(coin, {}, Quat(1, 0, 0, 0));
  pool.Despawn(a);
  w->LoadSceneNow(0);
  w.Step();
  EXPECT_EQ(pool.waitingCount("Coin"), 0u);
  GameObject& b = pool.Spawn(coin, {}, Quat(1, 0, 0, 0));
  EXPECT_TRUE(b.activeInHierarchy());
  // The second spawn had to build a new instance because the load discarded the waiting one.
  EXPECT_EQ(counts.created, 2);
}

}  // namespace
}  // namespace sr
