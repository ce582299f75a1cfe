// Handling of texts that hold a password or an encoded one: they are
// overwritten as soon as they have been used.
#pragma once

#include <string>

namespace online {

// Overwrites every byte of s, in a way the compiler keeps, then empties it.
void wipe(std::string& s);

}  // namespace online
