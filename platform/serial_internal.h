// Inside the port layer: the tty side of a port, for the port layer's own tests.
#pragma once
#include <string>

struct SerialPort;
struct termios;

// The raw-mode termios of a tty port with these line settings (checked beforehand); false when
// the device cannot take them.
bool SerialLineTermios(termios* t, long bitRate, char parity, int dataBits, int stopBits);
// The descriptor of the port's tty device, readable when input arrives; -1 for a port that is
// not open or has an in-process device.
int SerialPortFd(const SerialPort* port);

// Takes the UUCP lock file of the device (LCK..name in /run/lock or /var/lock, or in
// VANTIC_LOCK_DIR, holding the pid in ten ASCII digits), removing a stale one whose program is
// gone. Returns 0 with *lockFile set (empty when there is no lock folder this user may write
// to), or the pid of the live program that holds the lock.
int SerialLockDevice(const std::string& device, std::string* lockFile);
// Removes the lock file when it is still this program's.
void SerialUnlockDevice(const std::string& lockFile);
