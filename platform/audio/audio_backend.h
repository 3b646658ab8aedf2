#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace sr {

class AudioClip;

// What a playing voice needs each frame. Positions are world units in the game's axes
// (x right, y up, z forward).
struct VoiceParams {
  Vec3 position{0, 0, 0};
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, > 0
  bool loop = false;
  // Placed at `position` and attenuated by distance; only mono clips can be.
  bool spatial = true;
  float minDistance = 1;    // world units of full volume
  float maxDistance = 500;  // world units beyond which the sound fades no further

  bool operator==(const VoiceParams&) const = default;
};

// The device side of the audio system: voices that play clips.
class AudioBackend {
 public:
  using VoiceId = std::uint32_t;  // 0 is no voice
  virtual ~AudioBackend() = default;

  // Starts `clip` from its beginning; 0 when no voice could be had.
  virtual VoiceId Start(const AudioClip& clip, const VoiceParams& params) = 0;
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // True from Start until the clip ends (never, when looping) or Stop; a paused voice counts.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetListener(Vec3 position, Quat rotation) = 0;
  // Overall volume, 0 to mute.
  virtual void SetMasterVolume(float volume) = 0;
  // Holds every voice where it is (the app went to the background).
  virtual void SetPaused(bool paused) = 0;
  // Once a frame: feeds the voices that play a streamed clip the next pieces of their sound.
  virtual void Refill() {}
};

}  // namespace sr
