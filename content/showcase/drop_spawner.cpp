/*
 * A coroutine started on the first frame makes one randomly placed, randomly coloured ball per
 * round, schedules its removal and waits.
 */
#include "content/showcase/drop_spawner.h"

#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"

namespace sr {

void DropSpawner::OnFirstFrame() { StartSequence(Drop()); }

Sequence DropSpawner::Drop() {
  for (;;) {
    GameObject& ball = world().CreateObject("Ball");
    // Scatters the balls over a square around the object, 2.4 units wide by default.
    const Vec3 above = transform().position() + Vec3{world().random().Range(-spread, spread), height,
                                                     world().random().Range(-spread, spread)};
    ball.transform().SetPosition(above);
    ball.transform().SetLocalScale(Vec3(0.5f));
    MeshRenderer& look = ball.AddComponent<MeshRenderer>(BuiltinMesh("Sphere"), material);
    look.material().SetColor(HsvToRgb(world().random().Value(), 0.7f, 1));
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    ball.AddComponent<Rigidbody>().AddForce({world().random().Range(-1.0f, 1.0f), 0, 0},
                                            ForceMode::VelocityChange);
    // Scheduled before the wait, so the routine needs no list of balls; by default about eight
    // exist at once.
    world().Destroy(ball, lifetime);
    co_await WaitSeconds{interval};
  }
}

}  // namespace sr
