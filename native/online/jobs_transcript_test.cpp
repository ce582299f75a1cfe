// Whole exchanges of jobs and crafting with the scripted game server: a
// running session whose reader applies what the server sends while the
// test calls the requests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using namespace testkit;

// A smith of level 5 whose skill 18 works with four slots, carrying in the
// bag 5 of object 7, 30 each of objects 8 and 9 (template 300) and 40 of
// object 10 (template 301); player 8, Ann, stands on the map.
const Script smith = {
    Send("JS|11;18~4~0~0~90"),
    Send("JX|11;5;100;150;200"),
    Send("OAKO7~12c~5~~;8~12c~1e~~;9~12c~1e~~;a~12d~28~~"),
    Send("GM|+330;1;0;8;Ann;3;30^100;1;12"),
};

// Each test gives only the steps that follow the common opening. It then alternates requests with
// waits on seen, because the session applies the server's packets while the test runs, and a value
// read without a wait may still be the old one.
class JobTranscript : public transcriptTest {
 protected:
  // Plays entering(), the smith's packets, the test's own steps and a closing Silent(), in that
  // order. The base class's start is hidden by this one, hence the qualified call at the end.
  void start(std::initializer_list<Step> steps) {
    Script script = entering();
    script.insert(script.end(), smith.begin(), smith.end());
    script.insert(script.end(), steps.begin(), steps.end());
    script.push_back(Silent());
    transcriptTest::start(std::move(script));
    // The smith's OAKO packet brings four objects, so a count of five also covers one from the
    // entry. Actor 8 comes in the GM packet, the smith's last, so seeing it means the packets
    // before it are applied too.
    ASSERT_TRUE(seen([](const State& s) { return s.Items.size() == 5 && s.Actors.contains(8); }));
  }
  // Every call takes a new snapshot, so two calls in a row may show different moments. Tests that
  // compare several fields of one moment keep a single copy, like done or made below.
  const Craft craft() { return s().Snapshot().npc().Craft; }
  const Coop coop() { return s().Snapshot().npc().Coop; }
};

// The JS packet adds jobs 24 and 2 behind the smith's job 11, JX sets the level of 24 alone, and
// JN announces that level.
TEST_F(JobTranscript, JobsLevelUpsAndAHarvest) {
  start({
      Send("JS|24;24~1~2~1~3000,32~2~0~0~70|2;6~1~3~10~3000"),
      Send("JX|24;3;10;15;30"),
      Send("JN24|3"),
      ExpectPacket("GA500200;24"),
      Send("GA0;501;7;200,3000"),
  });
  // JN is the last packet before the server waits for a request, so once its revision shows, JS
  // and JX have been applied as well.
  ASSERT_TRUE(seen([](const State& st) { return st.JobLevelUp.Revision == 1; }));
  const State st = s().Snapshot();
  ASSERT_EQ(st.Jobs.size(), 3u);
  EXPECT_EQ(st.Jobs[0].ID, 11);
  EXPECT_EQ(st.Jobs[1].ID, 24);
  EXPECT_EQ(st.Jobs[1].Level, 3);
  // Skill 32 stands first although the packet lists 24 before it: the list does not keep the
  // packet's order.
  EXPECT_EQ(st.Jobs[1].Skills[0].ID, 32);
  EXPECT_EQ(st.Jobs[2].Level, 0);
  EXPECT_EQ(st.JobLevelUp.ID, 24);
  EXPECT_EQ(st.JobLevelUp.Level, 3);

  // Job 2 got no JX packet and stays at level 0, so its skill 6 is refused for want of level 10.
  // Skill 32 belongs to job 24 but is no harvest. The script expects a single GA500 packet, the
  // one for the accepted call.
  EXPECT_EQ(s().Gather(200, 6).error().Message(), "Niveau 10 de Bûcheron requis.");
  EXPECT_EQ(s().Gather(200, 32).error().Message(), "Récolte inconnue.");
  ASSERT_TRUE(s().Gather(200, 24));
  // Waiting for the server's GA0;501 to show on actor 7 means the next refusal is tested against a
  // harvest already confirmed.
  ASSERT_TRUE(seen([](const State& x) { return x.Actors.at(7).GatherCell == 200; }));
  EXPECT_EQ(s().Gather(201, 24).error().Message(), "Récolte déjà en cours.");
  finish();
}

