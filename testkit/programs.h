// Running the system's programs from tests and fixture writers (sox, lame,
// xdotool, xwd...): found on PATH, started without a shell, their output
// collected. A missing program is named in the error with where it comes
// from, so a test environment without it fails clearly.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "internal/base/error.h"

namespace testkit {

// The absolute path of a program found on PATH, or the error
// "<name> not found on PATH (scripts/setup installs it)".
base::Result<std::filesystem::path> FindProgram(const std::string& name);

// Runs the program named (looked up on PATH) to its end with no input and
// returns its standard output. A failure carries the program's name, how
// it ended and its standard error.
base::Result<std::string> RunProgram(const std::string& name, const std::vector<std::string>& args);

}  // namespace testkit
