/*
 * Checks the core services one at a time: random numbers, level events, scenes, singletons, the
 * trace, the log, pointer input and input scripts. The random and parsing tests work on a bare
 * object. The rest build a TestWorld, act on the world inside it through `w->` and read the
 * outcome from that world or from the trace and log lines kept by the TestWorld. Some effects are
 * queued or last a single frame, so those tests look before and after a Step.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/core/level_event.h"
#include "platform/core/scripted_input.h"
#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

TEST(Random, SameSeedSameNumbers) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, AForkLeavesItsSourceWhereItWasAndDrawsNumbersOfItsOwn) {
  Random source(7), untouched(7);
  Random fork = source.Fork(1);
  Random same = source.Fork(1);
  Random other = source.Fork(2);
  int alike = 0, likeOther = 0;
  for (int i = 0; i < 100; ++i) {
    const int drawn = fork.Range(0, 1000);
    EXPECT_EQ(drawn, same.Range(0, 1000)) << "a fork is a function of the source's state";
    // Draws are compared position by position. Independent streams over 1000 values would match
    // about 100 / 1000 = 0.1 times in this loop, so a limit of 5 leaves room for chance but not
    // for a shared stream.
    alike += drawn == source.Range(0, 1000) ? 1 : 0;
    likeOther += drawn == other.Range(0, 1000) ? 1 : 0;
  }
  EXPECT_LT(alike, 5) << "not the source's own numbers";
  EXPECT_LT(likeOther, 5) << "each purpose has a stream of its own";
  Random replay(7);
  replay.Fork(3);
  EXPECT_EQ(replay.Range(0, 1000), untouched.Range(0, 1000)) << "forking draws nothing";
}

struct IntRange {
  int min, max;
};
class RandomIntRanges : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRanges, IncludeTheLowerAndExcludeTheUpperBound) {
  const auto [min, max] = GetParam();
  Random random(3);
  std::set<int> seen;
  // The widest range below has 10 values, so 2000 draws miss none of them in practice, and the
  // fixed seed makes the outcome repeat.
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(min, max);
    ASSERT_GE(v, min);
    ASSERT_LT(v, max);
    seen.insert(v);
  }
  // With both bounds already asserted, a full count means every value came up: [-3, 3) must give
  // the six values -3 to 2.
  EXPECT_EQ(static_cast<int>(seen.size()), max - min) << "[" << min << ", " << max << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RandomIntRanges,
    ::testing::ValuesIn(std::vector<IntRange>{{0, 2}, {5, 15}, {2, 6}, {0, 3}, {-3, 3}, {1, 7}}),
    [](const auto& info) { return CaseName("from", info.param.min, "to", info.param.max); });

TEST(Random, EmptyIntRangeGivesItsLowerBound) {
  Random random(1);
  EXPECT_EQ(random.Range(4, 4), 4);
  // Bounds the wrong way round count as empty too, and the result is the first argument, not the
  // smaller one.
  EXPECT_EQ(random.Range(4, 2), 4);
}

TEST(Random, FloatRangesStayInsideBothBoundsAndUnitCircleInside) {
  Random random(5);
  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = random.Range(0.0f, 7.5f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 7.5f);
    const float u = random.Value();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
    ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f);
  }
  // Staying in bounds is not enough: evenly spread draws would put about 100 of the 100000 below
  // 0.001 and as many above 0.999, so both ends must be reached.
  EXPECT_LT(lo, 1e-3f);
  EXPECT_GT(hi, 1 - 1e-3f);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(LevelEvents, ListenersRunInSubscriptionOrderAndDestroyedOnesAreSkipped) {
  TestWorld w;
  LevelEvent event;
  std::vector<std::string> calls;
  GameObject& a = w->CreateObject("a");
  GameObject& b = w->CreateObject("b");
  event.AddListener(a, [&] { calls.push_back("a"); });
  // Enough new listeners while it runs that the list must grow under the running one.
  constexpr int kLate = 100;
  // This listener subscribes 100 more each time it runs. A Raise must call only those subscribed
  // when it began, so the first gives a, b and the second gives b and the 100 from the first, not
  // the 100 added meanwhile.
  event.AddListener(b, [&] {
    calls.push_back("b");
    for (int i = 0; i < kLate; ++i) event.AddListener(b, [&] { calls.push_back("late"); });
  });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  w->DestroyImmediate(a);
  calls.clear();
  event.Raise();
  std::vector<std::string> expected{"b"};
  expected.insert(expected.end(), kLate, "late");
  EXPECT_EQ(calls, expected);
}

TEST(Scenes, LoadTakesEffectAtTheEndOfTheFrameAndKeptObjectsSurvive) {
  TestWorld w;
  int builds = 0;
  w->scenes().SetBuildList({
      [&](World& world) { world.CreateObject("start"); },
      [&](World& world) {
        ++builds;
        world.CreateObject("level");
      },
  });
  w->LoadSceneNow(0);
  GameObject* kept = w->FindObject("start");
  w->KeepAcrossLoads(*kept);
  GameObject& temporary = w->CreateObject("temporary");
  Ref<GameObject> temporaryRef = temporary;

  w->scenes().Load(1);
  // Load has only queued the change: the old scene is still active and its objects alive until the
  // frame ends.
  EXPECT_EQ(w->scenes().activeIndex(), 0);
  EXPECT_TRUE(temporaryRef);
  w.Step();
  EXPECT_EQ(w->scenes().activeIndex(), 1);
  EXPECT_FALSE(temporaryRef);
  EXPECT_NE(w->FindObject("start"), nullptr);
  EXPECT_NE(w->FindObject("level"), nullptr);
  // Loading the active scene again rebuilds it: the old "level" goes and a new one comes, so with
  // the kept "start" there are two objects, not three.
  w->scenes().Load(1);
  w.Step();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(w->objectCount(), 2u);
  EXPECT_EQ(w.TraceOf("scene_load").size(), 3u);
  w->scenes().Load(5);  // not in the build list
  EXPECT_FALSE(w->scenes().loadPending());
}

// Records, as it goes, the markers a search still finds, inactive ones included.
struct LeavingMarker : Component {
  // OnDestroy writes through this without a check, so it has to be set right after the component
  // is added.
  std::vector<std::string>* log = nullptr;
  void OnDestroy() override {
    std::vector<LeavingMarker*> found;
    world().FindObjectsOfType(found, true);
    std::string line = gameObject().name() + ":";
    for (LeavingMarker* marker : found) line += " " + marker->gameObject().name();
    log->push_back(line);
  }
};

TEST(Scenes, RootsLeaveInSceneOrderAndSearchesFindOnlyTheOnesStillThere) {
  std::vector<std::string> log;  // outlives the world, whose end retires "kept" too
  TestWorld w;
  w->scenes().SetBuildList({
      [&](World& world) {
        for (const char* name : {"kept", "a", "b", "c"})
          world.CreateObject(name).AddComponent<LeavingMarker>().log = &log;
      },
      [&](World& world) { world.CreateObject("next"); },
  });
  w->LoadSceneNow(0);
  w->KeepAcrossLoads(*w->FindObject("kept"));
  w->LoadSceneNow(1);
  // Each line lists what was left when that object went. A leaving root no longer finds itself but
  // still finds those after it, so roots go one by one; "kept", though first in order, stays.
  EXPECT_EQ(log, (std::vector<std::string>{"a: kept b c", "b: kept c", "c: kept"}));
  std::vector<std::string> roots;
  for (const GameObject* root : w->rootObjects()) roots.push_back(root->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"kept", "next"}));
}

struct Solo : Component {
  bool first = false;
  void OnCreate() override { first = Singleton<Solo>::Claim(*this); }
};

TEST(Singletons, InstanceCreatesANamedObjectOnceAndLaterOnesAreNotLive) {
  TestWorld w;
  Solo& made = Singleton<Solo>::Get("Solo");
  EXPECT_EQ(made.gameObject().name(), "Solo");
  EXPECT_TRUE(made.first);
  EXPECT_EQ(&Singleton<Solo>::Get("Solo"), &made);
  Solo& second = w->CreateObject("other").AddComponent<Solo>();
  EXPECT_FALSE(second.first);
  w->DestroyImmediate(made.gameObject());
  // `second` still exists, but its claim was refused and it does not move up when the holder goes.
  EXPECT_EQ(Singleton<Solo>::Live(), nullptr);
}

TEST(Trace, LinesAreJsonWithFrameTimeAndEvent) {
  TestWorld w;
  w.Step(3);
  w->trace().Emit("contact", {{"tag", "Multiplier"}, {"object", "Gate \"1\""}, {"x", 0.5}});
  ASSERT_EQ(w.traceLines().size(), 1u);
  // The whole line is compared, so field order, escaped quotes and number format all count. The
  // time equals three frames of 16'666'667 ns: 50'000'001 ns.
  EXPECT_EQ(w.traceLines()[0],
            R"({"frame":3,"time":0.050000001,"event":"contact","tag":"Multiplier","object":"Gate \"1\"","x":0.5})");
}

TEST(Trace, AListOfNamesIsAJsonArray) {
  TestWorld w;
  const std::vector<std::string> names{"barrier_left", "gap \"1\""};
  w->trace().Emit("level_start", {{"course", names}, {"none", std::span<const std::string>()}});
  ASSERT_EQ(w.traceLines().size(), 1u);
  EXPECT_NE(w.traceLines()[0].find(R"("course":["barrier_left","gap \"1\""],"none":[])"),
            std::string::npos)
      << w.traceLines()[0];
}

TEST(Log, DebugLinesGoToTraceAndCapture) {
  TestWorld w;
  w->log().Debug("Tables: 2Total: 9");
  EXPECT_EQ(w.logLines(), (std::vector<std::string>{"Tables: 2Total: 9"}));
  EXPECT_EQ(w.TraceOf("log").size(), 1u);
}

TEST(Input, DragAxisIsResolutionIndependent) {
  for (float width : {540.0f, 1080.0f}) {
    TestWorld w;
    w->input().SetScreenSize({width, width * 16 / 9});
    w.pointer().Down({width / 2, 100});
    w.Step();
    w.pointer().Move({width / 2 + width / 4, 100});
    w.Step();
    EXPECT_FLOAT_EQ(w->input().Axis("Mouse X"), Input::kDragAxisPerScreenWidth / 4) << width;
    EXPECT_TRUE(w->input().PointerHeld());
    w.Step();
    // The axis holds one frame's movement, so a frame without a move reads 0 even with the pointer
    // still down.
    EXPECT_EQ(w->input().Axis("Mouse X"), 0);
  }
}

TEST(Input, DownAndUpLastOneFrame) {
  TestWorld w;
  // The press and the release fall in the same frame, so both edges show while the pointer is not
  // held at its end.
  w.Tap();
  w.Step();
  EXPECT_TRUE(w->input().PointerWentDown());
  EXPECT_TRUE(w->input().PointerWentUp());
  EXPECT_FALSE(w->input().PointerHeld());
  w.Step();
  EXPECT_FALSE(w->input().PointerWentDown());
  EXPECT_FALSE(w->input().PointerWentUp());
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

TEST(ScriptedInput, ReplaysEventsOnTheirFrames) {
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse(R"({"frame": 2, "pointer": "down", "x": 100, "y": 50}
{"frame": 3, "pointer": "move", "x": 154, "y": 50}

{"frame": 3, "pointer": "up", "x": 154, "y": 50})",
                           "taps.jsonl", error))
      << error;
  TestWorld w;
  w->AddInputSource(script);
  w.Step();
  EXPECT_FALSE(w->input().PointerHeld());
  w.Step();
  EXPECT_TRUE(w->input().PointerWentDown());
  w.Step();
  // Move and release share this frame, and the release must not drop the drag that came with it.
  EXPECT_TRUE(w->input().PointerWentUp());
  EXPECT_FLOAT_EQ(w->input().Axis("Mouse X"), 1.0f);  // 54 px of a 540 px screen
}

// The longest line is looked at before it is read: one at the limit reads, padding and all.
TEST(ScriptedInput, ALineAsLongAsTheLimitReads) {
  const std::string event = R"({"frame": 2, "pointer": "down", "x": 100, "y": 50})";
  ScriptedInput script;
  std::string error;
  EXPECT_TRUE(script.Parse(event + std::string(4096 - event.size(), ' '), "long.jsonl", error))
      << error;
  EXPECT_EQ(script.size(), 1u);
}

struct BadLine {
  std::string text;
  std::string expected;
};
class ScriptedInputErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptedInputErrors, NameTheFileAndTheLine) {
  ScriptedInput script;
  std::string error;
  EXPECT_FALSE(script.Parse(GetParam().text, "in.jsonl", error));
  // Searching backwards from position 0 can match only at the start, so `expected` is a prefix and
  // the wording after it is free.
  EXPECT_EQ(error.rfind(GetParam().expected, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptedInputErrors,
    ::testing::ValuesIn(std::vector<BadLine>{
        {"{\"frame\": 1, \"pointer\": \"down\", \"x\": 1, \"y\": 1}\nnot json",
         "in.jsonl:2: not a JSON"},
        {"{\"frame\": 0, \"pointer\": \"down\", \"x\": 1, \"y\": 1}", "in.jsonl:1: \"frame\""},
        {"{\"frame\": 1, \"pointer\": \"tap\", \"x\": 1, \"y\": 1}", "in.jsonl:1: \"pointer\""},
        {"{\"frame\": 1, \"pointer\": \"up\", \"x\": \"a\", \"y\": 1}", "in.jsonl:1: \"x\""},
        {"[1, 2]", "in.jsonl:1: not a JSON object"},
        {R"({"frame": 1, "frame": 9, "pointer": "down", "x": 1, "y": 1})",
         "in.jsonl:1: holds the key \"frame\" twice"},
        {R"({"frame": 1, "pointer": "down", "x": 1, "y": 1, "button": 2})",
         "in.jsonl:1: the field \"button\" is not one of"},
        {std::string(R"({"frame": 1, "pointer": "down", "x": 1, "y": 1})") + '\0' + "garbage",
         "in.jsonl:1: holds a NUL byte"},
        {R"({"frame": 1, "pointer": "down", "x": [1], "y": 1})",
         "in.jsonl:1: nests lists and objects deeper than 1"},
        {"\n" + std::string(4097, 'x'), "in.jsonl:2: the line is longer than 4096 bytes"},
    }),
    [](const auto& info) { return CaseName(info.param.expected); });

}  // namespace
}  // namespace sr
