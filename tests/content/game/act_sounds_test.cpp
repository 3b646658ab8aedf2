/*
 * Drives the real runner into one level piece at a time in a stepped test world, then judges the
 * sounds by reading the world's trace, not by listening. The fixture builds the level and sound
 * manager, and its helpers move the runner, let time pass and count trace lines. A test places its
 * pieces first, then starts play, then touches them, so that the starting plates are dealt before
 * anything is met. The parameterised cases cover one effect per piece, and the single tests cover
 * a repeated win, the spacing of pops and the sound setting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/game/runner.h"
#include "content/level/track_templates.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

std::unique_ptr<AudioClip> Clip(const char* name) {
  return std::make_unique<AudioClip>(name, std::vector<std::int16_t>(800, 1000), 1, 8000);
}

// A level in play on a bare floor: the real runner, the sound manager with a clip for every
// effect, and whatever piece a case puts in the runner's way.
class ActSoundsTest : public ::testing::Test {
 protected:
  // The ground box is 1 high and centred at y -0.5, so its top lies at y 0. It runs from z -100 to
  // 100, which holds the pieces at 20 to 60 and the spot at -30 where the runner steps aside.
  ActSoundsTest() {
    tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    level = &tw->CreateObject("LevelManager").AddComponent<LevelManager>();
    GameObject& ground = tw->CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {20, 1, 200};
    GameObject& object = tw->CreateObject("SoundManager");
    SoundManager& sound = object.AddComponent<SoundManager>();
    sound.audioSource = tw->CreateObject("Effects", &object.transform()).AddComponent<AudioSource>();
    sound.background = tw->CreateObject("Music", &object.transform()).AddComponent<AudioSource>();
    for (auto [slot, clip] : {std::pair{&sound.win, win.get()}, {&sound.pop, pop.get()},
                              {&sound.kill, kill.get()}, {&sound.capture, capture.get()},
                              {&sound.captureFail, captureFail.get()}})
      *slot = clip;
    runner = &BuildRunner(tw.world());
  }

  // Starts play once the hands hold their plates.
  void Play() {
    tw.Step(2);
    level->state = LevelState::Playing;
    tw.Step(3);
  }

  // Puts the runner on the first trigger of `tag` under `piece`, and lets a second go by.
  void Touch(GameObject& piece, const char* tag) {
    // The box's centre is local to its object, so it is turned into a world point first. Only x
    // and z are taken from it, and the runner is put at y 0. With no box of that tag the test
    // fails, but it runs on.
    std::vector<BoxCollider*> boxes;
    piece.GetComponentsInChildren(boxes);
    for (BoxCollider* box : boxes) {
      if (!box->gameObject().CompareTag(tag)) continue;
      const Vec3 centre = box->transform().TransformPoint(box->center);
      runner->GetComponent<Rigidbody>()->MovePosition({centre.x, 0, centre.z});
      tw.StepSeconds(1);
      return;
    }
    ADD_FAILURE() << "no " << tag << " under " << piece.name();
  }
  // Pieces stand at z 20 or beyond, so z -30 takes the runner clear of them and the next Touch is
  // a fresh meeting.
  void StepAside() {
    runner->GetComponent<Rigidbody>()->MovePosition({0, 0, -30});
    tw.StepSeconds(0.5);
  }

  // The closing quote is part of the search, so counting "capture" does not also count
  // "capture_fail".
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const std::string& line : tw.TraceOf("sound"))
      if (line.find("\"clip\":\"" + clip + "\"") != std::string::npos) ++n;
    return n;
  }

  // Members are destroyed in reverse order, so the clips and the tuning, declared before the
  // world, outlive the objects in it that point to them.
  std::unique_ptr<AudioClip> win = Clip("win"), pop = Clip("pop"), kill = Clip("kill"),
                             capture = Clip("capture"), captureFail = Clip("capture_fail");
  GameSettings tuning;
  TestWorld tw;
  LevelManager* level = nullptr;
  GameObject* runner = nullptr;
};

struct Piece {
  const char* name;
  Template (*make)();
  const char* tag;
  const char* clip;  // the one effect it sounds
};

std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << p.name;
}

// The base is already a test fixture, so only the parameter interface is added; plain TEST_F cases
// go on using the base.
class PieceSoundTest : public ActSoundsTest, public ::testing::WithParamInterface<Piece> {};

// Each piece sounds its own effect once, on the touch that uses it, and none of the others;
// meeting it again, used, is quiet.
TEST_P(PieceSoundTest, SoundsOnceWhenUsed) {
  const Piece& p = GetParam();
  GameObject& piece = tw->Instantiate(p.make(), {0, 0, 20}, Quat(1, 0, 0, 0));
  Play();
  Touch(piece, p.tag);
  StepAside();
  Touch(piece, p.tag);
  // The pop clip is left out because a gate that gives plates sounds it as they arrive, besides
  // its own effect.
  for (const char* clip : {"capture", "capture_fail", "kill", "win"})
    EXPECT_EQ(Plays(clip), std::string(clip) == p.clip ? 1 : 0) << clip;
}

// An adder's sign decides its effect: 6 expects "capture", -3 expects "capture_fail".
const Piece kPieces[] = {
    {"GateThatGives", [] { return GateTemplate({}, Gate::Type::Adder, 6); }, "Multiplier",
     "capture"},
    {"MultiplierGate", [] { return GateTemplate({}, Gate::Type::Multiplier, 2); }, "Multiplier",
     "capture"},
    {"GateThatTakes", [] { return GateTemplate({}, Gate::Type::Adder, -3); }, "Multiplier",
     "capture_fail"},
    {"DividerGate", [] { return GateTemplate({}, Gate::Type::Divider, 2); }, "Multiplier",
     "capture_fail"},
    {"BarTable", [] { return BarTableTemplate(-2); }, "Bar", "capture_fail"},
    {"Obstacle", [] { return ObstacleTemplate(3); }, "Obstacle", "kill"},
    {"ObstacleThatTakesTheHand", [] { return ObstacleTemplate(30); }, "Obstacle", "kill"},
    {"Finish", [] { return LevelEndTemplate(); }, "LevelEnd", "win"},
};

INSTANTIATE_TEST_SUITE_P(Pieces, PieceSoundTest, ::testing::ValuesIn(kPieces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActSoundsTest, TheFinishSparklesOnceThoughTheLevelIsWonTwice) {
  GameObject& finish = tw->Instantiate(LevelEndTemplate(), {0, 0, 20}, Quat(1, 0, 0, 0));
  Play();
  Touch(finish, "LevelEnd");
  // The touch has already won the level; this second win comes straight from the level manager,
  // without a new contact.
  level->WinGame();
  tw.Step();
  EXPECT_EQ(Plays("win"), 1);
}

// A big gift arrives a plate a frame: its pops keep to the limit, spaced evenly, and the
// plates dealt before play make none.
TEST_F(ActSoundsTest, AStreamOfPlatesPopsAtMostTwelveTimesASecond) {
  GameObject& gate = tw->Instantiate(GateTemplate({}, Gate::Type::Adder, 60), {0, 0, 20},
                                     Quat(1, 0, 0, 0));
  // Play is not used here, because the count has to be read after the plates are dealt and before
  // the state changes.
  tw.Step(2);
  EXPECT_EQ(Plays("pop"), 0) << "the starting plates";
  level->state = LevelState::Playing;
  tw.Step(3);
  Touch(gate, "Multiplier");  // 60 plates from 0.5 s on, one a frame: a whole second of them
  tw.StepSeconds(1);
  std::vector<double> times;
  for (const std::string& line : tw.TraceOf("sound")) {
    if (line.find("\"clip\":\"pop\"") == std::string::npos) continue;
    // The 7 skips the length of the key with its quotes and colon, and stod stops at the first
    // character after the number.
    const std::size_t at = line.find("\"time\":") + 7;
    times.push_back(std::stod(line.substr(at)));
  }
  // Pops a twelfth of a second apart over one second make 12, or 13 when both ends count; 11
  // leaves room for one fewer.
  ASSERT_GE(times.size(), 11u) << "a second of plates pops on and on";
  EXPECT_LE(times.size(), 13u);
  for (std::size_t i = 1; i < times.size(); ++i)
    EXPECT_GE(times[i] - times[i - 1], 1 / 12.0 - 1e-6) << "pop " << i;
}

TEST_F(ActSoundsTest, SoundOffSilencesEveryAct) {
  tw.store().SetInt("Sound", 0);
  GameObject& gate = tw->Instantiate(GateTemplate({}, Gate::Type::Adder, 20), {0, 0, 20},
                                     Quat(1, 0, 0, 0));
  GameObject& obstacle = tw->Instantiate(ObstacleTemplate(2), {0, 0, 40}, Quat(1, 0, 0, 0));
  GameObject& finish = tw->Instantiate(LevelEndTemplate(), {0, 0, 60}, Quat(1, 0, 0, 0));
  Play();
  Touch(gate, "Multiplier");
  Touch(obstacle, "Obstacle");
  Touch(finish, "LevelEnd");
  // The search text has no closing quote, so it matches every op that begins with "play".
  for (const std::string& line : tw.TraceOf("sound"))
    EXPECT_EQ(line.find("\"op\":\"play"), std::string::npos) << line;
  // The loop above also passes on an empty trace, so this checks that the run did record contacts.
  EXPECT_FALSE(tw.TraceOf("contact").empty());
}

}  // namespace
}  // namespace sr
