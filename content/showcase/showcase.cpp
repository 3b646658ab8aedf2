/*
 * Fills a world with a fixed scene, working from render settings, camera and light to ground,
 * stacks, props and effects, and then to the moving parts and the screen UI. Small helpers create
 * the objects and take their materials from one shared set. Some parts find each other later by
 * object name: the motion code looks up "Main Camera" and the UI's button looks up "Burst", so
 * those names must stay in step across the files. The camera has to exist before the motion half
 * is built, because that lookup happens during the build.
 */
#include "content/showcase/showcase.h"

#include <cstdio>
#include <string>

#include "content/showcase/burst_timer.h"
#include "content/showcase/orbit.h"
#include "content/showcase/plate_sway.h"
#include "content/showcase/showcase_motion.h"
#include "content/showcase/showcase_ui.h"
#include "content/showcase/spinner.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"

namespace sr {

namespace {

// One set of materials for the whole scene, so objects of a kind start from the same one. It is a
// local of BuildShowcase and goes when that returns, so whatever needs a material afterwards must
// hold its own share.
struct Look {
  std::shared_ptr<Material> ground = Material::Create(ShaderKind::Lit, {0.55f, 0.72f, 0.50f, 1});
  std::shared_ptr<Material> track = Material::Create(ShaderKind::Lit, {0.78f, 0.72f, 0.66f, 1});
  std::shared_ptr<Material> props = Material::Create(ShaderKind::Lit);
  std::shared_ptr<Material> plate = Material::Create(ShaderKind::Lit);
  std::shared_ptr<Material> diamond = Material::Create(ShaderKind::Lit, {0.35f, 0.85f, 1.0f, 1});
  std::shared_ptr<Material> glow = Material::Create(ShaderKind::Unlit, {1.0f, 0.85f, 0.3f, 1});
  std::shared_ptr<Material> glass = Material::Create(ShaderKind::Lit, {0.6f, 0.8f, 1.0f, 0.45f});
};

// Returns the renderer rather than the object, so a caller can switch off shadows, tune the
// material or reach the object to add further components.
MeshRenderer& AddMesh(World& world, const std::string& name, const char* mesh,
                      const std::shared_ptr<Material>& material, Vec3 position,
                      Vec3 scale = {1, 1, 1}, Transform* parent = nullptr) {
  GameObject& object = world.CreateObject(name, parent);
  object.transform().SetPosition(position);
  object.transform().SetLocalScale(scale);
  return object.AddComponent<MeshRenderer>(BuiltinMesh(mesh), material);
}

// Plates are created bottom first because PlateSway takes a child's index as its height in the
// stack. The hue runs through 40 steps and starts again: plate 10 gets 0.25, and plate 40 gets 0
// like plate 0.
void BuildStack(World& world, const Look& look, const char* name, Vec3 base, int plates,
                float phase) {
  GameObject& root = world.CreateObject(name);
  root.transform().SetPosition(base);
  auto& sway = root.AddComponent<PlateSway>();
  sway.phase = phase;
  for (int i = 0; i < plates; ++i) {
    GameObject& plate = world.CreateObject("Plate", &root.transform());
    // This is just the resting pose, as PlateSway replaces it on its late tick. The flattened
    // scale below stays, since the sway leaves scale alone.
    plate.transform().SetLocalPosition({0, i * sway.plateSpacing, 0});
    plate.transform().SetLocalScale({1, 0.6f, 1});
    auto& r = plate.AddComponent<MeshRenderer>(BuiltinMesh("Plate"), look.plate);
    // Each plate owns its colour, as the stacks' rainbow needs: one batch all the same.
    r.material().SetColor(HsvToRgb(static_cast<float>(i % 40) / 40.0f, 0.8f, 0.9f));
    // The bottom plate casts for the whole stack; otherwise a thousand plates would lay their
    // shadows over one another in nearly the same spot.
    r.castShadows = i == 0;
  }
}

// Places props in pairs, one on either side of the track, with the same kind, depth and size.
// Props 6 and 7 are both row 3: crates at x = -3.2 and 3.2, z = -2 + 3 * 3.1 = 7.3. An odd count
// leaves the last row with its left prop alone, and a count of zero places nothing.
void BuildProps(World& world, const Look& look, int count) {
  const char* kinds[] = {"Tree", "Tree", "Rock", "Crate", "Barrel", "Lamp"};
  for (int i = 0; i < count; ++i) {
    const bool left = i % 2 == 0;
    const int row = i / 2;
    const char* kind = kinds[row % 6];
    // Rows 3 to 5 of every six are the crate, barrel and lamp, which stand close to the track. The
    // trees and the rock go further out, at 5.5, 7.2 and 8.9, so the large shapes stay clear of
    // it.
    const bool nearTrack = row % 6 >= 3;
    const float x = (left ? -1.0f : 1.0f) * (nearTrack ? 3.2f : 5.5f + (row % 3) * 1.7f);
    const float z = -2.0f + row * 3.1f;
    // Tree is the one kind starting with T, so trees alone vary in size, from 1.4 to 2.3 over four
    // rows. A new kind with that initial would be scaled as well.
    const float s = kind[0] == 'T' ? 1.4f + (row % 4) * 0.3f : 1.0f;
    auto& r = AddMesh(world, kind, kind, look.props, {x, 0, z}, {s, s, s});
    r.transform().SetLocalEuler({0, row * 47.0f, 0});
  }
}

void BuildEffects(World& world, const Look& look) {
  // A looping fountain between the stacks and a burst over the track.
  GameObject& fountain = world.CreateObject("Fountain");
  fountain.transform().SetPosition({0, 0.3f, 6});
  auto& f = fountain.AddComponent<ParticleSystem>();
  f.loop = true;
  // With no burst the fountain is a steady stream: 60 particles a second living 1.0 to 1.4 seconds
  // keeps about 72 in the air.
  f.burstCount = 0;
  f.rateOverTime = 60;
  f.spreadAngle = 18;
  f.startSpeedMin = 5;
  f.startSpeedMax = 7;
  f.startLifetimeMin = 1.0f;
  f.startLifetimeMax = 1.4f;
  f.startColor = {0.5f, 0.8f, 1.0f, 0.9f};
  f.startColorAlt = {1.0f, 1.0f, 1.0f, 0.9f};
  f.sizeOverLifetimeEnd = 0.4f;

  // The UI's button finds this object by its name and plays its particle system, so renaming it
  // here would leave the button without effect.
  GameObject& burst = world.CreateObject("Burst");
  burst.transform().SetPosition({0, 1.2f, 2});
  auto& b = burst.AddComponent<ParticleSystem>();
  b.burstCount = 40;
  b.spreadAngle = 70;
  b.startColor = {1.0f, 0.85f, 0.2f, 1};
  b.startColorAlt = {1.0f, 0.35f, 0.5f, 1};
  b.startSizeMin = 0.15f;
  b.startSizeMax = 0.3f;
  burst.AddComponent<BurstTimer>();

  // A glowing orb that circles the stacks, with its trail.
  auto& orb = AddMesh(world, "Orb", "Sphere", look.glow, {3, 2, 4}, {0.35f, 0.35f, 0.35f});
  orb.gameObject().AddComponent<Orbit>();
  auto& trail = orb.gameObject().AddComponent<TrailRenderer>();
  trail.time = 0.9f;
  trail.startWidth = 0.3f;
  trail.startColor = {1.0f, 0.8f, 0.3f, 0.9f};
  trail.endColor = {1.0f, 0.3f, 0.2f, 0};

  for (int i = 0; i < 5; ++i) {
    // The diamonds alternate sides, starting on the left, and stand four units apart from z = 10
    // to z = 26.
    auto& d = AddMesh(world, "Diamond", "Diamond", look.diamond, {(i % 2 ? 1.0f : -1.0f), 1.0f, 10.0f + i * 4},
                      {0.6f, 0.6f, 0.6f});
    d.material().SetFloat("_Shininess", 0.9f);
    d.gameObject().AddComponent<Spinner>().degreesPerSecond = 120;
  }
  AddMesh(world, "Glass", "Cube", look.glass, {0, 0.9f, 16}, {1.6f, 1.6f, 0.3f});

  // Pictures from the sprite atlas facing the camera.
  const char* sprites[] = {"coin", "star", "coin"};
  for (int i = 0; i < 3; ++i) {
    GameObject& s = world.CreateObject("Sprite");
    // Spaced evenly about the centre at x = -1.6, 0 and 1.6, with the middle picture raised from
    // 5.2 to 5.6.
    s.transform().SetPosition({-1.6f + i * 1.6f, 5.2f + (i % 2) * 0.4f, 3});
    auto& sprite = s.AddComponent<SpriteRenderer>();
    sprite.sprite = sprites[i];
    sprite.billboard = true;
    sprite.pixelsPerUnit = 160;
  }
}

}  // namespace

void BuildShowcase(World& world, const ShowcaseOptions& options) {
  Look look;
  look.props->SetFloat("_Shininess", 0.2f);
  look.plate->SetFloat("_Shininess", 0.7f);
  look.ground->SetFloat("_Shininess", 0);

  // Without the service the fog, ambient light and shadow settings are skipped and the rest of the
  // scene is still built. The skybox is optional too, hence its own check.
  if (RenderSettings* settings = world.Service<RenderSettings>()) {
    settings->fog = true;
    settings->fogColor = {0.78f, 0.86f, 0.95f, 1};
    settings->fogStartDistance = 18;
    settings->fogEndDistance = 110;
    settings->ambientLight = {0.45f, 0.47f, 0.55f, 1};
    settings->shadowPlaneHeight = 0;
    settings->shadowStrength = 0.55f;
    if (settings->skybox) settings->skybox->SetColor("_Tint", {1.0f, 0.97f, 0.95f, 1});
  }

  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 7.5f, -11});
  cameraObject.transform().LookAt({0, 3.2f, 8});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.nearClipPlane = 0.3f;
  camera.farClipPlane = 300;

  GameObject& sun = world.CreateObject("Directional Light");
  sun.transform().SetLocalEuler({50, -30, 0});
  auto& light = sun.AddComponent<Light>();
  light.intensity = 1.05f;

  // The ground lies a hundredth of a unit below zero. For a cube one unit high, the track's top
  // comes out at -0.05 + 0.05 = 0, so the two surfaces do not fight over the same depth.
  AddMesh(world, "Ground", "Plane", look.ground, {0, -0.01f, 60}, {8, 1, 20}).castShadows = false;
  AddMesh(world, "Track", "Cube", look.track, {0, -0.05f, 60}, {4.5f, 0.1f, 140}).castShadows = false;

  BuildStack(world, look, "Left Stack", {-1.2f, 0.1f, 6}, options.platesPerStack, 0);
  // A different phase from the left stack's 0 keeps the two from swinging in step.
  BuildStack(world, look, "Right Stack", {1.2f, 0.1f, 6}, options.platesPerStack, 1.7f);
  BuildProps(world, look, options.props);
  BuildEffects(world, look);

  GameObject& label = world.CreateObject("Label");
  label.transform().SetPosition({0, 2.6f, 2});
  auto& text = label.AddComponent<TextMesh>();
  char plateCount[24];
  // Counts both stacks, so the default 1000 plates each gives "+2000". The buffer has room for any
  // int with its sign.
  std::snprintf(plateCount, sizeof plateCount, "+%d", 2 * options.platesPerStack);
  text.text = plateCount;
  text.characterSize = 0.9f;
  text.color = {1.0f, 0.92f, 0.3f, 1};

  BuildShowcaseMotion(world, options.clips);
  // Comes last because it needs the finished label, whose text the input field replaces as the
  // user types. With the UI off, the label keeps the plate count.
  if (options.ui) BuildShowcaseUi(world, label.GetComponent<TextMesh>());
}

}  // namespace sr
