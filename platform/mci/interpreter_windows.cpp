// The system's multimedia command interpreter: each command string goes to
// winmm's mciSendStringW as it is, in UTF-16, and its answer comes back
// unchanged. The system keeps the open devices; nothing is kept here.
#include "platform/mci/interpreter.h"

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cwchar>

#include "internal/base/utf8.h"

namespace mci {

namespace {

uint32_t systemSend(const wchar_t* command, wchar_t* reply, unsigned replyLength, void* window) {
  return mciSendStringW(command, reply, replyLength, static_cast<HWND>(window));
}

}  // namespace

Interpreter::Interpreter() : send_(systemSend) {}

Interpreter::Interpreter(SystemSend send) : send_(send) {}

Interpreter::~Interpreter() = default;

bool Interpreter::Audible() { return waveOutGetNumDevs() > 0; }

uint32_t Interpreter::Send(std::string_view command, std::string* reply) {
  // The system would read the command only up to the NUL: it is not sent.
  if (command.find('\0') != std::string_view::npos) return MCIERR_PARSER_INTERNAL;
  const std::u16string text = base::ToUTF16(command);
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  const auto* wide = reinterpret_cast<const wchar_t*>(text.c_str());
  // No answer wanted: no buffer, and no window to notify.
  if (reply == nullptr) return send_(wide, nullptr, 0, nullptr);
  std::array<wchar_t, 256> answer{};
  const uint32_t code = send_(wide, answer.data(), unsigned(answer.size()), nullptr);
  const size_t n = wcsnlen(answer.data(), answer.size());
  *reply = base::FromUTF16(std::u16string_view(reinterpret_cast<const char16_t*>(answer.data()), n));
  return code;
}

Interpreter& Default() {
  // Never destroyed: a worker may still send while the process ends.
  static Interpreter* interpreter = new Interpreter();
  return *interpreter;
}

}  // namespace mci
