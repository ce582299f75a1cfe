// The start folder of the demo world: login pictures, three servers with
// their rules, a few news items with icons, the class table with the spells
// of two classes and their icons, and the class bodies and portraits that
// the start screens stage, so that the client started with -login opens
// on its login form.
#pragma once

#include <filesystem>

#include "internal/base/error.h"

namespace demoworld {

base::Result<> WriteStart(const std::filesystem::path& root);

}  // namespace demoworld
