/*
 * Covers loading of the two tables and the evaluation of skill conditions. The loading tests write
 * both tables into a temporary artwork folder and compare the catalogue or the exact error text,
 * so a change of wording breaks them. The condition tests need no files: they build a skill by
 * hand and ask for its state under chosen flags.
 */
#include "native/interactive/catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace {

// A valid table with the awkward cases in it: a blank line, signed numbers, a quoted field holding
// doubled quotes and a tab, a job name of one space and a CRLF ending.
const std::string skills =
    "12\t2\t7\tPuiser\tPaysan\t\n"
    "13\t2\t7\tMoudre\tPaysan\tN?V:-\n"
    "\n"
    "14\t-3\t+8\t\"Cueillir \"\"tab\"\"\tici\"\t \tJ&!N?V:X\r\n";

class CatalogTest : public ::testing::Test {
 protected:
  void write(const std::string& skillTable, const std::string& objectTable) {
    tree.WriteArt("interactive/skills.tsv", skillTable);
    tree.WriteArt("interactive/objects.tsv", objectTable);
  }
  std::string path(const std::string& name) { return (tree.ArtDir() / "interactive" / name).string(); }
  // Gives "loaded" on success, so a table that should fail but loads shows up as a plain text
  // mismatch.
  std::string loadError() {
    auto c = interactive::Load(tree.ArtDir());
    return c ? "loaded" : c.error().Message();
  }
  testkit::TempDir dir;
  testkit::FixtureTree tree{dir.path()};
};

TEST_F(CatalogTest, LoadsBothTables) {
  write(skills, "500\t1\t3\tPuits\t13,12\n501\t1\t3\tPuits\t\n502\t2\t4\tFleur\t14\n");
  auto c = interactive::Load(tree.ArtDir());
  ASSERT_TRUE(c) << c.error().Message();
  ASSERT_EQ(c->Skills.size(), 3u);
  const interactive::Skill& s = c->Skills.at(14);
  EXPECT_EQ(s.Job, -3);
  EXPECT_EQ(s.Object, 8);
  EXPECT_EQ(s.Name, "Cueillir \"tab\"\tici");
  EXPECT_EQ(s.JobName, " ");
  EXPECT_EQ(s.Condition, "J&!N?V:X");
  ASSERT_EQ(c->Objects.size(), 3u);
  // The order of the table is kept, not sorted by id.
  EXPECT_EQ(c->Objects.at(500).Skills, (std::vector<int64_t>{13, 12}));
  EXPECT_EQ(c->Objects.at(500).Name, "Puits");
  EXPECT_EQ(c->Objects.at(500).Type, 3);
  EXPECT_TRUE(c->Objects.at(501).Skills.empty());  // same object id, other graphic
  EXPECT_EQ(c->Objects.at(502).ID, 2);
}

TEST_F(CatalogTest, TableErrors) {
  const std::string objects = "500\t1\t3\tPuits\t12\n";
  struct Case {
    std::string name, skills, objects, err;
  };
  for (const Case& c : std::vector<Case>{
           {"field count", "1\t1\t1\ta\t\t\n2\t1\t1\tb\t\t\n3\t1\t1\tc\t\n", objects,
            path("skills.tsv") + ": record on line 3: wrong number of fields"},
           {"empty label", "1\t1\t1\ta\t\t\n2\t1\t1\t\t\t\n", objects, path("skills.tsv") + ":2: empty label"},
           {"record count skips empty lines", "\n1\t1\t1\ta\t\t\n\n2\t1\tx\tb\t\t\n", objects,
            path("skills.tsv") + ":2: ParseInt: parsing \"x\": invalid syntax"},
           {"spaces in numbers", "1\t1\t 1\ta\t\t\n", objects,
            path("skills.tsv") + ":1: ParseInt: parsing \" 1\": invalid syntax"},
           {"empty skills", "\n\n", objects, path("skills.tsv") + ": empty table"},
           {"empty objects", skills, "", path("objects.tsv") + ": empty table"},
           {"duplicate skill", "1\t1\t1\ta\t\t\n1\t2\t2\tb\t\t\n", objects, "duplicate skill 1"},
           {"duplicate graphic", skills, "500\t1\t3\tPuits\t12\n500\t2\t3\tPuits\t\n", "duplicate object graphic 500"},
           {"unknown skill", skills, "500\t1\t3\tPuits\t12,15\n", "object graphic 500 has unknown skill \"15\""},
           {"space after comma", skills, "500\t1\t3\tPuits\t12, 13\n", "object graphic 500 has unknown skill \" 13\""},
           {"trailing comma", skills, "500\t1\t3\tPuits\t12,\n", "object graphic 500 has unknown skill \"\""},
           {"not a number", skills, "500\t1\t3\tPuits\tdouze\n", "object graphic 500 has unknown skill \"douze\""},
       }) {
    // Both tables are rewritten for each case, so nothing carries over from the case before.
    write(c.skills, c.objects);
    EXPECT_EQ(loadError(), c.err) << c.name;
  }
}

