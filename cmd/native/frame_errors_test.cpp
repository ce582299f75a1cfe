// The triage of world-frame errors, on a game record without a session,
// and the kept world picture under the disconnection dialog in a real
// window.
#include <gtest/gtest.h>

#include <string>

#include "cmd/native/frame_picture.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/server_dialog_test_support.h"
#include "cmd/native/session_loss.h"
#include "native/online/session_test_support.h"
#include "native/vulkan/test_window.h"
#include "testkit/glyph_font.h"
#include "testkit/reference_render.h"
#include "testkit/tempdir.h"

namespace {

using nativetest::notice;
using nativetest::stageInput;

// Each row gives the game record a snapshot error and hands handleFrameError another one. A failed
// result means the run ends with that error; a successful one means the error was absorbed, and
// returning tells where the game goes next.
TEST(HandleFrameError, WhatEndsTheRunAndWhatReturnsToTheLogin) {
  const base::Error lost = base::Error::New("read: connection reset", base::ErrorKind::Closed);
  const base::Error other = base::Error::New("map artwork exceeds 8192px atlas");
  struct {
    const char* name;
    // The error already in the game's state before the call; empty in every row but the first.
    base::Error inSnapshot;
    base::Error err;
    bool ends;
    returnTarget target;
  } cases[] = {
      {"snapshot already failed", lost, base::Error::Wrap("frame", lost), true, returnTarget::none},
      {"network wrapped twice",
       {},
       base::Error::Wrap("a", base::Error::Wrap("b", lost)),
       false,
       returnTarget::connectionLost},
      {"deadline",
       {},
       base::Error::New("write", base::ErrorKind::DeadlineExceeded),
       false,
       returnTarget::connectionLost},
      {"end of stream", {}, base::Error::New("read", base::ErrorKind::EndOfFile), false, returnTarget::connectionLost},
      {"anything else", {}, other, true, returnTarget::none},
  };
  for (auto& c : cases) {
    // A fresh record for each row, so a return target set by one row cannot leak into the next.
    game g;
    g.state.Err = c.inSnapshot;
    auto r = g.loss.handleFrameError(c.err);
    EXPECT_EQ(!r, c.ends) << c.name;
    if (!r) {
      // The error comes back as it was passed in, with its wrapping, not as the one held in the
      // snapshot.
      EXPECT_EQ(r.error(), c.err) << c.name;
    }
    EXPECT_EQ(g.returning, c.target) << c.name;
  }
}

TEST(HandleFrameError, TheSessionsOwnErrorWaitsForTheNextFrame) {
  online::sessionFixture fx;
  const base::Error failed = base::Error::New("session failed");
  // Only the session's live state holds the error; the game's own state.Err stays empty, as before
  // a new snapshot is taken.
  fx.live().Err = failed;
  game g;
  g.session = std::move(fx.session);
  // This error has no network kind, and the table's last row shows such an error ending the run
  // when there is no session. Here the session holds the same error, so the call succeeds and sets
  // no return target.
  auto r = g.loss.handleFrameError(base::Error::Wrap("frame", failed));
  EXPECT_TRUE(r);
  EXPECT_EQ(g.returning, returnTarget::none);
  (void)g.session->Close();
}

TEST(DisconnectedFrame, KeepsTheLastWorldPictureUnderTheNotice) {
  vulkan::testWindow win{742, 557};
  game g;
  // Packing comes before the renderer is made, since the renderer is built from the packed atlas.
  ASSERT_TRUE(g.batch.Pack());
  auto r = gpu::Renderer::New(uint64_t(reinterpret_cast<uintptr_t>(win.window())), atlasOf(g.batch.Atlas));
  ASSERT_TRUE(r) << r.error().Message();
  g.renderer.emplace(std::move(*r));
  // The last world frame's picture.
  g.batch.Rect(10, 120, 30, 255, 0, 0, 742, 557);
  // A copy, because the dialog is drawn into the same vertex list and the start of that list is
  // compared with it afterwards.
  const std::vector<float> world = g.batch.Vertices;
  g.state.Dialog = notice(3, 2, true);
  const window::Handle h{win.window()};
  ASSERT_TRUE(g.loss.disconnectedFrame(h, stageInput()));
  // frozen counts floats of vertex data, not vertices: it is the length at which the world's
  // picture ends and the dialog's begins.
  EXPECT_EQ(g.ui.serverDialog.frozen, int64_t(world.size()));
  ASSERT_GT(g.batch.Vertices.size(), world.size());
  const size_t withDialog = g.batch.Vertices.size();
  EXPECT_TRUE(std::equal(world.begin(), world.end(), g.batch.Vertices.begin()));
  ASSERT_TRUE(g.loss.disconnectedFrame(h, stageInput()));
  EXPECT_EQ(g.batch.Vertices.size(), withDialog);  // cut back, drawn once more
  EXPECT_EQ(g.returning, returnTarget::none);
  window::Input enter = stageInput();
  // Key code 13 is Enter; until it is pressed the notice stays up and returning remains none.
  enter.Pressed.Add(13);
  ASSERT_TRUE(g.loss.disconnectedFrame(h, enter));
  EXPECT_EQ(g.returning, returnTarget::connectionLost);
  g.renderer->Close();
}

// The disconnection notice as it shows: the last world picture shaded
// under it, and on top the title, both parts of the body and the button.
TEST(DisconnectedFrame, ThePictureOfTheNoticeOverTheWorld) {
  testkit::TempDir tmp;
  vulkan::testWindow win{742, 557};
  game g;
  testkit::StageTestFont(g.batch, tmp.path());
  ASSERT_TRUE(g.batch.Pack());
  auto r = gpu::Renderer::New(uint64_t(reinterpret_cast<uintptr_t>(win.window())), atlasOf(g.batch.Atlas));
  ASSERT_TRUE(r) << r.error().Message();
  g.renderer.emplace(std::move(*r));
  g.batch.Rect(10, 120, 30, 255, 0, 0, 742, 557);
  // Where the world's vertices end; the text lookups below receive it as their starting point, so
  // they concern the dialog's part of the batch.
  const size_t world = g.batch.Vertices.size();
  g.state.Dialog.OnClose = true;
  g.state.Dialog.Revision = 3;
  g.state.Dialog.Title = "Connexion";
  // The blank line counts as a line of its own, which makes three lines in the body; its two
  // written parts are looked up separately.
  g.state.Dialog.Body.Text = "Connexion interrompue avec le serveur.\n\nMaintenance du serveur.";
  ASSERT_TRUE(g.loss.disconnectedFrame(window::Handle{win.window()}, stageInput()));
  g.renderer->Close();

  for (const char* text : {"Connexion", "Connexion interrompue avec le serveur.", "Maintenance du serveur.", "Ok"}) {
    EXPECT_TRUE(testkit::FindText(g.batch, text, world)) << text;
  }
  // Works from the batch's vertices and atlas bytes on the CPU, so the renderer can already be
  // closed.
  const imaging::Image pic = testkit::RenderReference(g.batch.Atlas.Bytes(), g.batch.Atlas.Width(),
                                                      g.batch.Atlas.Height(), g.batch.Vertices, 742, 557);
  // Allows 2 steps of rounding per colour channel and leaves alpha out of the comparison.
  auto near = [](imaging::RGBA got, imaging::RGBA want) {
    return std::abs(got.R - want.R) <= 2 && std::abs(got.G - want.G) <= 2 && std::abs(got.B - want.B) <= 2;
  };
  // Three lines lower the box by 14 and grow it by 28: 203..539 x 211..346.
  struct {
    const char* where;
    int x, y;
    imaging::RGBA want;
  } points[] = {
      {"world, shaded", 20, 20, {5, 60, 15, 255}},
      {"world beside the box", 560, 300, {5, 60, 15, 255}},
      {"box frame", 204, 300, {255, 255, 255, 255}},
      {"box body", 210, 300, {213, 207, 170, 255}},
  };
  for (const auto& p : points) {
    const imaging::RGBA got = pic.At(p.x, p.y);
    EXPECT_TRUE(near(got, p.want)) << p.where << ": " << int(got.R) << "," << int(got.G) << "," << int(got.B);
  }
  const std::optional<testkit::SeenText> ok = testkit::FindText(g.batch, "Ok", world);
  ASSERT_TRUE(ok);
  // The button moves down with the lowered box, so its label must lie between 312 and 330.
  EXPECT_GT(ok->Y, 298 + 14);
  EXPECT_LT(ok->Y, 316 + 14);
}

// The notice is set here, but the game has no renderer to show it with, so the first call picks
// the return target without waiting for Enter.
TEST(DisconnectedFrame, WithoutANoticeOrRendererGoesStraightBack) {
  game g;
  g.state.Dialog = notice(3, 2, true);
  ASSERT_TRUE(g.loss.disconnectedFrame(window::Handle{}, stageInput()));
  EXPECT_EQ(g.returning, returnTarget::connectionLost);
}

}  // namespace
