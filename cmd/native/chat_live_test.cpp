// The chat line on a live session against the scripted
// server: what reaches the wire for a plain line, a line with item links,
// a reply started from a sender's name and a line typed during a player
// trade; the links of a received line; and a refused line kept for a
// correction.
#include <gtest/gtest.h>

#include "cmd/native/chat_line.h"
#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/hud_test_support.h"
#include "native/online/session_test_support.h"
#include "testkit/glyph_font.h"
#include "testkit/tempdir.h"

namespace {

const std::string deg = "\xC2\xB0";

// The HUD side's records, whose session talks to the scripted server; the batch
// holds the test font, so the log's rows are measured as drawn.
struct liveChat {
  liveChat() {
    testkit::StageTestFont(g.batch, art.path());
    EXPECT_TRUE(g.batch.Pack());
    g.cat.Items = {{311, "Pain"}, {312, "Blé"}, {512, "Anneau"}};
    live.onMap(7411, 100);
    {
      std::lock_guard lock(online::sessionProbe(*live.session).mu);
      live.live().Name = "Moi";
      live.live().Items = {{40, 311, 2, -1, "7d#5#0#0#"}, {41, 312, 1, -1, ""}};
    }
    g.session = std::move(live.session);
    g.chat.installHooks();
    snapshot();
  }
  void snapshot() {
    g.state = g.session->Snapshot();
    const panels::Measure regular = [this](std::string_view t) { return g.batch.Width(t); };
    const panels::Measure bold = [this](std::string_view t) { return g.batch.BoldWidth(t); };
    g.ui.chat.layout(g.state.chat(), g.ui.muted, {}, "Bienvenue", g.message, g.cat, regular, bold);
  }
  // A received line, as the reader task applies it.
  void receive(std::string_view packet) {
    online::sessionProbe p(*g.session);
    std::lock_guard lock(p.mu);
    EXPECT_TRUE(p.apply(packet));
  }
  online::Item carried(int64_t id) {
    for (const online::Item& i : g.state.Items) {
      if (i.ID == id) return i;
    }
    return {};
  }
  // A click at banner point (u, o) through the chat log's layer.
  bool click(double u, double o) {
    window::Input in = nativetest::bannerPoint(u, o);
    in.Clicked = true;
    return g.chat.scrollInput(u, o, in);
  }
  // Typed text, then Enter, on the prompt line while typing.
  void typeAndSend(std::string_view text) {
    window::Input in = nativetest::bannerPoint(100, 120);
    in.Text = std::string(text);
    in.Pressed.Add(window::key::Enter);
    g.ui.typing = true;
    g.ui.draft = hud::chatTyped(g.ui.draft, in.Text, {});
    g.chat.trimDraft();
    g.chat.send();
  }
  std::string written() {
    (void)g.session->Close();
    auto failures = live.server.Done();
    EXPECT_TRUE(failures.empty()) << failures.front();
    return live.server.Received(0);
  }

