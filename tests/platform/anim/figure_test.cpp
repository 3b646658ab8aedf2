/*
 * Builds figures and checks their joint hierarchy, their optional meshes and where the hands end
 * up once an animator has posed them. The placement checks run at several heights, with limits
 * that scale along, so a figure must keep its proportions. The animator is updated by hand, so no
 * frame needs to be stepped.
 */
#include "platform/anim/figure.h"

#include <gtest/gtest.h>

#include "anim_world.h"
#include "platform/anim/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/case_name.h"

namespace sr {
namespace {

using testing::AngleBetween;
using testing::AnimWorld;

Transform* Find(Transform& root, std::string_view name) { return root.FindDescendant(name); }

TEST(Figure, HasEveryJointAndAHandAnchorOnEachWrist) {
  AnimWorld w;
  GameObject& root = w->CreateObject("Model");
  BuildFigure(root, {.meshes = false});
  for (int i = 0; i < kJointCount; ++i)
    EXPECT_NE(Find(root.transform(), JointName(static_cast<Joint>(i))), nullptr)
        << JointName(static_cast<Joint>(i));
  // Trays attach to these anchors, so each must be a direct child of its wrist to move with it.
  for (const auto& [anchor, wrist] : {std::pair{"HandR", "WristR"}, std::pair{"HandL", "WristL"}}) {
    Transform* hand = Find(root.transform(), anchor);
    ASSERT_NE(hand, nullptr) << anchor;
    EXPECT_EQ(hand->parent()->gameObject().name(), wrist);
  }
}

TEST(Figure, MeshesOnlyWhenAsked) {
  AnimWorld w;
  std::vector<MeshRenderer*> renderers;
  BuildFigure(w->CreateObject("Plain"), {.meshes = false}).GetComponentsInChildren(renderers);
  EXPECT_TRUE(renderers.empty());
  BuildFigure(w->CreateObject("Dressed")).GetComponentsInChildren(renderers);
  // A lower bound, since a joint may carry more than one mesh.
  EXPECT_GE(renderers.size(), static_cast<std::size_t>(kJointCount));
  for (MeshRenderer* r : renderers) EXPECT_NE(r->mesh, nullptr) << r->gameObject().name();
}

class FigureHeight : public ::testing::TestWithParam<float> {};

// Trays sit level in front of the body, one in each hand, at about elbow height.
TEST_P(FigureHeight, HandAnchorsAreLevelInFrontWhileCarrying) {
  const float height = GetParam();
  AnimWorld w;
  GameObject& root = w->CreateObject("Model");
  // Away from the origin, so a mix-up of local and world positions shows.
  root.transform().SetPosition({3, 0, 5});
  BuildFigure(root, {.height = height, .meshes = false});
  Animator& animator = root.AddComponent<Animator>();
  animator.SetEnabled(false);
  // A zero step writes the opening pose to the joints, including the carry layer at its starting
  // weight.
  animator.Update(0);
  const Vec3 hips = Find(root.transform(), "Hips")->position();
  for (const char* name : {"HandR", "HandL"}) {
    const Transform& hand = *Find(root.transform(), name);
    // Level means that the anchor's world rotation is the identity, whatever the arm joints above
    // it do.
    EXPECT_LT(AngleBetween(hand.rotation(), Quat(1, 0, 0, 0)), 1.0f) << name;
    const Vec3 p = hand.position();
    EXPECT_GT(p.z - hips.z, 0.15f * height) << name << " is in front";
    // For a height of 1.8 this accepts y from about 0.97 to 1.26.
    EXPECT_NEAR(p.y, 0.62f * height, 0.08f * height) << name << " at elbow height";
    EXPECT_GT(std::abs(p.x - hips.x), 0.08f * height) << name << " beside the body";
  }
  // The figure faces +z with its right hand toward +x; swapped sides would pass the distance
  // checks above.
  EXPECT_GT(Find(root.transform(), "HandR")->position().x, hips.x);
  EXPECT_LT(Find(root.transform(), "HandL")->position().x, hips.x);
}

INSTANTIATE_TEST_SUITE_P(Heights, FigureHeight, ::testing::Values(1.0f, 1.8f, 3.0f),
                         [](const auto& info) { return CaseName(info.param, "high"); });

}  // namespace
}  // namespace sr
