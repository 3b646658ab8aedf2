/*
 * Builds a dancer, a landing spot with a trigger pad above it, and optional music. The solid
 * collider on the landing is what balls can come to rest on, while the pad's trigger reports what
 * enters to FlashOnContact. Everything that needs no sound is built first, so null clips cut the
 * work short without losing any movement. The main camera must already exist if it is to become
 * the audio listener.
 */
#include "content/showcase/showcase_motion.h"

#include "content/showcase/dance_routine.h"
#include "content/showcase/drop_spawner.h"
#include "content/showcase/flash_on_contact.h"
#include "platform/anim/animator.h"
#include "platform/anim/figure.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace sr {

void BuildShowcaseMotion(World& world, const ClipLibrary* clips) {
  GameObject& dancer = world.CreateObject("Dancer");
  dancer.transform().SetPositionAndRotation({-3.2f, 0, 4}, FromYaw(160));
  BuildFigure(dancer, FigureStyle{.shirt = {0.98f, 0.36f, 0.32f, 1}});
  dancer.AddComponent<Animator>();
  dancer.AddComponent<DanceRoutine>();

  GameObject& floor = world.CreateObject("Landing");
  floor.transform().SetPosition({3.2f, 0, 6});
  BoxCollider& ground = floor.AddComponent<BoxCollider>();
  // Half the height below the origin puts the collider's top at -0.1 + 0.1 = 0, level with the
  // landing's origin.
  ground.center = {0, -0.1f, 0};
  ground.size = {3, 0.2f, 3};

  GameObject& pad = world.CreateObject("Pad", &floor.transform());
  pad.transform().SetLocalScale({3, 0.1f, 3});
  auto lit = Material::Create(ShaderKind::Lit);
  // Added before the renderer, which takes its starting colour from this component's resting
  // colour.
  FlashOnContact& flash = pad.AddComponent<FlashOnContact>();
  pad.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), lit).material().SetColor(flash.restColor);
  BoxCollider& sensor = pad.AddComponent<BoxCollider>();
  sensor.isTrigger = true;
  sensor.center = {0, 5, 0};  // one unit above the pad, in the pad's flattened scale
  // The pad's scale turns this into 3 by 1 by 3 world units, since 10 * 0.1 = 1, which matches the
  // landing's width and depth.
  sensor.size = {1, 10, 1};
  DropSpawner& drops = pad.AddComponent<DropSpawner>();
  drops.material = lit;

  // The pad's chime is still null here, so without clips the pad flashes silently.
  if (!clips) return;
  flash.chime = clips->Find("pop");
  GameObject& music = world.CreateObject("Music");
  AudioSource& source = music.AddComponent<AudioSource>();
  source.clip = clips->Find("background_music");
  source.loop = true;
  source.volume = 0.3f;
  source.spatial = false;
  source.playOnAwake = true;
  // The camera is found by name, so this depends on the scene having made it earlier. With no
  // audio service or no such object, no listener is set here.
  if (Audio* audio = world.Service<Audio>())
    if (GameObject* camera = world.FindObject("Main Camera")) audio->SetListener(&camera->transform());
}

}  // namespace sr