TEST_F(JobTranscript, AWorkshopOnceThenTenTimesThenStopped) {
  // The server holds the ten results until the test has seen the workshop
  // refuse an item while it loops: otherwise the loop may already be over.
  std::promise<void> refused;
  // The steps are copied out of the initializer list into the script, so the lambda that waits
  // must be copyable. It could not be with a std::future, which only moves.
  std::shared_future<void> refusedSeen = refused.get_future().share();
  start({
      ExpectPacket("GA500120;18"),
      Send("ECK3|4;18"),
      ExpectPacket("EMO+7|3"),
      Send("EMKO+7|3"),
      ExpectPacket("EMO-7|3+8|2+10|1"),
      Send("EMKO-7"),
      Send("EMKO+8|2"),
      Send("EMKO+10|1"),
      ExpectPacket("EK"),
      Send("EcK;500"),
      // The previous recipe again, ten times.
      ExpectPacket("EL"),
      Send("EMKO+8|2"),
      Send("EMKO+10|1"),
      Expect(wire({"EK", "EMR9"})),
      Call([refusedSeen] { refusedSeen.wait_for(std::chrono::seconds(10)); }),
      Send("EcK;500"),
      Send("EA9"),
      Send("EcK;500"),
      Send("EA8"),
      Send("EcK;500"),
      Send("EA7"),
      Send("EcK;500"),
      Send("EA6"),
      Send("EcK;500"),
      Send("EA5"),
      Send("EcK;500"),
      Send("EA4"),
      Send("EcK;500"),
      Send("EA3"),
      Send("EcK;500"),
      Send("EA2"),
      Send("EcK;500"),
      Send("EA1"),
      Send("EcK;500"),
      Send("Ea1"),
      // Once more, stopped after two.
      ExpectPacket("EL"),
      Send("EMKO+8|2"),
      Send("EMKO+10|1"),
      Expect(wire({"EK", "EMR9"})),
      Send("EcK;500"),
      Send("EA9"),
      Send("EcK;500"),
      Send("EA8"),
      ExpectPacket("EMr"),
      Send("EcK;500"),
      Send("EA7"),
      Send("Ea2"),
      ExpectPacket("EV"),
  });
  // Cell 120 and skill 18 make the packet GA500120;18. The answer ECK3|4;18 opens the workshop
  // with the four slots checked below.
  ASSERT_TRUE(s().OpenWorkshop(120, 18));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Craft.Open; }));
  EXPECT_EQ(craft().MaxItems, 4);
  ASSERT_TRUE(s().CraftItem(7, 3));
  ASSERT_TRUE(seen([](const State& st) { return !st.npc().Craft.Pending; }));
  // The recipe names templates, and the session turns them into objects of the bag: two of
  // template 300 come from object 8, one of 301 from object 10. The three pieces of object 7
  // already placed are taken out in the same packet, which the server answers with three EMKO
  // lines.
  ASSERT_TRUE(s().SetCraftRecipe({{301, 1}, {300, 2}}));
  ASSERT_TRUE(seen([](const State& st) { return !st.npc().Craft.Pending; }));
  // Both ingredients must be there once Pending has dropped, so it has to hold until the last of
  // the three answers.
  ASSERT_EQ(craft().Ingredients.size(), 2u);
  EXPECT_EQ(craft().Ingredients[0].ID, 8);

  ASSERT_TRUE(s().StartCraft(1));
  // A single craft sends EK without an EMR. The result EcK;500 empties the workshop and ends the
  // wait in one go.
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Craft.Result == 500; }));
  EXPECT_TRUE(craft().Ingredients.empty());
  EXPECT_FALSE(craft().Pending);

  // ReplayCraft sends EL alone; the ingredients come back through the server's two EMKO lines.
  ASSERT_TRUE(s().ReplayCraft());
  ASSERT_TRUE(seen([](const State& st) { return !st.npc().Craft.Pending; }));
  ASSERT_EQ(craft().Ingredients.size(), 2u);
  // Taken after the replay has settled, so that its EMKO lines do not enter the count of 20 below.
  const uint64_t before = craft().Ack;
  // Ten crafts go out as EK for the first and EMR9 for the nine repeats.
  ASSERT_TRUE(s().StartCraft(10));
  const auto busy = s().CraftItem(8, 1);
  // The answer is kept in busy and checked only after this call, so the script is let go whatever
  // the answer was.
  refused.set_value();
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error().Message(), "Atelier indisponible ou occupé.");
  ASSERT_TRUE(seen([](const State& st) { return !st.npc().Craft.Looping; }));
  Craft done = craft();
  EXPECT_EQ(done.Message, "Tous les objets ont été fabriqués !");
  // Ten EcK results, nine progress packets from EA9 to EA1 and the closing Ea1 make 20.
  EXPECT_EQ(done.Ack - before, 20u) << "every result and progress packet applies";
  EXPECT_EQ(done.Total, 10);
  EXPECT_EQ(done.Remaining, 0);
  EXPECT_TRUE(done.Ingredients.empty());

  ASSERT_TRUE(s().ReplayCraft());
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Craft.Ingredients.size() == 2; }));
  ASSERT_TRUE(s().StartCraft(10));
  // EA8 leaves eight of ten to do, which the message gives as object 2. The script then waits for
  // EMr, so this message stays until the test stops the loop.
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Craft.Message == "Fabrication de l’objet 2 sur 10…"; }));
  ASSERT_TRUE(s().StopCraft());
  // Stopping is not immediate: one more result and EA7 arrive after EMr, and the loop ends with
  // Ea2.
  ASSERT_TRUE(seen([](const State& st) { return !st.npc().Craft.Looping; }));
  EXPECT_EQ(craft().Message, "La fabrication d’objets a été interrompue.");
  EXPECT_EQ(craft().Result, 500);
  ASSERT_TRUE(s().CloseCraft());
  finish();
}

