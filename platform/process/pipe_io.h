// Descriptor-level work on the pipes between a process and its children:
// whole writes that never raise SIGPIPE, copies that children do not
// inherit, and the names in this process's environment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace process {

// Writes all of data to fd. A reader that is gone is an error ("write:
// Broken pipe"), not a signal that ends this process.
base::Result<> WriteAll(int fd, std::string_view data);
// A copy of fd that no child inherits; the caller closes it with Close.
base::Result<int> Dup(int fd);
void Close(int fd);
// The names of this process's environment variables, in their order.
std::vector<std::string> EnvironmentNames();

}  // namespace process
