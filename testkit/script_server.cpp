// The scripted loopback server: one thread accepts, one thread a connection
// plays its script.
#include "testkit/script_server.h"

#include "internal/base/format.h"
#include "platform/net/conn.h"
#include "platform/net/listener.h"

namespace testkit {

namespace {

using namespace std::chrono_literals;

}  // namespace

// The NUL is appended as a char and so counts in the string's size; appended as a C string it
// would add nothing.
Step Send(std::string packet) { return {Step::Kind::Send, std::move(packet) + '\0'}; }
Step SendRaw(std::string bytes) { return {Step::Kind::Send, std::move(bytes)}; }
// The half is rounded down: a packet of 5 bytes sends 2, and one of a single byte sends nothing.
Step HalfSend(const std::string& packet) { return {Step::Kind::Send, packet.substr(0, packet.size() / 2)}; }
Step Expect(std::string bytes) { return {Step::Kind::Expect, std::move(bytes)}; }
// The explicit length 2 keeps the NUL; without it the string would end after the line feed.
Step ExpectPacket(const std::string& packet) { return {Step::Kind::Expect, packet + std::string("\n\0", 2)}; }
Step Wait(std::chrono::milliseconds d) { return {Step::Kind::Wait, {}, d}; }
Step Silent() { return {Step::Kind::Silent, {}}; }
Step Close() { return {Step::Kind::Close, {}}; }
Step Choose(std::vector<Branch> branches) { return {Step::Kind::Choose, {}, {}, std::move(branches)}; }
// The single branch leads to an empty script, which ends at once, so the outer script goes on with
// its next step. The matching packet has been consumed by then.
Step Await(std::string prefix) {
  return Choose({{std::move(prefix), [](const std::string&) { return Script{}; }}});
}
Step Call(std::function<void()> f) { return {Step::Kind::Call, {}, {}, {}, std::move(f)}; }

// The per-connection slots get their full size here, before a thread runs, so index k is valid as
// soon as connection k is accepted. If listening fails, no thread starts, the address stays empty
// and Done reports the failure.
ScriptServer::ScriptServer(std::vector<Script> scripts, std::chrono::milliseconds stepLimit)
    : stepLimit_(stepLimit), scripts_(std::move(scripts)), received_(scripts_.size()), finished_(scripts_.size()) {
  auto l = net::Listener::Listen("127.0.0.1:0");
  if (!l) {
    fail("listen: " + l.error().Message());
    return;
  }
  listener_ = std::move(*l);
  address_ = listener_->Address();
  acceptor_ = std::thread([this] { acceptLoop(); });
}

// The order matters. Closing the listener ends the accept loop, and joining its thread ensures
// that no connection or player is added afterwards. Closing the connections then releases players
// blocked in a read. The lock is dropped before they are joined, because each needs it to record
// its end.
ScriptServer::~ScriptServer() {
  if (listener_) listener_->Close();
  if (acceptor_.joinable()) acceptor_.join();
  {
    std::lock_guard lock(mu_);
    for (auto& c : conns_) (void)c->Close();
  }
  for (auto& t : players_) t.join();
}

void ScriptServer::fail(std::string text) {
  std::lock_guard lock(mu_);
  failures_.push_back(std::move(text));
}

void ScriptServer::acceptLoop() {
  for (size_t k = 0;; ++k) {
    auto c = listener_->Accept();
    if (!c) return;
    std::shared_ptr<net::Conn> conn = std::move(*c);
    if (k >= scripts_.size()) {
      fail(base::Sprintf("connection %d: no script for it", k));
      (void)conn->Close();
      continue;
    }
    // Connection and player are added under one lock, so their indices stay equal to k. The player
    // shares ownership of the connection, which the destructor can still close through conns_.
    std::lock_guard lock(mu_);
    conns_.push_back(conn);
    players_.emplace_back([this, k, conn] { play(k, conn); });
  }
}

void ScriptServer::drain(size_t k, net::Conn& conn) {
  char buf[4096];
  // The step limit bounds the wait for a step; nothing more is awaited
  // here, and a client that says nothing for a while is still there.
  conn.SetReadDeadline(net::NoDeadline);
  for (;;) {
    auto n = conn.Read(buf);
    if (!n) return;
    std::lock_guard lock(mu_);
    received_[k].append(buf, *n);
  }
}

// False means that the connection is finished, whether by a failure or by a Silent or Close step.
// A branch that ends this way therefore ends the scripts around it too.
bool ScriptServer::run(size_t k, net::Conn& conn, const Script& script, const std::string& where) {
  char buf[4096];
  for (size_t s = 0; s < script.size(); ++s) {
    const Step& step = script[s];
    switch (step.kind) {
      case Step::Kind::Send:
        if (auto w = conn.Write(step.bytes); !w) {
          fail(base::Sprintf("connection %d%s step %d: send: %v", k, where, s, w.error()));
          return false;
        }
        break;
      case Step::Kind::Expect: {
        std::string got;
        base::Error err;
        // The deadline is set once for the whole step, so bytes that trickle in do not extend it.
        conn.SetReadDeadline(std::chrono::steady_clock::now() + stepLimit_);
        while (got.size() < step.bytes.size()) {
          // The read asks for no more than is still missing: with 2 of 5 bytes here, at most 3.
          // Later bytes stay in the stream for the next step.
          auto n = conn.Read(std::span<char>(buf, std::min(sizeof buf, step.bytes.size() - got.size())));
          if (!n) {
            err = n.error();
            break;
          }
          got.append(buf, *n);
        }
        {
          // Recorded before the comparison, so Received also shows partial or unexpected bytes.
          std::lock_guard lock(mu_);
          received_[k] += got;
        }
        if (got != step.bytes) {
          fail(base::Sprintf("connection %d%s step %d: expected %q, got %q (%v)", k, where, s, step.bytes, got, err));
          return false;
        }
        break;
      }
      case Step::Kind::Choose: {
        // A byte at a time, so that nothing after the chosen packet is read
        // ahead of the steps that follow.
        conn.SetReadDeadline(std::chrono::steady_clock::now() + stepLimit_);
        const Branch* chosen = nullptr;
        std::string packet;
        while (!chosen) {
          auto n = conn.Read(std::span<char>(buf, 1));
          if (!n) {
            fail(base::Sprintf("connection %d%s step %d: no packet chosen (%v)", k, where, s, n.error()));
            return false;
          }
          {
            std::lock_guard lock(mu_);
            received_[k] += buf[0];
          }
          if (buf[0] != '\0') {
            packet += buf[0];
            continue;
          }
          // Just one trailing line feed is dropped: "AS7\n" is matched as "AS7", while a line feed
          // inside the packet stays.
          if (packet.ends_with('\n')) packet.pop_back();
          for (const Branch& b : step.branches) {
            if (packet.starts_with(b.prefix)) {
              chosen = &b;
              break;
            }
          }
          // Without this the next packet would be appended to the one passed over, and its prefix
          // could not match.
          if (!chosen) packet.clear();
        }
        // The branch's steps run to their end before the outer script continues. The longer label
        // lets a failure name the whole path, such as step 0 "AA" followed by the inner step.
        if (!run(k, conn, chosen->then(packet), base::Sprintf("%s step %d %q", where, s, chosen->prefix))) {
          return false;
        }
        break;
      }
      case Step::Kind::Wait: std::this_thread::sleep_for(step.wait); break;
      case Step::Kind::Call: step.call(); break;
      case Step::Kind::Silent: drain(k, conn); return false;
      case Step::Kind::Close:
        // Ending the stream first and reading what the client still sends
        // keeps the kernel from resetting the connection over unread bytes,
        // which could swallow packets the client has not read yet.
        (void)conn.CloseWrite();
        drain(k, conn);
        return false;
    }
  }
  return true;
}

void ScriptServer::play(size_t k, std::shared_ptr<net::Conn> conn) {
  // Silent and Close have already drained the stream and return false, so only a script that ran
  // out of steps is drained here.
  if (run(k, *conn, scripts_[k], "")) drain(k, *conn);
  (void)conn->Close();
  {
    std::lock_guard lock(mu_);
    finished_[k] = true;
  }
  finishedCV_.notify_all();
}

std::vector<std::string> ScriptServer::Done(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mu_);
  // A connection that has not arrived keeps the wait going even when the others are finished, so a
  // missing one costs the full timeout.
  finishedCV_.wait_for(lock, timeout, [&] {
    for (size_t k = 0; k < conns_.size(); ++k) {
      if (!finished_[k]) return false;
    }
    return conns_.size() == scripts_.size();
  });
  std::vector<std::string> out = failures_;
  for (size_t k = 0; k < scripts_.size(); ++k) {
    // Connections are numbered in order of arrival, so with 1 accepted out of 3 scripts, numbers 1
    // and 2 are the ones reported.
    if (k >= conns_.size()) {
      out.push_back(base::Sprintf("connection %d never came", k));
    } else if (!finished_[k]) {
      out.push_back(base::Sprintf("connection %d: script did not end", k));
    }
  }
  return out;
}

std::string ScriptServer::Received(size_t k) {
  std::lock_guard lock(mu_);
  return k < received_.size() ? received_[k] : std::string();
}

}  // namespace testkit
