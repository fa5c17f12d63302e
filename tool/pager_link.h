// Reading a pager into an archive and programming one from a configuration file, through the
// program's own link and read/program flows, with the messages printed instead of shown in
// boxes.
#pragma once
#include <string>

struct LinkOptions {
  std::string port;          // the serial device of the interface box
  std::string rate;          // its bit rate; empty: 4800
  std::string passwordFile;  // the pager's download password is its first line; empty: asked
  std::string serial;        // the serial number an unprogrammed pager is given; empty: none
  std::string trace;         // every byte each way, timestamped, into this file; empty: none
  std::string expectSerial;  // program: refuse a pager with another serial number
  bool verify = false;       // program, restore: read the pager back and compare
  bool dryRun = false;       // program: print what would change, write nothing
  bool keepTuned = false;    // program: keep the pager's own hardware tuned values
  bool force = false;        // restore: also into a pager of another serial number
};

// Reads the pager into the archive out. The exit status: 0 when the pager was read and the
// archive written, 1 when the pager's answer (or its silence) ended the read (its message
// printed), 2 when the options or the file failed, or the port could not be opened or failed
// (its message printed, then the cause and what to do).
int ReadPagerCommand(const LinkOptions& options, const std::string& out);

// Programs the configuration of file into the pager: 0 only when the pager took it (and its
// clock was set), 1 when the flow ended without programming, 2 when the options or the file
// failed, or the port could not be opened or failed.
int ProgramPagerCommand(const LinkOptions& options, const std::string& file);

// Puts the image of a backup (or any archive) back into the pager exactly as it is stored:
// 0 when the pager took it, 1 when the pager's answer or the serial-number check ended it, 2
// when the options or the file failed.
int RestorePagerCommand(const LinkOptions& options, const std::string& file);

// The settings and hooks the flows need, with the port, rate, password file, guards and trace
// of the options: false (said on standard error) when an option is wrong. The messages of the
// flows go to standard error until EndPagerLink; a caller may install its own hooks after it.
bool StartPagerLink(const LinkOptions& options);
void EndPagerLink();

// The keys that answer an unprogrammed pager's questions: its serial number, then (on most
// types) its memory partition, which F2 takes as offered. An empty serial queues nothing, so
// that the flow backs out; keys of an earlier flow still queued are thrown away.
void AnswerUnprogrammedPager(const std::string& serial);
