// The serial ports COM1..COM4: the port layer that the link, the second-model read and the
// serial printer use. COMn is the device named by VANTIC_COMn, else by the key COMn of the host
// settings (vantic.conf), else /dev/ttyS0../dev/ttyS3, driven over POSIX termios in raw mode:
// real serial ports, USB adapters and pseudo-terminals. A port is ours while it is open: the
// device is opened exclusively (TIOCEXCL), flock()ed and locked with a UUCP lock file, so that
// another program is told it is busy. Tests can put an in-process device behind a port instead
// (SerialAttachDevice).
//
// The operations follow the classic DOS serial library: open gives a port object with a status
// word (0, or one of the negative statuses below), reads never wait, writes are queued and never
// wait for the line.
#pragma once
#include <cstdint>
#include <string>

// Status words of the port layer: a range of their own, apart from the program's message codes
// (the program turns a failed open into its message).
constexpr int16_t kSerialOk = 0;
constexpr int16_t kSerialGeneralError = -201;  // general error
constexpr int16_t kSerialInvalidPort = -202;   // port invalid or not opened
constexpr int16_t kSerialPortInUse = -203;     // port already opened and in use
constexpr int16_t kSerialNoMemory = -204;      // out of memory
constexpr int16_t kSerialNotSetUp = -205;      // port not initialised or opened
constexpr int16_t kSerialBadArguments = -206;  // arguments invalid
constexpr int16_t kSerialNoUart = -207;        // no 8250-type UART (the device is not a tty)
constexpr int16_t kSerialEmpty = -208;         // read block: the receive queue is empty (normal)
constexpr int16_t kSerialBadBitRate = -209;    // bit rate out of range or not a standard rate
constexpr int16_t kSerialBadParity = -210;     // parity letter not N, O, E, M or S
constexpr int16_t kSerialBadDataBits = -211;   // data bits outside 5..8
constexpr int16_t kSerialBadStopBits = -212;   // stop bits other than 1 or 2

constexpr int kSerialPorts = 4;
constexpr long kSerialQueueBytes = 1050;  // receive and transmit queue size

// A serial device behind a port: the tty one, or an in-process one attached by tests.
class SerialDevice {
 public:
  virtual ~SerialDevice() = default;
  virtual int Open(long bitRate, char parity, int dataBits, int stopBits) = 0;  // 0 or status<0
  virtual void Close() = 0;
  virtual void Write(uint8_t byte) = 0;
  virtual int ReadByte() = 0;  // next byte 0..255, or -1 when none is waiting; never waits
  virtual long Waiting() = 0;  // bytes waiting
  // 0 while the line works; once the device has hung up, failed with an I/O error or gone away
  // (a USB adapter unplugged), the port status that says so, for good. Never waits.
  virtual int LineStatus() { return kSerialOk; }
};

// Replaces port portIndex's device (nullptr: back to the tty device). Tests attach in-process
// devices here. The caller keeps ownership; the device must outlive every port opened on it.
void SerialAttachDevice(int portIndex, SerialDevice* device);

// The host device of port portIndex (0..3): VANTIC_COMn, else the host setting COMn, else
// /dev/ttyS<index>.
std::string SerialDeviceName(int portIndex);
// Where that name comes from: "VANTIC_COMn", the host settings file's path, or "" (the default).
std::string SerialDeviceNameSource(int portIndex);
// Names the host device of port portIndex (0..3) for the rest of the run, as VANTIC_COMn does.
void SerialNameDevice(int portIndex, const std::string& path);

// Why a port failed, as exactly as the layer can tell. The link adds what only it sees: whether
// the interface box echoed and whether the pager answered.
enum class SerialCause {
  kNone,
  kNoDevice,      // nothing by that name, or no UART behind it
  kPermission,    // this user may not open it
  kBusy,          // another program (or another port of this one) has it
  kNotSerial,     // the name is not a serial device
  kLineSettings,  // the device refuses the line settings
  kHungUp,        // the line went away while in use (adapter pulled out, box switched off)
  kNoEcho,        // nothing came back: no box on the port, or the box at another rate
  kNoAnswer,      // the box echoes, the pager does not answer
  kOther,         // anything else the system said
};

