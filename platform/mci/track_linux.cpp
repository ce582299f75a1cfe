/*
 * Decodes an MP3 with libmpg123 to 16-bit stereo and feeds it through an SDL audio stream, which
 * converts it to the mixer's rate and float samples. Sound is pulled: each mixInto call has fill
 * decode just until the stream holds enough for that request. When the decoder gives out, drained_
 * is set; what is left in the stream still plays, and a later play starts over.
 */
#include "platform/mci/track.h"

#include <SDL2/SDL.h>
#include <mpg123.h>

#include <filesystem>
#include <mutex>

namespace mci {

namespace {

void initDecoder() {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

std::expected<std::unique_ptr<track>, Code> track::open(const std::string& path, int outputRate) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::unexpected(FileNotFound);
  initDecoder();
  // Owned from here on, so each early return below frees the decoder through ~track.
  std::unique_ptr<track> t(new track());
  t->mh_ = mpg123_new(nullptr, nullptr);
  if (t->mh_ == nullptr) return std::unexpected(BadFile);
  mpg123_param(t->mh_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // One fixed decoded format, so the converter never has to change.
  if (mpg123_open_fixed(t->mh_, path.c_str(), MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
    return std::unexpected(BadFile);
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_getformat(t->mh_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels != 2)
    return std::unexpected(BadFile);
  if (outputRate > 0) {
    t->stream_ =
        SDL_NewAudioStream(AUDIO_S16SYS, uint8_t(channels), int(rate), AUDIO_F32SYS, outputChannels, outputRate);
    if (t->stream_ == nullptr) return std::unexpected(BadFile);
    t->decoded_.resize(16384);
  }
  return t;
}

track::~track() {
  if (stream_ != nullptr) SDL_FreeAudioStream(stream_);
  if (mh_ != nullptr) mpg123_delete(mh_);
}

void track::rewind() {
  mpg123_seek(mh_, 0, SEEK_SET);
  // Drops converted sound left unplayed when a drained track was stopped; it would otherwise be
  // heard before the new start.
  if (stream_ != nullptr) SDL_AudioStreamClear(stream_);
  drained_ = false;
}

void track::play(bool repeat) {
  if (drained_) rewind();
  repeat_ = repeat;
  playing_ = true;
}

void track::fill(size_t bytes) {
  // Starts true so that a call meeting the end of the file at once may still loop; a second end
  // with no data in between drains the track.
  bool producedSinceStart = true;
  while (!drained_ && size_t(SDL_AudioStreamAvailable(stream_)) < bytes) {
    size_t done = 0;
    const int ret = mpg123_read(mh_, decoded_.data(), decoded_.size(), &done);
    if (done > 0) {
      SDL_AudioStreamPut(stream_, decoded_.data(), int(done));
      producedSinceStart = true;
    }
    if (ret == MPG123_OK || ret == MPG123_NEW_FORMAT) continue;
    // A loop that gave no sound since its last start would spin forever.
    if (ret == MPG123_DONE && repeat_ && producedSinceStart) {
      mpg123_seek(mh_, 0, SEEK_SET);
      producedSinceStart = false;
      continue;
    }
    // Makes the converter give out the samples it holds back for resampling. Decoder errors end
    // here too, as if the sound were over.
    SDL_AudioStreamFlush(stream_);
    drained_ = true;
  }
}

void track::mixInto(float* out, size_t frames, std::vector<float>& scratch) {
  if (!playing_ || stream_ == nullptr) return;
  const size_t samples = frames * outputChannels;
  if (scratch.size() < samples) scratch.resize(samples);
  // For 512 frames this asks for 1024 samples, 4096 bytes.
  fill(samples * sizeof(float));
  const int got = SDL_AudioStreamGet(stream_, scratch.data(), int(samples * sizeof(float)));
  const float gain = float(volume_) / 1000.0f;
  // A short read leaves the rest of out as it was, and a negative result adds nothing.
  for (size_t k = 0; k < size_t(got > 0 ? got : 0) / sizeof(float); ++k) out[k] += scratch[k] * gain;
  if (drained_ && SDL_AudioStreamAvailable(stream_) == 0) playing_ = false;
}

}  // namespace mci
