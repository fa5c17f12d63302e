/*
 * Opens, reads, writes and closes a small fixed set of serial ports. SerialOpenPort checks the
 * settings, takes the attached device or makes a TtySerialDevice, and hands back a port whose
 * status decides whether reads and writes do anything. Written bytes pass through a transmit queue
 * to the descriptor, received ones through a receive queue and, after a peek, through heldByte.
 * Tables indexed by port keep the attached device, the last fault and whether the port is open. A
 * line failure stays with the device until LineWorks copies it into the port's status; the port
 * must then be closed and opened again.
 */
#include "platform/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>

#include "platform/backend.h"
#include "platform/host_settings.h"
#include "platform/serial_devices.h"
#include "platform/serial_internal.h"

namespace {

struct RateEntry {
  long rate;
  speed_t speed;
};

// The standard bit rates a port can be set to.
constexpr RateEntry kRates[] = {
    {50, B50},       {75, B75},         {110, B110},   {134, B134},     {150, B150},
    {200, B200},     {300, B300},       {600, B600},   {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600}, {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200},
};

bool FindRate(long rate, speed_t* speed) {
  for (const RateEntry& e : kRates) {
    if (e.rate == rate) {
      *speed = e.speed;
      return true;
    }
  }
  return false;
}

// A tty device: a serial port, a USB adapter or a pseudo-terminal, in raw mode and without
// blocking. Received bytes are pulled into a local queue; bytes to send wait in a local queue
// that every call pushes on as far as the line takes them.
class TtySerialDevice : public SerialDevice {
 public:
  explicit TtySerialDevice(std::string path) : path_(std::move(path)) {}
  ~TtySerialDevice() override { Close(); }

  // Takes the device step by step and undoes the steps on failure: past the open itself, each
  // error leaves through Fail or Busy, which put back the saved settings, if there are any, and
  // release the descriptor and the locks. The settings are touched only once the locks are held.
  int Open(long bitRate, char parity, int dataBits, int stopBits) override {
    fault_ = SerialFault{};
    fault_.device = path_;
    // O_NONBLOCK keeps the open from waiting for a carrier and makes later reads and writes return
    // at once; O_NOCTTY keeps the line from becoming the program's controlling terminal.
    fd_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return OpenFailed(errno);
    if (!isatty(fd_)) return Fail(kSerialNoUart, SerialCause::kNotSerial);
    const int locker = SerialLockDevice(path_, &lockFile_);
    if (locker != 0) return Busy(locker);
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) return Busy(0);
    // Nobody else opens the tty now (root excepted, whom the locks above stop).
    if (ioctl(fd_, TIOCEXCL) == 0) exclusive_ = true;
    if (tcgetattr(fd_, &saved_) != 0) return Fail(kSerialNoUart, SerialCause::kNotSerial);
    haveSaved_ = true;

    termios t = saved_;
    if (!SerialLineTermios(&t, bitRate, parity, dataBits, stopBits)) {
      return Fail(kSerialBadBitRate, SerialCause::kLineSettings);
    }
    if (tcsetattr(fd_, TCSANOW, &t) != 0) return Fail(kSerialNotSetUp, SerialCause::kLineSettings);

    // DTR and RTS up; a pseudo-terminal has no modem lines and refuses the request.
    int lines = 0;
    if (ioctl(fd_, TIOCMGET, &lines) == 0) {
      lines |= TIOCM_DTR | TIOCM_RTS;
      if (ioctl(fd_, TIOCMSET, &lines) != 0 && errno != ENOTTY && errno != EINVAL) {
        return Fail(kSerialNotSetUp, SerialCause::kLineSettings);
      }
    }
    // Bytes that came in or were queued under the old settings do not belong to this session, so
    // both directions are emptied.
    tcflush(fd_, TCIOFLUSH);
    return kSerialOk;
  }

  // Why the last open failed.
  const SerialFault& Fault() const { return fault_; }

