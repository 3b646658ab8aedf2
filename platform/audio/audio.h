#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/handle.h"
#include "platform/core/world.h"

namespace sr {

class AudioClip;
class AudioSource;

// The world's audio: plays audio sources and one-shots through its backend, keeps the
// listener on the camera, and writes a `sound` trace event for every play and stop the game
// asks for.
//
// The constructor registers it with the world (system and the `Audio` service); the
// destructor stops every voice and unregisters it.
class Audio : public System {
 public:
  Audio(World& world, std::unique_ptr<AudioBackend> backend);
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The sound card, or, when there is none, a silent backend after one warning in the log.
  static std::unique_ptr<AudioBackend> OpenDevice(World& world);

  // Plays `clip` once at a world point from a temporary scene object ("One shot audio"),
  // removed when the clip ends. One-shots overlap freely.
  void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1);
  // Every audio source of the loaded scene, switched off ones too, in place of `out`'s contents.
  void FindAllSources(std::vector<AudioSource*>& out) const;

  // The object whose position and facing the player hears from (the main camera); null
  // leaves the listener where it last was.
  void SetListener(Transform* listener);
  // Everything keeps playing, unheard (--mute).
  void SetMuted(bool muted);
  bool muted() const { return muted_; }
  // Holds every voice where it is while the app is in the background.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  AudioBackend& backend() { return *backend_; }
  World& world() const { return world_; }
  // Sources with a voice (one-shots included).
  std::size_t playingCount() const { return playing_.size(); }

  // End of frame: moves the listener and the voices, and lets go of voices that ended.
  void Draw() override;

 private:
  friend class AudioSource;
  void Start(AudioSource& source);
  void Release(AudioSource& source);
  void EmitSound(std::string_view op, const AudioSource& source);

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> playing_;
  Ref<GameObject> listener_;
  bool muted_ = false;
  bool paused_ = false;
};

}  // namespace sr
