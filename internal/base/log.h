// The process logger: one standard logger with lines "YYYY/MM/DD HH:MM:SS message".
#pragma once

#include <string>
#include <string_view>

#include "internal/base/format.h"

namespace base {

// Sends the log to a file (appending) or back to standard error (empty path).
void LogToFile(const std::string& path);
void LogLine(std::string_view message);
// Logs the message and ends the process with status 1.
[[noreturn]] void LogFatal(std::string_view message);

template <class... A>
void Logf(std::string_view format, const A&... args) {
  LogLine(Sprintf(format, args...));
}
template <class... A>
[[noreturn]] void Fatalf(std::string_view format, const A&... args) {
  LogFatal(Sprintf(format, args...));
}

}  // namespace base
