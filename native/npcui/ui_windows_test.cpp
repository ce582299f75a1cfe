/*
 * Drives the NPC window host with scripted state and input, then checks what it sends, draws and
 * remembers. A test fills the fixture's state, usually calls prepare() so that icons and portraits
 * are loaded, queues keys, clicks or text, and runs frame(), where the host reads that input and
 * draws. Requests are recorded as strings in server.calls, and server.fail makes them return an
 * error. A recorded request does not alter the state, so a window stays up until the test changes
 * its flag. Drawn text is found again in the batch, which also gives the coordinates for some
 * clicks.
 */
#include "native/npcui/ui_windows.h"

#include <gtest/gtest.h>

#include "native/npcui/npc_test_support.h"
#include "testkit/png.h"

namespace npcui {
namespace {

constexpr int64_t enter = 13, escape = 27;

// Open checks the session and the actor's kind before its template: the monster row carries the
// shop's template 100 and is still refused. A template listed in shops or barterers sends nothing
// and stores the actor's ID in menu, where 0 means no menu. An unlisted one sends Talk at once.
TEST(NpcHost, OpenTalksOrOpensTheMenu) {
  struct testCase {
    const char* name;
    int64_t kind, tmpl;
    bool session;
    const char* err;
    std::vector<std::string> calls;
    int64_t menu;
  } cases[] = {
      {"plain NPC", online::KindNPC, 7, true, nullptr, {"Talk -5"}, 0},
      {"shop", online::KindNPC, 100, true, nullptr, {}, -5},
      {"barterer", online::KindNPC, 200, true, nullptr, {}, -5},
      {"monster", -2, 100, true, "PNJ inaccessible", {}, 0},
      {"player", 3, 7, true, "PNJ inaccessible", {}, 0},
      {"no session", online::KindNPC, 7, false, "PNJ inaccessible", {}, 0},
  };
  for (const testCase& c : cases) {
    hostFixture f;
    f.host.shops[100] = true;
    f.host.barterers[200] = true;
    // The stale error separates the two outcomes: an accepted click clears it, a refused one
    // leaves it in place.
    f.host.errorText = "ancienne erreur";
    f.host.scroll = 3;
    online::Actor a;
    a.ID = -5;
    a.Kind = c.kind;
    a.Template = c.tmpl;
    auto r = f.host.Open(c.session ? &f.server.sets : nullptr, a);
    EXPECT_EQ(r ? "" : r.error().Message(), c.err ? c.err : "") << c.name;
    EXPECT_EQ(f.server.calls, c.calls) << c.name;
    EXPECT_EQ(f.host.menu, c.menu) << c.name;
    EXPECT_EQ(f.host.errorText.empty(), !c.err) << c.name << ": a refused click changes nothing";
  }
  hostFixture f;
  // The session exists and the template is unlisted, so only the request itself can fail. Open
  // returns that request's message unchanged instead of the generic refusal.
  f.server.fail = "personnage indisponible";
  online::Actor a;
  a.ID = -5;
  a.Kind = online::KindNPC;
  auto r = f.host.Open(&f.server.sets, a);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "personnage indisponible") << "the talk request's error";
}

// State of a dead player. Self must match a key in Actors, because Tomb is read from that actor,
// and SoulRevision must differ from the host's initial soulAnswered or no prompt would appear.
struct soulFixture : hostFixture {
  soulFixture() {
    state.Self = 7;
    online::Actor& me = state.Actors[7];
    me.ID = 7;
    me.Tomb = true;
    state.SoulRevision = 4;
  }
};

TEST(NpcHost, SoulPromptAnsweredOncePerRevision) {
  soulFixture f;
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_TRUE(f.saw("Oui"));
  EXPECT_TRUE(f.saw("Non"));
  EXPECT_TRUE(f.saw("Informations"));
  f.save("npc_soul_prompt");
  EXPECT_TRUE(f.server.calls.empty()) << "the prompt waits";
  f.press(enter);
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"ReleaseSoul"});
  // Answering stores the revision, not a flag. The prompt stays away while both numbers are equal,
  // although Tomb is still set, and a new revision brings it back without any reset.
  EXPECT_EQ(f.host.soulAnswered, 4u);
  EXPECT_FALSE(f.host.Active(f.state));
  f.press(enter);
  f.frame();
  EXPECT_EQ(f.server.calls.size(), 1u) << "answered once for the revision";

  f.state.SoulRevision = 5;
  EXPECT_TRUE(f.host.Active(f.state));
  // Both keys arrive in the same frame and Escape wins. The call count stays at 1, yet revision 5
  // is recorded, so a no is also final for its revision.
  f.press(enter);
  f.press(escape);
  f.frame();
  EXPECT_EQ(f.server.calls.size(), 1u) << "Enter with Escape answers no";
  EXPECT_EQ(f.host.soulAnswered, 5u);

  f.state.SoulRevision = 6;
  f.state.Actors[7].Tomb = false;
  EXPECT_FALSE(f.host.Active(f.state)) << "only a dead character is asked";
}