// The flag true in InviteCoop asks for exchange 12, in which the session's player crafts and Ann
// supplies and pays. The customer's test passes false and gets 13.
TEST_F(JobTranscript, CraftingTogetherAsTheArtisan) {
  start({
      Send("EW+7|18"),
      ExpectPacket("ER12|8|18"),
      Send("ERK7|8|12"),
      Send("ECK12|4;18"),
      ExpectPacket("EMO+10|1"),
      Send("EMKO+10|1"),
      Send("EmKO+55|2|300|"),
      Send("Ep1KG100"),
      Send("Ep2KO+56|1|400|"),
      ExpectPacket("EK"),
      Send("EK17"),
      Send("EK18"),
      Send("ErKO+60|1|500|"),
      Send("EcK;500"),
      ExpectPacket("EMO+10|2"),
      Send("EMKO+10|2"),
      Send("EV"),
  });
  // The wait is on the artisan to be: actor 7 here, actor 8 in the customer's test.
  ASSERT_TRUE(seen([](const State& st) { return !st.Actors.at(7).CraftSkills.empty(); }));
  ASSERT_TRUE(s().InviteCoop(8, 18, true));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Coop.Open; }));
  EXPECT_TRUE(coop().Artisan);
  ASSERT_TRUE(s().CoopItem(10, 1));
  // The bonus is the last packet before the server expects EK, so both offers and the ducats are
  // in place when it shows.
  ASSERT_TRUE(seen([](const State& st) { return !st.npc().Coop.Bonus.empty(); }));
  const Coop seenBefore = coop();
  EXPECT_EQ(seenBefore.Ducats, 100);
  // Two payment packets have come, the ducats of Ep1KG100 and the bonus of Ep2KO+56.
  EXPECT_EQ(seenBefore.PaymentRevision, 2u);
  ASSERT_TRUE(s().SetCoopReady(seenBefore, true));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Coop.ResultRevision == 1; }));
  const Coop made = coop();
  // ErKO shows object 60, and the EcK;500 after it completes the cycle without replacing that
  // object.
  EXPECT_EQ(made.Result.ID, 60) << "the item the server showed stays";
  // A finished cycle clears offers, payment and ready marks but leaves the window open, so the
  // next item can be placed at once.
  EXPECT_TRUE(made.Local.empty() && made.Distant.empty() && made.Bonus.empty());
  EXPECT_EQ(made.Ducats, 0);
  EXPECT_FALSE(made.Ready || made.PeerReady || made.Pending);
  ASSERT_TRUE(s().CoopItem(10, 2)) << "the next cycle";
  ASSERT_TRUE(seen([](const State& st) { return !st.npc().Coop.Open; }));
  finish();
}

