/*
 * Feeds packets to State and CrafterList and checks what they change, then drives a Session and
 * compares the lines it writes. The packet tests need no connection: they build a bare State or
 * list and read its fields. The request tests share the DirectoryRequests fixture, whose state is
 * prepared under the session's lock, and which records refusals as text and accepted requests as
 * written lines. Together they show that a request for job options leaves the stored options alone
 * until a packet confirms them.
 */
#include <gtest/gtest.h>

#include "internal/base/format.h"
#include "native/online/jobs.h"
#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

constexpr int64_t self = sessionFixture::self;

// Shows that a "JO" packet addresses a job by its place: with job 24 first and job 2 second,
// "JO1|3|4" changes job 2.
TEST(JobOptionPackets, ConfirmedOptionsByPosition) {
  struct testCase {
    const char* packet;
    int64_t at;  // -1: ignored
    int64_t flags, slots;
  } cases[] = {
      {"JO1|3|4", 1, 3, 4},  {"JO0|1|0", 0, 1, 2},   {"JO0|7|8", 0, 7, 8},    {"JO0|0|1", 0, 0, 2},
      {"JO2|3|4", -1, 0, 0}, {"JO-1|3|4", -1, 0, 0}, {"JO0|8|4", -1, 0, 0},   {"JO0|-1|4", -1, 0, 0},
      {"JO0|1|9", -1, 0, 0}, {"JO0|1", -1, 0, 0},    {"JO0|1|2|3", -1, 0, 0}, {"JOx|1|2", -1, 0, 0},
  };
  for (const testCase& c : cases) {
    State s;
    s.Jobs = {*parseJobSkills("24;32"), *parseJobSkills("2;101")};
    s.updateJobDirectory(c.packet, {});
    // Both jobs are looked at for each packet, so a change written to the wrong place is caught,
    // and an ignored packet (at -1) must leave both untouched.
    for (int64_t k = 0; k < 2; ++k) {
      const Job& j = s.Jobs[k];
      if (k != c.at) {
        EXPECT_EQ(j.OptionsRevision, 0u) << c.packet;
        EXPECT_EQ(j.Options.Flags, 0) << c.packet;
        continue;
      }
      EXPECT_EQ(j.Options.Flags, c.flags) << c.packet;
      EXPECT_EQ(j.Options.MinSlots, c.slots) << c.packet;
      // A revision of 1 shows that the packet was applied once, which the options alone would not
      // tell.
      EXPECT_EQ(j.OptionsRevision, 1u) << c.packet;
    }
  }
}

// The steps run on one State, so each row expects what all rows before it have left. "EW+7|11;x"
// therefore still expects 11 and 12 from the row above it, and moving a row changes what the later
// ones should hold.
TEST(JobOptionPackets, PublicListings) {
  State s;
  // Actor 7 has to exist beforehand, since the packets change known actors and add none; the id 8
  // in the steps is left unknown on purpose.
  s.Actors[7].ID = 7;
  s.Actors[7].CraftSkills = {5};
  struct step {
    const char* packet;
    bool public_;
    std::vector<int64_t> skills;
  } steps[] = {
      {"EW+", true, {5}},
      {"EW+7|11;12", true, {11, 12}},
      {"EW+7|11;x", true, {11, 12}},
      {"EW+7|11;0", true, {11, 12}},
      {"EW+8|11", true, {11, 12}},
      {"EW+x|11", true, {11, 12}},
      {"EW-", false, {11, 12}},
      {"EW-7", false, {}},
      {"EW+7|13", false, {13}},
      {"EW+7", false, {}},
      {"EW+7|13", false, {13}},
      {"EW-7|13", false, {}},
  };
  for (const step& st : steps) {
    s.updateJobDirectory(st.packet, {});
    EXPECT_EQ(s.CraftPublic, st.public_) << st.packet;
    EXPECT_EQ(s.Actors[7].CraftSkills, st.skills) << st.packet;
  }
  EXPECT_FALSE(s.Actors.contains(8)) << "no actor is made for an unknown id";
}

