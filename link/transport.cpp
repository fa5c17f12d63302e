#include "link/transport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/pager_config.h"
#include "platform/clock.h"
#include "settings/program_settings.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/timers.h"

namespace {

// The longest single sleep while polling the line: short, so that a byte, a key or a deadline
// is never noticed late, and the screen keeps being drawn.
constexpr int kPollSlice = 1;

// True once the port's line has failed: the device hung up, failed or went away (the port's
// status says how). Nothing more will come; every wait on it ends at once.
bool LineLost(const PagerPort* port) {
  return port->status != kSerialOk;
}

// Sleeps until a byte arrives, a key is pressed or the slice is over.
void WaitForLine(PagerPort* port) {
  if (SerialReceiveCount(port) > 0 || LineLost(port)) return;
  SerialWaitInput(port, kPollSlice);
}

// Sleeps for the slice or until a byte arrives; used where the keyboard plays no part. A key
// left waiting would end every wait at once, so then the slice is slept out in full.
void WaitForByte(PagerPort* port) {
  if (SerialReceiveCount(port) > 0 || LineLost(port)) return;
  if (KeyWaiting()) {
    DelayHundredths(static_cast<float>(kPollSlice));
    return;
  }
  SerialWaitInput(port, kPollSlice);
}

// A transfer ended without the bytes it waited for: the port layer keeps why (a line that hung
// up has said so itself).
void NoteSilence(const PagerPort* port, SerialCause cause) {
  if (!LineLost(port)) SerialNoteFault(port->portIndex, cause);
}

// The encoder's overflow is reported by the first transfer that completes after it was raised,
// once.
int16_t ReportOverflow(int16_t status) {
  if (Shared.SubaddressSpaceExceeded == 1) {
    Shared.SubaddressSpaceExceeded = 0;
    return kMsgSubaddressOverlap;
  }
  return status;
}

// After the probe's answer: a probe written just before the answer arrived is still being
// echoed by the box, and its echo would be taken for the echo of the next byte sent. Waits the
// time the box needs to pass that probe and echo it at the line's rate (two byte times of ten
// bits), with a margin, and drops the 0xAA bytes that come in meanwhile; any other byte stays
// first in the queue.
void DropCrossedProbeEchoes(PagerPort* port, uint8_t probe) {
  const int64_t window = CrossedProbeWindowMicros(port->bitRate);
  const int64_t start = PlatformMicros();
  for (;;) {
    if (LineLost(port)) return;
    int next = SerialPeekByte(port);
    if (next == probe) {
      SerialReadByte(port);
      continue;
    }
    if (next >= 0) return;  // the pager's own data: leave it
    const int64_t left = window - (PlatformMicros() - start);
    if (left <= 0) return;
    SerialWaitInputMicros(port, left);
  }
}

// The line settings of the settings file as they are now (never cached).
LineSettings SettingsLine() {
  const ProgramSettings& s = Settings;
  return LineSettings{std::atol(s.bitRate.c_str()), s.parity.c_str()[0],
                      std::atoi(s.dataBits.c_str()), std::atoi(s.stopBits.c_str())};
}

}  // namespace

int64_t CrossedProbeWindowMicros(long bitRate) {
  constexpr int64_t kMarginMicros = 5000;
  if (bitRate <= 0) bitRate = 9600;
  return 2 * 10 * 1000000 / bitRate + kMarginMicros;
}

int PagerPortIndex(const char* comPort) {
  if (comPort == nullptr) return 0;
  for (int i = 0; i < 3; ++i) {
    if (comPort[i] == '\0') return 0;
  }
  switch (comPort[3]) {
    case '2':
      return 1;
    case '3':
      return 2;
    case '4':
      return 3;
    default:
      return 0;
  }
}

PagerPort* OpenSerialPortWith(int portIndex, const LineSettings& line) {
  return SerialOpenPort(portIndex, line.bitRate, line.parity, line.dataBits, line.stopBits);
}

PagerPort* OpenSerialPort(int portIndex) {
  return OpenSerialPortWith(portIndex, SettingsLine());
}

PagerPort* OpenPagerPort() {
  return OpenPagerPortWith(SettingsLine());
}

PagerPort* OpenPagerPortWith(const LineSettings& line) {
  return OpenSerialPortWith(PagerPortIndex(Settings.comPort.c_str()), line);
}

void ClosePagerPort(PagerPort* port) {
  SerialClosePort(port);
}

PagerPort* OpenPagerPortOrShow(int16_t* failure, const LineSettings* line) {
  PagerPort* port = line != nullptr ? OpenPagerPortWith(*line) : OpenPagerPort();
  *failure = 0;
  if (port->status >= 0) return port;
  *failure = static_cast<int16_t>(SerialErrorMessage(port->status));
  ShowMessage(*failure);
  ClosePagerPort(port);
  return nullptr;
}

