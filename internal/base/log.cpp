// The process logger: one spdlog logger, replaced as a whole when the output
// moves to a file, so a line is never split between two outputs.
#include "internal/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "internal/base/line_reader.h"
#include "internal/base/path.h"
#include "internal/base/syserror.h"
#include "internal/base/system.h"

namespace base {

namespace {

constexpr const char* logPattern = "%Y/%m/%d %H:%M:%S %v";

// Writes each line through a C stream: a log file that it opens itself
// (owner read/write when it is created, and never a folder made on the way,
// as spdlog's file sink makes them), or standard error. spdlog's own stderr
// sink on Windows keeps the handle it found at its start, so a stderr moved
// with dup2 afterwards (a test capturing it, a parent's redirection undone)
// would leave it writing to a closed handle; the stream follows fd 2.
class streamSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit streamSink(FilePtr owned) : f_(owned.get()), owned_(std::move(owned)) {}
  explicit streamSink(std::FILE* shared) : f_(shared) {}

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    std::fwrite(line.data(), 1, line.size(), f_);
  }
  void flush_() override { std::fflush(f_); }

 private:
  std::FILE* f_;
  FilePtr owned_;
};

Error openError(const std::string& path, int err) { return Errorf("open %s: %s", path, ErrnoText(err)); }

Result<spdlog::sink_ptr> openAppend(const std::string& path) {
  std::FILE* f = sys::OpenAppend(PathFromUTF8(path));
  if (!f) return Fail(openError(path, errno));
  return std::make_shared<streamSink>(FilePtr(f));
}

std::shared_ptr<spdlog::logger> makeLogger(spdlog::sink_ptr sink) {
  auto logger = std::make_shared<spdlog::logger>("brenlo", std::move(sink));
  // Lines end in "\n" on every system (spdlog's default is "\r\n" on Windows).
  logger->set_formatter(
      std::make_unique<spdlog::pattern_formatter>(logPattern, spdlog::pattern_time_type::local, "\n"));
  logger->set_level(spdlog::level::info);
  // Every line reaches the file at once: the process may end by exit() or a crash.
  logger->flush_on(spdlog::level::info);
  return logger;
}

std::shared_ptr<spdlog::logger> stderrLogger() {
  // No line-end translation on the way out either.
  sys::BinaryStdStreams();
  return makeLogger(std::make_shared<streamSink>(stderr));
}

struct processLog {
  std::mutex mu;
  std::shared_ptr<spdlog::logger> logger = stderrLogger();
};

processLog& theLog() {
  static processLog* log = new processLog;  // never destroyed: usable until the very end
  return *log;
}

std::shared_ptr<spdlog::logger> current() {
  auto& log = theLog();
  std::lock_guard lock(log.mu);
  return log.logger;
}

}  // namespace

void LogToFile(const std::string& path) {
  std::shared_ptr<spdlog::logger> next;
  if (path.empty()) {
    next = stderrLogger();
  } else {
    auto sink = openAppend(path);
    if (!sink) {
      // Keep logging where we were, and say why the file was not taken.
      LogLine(Sprintf("cannot log to %s: %v", path, sink.error()));
      return;
    }
    next = makeLogger(*std::move(sink));
  }
  auto& log = theLog();
  std::lock_guard lock(log.mu);
  log.logger = std::move(next);
}

void LogLine(std::string_view message) {
  current()->log(spdlog::level::info, spdlog::string_view_t(message.data(), message.size()));
}

void LogFatal(std::string_view message) {
  LogLine(message);
  std::exit(1);
}

}  // namespace base