TEST(NpcHost, SoulPromptButtonsAndAFailedRelease) {
  soulFixture f;
  ASSERT_TRUE(f.prepare());
  f.frame();
  const std::optional<testkit::SeenText> no = testkit::FindText(f.b, "Non");
  ASSERT_TRUE(no);
  // The position found is that of the caption's text; 2 units further down lands inside the
  // button.
  f.click(no->X, no->Y + 2);
  f.frame();
  EXPECT_TRUE(f.server.calls.empty()) << "no";
  EXPECT_EQ(f.host.soulAnswered, 4u);

  f.state.SoulRevision = 5;
  f.server.fail = "Action impossible";
  // This frame draws the prompt for revision 5, so that the Oui button can be located before it is
  // clicked.
  f.frame();
  const std::optional<testkit::SeenText> yes = testkit::FindText(f.b, "Oui");
  ASSERT_TRUE(yes);
  f.click(yes->X, yes->Y + 2);
  f.frame();
  // The request is recorded even though it fails. Its error goes to errorText and waits there
  // until a window is drawn that can show it.
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"ReleaseSoul"});
  EXPECT_EQ(f.host.errorText, "Action impossible");
  EXPECT_FALSE(f.saw("Action impossible")) << "nothing more in the prompt's frame";

  f.state.npc().Bank = true;
  f.frame();
  const std::optional<testkit::SeenText> tip = testkit::FindText(f.b, "Action impossible");
  ASSERT_TRUE(tip) << "the error shows over the next window";
  EXPECT_EQ(tip->X, 9);
}

