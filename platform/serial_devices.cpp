#include "platform/serial_devices.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/serial_internal.h"

namespace {

std::string ReadLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) {
    line.pop_back();
  }
  return line;
}

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Parent(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The tty's USB device: the nearest folder above its device that has a vendor number, and the
// interface folder just below it.
bool FindUsb(const std::string& device, std::string* usb) {
  std::string dir = RealPath(device);
  for (int up = 0; up < 5 && !dir.empty() && dir != "/"; ++up, dir = Parent(dir)) {
    if (Exists(dir + "/idVendor")) {
      *usb = dir;
      return true;
    }
  }
  return false;
}

// The driver of a tty's device; past the kernel's generic serial port devices (serial-base)
// to the one that drives the hardware.
std::string Driver(const std::string& device) {
  std::string dir = RealPath(device);
  for (int up = 0; up < 4 && !dir.empty() && dir != "/"; ++up, dir = Parent(dir)) {
    if (BaseName(RealPath(dir + "/subsystem")) != "serial-base") {
      return BaseName(RealPath(dir + "/driver"));
    }
  }
  return "";
}

// The stable names under by-id, by the name of the device each leads to.
std::vector<std::pair<std::string, std::string>> ById(const std::string& root) {
  std::vector<std::pair<std::string, std::string>> links;
  const std::string dir = root + "/dev/serial/by-id";
  for (const std::string& name : Names(dir)) {
    char target[PATH_MAX];
    const ssize_t n = readlink((dir + "/" + name).c_str(), target, sizeof target - 1);
    if (n <= 0) continue;
    target[n] = '\0';
    links.emplace_back(BaseName(target), "/dev/serial/by-id/" + name);
  }
  return links;
}

// Folders of lock files, in the order other serial programs look at them.
std::string LockFolder() {
  const char* own = getenv("VANTIC_LOCK_DIR");
  if (own != nullptr && own[0] != '\0') return own;
  for (const char* dir : {"/run/lock", "/var/lock"}) {
    struct stat st;
    if (stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) return dir;
  }
  return "";
}

// The UUCP lock file of a device: LCK.. and its name under /dev, '/' turned into '_'
// (LCK..ttyUSB0, LCK..pts_3).
std::string LockFile(const std::string& device) {
  const std::string folder = LockFolder();
  std::string real = RealPath(device);
  if (folder.empty() || real.empty()) return "";
  std::string name = real.rfind("/dev/", 0) == 0 ? real.substr(5) : BaseName(real);
  std::replace(name.begin(), name.end(), '/', '_');
  return folder + "/LCK.." + name;
}

// The pid a lock file names (ten ASCII digits, or the old binary int); 0 when unreadable.
int LockPid(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() == sizeof(int) && text.find('\n') == std::string::npos) {
    int pid = 0;
    memcpy(&pid, text.data(), sizeof pid);
    return pid > 0 ? pid : 0;
  }
  const long pid = strtol(text.c_str(), nullptr, 10);
  return pid > 0 && pid <= INT_MAX ? static_cast<int>(pid) : 0;
}

// A program that holds its lock: it exists and has not ended. A zombie (ended, not yet
// reaped: an orphan in a namespace whose first process reaps none) holds nothing.
bool Alive(int pid) {
  if (pid <= 0 || (kill(pid, 0) != 0 && errno != EPERM)) return false;
  const std::string stat = ReadLine("/proc/" + std::to_string(pid) + "/stat");
  const size_t end = stat.rfind(')');
  return end == std::string::npos || end + 2 >= stat.size() || stat[end + 2] != 'Z';
}

std::string ProgramName(int pid) {
  return ReadLine("/proc/" + std::to_string(pid) + "/comm");
}

}  // namespace

std::string SerialRealDevice(const std::string& device) {
  return RealPath(device);
}

std::vector<SerialDeviceInfo> SerialDevicesUnder(const std::string& root) {
  std::vector<SerialDeviceInfo> found;
  const std::string classDir = root + "/sys/class/tty";
  const auto links = ById(root);
  for (const std::string& name : Names(classDir)) {
    const std::string entry = classDir + "/" + name;
    if (!Exists(entry + "/device")) continue;  // a virtual terminal, a pseudo-terminal
    SerialDeviceInfo info;
    info.device = "/dev/" + name;
    info.driver = Driver(entry + "/device");
    std::string usb;
    info.usb = FindUsb(entry + "/device", &usb);
    if (!info.usb) {
      // An 8250 port the kernel only reserved a name for has no UART type.
      const std::string type = ReadLine(entry + "/type");
      if (name.rfind("ttyS", 0) == 0 && (type.empty() || type == "0")) continue;
    } else {
      const std::string vendorId = ReadLine(usb + "/idVendor");
      const std::string productId = ReadLine(usb + "/idProduct");
      info.usbId = vendorId + ":" + productId;
      info.vendor = ReadLine(usb + "/manufacturer");
      info.product = ReadLine(usb + "/product");
      info.serial = ReadLine(usb + "/serial");
      if (info.vendor.empty()) info.vendor = vendorId;
      if (info.product.empty()) info.product = productId;
    }
    for (const auto& link : links) {
      if (link.first == name) info.byId = link.second;
    }
    found.push_back(info);
  }
  return found;
}

