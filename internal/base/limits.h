// The one table of size limits for what the client takes from outside: the
// game server's packets, the parent process's hand-off record and the data
// files of the game. No real map, record or file comes near them; they
// exist so that damaged or hostile input ends in a clear error instead of
// gigabytes of memory or a crash. Readers check them before they allocate.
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

// Lists the game server fills one entry at a time. A new entry past the
// cap is dropped, with one log line for the burst; the entries already
// listed are still updated in place.
// Offers of one market template, templates on sale in one item type and
// the player's own items on sale (a busy market shows some hundreds).
inline constexpr size_t MaxMarketOffers = 10'000;
inline constexpr size_t MaxMarketTemplates = 10'000;
inline constexpr size_t MaxMarketListings = 10'000;
// Items in the bank, in the inventory and on one side of an exchange (a
// real bank holds some hundreds of stacks).
inline constexpr size_t MaxBankItems = 10'000;
inline constexpr size_t MaxInventoryItems = 10'000;
inline constexpr size_t MaxExchangeItems = 10'000;
// Crafters of one job in the crafter directory: the whole server's
// crafters of that job, some thousands on a crowded one.
inline constexpr size_t MaxListedCrafters = 10'000;
// Jobs of the character (the game has a few dozen).
inline constexpr size_t MaxJobs = 100;
// Fights listed on one map (a busy map shows a dozen).
inline constexpr size_t MaxListedFights = 1'000;
// Fighters in one fight: each live fighter stands on a cell of its own, and
// a board has at most 4,096 cells. They stand among the map's actors too,
// which stay within MaxMapActors.
inline constexpr size_t MaxFighters = 4'096;
// Glyphs and traps on the board of one fight (a real fight lays a few
// dozen).
inline constexpr size_t MaxFightZones = 1'000;

// Arrays and maps nested in one hand-off record (the state needs eight).
inline constexpr int MaxRecordDepth = 64;

// Inflated bytes of one layer file of the equipment art, and the memory its
// records may take.
inline constexpr size_t MaxLayerBytes = size_t(128) << 20;

// Bytes of one text file read line by line (the SQL dumps, the recipe tables).
inline constexpr uint64_t MaxTextFile = uint64_t(512) << 20;

// Movies (the map and character movies and the art drawn from them).
// Largest inflated body of a compressed movie.
inline constexpr size_t MaxMovieBytes = size_t(32) << 20;
// Largest inflated pixel data or alpha plane of one bitmap.
inline constexpr size_t MaxBitmapBytes = size_t(64) << 20;
// Largest memory that the parsed records of one movie may take: edges,
// styles and the objects of every frame snapshot. Frames are snapshots, so
// without this a few kilobytes of placements and ShowFrames could ask for
// many gigabytes.
inline constexpr size_t MaxRecordBytes = size_t(128) << 20;
// Sprites nest at most this deep; a DefineSprite deeper down is ignored.
inline constexpr int MaxSpriteLevel = 8;
// Bounds follow nested sprites at most this deep.
inline constexpr int MaxBoundsLevel = 16;
// The most work that drawing one frame may take, in units of about one
// pixel composited, one cell of coverage or one edge or chord taken. A
// character frame on the largest canvas takes a few million; the limit
// bounds the time of any frame, whatever the movie, to about a second.
inline constexpr int64_t MaxRasterWork = int64_t(1) << 27;
// The most work that all frames of one pose clip, with its front layer,
// may take together: eight frames at the frame limit, some seconds. A
// full character frame over a canvas of a thousand pixels a side takes
// about 1.4 million, so a clip of 48 such frames and their front layers
// stays well under it.
inline constexpr int64_t MaxClipWork = int64_t(1) << 30;

}  // namespace base