  void Close() override {
    // Reset even when no descriptor is left: Lose has then let it go already, and the device must
    // be able to start afresh at the next Open.
    lost_ = kSerialOk;
    if (fd_ < 0) return;
    // Give the queued bytes a moment to go out.
    for (int tries = 0; tries < 100 && !tx_.empty(); ++tries) {
      // Up to 100 polls of 10 ms, about a second in all; Flush empties tx_ when the line fails,
      // which ends the loop too.
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 10) < 0 && errno != EINTR) break;
      Flush();
    }
    // Skipped when the line was lost during the flush: Release has then cleared haveSaved_ along
    // with fd_.
    if (haveSaved_) tcsetattr(fd_, TCSANOW, &saved_);
    Release();
    tx_.clear();
    rx_.clear();
  }

  void Write(uint8_t byte) override {
    if (fd_ < 0) return;
    if (static_cast<long>(tx_.size()) >= kSerialQueueBytes) {
      // The transmit queue is full: wait a little for the line to take some of it.
      for (int tries = 0; tries < 50 && static_cast<long>(tx_.size()) >= kSerialQueueBytes;
           ++tries) {
        // At most 50 polls of 10 ms, about half a second; after that the byte is queued even past
        // the limit.
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, 10) < 0 && errno != EINTR) break;
        Flush();
      }
    }
    tx_.push_back(byte);
    Flush();
  }

  int ReadByte() override {
    Pull();
    if (rx_.empty()) return -1;
    int b = rx_.front();
    rx_.pop_front();
    return b;
  }

  long Waiting() override {
    Pull();
    long n = static_cast<long>(rx_.size());
    int more = 0;
    if (fd_ >= 0) {
      if (ioctl(fd_, FIONREAD, &more) != 0) {
        Lose(errno);
      } else if (more > 0) {
        n += more;
      }
    }
    return n;
  }

  // A hung-up line is readable at once and for ever, without a byte to read: poll() tells it
  // apart by its hang-up and error bits.
  int LineStatus() override {
    if (lost_ == kSerialOk && fd_ >= 0) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        Lose(ENXIO);
      }
    }
    return lost_;
  }

  int Fd() const { return fd_; }

 private:
  // The line has failed (err says how): the device is let go at once, so that a USB adapter
  // plugged in again gets its name back, and the failure stays until the port is closed.
  void Lose(int err) {
    // The first failure stands; later ones, and calls with no descriptor, change nothing.
    if (lost_ != kSerialOk || fd_ < 0) return;
    bool gone = err == ENXIO || err == ENODEV || err == ENOENT || err == EBADF;
    if (!gone) {  // a hung-up device answers everything with an I/O error
      pollfd p{fd_, POLLIN, 0};
      gone = ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP) != 0;
    }
    lost_ = gone ? kSerialInvalidPort : kSerialGeneralError;
    Release();
    tx_.clear();
    rx_.clear();
  }

  int Fail(int status, SerialCause cause) {
    // Must come before Release, which closes the descriptor and forgets that settings were saved.
    if (haveSaved_) tcsetattr(fd_, TCSANOW, &saved_);
    Release();
    if (fault_.cause == SerialCause::kNone) fault_.cause = cause;
    return status;
  }

  // Another program has the device: the one that holds its lock file, else whichever has it open.
  int Busy(int pid) {
    fault_.cause = SerialCause::kBusy;
    // Two ports mapped to one device can meet here: the pid that comes back is then this program's
    // own.
    if (pid == getpid()) {
      fault_.holder = "this program";
      fault_.holderPid = pid;
    } else if (!SerialDeviceHolder(path_, &fault_.holder, &fault_.holderPid, true)) {
      fault_.holderPid = pid;
    }
    return Fail(kSerialPortInUse, SerialCause::kBusy);
  }

  int OpenFailed(int err) {
    fd_ = -1;
    switch (err) {
      case ENOENT:
      case ENOTDIR:
      case ENODEV:
      case ENXIO:
        fault_.cause = SerialCause::kNoDevice;
        return kSerialInvalidPort;
      case EIO:  // a port name the kernel keeps with no UART behind it
        fault_.cause = SerialCause::kNoDevice;
        fault_.noUart = true;
        return kSerialNoUart;
      case EACCES:
      case EPERM:
        fault_ = SerialDeviceAccess(path_);
        fault_.cause = SerialCause::kPermission;
        return kSerialGeneralError;
      case EBUSY:
        Busy(0);
        return kSerialPortInUse;
      case ENOMEM:
        fault_.cause = SerialCause::kOther;
        fault_.detail = strerror(err);
        return kSerialNoMemory;
      default:
        fault_.cause = SerialCause::kOther;
        fault_.detail = strerror(err);
        return kSerialGeneralError;
    }
  }

  // Lets the device go: its exclusive use, its locks and its descriptor.
  void Release() {
    // Exclusive use is a state of the terminal, so it is lifted while the descriptor is still
    // open; the lock file goes last, once the device is closed.
    if (fd_ >= 0) {
      if (exclusive_) ioctl(fd_, TIOCNXCL);
      ::close(fd_);
    }
    exclusive_ = false;
    fd_ = -1;
    haveSaved_ = false;
    SerialUnlockDevice(lockFile_);
    lockFile_.clear();
  }

  // Pushes queued bytes to the line as far as it takes them.
  void Flush() {
    while (fd_ >= 0 && !tx_.empty()) {
      uint8_t chunk[256];
      size_t n = 0;
      // A deque is not one block of memory, so the bytes are copied out first: 600 queued go as
      // 256, 256 and 88.
      while (n < sizeof chunk && n < tx_.size()) {
        chunk[n] = tx_[n];
        ++n;
      }
      ssize_t w = ::write(fd_, chunk, n);
      if (w < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;
        Lose(errno);  // a hung-up or vanished device: nothing will take them
        return;
      }
      // Only what was taken leaves the queue: 100 of 256 accepted keeps the other 156 at the front
      // for the next call, and a short write ends the loop because the line takes no more for now.
      tx_.erase(tx_.begin(), tx_.begin() + w);
      if (static_cast<size_t>(w) < n) return;
    }
  }

  // Moves received bytes from the line into the local queue.
  void Pull() {
    // Reading also pushes out pending bytes, so a caller that only polls for an answer still gets
    // its request sent.
    Flush();
    // The limit is tested before each read of up to 256, so the queue can reach 1049 + 256 = 1305
    // bytes; the rest waits in the kernel.
    while (fd_ >= 0 && static_cast<long>(rx_.size()) < kSerialQueueBytes) {
      uint8_t chunk[256];
      ssize_t r = ::read(fd_, chunk, sizeof chunk);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) Lose(errno);
      // 0 is not taken as a failure: with VMIN and VTIME at 0 an idle line may read so, and a
      // hung-up one does too, which LineStatus tells apart by poll().
      if (r <= 0) return;
      rx_.insert(rx_.end(), chunk, chunk + r);
    }
  }

  std::string path_;
  int fd_ = -1;
  termios saved_{};
  bool haveSaved_ = false;
  std::deque<uint8_t> tx_;
  std::deque<uint8_t> rx_;
  int lost_ = kSerialOk;  // the status of a line that failed
  bool exclusive_ = false;
  std::string lockFile_;  // the UUCP lock file taken, "" when none
  SerialFault fault_;
};

