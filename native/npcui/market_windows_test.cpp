/*
 * Drives the market windows without a screen and checks them on three sides: the state they keep,
 * the texts they draw and the requests the test server records. Fixtures write item tables and
 * fill the auction state, and `prepare` then builds the house's art and search index from them.
 * Input set by `click`, `press` or `in.Text` takes effect only in the next `frame()`, so the order
 * of steps and the number of frames matter. Tests play the server's part by changing the auction
 * state between frames. Sorting, tax and `sync` are also tested directly, with no window.
 */
#include "native/npcui/market_windows.h"

#include <gtest/gtest.h>

#include "internal/base/utf8.h"
#include "native/npcui/npc_test_support.h"
#include "native/window/input_test_support.h"
#include "testkit/png.h"

namespace npcui {
namespace {

constexpr int64_t enter = 13, escape = 27, shift = 16, ctrl = 17, keyA = 65, backspace = 8, down = 40;
// `sync` puts this text in place of an open purchase question when the selection behind the
// question no longer holds.
constexpr std::string_view goneText = "Cette offre n'est plus disponible à ce prix.";

// A house of types 5 and 7 in buy mode. Items: 101 and 102 swords of type
// 5 (levels 3 and 1), 103 an axe of type 7, 104 hidden, 105 above the
// house's level, 106 without a catalogue name, 107 of a type the house does
// not trade; 108 has a name but no metadata.
struct marketFixture : hostFixture {
  marketFixture() {
    // The second column is the type and the fourth the type's name, from which the house takes its
    // captions. Template 106 is listed here but missing from the catalogue below, and 108 is the
    // reverse.
    write("npc/items.tsv",
          "101\t5\t1\tÉpées\t\t\n"
          "102\t5\t1\tÉpées\t\t\n"
          "103\t7\t1\tHaches\t\t\n"
          "104\t5\t1\tÉpées\t\t\n"
          "105\t5\t1\tÉpées\t\t\n"
          "106\t7\t1\tHaches\t\t\n"
          "107\t9\t1\tBâtons\t\t\n");
    // The columns are template, level and hidden flag. Level 60 puts 105 above the `MaxLevel` of
    // 50, and the 1 in the last column hides 104.
    write("npc/auction.tsv",
          "101\t3\t0\n"
          "102\t1\t0\n"
          "103\t2\t0\n"
          "104\t1\t1\n"
          "105\t60\t0\n"
          "106\t1\t0\n");
    cat.Items = {{101, "Épée de bois"},  {102, "Épée courte"},  {103, "Hache rouillée"}, {104, "Épée cachée"},
                 {105, "Épée ancienne"}, {107, "Bâton de pin"}, {108, "Épée perdue"}};
    online::Auction& a = state.npc().Auction;
    a.Open = true;
    a.Actor = -9;
    a.MaxLevel = 50;
    a.MaxItems = 10;
    a.MaxHours = 24;
    a.Tax = 2;
    // Batches are numbered from 1 in the windows, with 0 for none, so lot 2 is a batch of
    // `Quantities[1]`, that is 10, and its price is `Prices[1]`.
    a.Quantities = {1, 10, 100};
    a.Types = {5, 7};
    state.Ducats = 5000;
  }
  online::Auction& auction() { return state.npc().Auction; }
  auctionBuy& buy() { return host.auction->state.buy; }
  // The prompt's button of that caption, clicked.
  void answer(std::string_view caption) {
    // The button is found by its drawn text, so the prompt must already have been on screen in the
    // last frame. A failed ASSERT here leaves only this helper, and the calling test goes on.
    const std::optional<testkit::SeenText> at = testkit::FindText(b, caption);
    ASSERT_TRUE(at) << caption << ": " << testing::PrintToString(seen());
    click(at->X, at->Y + 2);
  }
  // The offers of template 101 on show.
  void showOffers() {
    online::Auction& a = auction();
    a.Type = 5;
    a.Templates = {101, 102};
    a.Template = 101;
    // A price of 0 means that the offer has no batch of that size: offer 7 sells 1 for 50 and 10
    // for 400 but no 100, and offer 8 sells single items only.
    a.Offers = {{7, "fx", {50, 400, 0}}, {8, "", {60, 0, 0}}};
  }
};

// A selection holds only while type, template, `Ack`, the offer's effects and the price of the
// chosen batch stay as they were. With lot 2 at 400, a change of `Prices[1]` to 401 drops it,
// while a change of `Prices[0]` to 51 leaves it alone.
TEST(MarketBuy, SyncDropsAStaleSelection) {
  struct testCase {
    const char* name;
    std::function<void(online::Auction&)> change;
    bool dropped;
  } cases[] = {
      {"nothing changed", [](online::Auction&) {}, false},
      {"type changed", [](online::Auction& a) { a.Type = 6; }, true},
      {"template changed", [](online::Auction& a) { a.Template = 102; }, true},
      {"a transaction finished", [](online::Auction& a) { a.Ack++; }, true},
      {"offer gone", [](online::Auction& a) { a.Offers.erase(a.Offers.begin()); }, true},
      {"offer replaced", [](online::Auction& a) { a.Offers[0].Effects = "autre"; }, true},
      {"batch repriced", [](online::Auction& a) { a.Offers[0].Prices[1] = 401; }, true},
      {"another batch repriced", [](online::Auction& a) { a.Offers[0].Prices[0] = 51; }, false},
  };
  for (const testCase& c : cases) {
    for (bool question : {false, true}) {
      online::Auction a;
      a.Type = 5;
      a.Template = 101;
      a.Offers = {{7, "fx", {50, 400, 0}}};
      auctionBuy b;
      // This first `sync` takes in type 5 and template 101 before anything is selected. Only what
      // changes after it can then count against the selection.
      b.sync(a);
      b.offer = 7;
      b.lot = 2;
      b.price = 400;
      b.effects = "fx";
      if (question) {
        b.confirm = true;
        b.dialog = "Confirmes-tu ?";
      }
      c.change(a);
      b.sync(a);
      const std::string what = std::string(c.name) + (question ? " (question open)" : "");
      EXPECT_EQ(b.offer, c.dropped ? 0 : 7) << what;
      EXPECT_EQ(b.price, c.dropped ? 0 : 400) << what;
      // A stale selection is dropped silently when no question is open. With one open, the notice
      // replaces the question and `confirm` falls, so the prompt can no longer lead to a purchase.
      const std::string_view dialog = !question ? "" : c.dropped ? goneText : "Confirmes-tu ?";
      EXPECT_EQ(b.dialog, dialog) << what;
      EXPECT_EQ(b.confirm, question && !c.dropped) << what;
    }
  }
}

// An answer is recognised by a new `SearchRevision`, not by `SearchFound`, which keeps its value
// between frames. A failed search ends the waiting but leaves the search window open for another
// try; a successful one closes it and passes the template on in `reveal`.
TEST(MarketBuy, SearchAnswersReachTheWindow) {
  online::Auction a;
  auctionBuy b;
  b.search.open = true;
  b.search.tmpl = 101;
  b.waiting = true;
  a.SearchRevision = 1;
  a.SearchFound = false;
  b.sync(a);
  EXPECT_FALSE(b.waiting);
  EXPECT_TRUE(b.search.open);
  EXPECT_EQ(b.dialog, "L'objet recherché n'est pas en vente dans cet hôtel des ventes.");
  b.dialog.clear();
  // The revision is still 1 here, so the dismissed notice must not come back.
  b.sync(a);
  EXPECT_EQ(b.dialog, "") << "one answer, one notice";
  a.SearchRevision = 2;
  a.SearchFound = true;
  b.sync(a);
  EXPECT_FALSE(b.search.open);
  EXPECT_EQ(b.reveal, 101);
}

// The arguments after the offers are the batch index and whether to sort in descending order.
// Offers without that batch go last in both directions, and equal prices keep their order. For
// batch 0 the prices are 0, 30, 10, 30, 0: ascending gives 3, 2, 4 and then the empty 1 and 5,
// descending gives 2, 4, 3 and again 1, 5.
TEST(MarketBuy, OffersSortEmptyBatchesLast) {
  const std::vector<online::AuctionOffer> offers = {
      {1, "", {0, 0, 900}}, {2, "", {30, 0, 0}}, {3, "", {10, 5, 0}}, {4, "", {30, 1, 0}}, {5, "", {0, 2, 0}}};
  auto ids = [](const std::vector<online::AuctionOffer>& v) {
    std::vector<int64_t> out;
    for (const auto& o : v) out.push_back(o.ID);
    return out;
  };
  EXPECT_EQ(ids(sortedOffers(offers, 0, false)), (std::vector<int64_t>{3, 2, 4, 1, 5}));
  EXPECT_EQ(ids(sortedOffers(offers, 0, true)), (std::vector<int64_t>{2, 4, 3, 1, 5}));
  EXPECT_EQ(ids(sortedOffers(offers, 1, false)), (std::vector<int64_t>{4, 5, 3, 1, 2}));
  EXPECT_EQ(ids(sortedOffers(offers, 2, true)), (std::vector<int64_t>{1, 2, 3, 4, 5}));
}

TEST(MarketBuy, TemplatesSortStablyByLevel) {
  marketFixture f;
  // The levels come from the tables read during preparation, so it has to run before the sort.
  ASSERT_TRUE(f.prepare());
  // 108 has no metadata and counts as level 0.
  EXPECT_EQ(sortedTemplates(f.host, {101, 106, 103, 102, 108}), (std::vector<int64_t>{108, 106, 102, 103, 101}));
}

TEST(MarketHouse, TaxTextAndRounding) {
  struct textCase {
    double tax;
    const char* text;
  } texts[] = {{0, "0"},     {2, "2"},           {2.5, "2.5"},       {0.75, "0.75"},    {12, "12"},
               {100, "100"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {33.333, "33.333"}};
  for (const textCase& c : texts) EXPECT_EQ(taxText(c.tax), c.text) << c.tax;
  struct taxCase {
    int64_t value;
    double tax;
    int64_t want;
  } taxes[] = {{10, 2, 1},
               {75, 2, 2},
               {74, 2, 1},
               {100, 0, 0},
               {0, 2, 1},
               {125, 2, 3},
               {1, 0.5, 1},
               {999999999, 100, 999999999},
               {5'000'000'000, 3, 150'000'000}};
  for (const taxCase& c : taxes) EXPECT_EQ(auctionTax(c.value, c.tax), c.want) << c.value << " at " << c.tax;
}

// Preparation derives the type names and the search index from the tables, and `auctionNeedsPack`
// tells when the auction state has moved away from what was prepared. The order of the types, a
// listed template without an icon and the buy or sell mode all count as such a move.
TEST(MarketHouse, PreparationNamesTypesAndIndexesTheTradableItems) {
  marketFixture f;
  // Type 11 has no item in the tables, so it falls back to the general caption "Catégorie".
  f.auction().Types = {7, 5, 11};
  ASSERT_TRUE(f.prepare());
  const auctionArt& art = f.host.auction->art;
  std::vector<int64_t> index;
  for (const online::Item& it : art.index) {
    index.push_back(it.Template);
    EXPECT_EQ(it.Quantity, 1);
    EXPECT_EQ(it.Slot, -1);
  }
  EXPECT_EQ(index, (std::vector<int64_t>{101, 102, 103})) << "hidden, too high, unnamed and foreign ones stay out";
  EXPECT_EQ(art.kinds, (std::map<int64_t, std::string>{{5, "Épées"}, {7, "Haches"}, {11, "Catégorie"}}));
  // Names compare byte by byte: "É" sorts after the plain capitals.
  EXPECT_EQ(auctionTypes(f.host, f.auction()), (std::vector<int64_t>{11, 7, 5}));
  EXPECT_TRUE(art.arrows.empty()) << "no arrow file, no frames";
  EXPECT_FALSE(auctionNeedsPack(f.host, f.state));

  f.auction().Types = {5, 7, 11};
  EXPECT_TRUE(auctionNeedsPack(f.host, f.state)) << "a reordered type list";
  ASSERT_TRUE(f.prepare());
  EXPECT_FALSE(auctionNeedsPack(f.host, f.state)) << "stale once, not every frame";
  // Template 555 exists nowhere, so its icon cannot be loaded. The failure has to be remembered,
  // or the windows would ask for a new preparation in each frame.
  f.auction().Templates = {555};
  EXPECT_TRUE(auctionNeedsPack(f.host, f.state)) << "a listed template without its icon";
  ASSERT_TRUE(f.prepare());
  EXPECT_FALSE(auctionNeedsPack(f.host, f.state)) << "a failed icon counts as loaded";
  f.auction().Selling = true;
  EXPECT_TRUE(auctionNeedsPack(f.host, f.state));
  ASSERT_TRUE(f.prepare());
  EXPECT_TRUE(f.host.auction->art.index.empty()) << "sell mode builds no search index";
}

// The strip holds frames of 110 by 58 pixels stacked from top to bottom. Each frame is kept in
// three forms: as it is, turned a quarter and mirrored.
TEST(MarketHouse, ArrowStripFrames) {
  marketFixture f;
  // The height is 136, which makes two full frames and 20 rows left over.
  const imaging::Image strip = testkit::PatternImage(110, 2 * 58 + 20, 7);
  f.write("npc/skin/AuctionArrow.png", testkit::PNG(strip));
  // Unpacked, so that the tiles keep their pictures.
  ASSERT_TRUE(f.host.PrepareStatic(f.b, f.art()));
  ASSERT_TRUE(f.host.PrepareDynamic(f.b, f.art(), f.cat, f.state));
  const auto& arrows = f.host.auction->art.arrows;
  ASSERT_EQ(arrows.size(), 2u) << "the 20-pixel remainder is ignored";
  const imaging::Image& a = arrows[1][0]->Image.Base();
  const imaging::Image& turned = arrows[1][1]->Image.Base();
  const imaging::Image& mirrored = arrows[1][2]->Image.Base();
  ASSERT_EQ(turned.Width(), 58);
  ASSERT_EQ(turned.Height(), 110);
  // The four points cover corners and the inside of frame 1, which starts at row 58 of the strip.
  // The turn is counterclockwise: the top right pixel (109, 0) ends up at (0, 0), and (0, 0) at
  // (0, 109). The mirror swaps left and right only, so (3, 57) goes to (106, 57).
  for (auto [m, l] : {std::pair{0, 0}, {109, 0}, {3, 57}, {64, 20}}) {
    EXPECT_EQ(a.At(m, l), strip.At(m, 58 + l));
    EXPECT_EQ(turned.At(l, 109 - m), a.At(m, l)) << m << "," << l;
    EXPECT_EQ(mirrored.At(109 - m, l), a.At(m, l)) << m << "," << l;
  }

  marketFixture shortStrip;
  // One row short of a frame gives no arrows, yet the preparation still succeeds.
  shortStrip.write("npc/skin/AuctionArrow.png", testkit::PNG(testkit::PatternImage(110, 57)));
  ASSERT_TRUE(shortStrip.prepare());
  EXPECT_TRUE(shortStrip.host.auction->art.arrows.empty());
}

// Missing art is tolerated, as the other tests prepare without these files, but a file that is
// there and cannot be decoded fails the whole preparation. The error starts with the picture's
// path as seen from the `npc` directory and without its extension, which is why the panel picture
// shows up under `../panels/`.
TEST(MarketHouse, UndecodableArtEndsThePreparation) {
  struct testCase {
    const char* file;
    const char* prefix;
  } cases[] = {
      {"npc/skin/AuctionArrow.png", "skin/AuctionArrow: "},
      {"npc/skin/AuctionWallet.png", "skin/AuctionWallet: "},
      {"panels/AuctionCheckOn.png", "../panels/AuctionCheckOn: "},
  };
  for (const testCase& c : cases) {
    marketFixture f;
    f.write(c.file, "pas une image");
    auto r = f.prepare();
    ASSERT_FALSE(r) << c.file;
    EXPECT_TRUE(r.error().Message().starts_with(c.prefix)) << r.error().Message();
  }
}

// The two cases cover the singular "1 heure" against the plural, and a house without types, whose
// panel then has no type lines.
TEST(MarketHouse, InformationPanel) {
  struct testCase {
    int64_t hours;
    std::vector<int64_t> types;
    const char* hoursLine;
    size_t typeLines;
  } cases[] = {
      {1, {}, "Temps de vente maximum par objet : 1 heure", 0},
      {24, {5, 7}, "Temps de vente maximum par objet : 24 heures", 2},
  };
  for (const testCase& c : cases) {
    marketFixture f;
    f.auction().MaxHours = c.hours;
    f.auction().Types = c.types;
    f.auction().Tax = 2.5;
    ASSERT_TRUE(f.prepare());
    // The panel shows while the pointer rests on this spot, so the pointer is placed before the
    // frame that draws it.
    f.point(285, 67);
    f.frame();
    EXPECT_TRUE(f.saw(c.hoursLine)) << testing::PrintToString(f.seen());
    EXPECT_TRUE(f.saw("Taxe de mise en vente : 2.5%"));
    EXPECT_TRUE(f.saw("Nombre d'objets maximum par compte : 10"));
    EXPECT_EQ(f.saw(" - Épées"), c.typeLines > 0);
    EXPECT_EQ(f.saw(" - Haches"), c.typeLines > 0);
  }
}

// Follows one purchase from the template list to the request. Choosing a template asks for its
// average price and its offers, and the buy button asks for the average again before raising the
// question. Only "Oui" sends `AuctionBuy` with offer, lot and price.
TEST(MarketBuy, PurchaseAfterTheQuestion) {
  marketFixture f;
  f.auction().Type = 5;
  f.auction().Templates = {101, 102};
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_TRUE(f.saw("Sélectionne un objet dans la liste"));
  EXPECT_TRUE(f.saw("2 objets"));
  // Sorted by level: 102 first, then 101.
  f.click(100, 146);
  f.frame();
  EXPECT_EQ(f.server.calls, (std::vector<std::string>{"AuctionAverage 101", "AuctionOffers 101"}));

  f.server.calls.clear();
  // Stands in for the server's answer to the `AuctionOffers` request.
  f.showOffers();
  f.frame();
  EXPECT_TRUE(f.saw("Sélectionne le prix du lot désiré"));
  // The batch of 10 in the first row, offer 7 at 400 ducats.
  f.click(474, 266);
  f.frame();
  EXPECT_EQ(f.buy().offer, 7);
  EXPECT_EQ(f.buy().lot, 2);
  EXPECT_EQ(f.buy().price, 400);
  // A selection holds the side, the id and the template. In buy mode the id is that of the offer.
  EXPECT_EQ(f.host.chosen, (selection{0, 7, 101, false}));
  f.save("market_buy_selected");

  f.click(650, 266);
  // Enter also answers a prompt, so it is pressed in the very frame in which the click raises the
  // question. If that key press reached the question, the item would be bought before the player
  // had read it.
  f.press(enter);
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"AuctionAverage 101"}) << "the average before the question";
  EXPECT_EQ(f.buy().dialog, "Confirmes-tu l'achat de 'x10 Épée de bois' au prix de 400 ducats ?");
  EXPECT_TRUE(f.buy().confirm) << "the Enter of the raising frame does not answer";
  // The question was raised while the previous frame handled its input. One more frame makes sure
  // that its buttons are drawn before `answer` looks for one.
  f.frame();
  f.save("market_buy_question");
  f.answer("Oui");
  f.frame();
  EXPECT_EQ(f.server.calls, (std::vector<std::string>{"AuctionAverage 101", "AuctionBuy 7 2 400"}));
  EXPECT_EQ(f.buy().dialog, "");
  // The selection is cleared as soon as the request goes out, without waiting for the house's
  // reply, so a second click cannot send the same purchase.
  EXPECT_EQ(f.buy().offer, 0);
}

// The price changes while the question about 400 ducats is still open. The next frame's `sync` has
// to take the question away, since a "Oui" given to the old price would otherwise still lead to a
// request.
TEST(MarketBuy, RepricedOfferIsNotBought) {
  marketFixture f;
  f.showOffers();
  ASSERT_TRUE(f.prepare());
  f.frame();
  f.click(474, 266);
  f.frame();
  f.click(650, 266);
  f.frame();
  ASSERT_TRUE(f.buy().confirm);
  f.auction().Offers[0].Prices[1] = 450;
  f.frame();
  EXPECT_EQ(f.buy().dialog, goneText);
  EXPECT_FALSE(f.buy().confirm);
  f.answer("Ok");
  f.frame();
  EXPECT_EQ(f.buy().dialog, "");
  for (const std::string& call : f.server.calls) EXPECT_FALSE(call.starts_with("AuctionBuy")) << call;
}

// The chosen batch costs 400, so exactly 400 ducats are enough, while 399 raise an error instead
// of the question.
TEST(MarketBuy, DucatsAreCheckedBeforeTheQuestion) {
  for (int64_t ducats : {400, 399}) {
    marketFixture f;
    f.showOffers();
    f.state.Ducats = ducats;
    ASSERT_TRUE(f.prepare());
    f.frame();
    f.click(474, 266);
    f.frame();
    f.click(650, 266);
    f.frame();
    EXPECT_EQ(f.buy().confirm, ducats == 400) << ducats;
    if (ducats < 400) {
      EXPECT_EQ(f.buy().dialog, "Tu n'as pas assez de ducats pour réaliser cette action.");
    }
  }
}

// The steps run on one window and build on each other. The third click deselects only because the
// second chose that same batch, and the fourth then starts with nothing selected.
TEST(MarketBuy, BatchClicksSelectMoveAndDeselect) {
  marketFixture f;
  f.showOffers();
  ASSERT_TRUE(f.prepare());
  f.frame();
  struct step {
    double x, y;
    int64_t offer, lot;
  } steps[] = {
      {390, 266, 7, 1},  // first batch of offer 7
      {474, 266, 7, 2},  // another batch of the same offer
      {474, 266, 0, 0},  // the same batch again deselects
      {560, 266, 0, 0},  // offer 7 has no third batch
      {335, 286, 8, 0},  // the icon cell selects offer 8 without a batch
  };
  for (const step& s : steps) {
    f.click(s.x, s.y);
    f.frame();
    EXPECT_EQ(f.buy().offer, s.offer) << s.x << "," << s.y;
    EXPECT_EQ(f.buy().lot, s.lot) << s.x << "," << s.y;
  }
  // The buy button of the second row, 20 units below the first. Offer 8 is selected but lot is 0,
  // so the click must do nothing.
  f.click(650, 286);
  f.frame();
  EXPECT_EQ(f.buy().dialog, "") << "no batch, no purchase";
}

// Ten of the fifteen rows are visible. Type 33 has index 12, so opening scrolls by 12 - 9 = 3,
// just enough to bring it onto the last visible row.
TEST(MarketBuy, TypeDropDownOpensOnTheCurrentType) {
  marketFixture f;
  // Fifteen types without named items, all "Catégorie", in server order.
  f.auction().Types.clear();
  for (int64_t t = 21; t <= 35; ++t) f.auction().Types.push_back(t);
  f.auction().Type = 33;
  ASSERT_TRUE(f.prepare());
  f.frame();
  f.click(200, 100);
  f.frame();
  EXPECT_TRUE(f.buy().categories) << "the opening click does not close it";
  EXPECT_EQ(f.buy().categoryOffset, 3) << "type 33 on the tenth, last visible row";
  // The middle of row 9, counted from 0. With the offset of 3 it stands for index 12, which is
  // type 33 again.
  f.click(200, 111 + 20 * 9 + 5);
  f.frame();
  EXPECT_FALSE(f.buy().categories);
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"AuctionType 33"});
  f.click(200, 100);
  f.frame();
  // Were Escape passed on to the house as well, `CloseNPC` would become the last call.
  f.press(escape);
  f.frame();
  EXPECT_FALSE(f.buy().categories);
  EXPECT_EQ(f.server.calls.back(), "AuctionType 33") << "Escape closes the list, not the house";
}

// Twelve rows fit the list. A thirteenth brings the scroll bar, which takes the last 12 units of
// the width, so the same click at x 295 selects a template with 12 rows and hits the bar with 13.
TEST(MarketBuy, ThirteenTemplatesNarrowTheRows) {
  for (int64_t n : {12, 13}) {
    marketFixture f;
    f.auction().Type = 5;
    for (int64_t t = 1; t <= n; ++t) f.auction().Templates.push_back(1000 + t);
    ASSERT_TRUE(f.prepare());
    f.frame();
    f.click(295, 131);
    f.frame();
    EXPECT_EQ(f.server.calls.empty(), n == 13) << n << ": the last 12 units are the scroll bar";
  }
}

// While a transaction is pending the mode button sends nothing, but Escape must still close the
// house, or the player would be stuck until the reply came.
TEST(MarketBuy, CloseAndModeButtons) {
  marketFixture f;
  ASSERT_TRUE(f.prepare());
  f.frame();
  f.click(400, 410);
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"SwitchAuction"});
  f.auction().Pending = true;
  f.click(400, 410);
  f.frame();
  EXPECT_EQ(f.server.calls.size(), 1u) << "disabled while pending";
  f.press(escape);
  f.frame();
  EXPECT_EQ(f.server.calls.back(), "CloseNPC");
}

