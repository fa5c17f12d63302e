// The in-process serial device: the simulator behind the port layer, on a clock in hundredths.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/serial.h"
#include "sim/pager_sim.h"
#include "sim/sim_serial_device.h"
#include "sim_test_support.h"

namespace {

struct DeviceFixture : ::testing::Test {
  uint32_t clock = 100;
  SimConfig config;
  std::unique_ptr<PagerSim> sim;
  std::unique_ptr<SimSerialDevice> device;
  void Make() {
    sim = std::make_unique<PagerSim>(config, ProgrammedImage(config));
    device = std::make_unique<SimSerialDevice>(sim.get(), [this] { return clock; });
  }
};

TEST_F(DeviceFixture, UnpacedBytesAreReadableAtOnce) {
  Make();
  ASSERT_EQ(device->Open(9600, 'N', 8, 1), 0);
  EXPECT_EQ(device->openBitRate(), 9600);
  device->Write(0xAA);
  EXPECT_EQ(device->Waiting(), 2);
  EXPECT_EQ(device->ReadByte(), 0xAA);
  EXPECT_EQ(device->ReadByte(), 0x21);
  EXPECT_EQ(device->ReadByte(), -1);
}

TEST_F(DeviceFixture, PacedBytesFollowTheClock) {
  config.bitRate = 1200;  // 8.333 ms a byte
  Make();
  device->Open(1200, 'N', 8, 1);
  device->Write(0xAA);
  EXPECT_EQ(device->ReadByte(), -1);
  clock += 1;  // 10 ms: the probe is at the box, its echo on the way
  EXPECT_EQ(device->Waiting(), 0);
  clock += 1;  // 20 ms: echo in (16.7 ms)
  EXPECT_EQ(device->ReadByte(), 0xAA);
  EXPECT_EQ(device->ReadByte(), -1);
  clock += 1;  // 30 ms: answer in (25 ms)
  EXPECT_EQ(device->ReadByte(), 0x21);
}

TEST_F(DeviceFixture, MidnightWrapKeepsTimeGoingForward) {
  config.bitRate = 1200;
  clock = kHundredthsPerDay - 1;
  Make();
  device->Open(1200, 'N', 8, 1);
  device->Write(0xAA);
  clock = 2;  // three hundredths later, past midnight
  EXPECT_EQ(device->Waiting(), 2);
}

TEST_F(DeviceFixture, ClosedPortLosesWhatArrives) {
  config.bitRate = 1200;
  Make();
  device->Open(1200, 'N', 8, 1);
  device->Write(0xAA);
  device->Close();
  EXPECT_EQ(device->ReadByte(), -1);
  device->Write(0xAA);  // ignored while closed
  clock += 10;
  device->Open(1200, 'N', 8, 1);
  EXPECT_EQ(device->Waiting(), 0);
  EXPECT_EQ(device->opens(), 2);
}

TEST_F(DeviceFixture, WorksBehindThePortLayer) {
  Make();
  SerialAttachDevice(2, device.get());
  SerialPort* port = SerialOpenPort(2, 19200, 'e', 8, 1);
  ASSERT_EQ(port->status, 0);
  SerialWriteByte(port, 0xAA);
  EXPECT_EQ(SerialReceiveCount(port), 2);
  EXPECT_EQ(SerialReadByte(port), 0xAA);
  EXPECT_EQ(SerialReadByte(port), 0x21);
  EXPECT_EQ(device->openParity(), 'e');
  SerialClosePort(port);
  SerialAttachDevice(2, nullptr);
  EXPECT_FALSE(device->isOpen());
}

}  // namespace
