#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/game/game_content.h"
#include "content/level/track_look.h"
#include "content/level/track_templates.h"
#include "game/effects/camera_follow.h"
#include "game/level/gate.h"
#include "game/level/gate_label.h"
#include "game/level/spawner.h"
#include "game_start.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/testing/shared_ui_assets.h"
#include "platform/testing/test_world.h"
#include "platform/ui/font.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_system.h"

namespace sr {
namespace {

struct Amount {
  const char* text;
  GateType type;
  int modifier;
};

// The widest amount of each kind: a gain stands out by the edge, the others reach over the
// centre line.
constexpr Amount kAmounts[] = {{"+100", GateType::Adder, 100},
                               {"-100", GateType::Adder, -100},
                               {"x3", GateType::Multiplier, 3},
                               {"\u00f72", GateType::Divider, 2}};
// The tallest piles a generated gate shows, one of each width.
constexpr Amount kNeighbours[] = {{"+21", GateType::Adder, 21}, {"-21", GateType::Adder, -21}};

// A world-aligned box, in world units from its gate's root.
struct Box {
  Vec3 min{1e9f}, max{-1e9f};
  void Add(Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

// A gate as the level's template builds it, measured from its root: the ink of its amount,
// upright on the plane z = `amountZ`, and the box of every opaque thing on it.
struct MeasuredGate {
  std::string name;
  float side = 0;  // x of its root
  std::array<Vec3, 4> amount{};
  float amountZ = 0;
  struct Part {
    std::string name;
    Box box;
    bool frame;  // a post or the beam of the gate itself
  };
  std::vector<Part> parts;
};

// What a box covers on the screen.
struct ScreenBox {
  Vec2 min{1e9f}, max{-1e9f};
  bool empty() const { return min.x > max.x; }
  bool Overlaps(const ScreenBox& o) const {
    return !empty() && !o.empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y &&
           o.min.y < max.y;
  }
};

struct ScreenSize {
  int width, height;
};

void PrintTo(const ScreenSize& s, std::ostream* out) {
  *out << s.width << "x" << s.height;
}

// The camera of the level, settled behind a runner on the centre line whose hands carry as
// many plates as widen its view by `growth`.
struct Pose {
  float growth;
  Vec3 offset;  // from the runner
  Quat rotation;
};

// The game as it runs, its camera and its gate template, with gates of every width, side and
// widest amount built aside from the level's own track.
class GateAmountView : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    testing::StartTheGame(content, tw);
    if (HasFatalFailure()) return;
    spawner = tw->FindObjectOfType<Spawner>();
    camera = Camera::main();
    ASSERT_TRUE(spawner && camera);
  }

  MeasuredGate Build(float side, const Amount& amount) {
    far += 100;
    const ItemData item{{side, 0, far},  side > 0 ? 0.0f : 180.0f, kGateIndex,
                        amount.modifier, amount.modifier,          amount.type};
    GameObject& root =
        tw->Instantiate(spawner->spawnObjects[kGateIndex], item.pos, Quat(1, 0, 0, 0));
    root.GetComponent<Gate>()->Setup(item);
    tw.Step();
    MeasuredGate gate;
    gate.name = std::string(amount.text) + (side > 0 ? " on the right" : " on the left");
    gate.side = side;
    const Vec3 origin = root.transform().position();

    TextMesh* label = root.GetComponentInChildren<TextMesh>();
    EXPECT_EQ(label->text, amount.text);
    Font& font = *testing::SharedUiAssets()->font(false);
    std::vector<GlyphQuad> quads;
    LayoutWorldText(*label, font, quads);
    // Each letter's quad carries the distance field's padding around the ink.
    const float pad =
        label->characterSize / font.LineHeight(1) * GlyphAtlas::kPadding / GlyphAtlas::kBasePixels;
    Vec2 lo{1e9f}, hi{-1e9f};
    for (const GlyphQuad& q : quads) {
      lo = glm::min(lo, q.min + pad);
      hi = glm::max(hi, q.max - pad);
    }
    const Mat4 toWorld = label->transform().localToWorld();
    const Vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) gate.amount[i] = Vec3(toWorld * Vec4(corners[i], 0, 1)) - origin;
    gate.amountZ = gate.amount[0].z;

    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
      if (!r->mesh || !r->sharedMaterial() || r->sharedMaterial()->SurfaceColor().a < 1) continue;
      const Mat4 placed = r->transform().localToWorld();
      const auto add = [&](const Bounds& b, const Mat4& m) {
        Box box;
        for (int i = 0; i < 8; ++i)
          box.Add(Vec3(m * Vec4(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                i & 4 ? b.max.z : b.min.z, 1)) -
                  origin);
        gate.parts.push_back({r->gameObject().name(), box, r->gameObject().name() == "Frame"});
      };
      // A prop of several shapes is measured shape by shape: its frame's posts are apart.
      if (r->mesh->shapes().empty()) add(r->mesh->bounds(), placed);
      for (const Mesh::PlacedShape& shape : r->mesh->shapes())
        add(shape.shape->bounds(), placed * shape.placement);
    }
    return gate;
  }

  std::vector<Pose> SettledPoses() {
    CameraFollow* rig = camera->gameObject().GetComponent<CameraFollow>();
    GameObject& runner = *rig->player;
    runner.SetActive(false);  // its stack manager would reshape the offset to its own plates
    std::vector<Pose> poses;
    for (float growth : {0.0f, 5.0f, 10.0f}) {
      rig->offset = rig->initialOffset + Vec3(0, growth, -growth);
      tw.StepSeconds(1.5);
      poses.push_back({growth, camera->transform().position() - runner.transform().position(),
                       camera->transform().rotation()});
    }
    return poses;
  }

