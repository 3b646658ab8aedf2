#pragma once

#include <AL/alc.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_file.h"

namespace sr {

// Voices on an OpenAL Soft device: a fixed pool of sources, one buffer per clip, uploaded
// when the clip is first heard; streamed clips (music) play through a short queue of pieces.
class OpenAlBackend : public AudioBackend {
 public:
  // The default output device; null, with one sentence in `error`, when there is none.
  static std::unique_ptr<OpenAlBackend> Open(std::string& error);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  VoiceId Start(const AudioClip& clip, const VoiceParams& params) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetListener(Vec3 position, Quat rotation) override;
  void SetMasterVolume(float volume) override;
  void SetPaused(bool paused) override;
  void Refill() override;

  // Voices that can sound at once; when all are busy the oldest one-shot gives way.
  static constexpr int kVoices = 32;

 protected:
  // Takes ownership of an open device; makes its context current.
  OpenAlBackend(ALCdevice* device, const int* contextAttributes, std::string& error);
  bool ready() const { return context_ != nullptr; }
  ALCdevice* device() const { return device_; }
  void MakeCurrent() const;

 private:
  struct Voice {
    unsigned source = 0;
    VoiceId id = 0;
    bool loop = false;
    bool mono = true;      // only mono clips can be placed in the world
    bool waiting = false;  // started while paused: plays on resume
    bool pausedByUs = false;
    std::uint64_t startOrder = 0;
    std::unique_ptr<SoundStream> stream;  // while a streamed clip plays
    bool streamEnded = false;             // its last piece is queued
    std::array<unsigned, 8> pieces{};     // the stream's buffers, made on first use
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  // A free voice, else one that ended, else the oldest one-shot.
  Voice* VoiceToStart();
  unsigned BufferFor(const AudioClip& clip);
  bool StartStream(Voice& voice, const AudioClip& clip);
  // Decodes the stream's next piece into `buffer` and queues it; false at the end.
  bool QueuePiece(Voice& voice, unsigned buffer);
  void EndStream(Voice& voice);
  void Apply(const Voice& voice, const VoiceParams& params);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<Voice> voices_;
  std::unordered_map<std::uint64_t, unsigned> buffers_;  // clip id -> buffer
  std::vector<std::int16_t> piece_;                      // one streamed piece, decoded
  VoiceId nextId_ = 1;
  std::uint64_t startCount_ = 0;
  bool paused_ = false;
};

// An OpenAL device that plays into memory instead of a sound card: tests and benchmarks
// render its output and look at the samples.
class LoopbackBackend : public OpenAlBackend {
 public:
  static constexpr int kSampleRate = 44100;
  // Stereo float output; null, with one sentence in `error`, when OpenAL lacks loopback.
  static std::unique_ptr<LoopbackBackend> Open(std::string& error);

  // Mixes the next `frames` sample frames (left, right interleaved) into `out`, resized.
  void Render(std::size_t frames, std::vector<float>& out);

 private:
  LoopbackBackend(ALCdevice* device, std::string& error);

  void (*render_)(ALCdevice*, void*, int) = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace sr
