/*
 * Decodes Ogg Vorbis through stb_vorbis behind the common stream interface; Open creates the
 * decoder and the stream object closes it. The define must precede the include, so that only the
 * library's declarations are compiled here.
 */
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/audio/sound_file.h"

namespace sr {

namespace {

class VorbisStream : public SoundStream {
 public:
  // The library's length in samples is counted per channel, so it is already a number of frames.
  VorbisStream(stb_vorbis* file, const stb_vorbis_info& info)
      : SoundStream(info.channels, static_cast<int>(info.sample_rate),
                    stb_vorbis_stream_length_in_samples(file)),
        file_(file) {}
  ~VorbisStream() override { stb_vorbis_close(file_); }
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  std::size_t Read(std::int16_t* out, std::size_t frames) override {
    // The length passed in counts single values, but the result counts frames: 512 stereo frames
    // are requested as 1024, and a full read returns 512.
    const int read = stb_vorbis_get_samples_short_interleaved(
        file_, channels(), out, static_cast<int>(frames) * channels());
    return read > 0 ? static_cast<std::size_t>(read) : 0;
  }
  bool Rewind() override { return stb_vorbis_seek_start(file_) != 0; }

 private:
  stb_vorbis* file_;
};

}  // namespace

std::unique_ptr<SoundStream> SoundStream::Open(const std::string& path, std::string& error) {
  int failure = 0;
  stb_vorbis* file = stb_vorbis_open_filename(path.c_str(), &failure, nullptr);
  if (!file) {
    error = "Cannot read the sound " + path + ": it is not an Ogg Vorbis file.";
    return nullptr;
  }
  return std::make_unique<VorbisStream>(file, stb_vorbis_get_info(file));
}

}  // namespace sr
