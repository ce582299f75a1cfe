/*
 * Keeps the opened sounds in a map by alias and mixes them in a callback that SDL runs on its own
 * thread. Send parses a command and passes it to open, which adds a track, or to onTrack, which
 * works on an existing one. mu_ guards the tracks and the mixing buffer, outputMu_ guards the
 * audio device, and no method holds both at once.
 */
#include "platform/mci/interpreter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "internal/base/log.h"
#include "platform/mci/track.h"

namespace mci {

namespace {

constexpr int sampleRate = 44100;

std::expected<int64_t, Code> integer(std::string_view s) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Trailing characters are refused, as in 37x. A number too large for 64 bits is also BadInteger
  // and not OutOfRange.
  if (ec != std::errc() || end != s.data() + s.size()) return std::unexpected(BadInteger);
  return v;
}

}  // namespace

struct Interpreter::output {
  SDL_AudioDeviceID device = 0;
  int rate = 0;
};

Interpreter::Interpreter() = default;

Interpreter::~Interpreter() {
  if (output_) {
    // Waits for the callback, which takes mu_: nothing is held here.
    SDL_CloseAudioDevice(output_->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Interpreter::Audible() {
  std::lock_guard lock(outputMu_);
  return output_ != nullptr;
}

// Tries to open the device once per interpreter. A failure is remembered too, so later opens stay
// silent without trying or logging again.
void Interpreter::ensureOutput() {
  std::lock_guard lock(outputMu_);
  if (tried_) return;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    base::Logf("audio output unavailable: %s", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = outputChannels;
  want.samples = 1024;
  want.callback = &Interpreter::callback;
  want.userdata = this;
  // The last argument allows no changes, so SDL converts for the hardware and the callback still
  // gets the format asked for.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    base::Logf("audio output unavailable: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  output_ = std::make_unique<output>(output{device, have.freq});
  // SDL opens a device paused; callbacks start from here.
  SDL_PauseAudioDevice(device, 0);
}

void Interpreter::callback(void* self, unsigned char* stream, int len) {
  auto* in = static_cast<Interpreter*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const size_t samples = size_t(len) / sizeof(float);
  // SDL does not clear the buffer, so this is what gives silence when there are no tracks.
  std::fill(out, out + samples, 0.0f);
  std::lock_guard lock(in->mu_);
  for (auto& [alias, t] : in->tracks_) t->mixInto(out, samples / outputChannels, in->scratch_);
  // Sounds that overlap can exceed full scale: a mixed value of 1.4 is cut to 1.0.
  for (size_t k = 0; k < samples; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

uint32_t Interpreter::Send(std::string_view text, std::string* reply) {
  auto c = parseCommand(text);
  if (!c) return c.error();
  if (c->verb == "open") return open(*c);
  return onTrack(*c, reply);
}

uint32_t Interpreter::open(const command& c) {
  std::string type, alias;
  // Words are taken in pairs in either order, and a repeated keyword overwrites the earlier value.
  for (size_t k = 0; k < c.words.size(); k += 2) {
    if (k + 1 >= c.words.size()) return MissingParameter;
    if (c.words[k] == "type") type = c.words[k + 1];
    else if (c.words[k] == "alias") alias = c.words[k + 1];
    else return UnknownKeyword;
  }
  if (alias.empty()) return MissingParameter;
  if (type != "mpegvideo") return UnsupportedType;
  {
    // This early check spares opening the file. The lock is then dropped so that the callback need
    // not wait for that work, which is why try_emplace below has to test the alias again.
    std::lock_guard lock(mu_);
    if (tracks_.contains(alias)) return DuplicateAlias;
  }
  ensureOutput();
  int rate = 0;
  {
    std::lock_guard lock(outputMu_);
    if (output_) rate = output_->rate;
  }
  auto t = track::open(c.device, rate);
  if (!t) return t.error();
  std::lock_guard lock(mu_);
  if (!tracks_.try_emplace(alias, std::move(*t)).second) return DuplicateAlias;
  return Ok;
}

uint32_t Interpreter::onTrack(const command& c, std::string* reply) {
  // Declared before the lock because locals are destroyed in reverse order.
  std::unique_ptr<track> closed;  // freed after the lock is released
  std::lock_guard lock(mu_);
  auto it = tracks_.find(c.device);
  const bool known =
      c.verb == "play" || c.verb == "stop" || c.verb == "close" || c.verb == "setaudio" || c.verb == "status";
  // Tested before the alias, so an unknown verb gives UnknownCommand even when the alias does not
  // exist.
  if (!known) return UnknownCommand;
  if (it == tracks_.end()) return UnknownDevice;
  track& t = *it->second;
  const std::vector<std::string>& w = c.words;
  if (c.verb == "play") {
    if (w.size() > 1 || (w.size() == 1 && w[0] != "repeat")) return UnknownKeyword;
    t.play(w.size() == 1);
    return Ok;
  }
  if (c.verb == "stop" || c.verb == "close") {
    if (!w.empty()) return UnknownKeyword;
    if (c.verb == "stop") {
      t.stop();
    } else {
      closed = std::move(it->second);
      tracks_.erase(it);
    }
    return Ok;
  }
  if (c.verb == "setaudio") {
    // "volume" alone is MissingParameter, while "treble to 5" has enough words and is
    // UnknownKeyword.
    if (w.size() != 3 || w[0] != "volume" || w[1] != "to") return w.size() < 3 ? MissingParameter : UnknownKeyword;
    auto v = integer(w[2]);
    if (!v) return v.error();
    if (*v < 0 || *v > 1000) return OutOfRange;
    t.setVolume(int(*v));
    return Ok;
  }
  // status
  if (w.size() != 1) return w.empty() ? MissingParameter : UnknownKeyword;
  if (w[0] != "mode") return UnknownKeyword;
  if (reply != nullptr) *reply = t.playing() ? "playing" : "stopped";
  return Ok;
}

// Concurrent first calls are fine: the language runs the initialisation of a local static once and
// makes the others wait.
Interpreter& Default() {
  // Never destroyed: a worker may still send while the process ends.
  static Interpreter* interpreter = new Interpreter();
  return *interpreter;
}

}  // namespace mci
