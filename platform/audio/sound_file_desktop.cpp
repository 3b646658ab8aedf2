/*
 * Open passes libsndfile's handle to a stream object that owns it from then on, so each read
 * continues where the last one stopped and the destructor closes the handle.
 */
#include <sndfile.h>

#include "platform/audio/sound_file.h"

namespace sr {

namespace {

class SndfileStream : public SoundStream {
 public:
  // A frame count of zero or below becomes 0 instead of wrapping to a huge unsigned length.
  SndfileStream(SNDFILE* file, const SF_INFO& info)
      : SoundStream(info.channels, info.samplerate,
                    info.frames > 0 ? static_cast<std::size_t>(info.frames) : 0),
        file_(file) {}
  ~SndfileStream() override { sf_close(file_); }
  // A copy would close the same handle a second time.
  SndfileStream(const SndfileStream&) = delete;
  SndfileStream& operator=(const SndfileStream&) = delete;

  std::size_t Read(std::int16_t* out, std::size_t frames) override {
    const sf_count_t read = sf_readf_short(file_, out, static_cast<sf_count_t>(frames));
    return read > 0 ? static_cast<std::size_t>(read) : 0;
  }
  bool Rewind() override { return sf_seek(file_, 0, SEEK_SET) == 0; }

 private:
  SNDFILE* file_;
};

}  // namespace

std::unique_ptr<SoundStream> SoundStream::Open(const std::string& path, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    // With no handle to ask after a failed open, the null argument fetches the library's last open
    // error.
    error = "Cannot read the sound " + path + ": " + sf_strerror(nullptr) + ".";
    return nullptr;
  }
  return std::make_unique<SndfileStream>(file, info);
}

}  // namespace sr
