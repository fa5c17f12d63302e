// The speaker captured to a WAV file while the headless clock runs.
#include "platform/speaker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless.h"

namespace {

uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

class SpeakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = "/tmp/vantic-speaker-" + std::to_string(getpid()) + ".wav";
    setenv("VANTIC_SPEAKER_WAV", path.c_str(), 1);
    HeadlessStart();
  }
  void TearDown() override {
    unsetenv("VANTIC_SPEAKER_WAV");
    std::remove(path.c_str());
  }
  std::string Wav() {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string path;
};

TEST_F(SpeakerTest, ToneLastsAsLongAsTheClockRan) {
  PlatformSound(1000);
  HeadlessAdvance(50);  // half a second
  PlatformNoSound();
  std::string wav = Wav();
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le32(wav, 24), 8000u) << "sample rate";
  uint32_t before = Le32(wav, 40);
  EXPECT_EQ(Le32(wav, 4), 36 + before);
  EXPECT_EQ(wav.size(), 44u + before);
  // A 1000 Hz square wave at 8 kHz: four samples high, four low.
  std::string samples = wav.substr(44);
  size_t start = samples.size() - 4000;
  EXPECT_EQ(samples.substr(start, 8), "\xc0\xc0\xc0\xc0\x40\x40\x40\x40");

  PlatformSound(500);
  HeadlessAdvance(10);
  PlatformSound(0);
  EXPECT_EQ(Le32(Wav(), 40), before + 800) << "a second tone of 0.1 s is appended";
}

TEST_F(SpeakerTest, BeepGoesIntoTheFileAndIsCounted) {
  PlatformBeep();
  EXPECT_EQ(HeadlessBeeps(), 1);
  EXPECT_GT(Le32(Wav(), 40), 0u);
}

}  // namespace
