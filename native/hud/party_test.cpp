// The party column: its rows and hits, the actions menu, the invitation and
// naming dialogs, each with a recording server.
#include "native/hud/party.h"

#include <gtest/gtest.h>

#include "native/hud/request_log_test_support.h"

#include <algorithm>
#include <functional>

#include "native/window/input_test_support.h"
#include "testkit/screen_frame.h"

namespace hud {
namespace {

// Records the requests a party column sends and checks them against hand-built states. Each test
// builds a state, feeds the column one input per call as one frame, then compares the returned
// outcome, the column's own fields and the log of sent requests. The recorder notes each party
// request as a short text such as "kick 3" and answers with whatever refusal the test has set, so
// a case can follow both the accepted and the refused path. Drawing tests skip input: they set the
// column's fields directly, draw it, and read the texts back from the batch.
class recorder : public online::Offline, public requestLog {
 public:
  base::Result<> AcceptParty() override { return note("accept"); }
  base::Result<> DeclineParty() override { return note("decline"); }
  base::Result<> FollowParty(int64_t m) override { return note("follow " + std::to_string(m)); }
  base::Result<> FollowPartyAll(int64_t m, bool stop) override {
    return note(std::string(stop ? "stop all " : "all ") + std::to_string(m));
  }
  base::Result<> IgnoreParty(std::string_view n) override { return note("ignore " + std::string(n)); }
  base::Result<> InviteParty(std::string_view n) override { return note("invite " + std::string(n)); }
  base::Result<> KickParty(int64_t m) override { return note("kick " + std::to_string(m)); }
  base::Result<> LeaveParty() override { return note("leave"); }
  base::Result<> RefreshParty() override { return note("refresh"); }
};

// The level equals the id and the prospecting is 100, so members 1, 2 and 3 total level 6 and
// prospecting 300. The shared default initiative of 10 keeps rows in list order unless a test sets
// another.
online::PartyMember member(int64_t id, std::string name, int64_t initiative = 10) {
  online::PartyMember m;
  m.ID = id;
  m.Name = std::move(name);
  m.Initiative = initiative;
  m.Level = id;
  m.Prospecting = 100;
  return m;
}

// A party of the player (id 1, "Moi") with two others; the player leads
// unless told otherwise.
online::State partyState(bool leading = true) {
  online::State s;
  s.Self = 1;
  s.Name = "Moi";
  s.Party.Members = {member(1, "Moi"), member(2, "Aline"), member(3, "Bruno")};
  // The first member of the list is the leader, so the swap puts Aline in front and leaves the
  // player a plain member.
  if (!leading) std::swap(s.Party.Members[0], s.Party.Members[1]);
  return s;
}

// A click sets both Clicked and Left, as on the frame where the left button goes down. The cast
// drops fractions, so tests that need 738.9 or 81.9 call memberAt directly.
window::Input point(double x, double y, bool click = false) {
  window::Input in;
  in.X = int64_t(x);
  in.Y = int64_t(y);
  in.Clicked = click;
  in.Left = click;
  return in;
}
// The pointer rests at 0, 0, away from the column and the dialogs' buttons, so only the key and
// the text can have an effect.
window::Input key(int64_t k, std::string text = "") {
  window::Input in = point(0, 0);
  in.Pressed.Add(k);
  in.Text = std::move(text);
  return in;
}

// Initiatives 5, 9, 5, 9 sort to the two nines, then the two fives. Each pair keeps its list
// order, which gives indices 1, 3, 0, 2; an unstable sort could break this.
TEST(PartyRows, InitiativeFirstEqualsInListOrderAtMostEight) {
  online::Party p;
  p.Members = {member(1, "a", 5), member(2, "b", 9), member(3, "c", 5), member(4, "d", 9)};
  PartyRows r = partyRows(p);
  ASSERT_EQ(r.count, 4u);
  EXPECT_EQ((std::vector<size_t>(r.index.begin(), r.index.begin() + 4)), (std::vector<size_t>{1, 3, 0, 2}));

  // Nine from the server: the eight with the highest initiative show.
  p.Members.clear();
  // Index 4 gets initiative 0 and the others 10 to 18 without 14. The one left out therefore sits
  // in the middle of the list, which a plain cut after eight members would not catch.
  for (int i = 0; i < 9; ++i) p.Members.push_back(member(i + 1, "m", i == 4 ? 0 : 10 + i));
  r = partyRows(p);
  ASSERT_EQ(r.count, 8u);
  for (size_t i = 0; i < r.count; ++i) EXPECT_NE(r.index[i], 4u);
  Party hud;
  // Rows start at y 82 and are 30 apart. The eighth row holds the lowest initiative still listed,
  // 10, which belongs to the first member, ID 1. One step further there is no row, although the
  // party has a ninth member.
  EXPECT_EQ(hud.memberAt(p, 720, 82 + 30 * 7 + 1)->ID, 1);
  EXPECT_EQ(hud.memberAt(p, 720, 82 + 30 * 8 + 1), nullptr);
}

// A hit needs x in [713, 739) and y within 22 units of a row's top: 82 to 104, then 112 to 134,
// and so on. The 8 units between rows hit nobody, and neither does the place of a fourth row at
// 172. An id of 0 stands for no hit.
TEST(PartyRows, MemberHits) {
  const online::State s = partyState();
  Party hud;
  struct testCase {
    double x, y;
    int64_t id;
  } cases[] = {
      {713, 82, 1}, {738.9, 103.9, 1}, {713, 104, 0},  {720, 111.9, 0}, {720, 112, 2},
      {739, 90, 0}, {712.9, 90, 0},    {720, 81.9, 0}, {720, 142, 3},   {720, 172, 0},
  };
  for (const testCase& c : cases) {
    const online::PartyMember* m = hud.memberAt(s.Party, c.x, c.y);
    EXPECT_EQ(m ? m->ID : 0, c.id) << c.x << "," << c.y;
  }
  // Folding hides the rows from the hit test too, so a point that hit member 1 above now finds
  // nobody.
  hud.folded = true;
  EXPECT_EQ(hud.memberAt(s.Party, 720, 90), nullptr);
}

// Leading adds the rows that act on the whole party, and a followed member turns the follow labels
// into their stopping forms. The order matters as much as the wording, because a click is resolved
// by row number.
TEST(PartyMenu, LabelsByRowAndLeader) {
  using labels = std::vector<std::string_view>;
  struct testCase {
    const char* name;
    bool leading;
    int64_t selected;
    int64_t following;
    labels want;
  } cases[] = {
      {"own row, leading",
       true,
       1,
       0,
       {"Localiser le groupe", "Quitter le groupe", "Suivez moi tous", "Inviter au groupe"}},
      {"own row, followed by all",
       true,
       1,
       1,
       {"Localiser le groupe", "Quitter le groupe", "Arrêtez tous de me suivre", "Inviter au groupe"}},
      {"own row, not leading", false, 1, 0, {"Localiser le groupe", "Quitter le groupe"}},
      {"other, leading",
       true,
       3,
       0,
       {"Localiser le groupe", "Message privé", "Suivre le déplacement", "Suivez-le tous", "Exclure du groupe"}},
      {"other followed, leading",
       true,
       3,
       3,
       {"Localiser le groupe", "Message privé", "Ne plus suivre", "Arrêtez tous de le suivre", "Exclure du groupe"}},
      {"other, not leading", false, 3, 0, {"Localiser le groupe", "Message privé", "Suivre le déplacement"}},
      {"nobody", true, 9, 0, {}},
  };
  // A selected id that is no longer in the party, here 9, gives an empty menu rather than one for
  // some other member.
  for (const testCase& c : cases) {
    online::State s = partyState(c.leading);
    s.Party.Following = c.following;
    Party hud;
    hud.selected = c.selected;
    const PartyLabels got = hud.actions(s).first;
    EXPECT_EQ(std::vector<std::string_view>(got.begin(), got.end()), c.want) << c.name;
  }
}

// Labels start 17 units below menuY and are 17 high, so label i, counted from 0, covers menuY + 17
// (i + 1) up to the next multiple. With menuY 142, y 228 falls in label 4.
TEST(PartyMenu, ClickOnARowRunsItAndClosesTheMenu) {
  const online::State s = partyState();
  recorder r;
  Party hud;
  const PartyContext c{s};
  // A click on Bruno's row opens the menu at the row's top.
  PartyOutcome out = hud.input(r, c, 720, 145, point(720, 145, true));
  EXPECT_TRUE(out.taken);
  EXPECT_TRUE(out.stopTyping);
  EXPECT_EQ(hud.selected, 3);
  EXPECT_EQ(hud.menuY, 142);
  // The fifth label, "Exclure du groupe", is row 4: y in [142 + 85, 142 + 102).
  out = hud.input(r, c, 600, 142 + 17 * 5 + 1, point(600, 142 + 17 * 5 + 1, true));
  EXPECT_EQ(r.sent, (std::vector<std::string>{"kick 3"}));
  EXPECT_EQ(hud.selected, 0);

  // Setting selected and menuY opens Aline's menu without a click. selected has to be set again
  // before each later click because running a row resets it to 0, while menuY keeps its value.
  hud.selected = 2;
  hud.menuY = 112;
  r.refuse = "membre du groupe invalide";
  out = hud.input(r, c, 600, 112 + 17 + 1, point(600, 112 + 17 + 1, true));
  // The server's refusal is passed on as the message, and the map stays closed: it opens only once
  // the same row's request has been accepted.
  EXPECT_EQ(out.message, "membre du groupe invalide");
  EXPECT_FALSE(out.openMap);

  r.refuse.clear();
  hud.selected = 2;
  out = hud.input(r, c, 600, 112 + 17 + 1, point(600, 112 + 17 + 1, true));
  EXPECT_TRUE(out.openMap);
  hud.selected = 2;
  out = hud.input(r, c, 600, 112 + 34 + 1, point(600, 112 + 34 + 1, true));
  // A private message is handed to the caller as a name to whisper to and sends nothing itself.
  EXPECT_EQ(out.whisper, "Aline");
  // Escape and the right button close it without a request.
  hud.selected = 2;
  hud.input(r, c, 600, 130, key(window::key::Escape));
  EXPECT_EQ(hud.selected, 0);
  // The kick and the two tries at the map row make three; the refused try is logged as well.
  EXPECT_EQ(r.sent.size(), 3u);
}

TEST(PartyColumn, LockFoldAndTotals) {
  online::State s = partyState();
  recorder r;
  Party hud;
  const PartyContext c{s};
  // The lock button changes the field and also reports lockChanged, so the caller can tell this
  // frame from one where the lock merely stays on.
  PartyOutcome out = hud.input(r, c, 715, 45, point(715, 45, true));
  EXPECT_TRUE(hud.autoLock);
  EXPECT_TRUE(out.lockChanged);
  hud.input(r, c, 735, 50, point(735, 50, true));
  EXPECT_TRUE(hud.folded);
  // Folded, a row takes nothing; the fold button still works.
  EXPECT_FALSE(hud.input(r, c, 720, 90, point(720, 90, true)).taken);
  hud.input(r, c, 735, 50, point(735, 50, true));
  EXPECT_FALSE(hud.folded);
  // Hovering a row without a click leaves the frame to the rest.
  EXPECT_FALSE(hud.input(r, c, 720, 90, point(720, 90)).taken);

  EXPECT_EQ(partyTotals(s.Party.Members),
            (std::vector<std::string>{"Informations", "Niveau total : 6", "Prospection totale : 300"}));
  // One member with initiative 0 is enough to drop the prospecting line, even though the other two
  // still have theirs. The level line does not depend on it.
  s.Party.Members[1].Initiative = 0;
  EXPECT_EQ(partyTotals(s.Party.Members), (std::vector<std::string>{"Informations", "Niveau total : 6"}));

  // With no members left, the next input unfolds the column and takes nothing, so a later party
  // starts with its rows visible.
  s.Party.Members.clear();
  hud.folded = true;
  EXPECT_FALSE(hud.input(r, c, 720, 90, point(720, 90, true)).taken);
  EXPECT_FALSE(hud.folded);
}

// An id of 0 asks whether the player may invite at all, without a particular person in mind. Any
// other id is also checked against the members.
TEST(PartyInvite, WhoMayBeInvited) {
  struct testCase {
    const char* name;
    std::function<void(online::State&)> set;
    int64_t id;
    bool want;
  } cases[] = {
      {"anyone", [](online::State&) {}, 0, true},
      {"a stranger", [](online::State&) {}, 9, true},
      {"a member", [](online::State&) {}, 2, false},
      {"the player", [](online::State&) {}, 1, false},
      {"not leading", [](online::State& s) { std::swap(s.Party.Members[0], s.Party.Members[1]); }, 9, false},
      {"pending", [](online::State& s) { s.Party.Inviter = "Aline"; }, 9, false},
      {"full",
       [](online::State& s) {
         // Five more members on top of the three make eight, the size at which a party is full.
         for (int i = 4; i <= 8; ++i) s.Party.Members.push_back(member(i, "m"));
       },
       9, false},
      {"no party", [](online::State& s) { s.Party.Members.clear(); }, 9, true},
  };
  for (const testCase& c : cases) {
    online::State s = partyState();
    c.set(s);
    EXPECT_EQ(canInvite(s, c.id), c.want) << c.name;
  }
}

// The naming dialog goes through its whole life on one column: opened with P, refused locally,
// sent, refused by the server, cancelled and closed by itself. The steps share the recorder, so
// each check of the log also covers what the steps before it sent.
TEST(PartyDialog, NamingRefusesAndSends) {
  online::State s = partyState();
  recorder r;
  Party hud;
  PartyContext c{s};
  hud.input(r, c, 0, 0, key(window::key::P));
  ASSERT_TRUE(hud.naming);

  // The 21st rune is dropped; Backspace on an empty field does nothing.
  hud.input(r, c, 0, 0, key(window::key::A, "ééééééééééééééééééééé"));
  // In UTF-8 each é takes two bytes, so a limit of 20 bytes would have kept only ten of them.
  EXPECT_EQ(hud.draft, "éééééééééééééééééééé");
  hud.draft.clear();
  hud.input(r, c, 0, 0, key(window::key::Backspace));
  EXPECT_EQ(hud.draft, "");

  // Names are compared without regard to case, so "mOI" is the player and "aLINE" a member. Blank
  // names are refused as well. These checks run before any request, and the dialog stays open for
  // another try.
  struct testCase {
    const char* typed;
    const char* notice;
  } refusals[] = {
      {"  ", "Nom de personnage invalide"}, {"mOI", "Nom de personnage invalide"}, {"aLINE", "Déjà dans le groupe"}};
  for (const testCase& t : refusals) {
    hud.draft = t.typed;
    hud.input(r, c, 0, 0, key(window::key::Enter));
    EXPECT_EQ(hud.notice, t.notice) << t.typed;
    EXPECT_TRUE(hud.naming);
  }
  hud.draft = " Carla ";
  hud.input(r, c, 0, 0, key(window::key::Enter));
  // The spaces around the name are trimmed before sending. The single entry also proves that the
  // three refused names above sent nothing.
  EXPECT_EQ(r.sent, (std::vector<std::string>{"invite Carla"}));
  EXPECT_FALSE(hud.naming);
  EXPECT_EQ(hud.draft, "");

  // One frame of typing and Enter: the name as typed before the Enter.
  hud.naming = true;
  // The frame's events count in order: "Dan" loses its n, "ve" makes it "Dave", Enter sends that,
  // and the "x" after it is dropped with the closed dialog.
  hud.input(r, c, 0, 0,
            window::testing::Frame({"Dan", window::testing::Key(window::key::Backspace), "ve",
                                    window::testing::Key(window::key::Enter), "x"}));
  EXPECT_EQ(r.sent, (std::vector<std::string>{"invite Carla", "invite Dave"}));
  EXPECT_EQ(hud.draft, "");

  // A refusal stays in the dialog; "Annuler" closes it.
  hud.naming = true;
  r.refuse = "nom de personnage invalide";
  hud.draft = "Zed";
  hud.input(r, c, 330, 250, point(330, 250, true));
  EXPECT_EQ(hud.notice, "nom de personnage invalide");
  hud.input(r, c, 400, 250, point(400, 250, true));
  EXPECT_FALSE(hud.naming);

  // P while typing in the chat does nothing; the dialog closes once nobody
  // may be invited.
  c.typing = true;
  hud.input(r, c, 0, 0, key(window::key::P));
  EXPECT_FALSE(hud.naming);
  c.typing = false;
  hud.naming = true;
  // The context refers to s, so it sees the swap. The player no longer leads, and a frame without
  // any key or click is enough to close the dialog.
  std::swap(s.Party.Members[0], s.Party.Members[1]);
  hud.input(r, c, 0, 0, point(0, 0));
  EXPECT_FALSE(hud.naming);
}

// The dialog for an invitation to the player offers yes, no and ignore, while the player's own
// invitation can only be withdrawn. Withdrawing sends the same request as declining, and Enter
// does nothing there.
TEST(PartyDialog, Invitations) {
  struct testCase {
    const char* name;
    const char* inviter;
    const char* invitee;
    window::Input in;
    bool typing;
    bool available;
    std::vector<std::string> want;
  } cases[] = {
      {"Enter accepts", "Aline", "moi", key(window::key::Enter), false, true, {"accept"}},
      {"Enter while typing", "Aline", "Moi", key(window::key::Enter), true, true, {}},
      {"Enter under a window", "Aline", "Moi", key(window::key::Enter), false, false, {}},
      {"Escape declines", "Aline", "Moi", key(window::key::Escape), false, true, {"decline"}},
      {"Oui", "Aline", "Moi", point(260, 250, true), false, true, {"accept"}},
      {"Non", "Aline", "Moi", point(400, 250, true), false, true, {"decline"}},
      {"ignore link", "Aline", "Moi", point(371, 280, true), false, true, {"ignore Aline"}},
      {"own invitation withdrawn", "Moi", "Aline", key(window::key::Escape), false, true, {"decline"}},
      {"own invitation, Annuler", "Moi", "Aline", point(330, 250, true), false, true, {"decline"}},
      {"own invitation, Enter", "Moi", "Aline", key(window::key::Enter), false, true, {}},
  };
  for (const testCase& t : cases) {
    online::State s = partyState();
    s.Party.Inviter = t.inviter;
    s.Party.Invitee = t.invitee;
    recorder r;
    Party hud;
    hud.selected = 2;
    PartyContext c{s, t.available, t.typing};
    // The first frame takes the invitation and rings for one to the player.
    const PartyOutcome first = hud.input(r, c, 0, 0, point(0, 0));
    EXPECT_TRUE(first.taken) << t.name;
    // Only an invitation to the player rings. The case with "moi" in lower case rings too, so the
    // invitee's name is matched without regard to case.
    EXPECT_EQ(first.ring, std::string(t.invitee) != "Aline") << t.name;
    EXPECT_EQ(hud.selected, 0) << t.name;
    EXPECT_TRUE(hud.input(r, c, t.in.X, t.in.Y, t.in).taken) << t.name;
    EXPECT_EQ(r.sent, t.want) << t.name;
    if (!t.want.empty()) {
      EXPECT_EQ(hud.notice, "...") << t.name;
      // Answered: further input waits for the server.
      hud.input(r, c, t.in.X, t.in.Y, t.in);
      // The same input is sent twice, and the log must still hold one request: the "..." notice
      // marks an answer on its way.
      EXPECT_EQ(r.sent.size(), 1u) << t.name;
    }
  }
}

// An active fight's values win, then the player's own character, then what the party list carries.
// Aline goes from 7 of 9 to 3 of 30 once her fighter, found by her member id, exists.
TEST(PartyLife, FighterThenCharacterThenMember) {
  online::State s = partyState();
  s.HP = 40;
  s.MaxHP = 50;
  s.Party.Members[1].HP = 7;
  s.Party.Members[1].MaxHP = 9;
  EXPECT_EQ(partyLife(s, s.Party.Members[0]), (std::pair<int64_t, int64_t>{40, 50}));
  EXPECT_EQ(partyLife(s, s.Party.Members[1]), (std::pair<int64_t, int64_t>{7, 9}));
  s.combat().Active = true;
  s.combat().Fighters[2].HP = 3;
  s.combat().Fighters[2].MaxHP = 30;
  EXPECT_EQ(partyLife(s, s.Party.Members[1]), (std::pair<int64_t, int64_t>{3, 30}));
}

// The column drawn on a stage of the window's own size, where stage units
// are pixels; the texts are read back from the batch.
std::vector<std::string> drawn(const Party& hud, const online::State& s, double x, double y, bool available = true) {
  testkit::ScreenFrame f(742, 557);
  const ui::Stage at = ui::StageFor(742, 557);
  hud.Draw(f.batch, at, PartyContext{s, available, false, &f.batch}, x, y, 742);
  return testkit::DrawnTexts(f.batch);
}
// The comparison is for a whole drawn text, so looking for "i" does not match a longer text that
// contains the letter.
bool has(const std::vector<std::string>& texts, std::string_view t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

TEST(PartyDrawing, FallbacksTooltipsAndMenu) {
  const online::State s = partyState();
  Party hud;
  // Without art: the fold box's "G", the totals box's "i", first letters.
  std::vector<std::string> t = drawn(hud, s, 0, 0);
  for (const char* want : {"G", "i", "M", "A", "B"}) EXPECT_TRUE(has(t, want)) << want;

  // Hovering Moi's row shows the member's tooltip, and y 65 lies on the totals box above the rows.
  t = drawn(hud, s, 720, 90);
  EXPECT_TRUE(has(t, "Moi"));
  EXPECT_TRUE(has(t, "Niveau : 1"));
  t = drawn(hud, s, 720, 65);
  EXPECT_TRUE(has(t, "Prospection totale : 300"));

  hud.selected = 2;
  hud.menuY = 112;
  t = drawn(hud, s, 720, 90);
  EXPECT_TRUE(has(t, "Aline"));
  EXPECT_TRUE(has(t, "Exclure du groupe"));
  // With the menu open the member's tooltip is not shown.
  EXPECT_FALSE(has(t, "Niveau : 1"));

  hud.folded = true;
  t = drawn(hud, s, 0, 0);
  EXPECT_TRUE(has(t, "G"));
  EXPECT_FALSE(has(t, "i"));
  // An unavailable column draws no text, not even the fold box's letter.
  EXPECT_TRUE(drawn(hud, s, 0, 0, false).empty());
}

TEST(PartyDrawing, FacesInPlaceOfLetters) {
  online::State s = partyState();
  s.Party.Members[1].GFX = 10;
  s.Party.Members[2].GFX = 11;
  view::Batch b;
  Party hud;
  // Aline's look has a face, Bruno's one that could not be made.
  auto img = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, FaceWidth, FaceHeight));
  // The picture belongs to the batch that draws it, so it is added to b and packed before Draw. A
  // null entry in faces records a look whose picture failed, which is different from a look with
  // no entry.
  hud.faces[partyAppearance(s, s.Party.Members[1])] = b.Add(img->Freeze(), 0, 0);
  hud.faces[partyAppearance(s, s.Party.Members[2])] = nullptr;
  ASSERT_TRUE(b.Pack());
  b.TraceTexts();
  hud.Draw(b, ui::StageFor(742, 557), PartyContext{s, true, false, &b}, 0, 0, 742);
  const std::vector<std::string> t = testkit::DrawnTexts(b);
  EXPECT_TRUE(has(t, "M"));
  EXPECT_FALSE(has(t, "A")) << "a face in place of the letter";
  EXPECT_TRUE(has(t, "B")) << "an empty face keeps the letter";
}

// The invitation is drawn even with the column unavailable, as the false in the first call shows.
TEST(PartyDrawing, Dialogs) {
  online::State s = partyState();
  Party hud;
  hud.from = "Aline";
  hud.to = "Moi";
  std::vector<std::string> t = drawn(hud, s, 0, 0, false);
  for (const char* want : {"Groupe", "Aline", " t'invite à rejoindre son groupe.", "Acceptes-tu ?",
                           "Ignorer Aline pour cette session", "Oui", "Non"}) {
    EXPECT_TRUE(has(t, want)) << want;
  }
  hud.from = "Moi";
  hud.to = "Aline";
  t = drawn(hud, s, 0, 0);
  EXPECT_TRUE(has(t, "Tu invites "));
  EXPECT_TRUE(has(t, "Annuler"));
  EXPECT_FALSE(has(t, "Oui"));
  // An empty from means no invitation is open, which leaves the place to the naming dialog. The
  // "|" after the draft is its caret.
  hud.from.clear();
  hud.naming = true;
  hud.draft = "Car";
  hud.notice = "Déjà dans le groupe";
  t = drawn(hud, s, 0, 0);
  for (const char* want : {"Inviter au groupe", "Car|", "Déjà dans le groupe", "Inviter", "Annuler"}) {
    EXPECT_TRUE(has(t, want)) << want;
  }
}

}  // namespace
}  // namespace hud
