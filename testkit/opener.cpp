// What the opener was asked, read back from its log.
#include "testkit/opener.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace testkit {

// Reads the whole log again every 10 ms, and a log not yet there counts as no lines. The deadline
// is checked after reading, so a zero timeout still reads once, and fewer than count lines may
// come back.
std::vector<std::string> FakeOpener::Opened(size_t count, std::chrono::milliseconds timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  std::vector<std::string> lines;
  while (true) {
    lines.clear();
    std::ifstream in(dir_.path() / "opened.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() >= count || std::chrono::steady_clock::now() >= until) return lines;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace testkit
