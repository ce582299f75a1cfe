// The client program: parses the options, runs the client and turns the
// outcome into the exit status.
#include <cstdio>
#include <string>
#include <vector>

#include "cmd/native/options.h"
#include "cmd/native/startup.h"
#include "internal/base/system.h"

int main(int argc, char** argv) {
  // The hand-over from the earlier release comes through standard input
  // and its signals through standard output: bytes, never text.
  base::sys::BinaryStdStreams();
  options opt;
  base::FlagSet flags("native");
  registerOptions(flags, opt);
  std::string out;
  opt.args = std::vector<std::string>(argv + 1, argv + argc);
  const auto outcome = flags.Parse(opt.args, &out);
  if (int status = base::FlagSet::Report(outcome, out); status >= 0) return status;
  return exitStatus(run(opt));
}