struct searchFixture : marketFixture {
  searchFixture() {
    auction().Type = 5;
    // EXPECT stands here because the fatal ASSERT macros return from the function and so cannot be
    // used in a constructor. A failed preparation is reported and the test still carries on.
    EXPECT_TRUE(prepare());
    frame();
    click(540, 410);
    frame();
    EXPECT_TRUE(buy().search.open);
    frame();
  }
  void type(std::string text) {
    in.Text = std::move(text);
    frame();
  }
};

// A search needs four code points once the spaces around it are left out. "épée" has four, though
// it takes six bytes, while " épé " has five with its padding and three without. The query keeps
// the spaces as typed, and letter case does not matter: "épée" finds both "Épée de bois" and "Épée
// courte".
TEST(MarketSearch, QueryRules) {
  struct testCase {
    const char* name;
    std::string typed;
    bool results;
  } cases[] = {
      {"four letters, two accented", "épée", true},
      {"three letters padded with spaces", " épé ", false},
      {"an unknown name", "Marteau", false},
  };
  for (const testCase& c : cases) {
    searchFixture f;
    f.type(c.typed);
    EXPECT_EQ(f.buy().search.query, c.typed) << c.name;
    EXPECT_EQ(f.saw("2 objets"), c.results) << c.name << ": " << testing::PrintToString(f.seen());
  }
  searchFixture f;
  f.type("Marteau");
  EXPECT_TRUE(f.saw("N'existe pas dans cet hôtel de vente"));
}

