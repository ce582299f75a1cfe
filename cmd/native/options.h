// The client's command-line options: the record that start-up and the
// release updater read, and its registration on the flag parser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "internal/base/flags.h"

struct options {
  std::string client;
  std::string cache;
  int64_t map = 0;
  int64_t cell = 0;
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
  // The command line after the program name, for the releases it starts.
  std::vector<std::string> args;
};

// The -cell option as the game's cell number: a value that no map's cell
// can have (beyond the int range) reads as -1, which the map load treats
// as off the map like any other cell outside it.
int startCell(const options& opt);

// Registers every option on flags, writing into opt (defaults set at once).
void registerOptions(base::FlagSet& flags, options& opt);
