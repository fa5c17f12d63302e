// The serial devices of the machine, found as the kernel lists them (/sys/class/tty), and what
// stands between this user and each one: its permissions, and another program holding it.
#pragma once
#include <string>
#include <vector>

#include "platform/serial.h"

struct SerialDeviceInfo {
  std::string device;   // /dev/ttyUSB0
  std::string byId;     // its stable name under /dev/serial/by-id, "" when it has none
  bool usb = false;     // a USB adapter (else a UART of the machine)
  std::string driver;   // the kernel driver (ftdi_sio, cdc_acm, serial8250...), "" unknown
  std::string vendor;   // USB: the maker's name, else the vendor number
  std::string product;  // USB: the product's name, else the product number
  std::string usbId;    // USB: vendor:product in hexadecimal
  std::string serial;   // USB: the adapter's serial number, "" when it has none
};

// Every serial device of the machine, in the order of their names: real UARTs (the phantom
// 8250 ports that only reserve a name are left out) and USB adapters with their names and
// by-id links. The sysfs and /dev trees are read under VANTIC_SYSFS_ROOT when it is set (a
// folder holding sys/class/tty and dev/serial/by-id), else under /.
std::vector<SerialDeviceInfo> SerialDevices();
std::vector<SerialDeviceInfo> SerialDevicesUnder(const std::string& root);

// Whether this user may open the device for reading and writing: a fault of cause kNone, or
// kNoDevice, or kPermission with the device's group.
SerialFault SerialDeviceAccess(const std::string& device);
// The program that holds the device, other than this one: the live process of its UUCP lock
// file, or the one that has flock()ed it; with anyOpener, else any process that has it open
// (of those this user may look at). False when none is found.
bool SerialDeviceHolder(const std::string& device, std::string* name, int* pid,
                        bool anyOpener = false);
// The device a name leads to, links followed ("" when it does not exist).
std::string SerialRealDevice(const std::string& device);
