// The PC speaker: BEL on the terminal, or, with VANTIC_SPEAKER_WAV set, the tones written as a
// square wave into a WAV file (8 kHz, mono, 8-bit) whose header stays valid after every tone.
#include "platform/speaker.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"

namespace {

constexpr int kSampleRate = 8000;
constexpr int kBeepHertz = 880;
constexpr int kBeepHundredths = 15;

int gToneHertz = 0;       // the tone sounding, 0 = silence
uint32_t gToneStart = 0;  // when it started (DOS clock)
std::string gWavPath;     // the file being written, empty = none yet
FILE* gWav = nullptr;
uint32_t gWavSamples = 0;

void PutLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void WriteHeader() {
  std::vector<uint8_t> h;
  for (char c : std::string("RIFF")) h.push_back(static_cast<uint8_t>(c));
  PutLe(h, 36 + gWavSamples, 4);
  for (char c : std::string("WAVEfmt ")) h.push_back(static_cast<uint8_t>(c));
  PutLe(h, 16, 4);           // format chunk size
  PutLe(h, 1, 2);            // PCM
  PutLe(h, 1, 2);            // mono
  PutLe(h, kSampleRate, 4);  // samples per second
  PutLe(h, kSampleRate, 4);  // bytes per second
  PutLe(h, 1, 2);            // block align
  PutLe(h, 8, 2);            // bits per sample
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

void AppendTone(int hertz, uint32_t hundredths) {
  FILE* f = WavFile();
  if (f == nullptr || hertz <= 0 || hundredths == 0) return;
  uint32_t count = hundredths * (kSampleRate / 100);
  std::vector<uint8_t> samples(count);
  for (uint32_t i = 0; i < count; ++i) {
    // High for the first half of each period.
    uint64_t phase = static_cast<uint64_t>(i) * static_cast<uint64_t>(hertz) * 2 / kSampleRate;
    samples[i] = (phase % 2 == 0) ? 0xC0 : 0x40;
  }
  std::fseek(f, 0, SEEK_END);
  std::fwrite(samples.data(), 1, samples.size(), f);
  gWavSamples += count;
  WriteHeader();
  std::fflush(f);
}

void FinishTone() {
  if (gToneHertz <= 0) return;
  uint32_t now = DosTimeHundredths();
  uint32_t elapsed = now >= gToneStart ? now - gToneStart : now + kHundredthsPerDay - gToneStart;
  AppendTone(gToneHertz, elapsed);
  gToneHertz = 0;
}

}  // namespace

void PlatformBeep() {
  RunningBackend().Beeped();
  if (WavFile() != nullptr) {
    AppendTone(kBeepHertz, kBeepHundredths);
    return;
  }
  TerminalBell();
}

void PlatformSound(int hertz) {
  FinishTone();
  if (hertz <= 0) return;
  gToneHertz = hertz;
  gToneStart = DosTimeHundredths();
}

void PlatformNoSound() {
  FinishTone();
}

void SpeakerReset() {
  gToneHertz = 0;
  if (gWav) std::fclose(gWav);
  gWav = nullptr;
  gWavPath.clear();
  gWavSamples = 0;
}
