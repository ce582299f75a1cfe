// The interpreter with real MP3 files made at test time: silently without a
// device, and through SDL's disk driver, whose output file shows what was
// actually mixed.
#include "platform/mci/interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "testkit/tempdir.h"

// SDL's session-bus connection lives as long as the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace mci {
namespace {

// A sine tone of the given length and amplitude as an MP3 file.
std::string makeTone(const testkit::TempDir& dir, const std::string& name, double seconds, double amplitude) {
  const std::string wav = dir.file(name + ".wav"), mp3 = dir.file(name + ".mp3");
  // Needs sox and lame on the path. The && makes the exit status cover both programs.
  const std::string cmd = "sox -n -r 44100 -c 2 -b 16 '" + wav + "' synth " + std::to_string(seconds) +
                          " sine 440 vol " + std::to_string(amplitude) + " && lame --quiet '" + wav + "' '" + mp3 + "'";
  // ASSERT cannot be used in a function that returns a value, so a failure is recorded and the
  // path returned anyway.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return mp3;
}

// Adds no escapes, so it suits only paths without quotes or backslashes.
std::string quote(const std::string& path) { return "\"" + path + "\""; }

// Gives each test its own folder holding a 0.3 second tone of half amplitude. The interpreter
// starts SDL audio at the first open command that passes its keyword and alias checks, even if the
// file is then missing, so useDriver has to be called before that.
class InterpreterTest : public testing::Test {
 protected:
  void SetUp() override { tone_ = makeTone(dir_, "tone", 0.3, 0.5); }
  void useDriver(const std::string& driver) {
    // The 1 overwrites the driver that an earlier test in the same process may have set.
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
  }
  std::string output() const { return dir_.file("out.raw"); }
  // A refused command fails the test here and returns an empty string, which waitStopped takes as
  // not playing.
  std::string status(Interpreter& in, const std::string& alias) {
    std::string reply;
    EXPECT_EQ(in.Send("status " + alias + " mode", &reply), Ok);
    return reply;
  }
  // Polls every 20 ms and gives up after 10 seconds, so a sound that never ends fails the test
  // instead of hanging it.
  bool waitStopped(Interpreter& in, const std::string& alias) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (status(in, alias) == "playing") {
      if (std::chrono::steady_clock::now() > limit) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }
  // The file holds bare floats in the machine's byte order, as the interpreter asks for
  // AUDIO_F32SYS. Integer division drops an incomplete float at the end: 10 bytes give 2 samples.
  std::vector<float> samples() const {
    std::ifstream f(output(), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
  }
  // Gives 0 for an empty list, so a missing output file fails the comparisons with a peak above
  // zero.
  static float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
  }

