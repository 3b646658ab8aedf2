/*
 * Steps a small world frame by frame and checks when components get their callbacks, when objects
 * and the handles to them end, what searches find and how transforms combine. Many tests attach a
 * Recorder, which writes name, callback and frame number to a log, and compare that log with the
 * exact expected order. What is set up before the first step carries frame 0, and a frame lasts a
 * sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "platform/testing/test_world.h"
#include "recorder.h"

namespace sr {
namespace {

using testing::Recorder;
using Lines = std::vector<std::string>;

TEST(Lifecycle, CreationEnableThenFirstFrameBeforeFirstTick) {
  Lines log;  // outlives the world, whose end switches the recorders off
  TestWorld w;
  w->CreateObject("a").AddComponent<Recorder>(log);
  // Creating and enabling happen inside AddComponent, hence frame 0. The first-frame step is left
  // for the next frame, where it comes before the tick.
  EXPECT_EQ(log, (Lines{"r:create@0", "r:enable@0"}));
  w.Step();
  EXPECT_EQ(log, (Lines{"r:create@0", "r:enable@0", "r:first@1", "r:tick@1", "r:late@1"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
  Lines log;  // outlives the world, whose end switches the recorders off
  TestWorld w;
  GameObject& parent = w->CreateObject("parent");
  parent.SetActive(false);
  GameObject& child = w->CreateObject("child", &parent.transform());
  child.AddComponent<Recorder>(log);
  // These two frames move the frame counter on, so the 2 in the later lines proves that creation
  // waited for the activation and did not happen when the component was added.
  w.Step(2);
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  EXPECT_EQ(log, (Lines{"r:create@2", "r:enable@2"}));
  // Off and on again within one frame gives a disable and an enable but no second create, since
  // creation happens once in a component's life.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(log, (Lines{"r:create@2", "r:enable@2", "r:disable@2", "r:enable@2"}));
  w.Step();
  EXPECT_EQ(log.back(), "r:late@3");
  // The first-frame step was still owed when the object was switched off and on. It must run once
  // in frame 3, not once for each enable.
  EXPECT_EQ(std::count(log.begin(), log.end(), "r:first@3"), 1);
}

TEST(Lifecycle, ChildSwitchedOffStaysOffWhenParentComesBack) {
  Lines log;  // outlives the world, whose end switches the recorders off
  TestWorld w;
  GameObject& parent = w->CreateObject("parent");
  GameObject& child = w->CreateObject("child", &parent.transform());
  child.AddComponent<Recorder>(log);
  child.SetActive(false);
  // The child is already off by its own switch, so neither change of the parent reaches its
  // recorder and the log ends with the single disable.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(log, (Lines{"r:create@0", "r:enable@0", "r:disable@0"}));
}

TEST(Lifecycle, DisabledComponentGetsNoTicksButIsCreated) {
  Lines log;  // outlives the world, whose end switches the recorders off
  TestWorld w;
  // The batch holds the creation steps back until it ends, which leaves time to disable the
  // component first. Without it, AddComponent would log the enable at once.
  w->BeginCreationBatch();
  auto& r = w->CreateObject("a").AddComponent<Recorder>(log);
  r.SetEnabled(false);
  w->EndCreationBatch();
  w.Step();
  EXPECT_EQ(log, (Lines{"r:create@0"}));
  // Enabling takes effect immediately, so it is logged with frame 1, the last frame run. The
  // first-frame step and the ticks follow in frame 2.
  r.SetEnabled(true);
  w.Step();
  EXPECT_EQ(log, (Lines{"r:create@0", "r:enable@1", "r:first@2", "r:tick@2", "r:late@2"}));
}

TEST(Lifecycle, ComponentAddedDuringTickStartsNextFrame) {
  struct Spawner : Component {
    Lines* log;
    void OnTick() override {
      // Limits the spawning to frame 1, as a second recorder from frame 2 would add its own lines
      // to the log.
      if (world().time().frameCount() == 1) gameObject().AddComponent<Recorder>(*log, "new");
    }
  };
  Lines log;  // outlives the world, whose end switches the recorders off
  TestWorld w;
  w->CreateObject("a").AddComponent<Spawner>().log = &log;
  w.Step(2);
  // No tick of any kind before its first-frame step.
  EXPECT_EQ(log, (Lines{"new:create@1", "new:enable@1", "new:first@2", "new:tick@2", "new:late@2"}));
}

TEST(Lifecycle, EachTickReachesTheComponentsWithOneInCreationOrder) {
  struct Quiet : Component {};
  // Each of these local classes overrides a different set of ticks, or none, so the world must
  // sort components by what their class really handles.
  struct LateOnly : Component {
    Lines* log;
    void OnLateTick() override {
      log->push_back("late-only@" + std::to_string(world().time().frameCount()));
    }
  };
  // Its late tick comes from its base, which the world must still see.
  struct FrameAndInheritedLate : LateOnly {
    void OnTick() override {
      log->push_back("frame@" + std::to_string(world().time().frameCount()));
    }
  };
  Lines log;  // outlives the world, whose end switches the recorders off
  TestWorld w;
  w->CreateObject("a").AddComponent<Recorder>(log, "a");
  w->CreateObject("quiet").AddComponent<Quiet>();
  w->CreateObject("late").AddComponent<LateOnly>().log = &log;
  w->CreateObject("inherits").AddComponent<FrameAndInheritedLate>().log = &log;
  GameObject& d = w->CreateObject("d");
  d.AddComponent<Recorder>(log, "d");
  w.Step(2);
  // This destroy waits for the end of a frame, here frame 3, so frame 4 is the first one in which
  // "d" has no ticks at all. That is why two more frames run and just the last is compared.
  w->Destroy(d);
  // Added after the quiet ones have dropped out of the tick lists.
  w->CreateObject("e").AddComponent<Recorder>(log, "e");
  w.Step(2);
  // Cuts the log down to frame 4. The physics tick of "a" is the first line of that frame, because
  // physics ticks come before the others and "a" was created first.
  log.erase(log.begin(), std::find(log.begin(), log.end(), "a:physics@4"));
  // A phase finishes for all components before the next begins: physics, then tick, then late
  // tick. Within a phase creation order holds, so "e" is last each time. The two equal "late-only"
  // lines come from the objects "late" and "inherits".
  EXPECT_EQ(log, (Lines{"a:physics@4", "e:physics@4", "a:tick@4", "frame@4", "e:tick@4", "a:late@4",
                        "late-only@4", "late-only@4", "e:late@4"}));
}

TEST(Lifecycle, FirstFrameReachesClassesThatDefineOrInheritIt) {
  struct FirstOnly : Component {
    Lines* log;
    void OnFirstFrame() override {
      log->push_back(gameObject().name() + ":first@" + std::to_string(world().time().frameCount()));
    }
  };
  // Defines nothing itself, so its log line can come only from the override in its base.
  struct InheritsFirst : FirstOnly {};
  Lines log;
  TestWorld w;
  w->CreateObject("own").AddComponent<FirstOnly>().log = &log;
  w->CreateObject("inherited").AddComponent<InheritsFirst>().log = &log;
  // Two frames but one line per object: the step belongs to frame 1 and is not repeated in frame
  // 2.
  w.Step(2);
  EXPECT_EQ(log, (Lines{"own:first@1", "inherited:first@1"}));
}

TEST(Lifecycle, CreationBatchCompletesTheTreeBeforeAnyCreationStep) {
  struct ReadsSibling : Component {
    int seen = -1;
    int* value = nullptr;
    void OnCreate() override { seen = *value; }
  };
  TestWorld w;
  int value = 0;
  // The pointer is set after AddComponent returns, and the value later still. If creation ran
  // inside AddComponent, OnCreate would read through a null pointer; because Instantiate holds it
  // back until the whole template is built, it sees 42.
  Template tmpl{"thing", [&](GameObject& root) {
                  root.AddComponent<ReadsSibling>().value = &value;
                  value = 42;  // set after the component was added, as a template would
                }};
  GameObject& made = w->Instantiate(tmpl, {1, 2, 3}, Quat(1, 0, 0, 0));
  EXPECT_EQ(made.GetComponent<ReadsSibling>()->seen, 42);
  EXPECT_EQ(made.transform().position(), Vec3(1, 2, 3));
}

TEST(Destruction, EndOfFrameDestroyKeepsObjectUntilFrameEnds) {
  struct Destroyer : Component {
    Ref<GameObject> victim;
    bool sawAliveAfterDestroy = false;
    void OnTick() override {
      if (GameObject* v = victim.get()) {
        world().Destroy(*v);
        // The request only schedules the end of the object, so the handle must still be true
        // directly after the call. It turns false once the frame has ended.
        sawAliveAfterDestroy = static_cast<bool>(victim);
      }
    }
  };
  Lines log;  // outlives the world, whose end switches the recorders off
  TestWorld w;
  GameObject& victim = w->CreateObject("victim");
  victim.AddComponent<Recorder>(log, "v");
  auto& d = w->CreateObject("d").AddComponent<Destroyer>();
  d.victim = victim;
  w.Step();
  EXPECT_TRUE(d.sawAliveAfterDestroy);
  EXPECT_FALSE(d.victim);
  // Destroyed at the end of frame 1, after its late tick of that frame.
  EXPECT_EQ(log, (Lines{"v:create@0", "v:enable@0", "v:first@1", "v:tick@1", "v:late@1",
                        "v:disable@1", "v:destroy@1"}));
}

TEST(Destruction, ImmediateDestroyDuringTicksSkipsTheVictimAndEmptiesHandles) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void OnTick() override {
      // The killer was created before the victim, so its tick comes first and the victim is gone
      // before its own turn.
      if (GameObject* v = victim.get()) world().DestroyImmediate(*v);
    }
  };
  Lines log;  // outlives the world, whose end switches the recorders off
  TestWorld w;
  auto& killer = w->CreateObject("killer").AddComponent<Killer>();
  GameObject& parent = w->CreateObject("parent");
  GameObject& victim = w->CreateObject("victim", &parent.transform());
  victim.AddComponent<Recorder>(log, "v");
  GameObject& grandchild = w->CreateObject("grandchild", &victim.transform());
  Ref<GameObject> grandchildRef = grandchild;
  killer.victim = victim;
  w.Step();
  // The first-frame steps of all objects run before any tick, so the victim still has first@1. It
  // has no tick@1, and its disable and destroy follow within the same frame.
  EXPECT_EQ(log, (Lines{"v:create@0", "v:enable@0", "v:first@1", "v:disable@1", "v:destroy@1"}));
  // Destroying an object takes its subtree along and unhooks it from its parent. The grandchild's
  // handle empties although nobody named the grandchild.
  EXPECT_EQ(parent.transform().childCount(), 0);
  EXPECT_FALSE(grandchildRef);
  w.Step();
  // What remains is "killer" and "parent". This second frame also runs the killer with an empty
  // handle, where get() gives null.
  EXPECT_EQ(w->objectCount(), 2u);
}

TEST(Destruction, SelfDestroyInsideOwnTickIsSafe) {
  struct SelfDestroy : Component {
    void OnTick() override {
      world().DestroyImmediate(gameObject());
      // Asks again for an object already on its way out, through a component whose callback is
      // still running. The component's memory must last until the callback returns, and the second
      // request must change nothing.
      world().DestroyImmediate(gameObject());
    }
  };
  TestWorld w;
  w->CreateObject("a").AddComponent<SelfDestroy>();
  w.Step(2);
  EXPECT_EQ(w->objectCount(), 0u);
}

TEST(Destruction, DelayedDestroyHappensAfterTheDelay) {
  TestWorld w;
  GameObject& a = w->CreateObject("a");
  Ref<GameObject> ref = a;
  w->Destroy(a, 0.5f);
  // 0.5 s is 30 frames of a sixtieth. After 29 frames the object is still there, and the next one
  // ends it.
  w.Step(29);
  EXPECT_TRUE(ref);
  w.Step();
  EXPECT_FALSE(ref);
}

TEST(Destruction, DestroyingAComponentLeavesItsObject) {
  Lines log;  // outlives the world, whose end switches the recorders off
  TestWorld w;
  GameObject& a = w->CreateObject("a");
  auto& r = a.AddComponent<Recorder>(log);
  Ref<Component> ref = r;
  w->Destroy(r);
  w.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(log.back(), "r:destroy@1");
}

TEST(Search, ChildrenSearchCoversSelfFirstThenDepthFirstAndSkipsInactiveUnlessAsked) {
  struct Marker : Component {
    int id = 0;
  };
  TestWorld w;
  GameObject& root = w->CreateObject("root");
  GameObject& a = w->CreateObject("a", &root.transform());
  GameObject& a1 = w->CreateObject("a1", &a.transform());
  GameObject& b = w->CreateObject("b", &root.transform());
  a1.AddComponent<Marker>().id = 11;
  b.AddComponent<Marker>().id = 2;
  // The root has no marker yet. Going depth first, the search enters "a" and finds "a1" (11)
  // before it reaches "b" (2); a search level by level would have given 2.
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 11);
  root.AddComponent<Marker>().id = 1;
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 1);

  // Switching "a" off also makes "a1" inactive, so the plain search finds the markers of the root
  // and "b", and the one that includes inactive objects finds all three.
  a.SetActive(false);
  std::vector<Marker*> active, all;
  root.GetComponentsInChildren(active);
  root.GetComponentsInChildren(all, true);
  EXPECT_EQ(active.size(), 2u);
  EXPECT_EQ(all.size(), 3u);
  // The upward search starts at the object itself, and here it answers although "a1" is inactive.
  // "deep" has no marker, so its search climbs to "b".
  EXPECT_EQ(a1.GetComponentInParent<Marker>()->id, 11);
  GameObject& deep = w->CreateObject("deep", &b.transform());
  EXPECT_EQ(deep.GetComponentInParent<Marker>()->id, 2);
  EXPECT_EQ(w->FindObjectOfType<Marker>()->id, 1);
}

// A family as the engine's colliders make one: a head, a plain subclass, and a subclass that
// heads a family of its own.
struct Shape : Component {
  using FamilyHead = Shape;
  // kFamily is the bit of the family this class heads, and kFamilies is the set of bits of all the
  // families a member belongs to.
  static constexpr std::uint8_t kFamily = kColliderFamily;
  static constexpr std::uint8_t kFamilies = kColliderFamily;
};
// Inherits FamilyHead as Shape, so it is a member of the family without heading one.
struct Box : Shape {};
struct Walker : Shape {
  using FamilyHead = Walker;
  static constexpr std::uint8_t kFamily = kControllerFamily;
  // Keeps the base's bits and adds its own, so that a Walker is found both as a Shape and as a
  // Walker.
  static constexpr std::uint8_t kFamilies = Shape::kFamilies | kControllerFamily;
};
struct Loner : Component {};

TEST(Search, FamilyLookupsFindEveryMemberAndNothingElse) {
  TestWorld w;
  GameObject& object = w->CreateObject("object");
  Loner& loner = object.AddComponent<Loner>();
  Box& box = object.AddComponent<Box>();
  Walker& walker = object.AddComponent<Walker>();
  Shape& shape = object.AddComponent<Shape>();

  std::vector<Shape*> shapes;
  object.GetComponents(shapes);
  // The result follows the order in which the components were added, and the Loner, added first,
  // is left out.
  EXPECT_EQ(shapes, (std::vector<Shape*>{&box, &walker, &shape}));
  EXPECT_EQ(object.GetComponent<Box>(), &box);
  EXPECT_EQ(object.GetComponent<Walker>(), &walker);
  EXPECT_EQ(object.GetComponent<Loner>(), &loner);
  const Component& plain = loner;
  // The cast gives null for a component outside the family. The last of these three casts shows
  // that sharing the Shape family does not make a Box a Walker.
  EXPECT_EQ(ComponentAs<const Shape>(&plain), nullptr);
  EXPECT_EQ(ComponentAs<const Walker>(static_cast<const Component*>(&walker)), &walker);
  EXPECT_EQ(ComponentAs<Walker>(static_cast<Component*>(&box)), nullptr);

  GameObject& other = w->CreateObject("other");
  other.AddComponent<Loner>();
  EXPECT_EQ(other.GetComponent<Shape>(), nullptr);
}

TEST(Transforms, WorldAndLocalFollowParents) {
  TestWorld w;
  GameObject& parent = w->CreateObject("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalRotation(FromYaw(90));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = w->CreateObject("child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // The parent's yaw of 90 degrees turns the child's local +z into world +x, and its scale doubles
  // the length: (0,0,1) becomes (2,0,0), and adding the parent's (10,0,0) gives (12,0,0).
  const Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  child.transform().SetPosition({0, 5, 0});
  EXPECT_NEAR(child.transform().position().y, 5, 1e-4);
  // SetPosition takes a world position and works back to the local one: height 5 divided by the
  // parent's scale of 2 is 2.5.
  EXPECT_NEAR(child.transform().localPosition().y, 2.5f, 1e-4);
  // Reparenting keeps the world placement by default.
  child.transform().SetParent(nullptr);
  // Without a parent, local and world are the same, so the height is 5 again and the child takes
  // over the scale of 2 it used to get from its parent.
  EXPECT_NEAR(child.transform().localPosition().y, 5, 1e-4);
  EXPECT_NEAR(child.transform().localScale().x, 2, 1e-4);
  EXPECT_EQ(w->rootObjects().size(), 2u);
}

TEST(Transforms, MatrixFollowsEachLocalChangeAfterItWasRead) {
  TestWorld w;
  Transform& t = w->CreateObject("thing").transform();
  // Each call reads a transformed point before the next change is made. A matrix kept from an
  // earlier read and not renewed after a change would then give the old place.
  const auto expectPlaces = [&](Vec3 local, Vec3 world) {
    const Vec3 p = t.TransformPoint(local);
    EXPECT_NEAR(glm::length(p - world), 0, 1e-4) << p.x << " " << p.y << " " << p.z;
  };
  t.SetLocalPosition({1, 0, 0});
  expectPlaces({0, 0, 1}, {1, 0, 1});
  t.SetLocalRotation(FromYaw(90));
  // Scale acts first, then rotation, then position. Here (0,0,1) turns into (1,0,0) and moves by
  // (1,0,0) to (2,0,0).
  expectPlaces({0, 0, 1}, {2, 0, 0});
  t.SetLocalPosition({0, 3, 0});
  expectPlaces({0, 0, 1}, {1, 3, 0});
  t.SetLocalScale({2, 2, 2});
  // Scaled to (0,0,2), turned to (2,0,0) and moved by (0,3,0), which gives (2,3,0).
  expectPlaces({0, 0, 1}, {2, 3, 0});
  t.SetLocalPosition({0, 0, 0});
  expectPlaces({0, 0, 1}, {2, 0, 0});
}

TEST(Transforms, SiblingOrderCanBeChanged) {
  TestWorld w;
  GameObject& parent = w->CreateObject("parent");
  GameObject& a = w->CreateObject("a", &parent.transform());
  GameObject& b = w->CreateObject("b", &parent.transform());
  // "b" was second. Moving it to the front pushes "a" from index 0 to 1.
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(&parent.transform().GetChild(0), &b.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
}

TEST(Layers, TableNamesGapAtSix) {
  TestWorld w;
  GameObject& a = w->CreateObject("a");
  a.SetLayer("Gap");
  EXPECT_EQ(a.layer(), 6);
  // An unknown name leaves the layer as it was, instead of resetting it.
  a.SetLayer("NoSuchLayer");
  EXPECT_EQ(a.layer(), 6);
}

}  // namespace
}  // namespace sr