// Five packets give two messages: 99 has no name in the job table, and "x" and the empty text are
// no numbers, so those three are dropped without a notice.
TEST(JobOptionPackets, ListingNotices) {
  State s;
  for (const char* p : {"Ej+11", "Ej-16", "Ej+99", "Ej+x", "Ej+"}) s.updateJobDirectory(p, {});
  ASSERT_EQ(s.Messages.size(), 2u);
  EXPECT_EQ(s.Messages[0].Text, "Vous êtes désormais référencé dans la liste des artisans en tant que Forgeron.");
  EXPECT_EQ(s.Messages[1].Text, "Vous n’êtes plus référencé en tant que Bijoutier dans la liste des artisans.");
  EXPECT_EQ(s.Messages[0].Channel, "i");
  EXPECT_EQ(s.Messages[0].Name, "");
}

// An empty job list in a row means the packet must be refused, whether because another window is
// open or because one of its ids is bad, as in "11;0" or "11;;16".
TEST(CrafterDirectory, Opening) {
  struct testCase {
    const char* packet;
    bool busy;
    std::vector<int64_t> jobs;  // empty: stays closed
  } cases[] = {
      {"ECK14|11;16", false, {11, 16}}, {"ECK14|11", false, {11}},   {"ECK14|11;16", true, {}}, {"ECK14|", false, {}},
      {"ECK14|11;0", false, {}},        {"ECK14|11;;16", false, {}}, {"ECK14|x", false, {}},
  };
  for (const testCase& c : cases) {
    State s;
    // An open craft window makes the npc state active, and the same packet that opens the
    // directory in the first row is then ignored.
    if (c.busy) s.npc().Craft.Open = true;
    s.updateJobDirectory(c.packet, {});
    EXPECT_EQ(s.npc().CrafterList.Open, !c.jobs.empty()) << c.packet;
    EXPECT_EQ(s.npc().CrafterList.Jobs, c.jobs) << c.packet;
  }
  // A leading plus is accepted as part of a number, so "+4" reads as 4.
  EXPECT_EQ(directoryIDs("3;+4"), (std::vector<int64_t>{3, 4}));
  EXPECT_TRUE(directoryIDs("").empty());
}

// A valid entry for job 11 that sits at several limits, such as colours -1 and 16777215. The
// refused rows below each differ from it in one field, so a refusal can be traced to that field.
const std::string annEntry = "EJ+11;8;Ann;50;7411;1;3;1;-1,255,16777215;a,b;1,3";