  testkit::TempDir dir_;
  std::string tone_;
};

TEST_F(InterpreterTest, CommandsWithoutADevice) {
  // SDL finds no driver of this name, so starting audio fails and the interpreter goes on without
  // a device.
  useDriver("brenlo-no-such-driver");
  std::ofstream(dir_.file("text.mp3")) << "not a sound at all";
  Interpreter in;
  struct Step {
    std::string command;
    uint32_t code;
  };
  // The steps share one interpreter and their order matters. The failed opens must leave brenlo0
  // free for the one that succeeds, and BRENLO0 then collides because aliases are lowered. The
  // last step leaves the sound repeating for the status check below.
  const std::vector<Step> steps = {
      {"open " + quote(dir_.file("missing.mp3")) + " type mpegvideo alias brenlo0", FileNotFound},
      {"open " + quote(dir_.file("text.mp3")) + " type mpegvideo alias brenlo0", BadFile},
      {"open " + quote(tone_) + " type waveaudio alias brenlo0", UnsupportedType},
      {"open " + quote(tone_) + " type mpegvideo", MissingParameter},
      {"open " + quote(tone_) + " type mpegvideo alias", MissingParameter},
      {"open " + quote(tone_) + " type mpegvideo shareable alias brenlo0", UnknownKeyword},
      {"open " + quote(tone_) + " type mpegvideo alias brenlo0", Ok},
      {"open " + quote(tone_) + " type mpegvideo alias BRENLO0", DuplicateAlias},
      {"play brenlo1", UnknownDevice},
      {"play brenlo0 forward", UnknownKeyword},
      {"setaudio brenlo0 volume to 1001", OutOfRange},
      {"setaudio brenlo0 volume to -1", OutOfRange},
      {"setaudio brenlo0 volume to loud", BadInteger},
      {"setaudio brenlo0 volume", MissingParameter},
      {"setaudio brenlo0 treble to 5", UnknownKeyword},
      {"setaudio brenlo0 volume to 370", Ok},
      {"status brenlo0 position", UnknownKeyword},
      {"pause brenlo0", UnknownCommand},
      {"play brenlo0 repeat", Ok},
  };
  for (const Step& s : steps) EXPECT_EQ(in.Send(s.command), s.code) << s.command;
  EXPECT_FALSE(in.Audible());
  EXPECT_EQ(status(in, "brenlo0"), "playing");
  EXPECT_EQ(in.Send("stop brenlo0"), Ok);
  EXPECT_EQ(status(in, "brenlo0"), "stopped");
  EXPECT_EQ(in.Send("close brenlo0"), Ok);
  // Closing removes the alias altogether, so its status is an error and not "stopped".
  EXPECT_EQ(in.Send("status brenlo0 mode"), UnknownDevice);
  EXPECT_EQ(in.Send("close brenlo0"), UnknownDevice);
  // The alias is free again.
  EXPECT_EQ(in.Send("open " + quote(tone_) + " type mpegvideo alias brenlo0"), Ok);
}

TEST_F(InterpreterTest, PlaysThroughTheDiskDriver) {
  useDriver("disk");
  {
    // The inner scope destroys the interpreter, which closes the device, before the output file is
    // read.
    Interpreter in;
    ASSERT_EQ(in.Send("open " + quote(tone_) + " type mpegvideo alias brenlo3"), Ok);
    ASSERT_TRUE(in.Audible());
    EXPECT_EQ(status(in, "brenlo3"), "stopped");
    ASSERT_EQ(in.Send("play brenlo3"), Ok);
    // Closing the sound earlier would cut the tone short in the file.
    EXPECT_TRUE(waitStopped(in, "brenlo3"));
    EXPECT_EQ(in.Send("close brenlo3"), Ok);
  }
  const std::vector<float> s = samples();
  // 22050 floats are a quarter second of stereo; the 0.3 second tone alone makes 26460.
  ASSERT_GT(s.size(), size_t(44100 * 2 / 4));
  // No volume was set, so the tone should keep its amplitude. The tolerance leaves room for lossy
  // MP3 coding.
  EXPECT_NEAR(peak(s), 0.5, 0.1);
}

TEST_F(InterpreterTest, VolumeScalesTheMix) {
  useDriver("disk");
  {
    Interpreter in;
    ASSERT_EQ(in.Send("open " + quote(tone_) + " type mpegvideo alias brenlo4"), Ok);
    ASSERT_EQ(in.Send("open " + quote(tone_) + " type mpegvideo alias brenlo5"), Ok);
    ASSERT_EQ(in.Send("setaudio brenlo4 volume to 250"), Ok);
    // Muted, this second copy must add nothing; at full volume it could add up to 0.5 to the peak.
    ASSERT_EQ(in.Send("setaudio brenlo5 volume to 0"), Ok);
    ASSERT_EQ(in.Send("play brenlo4"), Ok);
    ASSERT_EQ(in.Send("play brenlo5"), Ok);
    // Only the audible sound has to finish, since the muted one does not affect the peak.
    EXPECT_TRUE(waitStopped(in, "brenlo4"));
  }
  // 0.5 * 250 / 1000 = 0.125.
  EXPECT_NEAR(peak(samples()), 0.125, 0.04);
}

TEST_F(InterpreterTest, RepeatKeepsPlaying) {
  useDriver("disk");
  Interpreter in;
  ASSERT_EQ(in.Send("open " + quote(tone_) + " type mpegvideo alias brenlo0"), Ok);
  ASSERT_EQ(in.Send("play brenlo0 repeat"), Ok);
  // About three times the length of the tone, so only repeating can keep it playing.
  std::this_thread::sleep_for(std::chrono::milliseconds(900));
  EXPECT_EQ(status(in, "brenlo0"), "playing");
  // A sound that ended starts again from its beginning.
  ASSERT_EQ(in.Send("open " + quote(tone_) + " type mpegvideo alias brenlo1"), Ok);
  ASSERT_EQ(in.Send("play brenlo1"), Ok);
  // brenlo0 is still repeating here; each sound ends on its own, and only brenlo1 is waited for.
  EXPECT_TRUE(waitStopped(in, "brenlo1"));
  ASSERT_EQ(in.Send("play brenlo1"), Ok);
  EXPECT_EQ(status(in, "brenlo1"), "playing");
  // The second run was started without repeat as well, so it has to end again.
  EXPECT_TRUE(waitStopped(in, "brenlo1"));
}

}  // namespace
}  // namespace mci