SerialDevice* g_attached[kSerialPorts] = {};
SerialFault g_fault[kSerialPorts];
// Set by a good open and cleared by SerialClosePort or SerialAttachDevice; it turns away a second
// open of the same port before the device is touched.
bool g_open[kSerialPorts] = {};
SerialPort g_outOfMemory;  // handed out when no port object can be had; never freed

bool ValidParity(char parity) {
  switch (std::toupper(static_cast<unsigned char>(parity))) {
    case 'N':
    case 'O':
    case 'E':
    case 'M':
    case 'S':
      return true;
    default:
      return false;
  }
}

// The first setting that the port cannot take, as its status; 0 when all are good.
int16_t CheckSettings(int portIndex, long bitRate, char parity, int dataBits, int stopBits) {
  speed_t speed;
  // Must stay first: SerialOpenPort returns at once on kSerialInvalidPort, and any other status
  // lets it index g_fault with portIndex.
  if (portIndex < 0 || portIndex >= kSerialPorts) return kSerialInvalidPort;
  if (!FindRate(bitRate, &speed)) return kSerialBadBitRate;
  if (!ValidParity(parity)) return kSerialBadParity;
  if (dataBits < 5 || dataBits > 8) return kSerialBadDataBits;
  if (stopBits != 1 && stopBits != 2) return kSerialBadStopBits;
  return kSerialOk;
}

