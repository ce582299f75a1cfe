// The one table of size limits for what the client takes from outside: the
// game server's packets, the parent process's hand-off record and the data
// files of the game. No real map, record or file comes near them; they
// exist so that damaged or hostile input ends in a clear error instead of
// gigabytes of memory or a crash. Readers check them before they allocate.
// The movie reader keeps its own table beside it (native/swf/limits.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace base {

// Actors on one map at a time (a real map shows a few hundred at most),
// also the monster groups whose experience the map keeps. A packet that
// would go beyond is refused whole.
inline constexpr size_t MaxMapActors = 10'000;
// Monsters in one group (real groups hold up to eight).
inline constexpr size_t MaxGroupMembers = 64;

// Arrays and maps nested in one hand-off record (the state needs eight).
inline constexpr int MaxRecordDepth = 64;

// Inflated bytes of one layer file of the equipment art, and the memory its
// records may take.
inline constexpr size_t MaxLayerBytes = size_t(128) << 20;

// Bytes of one text file read line by line (the SQL dumps, the recipe tables).
inline constexpr uint64_t MaxTextFile = uint64_t(512) << 20;

}  // namespace base
