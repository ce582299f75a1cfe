// The refusal codes of the login and game servers and their French texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace online {

// The kind of the four character-creation refusals: the character
// selection tells a refused creation from other errors by it.
const base::Error& creationRejected();

// The error of a refusal packet; nothing when the packet is none.
std::optional<base::Error> refusal(std::string_view packet);

}  // namespace online