bool Usable(const SerialPort* port) {
  return port != nullptr && port->status == kSerialOk && port->device != nullptr;
}

// True while the port's line works; a failure of the line becomes the port's status.
bool LineWorks(SerialPort* port) {
  if (!Usable(port)) return false;
  const int status = port->device->LineStatus();
  if (status == kSerialOk) return true;
  port->status = static_cast<int16_t>(status < 0 ? status : kSerialGeneralError);
  port->heldByte = -1;
  SerialNoteFault(port->portIndex, SerialCause::kHungUp);
  return false;
}

}  // namespace

bool SerialLineTermios(termios* t, long bitRate, char parity, int dataBits, int stopBits) {
  speed_t speed;
  if (!FindRate(bitRate, &speed) || dataBits < 5 || dataBits > 8) return false;
  cfmakeraw(t);
  t->c_cflag |= CLOCAL | CREAD;
  // cfmakeraw leaves the stop bits and hardware flow control as the last user of the line had
  // them, so every field is cleared before the wanted bits are set.
  t->c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  // The check at the top keeps the index in 0..3: 7 data bits take kSizes[2], CS7.
  t->c_cflag |= kSizes[dataBits - 5];
  if (stopBits == 2) t->c_cflag |= CSTOPB;
  switch (std::toupper(static_cast<unsigned char>(parity))) {
    case 'O':
      t->c_cflag |= PARENB | PARODD;
      break;
    case 'E':
      t->c_cflag |= PARENB;
      break;
    case 'M':
      // With CMSPAR the parity bit is fixed instead of computed: PARODD makes it 1 (mark), its
      // absence 0 (space).
      t->c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case 'S':
      t->c_cflag |= PARENB | CMSPAR;
      break;
    default:
      break;
  }
  t->c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
  // With both at 0 a read returns at once with what is there.
  t->c_cc[VMIN] = 0;
  t->c_cc[VTIME] = 0;
  return cfsetispeed(t, speed) == 0 && cfsetospeed(t, speed) == 0;
}

void SerialAttachDevice(int portIndex, SerialDevice* device) {
  if (portIndex < 0 || portIndex >= kSerialPorts) return;
  g_attached[portIndex] = device;
  g_open[portIndex] = false;  // a port left open on the old device is gone with it
}

std::string SerialDeviceName(int portIndex) {
  const std::string com = "COM" + std::to_string(portIndex + 1);
  const char* value = std::getenv(("VANTIC_" + com).c_str());
  if (value != nullptr && *value != '\0') return value;
  std::string mapped;
  if (FindHostSetting(com, &mapped)) return mapped;
  return "/dev/ttyS" + std::to_string(portIndex);
}

std::string SerialDeviceNameSource(int portIndex) {
  const std::string com = "COM" + std::to_string(portIndex + 1);
  const char* value = std::getenv(("VANTIC_" + com).c_str());
  if (value != nullptr && *value != '\0') return "VANTIC_" + com;
  std::string mapped, source;
  if (!FindHostSetting(com, &mapped)) return "";
  // Each file is asked alone; when several hold the key, the last in the list is named.
  for (const std::string& file : HostSettingsFiles()) {
    if (FindHostSettingIn({file}, com, &mapped)) source = file;
  }
  return source;
}

// Works through the environment, which SerialDeviceName reads first, so it counts from the next
// open; a port already open keeps its device.
void SerialNameDevice(int portIndex, const std::string& path) {
  const std::string var = "VANTIC_COM" + std::to_string(portIndex + 1);
  setenv(var.c_str(), path.c_str(), 1);
}