  GameContent content;
  TestWorld tw;
  UiSystem ui{tw.world(), testing::SharedUiAssets()};
  Spawner* spawner = nullptr;
  Camera* camera = nullptr;
  float far = 5000;  // gates are measured well away from the level's own
};

// From the runner's lane and the camera's settled place, all the way in from where an amount
// shows: no figure, table, pile, chair or guest of the gate itself or of any gate before it
// (on either side, up to 40 units nearer) lies in front of the amount's letters on the screen.
TEST_P(GateAmountView, NothingOnTheGatesCoversAnAmountOnTheApproach) {
  const ScreenSize size = GetParam();
  std::vector<MeasuredGate> amounts, nearer;
  for (float side : {kGateSideOffset, -kGateSideOffset}) {
    for (const Amount& a : kAmounts) amounts.push_back(Build(side, a));
    for (const Amount& a : kNeighbours) nearer.push_back(Build(side, a));
  }
  const std::vector<Pose> poses = SettledPoses();
  tw.renderer().screen().SetSize(size.width, size.height);
  const Vec2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};

  constexpr float kStep = 1.25f;
  constexpr int kPlaces = 90;  // the gate from the runner to 111 ahead of it
  constexpr int kReach = 32;   // 40 units
  std::set<std::string> reported;
  for (const Pose& pose : poses)
    for (float lane : {-2.9f, -1.45f, 0.0f, 1.45f, 2.9f}) {
      camera->transform().SetPosition(Vec3(lane, 0, 0) + pose.offset);
      camera->transform().SetRotation(pose.rotation);
      const Mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
      // A box's corners in front of the near plane, on the screen.
      const auto project = [&](const Vec3(&corners)[8]) {
        ScreenBox out;
        for (const Vec3& c : corners) {
          const Vec4 clip = viewProjection * Vec4(c, 1);
          if (clip.w < camera->nearClipPlane) continue;
          const Vec2 p = (Vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
          out.min = glm::min(out.min, p);
          out.max = glm::max(out.max, p);
        }
        return out;
      };
      const auto boxCorners = [](Vec3 lo, Vec3 hi, Vec3(&out)[8]) {
        for (int i = 0; i < 8; ++i)
          out[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
      };
      // Every part of each nearer gate at every place, unclipped: most are far from the
      // amount on the screen and need no closer look. Down a column of gates each frame passes
      // before the amounts behind it, as any nearer gate does; what stands on the gates has to
      // keep clear of them.
      std::vector<std::vector<std::vector<ScreenBox>>> seen(nearer.size());
      for (std::size_t n = 0; n < nearer.size(); ++n)
        for (int place = -kReach; place < kPlaces; ++place) {
          const Vec3 base{nearer[n].side, 0, kStep * place};
          std::vector<ScreenBox>& boxes = seen[n].emplace_back();
          for (const MeasuredGate::Part& part : nearer[n].parts) {
            Vec3 corners[8];
            boxCorners(base + part.box.min, base + part.box.max, corners);
            boxes.push_back(part.frame ? ScreenBox{} : project(corners));
          }
        }
      for (const MeasuredGate& gate : amounts)
        for (int place = 0; place < kPlaces; ++place) {
          const Vec3 at{gate.side, 0, kStep * place};
          if (at.z - camera->transform().position().z > GateLabel::kHiddenBeyond) break;
          Vec3 letters[8];  // the four corners, twice
          for (int i = 0; i < 8; ++i) letters[i] = at + gate.amount[i % 4];
          const ScreenBox amount = project(letters);
          if (amount.empty() || amount.max.x < 0 || amount.min.x > screen.x || amount.max.y < 0 ||
              amount.min.y > screen.y)
            continue;
          const float plane = at.z + gate.amountZ;
          // The parts of `other`, `back` places nearer, whose rough boxes pass `rough`.
          const auto check = [&](const MeasuredGate& other, int back, const auto& rough) {
            const Vec3 base{other.side, 0, kStep * (place - back)};
            for (std::size_t p = 0; p < other.parts.size(); ++p) {
              const MeasuredGate::Part& part = other.parts[p];
              if (!rough(p)) continue;
              // Only what lies between the camera and the letters can hide them.
              const Vec3 lo = base + part.box.min;
              const Vec3 hi = glm::min(base + part.box.max, Vec3(1e9f, 1e9f, plane));
              if (lo.z >= hi.z) continue;
              Vec3 corners[8];
              boxCorners(lo, hi, corners);
              if (!project(corners).Overlaps(amount)) continue;
              const std::string what =
                  part.name + " of " + (back > 0 ? "the " + other.name + " gate" : "its own gate");
              if (reported.insert(gate.name + " hidden by " + what).second)
                ADD_FAILURE() << gate.name << " is hidden by the " << what << " " << back * kStep
                              << " nearer, with the runner in lane " << lane << " " << at.z
                              << " before it and the view widened by " << pose.growth;
            }
          };
          check(gate, 0, [](std::size_t) { return true; });
          for (std::size_t n = 0; n < nearer.size(); ++n)
            for (int back = 1; back <= kReach; ++back) {
              // Gates on one side stand at least a frame's depth apart.
              if (nearer[n].side == gate.side && back * kStep < 2.5f) continue;
              const std::vector<ScreenBox>& boxes = seen[n][place - back + kReach];
              check(nearer[n], back, [&](std::size_t p) { return boxes[p].Overlaps(amount); });
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, GateAmountView,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sr
