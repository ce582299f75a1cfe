// The buffered reader of incoming packets: bytes up to each NUL, read
// through one buffer of 1 MiB allocated once. A packet that does not fit in
// the buffer fails the reader like a broken connection.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "internal/base/error.h"
#include "platform/net/conn.h"

namespace online {

inline constexpr size_t packetBufferSize = 1 << 20;

// The error of a packet longer than the buffer.
const base::Error& errBufferFull();

class packetReader {
 public:
  // Reads from source; pending (at most the buffer size) is yielded first,
  // as if it had been read from the source.
  explicit packetReader(net::Reader& source, std::string_view pending = {});

  // The text before the next NUL (the NUL is consumed). On an error the
  // bytes read so far for this packet, and everything buffered after them,
  // are removed from the reader and given to partial when it is set; they
  // are dropped otherwise.
  base::Result<std::string> next(std::string* partial = nullptr);

 private:
  net::Reader* source_;
  std::unique_ptr<char[]> buf_;
  size_t start_ = 0, end_ = 0;
  // Bytes after start_ already known to hold no NUL.
  size_t scanned_ = 0;
};

}  // namespace online
