// Fixed-width integers written into byte strings: archives, reparse buffers
// and cache files keep their numbers low byte first, PNG chunks high byte
// first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace base {

// Appends v, low byte first.
void AppendLE16(std::string& out, uint16_t v);
void AppendLE32(std::string& out, uint32_t v);
// Appends v, high byte first.
void AppendBE32(std::string& out, uint32_t v);

// Overwrites the bytes at [at, at + width) of buf with v, low byte first; buf
// must already hold them.
void StoreLE16(std::string& buf, size_t at, uint16_t v);
void StoreLE32(std::string& buf, size_t at, uint32_t v);

}  // namespace base