  testkit::TempDir art;
  online::sessionFixture live;
  gameParts g;
};

TEST(ChatLive, APlainLineAndALineWithTwoLinks) {
  liveChat c;
  c.typeAndSend("bonjour");
  EXPECT_FALSE(c.g.ui.typing);
  EXPECT_EQ(c.g.ui.chat.scroll, 0);

  c.g.ui.draft = "/b ";
  c.g.ui.panel.InsertChatItem(c.carried(40));
  ASSERT_TRUE(c.g.ui.typing) << "a paste starts typing";
  c.g.ui.draft += " contre ";
  c.g.ui.panel.InsertChatItem(c.carried(41));
  EXPECT_EQ(c.g.ui.draft, "/b [Pain] contre [Blé]");
  c.typeAndSend("");
  EXPECT_EQ(c.g.message, "");
  EXPECT_TRUE(c.g.ui.chat.draftItems.empty());
  EXPECT_EQ(c.written(), online::wire({"BM*|bonjour|", "BM:|" + deg + "0 contre " + deg + "1|311!7d#5#0#0#!312!"}));
}

TEST(ChatLive, ARefusedLineKeepsTheDraftItsLinksAndTyping) {
  liveChat c;
  c.g.ui.draft = "vends ";
  c.g.ui.panel.InsertChatItem(c.carried(40));
  c.typeAndSend("");
  EXPECT_EQ(c.g.message, "ce canal n’accepte pas les liens vers des objets");
  EXPECT_EQ(c.g.ui.draft, "vends [Pain]");
  EXPECT_EQ(c.g.ui.chat.draftItems.size(), 1u);
  EXPECT_TRUE(c.g.ui.typing);
  EXPECT_EQ(c.written(), "") << "nothing sent";
}

TEST(ChatLive, AReceivedLineLinksItsItemsAndItsSender) {
  liveChat c;
  c.receive("cMK?|9|Al|vends " + deg + "0 et " + deg + "1|512!64#1#0#0#!999!");
  c.snapshot();
  const hud::ChatLine& row = c.g.ui.chat.rows.back();
  EXPECT_EQ(row.text, "Al : vends [Anneau] et " + deg + "1") << "an item without a name stays a marker";
  ASSERT_EQ(row.items.size(), 1u);

  c.g.ui.chat.draw(c.g.batch, 0, 0, 1, -1e9, -1e9, c.g.state.Name);
  const std::optional<testkit::SeenText> link = testkit::FindText(c.g.batch, "[Anneau]");
  ASSERT_TRUE(link);
  EXPECT_TRUE(link->Bold);

  // The newest row lies at banner y 85.05..97.05, its text from x 22.
  const double y = 90;
  EXPECT_FALSE(c.click(22 + row.items[0].left + 1, y)) << "the bracket is not the link";
  ASSERT_TRUE(c.click(22 + (row.items[0].activeLeft + row.items[0].activeRight) / 2, y));
  EXPECT_EQ(c.g.ui.panel.Kind, "chatItem");
  EXPECT_EQ(c.g.ui.panel.linked.Template, 512);

  // A reply from the sender's name keeps the message typed to someone else.
  c.g.ui.panel.Close();
  c.g.ui.draft = "/w Eve combien ?";
  ASSERT_TRUE(c.click(22 + row.from + 1, y));
  EXPECT_EQ(c.g.ui.draft, "/w Al combien ?");
  EXPECT_TRUE(c.g.ui.typing);
  c.typeAndSend("");
  EXPECT_EQ(c.written(), online::wire({"BMAl|combien ?|"}));
}

TEST(ChatLive, AWhisperToANameThatWouldChangeTheCommandIsRefused) {
  liveChat c;
  for (const std::string& name : std::vector<std::string>{"Bo b", "Al|x", "Al\nx", std::string("Al\0x", 4), ""}) {
    c.g.message.clear();
    c.g.ui.draft = "coucou";
    c.g.chat.whisper(name);
    EXPECT_EQ(c.g.message, "Nom de personnage invalide") << name;
    EXPECT_EQ(c.g.ui.draft, "coucou") << name;
  }
  c.typeAndSend("");
  EXPECT_EQ(c.written(), online::wire({"BM*|coucou|"}));
}

TEST(ChatLive, ALineTypedDuringAPlayerTrade) {
  liveChat c;
  {
    online::sessionProbe p(*c.g.session);
    std::lock_guard lock(p.mu);
    p.state.npc().Actor = 12;
    p.state.npc().PlayerTrade = true;
  }
  c.snapshot();
  window::Input enter = nativetest::bannerPoint(100, -100);
  enter.Pressed.Add(window::key::Enter);
  window::Input typed = nativetest::bannerPoint(100, -100);
  typed.Text = "un instant";
  c.g.chat.tradeInput(100, -100, enter);
  ASSERT_TRUE(c.g.ui.typing);
  c.g.chat.tradeInput(100, -100, typed);
  c.g.owner = ui::Capture(enter);
  c.g.chat.tradeInput(100, -100, enter);
  EXPECT_FALSE(c.g.owner.Keys(&c.g.npc)) << "the trade window sees none of the keys";
  EXPECT_FALSE(c.g.ui.typing);
  EXPECT_EQ(c.written(), online::wire({"BM*|un instant|"}));
}

}  // namespace
