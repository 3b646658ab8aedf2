#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"

namespace sr {

class Audio;
class AudioClip;

// Plays a clip at its scene object: mono clips are placed in the world at the object's
// position (unless `spatial` is off), stereo clips such as music play as they are.
// Changes to the fields take effect on a playing clip at the end of the frame.
// Needs the world's `Audio` service; without one it never plays.
class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;  // owned by the clip library
  bool loop = false;
  float volume = 1;          // 0..1
  float pitch = 1;           // playback speed
  bool playOnAwake = false;  // play when switched on
  bool spatial = true;
  float minDistance = 1;    // world units of full volume
  float maxDistance = 500;  // world units beyond which it fades no further

  // Starts `clip` from its beginning (again, if it was playing). Nothing without a clip; a
  // switched-off source gives a warning.
  void Play();
  void Stop();
  // True from Play until the clip ends or Stop; a looping clip plays until stopped.
  bool isPlaying() const;

  VoiceParams Params() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Audio;
  // Ends playback without a trace event (switched off, destroyed, replaced).
  void Silence();

  Audio* audio_ = nullptr;  // the system playing our voice, while it does
  AudioBackend::VoiceId voice_ = 0;
  VoiceParams applied_;   // what the voice was last given
  bool oneShot_ = false;  // made by Audio::PlayClipAtPoint, removed when done
};

}  // namespace sr
