// Tests only: a stand-in for the desktop's opener, for the life of the
// record, that appends what it is asked to open, one line each, to a file,
// so a test sees what would have been opened. On Linux it is a program
// named xdg-open put first on PATH; on Windows it takes the shell's open
// call. One lives at a time.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "testkit/tempdir.h"

namespace testkit {

class FakeOpener {
 public:
  FakeOpener();
  ~FakeOpener();
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // The arguments received so far, waiting up to timeout for at least
  // count of them (the opener runs on its own).
  std::vector<std::string> Opened(size_t count = 1, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

 private:
  TempDir dir_;
  std::string oldPath_;
  bool hadPath_ = false;
};

}  // namespace testkit
