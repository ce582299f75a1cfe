// Bitmap characters: kept as the undecoded tag body while the movie is
// parsed and decoded once, on first use, into a premultiplied RGBA image.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace swf {

// The (decompressed) bytes of one movie, which bitmap data and the JPEG
// tables are views of. Shared by the movie and its bitmaps so that a bitmap
// can still decode while only a copy of its movie is alive.
struct movieBytes {
  std::string bytes;
  std::span<const uint8_t> tables;  // body of the last JPEGTables tag
};

class Bitmap {
 public:
  Bitmap(uint16_t id, int code, std::span<const uint8_t> data, std::shared_ptr<const movieBytes> movie)
      : ID(id), code(code), data(data), movie(std::move(movie)) {}
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  const uint16_t ID;

  // The decoded image (origin 0,0) or "bitmap %d: %w". The first call
  // decodes; every later call, from any thread, returns the same result.
  base::Result<imaging::Image> Image() const;
  // Whether every pixel of the decoded image has alpha 255 (false when it
  // does not decode), found once with the decoding.
  bool Opaque() const;
  // The tag it came from: 6, 20, 21, 35, 36 or 90.
  int Code() const { return code; }

 private:
  base::Result<imaging::Image> decode() const;

  const int code;
  const std::span<const uint8_t> data;  // tag body after the id
  const std::shared_ptr<const movieBytes> movie;
  mutable std::once_flag once;
  mutable imaging::Image img;
  mutable bool opaque = false;
  mutable base::Error err;
};

// Decoding steps, by themselves for the tests.
// Drops leading end/start-of-image pairs and the first later one.
std::vector<uint8_t> stripMarkers(std::span<const uint8_t> data);
// JPEG, PNG or GIF bytes into an image, with an optional alpha plane.
base::Result<imaging::Image> decodeImage(std::span<const uint8_t> data, std::span<const uint8_t> alpha);
// DefineBitsLossless (alpha false) and DefineBitsLossless2 (alpha true).
base::Result<imaging::Image> lossless(std::span<const uint8_t> body, bool alpha);

}  // namespace swf
