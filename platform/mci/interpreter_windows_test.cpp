// The commands as the system receives them, through a stand-in for
// mciSendStringW, and the system's own interpreter on a WAV file (wine's
// MPEG device needs host decoders that a test machine may lack; the wave
// device needs nothing but a sound output).
#include <windows.h>
#include <mmsystem.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "platform/mci/interpreter.h"
#include "testkit/tempdir.h"

namespace mci {
namespace {

// What the stand-in was given, and what it answers.
struct call {
  std::wstring command;
  bool buffer = false;
  unsigned length = 0;
  void* window = nullptr;
};
std::vector<call> calls;
uint32_t answerCode = 0;
std::wstring answerText;

uint32_t standIn(const wchar_t* command, wchar_t* reply, unsigned replyLength, void* window) {
  calls.push_back({command, reply != nullptr, replyLength, window});
  if (reply != nullptr && replyLength > answerText.size()) {
    answerText.copy(reply, answerText.size());
    reply[answerText.size()] = L'\0';
  }
  return answerCode;
}

class SystemCallTest : public testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    answerCode = 0;
    answerText.clear();
  }
};

TEST_F(SystemCallTest, CommandsGoAsTheyAreWithoutABuffer) {
  Interpreter in(standIn);
  const std::vector<std::pair<std::string, std::wstring>> cases = {
      {"open \"C:/Jeu/sound/musics/12.mp3\" type mpegvideo alias brenlo0",
       L"open \"C:/Jeu/sound/musics/12.mp3\" type mpegvideo alias brenlo0"},
      // UTF-8 arrives as UTF-16, a character beyond the first plane as a pair.
      {"open \"D:/For\xC3\xAAt \xF0\x9F\x8E\xB5/effects/7.mp3\" type mpegvideo alias brenlo1",
       L"open \"D:/For\u00EAt \U0001F3B5/effects/7.mp3\" type mpegvideo alias brenlo1"},
      {"setaudio brenlo0 volume to 370", L"setaudio brenlo0 volume to 370"},
      {"play brenlo2 repeat", L"play brenlo2 repeat"},
      {"play brenlo3", L"play brenlo3"},
      {"close brenlo6", L"close brenlo6"},
  };
  for (const auto& [command, sent] : cases) {
    calls.clear();
    EXPECT_EQ(in.Send(command), 0u) << command;
    ASSERT_EQ(calls.size(), 1u) << command;
    EXPECT_EQ(calls[0].command, sent) << command;
    EXPECT_FALSE(calls[0].buffer) << command;
    EXPECT_EQ(calls[0].length, 0u) << command;
    EXPECT_EQ(calls[0].window, nullptr) << command;
  }
}

TEST_F(SystemCallTest, AnswersComeBackUnchanged) {
  Interpreter in(standIn);
  for (uint32_t code : {MCIERR_FILE_NOT_FOUND, MCIERR_INVALID_DEVICE_NAME, MCIERR_UNRECOGNIZED_COMMAND}) {
    answerCode = code;
    EXPECT_EQ(in.Send("play brenlo4"), code);
  }
  answerCode = 0;
  answerText = L"playing";
  std::string reply;
  EXPECT_EQ(in.Send("status brenlo0 mode", &reply), 0u);
  EXPECT_EQ(reply, "playing");
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_TRUE(calls.back().buffer);
  EXPECT_GT(calls.back().length, 8u);
  EXPECT_EQ(calls.back().window, nullptr);
}

TEST_F(SystemCallTest, ACommandHoldingANulIsNotSent) {
  Interpreter in(standIn);
  EXPECT_NE(in.Send(std::string("play brenlo0\0 repeat", 20)), 0u);
  EXPECT_TRUE(calls.empty());
}

// A silent 8-bit mono WAV file, long enough to still play when looked at.
void writeWav(const std::filesystem::path& path, uint32_t seconds) {
  const uint32_t rate = 8000, bytes = rate * seconds;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f << "RIFF";
  u32(36 + bytes);
  f << "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);
  u32(rate);
  u32(rate);
  u16(1);
  u16(8);
  f << "data";
  u32(bytes);
  f << std::string(bytes, char(0x80));
}

TEST(SystemInterpreterTest, PlaysAndAnswersThroughWinmm) {
  Interpreter in;
  if (!in.Audible()) GTEST_SKIP() << "no sound output device";
  testkit::TempDir dir;
  const std::filesystem::path wav = dir.path() / base::PathFromUTF8("ch\xC3\xA2teau sonore.wav");
  writeWav(wav, 20);
  std::string path = base::PathToUTF8(wav);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // The engine's form of the open command, with a wave device.
  ASSERT_EQ(in.Send(base::Sprintf("open %q type waveaudio alias brenlo5", path)), 0u) << path;
  std::string reply;
  EXPECT_EQ(in.Send("status brenlo5 mode", &reply), 0u);
  EXPECT_EQ(reply, "stopped");
  EXPECT_EQ(in.Send("setaudio brenlo5 volume to 370"), uint32_t(MCIERR_UNRECOGNIZED_COMMAND));
  EXPECT_EQ(in.Send("play brenlo5"), 0u);
  EXPECT_EQ(in.Send("status brenlo5 mode", &reply), 0u);
  EXPECT_EQ(reply, "playing");
  EXPECT_EQ(in.Send("stop brenlo5"), 0u);
  EXPECT_EQ(in.Send("status brenlo5 mode", &reply), 0u);
  EXPECT_EQ(reply, "stopped");
  EXPECT_EQ(in.Send("close brenlo5"), 0u);
  EXPECT_EQ(in.Send("close brenlo5"), uint32_t(MCIERR_INVALID_DEVICE_NAME));
  EXPECT_EQ(in.Send("rewind brenlo5"), uint32_t(MCIERR_UNRECOGNIZED_COMMAND));
}

}  // namespace
}  // namespace mci
