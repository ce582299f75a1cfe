/*
 * Accepts clients on one thread, dials the target for each and starts two pump threads, one for
 * each direction. The accept thread fills the lists of connections and pumps under the mutex, and
 * the destructor closes and joins what they hold.
 */
#include "testkit/port_relay.h"

#include <chrono>

#include "platform/net/conn.h"
#include "platform/net/listener.h"

namespace testkit {

namespace {

void pump(net::Conn& from, net::Conn& to) {
  char buf[4096];
  for (;;) {
    auto n = from.Read(std::span<char>(buf, sizeof buf));
    // Ends at the end of input or at a failure on either side, then closes only the writing side
    // of to, so the opposite pump can still finish.
    if (!n || *n == 0 || !to.Write(std::string_view(buf, *n))) break;
  }
  (void)to.CloseWrite();
}

}  // namespace

PortRelay::PortRelay(std::string_view fixed, std::string target) : target_(std::move(target)) {
  auto l = net::Listener::Listen(fixed);
  if (!l) {
    err_ = l.error().Message();
    return;
  }
  listener_ = std::move(*l);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

PortRelay::~PortRelay() {
  if (listener_) listener_->Close();
  // The acceptor is joined before the lists are taken, so no new pump can be added afterwards.
  // Closing the connections then wakes pumps waiting in Read, which the joins depend on.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> pumps;
  {
    std::lock_guard lock(mu_);
    for (auto& c : conns_) (void)c->Close();
    pumps = std::move(pumps_);
  }
  for (std::thread& t : pumps) t.join();
}

void PortRelay::acceptLoop() {
  for (;;) {
    auto client = listener_->Accept();
    if (!client) return;
    relay(std::shared_ptr<net::Conn>(std::move(*client)));
  }
}

void PortRelay::relay(std::shared_ptr<net::Conn> client) {
  auto dialed = net::Conn::Dial(target_, std::chrono::seconds(2));
  if (!dialed) {
    (void)client->Close();
    return;
  }
  std::shared_ptr<net::Conn> server(std::move(*dialed));
  std::lock_guard lock(mu_);
  conns_.push_back(client);
  conns_.push_back(server);
  pumps_.emplace_back([client, server] { pump(*client, *server); });
  pumps_.emplace_back([client, server] { pump(*server, *client); });
}

}  // namespace testkit
