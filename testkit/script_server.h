// A scripted TCP server on loopback for the protocol tests.
//
// Each accepted connection plays the next script of the list: send a packet,
// expect exactly some bytes, wait, stay silent, send half a packet, close.
// The server listens on an ephemeral port of 127.0.0.1, so tests run in
// parallel. A connection whose script has run out stays open, reading and
// discarding, until the client closes it. Mismatches are collected and
// reported by Done().
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net {
class Conn;
class Listener;
}  // namespace net

namespace testkit {

struct Step {
  enum class Kind { Send, Expect, Wait, Silent, Close };
  Kind kind;
  std::string bytes;
  std::chrono::milliseconds wait{0};
};

// The packet followed by its NUL, in one write.
Step Send(std::string packet);
// Bytes exactly as given (no NUL added): half a packet, or several packets.
Step SendRaw(std::string bytes);
// The first half of the packet, without its NUL.
Step HalfSend(const std::string& packet);
// Reads exactly these bytes (a client packet is its text, "\n", "\0").
Step Expect(std::string bytes);
// The client packet text with its line feed and NUL.
Step ExpectPacket(const std::string& packet);
Step Wait(std::chrono::milliseconds d);
// Sends nothing more and reads until the client closes.
Step Silent();
// Ends the stream and closes the connection.
Step Close();

using Script = std::vector<Step>;

class ScriptServer {
 public:
  // Script k is played on the k-th accepted connection; further connections
  // are closed at once.
  explicit ScriptServer(std::vector<Script> scripts);
  ~ScriptServer();
  ScriptServer(const ScriptServer&) = delete;
  ScriptServer& operator=(const ScriptServer&) = delete;

  // "127.0.0.1:<port>".
  std::string Address() const { return address_; }
  // Waits up to timeout for every started script to end (the client must
  // have closed its side of scripts that end silent) and returns the
  // failures: unexpected bytes, scripts that did not end, connections that
  // never came.
  std::vector<std::string> Done(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Every byte that connection k received so far.
  std::string Received(size_t k);

 private:
  void acceptLoop();
  void play(size_t k, std::shared_ptr<net::Conn> conn);
  void fail(std::string text);

  std::vector<Script> scripts_;
  std::unique_ptr<net::Listener> listener_;
  std::string address_;
  std::thread acceptor_;
  std::mutex mu_;
  std::vector<std::thread> players_;
  std::vector<std::shared_ptr<net::Conn>> conns_;
  std::vector<std::string> received_;
  std::vector<bool> finished_;
  std::condition_variable finishedCV_;
  std::vector<std::string> failures_;
};

}  // namespace testkit
