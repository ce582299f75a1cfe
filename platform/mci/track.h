// One open sound: an MP3 file decoded as it plays and converted to the output
// format, with its volume and play state. Not synchronised: the interpreter
// guards every track with its own lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "platform/mci/command.h"

struct mpg123_handle_struct;
struct _SDL_AudioStream;

namespace mci {

// The output the mixer writes: interleaved stereo floats.
inline constexpr int outputChannels = 2;

class track {
 public:
  // Opens and checks the file. outputRate 0 opens it for silent use: it is
  // checked but never decoded.
  static std::expected<std::unique_ptr<track>, Code> open(const std::string& path, int outputRate);
  ~track();
  track(const track&) = delete;
  track& operator=(const track&) = delete;

  // Plays from the current position; a sound that had ended starts again.
  void play(bool repeat);
  void stop() { playing_ = false; }
  bool playing() const { return playing_; }
  // 0 to 1000.
  void setVolume(int v) { volume_ = v; }
  int volume() const { return volume_; }

  // Adds the next frames of the sound, at its volume, to out (frames stereo
  // frames); scratch is the caller's reusable buffer.
  void mixInto(float* out, size_t frames, std::vector<float>& scratch);

 private:
  track() = default;
  void rewind();
  // Decodes until the converter holds `bytes` or the sound is drained.
  void fill(size_t bytes);

  mpg123_handle_struct* mh_ = nullptr;
  _SDL_AudioStream* stream_ = nullptr;
  std::vector<unsigned char> decoded_;
  int volume_ = 1000;
  bool playing_ = false;
  bool repeat_ = false;
  bool drained_ = false;
};

}  // namespace mci
