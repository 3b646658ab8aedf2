/*
 * Covers when renderers share a material and when one gets its own. Three renderers start on one
 * blue material; the tests write through a renderer, through the shared material and through
 * tweens, then compare what is drawn. Calling material() makes the private copy, while
 * drawnMaterial() only reads the one in use, so checks on renderers that must go on sharing use
 * the latter. The last tests cover property names and the renderer's text form.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_tweens.h"

namespace sr {
namespace {

class SharedMaterial : public ::testing::Test {
 protected:
  SharedMaterial() {
    shared_ = Material::Create(ShaderKind::Lit, {0, 0, 1, 1});
    for (MeshRenderer*& r : renderers_) {
      GameObject& object = world_.CreateObject("Plate");
      r = &object.AddComponent<MeshRenderer>(BuiltinMesh("Plate"), shared_);
    }
  }
  World world_;
  std::shared_ptr<Material> shared_;
  // Non-owning: these point at components of objects created in world_.
  MeshRenderer* renderers_[3] = {};
};

TEST_F(SharedMaterial, FirstWriteThroughARendererCopiesItForThatRendererOnly) {
  renderers_[0]->material().SetColor({1, 0, 0, 1});
  EXPECT_EQ(renderers_[0]->drawnMaterial()->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(renderers_[1]->drawnMaterial()->color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(shared_->color(), (Color{0, 0, 1, 1})) << "the shared asset is untouched";
  // Later writes to the shared material reach renderers that never copied it.
  shared_->SetColor("_Tint", {0, 1, 0, 1});
  shared_->SetColor({0, 1, 0, 1});
  EXPECT_EQ(renderers_[1]->drawnMaterial()->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(renderers_[0]->drawnMaterial()->color(), (Color{1, 0, 0, 1}));
  // The copy was made before _Tint was added to the shared material, so it lacks the property.
  EXPECT_FALSE(renderers_[0]->drawnMaterial()->HasProperty("_Tint"));
}

TEST_F(SharedMaterial, TheCopyIsMadeOnceAndKeptUntilANewSharedMaterial) {
  Material& first = renderers_[0]->material();
  first.SetFloat("_Shininess", 0.087f);
  EXPECT_EQ(&renderers_[0]->material(), &first);
  EXPECT_FLOAT_EQ(renderers_[0]->material().GetFloat("_Shininess"), 0.087f);
  // The renderer gives up its copy here, so `first` must not be used past this line.
  renderers_[0]->SetSharedMaterial(Material::Create(ShaderKind::Unlit, {1, 1, 0, 1}));
  EXPECT_FALSE(renderers_[0]->hasOwnMaterial());
  EXPECT_EQ(renderers_[0]->drawnMaterial()->color(), (Color{1, 1, 0, 1}));
}

TEST_F(SharedMaterial, TweensWriteTheRenderersOwnCopy) {
  TweenFloat(world_.tweens(), *renderers_[2], "_Shininess", 1, 0.15f);
  TweenColor(world_.tweens(), *renderers_[2], "_BaseColor", {1, 0, 0, 1}, 0.2f);
  // Twenty frames of a sixtieth of a second make about 0.33 s, beyond the longer tween's 0.2 s, so
  // both have reached their end values.
  for (int i = 0; i < 20; ++i) world_.Frame(16'666'667);
  EXPECT_FLOAT_EQ(renderers_[2]->material().GetFloat("_Shininess"), 1);
  EXPECT_EQ(renderers_[2]->material().GetColor("_BaseColor"), (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(shared_->GetFloat("_Shininess"), 0.5f);
  EXPECT_EQ(shared_->GetColor("_BaseColor"), (Color{1, 1, 1, 1}));
}

TEST(MaterialProperties, ShadersDeclareTheirPropertiesAndUnknownNamesReadNeutral) {
  const Material lit(ShaderKind::Lit);
  EXPECT_TRUE(lit.HasProperty("_Color"));
  EXPECT_TRUE(lit.HasProperty("_BaseColor"));
  EXPECT_TRUE(lit.HasProperty("_Shininess"));
  EXPECT_FALSE(lit.HasProperty("_Tint"));
  const Material sky(ShaderKind::Sky);
  EXPECT_TRUE(sky.HasProperty("_Tint"));
  EXPECT_EQ(lit.GetColor("_Missing"), (Color{1, 1, 1, 1}));
  EXPECT_EQ(lit.GetFloat("_Missing"), 0);
}

TEST(MaterialProperties, EitherMainColourNameRecoloursTheSurface) {
  Material m(ShaderKind::Lit, {1, 0.5f, 1, 1});
  EXPECT_EQ(m.SurfaceColor(), (Color{1, 0.5f, 1, 1}));
  m.SetColor("_BaseColor", {0.5f, 1, 0, 1});
  // The two colours multiply channel by channel: (1, 0.5, 1) times (0.5, 1, 0) gives (0.5, 0.5,
  // 0).
  EXPECT_EQ(m.SurfaceColor(), (Color{0.5f, 0.5f, 0, 1}));
}

TEST(MeshRendererText, NamesItsObject) {
  World world;
  GameObject& object = world.CreateObject("Area");
  EXPECT_EQ(ToString(object.AddComponent<MeshRenderer>()), "Area (MeshRenderer)");
}

}  // namespace
}  // namespace sr
