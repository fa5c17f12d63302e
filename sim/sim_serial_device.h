// An in-process serial device with the simulated box and pager behind it, driven by the
// platform clock, so that link tests run inside the test program and fast. A byte the PC writes
// goes to the simulator at the current clock time; a byte of the simulator is readable once the
// clock has reached its due time (at once without pacing).
#pragma once
#include <cstdint>
#include <functional>

#include "platform/serial.h"
#include "sim/pager_sim.h"

class SimSerialDevice : public SerialDevice {
 public:
  // clock: hundredths of a second since midnight; empty: DosTimeHundredths (the headless clock
  // in headless tests). The midnight wrap is folded away.
  explicit SimSerialDevice(PagerSim* sim, std::function<uint32_t()> clock = {});

  int Open(long bitRate, char parity, int dataBits, int stopBits) override;
  void Close() override;
  void Write(uint8_t byte) override;
  int ReadByte() override;
  long Waiting() override;

  bool isOpen() const { return open_; }
  long openBitRate() const { return bitRate_; }
  char openParity() const { return parity_; }
  int openDataBits() const { return dataBits_; }
  int openStopBits() const { return stopBits_; }
  int opens() const { return opens_; }
  // The simulator time now, in microseconds.
  SimTime Now();

 private:
  PagerSim* sim_;
  std::function<uint32_t()> clock_;
  bool started_ = false;
  uint32_t last_ = 0;
  SimTime elapsed_ = 0;  // microseconds since the first look at the clock
  bool open_ = false;
  long bitRate_ = 0;
  char parity_ = 0;
  int dataBits_ = 0;
  int stopBits_ = 0;
  int opens_ = 0;
};
