/*
 * Turns the component's fields into voice parameters and asks the world's Audio service to play
 * them. Each way of ending playback goes through Silence, which releases the voice and forgets it.
 * The stored audio_ is not owned, so it is compared with the current service before it is used.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    world().log().Warning("The audio source on " + gameObject().name() +
                          " is switched off and cannot play.");
    return;
  }
  Audio* audio = world().Service<Audio>();
  if (!audio) return;
  audio->EmitSound("play", *this);
  audio->Start(*this);
}

void AudioSource::Stop() {
  // The stop is traced even if nothing was playing; switching off or destroying the source calls
  // Silence directly and leaves no trace.
  if (Audio* audio = world().Service<Audio>()) audio->EmitSound("stop", *this);
  Silence();
}

bool AudioSource::isPlaying() const {
  // A voice of an audio system that has since gone is no voice.
  return audio_ && audio_ == world().Service<Audio>() && audio_->backend().IsPlaying(voice_);
}

VoiceParams AudioSource::Params() const {
  // Out-of-range fields play as the nearest sound value instead of upsetting the device.
  const float nearest = minDistance > 0.01f ? minDistance : 0.01f;
  // The far distance never falls below the near one: a minDistance of 0 with a maxDistance of -5
  // gives 0.01 for both.
  return {.position = transform().position(),
          .volume = Clamp(volume, 0.0f, 1.0f),
          .pitch = pitch > 0.01f ? pitch : 0.01f,
          .loop = loop,
          .spatial = spatial,
          .minDistance = nearest,
          .maxDistance = maxDistance > nearest ? maxDistance : nearest};
}

void AudioSource::Silence() {
  if (audio_ && audio_ == world().Service<Audio>()) audio_->Release(*this);
  audio_ = nullptr;
  voice_ = 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Silence();
}

void AudioSource::OnDestroy() {
  Silence();
}

}  // namespace sr