TEST_F(CatalogTest, QuoteInsideAnUnquotedFieldFails) {
  write("1\t1\t1\ta\"b\t\t\n", "500\t1\t3\tPuits\t\n");
  std::string err = loadError();
  // Checks just the path prefix and leaves the wording of the CSV error open.
  EXPECT_EQ(err.rfind(path("skills.tsv") + ": ", 0), 0u) << err;
}

TEST_F(CatalogTest, MissingTableIsTheOpenError) {
  // The objects table is left out, so the skills load and the second read fails; its error must
  // keep the NotFound kind.
  tree.WriteArt("interactive/skills.tsv", skills);
  auto c = interactive::Load(tree.ArtDir());
  ASSERT_FALSE(c);
  EXPECT_TRUE(c.error().Is(base::ErrorKind::NotFound));
  EXPECT_NE(c.error().Message().find("objects.tsv"), std::string::npos);
}

TEST(SkillStateTest, Conditions) {
  // With N alone set, a plain N and a negated other letter hold, and each other combination fails
  // or is malformed.
  interactive::SkillFlags onlyN;
  onlyN.N = true;
  struct Case {
    std::string condition, want;
  };
  // An "X" can come from a malformed condition or from the condition's own other text. Most
  // malformed cases therefore use "-" as their other text, which tells the two apart. In "N?V:-:"
  // the text after the first colon is "-:", which is neither allowed value.
  for (const Case& c : std::vector<Case>{
           {"", "V"},
           {"N?V:-", "V"},
           {"!N?V:-", "-"},
           {"N&J?V:X", "X"},
           {"J&Q?V:-", "-"},  // J fails before Q is read
           {"N&Q?V:-", "X"},  // malformed term reached
           {"N&!J&!S?V:-", "V"},
           {"!I&!L&!O&N?V:-", "V"},
           {"N?W:-", "X"},
           {"N?V:Y", "X"},
           {"N?V:--", "X"},
           {"N?V", "X"},
           {"NV:-", "X"},
           {"?V:-", "X"},
           {"!!N?V:-", "X"},
           {"N&?V:-", "X"},
           {"NN?V:-", "X"},
           {"n?V:-", "X"},
           {"N?V:-:", "X"},
       }) {
    interactive::Skill s;
    s.Condition = c.condition;
    EXPECT_EQ(s.State(onlyN), c.want) << c.condition;
  }
  interactive::Skill empty;
  // An empty condition offers the skill whatever the flags are.
  EXPECT_EQ(empty.State(interactive::SkillFlags{true, true, true, true, true, true}), "V");
  interactive::Skill eachLetter;
  // Each letter is tried with all flags clear and then with its own flag set, so a letter tied to
  // the wrong flag would fail the second check.
  for (std::string letter : {"J", "O", "S", "L", "I", "N"}) {
    eachLetter.Condition = letter + "?V:-";
    interactive::SkillFlags f;
    EXPECT_EQ(eachLetter.State(f), "-") << letter;
    (letter == "J"   ? f.J
     : letter == "O" ? f.O
     : letter == "S" ? f.S
     : letter == "L" ? f.L
     : letter == "I" ? f.I
                     : f.N) = true;
    EXPECT_EQ(eachLetter.State(f), "V") << letter;
  }
}

}  // namespace
