// The version text a bug report carries: the release this process runs
// and the checkout the program was built from.
#pragma once

#include <string>

std::string buildVersion();
