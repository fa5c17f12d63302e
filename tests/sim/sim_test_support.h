// Helpers for driving the simulator from tests: hex byte lists and a PC that sends one byte at
// a time and checks the echo of each.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/factory_image.h"
#include "sim/pager_sim.h"

using Bytes = std::vector<uint8_t>;

// "46 01 0D" -> {0x46, 0x01, 0x0D}
inline Bytes Hex(const std::string& text) {
  Bytes out;
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

inline Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline std::string Show(const Bytes& bytes) {
  std::string s;
  char hex[4];
  for (uint8_t b : bytes) {
    snprintf(hex, sizeof hex, "%02X ", b);
    s += hex;
  }
  return s;
}

inline uint8_t SumOf(const Bytes& bytes) {
  unsigned sum = 0;
  for (uint8_t b : bytes) sum += b;
  return static_cast<uint8_t>(sum);
}

// Command packets.
inline const Bytes kReadPacket = Hex("46 01 0D 00 00 00 03 00");
inline const Bytes kExtendedReadPacket = Hex("66 01 0D 00 00 00 03 00");
inline const Bytes kAccessPacket = Hex("01 01 0D 00 00 00 03 00");
inline const Bytes kTestModePacket = Hex("00 09 0D 00 00 00 03 00");
inline const Bytes kClockPacket = Hex("00 03 00 80 00 00 00 05");
inline Bytes ProgramPacket(uint8_t model) {
  return Bytes{0x18, model, 0x0D, 0x00, 0x00, 0x00, 0x03, 0x00};
}

// An image that a PC has programmed: code A set.
inline SimImage ProgrammedImage(const SimConfig& config) {
  SimImage image = SimUnprogrammedImage(config);
  image[24] = 0xD2;
  image[25] = 0x5A;
  image[26] = 0x70;
  image[103] = 'I';
  return image;
}

inline Bytes ImageBytes(const SimImage& image) {
  return Bytes(image.begin(), image.end());
}

// The PC side without pacing: every byte it sends is echoed at once.
struct TestPc {
  PagerSim& sim;
  SimTime now = 0;
  bool expectEcho = true;

  // Sends the bytes one by one and returns what the pager answered (the echoes checked and
  // left out).
  Bytes Send(const Bytes& bytes) {
    Bytes answers;
    for (uint8_t b : bytes) {
      sim.Receive(b, now);
      if (expectEcho) {
        int echo = sim.Read(now);
        EXPECT_EQ(echo, b) << "echo";
      }
      for (int x; (x = sim.Read(now)) >= 0;) answers.push_back(static_cast<uint8_t>(x));
    }
    return answers;
  }
  // Everything due so far.
  Bytes Take() {
    Bytes out;
    for (int x; (x = sim.Read(now)) >= 0;) out.push_back(static_cast<uint8_t>(x));
    return out;
  }
  void Wait(SimTime microseconds) { now += microseconds; }
};
