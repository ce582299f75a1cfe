/*
 * Serves the files below one folder over HTTP, with one thread accepting connections and another
 * for each connection. A serving thread gathers bytes up to the blank line that ends a request
 * head, maps the target to a file, and reads that file afresh for every request, so changes on
 * disk show at once. The lists of connections and threads are filled under the mutex by the
 * accepting thread, and the destructor uses them to end everything.
 */
#include "testkit/feed_server.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"

namespace testkit {

namespace {

namespace fs = std::filesystem;

// The longest request head read; the client's are a few hundred bytes.
constexpr size_t maxHead = 16384;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The file a request target names below root, or empty when it names
// nothing there: the query dropped, escapes decoded, repeated slashes
// merged, and no segment that climbs out.
fs::path fileOf(const fs::path& root, std::string_view target) {
  target = target.substr(0, target.find('?'));
  if (!target.starts_with('/')) return {};
  std::string decoded;
  for (size_t k = 0; k < target.size(); ++k) {
    // A malformed or cut-off escape stays as literal text. Decoding comes before the split into
    // segments, so "%2e%2e" meets the ".." test below as well.
    if (target[k] == '%' && k + 2 < target.size() && hexDigit(target[k + 1]) >= 0 && hexDigit(target[k + 2]) >= 0) {
      decoded += char(hexDigit(target[k + 1]) * 16 + hexDigit(target[k + 2]));
      k += 2;
    } else {
      decoded += target[k];
    }
  }
  fs::path p = root;
  for (std::string_view segment : base::Split(decoded, '/')) {
    if (segment.empty() || segment == ".") continue;
    if (segment == ".." || segment.find('\\') != std::string_view::npos ||
        segment.find('\0') != std::string_view::npos) {
      return {};
    }
    p /= base::PathFromUTF8(segment);
  }
  std::error_code ec;
  // A directory or a missing file also yields the empty path, which becomes a 404.
  return fs::is_regular_file(p, ec) ? p : fs::path();
}

std::string typeOf(const fs::path& root, const fs::path& file) {
  if (file == root / "events") return "text/event-stream";
  if (file.extension() == ".json") return "application/json";
  if (file.extension() == ".zip") return "application/zip";
  return "application/octet-stream";
}

}  // namespace

FeedServer::FeedServer(fs::path root) : root_(std::move(root)) {
  // Port 0 lets the system pick a free port, so the URL can only be built once listening has
  // begun.
  auto l = net::Listener::Listen("127.0.0.1:0");
  if (!l) throw std::runtime_error("feed server: " + l.error().Message());
  listener_ = std::move(*l);
  url_ = "http://" + listener_->Address();
  acceptor_ = std::thread([this] { acceptLoop(); });
}

FeedServer::~FeedServer() {
  // The order matters: the accepting thread must end first, so that no connection is added after
  // the loop below has closed them all. Closing them releases threads waiting in Read, which can
  // then be joined.
  listener_->Close();
  acceptor_.join();
  {
    std::lock_guard lock(mu_);
    for (auto& c : conns_) (void)c->Close();
  }
  for (auto& t : servers_) t.join();
}

void FeedServer::acceptLoop() {
  for (;;) {
    auto c = listener_->Accept();
    if (!c) return;
    std::shared_ptr<net::Conn> conn = std::move(*c);
    std::lock_guard lock(mu_);
    conns_.push_back(conn);
    servers_.emplace_back([this, conn] { serve(conn); });
  }
}

void FeedServer::serve(const std::shared_ptr<net::Conn>& conn) const {
  std::string in;
  char buf[4096];
  for (;;) {
    size_t end;
    while ((end = in.find("\r\n\r\n")) == std::string::npos) {
      if (in.size() > maxHead) return;
      auto n = conn->Read(buf);
      if (!n) return;
      in.append(buf, *n);
    }
    const std::string head = in.substr(0, end);
    // Bytes after the head stay in the buffer, since they may already begin the next request.
    in.erase(0, end + 4);
    const std::string_view requestLine = std::string_view(head).substr(0, head.find("\r\n"));
    const std::vector<std::string_view> parts = base::Split(requestLine, ' ');
    const bool known = parts.size() == 3 && (parts[0] == "GET" || parts[0] == "HEAD");
    const bool headOnly = known && parts[0] == "HEAD";
    const fs::path file = known ? fileOf(root_, parts[1]) : fs::path();
    std::optional<std::string> body;
    if (!file.empty()) {
      if (auto read = base::ReadFile(file)) body = std::move(*read);
    }
    std::string answer;
    if (body) {
      // An empty file still counts as a body and answers 200 with length 0.
      answer = base::Sprintf("HTTP/1.1 200 OK\r\nContent-Type: %s\r\nContent-Length: %d\r\n\r\n", typeOf(root_, file),
                             body->size());
      if (!headOnly) answer += *body;
    } else {
      const std::string text = "<html><body>404 Not Found</body></html>\n";
      // HEAD gets the length of the text but not the text itself.
      answer = base::Sprintf("HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: %d\r\n\r\n%s",
                             text.size(), headOnly ? "" : text);
    }
    if (!conn->Write(answer)) return;
    // The connection list still holds this connection after the return, so the end of the answer
    // is signalled explicitly.
    if (base::ToLower(head).find("\r\nconnection: close") != std::string::npos) {
      (void)conn->CloseWrite();
      return;
    }
  }
}

}  // namespace testkit
