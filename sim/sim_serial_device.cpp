/*
 * Runs the simulator in step with a time-of-day clock: each open, write, read and query first
 * turns the clock into steadily growing microseconds, then passes that time to the simulator.
 */
#include "sim/sim_serial_device.h"

#include <utility>

#include "platform/clock.h"

SimSerialDevice::SimSerialDevice(PagerSim* sim, std::function<uint32_t()> clock)
    : sim_(sim), clock_(std::move(clock)) {
  // An empty std::function would throw when called, so the platform clock takes its place.
  if (!clock_) clock_ = [] { return DosTimeHundredths(); };
}

SimTime SimSerialDevice::Now() {
  uint32_t t = clock_() % kHundredthsPerDay;
  if (!started_) {
    started_ = true;
    last_ = t;
  }
  // Adding a day before subtracting keeps the unsigned difference from wrapping at midnight: from
  // 8,639,999 to 1 gives 2 hundredths, or 20,000 us. A gap of a whole day or more between two
  // calls loses its full days.
  uint32_t delta = (t + kHundredthsPerDay - last_) % kHundredthsPerDay;
  last_ = t;
  elapsed_ += static_cast<SimTime>(delta) * 10000;
  return elapsed_;
}

int SimSerialDevice::Open(long bitRate, char parity, int dataBits, int stopBits) {
  bitRate_ = bitRate;
  parity_ = parity;
  dataBits_ = dataBits;
  stopBits_ = stopBits;
  open_ = true;
  ++opens_;
  // Whatever reached the port while it was closed is lost.
  SimTime now = Now();
  while (sim_->Read(now) >= 0) {
  }
  return kSerialOk;
}

void SimSerialDevice::Close() {
  open_ = false;
  sim_->DropOutput();
}

void SimSerialDevice::Write(uint8_t byte) {
  if (open_) sim_->Receive(byte, Now());
}

int SimSerialDevice::ReadByte() {
  if (!open_) return -1;
  return sim_->Read(Now());
}

long SimSerialDevice::Waiting() {
  if (!open_) return 0;
  return sim_->Ready(Now());
}
