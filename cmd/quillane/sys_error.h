// The system's text for an errno value, in the lower-case form that the
// launcher's messages use after "open <path>: ".
#pragma once

#include <string>

namespace quillane {

std::string errnoText(int err);

}  // namespace quillane
