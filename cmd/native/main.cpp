// The client program's entry point: parses the command line. The start-up
// that follows the options is not built yet.
#include <cstdio>
#include <string>
#include <vector>

#include "cmd/native/options.h"

int main(int argc, char** argv) {
  options opt;
  base::FlagSet flags("native");
  registerOptions(flags, opt);
  std::string out;
  const auto outcome = flags.Parse(std::vector<std::string>(argv + 1, argv + argc), &out);
  if (outcome != base::FlagSet::Outcome::Ok) {
    std::fputs(out.c_str(), stderr);
    return outcome == base::FlagSet::Outcome::Help ? 0 : 2;
  }
  return 0;
}
