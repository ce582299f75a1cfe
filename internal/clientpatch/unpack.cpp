#include "internal/clientpatch/unpack.h"

#include <zlib.h>

#include <cstring>

#include "internal/base/format.h"

namespace clientpatch {

namespace {

// zlib's inflate state over the limited stream.
class gunzipper {
 public:
  explicit gunzipper(Reader& in) : in_(in) {
    std::memset(&zs_, 0, sizeof zs_);
    std::memset(&header_, 0, sizeof header_);
    ok_ = inflateInit2(&zs_, 16 + MAX_WBITS) == Z_OK && inflateGetHeader(&zs_, &header_) == Z_OK;
  }
  ~gunzipper() { inflateEnd(&zs_); }

  enum class outcome { full, ended, error };

  // Inflates into out until it is full, the member ends or something fails.
  // After ended, *produced tells how much came.
  outcome inflateInto(std::span<uint8_t> out, size_t* produced, base::Error* err) {
    zs_.next_out = out.data();
    zs_.avail_out = uInt(out.size());
    while (zs_.avail_out > 0) {
      if (zs_.avail_in == 0 && !inputEnded_) {
        if (auto r = refill(); !r) {
          *err = r.error();
          return outcome::error;
        }
      }
      int rc = inflate(&zs_, Z_NO_FLUSH);
      if (rc == Z_STREAM_END) {
        *produced = out.size() - zs_.avail_out;
        return outcome::ended;
      }
      if (rc == Z_BUF_ERROR && zs_.avail_in == 0 && inputEnded_) {
        *err = base::Error::New("unexpected EOF");
        return outcome::error;
      }
      if (rc != Z_OK && rc != Z_BUF_ERROR) {
        *err = header_.done == 1 ? base::Errorf("gzip: %s", zs_.msg ? zs_.msg : "corrupt data")
                                 : base::Error::New("gzip: invalid header");
        return outcome::error;
      }
    }
    *produced = out.size();
    return outcome::full;
  }

  // True when no byte follows the end of the member within the limit.
  base::Result<bool> nothingAfter() {
    if (zs_.avail_in > 0) return false;
    if (!inputEnded_) TRY(refill());
    return zs_.avail_in == 0;
  }

  bool ready() const { return ok_; }
  // The last inflateInto filled its output: whatever failed came after the
  // content, in the trailer or beyond it.
  bool outputFull() const { return zs_.avail_out == 0; }

 private:
  base::Result<> refill() {
    size_t want = std::min(sizeof in_buf_, size_t(maxPackedChunk - consumed_));
    size_t got = 0;
    if (want > 0) {
      TRY_ASSIGN(got, in_.Read(std::span<uint8_t>(in_buf_, want)));
    }
    if (got == 0) inputEnded_ = true;
    consumed_ += int64_t(got);
    zs_.next_in = in_buf_;
    zs_.avail_in = uInt(got);
    return {};
  }

  Reader& in_;
  z_stream zs_;
  gz_header header_;
  bool ok_ = false;
  bool inputEnded_ = false;
  int64_t consumed_ = 0;
  uint8_t in_buf_[16 << 10];
};

base::Error oversized() { return base::Error::New("oversized chunk or invalid gzip checksum"); }

base::Result<> unpack(Reader& packed, std::span<uint8_t> dst) {
  auto z = std::make_unique<gunzipper>(packed);
  if (!z->ready()) return base::Fail("gzip: cannot start inflating");
  size_t produced = 0;
  base::Error err;
  switch (z->inflateInto(dst, &produced, &err)) {
    case gunzipper::outcome::error: return base::Fail(z->outputFull() ? oversized() : err);
    case gunzipper::outcome::ended:
      if (produced < dst.size()) return base::Fail("unexpected EOF");
      break;
    case gunzipper::outcome::full: {
      // One more read must find the end of the member, whose trailer zlib
      // checks on the way, and no byte beyond it.
      uint8_t extra[1];
      if (z->inflateInto(extra, &produced, &err) != gunzipper::outcome::ended || produced != 0) {
        return base::Fail(oversized());
      }
      break;
    }
  }
  TRY_ASSIGN(bool clean, z->nothingAfter());
  if (!clean) return base::Fail(oversized());
  return {};
}

}  // namespace

base::Result<> unpackChunk(std::unique_ptr<ReadCloser> packed, std::span<uint8_t> dst) {
  if (!packed) return base::Fail("no chunk stream");
  base::Result<> r = unpack(*packed, dst);
  (void)packed->Close();
  return r;
}

}  // namespace clientpatch