// Several windows can be wanted at once but one is drawn, and each row sets competing flags to pin
// the order. menuAfter shows whether the winner also closed the local menu: a workshop or trade
// invitation resets it to 0, while the menu hides the bank and keeps -5.
TEST(NpcHost, OneWindowByPrecedence) {
  struct testCase {
    const char* name;
    std::function<void(hostFixture&)> set;
    const char* title;
    int64_t menuAfter;
  } cases[] = {
      {"market over a shop",
       [](hostFixture& f) {
         f.state.npc().Auction.Open = true;
         f.state.npc().Shop = true;
       },
       "Hôtel de vente (Niveau maximum : 0)", 0},
      {"co-op invitation", [](hostFixture& f) { f.state.npc().Coop.Invite = true; }, "Echange", 0},
      {"directory over the workshop",
       [](hostFixture& f) {
         f.state.npc().CrafterList.Open = true;
         f.state.npc().Craft.Open = true;
       },
       "Liste des artisans", 0},
      {"a new workshop closes the menu",
       [](hostFixture& f) {
         f.host.menu = -5;
         f.state.npc().Craft.Open = true;
         f.state.npc().Craft.Skill = 12;
       },
       "Objet obtenu", 0},
      {"the menu over the bank",
       [](hostFixture& f) {
         f.host.menu = -5;
         f.state.npc().Bank = true;
       },
       "Marchand", -5},
      {"a trade invitation closes the menu",
       [](hostFixture& f) {
         f.host.menu = -5;
         f.state.npc().TradeInvite = true;
         f.state.npc().Actor = 8;
         f.state.Actors[8].Name = "Bob";
       },
       "En attente de la réponse de Bob...", 0},
      {"bank", [](hostFixture& f) { f.state.npc().Bank = true; }, "Coffre", 0},
      {"dialog", [](hostFixture& f) { f.state.npc().Question = 3; }, "Marchand", 0},
      {"an NPC without a name",
       [](hostFixture& f) {
         f.state.npc().Actor = -6;
         f.npc(-6, 999);
       },
       "Personnage", 0},
  };
  for (const testCase& c : cases) {
    hostFixture f;
    f.cat.NPCs[100] = "Marchand";
    // The menu rows need this actor: prepare() resets menu to 0 when its NPC is not among the
    // actors.
    f.npc(-5, 100);
    f.state.npc().Actor = -5;
    // Runs after the defaults so that a row can replace the actor or add others.
    c.set(f);
    ASSERT_TRUE(f.prepare());
    f.frame();
    EXPECT_TRUE(f.saw(c.title)) << c.name << ": " << testing::PrintToString(f.seen());
    EXPECT_EQ(f.host.menu, c.menuAfter) << c.name;
  }
}

TEST(NpcHost, WindowsCloseOnTheServer) {
  hostFixture f;
  f.state.npc().Bank = true;
  ASSERT_TRUE(f.prepare());
  f.frame();
  f.save("npc_bank_empty");
  f.press(escape);
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"CloseNPC"});
  // The bank's close box.
  f.click(712 + 4, 89 + 4);
  f.frame();
  EXPECT_EQ(f.server.calls, (std::vector<std::string>{"CloseNPC", "CloseNPC"}));
  f.server.fail = "échange indisponible";
  f.press(escape);
  f.frame();
  EXPECT_EQ(f.host.errorText, "échange indisponible") << "a failed request is reported";
  f.server.fail.reset();
  f.press(escape);
  f.frame();
  EXPECT_EQ(f.host.errorText, "") << "and cleared by the next one";
}

TEST(NpcHost, AnOpenPopupBlanksTheWindowBeneath) {
  hostFixture f;
  f.state.npc().Bank = true;
  ASSERT_TRUE(f.prepare());
  std::vector<int64_t> got;
  // Proposes 5 within 1 to 9, opening up and left from (400, 300). The close box clicked below, at
  // (716, 93), is therefore outside the popup.
  f.host.trade.state.ask.start(
      5, 1, 9, [&](int64_t n) { got.push_back(n); }, 400, 300);
  EXPECT_TRUE(f.host.Asking());
  // The digit comes in the same frame as the outside click. The cancel wins and the callback is
  // not run.
  f.in.Text = "7";
  f.click(712 + 4, 89 + 4);  // the bank's close box
  f.frame();
  EXPECT_TRUE(f.server.calls.empty()) << "the window sees no click";
  EXPECT_FALSE(f.host.Asking()) << "the popup saw a click outside";
  EXPECT_TRUE(got.empty());

  f.host.trade.state.ask.start(
      5, 1, 9, [&](int64_t n) { got.push_back(n); }, 400, 300);
  // The proposal is still fresh, so the digit replaces 5 and gives 7, not 57. Text is taken before
  // Enter, which lets both arrive in one frame.
  f.in.Text = "7";
  f.press(enter);
  f.frame();
  EXPECT_EQ(got, std::vector<int64_t>{7});
  EXPECT_TRUE(f.server.calls.empty()) << "Enter went to the popup only";

  f.host.trade.state.ask.start(5, 1, 9, nullptr, 400, 300);
  f.state.npc().Bank = false;
  // The menu does not count as a window that can own the popup, so opening it in place of the bank
  // still closes the question.
  f.host.menu = -5;
  f.npc(-5, 100);
  f.frame();
  EXPECT_FALSE(f.host.Asking()) << "no NPC window: the popup closes";
}

