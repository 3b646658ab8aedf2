#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/time.h"

namespace sr {

// No device: nothing is heard, but voices play for their clip's length (over the pitch) on
// the world's real clock, so the game behaves as it does with sound.
class SilentBackend : public AudioBackend {
 public:
  explicit SilentBackend(const Time& clock) : clock_(clock) {}

  VoiceId Start(const AudioClip& clip, const VoiceParams& params) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetListener(Vec3, Quat) override {}
  void SetMasterVolume(float) override {}
  void SetPaused(bool paused) override;

 private:
  struct Voice {
    VoiceId id = 0;
    double clipSeconds = 0;
    double playedSeconds = 0;  // of the clip, at the pitches it has had
    float pitch = 1;
    bool loop = false;
    Nanos lastNanos = 0;  // real clock when playedSeconds was last brought up to date
  };
  // Clip seconds played by now.
  double Played(const Voice& voice) const;
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  const Time& clock_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  bool paused_ = false;
};

}  // namespace sr
