// Reading back what the speaker wrote: the WAV capture file and the tones in a run of samples.
#pragma once
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

constexpr int kRate = 48000;  // samples per second of the capture and the device

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// A run of samples that are either above or below the middle (a tone), between silences or
// the ends of the recording.
struct Tone {
  size_t start = 0, length = 0;
  double hertz = 0;
};

// Finds the tones in samples given as signed levels (0 = silence). A tone's frequency comes
// from the distance between its first and last rising edge over the whole periods between.
inline std::vector<Tone> FindTones(const std::vector<int>& levels) {
  std::vector<Tone> tones;
  size_t i = 0;
  while (i < levels.size()) {
    if (levels[i] == 0) {
      ++i;
      continue;
    }
    Tone t;
    t.start = i;
    size_t first = 0, last = 0;
    int rises = 0;
    for (; i < levels.size() && levels[i] != 0; ++i) {
      if (i > t.start && levels[i] > 0 && levels[i - 1] < 0) {
        if (rises == 0) first = i;
        last = i;
        ++rises;
      }
    }
    t.length = i - t.start;
    if (rises >= 2) t.hertz = kRate * (rises - 1.0) / static_cast<double>(last - first);
    tones.push_back(t);
  }
  return tones;
}

// The samples of a capture file after its 44-byte header, 8-bit unsigned around 80h, as
// signed levels.
inline std::vector<int> WavLevels(const std::string& path) {
  std::string wav = ReadAll(path);
  std::vector<int> levels;
  for (size_t i = 44; i < wav.size(); ++i) levels.push_back(static_cast<uint8_t>(wav[i]) - 0x80);
  return levels;
}
