// Link tests run against the in-process pager simulator on the headless clock. The device below
// sits between the link and the simulator: it tells which command packet the link wrote last
// and counts the bytes read after it, so that a test can hand over keys exactly when a dialog is
// about to read them (the link's own receive loops consume every key that waits), change a byte
// on its way to the link, or make the box go dead.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/transactions.h"
#include "link/transport.h"
#include "platform/headless.h"
#include "platform/serial.h"
#include "shell/program_data.h"
#include "sim/pager_sim.h"
#include "sim/sim_serial_device.h"
#include "ui/keyboard.h"

class ScriptedPagerDevice : public SerialDevice {
 public:
  explicit ScriptedPagerDevice(PagerSim* sim) : inner_(sim) {}

  // Called with every byte read: the byte, the last packet written ("" before any) and the
  // number of bytes read since that packet's last echo (1 = its first reply byte). Returns the
  // byte to hand to the link.
  std::function<int(int byte, const std::string& packet, int reply)> onRead;
  // Called when the link has written a whole command packet.
  std::function<void(const std::string& packet)> onPacket;
  bool muted = false;  // a dead box: nothing goes through, nothing comes back
  // A line that has failed (the device unplugged): its status, until the next open, which
  // fails with openStatus when that is set.
  int lineStatus = kSerialOk;
  int openStatus = kSerialOk;
  std::function<void()> onGone;  // called at the first read after the line failed
  bool loseOnNextWrite = false;  // the line fails as the next byte is written (it is lost)
  std::vector<uint8_t> written;
  std::vector<std::string> packets;

  int Open(long bitRate, char parity, int dataBits, int stopBits) override {
    if (openStatus != kSerialOk) return openStatus;
    lineStatus = kSerialOk;
    return inner_.Open(bitRate, parity, dataBits, stopBits);
  }
  int LineStatus() override { return lineStatus; }
  void Close() override { inner_.Close(); }
  void Write(uint8_t byte) override {
    if (loseOnNextWrite) {
      loseOnNextWrite = false;
      lineStatus = kSerialInvalidPort;
    }
    if (lineStatus != kSerialOk) return;  // a device that is gone takes nothing
    written.push_back(byte);
    if (muted) return;
    inner_.Write(byte);
    if (written.size() >= 8) {
      std::string name = SimPacketName(written.data() + written.size() - 8);
      if (!name.empty()) {
        packet_ = name;
        packets.push_back(name);
        reply_ = -1;  // the next byte read is the echo of the packet's last byte
        if (onPacket) onPacket(name);
      }
    }
  }
  int ReadByte() override {
    if (lineStatus != kSerialOk && onGone) {
      auto gone = std::move(onGone);
      onGone = nullptr;
      gone();
    }
    if (muted || lineStatus != kSerialOk) return -1;
    int b = inner_.ReadByte();
    if (b < 0) return b;
    ++reply_;
    if (onRead) b = onRead(b, packet_, reply_);
    return b;
  }
  long Waiting() override { return muted ? 0 : inner_.Waiting(); }

  SimSerialDevice& inner() { return inner_; }

 private:
  SimSerialDevice inner_;
  std::string packet_;
  int reply_ = 0;
};

// The 25 rows of the headless screen, each ending in a newline.
inline std::string ScreenText() {
  std::string screen;
  for (int row = 0; row < 25; ++row) screen += HeadlessRow(row) + "\n";
  return screen;
}

// The port settings of every link test: COM1 at 9600 8N1.
inline void UseCom1At9600() {
  ProgramSettings& s = Settings;
  s.comPort.Set("COM1:");
  s.bitRate.Set("9600");
  s.parity.Set("N");
  s.dataBits.Set("8");
  s.stopBits.Set("1");
}

// A fresh program state, the headless platform, COM1 at 9600 8N1 with the simulated pager
// behind it.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessStart();
    ResetProgramData();
    UseCom1At9600();
  }
  void TearDown() override {
    SerialAttachDevice(0, nullptr);
    HeadlessOnKey(nullptr);
    HeadlessOnWait(nullptr);
  }

  void StartPager(SimConfig config) { Attach(std::make_unique<PagerSim>(config)); }
  void StartPager(SimConfig config, const SimImage& image) {
    Attach(std::make_unique<PagerSim>(config, image));
  }
  // VANTIC_TEST_SIM_LOG=1 shows the exchanges on stderr.
  void Attach(std::unique_ptr<PagerSim> pager) {
    sim = std::move(pager);
    if (getenv("VANTIC_TEST_SIM_LOG") != nullptr) {
      sim->SetLog([](const std::string& line) { fprintf(stderr, "%s\n", line.c_str()); });
    }
    device = std::make_unique<ScriptedPagerDevice>(sim.get());
    SerialAttachDevice(0, device.get());
  }

  // Hands keys over when reply byte `reply` after packet `packet` is read; with no packet, at
  // the first answer to the probe.
  void KeysAtReply(const std::string& packet, int reply, std::vector<int> keys) {
    auto done = std::make_shared<bool>(false);
    device->onRead = [packet, reply, keys, done](int byte, const std::string& p, int r) {
      bool now = packet.empty() ? p.empty() && byte != kSimProbe : p == packet && r == reply;
      if (now && !*done) {
        *done = true;
        for (int k : keys) HeadlessPushKey(k);
      }
      return byte;
    };
  }

  // Keeps `key` waiting (the link's loops lose the keys they see) until a message box showing
  // `text` takes it; then calls handed.
  void KeyForMessage(const std::string& text, int key, std::function<void()> handed = {}) {
    auto armed = std::make_shared<bool>(true);
    HeadlessOnWait([armed, key](uint32_t) {
      if (*armed && HeadlessKeysLeft() == 0) HeadlessPushKey(key);
    });
    HeadlessOnKey([this, armed, text, handed](int) {
      const std::string screen = ScreenText();
      if (*armed && screen.find(text) != std::string::npos) {
        *armed = false;
        screens.push_back(screen);
        if (handed) handed();
      }
    });
  }

  // Remembers the screen rows each time a key is handed to the program.
  void CaptureScreenAtKeys() {
    HeadlessOnKey([this](int) { screens.push_back(ScreenText()); });
  }

  // A programmed image with a recognisable pattern (codes present, so it is not unprogrammed).
  static SimImage PatternImage(uint8_t type) {
    SimImage image{};
    for (int i = 0; i < kSimImageBytes; ++i) image[i] = static_cast<uint8_t>((i * 7 + 3) & 0xFF);
    image[kSimTypeByte] = type;
    image[kSimSecurityByte] = 0;
    return image;
  }

  std::unique_ptr<PagerSim> sim;
  std::unique_ptr<ScriptedPagerDevice> device;
  std::vector<std::string> screens;
};

inline bool ScreenHas(const std::vector<std::string>& screens, const std::string& text) {
  for (const std::string& s : screens) {
    if (s.find(text) != std::string::npos) return true;
  }
  return false;
}
