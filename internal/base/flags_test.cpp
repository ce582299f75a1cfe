/*
 * Runs the flag parser over tables of command lines and compares the targets, the leftover
 * arguments and the output text. Almost every test registers the same set of flags through
 * makeSet, which ties the set to a values object owned by the test. Good lines must leave the
 * output empty, bad ones must give the error followed by the usage, and help must give the usage
 * alone. The last test covers the exit status that belongs to each outcome.
 */
#include "internal/base/flags.h"

#include <gtest/gtest.h>

namespace base {
namespace {

// Every kind of flag, registered on one set.
struct values {
  std::string name;
  bool verbose = false;
  // Starts false although its flag defaults to true; big, small, ratio and name differ from their
  // defaults too, so a test can see registration write them.
  bool on = false;
  int64_t big = 0;
  int small = 0;
  uint64_t seq = 0;
  double ratio = 0;
};

// The returned set holds pointers into v, so v must outlive it and stay where it is. Returning the
// set by value is fine, since the setters point at v and not at the set.
FlagSet makeSet(values& v) {
  FlagSet fs("prog");
  fs.String("name", &v.name, "outils/x", "a folder");
  fs.Bool("verbose", &v.verbose, false, "say more");
  fs.Bool("on", &v.on, true, "stays on");
  fs.Int("big", &v.big, -1, "a 64-bit count");
  fs.Int("small", &v.small, 320, "a cell");
  fs.Uint("seq", &v.seq, 0, "a sequence");
  fs.Float("ratio", &v.ratio, 1.5, "a ratio");
  return fs;
}

// Registration alone must fill the targets. Parsing an empty command line then succeeds without
// marking a flag as given.
TEST(FlagSet, DefaultsAreSetAtRegistration) {
  values v;
  FlagSet fs = makeSet(v);
  EXPECT_EQ(v.name, "outils/x");
  EXPECT_TRUE(v.on);
  EXPECT_EQ(v.big, -1);
  EXPECT_EQ(v.small, 320);
  EXPECT_EQ(v.ratio, 1.5);
  std::string out;
  ASSERT_EQ(fs.Parse({}, &out), FlagSet::Outcome::Ok);
  EXPECT_FALSE(fs.Set("name"));
  EXPECT_TRUE(fs.Args().empty());
}

TEST(FlagSet, ParsesGoodCommandLines) {
  // set lists the flags that Set must report, even where the value equals the default, as "on"
  // does for "-on false".
  struct Case {
    std::vector<std::string> args;
    values want;
    std::vector<std::string> rest;
    std::vector<std::string> set;
  };
  // The members not named here, verbose and seq, keep false and 0, which are also their registered
  // defaults.
  const values def{.name = "outils/x", .on = true, .big = -1, .small = 320, .ratio = 1.5};
  // Changes a copy of def, so each row states just what its command line alters.
  auto with = [&](auto change) {
    values v = def;
    change(v);
    return v;
  };
  const Case cases[] = {
      {{"-name", "a b"}, with([](values& v) { v.name = "a b"; }), {}, {"name"}},
      {{"--name=a=b"}, with([](values& v) { v.name = "a=b"; }), {}, {"name"}},
      {{"-name="}, with([](values& v) { v.name = ""; }), {}, {"name"}},
      {{"-name", "-verbose"}, with([](values& v) { v.name = "-verbose"; }), {}, {"name"}},
      {{"-verbose", "x"}, with([](values& v) { v.verbose = true; }), {"x"}, {"verbose"}},
      {{"-verbose=true", "--on=false"}, with([](values& v) { v.verbose = true, v.on = false; }), {}, {"verbose", "on"}},
      {{"-on", "false"}, def, {"false"}, {"on"}},  // a boolean takes no separate value
      {{"-big", "-9223372036854775808", "-small=+7"},
       with([](values& v) { v.big = INT64_MIN, v.small = 7; }),
       {},
       {"big", "small"}},
      {{"-seq", "18446744073709551615", "-ratio", "-2e3"},
       with([](values& v) { v.seq = UINT64_MAX, v.ratio = -2000; }),
       {},
       {"seq", "ratio"}},
      {{"-small", "1", "-small", "2"}, with([](values& v) { v.small = 2; }), {}, {"small"}},
      {{"stop", "-verbose"}, def, {"stop", "-verbose"}, {}},
      {{"-", "-verbose"}, def, {"-", "-verbose"}, {}},
      {{"--", "-verbose"}, def, {"-verbose"}, {}},
      {{"-verbose", "--", "--"}, with([](values& v) { v.verbose = true; }), {"--"}, {"verbose"}},
  };
  for (const auto& c : cases) {
    values v;
    // A new set and new targets for each row, so no value carries over from the row before.
    FlagSet fs = makeSet(v);
    std::string out;
    const std::string label = ::testing::PrintToString(c.args);
    ASSERT_EQ(fs.Parse(c.args, &out), FlagSet::Outcome::Ok) << label << "\n" << out;
    // Parse leaves out untouched when it succeeds.
    EXPECT_EQ(out, "") << label;
    EXPECT_EQ(v.name, c.want.name) << label;
    EXPECT_EQ(v.verbose, c.want.verbose) << label;
    EXPECT_EQ(v.on, c.want.on) << label;
    EXPECT_EQ(v.big, c.want.big) << label;
    EXPECT_EQ(v.small, c.want.small) << label;
    EXPECT_EQ(v.seq, c.want.seq) << label;
    EXPECT_EQ(v.ratio, c.want.ratio) << label;
    EXPECT_EQ(fs.Args(), c.rest) << label;
    for (const auto& name : c.set) EXPECT_TRUE(fs.Set(name)) << label << " " << name;
    // Also proves that Set can answer no: only the row with "-seq" expects true here.
    EXPECT_EQ(fs.Set("seq"), std::find(c.set.begin(), c.set.end(), "seq") != c.set.end()) << label;
  }
}

TEST(FlagSet, RefusesBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // The numbers sit one past the limits: 2147483648 is the largest int32 plus 1,
  // 9223372036854775808 the largest int64 plus 1. A minus sign on an unsigned flag is a parse
  // error, not a range error. In "-verbose -name" the first flag is accepted and the second lacks
  // its argument.
  const Case cases[] = {
      {{"-x"}, "flag provided but not defined: -x"},
      {{"--nope=1"}, "flag provided but not defined: -nope"},
      {{"-small", "x"}, "invalid value \"x\" for flag -small: parse error"},
      {{"-small=2147483648"}, "invalid value \"2147483648\" for flag -small: value out of range"},
      {{"-big=9223372036854775808"}, "invalid value \"9223372036854775808\" for flag -big: value out of range"},
      {{"-big", "0x10"}, "invalid value \"0x10\" for flag -big: parse error"},
      {{"-seq=-1"}, "invalid value \"-1\" for flag -seq: parse error"},
      {{"-ratio", "1e999"}, "invalid value \"1e999\" for flag -ratio: value out of range"},
      {{"-ratio", ""}, "invalid value \"\" for flag -ratio: parse error"},
      {{"-verbose=yes"}, "invalid boolean value \"yes\" for -verbose: parse error"},
      {{"-small"}, "flag needs an argument: -small"},
      {{"-verbose", "-name"}, "flag needs an argument: -name"},
      {{"---name"}, "bad flag syntax: ---name"},
      {{"-=x"}, "bad flag syntax: -=x"},
  };
  for (const auto& c : cases) {
    values v;
    FlagSet fs = makeSet(v);
    std::string out;
    ASSERT_EQ(fs.Parse(c.args, &out), FlagSet::Outcome::Bad) << c.err;
    // Compares the whole output, so the error must come first, on a line of its own, with the
    // usage after it.
    EXPECT_EQ(out, c.err + "\n" + fs.Usage());
  }
}

TEST(FlagSet, HelpAndUsage) {
  // In the last row the undefined "-x" is not reached, because parsing ends at "-help". The first
  // element spells out its type because the bare braces after it give the compiler none to deduce.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-h"}, {"--help"}, {"-verbose", "-help", "-x"}}) {
    values v;
    FlagSet fs = makeSet(v);
    std::string out;
    EXPECT_EQ(fs.Parse(args, &out), FlagSet::Outcome::Help) << args[0];
    EXPECT_EQ(out, fs.Usage());
  }
  values v;
  FlagSet fs = makeSet(v);
  bool x = false;
  std::string multi;
  // These two cover what makeSet lacks: a name short enough to share its line with the help, and a
  // help text of two lines. Their defaults, false and empty, must not be printed.
  fs.Bool("x", &x, false, "short");
  fs.String("z", &multi, "", "two\nlines");
  // Alphabetical; defaults only when not the zero value; texts quoted.
  EXPECT_EQ(fs.Usage(),
            "Usage of prog:\n"
            "  -big int\n    \ta 64-bit count (default -1)\n"
            "  -name string\n    \ta folder (default \"outils/x\")\n"
            "  -on\n    \tstays on (default true)\n"
            "  -ratio float\n    \ta ratio (default 1.5)\n"
            "  -seq uint\n    \ta sequence\n"
            "  -small int\n    \ta cell (default 320)\n"
            "  -verbose\n    \tsay more\n"
            "  -x\tshort\n"
            "  -z string\n    \ttwo\n    \tlines\n");
}

// Defining -h takes only that spelling away from the built-in help; "-help" still asks for the
// usage.
TEST(FlagSet, AHelpFlagOfItsOwnIsAFlag) {
  bool h = false;
  FlagSet fs("prog");
  fs.Bool("h", &h, false, "hours");
  std::string out;
  EXPECT_EQ(fs.Parse({"-h"}, &out), FlagSet::Outcome::Ok);
  EXPECT_TRUE(h);
  EXPECT_EQ(fs.Parse({"-help"}, &out), FlagSet::Outcome::Help);
}

}  // namespace
}  // namespace base

namespace base {
namespace {

// -1 cannot be mistaken for the exit statuses 0 and 2, so a caller can tell that the program
// should go on.
TEST(FlagSetReport, ExitStatusOfEachOutcome) {
  EXPECT_EQ(FlagSet::Report(FlagSet::Outcome::Ok, ""), -1);
  EXPECT_EQ(FlagSet::Report(FlagSet::Outcome::Help, "usage\n"), 0);
  EXPECT_EQ(FlagSet::Report(FlagSet::Outcome::Bad, "bad flag\n"), 2);
}

}  // namespace
}  // namespace base