PagerPort* ReopenIfLineLost(PagerPort* port, int16_t* failure, const LineSettings* line) {
  *failure = 0;
  if (!LineLost(port)) return port;
  DelayHundredths(1);
  ClosePagerPort(port);
  return OpenPagerPortOrShow(failure, line);
}

int16_t SendBytes(PagerPort* port, const uint8_t* bytes, int count, long deadline, bool echoWait,
                  uint16_t& runningSum, LinkProgressHook progress) {
  runningSum = 0;
  float start = TimerNow();
  float limit = static_cast<float>(deadline);
  int16_t status = 0;
  for (int i = 0; i < count && status == 0; ++i) {
    if (LineLost(port)) {
      status = kMsgNotResponding;
      break;
    }
    SerialWriteByte(port, bytes[i]);
    runningSum = static_cast<uint16_t>((runningSum + bytes[i]) & 0xFF);
    if (echoWait) {
      // Any byte counts as the echo; it is not compared with what was sent.
      while (SerialReadByte(port) < 0) {
        if (TimerExpired(start, limit) != 0 || LineLost(port)) {
          NoteSilence(port, SerialCause::kNoEcho);
          status = kMsgNotResponding;
          break;
        }
        WaitForByte(port);
      }
    }
    if (status == 0 && TimerExpired(start, limit) != 0) status = kMsgNotResponding;
    if (progress != nullptr) progress(i + 1, count);
  }
  return status;
}

int16_t ReceiveBytes(PagerPort* port, uint8_t* buffer, int count, long deadline,
                     LinkProgressHook progress) {
  float start = TimerNow();
  float limit = static_cast<float>(deadline);
  int received = 0;
  int16_t status = 0;
  for (;;) {
    if (received >= count) {
      buffer[received] = 0;
      break;
    }
    if (TimerExpired(start, limit) != 0 || LineLost(port)) {
      NoteSilence(port, SerialCause::kNoAnswer);  // the box echoed what was sent before
      status = kMsgNotResponding;
      break;
    }
    if (KeyWaiting()) {
      if (GetKey() == kKeyEsc) {
        status = kMsgEscape;
        break;
      }
      continue;  // any other key is lost
    }
    int b = SerialReadByte(port);
    if (b >= 0) {
      buffer[received++] = static_cast<uint8_t>(b);
      if (progress != nullptr) progress(received, count);
      continue;
    }
    WaitForLine(port);
  }
  return ReportOverflow(status);
}

int16_t ProbePager(PagerPort* port, uint8_t probe, uint8_t& answer) {
  float start = TimerNow();
  float lastProbe = start;
  int16_t status = 0;
  bool echoed = false;
  for (;;) {
    if (TimerExpired(start, static_cast<float>(kProbeDeadline)) != 0 || LineLost(port)) {
      NoteSilence(port, echoed ? SerialCause::kNoAnswer : SerialCause::kNoEcho);
      status = kMsgNotResponding;
      break;
    }
    if (KeyWaiting()) {
      if (GetKey() == kKeyEsc) {
        status = kMsgEscape;
        break;
      }
      continue;
    }
    if (SerialReceiveCount(port) <= 0) {
      float now = TimerNow();
      if (static_cast<long>(std::fabs(now - lastProbe)) > kProbeInterval) {
        SerialWriteByte(port, probe);
        lastProbe = now;
      }
      WaitForLine(port);
      continue;
    }
    int b = SerialReadByte(port);
    echoed = echoed || b >= 0;
    if (b < 0 || b == probe) continue;  // the echo of a probe
    answer = static_cast<uint8_t>(b);
    DropCrossedProbeEchoes(port, probe);
    break;
  }
  return ReportOverflow(status);
}

BoxProbe ProbeBox(PagerPort* port, uint8_t probe, int64_t micros) {
  constexpr int64_t kRepeatMicros = 100000;
  BoxProbe found;
  DrainInput(port);
  const int64_t start = PlatformMicros();
  int64_t lastProbe = start - kRepeatMicros;
  for (;;) {
    const int64_t now = PlatformMicros();
    if (now - start >= micros || LineLost(port)) break;
    const int b = SerialReadByte(port);
    if (b == probe) {
      found.echoed = true;
      continue;
    }
    if (b >= 0) {
      found.answer = b;
      break;
    }
    if (now - lastProbe >= kRepeatMicros) {
      SerialWriteByte(port, probe);
      lastProbe = now;
    }
    SerialWaitInputMicros(port,
                          std::min(kRepeatMicros - (now - lastProbe), micros - (now - start)));
  }
  if (LineLost(port)) NoteSilence(port, SerialCause::kHungUp);
  return found;
}

void DrainInput(PagerPort* port) {
  uint8_t scratch[64];
  for (;;) {
    int status = SerialReadBlock(port, scratch, sizeof scratch);
    if (status != 0 || port->blockCount == 0) return;
  }
}
