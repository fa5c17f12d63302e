// Finding the serial devices in a tree shaped like the kernel's, and the lock files that make a
// port ours while it is open.
#include "platform/serial_devices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/serial_internal.h"
#include "tests/host_files.h"
#include "tests/test_temp.h"

namespace {

void Folder(const std::string& path) {
  ASSERT_EQ(std::system(("mkdir -p '" + path + "'").c_str()), 0);
}

void Link(const std::string& target, const std::string& path) {
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
}

// sys/devices holds the devices; sys/class/tty links to their tty folders, each with a
// "device" link to the device, as the kernel lays them out; dev/serial/by-id links to /dev.
class SerialDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = MakeTestDirectory("vantic-sysfs");
    ASSERT_FALSE(root.empty());
    Folder(root + "/sys/class/tty");
    Folder(root + "/sys/bus/pnp/drivers/serial");
    Folder(root + "/sys/bus/usb-serial/drivers/ftdi_sio");
    Folder(root + "/sys/bus/usb/drivers/cdc_acm");
    Folder(root + "/dev/serial/by-id");
    // A UART of the machine and a phantom one the 8250 driver only named.
    Uart("pnp0/00:04", "ttyS0", "4");
    Uart("platform/serial8250", "ttyS1", "0");
    // An FTDI adapter (usb-serial: the tty's device is a port below the interface) and a
    // modem-class one (the tty's device is the interface itself).
    const std::string ftdi = root + "/sys/devices/pci0000:00/usb1/1-2";
    UsbDevice(ftdi, "0403", "6001", "FTDI", "FT232R USB UART", "A10K3XYZ");
    Folder(ftdi + "/1-2:1.0/ttyUSB0/tty/ttyUSB0");
    Link("../../../../../../bus/usb-serial/drivers/ftdi_sio", ftdi + "/1-2:1.0/ttyUSB0/driver");
    Link("../../../ttyUSB0", ftdi + "/1-2:1.0/ttyUSB0/tty/ttyUSB0/device");
    Link("../../devices/pci0000:00/usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0",
         root + "/sys/class/tty/ttyUSB0");
    const std::string acm = root + "/sys/devices/pci0000:00/usb1/1-3";
    UsbDevice(acm, "2341", "0043", "", "", "");
    Folder(acm + "/1-3:1.0/tty/ttyACM0");
    Link("../../../../../bus/usb/drivers/cdc_acm", acm + "/1-3:1.0/driver");
    Link("../../../1-3:1.0", acm + "/1-3:1.0/tty/ttyACM0/device");
    Link("../../devices/pci0000:00/usb1/1-3/1-3:1.0/tty/ttyACM0", root + "/sys/class/tty/ttyACM0");
    Link("../../ttyUSB0", root + "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3XYZ-if00-port0");
    Link("../../ttyACM0", root + "/dev/serial/by-id/usb-2341_0043-if00");
    // Virtual terminals have no device.
    Folder(root + "/sys/devices/virtual/tty/tty1");
    Link("../../devices/virtual/tty/tty1", root + "/sys/class/tty/tty1");
  }
  void TearDown() override {
    unsetenv("VANTIC_LOCK_DIR");
    ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
  }
  void Uart(const std::string& parent, const std::string& name, const std::string& type) {
    const std::string device = root + "/sys/devices/" + parent;
    Folder(device + "/tty/" + name);
    WriteHostFile(device + "/tty/" + name + "/type", type + "\n");
    if (!Exists(device + "/driver"))
      Link(Up(parent) + "../bus/pnp/drivers/serial", device + "/driver");
    Link("../../../" + BaseOf(parent), device + "/tty/" + name + "/device");
    Link("../../devices/" + parent + "/tty/" + name, root + "/sys/class/tty/" + name);
  }
  static std::string Up(const std::string& parent) {
    std::string up = "../";
    for (char ch : parent) up += ch == '/' ? "../" : "";
    return up;
  }
  static std::string BaseOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
  static bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
  }
  void UsbDevice(const std::string& dir, const char* vendor, const char* product, const char* maker,
                 const char* name, const char* serial) {
    Folder(dir);
    WriteHostFile(dir + "/idVendor", std::string(vendor) + "\n");
    WriteHostFile(dir + "/idProduct", std::string(product) + "\n");
    if (*maker != '\0') WriteHostFile(dir + "/manufacturer", std::string(maker) + "\n");
    if (*name != '\0') WriteHostFile(dir + "/product", std::string(name) + "\n");
    if (*serial != '\0') WriteHostFile(dir + "/serial", std::string(serial) + "\n");
  }
  std::string root;
};