struct SerialFault {
  SerialCause cause = SerialCause::kNone;
  std::string device;         // the device as it was named
  std::string group;          // kPermission: the group the device belongs to
  bool groupPending = false;  // kPermission: the user is in that group, this login is not yet
  std::string holder;         // kBusy: the holding program's name, "" when unknown
  int holderPid = 0;          // kBusy: its pid, 0 when unknown
  bool noUart = false;        // kNoDevice: the name exists but no UART answers behind it
  std::string detail;         // kOther: the system's own words
};

// The fault of port portIndex's last failed open or failed exchange (cause kNone after a good
// open, until the link notes a fault).
SerialFault SerialLastFault(int portIndex);
// Notes a fault found on an open port (the link's kNoEcho and kNoAnswer, a line that hung up).
void SerialNoteFault(int portIndex, SerialCause cause);
// One line: what is wrong with the device and what to do about it ("" for kNone).
std::string SerialFaultText(const SerialFault& fault);

// The port object. status is 0 after a good open, else the failure's status; a failed port
// still exists and closing it is harmless. When the line of an open port fails (the device hung
// up, failed or went away), status becomes the failure's status (kSerialInvalidPort for a
// device that is gone, kSerialGeneralError for an I/O error) as soon as a receive count or a
// wait sees it; the port then moves no more bytes and is to be closed and opened afresh.
struct SerialPort {
  int16_t status = kSerialOk;
  long blockCount = 0;  // bytes copied by the last SerialReadBlock
  int portIndex = -1;
  long bitRate = 0;                // the line's bit rate after a good open
  SerialDevice* device = nullptr;  // the device in use (nullptr when the open failed)
  bool ownsDevice = false;
  int heldByte = -1;  // a byte looked at by SerialPeekByte, still first in the queue
};

// Opens port portIndex (0..3) with the line settings: bit rate (a standard rate from 50 to
// 115200), parity N/O/E/M/S in either case, data bits 5..8, stop bits 1 or 2. Every setting is
// checked before the device is touched. DTR and RTS are raised where the device has them.
// Never returns nullptr.
SerialPort* SerialOpenPort(int portIndex, long bitRate, char parity, int dataBits, int stopBits);
// The next received byte (0..255), or -1 when the receive queue is empty; never waits.
// Sees every byte written to a line (sent true) and every byte taken from one, as it passes;
// nullptr: none. For the archive tool's trace.
extern void (*SerialTraceHook)(bool sent, uint8_t byte);

int SerialReadByte(SerialPort* port);
// The byte SerialReadByte would give next, left in the queue; -1 when the queue is empty.
int SerialPeekByte(SerialPort* port);
// Queues one byte for transmission; never waits for the line.
void SerialWriteByte(SerialPort* port, uint8_t byte);
// Bytes waiting in the receive queue; 0 once the line has failed.
long SerialReceiveCount(SerialPort* port);
// Copies up to maximum waiting bytes into buffer without waiting; port->blockCount tells how
// many. Returns 0, kSerialEmpty when nothing was waiting, or another status on failure.
int SerialReadBlock(SerialPort* port, uint8_t* buffer, long maximum);
// Sleeps until input arrives on the port, a key is waiting or the hundredths have passed,
// drawing the screen first; true when input or a key is waiting. Headless the driven clock
// moves on instead (by the whole time when nothing is ready) and the wait hook runs. A port
// whose line has failed is not waited on: the time is slept (a key still ends it).
bool SerialWaitInput(SerialPort* port, int hundredths);
// Sleeps until input arrives on the port or the microseconds have passed; keys are not looked
// at. Headless at least one hundredth passes on the driven clock. A failed line: the time is
// slept.
void SerialWaitInputMicros(SerialPort* port, int64_t micros);
// Sends what is still queued (briefly), restores the line and frees the object. nullptr is fine.
void SerialClosePort(SerialPort* port);
