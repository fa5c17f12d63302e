// The speaker: tones captured to a WAV file while the headless clock runs, and tones on the
// sound device (ALSA's "default", pointed by a test configuration at a file, at nothing, or at
// a pipe that nobody reads) while the real clock runs.
#include "platform/speaker.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/headless.h"
#include "tests/platform/wav_analysis.h"
#include "tests/test_temp.h"

namespace {

constexpr int kNoteSamples = 2400;     // 5 hundredths of a second at 48 kHz
constexpr double kHigh6400 = 6415.48;  // 1193280 / 186
constexpr double kLow345 = 345.08;     // 1193280 / 3458

class SpeakerWavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = TestTempRoot() + "/vantic-speaker-" + std::to_string(getpid()) + ".wav";
    setenv("VANTIC_SPEAKER_WAV", path.c_str(), 1);
    HeadlessStart();
  }
  void TearDown() override {
    unsetenv("VANTIC_SPEAKER_WAV");
    HeadlessStart();
    std::remove(path.c_str());
  }
  // The samples after the header, 8-bit unsigned around 80h.
  std::vector<int> Levels() { return WavLevels(path); }
  std::string path;
};

TEST_F(SpeakerWavTest, NotesHaveTheTimerFrequencyAndTheirLength) {
  PlatformTone(186, 5);
  PlatformTone(3458, 5);
  EXPECT_EQ(HeadlessTime(), 12u * 360000 + 10) << "each note slept its 5 hundredths";
  std::string wav = ReadAll(path);
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le32(wav, 24), 48000u) << "sample rate";
  EXPECT_EQ(Le32(wav, 40), 2u * kNoteSamples) << "data size";
  EXPECT_EQ(Le32(wav, 4), 36u + 2 * kNoteSamples);
  EXPECT_EQ(wav.size(), 44u + 2 * kNoteSamples);

  // The two notes touch: cut them apart where the second begins.
  std::vector<int> levels = Levels();
  std::vector<int> first(levels.begin(), levels.begin() + kNoteSamples);
  std::vector<int> second(levels.begin() + kNoteSamples, levels.end());
  std::vector<Tone> a = FindTones(first), b = FindTones(second);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NEAR(a[0].hertz, kHigh6400, 3.0) << "not the nominal 6400 Hz";
  EXPECT_NEAR(b[0].hertz, kLow345, 0.5);
  EXPECT_GT(first[0], 0) << "the wave starts high";
  EXPECT_GT(second[0], 0);
}

TEST_F(SpeakerWavTest, AToneStartedAndStoppedLastsAsLongAsTheClockRan) {
  PlatformSpeakerOn(1193);  // 1000.2 Hz
  HeadlessAdvance(50);
  PlatformSpeakerOff();
  EXPECT_EQ(Le32(ReadAll(path), 40), 24000u);
  PlatformSpeakerOn(2386);  // a second tone of a tenth of a second is appended
  HeadlessAdvance(10);
  PlatformSpeakerOn(0);  // a divisor of 0 stops it too
  PlatformSpeakerOff();  // nothing sounds: nothing more is written
  std::vector<Tone> tones = FindTones(Levels());
  ASSERT_EQ(tones.size(), 1u) << "the two tones touch";
  EXPECT_EQ(tones[0].length, 24000u + 4800u);
  EXPECT_EQ(Le32(ReadAll(path), 40), 28800u);
}

TEST_F(SpeakerWavTest, BeepGoesIntoTheFileAndIsCounted) {
  PlatformBeep();
  EXPECT_EQ(HeadlessBeeps(), 1);
  EXPECT_EQ(Le32(ReadAll(path), 40), 7200u) << "15 hundredths";
}

