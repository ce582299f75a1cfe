// The start folder of the demo world: login pictures, three servers with
// their rules, a few news items with icons, the twelve classes with their
// texts, spells and spell icons, the class bodies and portraits that the
// start screens stage, and the painted start pictures, so that the client
// started with -login opens on its login form.
#pragma once

#include <filesystem>

#include "internal/base/error.h"

namespace demoworld {

base::Result<> WriteStart(const std::filesystem::path& root);

}  // namespace demoworld
