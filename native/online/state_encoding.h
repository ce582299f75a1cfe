// The state records by name for the hand-off record: every public field at
// every depth, private ones left out. A reader takes the fields it knows,
// skips the others and leaves missing ones at their defaults, so one
// release reads the records of the release before it. Times travel as
// wall-clock instants (Unix nanoseconds), the zero time as null.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "native/online/state.h"

namespace online {

void to_json(nlohmann::json& j, const State& s);
// Throws nlohmann's exceptions on fields of the wrong type.
void from_json(const nlohmann::json& j, State& s);

// The wall-clock instant of t, or null for the zero time.
nlohmann::json encodeTime(const base::Time& t);
// A time of this process for the instant (its monotonic reading placed as
// far from now as the wall-clock one).
base::Time decodeTime(const nlohmann::json& j);

}  // namespace online
