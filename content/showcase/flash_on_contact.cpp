/*
 * On contact, jumps the object's colour to the flash and fades it back over 0.4 seconds.
 */
#include "content/showcase/flash_on_contact.h"

#include "platform/audio/audio.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_tweens.h"

namespace sr {

void FlashOnContact::OnTriggerContact(Collider& other) {
  if (MeshRenderer* pad = gameObject().GetComponent<MeshRenderer>()) {
    pad->material().SetColor(flashColor);
    TweenColor(world().tweens(), *pad, restColor, 0.4f);
  }
  Audio* audio = world().Service<Audio>();
  // Independent of the flash: an object without a mesh still chimes, at the other collider's
  // position.
  if (chime && audio) audio->PlayClipAtPoint(*chime, other.transform().position(), 0.6f);
}

}  // namespace sr
