// The audio engine over the Linux command interpreter, with SDL's disk
// driver as the sound device so that the mixed output can be read back, and
// a track made by sox and lame.
#include "native/sound/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "internal/base/format.h"
#include "internal/base/system.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

namespace sound {
namespace {

Preferences on() {
  Preferences p;
  p.Enabled = true;
  return p;
}

// The engine over the process's real interpreter, with SDL's disk driver as
// the sound device so that the mixed output can be read back.
class RealInterpreterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testkit::TempDir();
    base::sys::SetEnv("SDL_AUDIODRIVER", "disk");
    base::sys::SetEnv("SDL_DISKAUDIOFILE", dir_->file("out.raw").c_str());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static testkit::TempDir* dir_;
  testkit::UserDirsOverride dirs_;
};

testkit::TempDir* RealInterpreterTest::dir_ = nullptr;

TEST_F(RealInterpreterTest, CommandErrors) {
  struct Case {
    std::string command;
    std::string error;
  };
  const std::vector<Case> cases = {
      {std::string("play brenlo0\0 repeat", 20), "command holds a NUL character"},
      {"rewind brenlo0", "MCI error 1"},
      {"close brenlo0", "MCI error 6"},
      {base::Sprintf("open %q type mpegvideo alias brenlo0", dir_->file("none.mp3")), "MCI error 9"},
  };
  for (const Case& c : cases) {
    auto r = mci(c.command);
    ASSERT_FALSE(r.has_value()) << c.command;
    EXPECT_EQ(r.error().Message(), c.error) << c.command;
  }
}

TEST_F(RealInterpreterTest, MapMusicIsHeard) {
  const std::filesystem::path music = dir_->path() / "art work" / "sound" / "musics";
  std::filesystem::create_directories(music);
  std::ofstream((dir_->path() / "art work" / "sound" / "maps.txt").string()) << "7 13\n";
  const std::string wav = dir_->file("tone.wav");
  const std::string make = "sox -n -r 22050 -c 1 -b 16 '" + wav + "' synth 0.4 sine 330 vol 0.6 && lame --quiet '" +
                           wav + "' '" + (music / "13.mp3").string() + "'";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;

  Engine e = Engine::New(dir_->file("art work"));
  ASSERT_TRUE(e);
  e.SetPreferences(on());
  e.SetMap(7);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  e.Close();

  std::ifstream f(dir_->file("out.raw"), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  float peak = 0;
  for (size_t k = 0; k + sizeof(float) <= bytes.size(); k += sizeof(float)) {
    float v;
    std::memcpy(&v, bytes.data() + k, sizeof v);
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_NEAR(peak, 0.6, 0.15);
}

}  // namespace
}  // namespace sound