TEST(NpcHost, AWindowWithoutAreaTakesNothing) {
  hostFixture f;
  f.state.npc().Bank = true;
  ASSERT_TRUE(f.prepare());
  // A zero side makes the stage scale 0, as in min(0 / 742, 557 / 557). The host must then claim
  // no input and send no CloseNPC for the pending Escape.
  for (auto [w, h] : {std::pair{0, 557}, std::pair{742, 0}}) {
    f.in.Width = w;
    f.in.Height = h;
    f.press(escape);
    ui::Capture owner(f.in);
    ui::Frame fr{f.in, f.state, f.b, f.cat, nullptr, ui::StageFor(w, h), f.clock.Now(), owner};
    EXPECT_FALSE(f.host.Wants(fr).Any());
    f.host.Frame(fr, f.server);
    EXPECT_TRUE(f.b.Vertices.empty());
    EXPECT_TRUE(f.server.calls.empty());
  }
}

TEST(NpcHost, StageMapsToWideAndTallWindows) {
  struct testCase {
    int64_t w, h;
    double x, y, scale;
  } cases[] = {{742, 557, 0, 0, 1}, {1000, 557, 129, 0, 1}, {742, 1000, 0, 443, 1}, {1484, 1114, 0, 0, 2}};
  for (const testCase& c : cases) {
    hostFixture f;
    f.state.npc().Bank = true;
    ASSERT_TRUE(f.prepare());
    f.in.Width = c.w;
    f.in.Height = c.h;
    f.frame();
    const std::optional<testkit::SeenText> t = testkit::FindText(f.b, "Coffre");
    ASSERT_TRUE(t) << c.w << "x" << c.h;
    // The title's pen at stage (10 + 5 + 2, 80.5 + 5 + 1 + 2 - 0.6325).
    EXPECT_NEAR(t->X, c.x + 17 * c.scale, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(t->Y, c.y + (88.5 - 0.6325) * c.scale, 1e-3) << c.w << "x" << c.h;
    EXPECT_EQ(t->Scale, 11.0 / 16 * c.scale);
  }
}

// A nonzero Artwork wins over GFX. Colours enter the key for 10, 11, 120 and 121 and are -1 for
// the other rows, so actors that differ only in colour share one portrait there.
TEST(NpcHost, PortraitKeys) {
  struct testCase {
    int64_t artwork, gfx;
    portraitKey want;
  } cases[] = {
      {35, 9, {35, {-1, -1, -1}}}, {0, 9, {9, {-1, -1, -1}}},     {10, 0, {10, {1, 2, 3}}},
      {11, 0, {11, {1, 2, 3}}},    {120, 0, {120, {1, 2, 3}}},    {121, 0, {121, {1, 2, 3}}},
      {15, 0, {15, {-1, -1, -1}}}, {130, 0, {130, {-1, -1, -1}}},
  };
  for (const testCase& c : cases) {
    online::Actor a;
    a.Artwork = c.artwork;
    a.GFX = c.gfx;
    a.Colors = {1, 2, 3};
    EXPECT_EQ(portraitFor(a), c.want) << c.artwork << "/" << c.gfx;
  }
}

// The cache is keyed by portrait, not by actor, and NeedsPack looks for a missing key rather than
// a missing image. Artwork 31 cannot be decoded and 32 has no file; both keep an entry, which
// prevents a reload on every check.
TEST(NpcHost, PortraitsAreSharedAndFailuresKept) {
  hostFixture f;
  f.write("npc/30.png", testkit::PNG(testkit::SolidImage(40, 80, {10, 20, 30, 255})));
  f.write("npc/31.png", "pas une image");
  f.npc(-5, 1).Artwork = 30;
  f.npc(-6, 2).Artwork = 30;
  f.npc(-7, 3).Artwork = 31;
  f.npc(-8, 4).Artwork = 32;
  EXPECT_TRUE(f.host.NeedsPack(f.state));
  ASSERT_TRUE(f.prepare());
  // Must come before the lookups below, since indexing the map would insert an absent key and hide
  // the mistake.
  EXPECT_EQ(f.host.portraits.size(), 3u) << "one portrait for the two NPCs of artwork 30";
  const art& p = f.host.portraits[portraitKey{30}];
  ASSERT_TRUE(p.t);
  EXPECT_EQ(p.w, 40);
  EXPECT_EQ(p.h, 80);
  EXPECT_FALSE(f.host.portraits[portraitKey{31}].t) << "undecodable: an empty entry";
  EXPECT_FALSE(f.host.NeedsPack(f.state)) << "failed portraits do not ask again";
  f.npc(-9, 5).Artwork = 33;
  EXPECT_TRUE(f.host.NeedsPack(f.state));

  // The artwork draws fitted into (-20, 2, 200, 200): 100 x 200 centred.
  f.b.Vertices.clear();
  // Scale 1 at the origin makes stage and window units equal, so the vertices need no mapping
  // before they are measured.
  f.host.artwork(CanvasAt(f.b, &f.host.skins, f.host.texts, f.in, {0, 0, 1}), f.state.Actors[-6]);
  ASSERT_EQ(f.b.Vertices.size(), 48u);
  // 40 x 80 grows by min(200 / 40, 200 / 80) = 2.5 to 100 x 200, and centring gives x = -20 + (200
  // - 100) / 2 = 30.
  EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{30, 2, 100, 200}));
}

