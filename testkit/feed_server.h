// A release feed folder served over HTTP/1.1 on an ephemeral port of
// 127.0.0.1, from a thread of the test process: what a static file server
// in front of the feed does, and nothing more. GET and HEAD of a file below
// the folder answer 200 with its length and type ("events" as
// text/event-stream, .json and .zip by their types, the rest as octet
// streams), anything else 404; connections stay open between requests
// unless the client closes them.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/conn.h"
#include "platform/net/listener.h"

namespace testkit {

class FeedServer {
 public:
  // Throws when no loopback port can be bound.
  explicit FeedServer(std::filesystem::path root);
  ~FeedServer();
  FeedServer(const FeedServer&) = delete;
  FeedServer& operator=(const FeedServer&) = delete;

  // "http://127.0.0.1:<port>".
  std::string URL() const { return url_; }

 private:
  void acceptLoop();
  void serve(const std::shared_ptr<net::Conn>& conn) const;

  std::filesystem::path root_;
  std::unique_ptr<net::Listener> listener_;
  std::string url_;
  std::thread acceptor_;
  std::mutex mu_;
  std::vector<std::thread> servers_;
  std::vector<std::shared_ptr<net::Conn>> conns_;
};

}  // namespace testkit