TEST(CrafterDirectory, CrafterEntries) {
  struct testCase {
    std::string packet;
    bool listed;
  } cases[] = {
      {annEntry, true},
      {"EJ+11;8;Ann;50;7411;0;12;0;0,0,0;;0,0", true},
      {"EJ+16;8;Ann;50;7411;1;3;1;-1,255,16777215;a,b;1,3", false},
      {"EJ+11;8;Ann;50;7411;1;3;1;-1,255,16777215;a,b", false},
      {"EJ+11;8;Ann;50;7411;1;3;1;-1,255,16777215;a,b;1,3;x", false},
      {"EJ+11;8;Ann;50;7411;2;3;1;-1,255,16777215;a,b;1,3", false},
      {"EJ+11;8;A n;50;7411;1;3;1;-1,255,16777215;a,b;1,3", false},
      {"EJ+11;8;;50;7411;1;3;1;-1,255,16777215;a,b;1,3", false},
      {"EJ+11;8;Ann;0;7411;1;3;1;-1,255,16777215;a,b;1,3", false},
      {"EJ+11;8;Ann;101;7411;1;3;1;-1,255,16777215;a,b;1,3", false},
      {"EJ+11;8;Ann;50;-1;1;3;1;-1,255,16777215;a,b;1,3", false},
      {"EJ+11;8;Ann;50;2147483648;1;3;1;-1,255,16777215;a,b;1,3", false},
      {"EJ+11;8;Ann;50;7411;1;13;1;-1,255,16777215;a,b;1,3", false},
      {"EJ+11;8;Ann;50;7411;1;3;2;-1,255,16777215;a,b;1,3", false},
      {"EJ+11;8;Ann;50;7411;1;3;1;-2,255,16777215;a,b;1,3", false},
      {"EJ+11;8;Ann;50;7411;1;3;1;-1,255,16777216;a,b;1,3", false},
      {"EJ+11;8;Ann;50;7411;1;3;1;-1,255;a,b;1,3", false},
      {"EJ+11;8;Ann;50;7411;1;3;1;-1,255,16777215;a,b;8,3", false},
      {"EJ+11;8;Ann;50;7411;1;3;1;-1,255,16777215;a,b;1,9", false},
      {"EJ+11;8;Ann;50;7411;1;3;1;-1,255,16777215;a,b;1", false},
      {"EJ+11;0;Ann;50;7411;1;3;1;-1,255,16777215;a,b;1,3", false},
  };
  for (const testCase& c : cases) {
    // A new list per row keeps a crafter accepted earlier from hiding a later refusal. Job must be
    // 11, or update() would drop the entries before reading their other fields.
    CrafterList l;
    l.Open = true;
    l.Job = 11;
    l.update(c.packet);
    EXPECT_EQ(l.Crafters.size(), c.listed ? 1u : 0u) << c.packet;
  }

  CrafterList l;
  l.Open = true;
  l.Job = 11;
  l.update(annEntry);
  ASSERT_EQ(l.Crafters.size(), 1u);
  // This reference points into the vector, so it must not be used after the updates below, which
  // may move the elements.
  const Crafter& ann = l.Crafters[0];
  EXPECT_EQ(ann.ID, 8);
  EXPECT_EQ(ann.Job, 11);
  EXPECT_EQ(ann.Name, "Ann");
  EXPECT_EQ(ann.Level, 50);
  EXPECT_EQ(ann.Map, 7411);
  EXPECT_TRUE(ann.InWorkshop);
  EXPECT_EQ(ann.Breed, 3);
  EXPECT_EQ(ann.Sex, 1);
  EXPECT_EQ(ann.Colors, (std::array<int64_t, 3>{-1, 255, 16777215}));
  // The text "a,b" is read as hexadecimal, giving 10 and 11, and the three places without a value
  // are 0.
  EXPECT_EQ(ann.Accessories, (std::array<int64_t, 5>{10, 11, 0, 0, 0}));
  EXPECT_EQ(ann.Options.Flags, 1);
  EXPECT_EQ(ann.Options.MinSlots, 3);
  l.update("EJ+11;9;Eve;5;7411;0;1;0;0,0,0;;0,0");
  // The same id 8 with new values: Ann keeps place 0 and Eve stays at place 1. Her "0,2" also
  // shows the options being read again.
  l.update("EJ+11;8;Ann;51;7412;0;3;1;0,0,0;;0,2");
  ASSERT_EQ(l.Crafters.size(), 2u);
  EXPECT_EQ(l.Crafters[0].Level, 51) << "a listed crafter is replaced in place";
  EXPECT_EQ(l.Crafters[1].Options.MinSlots, 2);
  // None of these may remove anyone: another job, no id, an unreadable id, and an id that is not
  // listed.
  for (const char* gone : {"EJ-16;9", "EJ-11", "EJ-11;x", "EJ-11;10"}) l.update(gone);
  EXPECT_EQ(l.Crafters.size(), 2u);
  // Removing the first entry moves Eve from place 1 to place 0.
  l.update("EJ-11;8");
  ASSERT_EQ(l.Crafters.size(), 1u);
  EXPECT_EQ(l.Crafters[0].Name, "Eve");
}

// Job matches the entry and Open is left false, so it is the Open test in updateJobDirectory that
// keeps the crafter out, not the job test in update().
TEST(CrafterDirectory, EntriesNeedAnOpenDirectory) {
  State s;
  s.npc().CrafterList.Job = 11;
  s.updateJobDirectory(annEntry, {});
  EXPECT_TRUE(s.npc().CrafterList.Crafters.empty());
}

