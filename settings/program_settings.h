// The computer-side settings held in VANTIC.FIL: one fixed-width, blank-padded field a line.
#pragma once
#include "ui/fixed_text.h"

struct ProgramSettings {
  FixedText<45> archivePath;         // line 1
  FixedText<10> softwarePassword;    // line 2, clear text in memory, scrambled in the file
  FixedText<5> comPort;              // line 3 "COM1:".."COM4:"
  FixedText<5> bitRate;              // line 4
  FixedText<4> parity;               // line 5
  FixedText<1> dataBits;             // line 6
  FixedText<1> stopBits;             // line 7
  FixedText<6> systemPassword;       // line 8
  FixedText<11> connectionMode;      // line 9
  FixedText<4> maxMessageLength;     // line 10
  FixedText<4> interpageDelay;       // line 11
  FixedText<3> interpageDisconnect;  // line 12, "Yes" / "No "
  FixedText<3> showPagingComm;       // line 13
  FixedText<20> phoneNumber;         // line 14
  FixedText<3> modemEchoCommands;    // line 15
  FixedText<30> dialPrefix;          // line 16
  FixedText<30> dialSuffix;          // line 17
  FixedText<30> hangupCommand;       // line 18
  FixedText<30> busyString;          // line 19
  FixedText<30> connectString;       // line 20
  FixedText<30> disconnectString;    // line 21
  FixedText<5> carrierWaitTime;      // line 22
  FixedText<5> printerPort;          // line 23
  FixedText<18> colors;              // line 24 as read
  // Optional lines after the 24 of the original file: the default passwords that a factory
  // pager is programmed with (download and over-the-air). A file without them loads with
  // these shipped values and is written back with them.
  FixedText<10> defaultDownloadPassword;  // line 25
  FixedText<10> defaultOtaPassword;       // line 26
};

// The settings in force: loaded from VANTIC.FIL at startup, edited by the setup screens.
extern ProgramSettings Settings;
