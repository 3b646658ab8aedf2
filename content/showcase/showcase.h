#pragma once

namespace sr {

class ClipLibrary;
class World;

struct ShowcaseOptions {
  int platesPerStack = 1000;
  int props = 60;
  bool ui = true;
  const ClipLibrary* clips = nullptr;  // the music and the pad's chime; silent when null
};

// The renderer's test scene: lit meshes under fog and a tinted sky, blob shadows, two
// swaying stacks of instanced plates, props, particles, a trail, sprites, world text and a
// UI with a button, a slider and an input field. Needs a renderer (for the render
// settings); the UI part needs the world's UiSystem.
void BuildShowcase(World& world, const ShowcaseOptions& options);
// The scene builder for a build list.
inline void BuildShowcase(World& world) { BuildShowcase(world, ShowcaseOptions{}); }

}  // namespace sr
