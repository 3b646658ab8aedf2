/*
 * Hands out backend voices to audio sources and takes them back. Start gives a source its voice
 * and lists it in `playing_`; Release, or Draw once the sound has ended, removes it. A listed
 * source points back here through `audio_` and holds a nonzero `voice_`, and both are cleared when
 * it leaves the list. Draw also passes the listener's placement and changed source settings to the
 * backend each frame.
 */
#include "platform/audio/audio.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/audio/silent_backend.h"

namespace sr {

Audio::Audio(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)) {
  world_.Provide<Audio>(this);
  world_.AddSystem(*this);
}

Audio::~Audio() {
  for (const Ref<AudioSource>& ref : playing_) {
    if (AudioSource* source = ref.get()) {
      backend_->Stop(source->voice_);
      // A source can outlive this object, so it must not keep a pointer to it.
      source->audio_ = nullptr;
      source->voice_ = 0;
    }
  }
  world_.RemoveSystem(*this);
  // Another Audio may have taken over the service since; its registration is left alone.
  if (world_.Service<Audio>() == this) world_.Provide<Audio>(nullptr);
}

// Never returns null: a failure to open the device only costs the sound.
std::unique_ptr<AudioBackend> Audio::OpenDevice(World& world) {
  std::string error;
  if (auto device = OpenAlBackend::Open(error)) return device;
  world.log().Warning(error);
  return std::make_unique<SilentBackend>(world.time());
}

void Audio::PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
  GameObject& object = world_.CreateObject("One shot audio");
  object.transform().SetPosition(position);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clip = &clip;
  source.volume = volume;
  source.oneShot_ = true;
  // Emitted before Start, so the trace records the request even if no voice is available.
  EmitSound("play_at", source);
  Start(source);
  // Without a voice the source is not in `playing_`, so Draw would never remove the object.
  if (!source.voice_) world_.Destroy(object);
}

void Audio::FindAllSources(std::vector<AudioSource*>& out) const {
  out.clear();
  world_.FindObjectsOfType<AudioSource>(out, true);
}

void Audio::SetListener(Transform* listener) {
  listener_ = listener ? Ref<GameObject>(listener->gameObject()) : Ref<GameObject>();
}

void Audio::SetMuted(bool muted) {
  muted_ = muted;
  backend_->SetMasterVolume(muted ? 0.0f : 1.0f);
}

void Audio::SetPaused(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused);
}

void Audio::Start(AudioSource& source) {
  // On a restart the old voice has to stop first, because its id is overwritten below. `clip` must
  // not be null here.
  if (source.audio_ == this) backend_->Stop(source.voice_);
  const VoiceParams params = source.Params();
  source.voice_ = backend_->Start(*source.clip, params);
  source.applied_ = params;
  if (!source.voice_) {
    Release(source);
    return;
  }
  // A restarted source is already listed; adding it again would make Draw handle it twice.
  if (source.audio_ != this) playing_.emplace_back(source);
  source.audio_ = this;
}

void Audio::Release(AudioSource& source) {
  if (source.audio_ == this) backend_->Stop(source.voice_);
  std::erase_if(playing_, [&](const Ref<AudioSource>& ref) { return ref == &source; });
  source.audio_ = nullptr;
  source.voice_ = 0;
}

void Audio::EmitSound(std::string_view op, const AudioSource& source) {
  const std::string_view clip = source.clip ? std::string_view(source.clip->name()) : "";
  world_.trace().Emit("sound", {{"op", op}, {"clip", clip}, {"volume", source.volume}});
}

void Audio::Draw() {
  backend_->Refill();
  if (GameObject* listener = listener_.get())
    backend_->SetListener(listener->transform().position(), listener->transform().rotation());

  std::erase_if(playing_, [&](const Ref<AudioSource>& ref) {
    AudioSource* source = ref.get();
    if (!source) return true;
    if (!backend_->IsPlaying(source->voice_)) {
      backend_->Stop(source->voice_);  // hands the voice back at once
      // Cleared before the object is destroyed, so the source no longer refers to a voice already
      // handed back.
      source->audio_ = nullptr;
      source->voice_ = 0;
      if (source->oneShot_) world_.Destroy(source->gameObject());
      return true;
    }
    const VoiceParams params = source->Params();
    // Sources whose settings did not change since the last frame cost no backend call.
    if (!(params == source->applied_)) {
      backend_->Update(source->voice_, params);
      source->applied_ = params;
    }
    return false;
  });
}

}  // namespace sr
