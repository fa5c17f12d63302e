// The exchange with the older Corvane pager in the box: the PC wakes it with the probe, sends
// its start command, gives its download password when it asks for one, downloads a small
// loader program into its processor and takes back the 258 bytes of its configuration memory.
// The box gives no echo in this exchange, and the line always runs at 9600 bit/s, no parity,
// 8 data bits, 1 stop bit, whatever the settings say.
#pragma once
#include <cstdint>

#include "link/transport.h"

constexpr int kSecondModelCommandBytes = 4;
constexpr int kSecondModelReplyBytes = 21;
constexpr int kSecondModelPasswordBytes = 10;
constexpr int kSecondModelLoaderBytes = 288;
constexpr int kSecondModelDataBytes = 258;

// The start command, and the loader as it is sent to every pager but the one answering 18.
extern const uint8_t SecondModelCommand[kSecondModelCommandBytes];
extern const uint8_t SecondModelLoader[kSecondModelLoaderBytes];
// The line of the exchange, whatever the settings file says.
extern const LineSettings SecondModelLine;

// The pager answers to the probe that this exchange serves: 18, 19, 20, 50, 51, 52, 97, 113.
bool SecondModelAnswerAccepted(uint8_t answer);
// The loader for the pager that answered the probe with answer: for 18, bytes 103 and 107 hold
// 1E and 1F; for every other answer it is SecondModelLoader as it stands.
void SecondModelLoaderFor(uint8_t answer, uint8_t loader[kSecondModelLoaderBytes]);

// The box that stands while the pager is read; the refused-password lines are written into it.
constexpr int kSecondModelBoxTop = 11;
constexpr int kSecondModelBoxLeft = 24;
constexpr int kSecondModelBoxBottom = 15;
constexpr int kSecondModelBoxRight = 54;

// What one read keeps from its start to its end. Everything starts clear.
struct SecondModelRead {
  uint8_t answer = 0;            // the pager's answer to the last probe
  bool passwordEntered = false;  // the user typed the download password in this read
  uint8_t password[kSecondModelPasswordBytes] = {};  // its scrambled form, blank padded
  bool loaderSent = false;                           // the loader went out (the 06 then closes)
  bool dataReceived = false;                         // data holds a whole memory
  uint8_t data[kSecondModelDataBytes + 1] = {};      // the memory, and a zero byte after it
};

// Runs the exchange on the Com Port of the settings at the fixed line. A failed open is shown
// and its message code returned at once. Every failure of a step is shown; a pager that stops
// answering (-16) is asked again from the probe when the user closes the message with F2 (the
// password and the flags keep their values). When the loader went out, the closing byte 06 is
// sent before the port is closed. Returns the last status: 0 also when the pager refused the
// password (its tries are shown in the box) or did not take the loader.
int16_t SecondModelExchange(SecondModelRead& read);
