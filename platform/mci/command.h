// Reading one command string: words separated by white space, a file name in
// double quotes with the sender's backslash escapes. Keywords and aliases are
// case-insensitive and come out in lower case.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace mci {

// The interpreter's result codes; 0 is success.
enum Code : uint32_t {
  Ok = 0,
  UnknownCommand = 1,
  MissingParameter = 2,
  UnknownKeyword = 3,
  BadQuoting = 4,
  QuoteInName = 5,
  UnknownDevice = 6,
  DuplicateAlias = 7,
  UnsupportedType = 8,
  FileNotFound = 9,
  BadFile = 10,
  BadInteger = 11,
  OutOfRange = 12,
};

struct command {
  std::string verb;
  // The file name for open (as written, escapes decoded), the alias otherwise.
  std::string device;
  // The words after the device.
  std::vector<std::string> words;
};

std::expected<command, Code> parseCommand(std::string_view text);

}  // namespace mci