TEST(NpcHost, IconsOfTheOpenListsWithPlaceholders) {
  hostFixture f;
  online::NPC& n = f.state.npc();
  n.Shop = true;
  n.Actor = -5;
  n.Offers = {{311, ""}, {312, ""}};
  f.state.Items = {online::Item{1, 400, 1, -1, ""}};
  EXPECT_TRUE(f.host.NeedsPack(f.state));
  ASSERT_TRUE(f.prepare());
  EXPECT_TRUE(f.host.items.contains(311));
  EXPECT_TRUE(f.host.items.contains(400)) << "the bag's items too";
  EXPECT_FALSE(f.host.items[311]) << "no icon art: a placeholder";
  EXPECT_FALSE(f.host.NeedsPack(f.state)) << "a failed icon is not asked again";
  // A changed list is noticed through its new template 313 alone; 311, 312 and 400 already have
  // entries.
  n.Offers.push_back({313, ""});
  EXPECT_TRUE(f.host.NeedsPack(f.state));
  n.Shop = false;
  EXPECT_FALSE(f.host.NeedsPack(f.state)) << "no list window: no icons wanted";

  n.Craft.Open = true;
  n.Craft.Skill = 12;
  n.Craft.Result = 500;
  // Recipes are looked up by the workshop's skill, so key 12 must match Craft.Skill for icon 600
  // to be wanted. The result 500 is wanted separately.
  f.host.recipes[12] = {catalog::Recipe{600, {}}};
  EXPECT_TRUE(f.host.NeedsPack(f.state));
  ASSERT_TRUE(f.prepare());
  EXPECT_TRUE(f.host.items.contains(600));
  EXPECT_TRUE(f.host.items.contains(500));
  EXPECT_FALSE(f.host.NeedsPack(f.state));
}

TEST(NpcHost, MenuOfAnNPCThatLeftIsClosedAtTheRebuild) {
  hostFixture f;
  f.host.menu = -5;
  ASSERT_TRUE(f.prepare());
  EXPECT_EQ(f.host.menu, 0);
}