std::vector<SerialDeviceInfo> SerialDevices() {
  const char* root = getenv("VANTIC_SYSFS_ROOT");
  return SerialDevicesUnder(root != nullptr ? root : "");
}

SerialFault SerialDeviceAccess(const std::string& device) {
  SerialFault fault;
  fault.device = device;
  struct stat st;
  if (stat(device.c_str(), &st) != 0) {
    fault.cause = errno == EACCES ? SerialCause::kPermission : SerialCause::kNoDevice;
    return fault;
  }
  if (access(device.c_str(), R_OK | W_OK) == 0) return fault;
  fault.cause = SerialCause::kPermission;
  const group* g = getgrgid(st.st_gid);
  fault.group = g != nullptr ? g->gr_name : std::to_string(st.st_gid);
  // A member of the group whose login began before it was added has not got it yet.
  const passwd* pw = getpwuid(getuid());
  if (g != nullptr && pw != nullptr && (st.st_mode & S_IRWXG) != 0) {
    for (char** member = g->gr_mem; *member != nullptr; ++member) {
      if (strcmp(*member, pw->pw_name) == 0) fault.groupPending = true;
    }
  }
  if ((st.st_mode & S_IRWXG) == 0) fault.group.clear();  // the group may not open it either
  return fault;
}

bool SerialDeviceHolder(const std::string& device, std::string* name, int* pid, bool anyOpener) {
  auto found = [&](int process) {
    *pid = process;
    *name = ProgramName(process);
    return true;
  };
  const std::string lock = LockFile(device);
  const int locked = lock.empty() ? 0 : LockPid(lock);
  if (locked != getpid() && Alive(locked)) return found(locked);
  // A flock() on the device node, as /proc/locks lists it: major:minor:inode.
  struct stat st;
  if (stat(device.c_str(), &st) != 0) return false;
  char node[64];
  snprintf(node, sizeof node, "%02x:%02x:%lu", major(st.st_dev), minor(st.st_dev),
           static_cast<unsigned long>(st.st_ino));
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    char kind[16], mode[16], access[16], where[64];
    int process = 0;
    if (line.find("->") != std::string::npos) continue;  // a waiter, not the holder
    const size_t colon = line.find(':');
    if (colon == std::string::npos || sscanf(line.c_str() + colon + 1, "%15s %15s %15s %d %63s",
                                             kind, mode, access, &process, where) != 5) {
      continue;
    }
    if (strcmp(kind, "FLOCK") == 0 && strcmp(where, node) == 0 && process != getpid()) {
      return found(process);
    }
  }
  if (!anyOpener) return false;
  const std::string real = RealPath(device);
  for (const std::string& entry : Names("/proc")) {
    const int process = atoi(entry.c_str());
    if (process <= 0 || process == getpid()) continue;
    const std::string fds = "/proc/" + entry + "/fd";
    for (const std::string& fd : Names(fds)) {
      char target[PATH_MAX];
      const ssize_t n = readlink((fds + "/" + fd).c_str(), target, sizeof target - 1);
      if (n <= 0) continue;
      target[n] = '\0';
      if (real == target) return found(process);
    }
  }
  return false;
}

int SerialLockDevice(const std::string& device, std::string* lockFile) {
  lockFile->clear();
  const std::string lock = LockFile(device);
  // No folder for lock files, or none this user may write to: the other locks still hold.
  if (lock.empty() || access(Parent(lock).c_str(), W_OK) != 0) return 0;
  char text[16];
  snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string temp = Parent(lock) + "/LTMP.XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return 0;
    const bool written = write(fd, text, strlen(text)) == static_cast<ssize_t>(strlen(text));
    fchmod(fd, 0644);
    close(fd);
    const bool linked = written && link(temp.c_str(), lock.c_str()) == 0;
    unlink(temp.c_str());
    if (linked) {
      *lockFile = lock;
      return 0;
    }
    if (!written) return 0;
    const int holder = LockPid(lock);
    if (Alive(holder)) return holder;
    unlink(lock.c_str());  // stale: its program is gone
  }
  return 0;
}

void SerialUnlockDevice(const std::string& lockFile) {
  if (!lockFile.empty() && LockPid(lockFile) == getpid()) unlink(lockFile.c_str());
}