TEST(MarketSearch, EditingKeys) {
  searchFixture f;
  // This is 101 code points. The limit of 100 counts code points and not bytes, so the "é" is kept
  // whole and only the "b" is lost. Backspace must then remove both bytes of the "é", or invalid
  // UTF-8 would be left behind.
  f.type(std::string(99, 'a') + "éb");
  EXPECT_EQ(base::RuneCount(f.buy().search.query), 100u);
  EXPECT_TRUE(f.buy().search.query.ends_with("é")) << "the 101st code point is dropped";
  f.press(backspace);
  f.frame();
  EXPECT_EQ(f.buy().search.query, std::string(99, 'a'));
  f.in.Keys.Add(ctrl);
  f.press(keyA);
  f.frame();
  // Ctrl has to be released before the next letter, which is meant as plain typing over the
  // selected text.
  f.in.Keys.Clear();
  f.type("x");
  EXPECT_EQ(f.buy().search.query, "x");
  f.type("\x01\t");
  EXPECT_EQ(f.buy().search.query, "x") << "control characters are ignored";
}

// With nothing picked, Enter takes the first result. Results keep the order of the index, so this
// is 101 although 102 has the lower level. The request carries the type and the template, and
// `waiting` blocks a second one until the answer arrives.
TEST(MarketSearch, EnterSelectsAndSends) {
  searchFixture f;
  f.type("épée");
  f.press(enter);
  f.frame();
  EXPECT_EQ(f.buy().search.tmpl, 101);
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"AuctionSearch 5 101"});
  EXPECT_TRUE(f.buy().waiting);
  f.press(enter);
  f.frame();
  EXPECT_EQ(f.server.calls.size(), 1u) << "one request while waiting";

  f.auction().SearchRevision = 1;
  f.auction().SearchFound = true;
  f.frame();
  EXPECT_FALSE(f.buy().search.open);
  EXPECT_EQ(f.buy().reveal, 101) << "waits for the template to become current";
  // Twenty templates; 101, of the highest level, sorts last.
  f.auction().Templates = {101};
  for (int64_t t = 1001; t <= 1019; ++t) f.auction().Templates.push_back(t);
  // Only now is 101 the current template, so the list can scroll to it and `reveal` is used up. It
  // sits at index 19 of 20, and with twelve visible rows the scroll ends at 20 - 12 = 8.
  f.auction().Template = 101;
  f.frame();
  EXPECT_EQ(f.buy().reveal, 0);
  EXPECT_EQ(f.buy().first, 8) << "as far as the scroll bar goes";

  searchFixture refused;
  // Makes the next request fail at once. `waiting` must then stay off, as no answer will come to
  // clear it.
  refused.server.fail = "Opération indisponible à l’hôtel de vente";
  refused.type("épée");
  refused.press(enter);
  refused.frame();
  EXPECT_FALSE(refused.buy().waiting) << "a refused request can be retried";
  EXPECT_EQ(refused.host.errorText, "Opération indisponible à l’hôtel de vente");
}