TEST(NpcHost, StaticSkins) {
  hostFixture f;
  // An arrow 3 wide and 2 high whose pixels all differ.
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 3, 2));
  ASSERT_TRUE(m);
  for (int y = 0; y < 2; ++y) {
    // Red is 10x + y, giving 0, 10, 20 over 1, 11, 21, so a mirrored arrow or one turned the wrong
    // way cannot match.
    for (int x = 0; x < 3; ++x) m->Set(x, y, {uint8_t(10 * x + y), 0, 0, 255});
  }
  const imaging::Image arrow = m->Freeze();
  f.write("npc/CraftArrow.png", testkit::PNG(arrow));
  f.write("panels/JobOkUp.png", testkit::PNG(testkit::SolidImage(200, 36, {1, 1, 1, 255})));
  f.write("npc/skin/DucatSymbol.png", testkit::PNG(testkit::SolidImage(60, 56, {1, 1, 1, 255})));
  f.write("npc/skin/ButtonToggleUp.m.png", testkit::PNG(testkit::SolidImage(8, 72, {1, 1, 1, 255})));
  view::Batch b;
  ASSERT_TRUE(f.host.PrepareStatic(b, f.art()));
  const SkinMap& s = f.host.staticSkins;
  EXPECT_EQ(s.at("JobOkUp").w, 100) << "panels art at density 2";
  // The same 60 pixel width would give 30 at density 2; 60 / 4 = 15 shows which density was
  // applied.
  EXPECT_EQ(s.at("DucatIcon").w, 15) << "the skin folder's ducat at density 4";
  EXPECT_FALSE(s.contains("DucatSymbol")) << "the density-2 ducat of the npc folder is absent";
  EXPECT_EQ(s.at("ButtonToggleUp.m").tile->Image.Width(), 512);
  ASSERT_TRUE(s.contains("CoopArrow"));
  EXPECT_FALSE(s.at("CoopArrow").sized);
  const imaging::Image& turned = s.at("CoopArrow").tile->Image.Base();
  ASSERT_EQ(turned.Width(), 2);
  ASSERT_EQ(turned.Height(), 3);
  for (int y = 0; y < 3; ++y) {
    // CoopArrow is made from CraftArrow by a quarter turn counterclockwise: turned (0, 0) comes
    // from arrow (2, 0), red 20, and turned (1, 2) from arrow (0, 1), red 1.
    for (int x = 0; x < 2; ++x) EXPECT_EQ(turned.At(x, y), arrow.At(3 - 1 - y, x)) << x << "," << y;
  }
  EXPECT_EQ(f.host.skins.size(), s.size());

  // Unlike a portrait, an undecodable skin fails the whole call, and the message starts with the
  // skin's relative name without its extension.
  f.write("npc/skin/ButtonCraftDown.l.png", "abîmé");
  view::Batch again;
  auto r = f.host.PrepareStatic(again, f.art());
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Message().starts_with("skin/ButtonCraftDown.l: ")) << r.error().Message();
}

TEST(NpcHost, DrawsTheHudQuantityOnTheStage) {
  hostFixture f;
  ASSERT_TRUE(f.prepare());
  Quantity q;
  int64_t got = 0;
  // Proposes 1 within 1 to 20; the typed 3 replaces the proposal instead of making 13.
  q.AskOne(20, [&](int64_t n) { got = n; }, {400, 300});
  f.in.Width = 1484;
  f.in.Height = 1114;
  f.in.Text = "3";
  f.b.Vertices.clear();
  f.host.DrawQuantity(f.b, q, f.in);
  const std::optional<testkit::SeenText> t = testkit::FindText(f.b, "3");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Scale, 10.0 / 8) << "on the doubled stage";
  f.save("npc_hud_quantity");
  // The popup is drawn directly with this input, so the text has to be emptied by hand or the
  // second draw would read the digit again.
  f.in.Text.clear();
  f.press(enter);
  f.host.DrawQuantity(f.b, q, f.in);
  EXPECT_EQ(got, 3);
  EXPECT_FALSE(q.Open());
}

}  // namespace
}  // namespace npcui