SerialPort* SerialOpenPort(int portIndex, long bitRate, char parity, int dataBits, int stopBits) {
  SerialPort* port = new (std::nothrow) SerialPort;
  if (port == nullptr) {
    // One shared object, so that a caller gets a port to ask for its status even now;
    // SerialClosePort knows it and does not free it.
    g_outOfMemory.status = kSerialNoMemory;
    return &g_outOfMemory;
  }
  port->portIndex = portIndex;
  port->status = CheckSettings(portIndex, bitRate, parity, dataBits, stopBits);
  if (port->status == kSerialInvalidPort) return port;
  SerialFault& fault = g_fault[portIndex];
  fault = SerialFault{};
  fault.device = SerialDeviceName(portIndex);
  if (port->status != kSerialOk) {
    fault.cause = SerialCause::kLineSettings;
    return port;
  }
  if (g_open[portIndex]) {
    fault.cause = SerialCause::kBusy;
    fault.holder = "this program";
    fault.holderPid = getpid();
    port->status = kSerialPortInUse;
    return port;
  }
  SerialDevice* device = g_attached[portIndex];
  // Stays nullptr for an attached device, so further down it tells whether this function must
  // delete the device and whether the port owns it.
  TtySerialDevice* tty = nullptr;
  if (device == nullptr) {
    device = tty = new (std::nothrow) TtySerialDevice(fault.device);
    if (device == nullptr) {
      port->status = kSerialNoMemory;
      fault.cause = SerialCause::kOther;
      fault.detail = strerror(ENOMEM);
      return port;
    }
  }
  int status = device->Open(bitRate, parity, dataBits, stopBits);
  if (status != kSerialOk) {
    if (tty != nullptr) {
      // Copied before the delete, as Fault() refers into the device.
      fault = tty->Fault();
      delete tty;
    } else {
      fault.cause = SerialCause::kOther;
      fault.detail = "the device refused to open";
    }
    port->status = static_cast<int16_t>(status < 0 ? status : kSerialGeneralError);
    return port;
  }
  port->device = device;
  port->ownsDevice = tty != nullptr;
  port->bitRate = bitRate;
  g_open[portIndex] = true;
  return port;
}

SerialFault SerialLastFault(int portIndex) {
  if (portIndex < 0 || portIndex >= kSerialPorts) return SerialFault{};
  return g_fault[portIndex];
}

// Replaces the port's last fault, except that a hang-up stays until SerialOpenPort starts the slot
// afresh: a kNoAnswer noted after the adapter was pulled out changes nothing.
void SerialNoteFault(int portIndex, SerialCause cause) {
  if (portIndex < 0 || portIndex >= kSerialPorts) return;
  SerialFault& fault = g_fault[portIndex];
  if (fault.cause == SerialCause::kHungUp) return;  // the line's own failure says more
  fault = SerialFault{};
  fault.cause = cause;
  fault.device = SerialDeviceName(portIndex);
}

std::string SerialFaultText(const SerialFault& f) {
  const std::string& d = f.device;
  switch (f.cause) {
    case SerialCause::kNone:
      return "";
    case SerialCause::kNoDevice:
      if (f.noUart) {
        return d +
               ": no serial port answers behind this name: choose the port the box is on "
               "(vantic-archive ports lists them)";
      }
      return d +
             ": no such device: plug the box's adapter in, or name its port with "
             "vantic-archive ports --assign COMn DEVICE";
    case SerialCause::kPermission:
      if (f.group.empty()) {
        return d + ": permission denied: ask the administrator for access to the device";
      }
      if (f.groupPending) {
        return d + ": permission denied: the device belongs to group " + f.group +
               ", which you joined after this login began: log in again";
      }
      return d + ": permission denied: the device belongs to group " + f.group +
             ": sudo adduser $USER " + f.group + ", then log in again";
    case SerialCause::kBusy: {
      std::string who = "another program";
      // The exact text that Busy and SerialOpenPort store for this program; a change there must be
      // made here too.
      if (f.holder == "this program") {
        who = "another port of this program";
      } else if (!f.holder.empty() || f.holderPid != 0) {
        who = (f.holder.empty() ? std::string("a program") : f.holder) +
              (f.holderPid != 0 ? " (pid " + std::to_string(f.holderPid) + ")" : "");
      }
      return d + ": busy: " + who + " has it open: end that program, or choose another port";
    }
    case SerialCause::kNotSerial:
      return d +
             ": not a serial device: choose the port the box is on "
             "(vantic-archive ports lists them)";
    case SerialCause::kLineSettings:
      return d +
             ": the port does not take these line settings: set the bit rate, parity, data "
             "and stop bits again";
    case SerialCause::kHungUp:
      return d +
             ": the line hung up (the adapter pulled out, or the box switched off): "
             "connect it again and retry";
    case SerialCause::kNoEcho:
      return d +
             ": no echo: no interface box answers on this port, or it runs at another bit "
             "rate: check the cable, the box's power and the bit rate";
    case SerialCause::kNoAnswer:
      return d +
             ": the box echoes, the pager does not answer: seat the pager in the box and "
             "switch it on";
    case SerialCause::kOther:
      return d + ": " + f.detail;
  }
  return "";
}