TEST_F(SerialDevicesTest, RealUartsAndUsbAdaptersWithTheirNames) {
  const std::vector<SerialDeviceInfo> found = SerialDevicesUnder(root);
  ASSERT_EQ(found.size(), 3u);  // no phantom ttyS1, no virtual terminal
  const struct {
    const char* device;
    bool usb;
    const char* driver;
    const char* vendor;
    const char* product;
    const char* usbId;
    const char* serial;
    const char* byId;
  } expected[] = {
      {"/dev/ttyACM0", true, "cdc_acm", "2341", "0043", "2341:0043", "",
       "/dev/serial/by-id/usb-2341_0043-if00"},
      {"/dev/ttyS0", false, "serial", "", "", "", "", ""},
      {"/dev/ttyUSB0", true, "ftdi_sio", "FTDI", "FT232R USB UART", "0403:6001", "A10K3XYZ",
       "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3XYZ-if00-port0"},
  };
  for (size_t i = 0; i < found.size(); ++i) {
    const SerialDeviceInfo& f = found[i];
    const auto& e = expected[i];
    EXPECT_EQ(f.device, e.device);
    EXPECT_EQ(f.usb, e.usb) << f.device;
    EXPECT_EQ(f.driver, e.driver) << f.device;
    EXPECT_EQ(f.vendor, e.vendor) << f.device;
    EXPECT_EQ(f.product, e.product) << f.device;
    EXPECT_EQ(f.usbId, e.usbId) << f.device;
    EXPECT_EQ(f.serial, e.serial) << f.device;
    EXPECT_EQ(f.byId, e.byId) << f.device;
  }
}

// The lock file of a device: taken with this program's pid in ten ASCII digits, refused while a
// live program holds it, taken over when its program is gone, and removed only by its owner.
TEST_F(SerialDevicesTest, LockFilesOfOtherProgramsAreHonouredAndStaleOnesTakenOver) {
  const std::string locks = root + "/lock";
  Folder(locks);
  setenv("VANTIC_LOCK_DIR", locks.c_str(), 1);
  const std::string lock = locks + "/LCK..null";
  std::string taken;
  ASSERT_EQ(SerialLockDevice("/dev/null", &taken), 0);
  EXPECT_EQ(taken, lock);
  char own[16];
  snprintf(own, sizeof own, "%10d\n", static_cast<int>(getpid()));
  EXPECT_EQ(ReadHostFile(lock), own);
  SerialUnlockDevice(taken);
  EXPECT_FALSE(Exists(lock));

  // A live program's lock (here the test's parent, which is alive and not this process).
  const std::string live = std::to_string(getppid());
  WriteHostFile(lock, std::string(10 - live.size(), ' ') + live + "\n");
  EXPECT_EQ(SerialLockDevice("/dev/null", &taken), getppid());
  std::string name;
  int pid = 0;
  EXPECT_TRUE(SerialDeviceHolder("/dev/null", &name, &pid));
  EXPECT_EQ(pid, getppid());
  SerialUnlockDevice(lock);  // not ours: it stays
  EXPECT_TRUE(Exists(lock));

  // A lock left by a program that is gone.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  WriteHostFile(lock, "  " + std::to_string(child) + "\n");
  ASSERT_EQ(SerialLockDevice("/dev/null", &taken), 0);
  EXPECT_EQ(ReadHostFile(lock), own);
  EXPECT_FALSE(SerialDeviceHolder("/dev/null", &name, &pid));
  SerialUnlockDevice(taken);
  EXPECT_EQ(Entries(locks), std::set<std::string>{});

  // ... and one left by a program that ended and was never reaped: a zombie holds nothing.
  const pid_t zombie = fork();
  if (zombie == 0) _exit(0);
  for (int i = 0;
       i < 200 &&
       ReadHostFile("/proc/" + std::to_string(zombie) + "/stat").find(") Z") == std::string::npos;
       ++i) {
    usleep(5000);
  }
  WriteHostFile(lock, "  " + std::to_string(zombie) + "\n");
  ASSERT_EQ(SerialLockDevice("/dev/null", &taken), 0);
  EXPECT_EQ(ReadHostFile(lock), own);
  SerialUnlockDevice(taken);
  waitpid(zombie, nullptr, 0);
}

}  // namespace
