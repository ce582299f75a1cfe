/*
 * Feeds the login form made-up input one frame at a time and checks the action returned, the
 * fields left behind and the texts drawn. A driver keeps its form in ui from frame to frame, so
 * the order of frames in a test matters: focus, message and typed text carry over. Fields are set
 * straight on ui where the way there is not the point. The LoginFailed tests draw no frame and
 * call the form's error path directly.
 */
#include <gtest/gtest.h>

#include "internal/base/error.h"
#include "native/startui/startui_test_support.h"
#include "native/window/input_test_support.h"

namespace startui {
namespace {

namespace key = ::ui::key;

// The focus starts on the account name, so the first typing lands there until Tab moves it on. The
// é is two bytes in UTF-8 but one rune, so the password "pé" is three bytes long and shows two
// stars.
TEST(Login, TypesTabsAndSubmits) {
  driver d;
  EXPECT_EQ(d.frame(typed("alice")), Nothing);
  EXPECT_EQ(d.ui.Username, "alice");
  d.frame(press(key::Tab));
  EXPECT_TRUE(d.ui.passwordFocus);
  window::Input in = typed("pé");
  in.Pressed.Add(key::Enter);
  // The frame's typing comes before the check, so Enter submits it.
  EXPECT_EQ(d.frame(in), SignIn);
  EXPECT_EQ(d.ui.Password.View(), "pé");
  EXPECT_TRUE(d.ui.Error.empty());
  EXPECT_TRUE(d.drew("**|"));  // one star a rune, and the caret (the clock stands at a whole second)
  EXPECT_TRUE(d.drew("Français    /    Serveur local"));
}

// The name is checked before the password: with both empty, only the name is asked for. Each
// refusal moves the focus to the field it names, so the test starts on the password, where the
// move to the name can be seen.
TEST(Login, EmptyFieldsAreRefusedOnTheForm) {
  driver d;
  d.ui.passwordFocus = true;
  EXPECT_EQ(d.frame(press(key::Enter)), Nothing);
  EXPECT_EQ(d.ui.Error, "Saisissez votre nom de compte.");
  EXPECT_FALSE(d.ui.passwordFocus);
  d.ui.Username = "bob";
  EXPECT_EQ(d.frame(press(key::Enter)), Nothing);
  EXPECT_EQ(d.ui.Error, "Saisissez votre mot de passe.");
  EXPECT_TRUE(d.ui.passwordFocus);
  EXPECT_TRUE(d.drew("Saisissez votre mot de passe."));
  // Tab leaves the message; typing clears it.
  d.frame(press(key::Tab));
  EXPECT_FALSE(d.ui.Error.empty());
  d.frame(typed("x"));
  EXPECT_TRUE(d.ui.Error.empty());
}

TEST(Login, EscapeQuitsWithoutTouchingTheFields) {
  driver d;
  d.ui.Username = "bob";
  d.ui.Password.Append("secret");
  // The typing shares its frame with Escape and is dropped: "bob" does not become "bobzz". The
  // frame that quits draws no text either.
  window::Input in = typed("zz");
  in.Pressed.Add(key::Escape);
  EXPECT_EQ(d.frame(in), Quit);
  EXPECT_EQ(d.ui.Username, "bob");
  EXPECT_EQ(d.ui.Password.View(), "secret");
  EXPECT_TRUE(d.texts().empty());
}

TEST(Login, ClicksMoveTheFocusTickTheBoxAndSubmit) {
  driver d;
  d.frame(click(150, 250));
  EXPECT_TRUE(d.ui.passwordFocus);
  d.frame(click(150, 190));
  EXPECT_FALSE(d.ui.passwordFocus);
  // The same spot is clicked twice, as the box is a toggle: the second click clears what the first
  // one set.
  d.frame(click(200, 285));
  EXPECT_TRUE(d.ui.StayLoggedIn);
  d.frame(click(200, 285));
  EXPECT_FALSE(d.ui.StayLoggedIn);
  // Both fields are filled so that the click on the button is not refused for an empty one.
  d.ui.Username = "a";
  d.ui.Password.Append("b");
  // The click box reaches over the label to the right of the button.
  EXPECT_EQ(d.frame(click(250, 310)), SignIn);
  EXPECT_EQ(d.frame(click(300, 310)), Nothing);
}

TEST(Login, PasteTypesTheFirstLine) {
  // The clip is cut at the first carriage return or line feed, whichever comes first: "a\rb\nc"
  // gives "a". A clip that starts with a line break gives nothing, not its second line.
  const std::pair<std::string, std::string> cases[] = {
      {"abc\ndef", "abc"}, {"a\rb\nc", "a"}, {"plain", "plain"}, {"\nlater", ""}, {"x\r\n", "x"}};
  for (const auto& [clip, want] : cases) {
    driver d;
    window::Input in;
    in.Paste = [clip] { return clip; };
    d.frame(in);
    EXPECT_EQ(d.ui.Username, want) << clip;
  }
}

TEST(Login, EditKeepsTheRuneLimitAndDropsOtherRunes) {
  struct Case {
    std::string before, typed;
    bool backspace;
    // Picks the field under test: 50 means the password, any other value the name. It is not
    // handed to the form, which applies its own limits.
    size_t limit;
    std::string after;
  };
  const std::string full(32, 'a');
  // Backspace comes before the text, so a full name of 32 runes drops to 31 and has room for the
  // "b". Text over the limit is cut, not refused whole: 49 runes and "qr" make 50, the last one
  // "q".
  const Case cases[] = {
      {full, "b", false, 32, full},
      {full, "b", true, 32, std::string(31, 'a') + "b"},
      {"x", "\t\n€y", false, 32, "xy"},  // tab, line feed and a rune above 255 dropped
      {"é", "", true, 32, ""},           // Backspace takes a whole rune
      {"", "ÿ~ ", false, 32, "ÿ~ "},
      {std::string(49, 'p'), "qr", false, 50, std::string(49, 'p') + "q"},
      {"x", "\x7f\xc2\x85y", false, 32, "xy"},  // DEL and a control rune above it dropped
      {std::string(48, 'p'), "\x7fq", false, 50, std::string(48, 'p') + "q"},  // from the password too
  };
  for (const Case& c : cases) {
    driver d;
    // Backspace, then the text, as the window records them.
    window::Input in =
        c.backspace ? window::testing::Frame({window::testing::Key(key::Backspace), c.typed.c_str()}) : typed(c.typed);
    if (c.limit == 50) {
      d.ui.passwordFocus = true;
      d.ui.Password.Append(c.before);
      d.frame(in);
      EXPECT_EQ(d.ui.Password.View(), c.after) << c.before << " + " << c.typed;
    } else {
      d.ui.Username = c.before;
      d.frame(in);
      EXPECT_EQ(d.ui.Username, c.after) << c.before << " + " << c.typed;
    }
  }
}

// One frame holding the typing of both fields: each letter lands in the
// field that had the focus when it was typed, and Enter signs in with what
// was typed before it.
TEST(Login, AFrameIsTypedInTheOrderItCame) {
  using window::testing::Click;
  using window::testing::Key;
  struct Case {
    const char* name;
    // The strokes live as long as the array below because each Case is built in place there.
    // Copying a Case into a container that outlives the array would leave this list dangling.
    std::initializer_list<window::testing::stroke> strokes;
    std::string username, password;
    Action action;
  };
  // The password starts as "pw", so "pass" typed into it gives "pwpass", while an untouched
  // password stays "pw".
  const Case cases[] = {
      {"letters then enter", {"u", "s", "e", "r", Key(key::Enter)}, "user", "pw", SignIn},
      {"tab between the fields", {"user", Key(key::Tab), "pass", Key(key::Enter)}, "user", "pwpass", SignIn},
      {"a click on the password field", {"user", Click(), "pass"}, "user", "pwpass", Nothing},
      {"backspace between letters", {"us", Key(key::Backspace), "er"}, "uer", "pw", Nothing},
      {"letters after enter", {"user", Key(key::Enter), "x"}, "user", "pw", SignIn},
  };
  for (const Case& c : cases) {
    driver d;
    d.ui.Password.Append("pw");
    window::Input at;
    // One pointer place serves the whole frame. It matters only to the case with a Click; in the
    // others the pointer merely rests there and the focus stays on the name.
    at.X = 150, at.Y = 250;  // over the password field
    EXPECT_EQ(d.frame(window::testing::Frame(c.strokes, at)), c.action) << c.name;
    EXPECT_EQ(d.ui.Username, c.username) << c.name;
    EXPECT_EQ(d.ui.Password.View(), c.password) << c.name;
  }
}

// While busy, the form takes neither typing nor paste, and Escape gives Nothing where it would
// otherwise quit. The busy text is drawn and the old error is not.
TEST(Login, BusyFreezesInputAndShowsTheBusyText) {
  driver d;
  d.ui.Busy = true;
  d.ui.Error = "old";
  window::Input in = typed("abc");
  in.Pressed.Add(key::Escape);
  in.Paste = [] { return std::string("pasted"); };
  EXPECT_EQ(d.frame(in), Nothing);
  EXPECT_TRUE(d.ui.Username.empty());
  EXPECT_TRUE(d.drew("Connexion en cours..."));
  EXPECT_FALSE(d.drew("old"));
}

TEST(LoginFailed, ChoosesTheTextOfTheRefusalCode) {
  // The code counts only inside its parentheses, whatever text stands before it. A bare "AlEf" and
  // an error without a code both get the general text.
  const std::pair<std::string, std::string> cases[] = {
      {"login refused (AlEf)", "Nom de compte ou mot de passe incorrect."},
      {"(AlEa)", "Connexion déjà en cours."},
      {"sign in: (AlEc)", "Ce compte est déjà connecté au serveur de jeu."},
      {"(AlEb)", "Accès interdit pour ce compte ou cette adresse IP."},
      {"(AlEv)", "Version du jeu incompatible avec le serveur."},
      {"(AXE)", "Serveur de jeu indisponible."},
      {"(ATE)", "Session expirée. Reconnectez-vous."},
      {"(ASE)", "Personnage indisponible. Reconnectez-vous."},
      {"AlEf without parentheses", "Connexion au serveur impossible. Veuillez réessayer."},
      {"connection refused", "Connexion au serveur impossible. Veuillez réessayer."},
  };
  for (const auto& [err, want] : cases) {
    UI ui;
    ui.LoginFailed(base::Error::New(err));
    EXPECT_EQ(ui.Error, want) << err;
  }
}

TEST(LoginFailed, ReturnsToTheFormWithThePasswordFocused) {
  UI ui;
  ui.Username = "x";
  ui.Password.Append("pw");
  ui.Choices.emplace();
  ui.servers.hosts = {online::Host{.ID = 1}};
  ui.SecretQuestion = "q";
  // The code sits in the inner error, so this also checks that it is still found once the error is
  // wrapped.
  ui.LoginFailed(base::Error::Wrap("choose", base::Error::New("(AXE)")));
  EXPECT_TRUE(ui.passwordFocus);
  EXPECT_TRUE(ui.Password.Empty());
  EXPECT_FALSE(ui.Choices);
  EXPECT_TRUE(ui.servers.hosts.empty());
  EXPECT_TRUE(ui.SecretQuestion.empty());
  EXPECT_EQ(ui.Error, "Serveur de jeu indisponible.");
  // Without an account name the focus stays on the name field, as that has to be typed first.
  UI none;
  none.LoginFailed(base::Error::New("x"));
  EXPECT_FALSE(none.passwordFocus);
}

}  // namespace
}  // namespace startui
