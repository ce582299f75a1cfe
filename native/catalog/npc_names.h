// NPC names from the Flash client's NPC language movie, read without
// running it: the pushes of its action code that carry an NPC id, the
// member name "n" and the name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/catalog/catalog.h"

namespace catalog {

// The largest movie body read, without its 8-byte header.
inline constexpr size_t maxNpcMovieBody = size_t(2) << 20;

// The error of a movie whose header announces more than maxNpcMovieBody.
const base::Error& errNpcMovieTooLarge();

// Fills names from the movie at path. The opening error is returned as it
// is (kind NotFound for a missing file); other errors name the path. Names
// stored before a failure stay in the table.
base::Result<> npcNames(const std::filesystem::path& path, Texts& names);

// Reads the NPC names of one DoAction body; its constant pool starts empty.
base::Result<> readNames(std::span<const uint8_t> data, Texts& names);

// The pool text named by the push value at the front of data (type 8: a
// one-byte index, type 9: a two-byte one), and the bytes it takes; nothing
// for another type, too few bytes or an index outside the pool.
std::optional<std::string_view> constant(std::span<const uint8_t> data, const std::vector<std::string_view>& pool,
                                         size_t* used);

// The NPC names of <client>/data/lang/swf/npc_fr_475.swf. A missing movie,
// or one too large to read, leaves names empty (the latter with a warning
// in the log); any other failure is returned.
base::Result<> loadNPCs(const std::filesystem::path& client, Texts& names);

}  // namespace catalog
