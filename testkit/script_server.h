// A scripted TCP server on loopback for the protocol tests.
//
// Each accepted connection plays the next script of the list: send a packet,
// expect exactly some bytes, wait, stay silent, send half a packet, close,
// or wait for a packet of some kind and go on the way that packet chooses.
// The server listens on an ephemeral port of 127.0.0.1, so tests run in
// parallel. A connection whose script has run out stays open, reading and
// discarding, until the client closes it. Mismatches are collected and
// reported by Done().
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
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

struct Step;
using Script = std::vector<Step>;

// One way on from a Choose step: the packets that begin with prefix take
// it, and then is given the packet's text (without its line feed) for the
// steps that follow it.
struct Branch {
  std::string prefix;
  std::function<Script(const std::string& packet)> then;
};

struct Step {
  enum class Kind { Send, Expect, Wait, Silent, Close, Choose, Call };
  Kind kind;
  std::string bytes;
  std::chrono::milliseconds wait{0};
  std::vector<Branch> branches{};
  std::function<void()> call{};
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
// Reads the client's packets until one begins with the prefix of a branch
// (the first that matches wins) and plays that branch's steps; the packets
// before it are read and passed over, so a client may send what the script
// does not know in between.
Step Choose(std::vector<Branch> branches);
// Reads the client's packets until one begins with prefix ("" takes the
// next packet, whatever it is).
Step Await(std::string prefix);
// Calls f on the connection's thread when the script comes to it: tells
// the one who runs the server how far the script got.
Step Call(std::function<void()> f);

class ScriptServer {
 public:
  // Script k is played on the k-th accepted connection; further connections
  // are closed at once. A read of one step that takes longer than stepLimit
  // fails the script, so that a broken test fails instead of hanging. The
  // reading after a script's end waits for the client's close however long
  // the client idles, or for the server's destruction.
  explicit ScriptServer(std::vector<Script> scripts, std::chrono::milliseconds stepLimit = std::chrono::seconds(20));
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
  // Plays the steps of script (where names it in failures); false once
  // the connection is done with.
  bool run(size_t k, net::Conn& conn, const Script& script, const std::string& where);
  // Reads the stream until the client ends it or the server closes it.
  void drain(size_t k, net::Conn& conn);

  std::chrono::milliseconds stepLimit_;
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
