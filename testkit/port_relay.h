// Tests only: a fixed local address relayed to a test server. The client's
// sign-in reaches the login and game servers at fixed ports; a relay
// listening there passes every connection's bytes both ways to a scripted
// server on an ephemeral port, until either side ends.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace net {
class Conn;
class Listener;
}  // namespace net

namespace testkit {

class PortRelay {
 public:
  // Listens on fixed ("127.0.0.1:4444"); a failure to listen is Error().
  PortRelay(std::string_view fixed, std::string target);
  // Stops listening and ends the relayed connections.
  ~PortRelay();
  PortRelay(const PortRelay&) = delete;
  PortRelay& operator=(const PortRelay&) = delete;

  // Why the relay could not listen; empty when it listens.
  const std::string& Error() const { return err_; }

 private:
  void acceptLoop();
  void relay(std::shared_ptr<net::Conn> client);

  std::string target_;
  std::string err_;
  std::unique_ptr<net::Listener> listener_;
  std::thread acceptor_;
  std::mutex mu_;
  std::vector<std::shared_ptr<net::Conn>> conns_;
  std::vector<std::thread> pumps_;
};

}  // namespace testkit
