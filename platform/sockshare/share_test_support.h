// What the socket-sharing tests of both systems use: a connected loopback
// pair and a read with a time limit.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/net/conn.h"
#include "platform/net/listener.h"

namespace sockshare {
namespace {

// A connected pair on loopback: the client end and the server's end.
struct pair {
  std::unique_ptr<net::Listener> listener = *net::Listener::Listen("127.0.0.1:0");
  std::unique_ptr<net::Conn> client = *net::Conn::Dial(listener->Address(), std::chrono::seconds(2));
  std::unique_ptr<net::Conn> server = *listener->Accept();
};

std::string readSome(net::Conn& c) {
  char buf[64];
  c.SetReadDeadline(std::chrono::steady_clock::now() + std::chrono::seconds(2));
  auto n = c.Read(buf);
  return n ? std::string(buf, *n) : "error: " + n.error().Message();
}

}  // namespace
}  // namespace sockshare
