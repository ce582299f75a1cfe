// The login flow: the frame callback that runs while the player is on the
// start screens and, once a character is in the world, as a thin shell
// around the world frame. It turns the start screens' actions into sign-in
// steps on tasks of their own, applies one step reply a frame, writes and
// forgets the saved login and brings the player back to the start screens
// when a return target is set. Only the window thread touches it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "cmd/native/login_steps.h"
#include "internal/base/error.h"
#include "native/online/realm.h"
#include "native/online/selection.h"
#include "native/startui/startui.h"
#include "native/window/input.h"
#include "native/window/window.h"

struct loginHost;

// What a reply changes on the start screens; returns the selection to keep
// open (the reply's roster, or current).
std::unique_ptr<online::Selection> apply(loginReply& r, startui::UI& screens,
                                         std::unique_ptr<online::Selection> current);

// Applies the host-list updates the realm's reader queued; returns the
// realm to keep, none when it failed. After a failure or a change the
// frame's click, keys and typed text are dropped.
std::unique_ptr<online::Realm> refreshHosts(std::unique_ptr<online::Realm> realm, startui::UI& screens,
                                            window::Input& in);

struct loginFlow;
// The login screen over the program: the start screens prepared unless a
// session runs, the -user account, and the automatic sign-in of a saved
// login. loginScreen wraps it into the frame callback and clean-up.
base::Result<std::shared_ptr<loginFlow>> openLogin(loginHost& g);
// The login screen's frame callback and its clean-up, both holding host.
base::Result<std::pair<window::Frame, std::function<void()>>> loginScreen(std::shared_ptr<loginHost> host);

struct loginFlow {
  startui::UI screens;
  std::unique_ptr<online::Realm> realm;
  std::unique_ptr<online::Selection> selection;
  returnAccount account;
  // Empty when the client was started with -user.
  std::filesystem::path path;
  // The artwork folder, made a path once rather than in every frame.
  std::filesystem::path art;
  bool savePending = false;
  stepTasks tasks;

  // The start screens made again for the account: zeroed but for the
  // ticked box, their art staged and packed, the atlas uploaded.
  base::Result<> prepare(loginHost& g);
  base::Result<> frame(loginHost& g, window::Handle h, const window::Input& raw);
  // Steps 4 to 11 of a frame on the start screens, everything but the
  // submission: false when the frame ends without drawing.
  base::Result<bool> screensFrame(loginHost& g, window::Input& in);
  // Unticks the box and removes the saved login.
  void forgetLogin();
  void cleanUp();

 private:
  base::Result<> returnBranch(loginHost& g, window::Input& in);
  base::Result<> act(loginHost& g, startui::Action a);
  // The sign-in form sent: the password kept protected for returns, and
  // the server list or the service's sign-in started.
  void signIn(const loginHost& g);
  // Takes the open selection for a character step.
  base::Result<std::unique_ptr<online::Selection>> takeSelection();
};