TEST_F(JobTranscript, CraftingTogetherAsTheCustomerInTheVersionedExchange) {
  start({
      Send("EW+8|18"),
      ExpectPacket("ER13|8|18"),
      Send("ERK7|8|13"),
      Send("Xtrade|1"),
      Send("ECK13|4;18"),
      ExpectPacket("EP1G50"),
      Send("Ep1KG50"),
      ExpectPacket("EP1O+7|2"),
      Send("Ep1KO+7|2"),
      Send("EmKO+55|2|300|"),
      ExpectPacket("EMO+10|1"),
      Send("EMKO+10|1"),
      ExpectPacket("EK|4|1"),
      Send("EmKO+56|1|300|"),
      Send("XtradeRejected|4"),
      ExpectPacket("EK|5|1"),
      Send("EK17"),
      Send("EK18"),
      Send("EcK;500"),
      ExpectPacket("EP1G20"),
      Send("Ep1KG20"),
  });
  {
    // The session's reader changes the same state, so the test takes its mutex before writing. The
    // 60 ducats are the limit against which 61 is refused below.
    std::lock_guard lock(sessionProbe(s()).mu);
    sessionProbe(s()).state.Ducats = 60;
  }
  ASSERT_TRUE(seen([](const State& st) { return !st.Actors.at(8).CraftSkills.empty(); }));
  ASSERT_TRUE(s().InviteCoop(8, 18, false));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Coop.Open; }));
  EXPECT_FALSE(coop().Artisan);
  EXPECT_EQ(s().CoopPayDucats(1, 61).error().Message(), "Paiement invalide.");
  ASSERT_TRUE(s().CoopPayDucats(1, 50));
  ASSERT_TRUE(seen([](const State& st) { return !st.npc().Coop.Pending; }));
  ASSERT_TRUE(s().CoopPayItem(1, 7, 2));
  // The artisan's EmKO+55 comes after the answer to the payment, so Pending alone could drop too
  // early. The recipe below depends on that offer.
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Coop.Distant.size() == 1 && !st.npc().Coop.Pending; }));
  // The artisan's object 55 already supplies two of template 300, so the session adds only object
  // 10 for template 301.
  ASSERT_TRUE(s().SetCoopRecipe({{300, 2}, {301, 1}}));
  ASSERT_TRUE(seen([](const State& st) { return !st.npc().Coop.Pending; }));
  // After Xtrade|1 the ready packet carries a number: 4 after the four offer packets so far, two
  // of payment and two of ingredients. EmKO+56 changes the offer meanwhile, and the server rejects
  // 4.
  ASSERT_TRUE(s().SetCoopReady(coop(), true));
  ASSERT_TRUE(
      seen([](const State& st) { return st.npc().Coop.Message == "Offre modifiée. Vérifiez la fabrication."; }));
  const Coop changed = coop();
  EXPECT_EQ(changed.Distant.size(), 2u);
  EXPECT_FALSE(changed.Pending);
  // The fresh copy includes the changed offer, so the packet now says 5 and is accepted.
  ASSERT_TRUE(s().SetCoopReady(changed, true));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Coop.ResultRevision == 1; }));
  const Coop made = coop();
  // No ErKO came this time, so the result is made from EcK;500 alone: template 500, quantity 1.
  EXPECT_EQ(made.Result.Template, 500);
  EXPECT_EQ(made.Result.Quantity, 1);
  EXPECT_TRUE(made.Payment.empty());
  ASSERT_TRUE(s().CoopPayDucats(1, 20)) << "the next cycle";
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Coop.Ducats == 20; }));
  finish();
}

TEST_F(JobTranscript, TheCrafterDirectoryAndJobOptions) {
  start({
      ExpectPacket("GA50042;170"),
      Send("ECK14|11;16"),
      ExpectPacket("EJF11"),
      Send("EJ+11;8;Ann;50;7411;1;3;1;-1,255,16777215;a,b;1,3"),
      Send("EJ+11;9;Eve;20;7412;0;5;0;0,0,0;;0,0;x"),
      Send("EJ+16;10;Bob;20;7412;0;5;0;0,0,0;;0,0"),
      Send("EJ+11;12;Lia;70;7413;0;9;0;1,2,3;;5,4"),
      ExpectPacket("JO0|1|4"),
      Send("JO0|1|4"),
      ExpectPacket("EW+"),
      Send("EW+"),
      Send("Ej+11"),
  });
  ASSERT_TRUE(s().OpenCrafterList(42));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().CrafterList.Open; }));
  // ECK14 offers jobs 11 and 16, so 13 is refused before anything is sent.
  EXPECT_EQ(s().RequestCrafters(13).error().Message(), "Métier indisponible dans cet atelier.");
  ASSERT_TRUE(s().RequestCrafters(11));
  // Of the four entries two stay. Eve's has one field too many and Bob's is for job 16, which was
  // not asked for. The names below prove which two were kept.
  ASSERT_TRUE(seen([](const State& st) { return st.npc().CrafterList.Crafters.size() == 2; }));
  const CrafterList list = s().Snapshot().npc().CrafterList;
  EXPECT_EQ(list.Crafters[0].Name, "Ann");
  EXPECT_EQ(list.Crafters[1].Name, "Lia");
  EXPECT_EQ(list.Crafters[1].Options.Flags, 5);

  // A minimum of five slots is refused and four is accepted; the smith's skill works with four.
  EXPECT_EQ(s().SetJobOptions(11, 1, 5).error().Message(), "Options de métier invalides.");
  ASSERT_TRUE(s().SetJobOptions(11, 1, 4));
  ASSERT_TRUE(seen([](const State& st) { return st.Jobs[0].OptionsRevision == 1; }));
  EXPECT_EQ(s().Snapshot().Jobs[0].Options.MinSlots, 4);
  ASSERT_TRUE(s().SetCraftPublic(true));
  // The line checked below follows from Ej+11, which comes after EW+, so the wait asks for a
  // message as well as the public flag.
  ASSERT_TRUE(seen([](const State& st) { return st.CraftPublic && !st.Messages.empty(); }));
  EXPECT_EQ(s().Snapshot().Messages.back().Text,
            "Vous êtes désormais référencé dans la liste des artisans en tant que Forgeron.");
  finish();
}

}  // namespace
}  // namespace online
