// The multimedia command interpreter: the command strings that open, play,
// stop, close and set the volume of MP3 sounds by alias.
//
//   open "<file>" type mpegvideo alias <a>
//   play <a> [repeat]          stop <a>          close <a>
//   setaudio <a> volume to <0-1000>
//   status <a> mode            (reply "playing" or "stopped")
//
// On Windows they go to the system's interpreter (winmm's mciSendStringW),
// as they are, and its answer is returned: 0 or an MCIERR_ code. On Linux a
// small interpreter of the commands above mixes the sounds into one SDL
// audio output and answers with a Code. Without a sound device it keeps
// working silently: files are still checked and every command answers, but
// nothing is heard.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mci/command.h"

namespace mci {

class track;

class Interpreter {
 public:
  Interpreter();
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Runs one command; the result is a Code on Linux, the system's answer on
  // Windows. A command with an answer writes it to reply when one is given.
  uint32_t Send(std::string_view command, std::string* reply = nullptr);

  // True once an audio device was opened for the output (Linux); on
  // Windows, when the system has a sound output device.
  bool Audible();

#ifdef _WIN32
  // The system's command call in the shape of mciSendStringW (command,
  // reply buffer and its length in characters, callback window); tests
  // give their own to see what is sent.
  using SystemSend = uint32_t (*)(const wchar_t* command, wchar_t* reply, unsigned replyLength, void* window);
  explicit Interpreter(SystemSend send);

 private:
  SystemSend send_;
#else
 private:
  struct output;
  uint32_t open(const command& c);
  uint32_t onTrack(const command& c, std::string* reply);
  void ensureOutput();
  static void callback(void* self, unsigned char* stream, int len);

  // Taken by the commands and by the output's callback; SDL calls that
  // wait for the callback are never made while it is held.
  std::mutex mu_;
  std::map<std::string, std::unique_ptr<track>> tracks_;
  std::vector<float> scratch_;

  std::mutex outputMu_;
  bool tried_ = false;
  std::unique_ptr<output> output_;
#endif
};

// The process-wide interpreter, created on first use and kept to the end.
Interpreter& Default();

}  // namespace mci
