// The client's command-line options: the record that start-up and the
// release updater read, and its registration on the flag parser.
#pragma once

#include <cstdint>
#include <string>

#include "internal/base/flags.h"

struct options {
  std::string client;
  std::string cache;
  int map = 0;
  int cell = 0;
  std::string user;
  std::string character;
  bool createEgidor = false;
  bool smoke = false;
  bool login = false;
  bool quillane = false;
  uint64_t bundledSequence = 0;
  std::string updates;
  std::string updateKey;
  std::string updateDir;
};

// Registers every option on flags, writing into opt (defaults set at once).
void registerOptions(base::FlagSet& flags, options& opt);
