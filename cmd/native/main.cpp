// The client program: parses the options, runs the client and turns the
// outcome into the exit status.
#include <cstdio>
#include <string>
#include <vector>

#include "cmd/native/options.h"
#include "cmd/native/startup.h"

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
  return exitStatus(run(opt));
}
