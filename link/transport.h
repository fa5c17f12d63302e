// The byte level of the link to a pager in the programming interface box: opening the port
// from the settings, sending bytes while consuming the box's echo, receiving against a
// deadline, waking the pager with the probe byte and draining stale input. Deadlines are in
// hundredths of a second and cover a whole call.
#pragma once
#include <cstdint>

#include "link/link_state.h"
#include "platform/serial.h"
#include "ui/message_codes.h"

using PagerPort = SerialPort;

constexpr uint8_t kProbeByte = 0xAA;
constexpr long kProbeInterval = 10;    // a probe goes out once more hundredths than this passed
constexpr long kProbeDeadline = 1000;  // a pager that does not answer the probe in 10 s is gone

// The port index named by a Com Port setting: its fourth character '2', '3' or '4' gives 1, 2
// or 3; anything else gives 0 (COM1).
int PagerPortIndex(const char* comPort);
// The line settings a port is opened with.
struct LineSettings {
  long bitRate;
  char parity;  // N, O, E, M or S, either case
  int dataBits;
  int stopBits;
};
// Opens port portIndex with the given line settings, 1050-byte queues and DTR and RTS raised.
// Never returns nullptr; check the port's status.
PagerPort* OpenSerialPortWith(int portIndex, const LineSettings& line);
// OpenSerialPortWith the bit rate, parity, data and stop bits of the settings as they are now.
PagerPort* OpenSerialPort(int portIndex);
// OpenSerialPort of the port the Com Port setting names.
PagerPort* OpenPagerPort();
// The port the Com Port setting names, opened with the given line settings.
PagerPort* OpenPagerPortWith(const LineSettings& line);
// Closes the port (a failed one too). Callers pause one hundredth first.
void ClosePagerPort(PagerPort* port);
// OpenPagerPort (with line, when given: OpenPagerPortWith) for an exchange: a failed open is
// shown (its SerialErrorMessage), the port is closed and nullptr comes back with the message
// code in *failure.
PagerPort* OpenPagerPortOrShow(int16_t* failure, const LineSettings* line = nullptr);
// Before an exchange is tried again (F2 on "Pager is not responding."): a port whose line has
// failed (a serial adapter unplugged, the box switched off) is closed and opened afresh, as the
// device may be back; a port whose line works comes back as it is. nullptr as
// OpenPagerPortOrShow, the old port closed.
PagerPort* ReopenIfLineLost(PagerPort* port, int16_t* failure, const LineSettings* line = nullptr);

// A port whose line fails during a transfer (the device hung up, failed or went away: its
// status turns negative) ends the transfer at once with -16, as a pager that stopped answering
// would; the transfers below never wait on such a port.

// Writes count bytes in order; with echoWait, waits after each byte for the one byte the box
// echoes and throws it away. runningSum gets the sum of the bytes sent, modulo 256. Returns 0
// or -16 when the deadline passed. Keys are not looked at.
int16_t SendBytes(PagerPort* port, const uint8_t* bytes, int count, long deadline, bool echoWait,
                  uint16_t& runningSum, LinkProgressHook progress = nullptr);
// Stores exactly count bytes and a zero byte after them (buffer holds count + 1); at the
// deadline the port layer keeps "no answer" as the cause. Returns 0,
// -16 (deadline), -17 (Esc; other keys are read and ignored) or -81 (the encoder's overflow
// flag was set; it is cleared).
int16_t ReceiveBytes(PagerPort* port, uint8_t* buffer, int count, long deadline,
                     LinkProgressHook progress = nullptr);
// Wakes the pager: repeats the probe byte every tenth of a second while the line is quiet and
// takes the first byte that is not a probe echo as the answer. At the deadline the port layer
// keeps why: no echo at all, or echoes without an answer. Before it returns the answer it
// drops the late echoes of probes that crossed the answer on the line. Returns 0, -16 (10 s),
// -17 (Esc) or -81 (as ReceiveBytes).
int16_t ProbePager(PagerPort* port, uint8_t probe, uint8_t& answer);
// How long ProbePager waits after the answer for the box's echo of a probe that crossed it.
int64_t CrossedProbeWindowMicros(long bitRate);
// What a short look at the line finds: whether the box echoed the probe, and the first other
// byte (the pager's answer: its type), -1 when none came.
struct BoxProbe {
  bool echoed = false;
  int answer = -1;
};
// Sends the probe every tenth of a second while the line is quiet, for at most micros or until
// a byte other than the probe's echo arrives; waiting input is drained first. Keys are not
// looked at.
BoxProbe ProbeBox(PagerPort* port, uint8_t probe, int64_t micros);
// Throws away whatever is waiting in the receive queue.
void DrainInput(PagerPort* port);
