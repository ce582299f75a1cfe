// The demo world's sounds: the per-map sound index and the music, ambience
// and effect tracks it and the client's event sounds name, synthesised as
// MP3 files into the artwork folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "internal/base/error.h"
#include "testkit/sound_writer.h"

namespace demoworld {

// One numbered track: sound/musics/<id>.mp3 or sound/effects/<id>.mp3.
struct Track {
  bool music = false;
  int64_t id = 0;
  std::vector<testkit::Note> notes;
};

// The index line of every map, then every track, in the order written.
std::string SoundIndex();
std::vector<Track> Tracks();

// Writes sound/maps.txt and every track under the artwork folder art.
base::Result<> WriteSounds(const std::filesystem::path& art);

}  // namespace demoworld
