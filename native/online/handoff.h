// The new process's side of the session hand-off.
#pragma once

#include <memory>
#include <string_view>

#include "internal/base/error.h"
#include "native/online/session.h"

namespace online {

// The session of a hand-off record, on the socket the old process offered;
// nothing reads or writes the connection until StartRestored.
base::Result<std::unique_ptr<Session>> RestoreSession(std::string_view record);

}  // namespace online