void (*SerialTraceHook)(bool sent, uint8_t byte) = nullptr;

namespace {

// A byte from the device, seen by the trace.
int TakeFromDevice(SerialPort* port) {
  const int b = port->device->ReadByte();
  if (b < 0) return -1;
  // Each byte is traced as it leaves the device, so one that was peeked is not traced again when
  // SerialReadByte hands it out.
  if (SerialTraceHook != nullptr) SerialTraceHook(false, static_cast<uint8_t>(b));
  return b & 0xFF;
}

}  // namespace

int SerialReadByte(SerialPort* port) {
  if (!Usable(port)) return -1;
  if (port->heldByte >= 0) {
    int b = port->heldByte;
    port->heldByte = -1;
    return b;
  }
  return TakeFromDevice(port);
}

int SerialPeekByte(SerialPort* port) {
  if (!Usable(port)) return -1;
  // An empty queue stores -1 again, which means nothing is held, so the next peek asks the device
  // anew.
  if (port->heldByte < 0) port->heldByte = TakeFromDevice(port);
  return port->heldByte;
}

void SerialWriteByte(SerialPort* port, uint8_t byte) {
  if (!Usable(port)) return;
  if (SerialTraceHook != nullptr) SerialTraceHook(true, byte);
  port->device->Write(byte);
}

long SerialReceiveCount(SerialPort* port) {
  if (!Usable(port)) return 0;
  // Asked before LineWorks because counting can itself discover a failure; the check after it then
  // turns the count into 0. A peeked byte has already left the device, so it is added here.
  const long waiting = port->device->Waiting() + (port->heldByte >= 0 ? 1 : 0);
  return LineWorks(port) ? waiting : 0;
}

int SerialReadBlock(SerialPort* port, uint8_t* buffer, long maximum) {
  if (port == nullptr) return kSerialInvalidPort;
  port->blockCount = 0;
  if (!Usable(port)) return kSerialNotSetUp;
  if (buffer == nullptr || maximum < 0) return kSerialBadArguments;
  while (port->blockCount < maximum) {
    int b = SerialReadByte(port);
    if (b < 0) break;
    buffer[port->blockCount++] = static_cast<uint8_t>(b);
  }
  // 3 bytes waiting and a maximum of 10 give kSerialOk with blockCount 3; a maximum of 0 is
  // kSerialOk too, not empty.
  return port->blockCount == 0 && maximum > 0 ? kSerialEmpty : kSerialOk;
}

int SerialPortFd(const SerialPort* port) {
  if (!Usable(port)) return -1;
  const auto* tty = dynamic_cast<const TtySerialDevice*>(port->device);
  return tty != nullptr ? tty->Fd() : -1;
}

bool SerialWaitInput(SerialPort* port, int hundredths) {
  // A hung-up descriptor is readable at once, which would cut every wait short, so LineWorks is
  // asked first and a failed line passes -1.
  return PlatformWait(hundredths, LineWorks(port) ? SerialPortFd(port) : -1);
}

void SerialWaitInputMicros(SerialPort* port, int64_t micros) {
  PlatformWaitMicros(micros, LineWorks(port) ? SerialPortFd(port) : -1);
}

void SerialClosePort(SerialPort* port) {
  if (port == nullptr || port == &g_outOfMemory) return;
  // A port whose open failed has no device, so closing it leaves g_open alone: the flag may belong
  // to another port object open on the same index.
  if (port->device != nullptr) {
    port->device->Close();
    if (port->ownsDevice) delete port->device;
    if (port->portIndex >= 0 && port->portIndex < kSerialPorts) g_open[port->portIndex] = false;
  }
  delete port;
}
