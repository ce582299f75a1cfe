// The sign-in steps of the login flow: each runs on a task of its own,
// blocks on the network, makes exactly one loginReply and hands it to the
// window thread through the login flow's rendezvous. When the login screen
// was cleaned up first, the task closes the realm, selection or session
// its reply carries. Also the account kept for signing in again
// (returnAccount) and reopen, the step that signs in again after a return.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "cmd/native/rendezvous.h"
#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/base/secret.h"
#include "native/online/realm.h"
#include "native/online/selection.h"
#include "native/online/session.h"

enum class returnTarget;

// The answer of one step.
struct loginReply {
  // The server whose characters the roster lists; set only by a return or
  // an automatic sign-in that chose a server.
  int64_t serverID = 0;
  std::unique_ptr<online::Realm> realm;
  std::unique_ptr<online::Selection> roster;
  std::unique_ptr<online::Session> game;
  base::Error err;
  bool created = false;
  bool deletion = false;
  bool suggested = false;
  std::string name;

  // Closes whatever connection the reply carries.
  void close();
};

// The account kept for signing in again.
struct returnAccount {
  std::string user;
  // The password protected with protectSecret; empty when none is known.
  base::Secret secret;
  bool remote = false;

  // A copy with its own protected bytes, for a task.
  returnAccount copy() const { return {user, base::Secret(secret.View()), remote}; }
  // Overwrites the protected password and keeps only the user name.
  void wipe() {
    secret.Clear();
    remote = false;
  }
};

// Where the sign-in steps reach the servers: the fixed local or service
// ports in the client, scripted servers on any port in tests.
struct signinServices {
  std::function<base::Result<std::unique_ptr<online::Realm>>(std::string_view user, std::string_view password,
                                                             bool service)>
      listServers;
  std::function<base::Result<std::unique_ptr<online::Selection>>(std::string_view user, std::string_view password)>
      signInQuillane;

  static signinServices Online();
};

// The steps. Each takes its own copies; passwords come as wipeable buffers
// and are zero when the step returns.
loginReply serverListStep(const signinServices& s, const std::string& user, base::Secret password, bool service);
loginReply serviceSignInStep(const signinServices& s, const std::string& user, base::Secret password);
loginReply serverChoiceStep(std::unique_ptr<online::Realm> realm, int64_t serverID);
loginReply playStep(std::unique_ptr<online::Selection> sel, const std::string& name);
loginReply createStep(std::unique_ptr<online::Selection> sel, const std::string& name, int64_t cls, int64_t sex,
                      online::Colors colors);
loginReply deletionStep(std::unique_ptr<online::Selection> sel, int64_t id, const std::string& name,
                        base::Secret answer);
loginReply randomNameStep(std::unique_ptr<online::Selection> sel);

// Signs in again for a return target: up to three server-list attempts,
// waiting 0, 200 and 600 ms before them on clock and retried only while the
// servers answer "(AlEc)" or "(AlEa)", then the server choice for a
// character-list return; a service account without a server picker signs
// in to the first available server instead. "login required" when the
// account has no usable protected password.
loginReply reopen(returnAccount account, returnTarget target, int64_t serverID, bool hasServerPicker,
                  const signinServices& s, base::Clock& clock);

// The step tasks of one login screen and their rendezvous with it.
class stepTasks {
 public:
  stepTasks() : shared_(std::make_shared<state>()) {}

  // Runs step on a task of its own and hands its reply over; the task
  // closes the reply's connections when the tasks were closed first.
  template <class F>
  void start(F step) {
    auto st = shared_;
    {
      std::lock_guard lock(st->mu);
      ++st->running;
    }
    std::thread([st, step = std::move(step)]() mutable {
      loginReply r = step();
      if (auto back = st->replies.Offer(std::move(r))) back->close();
      std::lock_guard lock(st->mu);
      --st->running;
      st->idle.notify_all();
    }).detach();
  }

  // The reply a task offers now; none without waiting.
  std::optional<loginReply> poll() { return shared_->replies.TryTake(); }
  // Nobody takes a reply from now on.
  void close() { shared_->replies.Close(); }
  // Waits until no task runs (tests, and the end of a run).
  void waitIdle() {
    std::unique_lock lock(shared_->mu);
    shared_->idle.wait(lock, [&] { return shared_->running == 0; });
  }

 private:
  struct state {
    rendezvous<loginReply> replies;
    std::mutex mu;
    std::condition_variable idle;
    int running = 0;
  };
  std::shared_ptr<state> shared_;
};
