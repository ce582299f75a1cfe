// Packet framing of the incoming stream.
#include "native/online/packet_reader.h"

#include <algorithm>
#include <cstring>

namespace online {

const base::Error& errBufferFull() {
  static const base::Error e = base::Error::New("packet reader: buffer full");
  return e;
}

packetReader::packetReader(net::Reader& source, std::string_view pending)
    : source_(&source), buf_(new char[packetBufferSize]) {
  end_ = std::min(pending.size(), packetBufferSize);
  if (end_ > 0) std::memcpy(buf_.get(), pending.data(), end_);
}

base::Result<std::string> packetReader::next(std::string* partial) {
  for (;;) {
    const char* from = buf_.get() + start_ + scanned_;
    // Starts behind the bytes already searched, so a packet that arrives in many small reads is
    // not scanned from its beginning each time.
    if (auto* nul = static_cast<const char*>(std::memchr(from, 0, end_ - start_ - scanned_))) {
      const char* first = buf_.get() + start_;
      std::string packet(first, size_t(nul - first));
      start_ = size_t(nul - buf_.get()) + 1;
      scanned_ = 0;
      // Going back to the front of an emptied buffer costs nothing and spares the move below.
      if (start_ == end_) start_ = end_ = 0;
      return packet;
    }
    scanned_ = end_ - start_;
    // Moves the unfinished packet to the front only when no room is left behind it. If the buffer
    // is still full afterwards, start_ was 0 and a single packet fills all of it.
    if (end_ == packetBufferSize && start_ > 0) {
      std::memmove(buf_.get(), buf_.get() + start_, end_ - start_);
      end_ -= start_;
      start_ = 0;
    }
    base::Error err;
    if (end_ == packetBufferSize) {
      err = errBufferFull();
    } else {
      auto n = source_->Read(std::span<char>(buf_.get() + end_, packetBufferSize - end_));
      if (n) {
        end_ += *n;
        continue;
      }
      err = n.error();
    }
    if (partial) partial->assign(buf_.get() + start_, end_ - start_);
    start_ = end_ = scanned_ = 0;
    return base::Fail(err);
  }
}

}  // namespace online