// Jobs 24 and 2, in that order; job 2 has a workshop skill of 9 slots and
// job 24 one of 2.
class DirectoryRequests : public testing::Test {
 protected:
  // The lock ends with the constructor, before a test calls session methods that take mu
  // themselves. The 9 slots of job 2 are cut to 8 by MaxSlots, which makes 8 the highest accepted
  // count.
  DirectoryRequests() {
    f.onMap(10, 100);
    std::lock_guard lock(sessionProbe(*f.session).mu);
    f.live().Jobs = {*parseJobSkills("24;32~2"), *parseJobSkills("2;101~9")};
  }
  // Turns success into an empty string, so a table can hold the expected outcome of either kind in
  // one field.
  static std::string refusal(const base::Result<>& r) { return r ? "" : r.error().Message(); }

  sessionFixture f;
};

// Refused rows must write nothing, so the final comparison expects just the two accepted option
// requests and the two listing requests. Job 2 is second in the list, hence "JO1|5|8" for it.
TEST_F(DirectoryRequests, JobOptionsAndListing) {
  struct testCase {
    int64_t job, flags, slots;
    std::string want;
  } cases[] = {
      {2, 5, 8, ""},
      {24, 0, 2, ""},
      {24, 0, 3, "Options de métier invalides."},
      {2, 0, 9, "Options de métier invalides."},
      {2, 8, 2, "Options de métier invalides."},
      {2, -1, 2, "Options de métier invalides."},
      {2, 0, 1, "Options de métier invalides."},
      {11, 0, 2, "Options de métier invalides."},
  };
  for (const testCase& c : cases)
    EXPECT_EQ(refusal(f.session->SetJobOptions(c.job, c.flags, c.slots)), c.want) << c.job;
  EXPECT_EQ(f.live().Jobs[1].Options.Flags, 0) << "options change when the server confirms them";
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    // A non-null loading is how the session knows that a map change is under way; it is reset
    // below so that the listing requests can pass.
    sessionProbe(*f.session).loading = std::make_unique<State>();
  }
  EXPECT_EQ(refusal(f.session->SetJobOptions(2, 1, 2)), "Changement de carte en cours.");
  EXPECT_EQ(refusal(f.session->SetCraftPublic(true)), "changing maps");
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    sessionProbe(*f.session).loading.reset();
  }
  EXPECT_TRUE(f.session->SetCraftPublic(true));
  EXPECT_TRUE(f.session->SetCraftPublic(false));
  EXPECT_EQ(f.written(), wire({"JO1|5|8", "JO0|0|2", "EW+", "EW-"}));
}

// Walks through a closed directory, a job that the board does not offer, and an offered one; the
// last alone reaches the wire.
TEST_F(DirectoryRequests, CraftersOfAnOfferedJob) {
  EXPECT_EQ(refusal(f.session->RequestCrafters(11)), "Métier indisponible dans cet atelier.") << "closed";
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    f.live().updateJobDirectory("ECK14|11;16", {});
    // Leftovers of job 16 are put in place so that the test can tell a refused request, which
    // keeps both crafters, from an accepted one, which clears them and sets Job to 11.
    f.live().npc().CrafterList.Job = 16;
    f.live().npc().CrafterList.Crafters.resize(2);
  }
  EXPECT_EQ(refusal(f.session->RequestCrafters(13)), "Métier indisponible dans cet atelier.");
  EXPECT_EQ(f.live().npc().CrafterList.Crafters.size(), 2u);
  EXPECT_TRUE(f.session->RequestCrafters(11));
  EXPECT_EQ(f.live().npc().CrafterList.Job, 11);
  EXPECT_TRUE(f.live().npc().CrafterList.Crafters.empty());
  EXPECT_EQ(f.written(), wire({"EJF11"}));
}

}  // namespace
}  // namespace online
