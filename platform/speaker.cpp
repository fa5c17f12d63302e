// The PC speaker: tones on the sound device (sound_device.cpp), or, with VANTIC_SPEAKER_WAV
// set, written as a square wave into a WAV file (48 kHz, mono, 8-bit) whose header stays valid
// after every tone. The headless backend of the tests never opens the sound device. The beep
// is the terminal's bell.
#include "platform/speaker.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sound_device.h"
#include "platform/ui_support.h"

namespace {

constexpr int kBeepDivisor = static_cast<int>(kSpeakerTimerHertz / 880);
constexpr int kBeepHundredths = 15;

int gToneDivisor = 0;     // the tone sounding into the capture file, 0 = silence
uint32_t gToneStart = 0;  // when it started (DOS clock)
std::string gWavPath;     // the file being written, empty = none yet
FILE* gWav = nullptr;
uint32_t gWavSamples = 0;

bool ValidDivisor(int divisor) {
  return divisor >= 1 && divisor <= 65535;
}

void PutLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void WriteHeader() {
  std::vector<uint8_t> h;
  for (char c : std::string("RIFF")) h.push_back(static_cast<uint8_t>(c));
  PutLe(h, 36 + gWavSamples, 4);
  for (char c : std::string("WAVEfmt ")) h.push_back(static_cast<uint8_t>(c));
  PutLe(h, 16, 4);                  // format chunk size
  PutLe(h, 1, 2);                   // PCM
  PutLe(h, 1, 2);                   // mono
  PutLe(h, kSpeakerSampleRate, 4);  // samples per second
  PutLe(h, kSpeakerSampleRate, 4);  // bytes per second
  PutLe(h, 1, 2);                   // block align
  PutLe(h, 8, 2);                   // bits per sample
  for (char c : std::string("data")) h.push_back(static_cast<uint8_t>(c));
  PutLe(h, gWavSamples, 4);
  std::fseek(gWav, 0, SEEK_SET);
  std::fwrite(h.data(), 1, h.size(), gWav);
}

// The capture file named by VANTIC_SPEAKER_WAV (started afresh when the name changes), or null.
FILE* WavFile() {
  const char* path = std::getenv("VANTIC_SPEAKER_WAV");
  if (path == nullptr || *path == 0) return nullptr;
  if (gWav && gWavPath == path) return gWav;
  if (gWav) std::fclose(gWav);
  gWav = std::fopen(path, "w+b");
  gWavPath = path;
  gWavSamples = 0;
  if (gWav) WriteHeader();
  return gWav;
}

void AppendTone(int divisor, uint32_t hundredths) {
  FILE* f = WavFile();
  if (f == nullptr || !ValidDivisor(divisor) || hundredths == 0) return;
  uint32_t count = hundredths * (kSpeakerSampleRate / 100);
  std::vector<uint8_t> samples(count);
  for (uint32_t i = 0; i < count; ++i) samples[i] = SquareWaveHigh(i, divisor) ? 0xC0 : 0x40;
  std::fseek(f, 0, SEEK_END);
  std::fwrite(samples.data(), 1, samples.size(), f);
  gWavSamples += count;
  WriteHeader();
  std::fflush(f);
}

// Ends the tone being captured: it lasted as long as the DOS clock ran since it started.
void FinishCapturedTone() {
  if (gToneDivisor == 0) return;
  uint32_t now = DosTimeHundredths();
  uint32_t elapsed = now >= gToneStart ? now - gToneStart : now + kHundredthsPerDay - gToneStart;
  AppendTone(gToneDivisor, elapsed);
  gToneDivisor = 0;
}

// Tones reach the sound device only on the real terminal: tests never make a noise.
bool DeviceSounds() {
  return RunningBackend().SpeakerAudible();
}

}  // namespace

void PlatformBeep() {
  RunningBackend().Beeped();
  if (WavFile() != nullptr) {
    AppendTone(kBeepDivisor, kBeepHundredths);
    return;
  }
  TerminalBell();
}

void PlatformSpeakerOn(int divisor) {
  if (!ValidDivisor(divisor)) {
    PlatformSpeakerOff();
    return;
  }
  if (WavFile() != nullptr) {
    FinishCapturedTone();
    gToneDivisor = divisor;
    gToneStart = DosTimeHundredths();
    return;
  }
  if (DeviceSounds()) SoundDeviceTone(divisor, -1);
}

void PlatformSpeakerOff() {
  if (WavFile() != nullptr) {
    FinishCapturedTone();
    return;
  }
  if (DeviceSounds()) SoundDeviceTone(0, 0);
}

void PlatformTone(int divisor, int hundredths) {
  if (hundredths < 0) hundredths = 0;
  if (ValidDivisor(divisor) && hundredths > 0) {
    if (WavFile() != nullptr) {
      FinishCapturedTone();
      AppendTone(divisor, static_cast<uint32_t>(hundredths));
    } else if (DeviceSounds()) {
      SoundDeviceTone(divisor, int64_t{hundredths} * kSpeakerSampleRate / 100);
    }
  }
  PlatformSleep(hundredths);
}

void SpeakerReset() {
  gToneDivisor = 0;
  if (gWav) std::fclose(gWav);
  gWav = nullptr;
  gWavPath.clear();
  gWavSamples = 0;
  SoundDeviceClose();
}