// The sound device runs only with the real clock: the headless backend never sounds it.
class SpeakerDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access(kSystemConfig, R_OK) != 0) GTEST_SKIP() << "no ALSA configuration";
    dir = TestTempRoot() + "/vantic-sound-" + std::to_string(getpid());
    mkdir(dir.c_str(), 0700);
    unsetenv("VANTIC_SPEAKER_WAV");
    HeadlessStart();  // closes any device of an earlier test
    HeadlessStop();
  }
  void TearDown() override {
    HeadlessStart();  // closes the device: the capture file is complete
    HeadlessStop();
    unsetenv("ALSA_CONFIG_PATH");
    std::filesystem::remove_all(dir);
  }
  // ALSA's own configuration, then one whose "default" is the given definition.
  void UseDefaultDevice(const std::string& definition) {
    std::string conf = dir + "/asound.conf";
    std::ofstream(conf) << "pcm.!default " << definition << "\n";
    setenv("ALSA_CONFIG_PATH", (std::string(kSystemConfig) + ":" + conf).c_str(), 1);
  }
  // A device that keeps what it is given in a file of raw 16-bit samples.
  std::string FileDevice(const std::string& file) {
    return "{ type file; slave.pcm \"null\"; file \"" + file + "\"; format \"raw\" }";
  }
  static constexpr const char* kSystemConfig = "/usr/share/alsa/alsa.conf";
  std::string dir;
};

std::vector<int> RawLevels(const std::string& raw) {
  std::vector<int> levels;
  for (size_t i = 0; i + 1 < raw.size(); i += 2)
    levels.push_back(static_cast<int16_t>(static_cast<uint8_t>(raw[i]) | raw[i + 1] << 8));
  return levels;
}

TEST_F(SpeakerDeviceTest, AMelodyIsPlayedNoteForNoteWithoutGaps) {
  std::string raw = dir + "/out.raw";
  UseDefaultDevice(FileDevice(raw));
  PlatformTone(186, 5);
  PlatformTone(3458, 5);
  PlatformTone(186, 5);
  HeadlessStart();  // closes the device
  std::vector<int> levels = RawLevels(ReadAll(raw));
  std::vector<Tone> tones = FindTones(levels);
  ASSERT_EQ(tones.size(), 1u) << "three notes in one run of sound";
  ASSERT_EQ(tones[0].length, 3u * kNoteSamples);
  size_t at = tones[0].start;
  for (int note = 0; note < 3; ++note) {
    std::vector<int> part(levels.begin() + at + note * kNoteSamples,
                          levels.begin() + at + (note + 1) * kNoteSamples);
    std::vector<Tone> t = FindTones(part);
    ASSERT_EQ(t.size(), 1u) << "note " << note;
    EXPECT_NEAR(t[0].hertz, note == 1 ? kLow345 : kHigh6400, note == 1 ? 0.5 : 3.0);
  }
}

TEST_F(SpeakerDeviceTest, WithoutASoundDeviceATonePassesSilentlyInItsTime) {
  UseDefaultDevice("{ type hw; card 99 }");  // no such card
  testing::internal::CaptureStderr();
  uint32_t start = DosTimeHundredths();
  PlatformTone(186, 5);
  PlatformSpeakerOn(3458);
  PlatformSpeakerOff();
  PlatformTone(3458, 5);
  uint32_t elapsed = (DosTimeHundredths() + kHundredthsPerDay - start) % kHundredthsPerDay;
  HeadlessStart();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing over the screen";
  EXPECT_GE(elapsed, 10u) << "each tone still lasts its length";
}

TEST_F(SpeakerDeviceTest, ADeviceThatTakesNothingHoldsNoCall) {
  // The device writes into a pipe of one page that nobody reads: it soon blocks for good.
  std::string fifo = dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fcntl(reader, F_SETPIPE_SZ, 4096);
  UseDefaultDevice(FileDevice(fifo));
  alarm(60);  // a call that hangs ends the test program instead of the test run
  PlatformSpeakerOn(186);
  PlatformTone(3458, 30);  // the device is stuck well before the end of this
  PlatformSpeakerOff();
  PlatformTone(186, 5);
  HeadlessStart();  // closing gives up on the stuck device
  alarm(0);
  // Taking the pipe's bytes now lets the device finish and close; then the pipe ends.
  fcntl(reader, F_SETFL, 0);
  char buffer[4096];
  while (read(reader, buffer, sizeof buffer) > 0) {
  }
  close(reader);
}

}  // namespace
