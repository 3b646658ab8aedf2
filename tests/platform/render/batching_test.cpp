/*
 * Tests how the renderer turns a world's mesh renderers, text and shadow casters into a frame. The
 * fixture owns a world, a headless renderer and a main camera; Draw advances the world by one
 * frame and returns the renderer's result. Instances lie in one list, and a batch names a mesh and
 * its range in that list, so the tests find a mesh's instances through its batch. Counters tell
 * apart what was out of view (culled) and what was in view but left out (unseen). Blob shadows are
 * a list of their own, and the last test checks the order of world text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace sr {
namespace {

constexpr Nanos kFrame = 16'666'667;

// A camera, plates that each own a recoloured material copy, and props sharing materials.
class Batching : public ::testing::Test {
 protected:
  // The camera is left at the origin looking along +z, so the depths in the tests are plain z
  // values. The renderer takes the world in its constructor, which is why world_ must be declared
  // before it.
  Batching() : renderer_(world_) {
    GameObject& cam = world_.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    camera_ = &cam.AddComponent<Camera>();
    plateMaterial_ = Material::Create(ShaderKind::Lit);
  }

  // Adds one plate 0.1 above the one before it, 10 units along z from its parent. The renderer is
  // returned so that a test can then move, switch off or recolour the plate.
  MeshRenderer& AddPlate(Transform* parent, int i) {
    GameObject& plate = world_.CreateObject("Plate", parent);
    plate.transform().SetLocalPosition({0, i * 0.1f, 10});
    auto& r = plate.AddComponent<MeshRenderer>(BuiltinMesh("Plate"), plateMaterial_);
    // All plates start from the same material; going through material() must change this plate's
    // colour alone. The hue repeats after 100 plates, so plate 7 and plate 107 look the same.
    r.material().SetColor(HsvToRgb(static_cast<float>(i % 100) / 100, 0.8f, 0.9f));
    return r;
  }

  // Returns a reference to the renderer's frame, not a copy. Tests that draw more than once finish
  // with one result before asking for the next.
  const RenderFrame& Draw() {
    world_.Frame(kFrame);
    return renderer_.frame();
  }

  World world_;
  HeadlessRenderer renderer_;
  std::shared_ptr<Material> plateMaterial_;
  Camera* camera_ = nullptr;
};

// Two stacks under different parents and with many colours must still share one batch: colour goes
// with the instance, and neither parent nor material copy splits the batch.
TEST_F(Batching, ThousandsOfPlatesWithTheirOwnColoursShareOneBatch) {
  camera_->transform().SetPosition({0, 50, -150});  // every plate in view, all of them far
  GameObject& left = world_.CreateObject("Left Stack");
  GameObject& right = world_.CreateObject("Right Stack");
  for (int i = 0; i < 1000; ++i) AddPlate(&left.transform(), i);
  for (int i = 0; i < 1000; ++i) AddPlate(&right.transform(), i);
  const auto propMaterial = Material::Create(ShaderKind::Lit);
  const char* props[] = {"Tree", "Crate", "Barrel", "Rock", "Lamp"};
  for (int i = 0; i < 60; ++i) {
    GameObject& prop = world_.CreateObject("Prop");
    // 60 props over 5 meshes make 12 of each, and as they share one material that is one batch per
    // mesh: 5, plus 1 for the plates.
    prop.AddComponent<MeshRenderer>(BuiltinMesh(props[i % 5]), propMaterial);
  }
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 6u);
  EXPECT_EQ(frame.instances.size(), 2060u);
  EXPECT_EQ(frame.culled, 0);
  std::map<const Mesh*, int> perMesh;
  // Adds up rather than assigns, so a mesh split over several batches would still be counted in
  // full.
  for (const MeshBatch& b : frame.batches) perMesh[b.mesh.get()] += b.instanceCount;
  EXPECT_EQ(perMesh[BuiltinMesh("Plate")->lod().get()], 2000);
  for (const char* p : props) EXPECT_EQ(perMesh[BuiltinMesh(p).get()], 12) << p;
  EXPECT_EQ(renderer_.drawCalls(), frame.DrawCallEstimate());
  // The plate colours travel with their instances, in scene order.
  const auto plates = *std::find_if(frame.batches.begin(), frame.batches.end(), [](const MeshBatch& b) {
    return b.mesh == BuiltinMesh("Plate")->lod();
  });
  // The colour AddPlate gives to i = 7: hue 7 / 100 with the same saturation and value.
  const Color c7 = HsvToRgb(0.07f, 0.8f, 0.9f);
  EXPECT_EQ(frame.instances[plates.firstInstance + 7].color, Vec4(c7.r, c7.g, c7.b, 1));
  // Column 3 of the matrix holds the translation, so this is the plate's height: 7 * 0.1 = 0.7.
  EXPECT_FLOAT_EQ(frame.instances[plates.firstInstance + 7].model[3][1], 0.7f);
}

TEST_F(Batching, FarPlatesDrawTheirCoarseStandInAsASecondBatch) {
  const auto plate = BuiltinMesh("Plate");
  ASSERT_NE(plate->lod(), nullptr);
  GameObject& stack = world_.CreateObject("Stack");
  // Setting the world position replaces the stacked one from AddPlate: the plates stand in a line
  // at 2, 22, 42 and on to 182.
  for (int i = 0; i < 10; ++i) AddPlate(&stack.transform(), i).transform().SetPosition({0, 0, 2.0f + i * 20});
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 2u);
  // The full mesh comes first because opaque batches go nearest first and its one plate is the
  // nearest.
  EXPECT_EQ(frame.batches[0].mesh, plate);
  EXPECT_EQ(frame.batches[1].mesh, plate->lod());
  // A plate's bounds fill 8% of a 60 degree view's height at about 15 units.
  EXPECT_EQ(frame.batches[0].instanceCount, 1) << "only the plate at 2 units keeps its rim";
  EXPECT_EQ(frame.batches[1].instanceCount, 9);
}

// Opaque surfaces can be drawn front to back so that nearer ones hide farther ones early, but
// blended ones must go back to front or the colours mix wrongly.
TEST_F(Batching, OpaqueBatchesDrawNearestFirstAndBlendedOnesFarthestFirst) {
  const auto glass = Material::Create(ShaderKind::Lit, {1, 1, 1, 0.5f});
  const struct {
    const char* mesh;
    float depth;
    // Cube and Sphere appear both opaque and blended, so batching by mesh alone would merge them
    // and give three batches instead of five.
    bool blended;
  } objects[] = {{"Cube", 40, false}, {"Sphere", 10, false}, {"Cone", 25, false},
                 {"Cube", 12, true}, {"Sphere", 30, true}};
  for (const auto& o : objects) {
    GameObject& object = world_.CreateObject(o.mesh);
    object.transform().SetPosition({0, 0, o.depth});
    object.AddComponent<MeshRenderer>(BuiltinMesh(o.mesh), o.blended ? glass : plateMaterial_);
  }
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 5u);
  // Opaque by depth 10, 25, 40, then blended by depth 30, 12.
  const char* order[] = {"Sphere", "Cone", "Cube", "Sphere", "Cube"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(frame.batches[i].mesh->name(), order[i]) << "batch " << i;
}

// The ground reaches nearest of all, yet draws after what stands on it; a see-through piece of
// it still blends with the rest.
TEST_F(Batching, GroundDrawsAfterTheOtherOpaqueMeshesWhateverItsDepth) {
  const auto glass = Material::Create(ShaderKind::Lit, {1, 1, 1, 0.5f});
  const struct {
    const char* mesh;
    float depth;
    bool ground;
    bool blended;
  } objects[] = {{"Cube", 2, true, false},
                 {"Cube", 40, false, false},
                 {"Sphere", 10, false, false},
                 {"Sphere", 3, true, false},
                 {"Cone", 20, true, true}};
  for (const auto& o : objects) {
    GameObject& object = world_.CreateObject(o.mesh);
    object.transform().SetPosition({0, 0, o.depth});
    object.AddComponent<MeshRenderer>(BuiltinMesh(o.mesh), o.blended ? glass : plateMaterial_)
        .ground = o.ground;
  }
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 5u);
  // Within the ground the nearest still goes first, 2 before 3. The cone is marked as ground but
  // is see-through, so its batch is listed as transparent and not as ground.
  const struct {
    const char* mesh;
    bool ground;
    bool transparent;
  } expected[] = {{"Sphere", false, false},
                  {"Cube", false, false},
                  {"Cube", true, false},
                  {"Sphere", true, false},
                  {"Cone", false, true}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(frame.batches[i].mesh->name(), expected[i].mesh) << "batch " << i;
    EXPECT_EQ(frame.batches[i].ground, expected[i].ground) << "batch " << i;
    EXPECT_EQ(frame.batches[i].transparent, expected[i].transparent) << "batch " << i;
  }
}

TEST_F(Batching, HiddenRenderersAreNotDrawn) {
  GameObject& parent = world_.CreateObject("Stack");
  MeshRenderer& off = AddPlate(&parent.transform(), 0);
  MeshRenderer& kept = AddPlate(&parent.transform(), 1);
  // A child of the plate that is kept, so that switching this one off must not affect its parent.
  MeshRenderer& inactive = AddPlate(&kept.transform(), 2);
  // An enabled renderer on an active object, but with nothing to draw; it must be passed over.
  AddPlate(&parent.transform(), 3).mesh = nullptr;
  off.SetEnabled(false);
  inactive.gameObject().SetActive(false);
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 1u);
  EXPECT_EQ(frame.batches[0].instanceCount, 1) << "only the enabled, active plate with a mesh";
  GameObject& gone = world_.CreateObject("Gone");
  gone.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_);
  // Made and destroyed between two frames, so the renderer must not hold on to it when it next
  // draws.
  world_.DestroyImmediate(gone);
  EXPECT_EQ(Draw().instances.size(), 1u);
}

// Mixes the component's own switch with the active state of its object and of the parent, since a
// renderer is drawn only while all of them are on. Changes are made in a different order from
// creation, to catch a list of live renderers that loses or doubles an entry.
TEST_F(Batching, RenderersSwitchedOffAndOnInAnyOrderAreDrawnExactlyWhileOn) {
  GameObject& parent = world_.CreateObject("Stack");
  std::vector<MeshRenderer*> plates;
  for (int i = 0; i < 5; ++i) plates.push_back(&AddPlate(&parent.transform(), i));
  plates[1]->SetEnabled(false);
  plates[3]->SetEnabled(false);
  EXPECT_EQ(Draw().instances.size(), 3u);
  plates[1]->SetEnabled(true);
  plates[0]->gameObject().SetActive(false);
  // Plate 1 is back and plate 0 has gone: 1, 2 and 4 are drawn.
  EXPECT_EQ(Draw().instances.size(), 3u);
  parent.SetActive(false);
  EXPECT_EQ(Draw().instances.size(), 0u);
  parent.SetActive(true);
  // Switched on once the parent is active again: 1, 2, 3 and 4 are drawn, while plate 0 stays off
  // through its own object.
  plates[3]->SetEnabled(true);
  EXPECT_EQ(Draw().instances.size(), 4u) << "all but the one on an inactive object";
  world_.DestroyImmediate(plates[2]->gameObject());
  plates[0]->gameObject().SetActive(true);
  // Plate 2 is gone and plate 0 is back, so 0, 1, 3 and 4 remain.
  EXPECT_EQ(Draw().instances.size(), 4u);
}

// A box of some size is the unit cube with a scale, so the size can go into the instance's matrix
// and boxes of different sizes need no meshes or batches of their own.
TEST_F(Batching, BoxesOfEverySizeShareTheUnitCubesBatchScaledToTheirSize) {
  const auto paint = Material::Create(ShaderKind::Lit);
  const Vec3 sizes[] = {{1, 1, 1}, {2, 0.5f, 3}, {0.2f, 4, 0.2f}};
  for (int i = 0; i < 3; ++i) {
    GameObject& box = world_.CreateObject("Box");
    box.transform().SetPosition({i * 1.5f, 0, 20});
    box.AddComponent<MeshRenderer>(Mesh::Box(sizes[i]), paint);
  }
  GameObject& placed = world_.CreateObject("Placed Box");
  placed.transform().SetPosition({0, 5, 20});
  // A combined mesh with a single box in it must also be seen as a scaled cube, with the part's
  // offset added to the matrix.
  placed.AddComponent<MeshRenderer>(
      Mesh::Combine("Slab", {{Mesh::Box({4, 1, 1}), glm::translate(Mat4(1.0f), Vec3(1, 2, 0)), {}}}),
      paint);
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 1u);
  EXPECT_EQ(frame.batches[0].mesh, BuiltinMesh("Cube"));
  ASSERT_EQ(frame.batches[0].instanceCount, 4);
  // Each instance carries its box's size, and the combined box its placement too.
  std::vector<Vec3> corners;
  // Sends the unit cube's corner (0.5, 0.5, 0.5) through each matrix, which checks position and
  // scale in a single point.
  for (const InstanceData& instance : frame.instances)
    corners.push_back(Vec3(instance.model * Vec4(0.5f, 0.5f, 0.5f, 1)));
  // Looks for a corner among all instances, so the test does not depend on their order within the
  // batch.
  const auto has = [&](Vec3 corner) {
    return std::any_of(corners.begin(), corners.end(),
                       [&](Vec3 c) { return glm::length(c - corner) < 1e-5f; });
  };
  EXPECT_TRUE(has({0.5f, 0.5f, 20.5f}));
  // Box 1 stands at (1.5, 0, 20) with half sizes (1, 0.25, 1.5), so its corner is at (2.5, 0.25,
  // 21.5).
  EXPECT_TRUE(has({2.5f, 0.25f, 21.5f}));
  EXPECT_TRUE(has({3.1f, 2, 20.1f}));
  // The slab stands at (0, 5, 20), its part is moved by (1, 2, 0) and has half sizes (2, 0.5,
  // 0.5): together (3, 7.5, 20.5).
  EXPECT_TRUE(has({3, 7.5f, 20.5f}));
}

TEST_F(Batching, ComposedPropsDrawAsTheirPartsInTheSharedBatchesAndCullAsOne) {
  const auto cylinder = BuiltinMesh("Cylinder");
  const Color red{1, 0, 0, 1}, half{0.5f, 0.5f, 0.5f, 1};
  // A post on a box foot beside a box placed within a composed part: three instances, two
  // batches, each part carrying its placement and its tint times the material's colour.
  const auto foot = Mesh::Compose("Foot", {{Mesh::Box({2, 0.5f, 2}), Mat4(1.0f), half}});
  const auto prop = Mesh::Compose(
      "Prop", {{cylinder, glm::translate(Mat4(1.0f), Vec3(0, 1, 0)), red},
               {foot, glm::translate(Mat4(1.0f), Vec3(0, 0.25f, 0)), half},
               {Mesh::Box({1, 1, 1}), glm::translate(Mat4(1.0f), Vec3(3, 0, 0)), {}}});
  // The nested foot is flattened into the prop's own list: post, foot and loose box, with no level
  // in between.
  ASSERT_EQ(prop->shapes().size(), 3u);
  const auto paint = Material::Create(ShaderKind::Lit, {0.5f, 1, 1, 1});
  GameObject& seen = world_.CreateObject("Seen");
  seen.transform().SetPosition({0, 0, 20});
  seen.AddComponent<MeshRenderer>(prop, paint);
  GameObject& hidden = world_.CreateObject("Behind");
  hidden.transform().SetPosition({0, 0, -20});
  hidden.AddComponent<MeshRenderer>(prop, paint);
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 2u);
  // Culling counts the prop once, not once for each of its three parts.
  EXPECT_EQ(frame.culled, 1) << "the prop behind the camera drops out whole";
  // Groups the instances by mesh, so the checks do not depend on which batch comes first.
  std::map<const Mesh*, std::vector<InstanceData>> drawn;
  for (const MeshBatch& b : frame.batches)
    for (int i = 0; i < b.instanceCount; ++i)
      drawn[b.mesh.get()].push_back(frame.instances[b.firstInstance + i]);
  ASSERT_EQ(drawn[cylinder.get()].size(), 1u);
  ASSERT_EQ(drawn[BuiltinMesh("Cube").get()].size(), 2u);
  const InstanceData& post = drawn[cylinder.get()][0];
  // The post's red (1, 0, 0) times the paint's (0.5, 1, 1) leaves (0.5, 0, 0).
  EXPECT_EQ(post.color, Vec4(0.5f, 0, 0, 1));
  EXPECT_EQ(Vec3(post.model[3]), Vec3(0, 1, 20));
  // The foot and the loose box share the cube's batch, so the foot is told by its colour: half
  // from its own part, half from the prop and then the paint, which makes 0.5 * 0.5 * 0.5 = 0.125
  // in red and 0.25 in the others.
  const auto footOf = [](const InstanceData& d) {
    return d.color == Vec4(0.125f, 0.25f, 0.25f, 1);
  };
  const auto& cubes = drawn[BuiltinMesh("Cube").get()];
  const auto placedFoot = std::find_if(cubes.begin(), cubes.end(), footOf);
  ASSERT_NE(placedFoot, cubes.end()) << "tints multiply down the nesting";
  // The foot's corner: half sizes (1, 0.25, 1), raised by 0.25 and moved 20 along z.
  EXPECT_EQ(Vec3(placedFoot->model * Vec4(0.5f, 0.5f, 0.5f, 1)), Vec3(1, 0.5f, 21));
}

// A body with a ball for a head and a small nose, at a depth straight ahead of the camera
// (60 degree view, 960 pixels high): each part is drawn as fine as its own size on screen
// asks, and a part less than about a pixel across is left out.
struct PartDetailCase {
  const char* name;
  // With this view one unit covers about 831 / depth pixels, so the head, 0.3 across, is some 83
  // pixels at 3, 21 at 12 and 6 at 40.
  float depth;
  int headStandIn;  // 0: the full ball, 1: its stand-in, ...
  bool nose;
};
// GoogleTest calls this to name the case when a test fails; without it the struct would be printed
// as raw bytes.
void PrintTo(const PartDetailCase& c, std::ostream* os) { *os << c.name; }

class PartDetail : public Batching, public ::testing::WithParamInterface<PartDetailCase> {};

TEST_P(PartDetail, EachPartOfAComposedPropIsAsFineAsItsOwnSizeOnScreen) {
  const PartDetailCase& c = GetParam();
  const auto ball = BuiltinMesh("Sphere");
  // The nose sits 0.17 in front of the head's centre, just outside the head's radius of 0.15, on
  // the side facing the camera.
  const auto figure = Mesh::Compose(
      "Figure", {{Mesh::Box({1, 2, 1}), Mat4(1.0f), {}},
                 {ball, glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 1.2f, 0)), Vec3(0.3f)), {}},
                 {Mesh::Box(Vec3(0.05f)), glm::translate(Mat4(1.0f), Vec3(0, 1.2f, -0.17f)), {}}});
  GameObject& person = world_.CreateObject("Person");
  // Lowered by 1.2 so that the head, 1.2 above the figure's origin, is level with the camera.
  person.transform().SetPosition({0, -1.2f, c.depth});
  person.AddComponent<MeshRenderer>(figure, plateMaterial_);
  const RenderFrame& frame = Draw();
  const std::shared_ptr<const Mesh>* head = &ball;
  for (int i = 0; i < c.headStandIn; ++i) head = &(*head)->lod();
  int cubes = 0, heads = 0;
  for (const MeshBatch& b : frame.batches) {
    // Body and nose are both boxes and land in the cube's batch, so a missing nose shows as one
    // cube fewer.
    if (b.mesh == BuiltinMesh("Cube")) cubes += b.instanceCount;
    if (b.mesh == *head) heads += b.instanceCount;
  }
  EXPECT_EQ(heads, 1) << c.name;
  EXPECT_EQ(cubes, c.nose ? 2 : 1) << c.name;
  EXPECT_EQ(frame.instances.size(), c.nose ? 3u : 2u) << c.name;
  // This counter is for renderers left out whole; dropping only the nose must not raise it.
  EXPECT_EQ(frame.unseen, 0) << "the body still shows";
}

// The nose is 0.05 across: about one pixel at 40, where it is still drawn, and under half a pixel
// at 100, where it goes.
const PartDetailCase kPartDetailCases[] = {
    {"face_to_face", 3, 0, true},
    {"across_the_room", 12, 1, true},
    {"down_the_street", 40, 2, true},
    {"far_away", 100, 2, false},
};
INSTANTIATE_TEST_SUITE_P(Batching, PartDetail, ::testing::ValuesIn(kPartDetailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Batching, AMeshTooSmallToCoverAPixelIsLeftOut) {
  renderer_.settings().shadowPlaneHeight = -1;
  // At 40 units a pixel is about 0.05 across, so the speck covers less than half a pixel and the
  // pebble about four.
  const struct {
    const char* name;
    float size;  // world units across
  } specks[] = {{"Speck", 0.02f}, {"Pebble", 0.2f}};
  for (const auto& s : specks) {
    GameObject& object = world_.CreateObject(s.name);
    object.transform().SetPosition({0, 0, 40});
    object.transform().SetLocalScale(Vec3(s.size));
    object.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_);
  }
  const RenderFrame& frame = Draw();
  // Counted as unseen, not culled, since the speck does lie within the view.
  EXPECT_EQ(frame.unseen, 1);
  EXPECT_EQ(frame.culled, 0);
  EXPECT_EQ(frame.hidden, 0);
  ASSERT_EQ(frame.instances.size(), 1u) << "only the pebble shows";
  // The first matrix entry is the scale along x, which shows that the one left is the pebble.
  EXPECT_FLOAT_EQ(frame.instances[0].model[0][0], 0.2f);
}

TEST_F(Batching, BlobsOutOfViewOrLessThanAPixelAcrossAreLeftOut) {
  // Puts the plane that takes the shadows below the camera, which stands at height 0.
  renderer_.settings().shadowPlaneHeight = -1;
  // The view is about 6.5 to either side at 20 units, so the caster at x = 60 and its blob are far
  // outside it. The speck is in view, but less than half a pixel across.
  const struct {
    const char* name;
    Vec3 position;
    float size;  // world units across
  } casters[] = {{"Seen", {0, 0, 20}, 1}, {"Behind", {0, 0, -20}, 1}, {"Aside", {60, 0, 20}, 1},
                 {"Speck", {2, 0, 40}, 0.02f}, {"Pebble", {-2, 0, 40}, 0.2f}};
  for (const auto& c : casters) {
    GameObject& object = world_.CreateObject(c.name);
    object.transform().SetPosition(c.position);
    object.transform().SetLocalScale(Vec3(c.size));
    object.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_);
  }
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.shadows.size(), 2u);
  std::vector<float> xs;
  for (const ShadowBlob& blob : frame.shadows) xs.push_back(blob.center.x);
  // The order of the blobs is not what is tested, so the positions are sorted before comparing.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-2, 0})) << "the seen box's blob and the pebble's";
}

// A unit cube straight ahead under linear fog that covers everything from 100 units on.
struct FogCase {
  const char* name;
  float depth;
  // Such a renderer only adds to a surface behind it, so once the fog hides both nothing is lost
  // by leaving it out. A surface of its own still blocks what is behind it and must be drawn even
  // when fully fogged.
  bool detail;  // lies on a surface of its own
  bool fog;
  FogMode mode;
  bool drawn;
};
void PrintTo(const FogCase& c, std::ostream* os) { *os << c.name; }

class FullFog : public Batching, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FullFog, ADetailIsLeftOutOnlyWhereTheFogCoversItWholly) {
  const FogCase& c = GetParam();
  // A reference, so that these values reach the renderer before Draw.
  RenderSettings& look = renderer_.settings();
  look.fog = c.fog;
  look.fogMode = c.mode;
  look.fogStartDistance = 40;
  look.fogEndDistance = 100;
  GameObject& box = world_.CreateObject("Windows");
  box.transform().SetPosition({0, 0, c.depth});
  // The flag has the opposite sense to the case's field: a detail is not drawn in full fog.
  box.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_).drawnInFullFog = !c.detail;
  const RenderFrame& frame = Draw();
  EXPECT_EQ(frame.instances.size(), c.drawn ? 1u : 0u) << c.name;
  EXPECT_EQ(frame.unseen, c.drawn ? 0 : 1) << c.name;
}

// The cube is 1 deep. At 110 all of it lies past the fog's end at 100, while at 100.5 its near
// face is right at that end and it is kept. Exponential fog thins a surface without ever covering
// it completely, so there the end distance does not count.
const FogCase kFogCases[] = {
    {"a_detail_beyond_the_fogs_end", 110, true, true, FogMode::Linear, false},
    {"a_detail_reaching_back_out_of_it", 100.5f, true, true, FogMode::Linear, true},
    {"a_surface_of_its_own_beyond_it", 110, false, true, FogMode::Linear, true},
    {"a_detail_with_the_fog_off", 110, true, false, FogMode::Linear, true},
    {"a_detail_in_fog_that_only_thins_it", 110, true, true, FogMode::Exponential, true},
};
INSTANTIATE_TEST_SUITE_P(Batching, FullFog, ::testing::ValuesIn(kFogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Batching, SeeThroughSurfacesGoInTheirOwnBatchesAfterTheOpaqueOnes) {
  GameObject& parent = world_.CreateObject("Stack");
  for (int i = 0; i < 4; ++i) AddPlate(&parent.transform(), i);
  // Only the colour of this plate's material copy is made see-through, which is enough to move it
  // out of the batch of the other four.
  AddPlate(&parent.transform(), 4).material().SetColor({1, 1, 1, 0.5f});
  // Alpha 0 would leave no mark on the picture, so this plate should not appear even among the
  // blended ones.
  AddPlate(&parent.transform(), 5).material().SetColor({1, 1, 1, 0});
  GameObject& ghost = world_.CreateObject("Ghost");
  ghost.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), Material::Create(ShaderKind::Unlit, {1, 0, 0, 0.3f}));
  GameObject& box = world_.CreateObject("Box");
  box.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), Material::Create(ShaderKind::Unlit));
  const RenderFrame& frame = Draw();
  // Opaque plates, opaque box, blended plate and blended ghost: same mesh or same shader is not
  // enough to share a batch across the two groups.
  ASSERT_EQ(frame.batches.size(), 4u);
  EXPECT_FALSE(frame.batches[0].transparent);
  EXPECT_FALSE(frame.batches[1].transparent);
  EXPECT_TRUE(frame.batches[2].transparent);
  EXPECT_TRUE(frame.batches[3].transparent);
  const auto plate = BuiltinMesh("Plate");
  // Gives the size of the plate batch of one kind, or 0 if there is none. It compares with the
  // full mesh, as plates 10 units away are near enough to keep it.
  const auto count = [&](bool transparent) {
    for (const MeshBatch& b : frame.batches)
      if (b.mesh == plate && b.transparent == transparent) return b.instanceCount;
    return 0;
  };
  EXPECT_EQ(count(false), 4);
  EXPECT_EQ(count(true), 1) << "a fully clear plate is skipped";
  // Four opaque plates, one half-clear plate, the ghost and the box.
  EXPECT_EQ(frame.instances.size(), 7u);
}

TEST_F(Batching, BlobShadowsLieOnThePlaneAndFadeWithHeight) {
  renderer_.settings().shadowPlaneHeight = 0;
  renderer_.settings().shadowFadeHeight = 8;
  GameObject& low = world_.CreateObject("Low");
  // A unit cube at 0.5 has its underside on the plane, so its shadow keeps the full strength. The
  // one at 4.5 is 4 above the plane, half of the fade height.
  low.transform().SetPosition({1, 0.5f, 10});
  low.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_);
  GameObject& high = world_.CreateObject("High");
  high.transform().SetPosition({-1, 4.5f, 10});
  high.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_);
  GameObject& above = world_.CreateObject("Far above");
  // Its underside is at 19.5, past the fade height of 8, so it leaves no blob at all.
  above.transform().SetPosition({0, 20, 10});
  above.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_);
  GameObject& noShadow = world_.CreateObject("No shadow");
  noShadow.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_).castShadows = false;
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.shadows.size(), 2u);
  // The two casters are on opposite sides of x = 0, which tells their blobs apart whatever their
  // order.
  const bool lowFirst = frame.shadows[0].center.x > 0;
  const ShadowBlob& lowBlob = frame.shadows[lowFirst ? 0 : 1];
  const ShadowBlob& highBlob = frame.shadows[lowFirst ? 1 : 0];
  EXPECT_EQ(lowBlob.center, Vec3(1, 0, 10));
  EXPECT_EQ(highBlob.center, Vec3(-1, 0, 10));
  EXPECT_GT(lowBlob.strength, highBlob.strength);
  EXPECT_NEAR(lowBlob.strength, renderer_.settings().shadowStrength, 1e-5f);
}

struct CullCase {
  const char* name;
  Vec3 position;
  Vec3 scale;
  bool drawn;
};
void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }

class Culling : public Batching, public ::testing::WithParamInterface<CullCase> {};

// The camera sits at the origin looking along +z with a 60 degree view and a 100 unit far
// plane, on a 540x960 screen.
TEST_P(Culling, OnlyRenderersWhoseBoundsReachIntoTheViewAreDrawn) {
  const CullCase& c = GetParam();
  // Brings the far plane close enough for a case to lie beyond it.
  camera_->farClipPlane = 100;
  GameObject& box = world_.CreateObject("Box");
  box.transform().SetPosition(c.position);
  box.transform().SetLocalScale(c.scale);
  box.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_);
  const RenderFrame& frame = Draw();
  EXPECT_EQ(frame.instances.size(), c.drawn ? 1u : 0u) << c.name;
  // Checked along with the instances, so that a box missing for another reason does not pass as
  // culled.
  EXPECT_EQ(frame.culled, c.drawn ? 0 : 1) << c.name;
}

// At depth 10 the view reaches 5.8 up and, at 540 / 960 of that, 3.2 to the side. A cube at height
// 6.2 has its lower edge at 5.7 and is still in. At x = 8 a unit cube begins at 7.5 and is out,
// but one 10 wide begins at 3 and is in.
const CullCase kCullCases[] = {
    {"ahead", {0, 0, 10}, {1, 1, 1}, true},
    {"behind", {0, 0, -5}, {1, 1, 1}, false},
    {"above_the_top_edge", {0, 12, 10}, {1, 1, 1}, false},
    {"straddling_the_top_edge", {0, 6.2f, 10}, {1, 1, 1}, true},
    {"beside_the_narrow_side", {8, 0, 10}, {1, 1, 1}, false},
    {"big_enough_to_reach_in", {8, 0, 10}, {10, 1, 1}, true},
    {"beyond_the_far_plane", {0, 0, 103}, {1, 1, 1}, false},
    {"around_the_camera", {0, 0, 0}, {1, 1, 1}, true},
};
INSTANTIATE_TEST_SUITE_P(Batching, Culling, ::testing::ValuesIn(kCullCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Blobs for every plate of a stack would lie on top of each other and darken the same spot again
// and again, so casters over nearly the same place are merged into one.
TEST_F(Batching, CastersOverOneSpotLeaveOneShadowAsDeepAsTheLowest) {
  renderer_.settings().shadowFadeHeight = 20;
  GameObject& stack = world_.CreateObject("Stack");
  for (int i = 0; i < 30; ++i) {
    auto& plate = AddPlate(&stack.transform(), i);
    // Spread by at most 0.04 in x, so the casters are close but not exactly in line.
    plate.transform().SetPosition({0.02f * (i % 3), 0.5f + i * 0.1f, 8});
  }
  GameObject& apart = world_.CreateObject("Apart");
  apart.transform().SetPosition({3, 0.5f, 8});
  apart.AddComponent<MeshRenderer>(BuiltinMesh("Plate"), plateMaterial_);
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.shadows.size(), 2u);
  // Strength falls linearly with the height of the underside: 0.5 less half the plate's thickness,
  // 0.03, is 0.47, so 1 - 0.47 / 20 = 0.9765 of the full strength. The plate standing apart is at
  // the same height and must match.
  const float lowest = renderer_.settings().shadowStrength * (1 - (0.5f - 0.03f) / 20);
  for (const ShadowBlob& blob : frame.shadows) EXPECT_NEAR(blob.strength, lowest, 0.01f);
}

TEST_F(Batching, ACasterOutOfViewStillLeavesItsShadowInView) {
  GameObject& above = world_.CreateObject("Above");
  // At depth 5 the view reaches only about 2.9 up, so the cube is above it, while the spot on the
  // plane below is ahead of the camera. Skipping shadows for culled casters would make this one
  // vanish.
  above.transform().SetPosition({0, 8.5f, 5});
  above.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_);
  renderer_.settings().shadowPlaneHeight = 0;
  renderer_.settings().shadowFadeHeight = 20;
  const RenderFrame& frame = Draw();
  EXPECT_EQ(frame.culled, 1);
  EXPECT_EQ(frame.shadows.size(), 1u);
}

// A caster just above the plane and whether its blob can show in the camera's view.
struct BlobCase {
  const char* name;
  Vec3 caster;
  bool kept;
};
// The casters rest on the plane, so fading plays no part and only the blob's place decides. The
// far plane is left at the camera's default, which the last case must exceed.
const BlobCase kBlobCases[] = {
    {"in_front", {0, 0.5f, 10}, true},
    {"behind_the_camera", {0, 0.5f, -10}, false},
    {"far_aside", {300, 0.5f, 10}, false},
    {"beyond_the_far_plane", {0, 0.5f, 1500}, false},
};
class BlobCulling : public Batching, public ::testing::WithParamInterface<BlobCase> {};

TEST_P(BlobCulling, OnlyBlobsThatReachIntoTheViewAreDrawn) {
  renderer_.settings().shadowPlaneHeight = 0;
  renderer_.settings().shadowFadeHeight = 20;
  GameObject& caster = world_.CreateObject("Caster");
  caster.transform().SetPosition(GetParam().caster);
  caster.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), plateMaterial_);
  EXPECT_EQ(Draw().shadows.size(), GetParam().kept ? 1u : 0u);
}
INSTANTIATE_TEST_SUITE_P(Batching, BlobCulling, ::testing::ValuesIn(kBlobCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first frame runs with no camera at all and must say so rather than fail. The camera added
// afterwards has no MainCamera tag, so it can only be picked by the fallback.
TEST(RenderFrameCamera, WithoutAMainCameraTheFirstCameraFoundIsUsed) {
  World world;
  HeadlessRenderer renderer(world);
  world.Frame(kFrame);
  EXPECT_FALSE(renderer.frame().hasCamera);
  GameObject& cam = world.CreateObject("Camera");
  cam.transform().SetPosition({0, 3, -5});
  cam.AddComponent<Camera>();
  world.Frame(kFrame);
  EXPECT_TRUE(renderer.frame().hasCamera);
  EXPECT_EQ(renderer.frame().cameraPosition, Vec3(0, 3, -5));
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

// Text is blended over what is already drawn, so the order decides which label ends up on top. The
// depths are neither rising nor falling in the order of creation, so neither that order nor its
// reverse would pass.
TEST(WorldText, FarLabelsDrawFirstSoNearerOnesCoverThem) {
  World world;
  HeadlessRenderer renderer(world);
  GameObject& cam = world.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  // Made nearest first, as a track's gates are.
  for (float z : {12.0f, 40.0f, 25.0f, 90.0f}) {
    GameObject& label = world.CreateObject("Label");
    label.transform().SetPosition({0, 2, z});
    // Each label shows its own depth, so the texts read back from the frame give the drawing order
    // directly.
    label.AddComponent<TextMesh>().text = std::to_string(static_cast<int>(z));
  }
  world.Frame(kFrame);
  std::vector<std::string> order;
  for (const TextItem& item : renderer.frame().texts) order.push_back(item.text->text);
  EXPECT_EQ(order, (std::vector<std::string>{"90", "40", "25", "12"}));
}

}  // namespace
}  // namespace sr