TEST(MarketSearch, ArrowKeysKeepTheSelectionInView) {
  marketFixture f;
  std::string items, levels;
  for (int64_t t = 200; t < 220; ++t) {
    items += base::Sprintf("%d\t5\t1\tÉpées\t\t\n", t);
    f.cat.Items[t] = base::Sprintf("Épée %d", t);
  }
  f.write("npc/items.tsv", items);
  // An empty table drops the fixture's levels. Templates 200 to 219 have no row here and are still
  // offered by the search.
  f.write("npc/auction.tsv", "");
  ASSERT_TRUE(f.prepare());
  f.frame();
  f.click(540, 410);
  f.frame();
  f.frame();
  f.in.Text = "épée";
  f.frame();
  // Nothing is selected at first, so the first Down takes 200 and the fifteenth 214, at index 14.
  // Twelve rows are visible, hence an offset of 14 - 11 = 3.
  for (int i = 0; i < 15; ++i) {
    f.press(down);
    f.frame();
  }
  EXPECT_EQ(f.buy().search.tmpl, 214);
  EXPECT_EQ(f.buy().search.offset, 3);
  // Ten more steps would lead to index 24, but the selection stays at 19, the last result.
  for (int i = 0; i < 10; ++i) {
    f.press(down);
    f.frame();
  }
  EXPECT_EQ(f.buy().search.tmpl, 219) << "Down stops at the last result";
}

}  // namespace
}  // namespace npcui

