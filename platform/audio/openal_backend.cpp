/*
 * Plays clips through a fixed pool of OpenAL sources. Start gets the sound ready, picks a voice,
 * attaches either the clip's shared buffer or a queue of freshly decoded pieces, applies the
 * parameters and plays; the id it returns is how Update, Stop and IsPlaying find the voice again.
 * Streamed voices also need Refill every frame to reuse played pieces. OpenAL calls act on the
 * current context, so the public methods make this backend's own context current before touching
 * the device. The loopback variant shares all this and mixes into memory on request.
 */
#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/audio_clip.h"

namespace sr {

namespace {

// A streamed sound is decoded a quarter of a second at a time, so no frame pays for more; the
// queue of pieces holds two seconds, longer than any frame the loop lets through.
constexpr int kPiecesPerSecond = 4;

// OpenAL's axes have z pointing at the listener's back; ours point forward.
void ToAl(Vec3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// A sound card shows as ALSA's playback devices.
bool HasSoundCard() {
  std::error_code ignored;
  // A missing folder yields no entries and so counts as no card. Searching back from position 0
  // matches only names that begin with "pcm".
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ignored))
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  return false;
}

// With no sound card OpenAL's ALSA-based backends, and ALSA itself, print a page of errors
// before failing; the game says it in one line. OpenAL's own settings quieten them, unless
// the player has chosen their own.
void QuietenSoundLibraries() {
  // The last argument 0 keeps a value already in the environment. In the driver list a minus
  // excludes a backend, and the trailing comma leaves the others available.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  if (!HasSoundCard()) setenv("ALSOFT_DRIVERS", "-alsa,-sndio,", 0);
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
  // Must come before the device is opened, since OpenAL reads these variables when it starts up.
  QuietenSoundLibraries();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "No sound device could be opened, so the game plays without sound.";
    return nullptr;
  }
  // The backend owns the device from here, so returning null below also closes it.
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(device, nullptr, error));
  if (!backend->ready()) return nullptr;
  return backend;
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, const int* contextAttributes, std::string& error)
    : device_(device) {
  context_ = alcCreateContext(device_, contextAttributes);
  if (!context_ || !alcMakeContextCurrent(context_)) {
    error = "The sound device refused a playback context, so the game plays without sound.";
    if (context_) alcDestroyContext(context_);
    context_ = nullptr;
    return;
  }
  // Gain falls as minDistance / distance between the two limits: with a minDistance of 1, a sound
  // 4 units away plays at a quarter, and from maxDistance on it stays level.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  alDopplerFactor(0);
  voices_.reserve(kVoices);
  for (int i = 0; i < kVoices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    // A device may grant fewer sources than asked for; the pool then works with those it got. Its
    // size is fixed after this loop, so pointers to voices stay valid.
    if (alGetError() != AL_NO_ERROR) break;
    voices_.emplace_back().source = source;
  }
  if (voices_.empty()) {
    error = "The sound device offers no voices, so the game plays without sound.";
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
}

OpenAlBackend::~OpenAlBackend() {
  if (context_) {
    MakeCurrent();
    for (Voice& voice : voices_) {
      alSourceStop(voice.source);
      // Buffers still attached to a source cannot be deleted, so each source lets go of its own
      // first.
      alSourcei(voice.source, AL_BUFFER, 0);
      alDeleteSources(1, &voice.source);
      if (voice.pieces[0]) alDeleteBuffers(static_cast<ALsizei>(voice.pieces.size()), voice.pieces.data());
    }
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

void OpenAlBackend::MakeCurrent() const {
  // Tests run several devices side by side; OpenAL has one current context.
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) {
  // Free voices carry id 0, so without this check a lookup of 0 would return one of them.
  if (voice == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const {
  return const_cast<OpenAlBackend*>(this)->Find(voice);
}

unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
  if (const auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const std::vector<std::int16_t>& samples = clip.samples();
  // Noted now because ReleaseSamples may empty the vector that `samples` refers to.
  const bool uploaded = !samples.empty();
  if (uploaded)
    alBufferData(buffer, clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 clip.sampleRate());
  clip.ReleaseSamples();  // the device holds the sound now
  if (!uploaded || alGetError() != AL_NO_ERROR) {
    // A failure is not remembered, so the next Start of this clip tries again.
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.emplace(clip.id(), buffer);
  return buffer;
}

bool OpenAlBackend::StartStream(Voice& voice, const AudioClip& clip) {
  voice.stream = clip.OpenStream();
  voice.streamEnded = false;
  if (!voice.stream) return false;
  // The buffers belong to the voice and are reused by its later streams; a zero first entry means
  // they were not made yet.
  if (!voice.pieces[0]) {
    alGenBuffers(static_cast<ALsizei>(voice.pieces.size()), voice.pieces.data());
    if (alGetError() != AL_NO_ERROR) {
      voice.pieces = {};
      voice.stream.reset();
      return false;
    }
  }
  // Fills the queue before playback begins: 8 pieces of a quarter second are two seconds at pitch
  // 1.
  for (const unsigned piece : voice.pieces)
    if (!QueuePiece(voice, piece)) break;
  return true;
}

bool OpenAlBackend::QueuePiece(Voice& voice, unsigned buffer) {
  if (voice.streamEnded) return false;
  SoundStream& stream = *voice.stream;
  const std::size_t channels = static_cast<std::size_t>(stream.channels());
  // At 44100 Hz a piece is 11025 frames, which in stereo is 22050 samples.
  const std::size_t pieceFrames = static_cast<std::size_t>(stream.sampleRate() / kPiecesPerSecond);
  piece_.resize(pieceFrames * channels);
  std::size_t frames = stream.Read(piece_.data(), pieceFrames);
  // A loop fills the rest of the piece from the start of the sound, so no gap is heard: with 5000
  // of 11025 frames left, 6025 come from the beginning.
  if (frames < pieceFrames && voice.loop && stream.Rewind())
    frames += stream.Read(piece_.data() + frames * channels, pieceFrames - frames);
  // A short last piece is still queued; the end is noticed on the call after it, when nothing is
  // left to read.
  if (frames == 0) {
    voice.streamEnded = true;
    return false;
  }
  alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, piece_.data(),
               static_cast<ALsizei>(frames * channels * sizeof(std::int16_t)), stream.sampleRate());
  const ALuint queued = buffer;
  alSourceQueueBuffers(voice.source, 1, &queued);
  return true;
}

// The source must be stopped first, because OpenAL refuses to change the buffer of a playing one.
void OpenAlBackend::EndStream(Voice& voice) {
  alSourcei(voice.source, AL_BUFFER, 0);  // unqueues every piece of a stopped source
  voice.stream.reset();
  voice.streamEnded = false;
}

void OpenAlBackend::Refill() {
  bool current = false;
  for (Voice& voice : voices_) {
    if (voice.id == 0 || !voice.stream) continue;
    if (!current) MakeCurrent();
    current = true;
    ALint played = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &played);
    // Only pieces already played can be unqueued; each is filled with the next part of the sound
    // and goes to the back of the queue.
    for (; played > 0; --played) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(voice.source, 1, &buffer);
      if (!QueuePiece(voice, buffer)) break;
    }
    // A frame longer than the queue starves the source, which stops: it picks up again.
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
    // A source that ran dry before a pause is not resumed by SetPaused, so this check restarts it
    // after the pause.
    if (state == AL_STOPPED && queued > 0 && !voice.waiting && !voice.pausedByUs && !paused_)
      alSourcePlay(voice.source);
  }
}

void OpenAlBackend::Apply(const Voice& voice, const VoiceParams& params) {
  // A sound that is not placed sits at the listener itself, position zero in relative mode, so
  // distance does not weaken it. `mono` and `stream` must be set before this is called.
  const bool placed = params.spatial && voice.mono;
  ALfloat position[3] = {0, 0, 0};
  if (placed) ToAl(params.position, position);
  alSourcei(voice.source, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
  alSourcefv(voice.source, AL_POSITION, position);
  alSourcef(voice.source, AL_GAIN, params.volume);
  alSourcef(voice.source, AL_PITCH, params.pitch);
  // A stream loops by reading its file again, not by replaying the pieces queued.
  alSourcei(voice.source, AL_LOOPING, params.loop && !voice.stream ? AL_TRUE : AL_FALSE);
  alSourcef(voice.source, AL_REFERENCE_DISTANCE, params.minDistance);
  alSourcef(voice.source, AL_MAX_DISTANCE, params.maxDistance);
}

OpenAlBackend::Voice* OpenAlBackend::VoiceToStart() {
  // A released voice costs no questions to the device.
  for (Voice& voice : voices_)
    if (voice.id == 0) return &voice;
  Voice* oldest = nullptr;
  for (Voice& voice : voices_) {
    if (!IsPlaying(voice.id)) return &voice;
    // Among non-looping voices the lowest start number is the oldest: with a loop started 5th and
    // one-shots 7th and 9th, the 7th gives way. The caller has to stop it.
    if (!voice.loop && (!oldest || voice.startOrder < oldest->startOrder)) oldest = &voice;
  }
  return oldest;  // null when every voice holds a loop: music outranks a new one-shot
}

AudioBackend::VoiceId OpenAlBackend::Start(const AudioClip& clip, const VoiceParams& params) {
  MakeCurrent();
  // Done before a voice is chosen, so a clip that cannot be uploaded does not cut off another
  // sound.
  const ALuint buffer = clip.streamed() ? 0 : BufferFor(clip);
  if (!buffer && !clip.streamed()) return 0;

  Voice* chosen = VoiceToStart();
  if (!chosen) return 0;

  alSourceStop(chosen->source);
  // Also detaches a plain buffer left from the last clip; OpenAL will not queue pieces on a source
  // that holds one.
  EndStream(*chosen);
  // Set before StartStream, whose first pieces already depend on it.
  chosen->loop = params.loop;
  if (buffer) {
    alSourcei(chosen->source, AL_BUFFER, static_cast<ALint>(buffer));
  } else if (!StartStream(*chosen, clip)) {
    chosen->id = 0;
    return 0;
  }
  // The new id replaces the old one, so the previous owner of a taken voice finds it no longer
  // playing and its later calls do nothing.
  chosen->id = nextId_++;
  // Skips 0 when the counter wraps, as 0 means no voice.
  if (nextId_ == 0) nextId_ = 1;
  chosen->mono = clip.channels() == 1;
  chosen->startOrder = ++startCount_;
  chosen->pausedByUs = false;
  Apply(*chosen, params);
  chosen->waiting = paused_;
  if (!paused_) alSourcePlay(chosen->source);
  return chosen->id;
}

void OpenAlBackend::Update(VoiceId voice, const VoiceParams& params) {
  Voice* v = Find(voice);
  if (!v) return;
  MakeCurrent();
  // Kept in the voice too, because QueuePiece and VoiceToStart read it there.
  v->loop = params.loop;
  Apply(*v, params);
}

void OpenAlBackend::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  MakeCurrent();
  alSourceStop(v->source);
  // A plain buffer stays attached until the voice is started again.
  if (v->stream) EndStream(*v);
  v->id = 0;
  v->waiting = false;
  v->pausedByUs = false;
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return false;
  // Its source has not been started yet, so asking the device would say it is not playing.
  if (v->waiting) return true;
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  // A starved stream with more to come is only waiting for its next piece.
  return state == AL_PLAYING || state == AL_PAUSED || (v->stream && !v->streamEnded);
}

void OpenAlBackend::SetListener(Vec3 position, Quat rotation) {
  MakeCurrent();
  ALfloat at[3], up[3], pos[3];
  ToAl(rotation * kForward, at);
  ToAl(rotation * kUp, up);
  ToAl(position, pos);
  // OpenAL takes the forward vector and then the up vector as one array of six.
  const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
  alListenerfv(AL_POSITION, pos);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::SetMasterVolume(float volume) {
  MakeCurrent();
  // The listener's gain multiplies each voice's own: 0.5 here and a voice at 0.5 give 0.25.
  alListenerf(AL_GAIN, volume);
}

void OpenAlBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  MakeCurrent();
  for (Voice& voice : voices_) {
    if (voice.id == 0) continue;
    if (paused) {
      ALint state = AL_STOPPED;
      alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
      // Only sounding voices are marked, so one that had already ended does not start over on
      // resume.
      if (state == AL_PLAYING) {
        alSourcePause(voice.source);
        voice.pausedByUs = true;
      }
    } else if (voice.pausedByUs || voice.waiting) {
      alSourcePlay(voice.source);
      voice.pausedByUs = false;
      voice.waiting = false;
    }
  }
}

std::unique_ptr<LoopbackBackend> LoopbackBackend::Open(std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "This OpenAL has no loopback device.";
    return nullptr;
  }
  // Extension functions are looked up by name at run time; a null result is handled like a device
  // that will not open.
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
  if (!device) {
    error = "The OpenAL loopback device could not be opened.";
    return nullptr;
  }
  std::unique_ptr<LoopbackBackend> backend(new LoopbackBackend(device, error));
  if (!backend->ready()) return nullptr;
  return backend;
}

namespace {
// Stereo float at a fixed rate, no head-related filtering: the same samples on every machine.
const int kLoopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                   ALC_STEREO_SOFT,
                                   ALC_FORMAT_TYPE_SOFT,
                                   ALC_FLOAT_SOFT,
                                   ALC_FREQUENCY,
                                   LoopbackBackend::kSampleRate,
                                   ALC_HRTF_SOFT,
                                   ALC_FALSE,
                                   0};
}  // namespace

LoopbackBackend::LoopbackBackend(ALCdevice* device, std::string& error)
    : OpenAlBackend(device, kLoopbackAttributes, error),
      render_(reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
          alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"))) {}

void LoopbackBackend::Render(std::size_t frames, std::vector<float>& out) {
  // Starts as silence of the full length, two floats a frame, so `out` has the expected size even
  // when nothing can be rendered. Sounds on this device advance only through these calls: 441
  // frames move them on by 10 ms.
  out.assign(frames * 2, 0.0f);
  if (!ready() || !render_ || frames == 0) return;
  MakeCurrent();
  render_(device(), out.data(), static_cast<ALCsizei>(frames));
}

}  // namespace sr
