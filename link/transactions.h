// The command protocol spoken with the pager through the interface box: the transactions
// (read, program, set the clock, the test-mode and service-mode switches), the download
// password, and the two test-mode exchanges (a test command byte, the display pattern).
#pragma once
#include <cstdint>

// What a transaction does.
enum TransactionType : int16_t {
  EnterTestMode = 256,
  QuickPage = 257,
  ReadPager = 258,
  ProgramPager = 259,
  ReceiverAlwaysOn = 260,
  KeepGoodMessages = 261,
  AccessQuery = 262,
  ChirpMode = 264,
  SetPagerClock = 272,
};

// Runs one transaction from the probe to its last step; every failure has been shown with
// ShowMessage when it returns. 0, or the failure's MessageCode. A pager that stops answering
// (-16) can be retried with F2 from the probe on, keeping what was learnt.
int16_t PagerTransaction(int16_t type);

// The dialog that asks the user for the pager's download password and leaves it scrambled in
// Link.TransactionPassword: 0, or the MessageCode that stops the transaction (the user backed
// out, kMsgEscape), shown by the transaction; then nothing is sent and the password in memory
// is as it was. The program installs its pop-up (ops/download_password.h) at startup; while
// none is installed a transaction that needs the password stops with kMsgEscape and sends
// nothing.
using PasswordDialog = int16_t (*)();
extern PasswordDialog DownloadPasswordDialog;

// Sends one test command byte and reads its reply (reply holds at least 4 bytes; afterwards
// '.', the data bytes and a zero). replyKind chooses the reply length, the deadline and the
// "please wait" box. 0 on success, else the key that closed the failure message (or -14 when
// no memory for the box could be had).
int SendTestCommand(uint8_t command, uint8_t* reply, int replyKind);

// Sends the display test pattern: buffer[0] the count n (signed), buffer[1..n] the pattern
// (with their checksum, except on type 32). A count that failed and was not retried with F2
// ends the exchange: the pattern is not sent. 0 or nonzero like SendTestCommand.
int SendDisplayPattern(const uint8_t* buffer);

// The identity of the last read, from the pager's answers (used by the steps; public so that
// the parsing can be checked on its own).
void ApplyLanguageReply(const uint8_t reply[2]);
void ApplyIdentityRecord(const uint8_t record[15], uint8_t typeAnswer);