namespace npcui {
namespace {

// The same house in sell mode with a carried stack of 20 swords (50), an
// axe of quantity 5 (51), an item above the level limit (52), one of a type
// the house does not trade (53), an equipped item (54) and one listing (60).
struct sellFixture : marketFixture {
  // The mode, the bag and the listing must be in place before the preparation, which builds
  // different art for selling. An item is written as id, template, quantity, slot and effects;
  // slot -1 is the bag and slot 3 is worn. The listing adds its price of 500 and the 3 hours it
  // has left.
  sellFixture() {
    online::Auction& a = auction();
    a.Selling = true;
    state.Name = "Alice";
    state.Items = {
        {50, 101, 20, -1, ""}, {51, 103, 5, -1, ""}, {52, 105, 1, -1, ""}, {53, 107, 1, -1, ""}, {54, 102, 1, 3, ""}};
    a.Listings = {{{60, 102, 10, -1, ""}, 500, 3}};
    EXPECT_TRUE(prepare());
    frame();
  }
  auctionSell& sell() { return host.auction->state.sell; }
  // Clicks the bag row of the item, then lets the terms take it.
  void pickCarried(int64_t id) {
    auto it = std::ranges::find(state.Items, id, &online::Item::ID);
    ASSERT_NE(it, state.Items.end());
    // The bag column keeps the carried order.
    click(600, 187 + 20 * double(it - state.Items.begin()) + 5);
    frame();
    frame();
  }
};

// Follows one sale from the bag to the request. Picking an item asks for its average price and
// puts the keyboard in the price field. `AuctionSell` then carries the item's id, the lot and the
// price, and the selection is cleared when it goes out.
TEST(MarketSell, SaleAfterTheQuestion) {
  sellFixture f;
  // The test font is wide enough to cut the title.
  EXPECT_TRUE(f.seen().at(0).starts_with("Stock en magasin (1")) << testing::PrintToString(f.seen());
  EXPECT_TRUE(f.saw("Alice"));
  EXPECT_FALSE(f.saw("Épée courte")) << "an equipped item is not in the bag column";
  f.pickCarried(50);
  EXPECT_EQ(f.host.chosen, (selection{1, 50, 101, false}));
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"AuctionAverage 101"});
  EXPECT_TRUE(f.sell().focus) << "the price field has the keyboard at once";
  // The field takes digits only, so the "a" is lost and "75" remains.
  f.in.Text = "75a";
  f.frame();
  EXPECT_EQ(f.sell().price, "75");
  EXPECT_TRUE(f.saw("Taxe de mise en vente :"));
  EXPECT_EQ(auctionTax(75, f.auction().Tax), 2);
  f.save("market_sell_terms");
  f.press(enter);
  f.frame();
  EXPECT_EQ(f.sell().dialog, "Confirmes-tu la vente de 'x1 Épée de bois' au prix de 75 ducats ?");
  f.frame();
  f.answer("Oui");
  f.frame();
  EXPECT_EQ(f.server.calls, (std::vector<std::string>{"AuctionAverage 101", "AuctionSell 50 1 75"}));
  EXPECT_EQ(f.host.chosen, selection{});
}

