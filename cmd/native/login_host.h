// What the login flow needs of the program around it: the records the start
// screens draw with (the batch, the fonts, the snapshot, the catalogue, the
// clock, the renderer), the menu strip and the menus over them, the sign-in
// services and the -user password, and the world the player goes into and
// comes back from. The game record's adapter implements it
// (game_records.cpp); it holds the game by its fixed address, so it stays
// good while leaving the world makes the record again in place.
#pragma once

#include <memory>
#include <optional>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/base/secret.h"
#include "native/catalog/catalog.h"
#include "native/gpu/renderer.h"
#include "native/hud/top_controls.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/view/fonts.h"
#include "native/window/input.h"
#include "native/window/window.h"

enum class returnTarget;
struct menuHost;
struct options;
struct signinServices;

struct loginHost {
  virtual ~loginHost() = default;

  virtual const options& opt() const = 0;
  virtual view::Batch& batch() = 0;
  virtual view::Fonts& fonts() = 0;
  virtual online::State& state() = 0;
  virtual catalog::Catalog& cat() = 0;
  virtual base::Clock& clock() = 0;
  // Absent until the first frame makes it.
  virtual std::optional<gpu::Renderer>& renderer() = 0;
  // The menu strip the start screens show; the menu pages draw with its kit.
  virtual hud::TopControls& top() = 0;
  virtual menuHost& menus() = 0;
  // Where the sign-in steps reach the login and game servers.
  virtual const signinServices& signin() const = 0;
  // The -user password in protected form; empty without -user.
  virtual const base::Secret& userSecret() const = 0;
  // The screen the player chose to return to.
  virtual returnTarget& returning() = 0;
  // A session is signed in: the player is in the world.
  virtual bool online() const = 0;
  // Takes the signed-in session into the world.
  virtual void attachSession(std::unique_ptr<online::Session> s) = 0;
  // A world frame; its error as the run takes it (none for a lost
  // connection or a failure the next frame shows).
  virtual base::Result<> worldFrame(window::Handle h, const window::Input& in) = 0;
  // The session closed and the record made again for the start screens.
  virtual void leaveWorld() = 0;
};

struct game;
// The login flow's host over the game record (game_records.cpp).
std::unique_ptr<loginHost> loginHostOf(game& g);
