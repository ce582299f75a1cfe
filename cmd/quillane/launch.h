// The launcher's run: check the settings it was built with, keep its log in
// the user cache folder, make sure the runtime folder exists and start the
// client in sign-in-service mode with the release-feed settings, waiting
// for it to end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace quillane {

// Fixed when the launcher is built.
struct Settings {
  // One or two base64 Ed25519 public keys, comma-separated, handed to the client.
  std::string_view keys;
  // The release sequence of the client shipped beside the launcher.
  std::string_view sequence;
  // Names the runtime folder and its preparation lock.
  std::string_view version;
  // The release feed's address, "/v2" added for two keys.
  std::string_view feedBase;
};

// The whole program: runs launch, reports its error (log, and a box when
// started without arguments) and gives the process's exit status.
int Main(const Settings& s, int argc, char** argv);

// args are the arguments after the program name.
base::Result<> launch(const Settings& s, const std::vector<std::string>& args);

// The text of a client's non-zero exit status: decimal, and hexadecimal
// from 65536 on, where statuses are system failure codes.
std::string exitStatusText(uint32_t status);

}  // namespace quillane
