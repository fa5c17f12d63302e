// DOS and BIOS machine checks: the DOS version, the memory size and the serial ports installed.
#include "platform/dos.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/serial.h"

namespace {

// "622", "6.22", "3.3" (= 3.30) or "5" (= 5.00); -1 when the text is not a version.
int ParseVersion(const std::string& text) {
  // The eight-character limit keeps the arithmetic within int: the longest major before a dot,
  // 9999999, gives 999999900 once multiplied by 100.
  if (text.empty() || text.size() > 8) return -1;
  size_t dot = text.find('.');
  std::string major = text.substr(0, dot);
  std::string minor = dot == std::string::npos ? "" : text.substr(dot + 1);
  if (major.empty() || major.find_first_not_of("0123456789") != std::string::npos) return -1;
  if (minor.find_first_not_of("0123456789") != std::string::npos || minor.size() > 2) return -1;
  int m = std::atoi(major.c_str());
  // Without a dot, a number below 100 is a major version ("5" gives 500), while "622" is already
  // in the combined form.
  if (dot == std::string::npos) return m < 100 ? m * 100 : m;
  // A single minor digit counts tens, so "3.3" gives 330 while "3.03" gives 303.
  if (minor.size() == 1) minor += '0';
  return m * 100 + (minor.empty() ? 0 : std::atoi(minor.c_str()));
}

}  // namespace

int DosVersion() {
  const char* value = std::getenv("VANTIC_DOS_VERSION");
  int version = value ? ParseVersion(value) : -1;
  return version >= 0 ? version : 622;
}

int BiosMemoryKB() {
  const char* value = std::getenv("VANTIC_MEMORY_KB");
  // An empty value must be caught here, since strtol would leave end at the terminator and the
  // result would pass as 0 KB.
  if (value == nullptr || *value == 0) return 640;
  char* end = nullptr;
  long kb = std::strtol(value, &end, 10);
  if (*end != 0 || kb < 0 || kb > 1024) return 640;
  return static_cast<int>(kb);
}

int BiosSerialPortCount() {
  int count = 0;
  for (int port = 0; port < kSerialPorts; ++port) {
    // A variable set empty takes the port out.
    const char* value = std::getenv(("VANTIC_COM" + std::to_string(port + 1)).c_str());
    const std::string device = value != nullptr ? value : SerialDeviceName(port);
    struct stat st;
    if (!device.empty() && stat(device.c_str(), &st) == 0) ++count;
  }
  return count;
}