// The tenth digit is dropped, which keeps a price at 999999999 or less.
TEST(MarketSell, PriceFieldTakesNineDigits) {
  sellFixture f;
  f.pickCarried(50);
  f.in.Text = "1234567890";
  f.frame();
  EXPECT_EQ(f.sell().price, "123456789");
  f.in.Keys.Add(17);
  f.press(keyA);
  f.frame();
  f.in.Keys.Clear();
  f.in.Text = "4";
  f.frame();
  EXPECT_EQ(f.sell().price, "4") << "a digit replaces the selected text";
  f.click(300, 200);
  f.frame();
  EXPECT_FALSE(f.sell().focus) << "a click elsewhere takes the focus away";
  f.in.Text = "5";
  f.frame();
  EXPECT_EQ(f.sell().price, "4");
}

// A slow frame's typing, Backspaces, Delete and Ctrl+A act in the order
// they came, in the item search and in the sale's price.
TEST(MarketFields, AFrameIsTypedInTheOrderItCame) {
  using window::testing::Key;
  constexpr int64_t del = 46;
  struct testCase {
    const char* name;
    bool search;
    std::initializer_list<window::testing::stroke> strokes;
    std::string want;
  } cases[] = {
      {"search: a Backspace between letters", true, {"abc", Key(backspace), "d"}, "abd"},
      {"search: each Backspace erases one", true, {"abcd", Key(backspace), Key(backspace)}, "ab"},
      {"search: select all, then type over", true, {"ab", Key(keyA), "c"}, "c"},
      {"search: Delete erases only a selection", true, {"ab", Key(del), "c", Key(keyA), Key(del), "d"}, "d"},
      {"price: a Backspace between digits", false, {"12", Key(backspace), "3"}, "13"},
      {"price: each Backspace erases one", false, {"1234", Key(backspace), Key(backspace)}, "12"},
      {"price: select all, then type over", false, {"99", Key(keyA), "4"}, "4"},
      {"price: Delete erases only a selection", false, {"12", Key(del), "3", Key(keyA), Key(del), "5"}, "5"},
  };
  // Both windows serve all their cases, so each case first empties its text and drops the
  // selection the last one may have left.
  searchFixture search;
  sellFixture sale;
  sale.pickCarried(50);
  for (const testCase& c : cases) {
    marketFixture& f = c.search ? static_cast<marketFixture&>(search) : sale;
    std::string& text = c.search ? search.buy().search.query : sale.sell().price;
    text.clear();
    (c.search ? search.buy().selectAll : sale.sell().selectAll) = false;
    // Ctrl is held through the frame, as while pressing Ctrl+A.
    window::Input held = f.in;
    held.Keys.Add(ctrl);
    f.in = window::testing::Frame(c.strokes, held);
    f.frame();
    f.in.Keys.Clear();
    EXPECT_EQ(text, c.want) << c.name;
  }
}

// Price and lot are written straight into the state, past the field and the combo, so that Enter
// meets terms that the controls would hardly allow. "000" counts as a price of zero, and lot 3
// needs 100 swords where the stack has 20.
TEST(MarketSell, InvalidTermsRaiseErrors) {
  struct testCase {
    const char* name;
    std::string price;
    int64_t lot;
    const char* dialog;
  } cases[] = {
      {"no price", "", 1, "Le prix est invalide."},
      {"zero", "000", 1, "Le prix est invalide."},
      {"a batch the stack cannot fill", "10", 3, "La quantité est invalide."},
  };
  for (const testCase& c : cases) {
    sellFixture f;
    f.pickCarried(50);
    f.sell().price = c.price;
    f.sell().lot = c.lot;
    f.press(enter);
    f.frame();
    EXPECT_EQ(f.sell().dialog, c.dialog) << c.name;
    EXPECT_FALSE(f.sell().confirm) << c.name;
    f.frame();
    EXPECT_TRUE(f.saw("Erreur")) << c.name;
    EXPECT_EQ(f.server.calls.size(), 1u) << c.name << ": only the average";
  }
}

// The list holds only the sizes that the stack covers, smallest first, and rows count from 0. With
// 10 swords, row 1 is the batch of 10, which is lot 2, and row 2 lies below the list; with 5
// swords this is already true of row 1. A click below the list closes it and leaves the lot at 1.
TEST(MarketSell, BatchComboOffersTheCoveredSizes) {
  struct testCase {
    int64_t quantity;
    int row;
    int64_t lot;
  } cases[] = {{5, 1, 1}, {10, 1, 2}, {10, 2, 1}, {100, 2, 3}};
  for (const testCase& c : cases) {
    sellFixture f;
    f.state.Items[0].Quantity = c.quantity;
    f.pickCarried(50);
    f.click(330, 348);
    f.frame();
    ASSERT_TRUE(f.sell().combo);
    f.click(330, 358 + 20 * c.row + 5);
    f.frame();
    EXPECT_FALSE(f.sell().combo);
    EXPECT_EQ(f.sell().lot, c.lot) << c.quantity << " row " << c.row;
  }
}

// The stack can shrink while the question is open. Lot 2 needs 10 swords and only 9 are left at
// "Oui", so the prompt closes and no request is sent.
TEST(MarketSell, QuantityCheckedAgainAtYes) {
  sellFixture f;
  f.pickCarried(50);
  f.sell().price = "900";
  f.sell().lot = 2;
  f.press(enter);
  f.frame();
  ASSERT_TRUE(f.sell().confirm);
  f.state.Items[0].Quantity = 9;
  f.frame();
  f.answer("Oui");
  f.frame();
  EXPECT_EQ(f.sell().dialog, "");
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"AuctionAverage 101"}) << "nothing sold";
}

// Enter confirms a sale but must not take back a listing, since a stray key press would then end
// it. Only the button sends `AuctionWithdraw`.
TEST(MarketSell, WithdrawOnlyWithTheButton) {
  sellFixture f;
  f.click(60, 197);
  f.frame();
  f.frame();
  EXPECT_EQ(f.host.chosen, (selection{0, 60, 102, false}));
  EXPECT_TRUE(f.saw("Temps restant :"));
  EXPECT_TRUE(f.saw("3h"));
  EXPECT_TRUE(f.saw("x10"));
  f.press(enter);
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"AuctionAverage 102"}) << "Enter withdraws nothing";
  f.save("market_sell_listing");
  f.click(284, 412);
  f.frame();
  EXPECT_EQ(f.server.calls.back(), "AuctionWithdraw 60");
  EXPECT_EQ(f.host.chosen, selection{});
}

