// Inside the port layer: the tty side of a port, for the port layer's own tests.
#pragma once

struct SerialPort;
struct termios;

// The raw-mode termios of a tty port with these line settings (checked beforehand); false when
// the device cannot take them.
bool SerialLineTermios(termios* t, long bitRate, char parity, int dataBits, int stopBits);
// The descriptor of the port's tty device, readable when input arrives; -1 for a port that is
// not open or has an in-process device.
int SerialPortFd(const SerialPort* port);
