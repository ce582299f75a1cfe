// libcurl's multi interface drives one transfer in short polls, so that a
// read returns as soon as body bytes arrive and the context is checked
// between polls; the write callback pauses the transfer while the reader
// lags, so a body is never held in memory beyond a small buffer.
#include "internal/clientpatch/http_get.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "internal/base/format.h"

namespace clientpatch {

namespace {

using namespace std::chrono_literals;

// Longest single wait for network activity, in milliseconds. pump checks the context once per
// round, so this bounds how late a cancellation is noticed while the peer is silent.
constexpr int pollMillis = 20;
// Body bytes buffered ahead of the reader before the transfer pauses.
constexpr size_t bufferAhead = 256 << 10;

// libcurl needs its global setup before the first handle exists, and that setup is not thread-safe
// in every build; call_once lets transfers start on several threads.
void curlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns one libcurl transfer. It advances while start or Read runs, and both callbacks run on that
// calling thread, so the fields carry no lock and two threads must not use one transfer at once.
class transfer final : public ReadCloser {
 public:
  transfer(const Context& ctx, std::string url) : ctx_(ctx), url_(std::move(url)) {}
  ~transfer() override { release(); }

  base::Result<> start(const std::vector<std::string>& headers) {
    curlReady();
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
    if (!multi_ || !easy_) return base::Failf("GET %s: cannot start transfer", url_);
    for (const std::string& h : headers) headers_ = curl_slist_append(headers_, h.c_str());
    // An empty buffer tells failure() that libcurl has left no detailed message.
    errbuf_[0] = 0;
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // libcurl keeps this pointer without copying the list, so the list must outlive the easy
    // handle.
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errbuf_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &transfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &transfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) return base::Failf("GET %s: cannot start transfer", url_);
    added_ = true;
    TRY(pump([this] { return headed_; }));
    if (!headed_) return base::Fail(failure());
    return {};
  }

  long status() const { return status_; }

  base::Result<size_t> Read(std::span<uint8_t> buf) override {
    if (closed_) return base::Failf("GET %s: read after close", url_);
    if (buf.empty()) return 0;
    // The buffer is emptied and paused_ cleared before the transfer resumes, because
    // curl_easy_pause may call onBody at once, which appends to pending_ and may set paused_
    // again.
    if (pos_ == pending_.size()) {
      pending_.clear();
      pos_ = 0;
      if (paused_ && easy_) {
        paused_ = false;
        curl_easy_pause(easy_, CURLPAUSE_CONT);
      }
    }
    TRY(pump([this] { return pos_ < pending_.size(); }));
    // Buffered bytes go out before a failed transfer is reported: with 5000 pending and a
    // 4096-byte buf, two reads return 4096 and 904, and result_ matters only once nothing is left.
    if (pos_ < pending_.size()) {
      size_t n = std::min(buf.size(), pending_.size() - pos_);
      std::memcpy(buf.data(), pending_.data() + pos_, n);
      pos_ += n;
      return n;
    }
    if (result_ != CURLE_OK) return base::Fail(failure());
    return 0;
  }

  base::Result<> Close() override {
    closed_ = true;
    release();
    return {};
  }

 private:
  static size_t onBody(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<transfer*>(self);
    // The limit is tested before appending, so 262143 unread bytes still admit one more block,
    // while 262144 pause. libcurl keeps the refused block and delivers it again after the resume.
    if (t->pending_.size() - t->pos_ >= bufferAhead) {
      t->paused_ = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    t->headed_ = true;
    t->pending_.append(data, size * n);
    return size * n;
  }

  static size_t onHeader(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<transfer*>(self);
    std::string_view line(data, size * n);
    if (line == "\r\n" || line == "\n") {
      long code = 0;
      curl_easy_getinfo(t->easy_, CURLINFO_RESPONSE_CODE, &code);
      // An interim answer (100 Continue) is followed by the real head.
      if (code >= 200) {
        t->status_ = code;
        t->headed_ = true;
      }
    }
    return size * n;
  }

  // Runs the transfer until ready() holds or the transfer ends; an ended
  // context stops it.
  template <class Pred>
  base::Result<> pump(Pred ready) {
    // An error is returned only for an ended context; other failures end the loop through done_
    // and result_, which start and Read inspect afterwards.
    while (!ready() && !done_) {
      if (base::Error err = ctx_.Err()) {
        release();
        done_ = true;
        result_ = CURLE_ABORTED_BY_CALLBACK;
        ctxErr_ = err;
        return base::Fail(failure());
      }
      int running = 0;
      if (curl_multi_perform(multi_, &running) != CURLM_OK) {
        done_ = true;
        result_ = CURLE_FAILED_INIT;
        break;
      }
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg == CURLMSG_DONE) {
          done_ = true;
          result_ = msg->data.result;
        }
      }
      // Checked again after the perform step, so that bytes which have just arrived are not held
      // back by another wait.
      if (ready() || done_) break;
      curl_multi_poll(multi_, nullptr, 0, pollMillis, nullptr);
    }
    return {};
  }

  base::Error failure() const {
    if (ctxErr_) return base::Errorf("GET %s: %w", url_, ctxErr_);
    std::string reason = errbuf_[0] ? std::string(errbuf_) : std::string(curl_easy_strerror(result_));
    return base::Errorf("GET %s: %s", url_, reason);
  }

  // The easy handle leaves the multi handle before either is destroyed, and the header list goes
  // last. Nulling the pointers makes a second call harmless, as when the destructor follows Close.
  void release() {
    if (multi_ && easy_ && added_) curl_multi_remove_handle(multi_, easy_);
    added_ = false;
    if (easy_) curl_easy_cleanup(easy_);
    if (multi_) curl_multi_cleanup(multi_);
    if (headers_) curl_slist_free_all(headers_);
    easy_ = nullptr;
    multi_ = nullptr;
    headers_ = nullptr;
    paused_ = false;
  }

  Context ctx_;
  std::string url_;
  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  bool added_ = false;
  char errbuf_[CURL_ERROR_SIZE];
  bool headed_ = false;
  long status_ = 0;
  bool done_ = false;
  bool paused_ = false;
  bool closed_ = false;
  CURLcode result_ = CURLE_OK;
  base::Error ctxErr_;
  std::string pending_;
  // Start of the unread part of pending_; it never passes pending_.size(), and equality means the
  // buffer is drained.
  size_t pos_ = 0;
};

}  // namespace

// The transfer lives on the heap because libcurl holds its address for the callbacks; moving the
// unique_ptr into the body leaves that address unchanged. A 404 or a redirect is a normal response
// here, not an error.
base::Result<httpResponse> httpGet(const Context& ctx, const std::string& url,
                                   const std::vector<std::string>& headers) {
  auto t = std::make_unique<transfer>(ctx, url);
  TRY(t->start(headers));
  httpResponse r;
  r.status = t->status();
  r.body = std::move(t);
  return r;
}

}  // namespace clientpatch