// While a reply is pending, neither the mode button nor Enter may start anything, but Escape still
// leaves the house.
TEST(MarketSell, PendingKeepsOnlyTheWayOut) {
  sellFixture f;
  f.pickCarried(50);
  f.auction().Pending = true;
  f.click(100, 410);
  f.frame();
  f.sell().price = "10";
  f.press(enter);
  f.frame();
  EXPECT_EQ(f.sell().dialog, "") << "no question while pending";
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"AuctionAverage 101"}) << "Mode achat is disabled";
  f.press(escape);
  f.frame();
  EXPECT_EQ(f.server.calls.back(), "CloseNPC");
  f.save("market_sell_pending");
}

// A refused item can be selected, but the window then shows the reason instead of the sale terms
// and asks for no average price. Item 53 has type 9, which is not traded, and item 52 has level 60
// against a limit of 50.
TEST(MarketSell, HouseRefusals) {
  struct testCase {
    int64_t id;
    const char* part;
  } cases[] = {{53, "catégorie"}, {52, "niveau"}};
  for (const testCase& c : cases) {
    sellFixture f;
    f.pickCarried(c.id);
    EXPECT_TRUE(f.server.calls.empty()) << c.part << ": no average for a refused item";
    bool found = false;
    for (const std::string& line : f.seen()) found = found || line.find(c.part) != std::string::npos;
    EXPECT_TRUE(found) << c.part << ": " << testing::PrintToString(f.seen());
    EXPECT_FALSE(f.saw("Mettre en vente")) << c.part;
  }
}

TEST(MarketSell, FilterBoxHidesWhatTheHouseRefuses) {
  sellFixture f;
  EXPECT_TRUE(f.saw("Épée ancienne"));
  EXPECT_TRUE(f.saw("Bâton de pin"));
  // A scrolled column would show empty rows once the filter shortens it, so switching the filter
  // must bring the offset back to 0.
  f.host.offsets[1] = 2;
  f.click(550, 405);
  f.frame();
  EXPECT_TRUE(f.host.AuctionFilter());
  EXPECT_EQ(f.host.offsets[1], 0);
  f.frame();
  EXPECT_FALSE(f.saw("Épée ancienne")) << "above the level limit";
  EXPECT_FALSE(f.saw("Bâton de pin")) << "a type the house does not trade";
  EXPECT_TRUE(f.saw("x20 Épée de bois"));
  f.click(550, 405);
  f.frame();
  f.frame();
  EXPECT_TRUE(f.saw("Épée ancienne"));
}

// A column sorted by a key is kept, and the listings are found by id each
// frame: a change of what a column is made of reorders it in the next
// frame, and equal prices keep the listings' order.
TEST(MarketSell, SortedColumnsFollowWhatTheyAreMadeOf) {
  struct tc {
    std::string name;
    int side;
    int64_t key;
    std::function<void(sellFixture&)> change;
    std::vector<std::string> before, after;
  };
  const std::vector<tc> cases = {
      {"a carried item of another name, by name",
       1,
       1,
       [](sellFixture& f) { f.state.Items[1].Template = 102; },
       {"Bâton", "Épée a", "Épée d", "Hache"},
       {"Bâton", "Épée a", "Épée c", "Épée d"}},
      {"a listing's new price, by price",
       0,
       6,
       [](sellFixture& f) { f.auction().Listings[0].Price = 100; },
       {"Épée d", "Hache", "Épée c"},
       {"Épée c", "Épée d", "Hache"}},
      {"a listing that leaves, by price",
       0,
       6,
       [](sellFixture& f) { f.auction().Listings.erase(f.auction().Listings.begin() + 1); },
       {"Épée d", "Hache", "Épée c"},
       {"Hache", "Épée c"}},
  };
  // Beginnings of names, short enough to survive the cut of long titles and still different from
  // each other.
  const std::vector<std::string> names = {"Bâton", "Épée a", "Épée c", "Épée d", "Hache"};
  for (const tc& t : cases) {
    sellFixture f;
    f.auction().Listings = {
        {{60, 102, 1, -1, ""}, 500, 3}, {{61, 101, 1, -1, ""}, 300, 3}, {{62, 103, 1, -1, ""}, 300, 3}};
    f.host.trade.state.orders[size_t(t.side)].key = t.key;
    // The rows of the column, top to bottom, by the names they show.
    auto column = [&] {
      std::vector<std::pair<double, std::string>> rows;
      for (const testkit::SeenText& r : testkit::ReadTexts(f.b)) {
        // Keeps the rows between the column captions and the foot, and of those only the texts of
        // the wanted side. The terms in the middle repeat an item's name and would otherwise be
        // counted as a row.
        if (r.Y < 187 || r.Y > 367 || (t.side == 0 ? r.X > 203 : r.X < 539)) continue;
        for (const std::string& n : names) {
          if (r.Text.find(n) != std::string::npos) rows.emplace_back(r.Y, n);
        }
      }
      std::ranges::sort(rows);
      std::vector<std::string> out;
      for (const auto& row : rows) out.push_back(row.second);
      return out;
    };
    f.frame();
    f.frame();
    EXPECT_EQ(column(), t.before) << t.name << ": " << testing::PrintToString(f.seen());
    t.change(f);
    // Just one frame, as a column reordered a frame late would show the old rows and fail here.
    f.frame();
    EXPECT_EQ(column(), t.after) << t.name << ": " << testing::PrintToString(f.seen());
  }
}

// The marked part of a refusal gets a bar beneath it only when it fits on one line. If the wrap
// cuts it, the text is drawn without a bar, and the markers themselves never show.
TEST(MarketSell, RefusalUnderlinesItsPart) {
  struct testCase {
    const char* name;
    std::string text;
    size_t bars;
  } cases[] = {
      {"on one line", "Cet objet est trop haut <u>niveau</u> pour cet hôtel de vente.", 1},
      {"wrapped apart", "Il est <u>impossible de mettre en vente cette catégorie d'objet dans cet hôtel</u> ici.", 0},
      {"no marker", "Refusé.", 0},
  };
  for (const testCase& c : cases) {
    hostFixture f;
    ASSERT_TRUE(f.prepare());
    // Removes what the preparation may have drawn, so that only the quads of `auctionBadItem` are
    // counted.
    f.b.Vertices.clear();
    auctionBadItem(c.text, f.at());
    size_t bars = 0;
    // A quad is 6 vertices of 8 floats, 48 in all, with y as the second float of a vertex. The
    // spread of y is the quad's height, and a height between 0.6 and 0.8 marks an underline, far
    // flatter than a letter.
    for (size_t q = 0; q + 48 <= f.b.Vertices.size(); q += 48) {
      float lo = 1e9f, hi = -1e9f;
      for (size_t v = q + 1; v < q + 48; v += 8) {
        lo = std::min(lo, f.b.Vertices[v]);
        hi = std::max(hi, f.b.Vertices[v]);
      }
      bars += hi - lo > 0.6f && hi - lo < 0.8f;
    }
    EXPECT_EQ(bars, c.bars) << c.name << ": " << testing::PrintToString(f.seen());
    if (c.bars == 0 && c.text.find("<u>") != std::string::npos) {
      EXPECT_GE(f.seen().size(), 2u) << "the part is cut by the wrap";
    }
    EXPECT_EQ(f.saw("<u>"), false) << c.name;
  }
}

