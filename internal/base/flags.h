// The command-line flag parser of the programs.
//
// Flags take one or two dashes, "-name=value" or "-name value"; boolean
// flags are "-name" or "-name=true|false". Parsing stops at the first
// argument that is no flag and after "--". "-h" and "-help" print the usage
// (the flags alphabetically, with their help texts and defaults) and the
// program exits 0; a bad flag prints the error and the usage and exits 2.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace base {

class FlagSet {
 public:
  explicit FlagSet(std::string program) : program_(std::move(program)) {}

  void String(std::string name, std::string* target, std::string def, std::string usage);
  void Bool(std::string name, bool* target, bool def, std::string usage);
  void Int(std::string name, int64_t* target, int64_t def, std::string usage);
  void Int(std::string name, int* target, int def, std::string usage);
  void Uint(std::string name, uint64_t* target, uint64_t def, std::string usage);
  void Float(std::string name, double* target, double def, std::string usage);

  // Outcome of Parse: ok, help asked (exit 0) or bad input (exit 2).
  enum class Outcome { Ok, Help, Bad };
  // Parses args (without the program name). On Help and Bad the usage (and
  // the error) has been written to `out`.
  Outcome Parse(const std::vector<std::string>& args, std::string* out);
  // Arguments left after the flags.
  const std::vector<std::string>& Args() const { return rest_; }
  // Whether the flag was given on the command line.
  bool Set(std::string_view name) const;
  std::string Usage() const;
  // Writes the text of a Help or Bad outcome to standard error and gives
  // the program's exit status for it (0 for Help, 2 for Bad); -1 for Ok.
  static int Report(Outcome outcome, const std::string& text);

 private:
  struct Flag {
    std::string usage;
    std::string def;
    bool isBool = false;
    bool isString = false;
    std::string typeName;
    std::function<Result<>(std::string_view)> set;
  };
  // Registers a flag; an empty typeName marks a boolean flag.
  void add(std::string name, std::string usage, std::string def, std::string typeName,
           std::function<Result<>(std::string_view)> set);
  // Parses the flag at args[at] and moves past it; false when flags end there.
  Result<bool> parseOne(const std::vector<std::string>& args, size_t& at);

  std::string program_;
  std::map<std::string, Flag, std::less<>> flags_;
  std::vector<std::string> rest_;
  std::vector<std::string> given_;
};

}  // namespace base
