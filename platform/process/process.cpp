// What both systems share of the child processes: the descriptors that a
// Process and an AppendFile own, closed through the system's Close.
#include "platform/process/pipe_io.h"
#include "platform/process/process.h"

namespace process {

namespace {

void closeFd(int& fd) {
  Close(fd);
  fd = -1;
}

}  // namespace

void Process::CloseStdin() { closeFd(in_); }
void Process::CloseStdout() { closeFd(out_); }
void Process::CloseStderr() { closeFd(err_); }

AppendFile::AppendFile(AppendFile&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }

AppendFile& AppendFile::operator=(AppendFile&& o) noexcept {
  if (this != &o) {
    closeFd(fd_);
    fd_ = o.fd_;
    o.fd_ = -1;
  }
  return *this;
}

AppendFile::~AppendFile() { closeFd(fd_); }

}  // namespace process