TEST(MarketSell, CaptionOpensTheSortMenu) {
  sellFixture f;
  f.point(560, 148);
  f.frame();
  EXPECT_TRUE(f.saw("Rechercher et trier (Ctrl+F)"));
  f.click(560, 148);
  f.frame();
  const itemSearch& s = f.host.trade.state.search;
  EXPECT_TRUE(s.open && s.menu);
  EXPECT_EQ(s.side, 1);
}

// Selecting a carried item moves the listings to the category shown in the bag, so that similar
// goods can be compared. `kinds` remembers the last type name by side and category, here "Haches"
// for category 3 of the listings.
TEST(MarketSell, ListingsFollowTheSelectedCategory) {
  sellFixture f;
  f.sell().kinds[0][3] = "Haches";
  f.host.trade.state.filters[1] = {3, ""};
  f.host.offsets[0] = 4;
  f.host.chosen = {1, 50, 101, false};
  f.frame();
  EXPECT_EQ(f.host.trade.state.filters[0].category, 3);
  EXPECT_EQ(f.host.trade.state.filters[0].kind, "Haches") << "the name last used there";
  EXPECT_EQ(f.host.offsets[0], 0);
  EXPECT_EQ(f.sell().kinds[0][3], "Haches") << "a new selection keeps the remembered names";

  sellFixture refused;
  refused.host.trade.state.filters[1] = {3, ""};
  // Item 53 is of a type the house does not trade, so the listings stay in category 0.
  refused.host.chosen = {1, 53, 107, false};
  refused.frame();
  EXPECT_EQ(refused.host.trade.state.filters[0].category, 0) << "a refused item moves nothing";
}

// Twelve type names in the bag column: with "Tous types" the combo holds
// thirteen rows, so the market's drop-down list gets its scroll bar.
TEST(MarketSell, TypeComboScrollsAndRemembersThePick) {
  sellFixture f;
  f.state.Items.clear();
  for (int64_t i = 0; i < 12; ++i) {
    // The entries go straight into the metadata after the preparation, which saves writing tables
    // for them.
    itemInfo& info = f.host.trade.metadata[200 + i];
    info = {};
    info.typeID = 5;
    info.category = 1;
    info.kind = std::string("Sorte ") + char('A' + i);
    f.state.Items.push_back({300 + i, 200 + i, 1, -1, ""});
  }
  f.host.trade.state.filters[1] = {1, ""};
  f.frame();
  f.click(600, 170);
  f.frame();
  tradeState& st = f.host.trade.state;
  ASSERT_EQ(st.combo, 2);
  ASSERT_EQ(st.comboKinds.size(), 13u);
  f.frame();
  // The list box starts 4 units into the combo and is 10 narrower; its rows
  // lose 12 more to the bar.
  int narrowRows = 0;
  for (size_t q = 0; q < f.quads(); ++q) {
    const view::Box box = quadBox(f.b.Vertices, q);
    // The combo starts at 545 and is 183 wide, so a row is 183 - 10 - 12 = 161 wide and starts at
    // 549.
    if (box.X == 549 && box.W == 161 && box.H == 20) ++narrowRows;
  }
  EXPECT_EQ(narrowRows, 10);
  EXPECT_TRUE(f.saw("Tous types"));

  f.point(600, 250);
  // Three rows down is also the end of the list, as 13 names with 10 visible leave 3 to scroll.
  f.in.Wheel = -3;
  f.frame();
  f.in.Wheel = 0;
  EXPECT_EQ(st.comboOffset, 3);
  f.click(549 + 161 + 6, 300);
  f.frame();
  EXPECT_EQ(st.combo, 2) << "a click on the scroll bar keeps the list open";
  f.save("market_sell_type_combo");

  f.host.offsets[1] = 2;
  // Read again after the click on the scroll bar, which may have moved the list. The first visible
  // row then stands for exactly this index.
  const int64_t first = st.comboOffset;
  f.click(600, 183 + 5);
  f.frame();
  EXPECT_EQ(st.combo, 0);
  EXPECT_EQ(st.filters[1].kind, st.comboKinds.at(size_t(first)));
  EXPECT_EQ(f.sell().kinds[1][1], st.filters[1].kind) << "remembered for the category";
  EXPECT_EQ(f.host.offsets[1], 0);
}

// The open list takes the click that closes it. Passed on, the same click would select the listing
// beneath and ask for its average price.
TEST(MarketSell, OpenTypeComboKeepsTheWindowsInput) {
  sellFixture f;
  f.click(600, 170);
  f.frame();
  ASSERT_EQ(f.host.trade.state.combo, 2);
  f.click(60, 192);
  f.frame();
  EXPECT_EQ(f.host.trade.state.combo, 0) << "a click outside closes the list";
  EXPECT_EQ(f.host.chosen, selection{}) << "and selects nothing beneath it";
  EXPECT_TRUE(f.server.calls.empty());
}

// Shift and a click hand the item to `InsertRecipe` when it is set, and neither select it nor send
// a request. A listing is passed on with id 0, while a carried item keeps its own.
TEST(MarketSell, ShiftClickHandsTheItemToTheRecipe) {
  struct testCase {
    const char* name;
    double x, y;
    online::Item want;
  } cases[] = {
      {"a carried item", 600, 192, {50, 101, 20, -1, ""}},
      {"a listing, without its id", 60, 192, {0, 102, 10, -1, ""}},
  };
  for (const testCase& c : cases) {
    sellFixture f;
    std::vector<online::Item> linked;
    f.host.InsertRecipe = [&](const std::vector<online::Item>& items) { linked = items; };
    f.in.Keys.Add(shift);
    f.click(c.x, c.y);
    f.frame();
    EXPECT_EQ(linked, std::vector<online::Item>{c.want}) << c.name;
    EXPECT_EQ(f.host.chosen, selection{}) << c.name << ": the click goes no further";
    EXPECT_TRUE(f.server.calls.empty()) << c.name;
  }
  sellFixture f;
  f.in.Keys.Add(shift);
  f.click(600, 192);
  f.frame();
  EXPECT_EQ(f.host.chosen, (selection{1, 50, 101, false})) << "without a recipe panel Shift selects";
}

// Preparing for the other mode starts the windows afresh, so no selection or price from selling
// reaches the buy side. The filter is a setting of the player and outlives the switch.
TEST(MarketHouse, ModeSwitchResetsTheWindowsButKeepsTheFilter) {
  sellFixture f;
  f.host.SetAuctionFilter(true);
  f.pickCarried(50);
  f.auction().Selling = false;
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_EQ(f.host.chosen, selection{});
  EXPECT_TRUE(f.host.AuctionFilter());
  EXPECT_EQ(f.sell().price, "");
}

}  // namespace
}  // namespace npcui
