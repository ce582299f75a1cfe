// Writer of short MP3 sounds for fixtures and the demo world: a sequence of
// synthesised notes rendered by sox into a WAV file and encoded by lame.
// Both programs come from the system (scripts/setup installs them); when
// one is missing the writer says which and writes nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "internal/base/error.h"
#include "testkit/programs.h"

namespace testkit {

// One note of a sound. A frequency of 0 is a rest of that length.
struct Note {
  double seconds = 0.2;
  double hertz = 440;
  // A sox synth wave: sine, square, triangle, sawtooth, pluck, or a noise
  // (whitenoise, pinknoise, brownnoise), for which hertz is ignored.
  std::string wave = "sine";
  // Linear amplitude, 0 to 1.
  double volume = 0.5;
  // Fade-in and fade-out lengths in seconds.
  double attack = 0.01;
  double release = 0.05;
};

// Writes the notes, played one after the other, as a mono MP3 at path
// (creating its folders). Errors: a missing sox or lame, an empty note
// list, a program that fails (with its standard error).
base::Result<> WriteMP3(const std::filesystem::path& path, const std::vector<Note>& notes);

}  // namespace testkit
