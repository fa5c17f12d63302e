// What the program flows keep of every pager they touch: the image read before a write, saved
// as a backup archive; a read back after the write, compared with what was sent; and one line
// of the operations log for every read and programming, in both programs.
#pragma once
#include <string>
#include <vector>

#include "model/pager_config.h"

// Guards of the program flow that the archive tool sets; the full-screen program leaves them
// as they are, but for verify, which its sequential runs take from the host settings.
struct ProgramGuards {
  bool verify = false;       // read the pager back after programming and compare
  std::string expectSerial;  // refuse a pager whose serial number is another
  bool dryRun = false;       // read the target, then stop before anything is written
  bool keepTuned = false;    // keep the target's hardware tuned values, not the configuration's
  // Asked about the target just read (its image as sent; Shared.identity says whether it is
  // unprogrammed) before anything is written: 0 goes on, any other status ends the flow with it.
  int (*checkTarget)(const CodeplugImage& target) = nullptr;
};
extern ProgramGuards Guards;

// Who does what, for the log; set by the program and by the caller of a flow.
struct RecordContext {
  std::string program = "vantic";
  std::string operation;  // empty: the flow's own ("read", "program")
  std::string source;     // what is programmed: the file, or "the configuration in memory"
};
extern RecordContext Recording;

// What the last program flow kept: the target's image as it was read, the backup made of it,
// and the differences the read back found (byte offset, sent, read).
struct ProgramRecord {
  CodeplugImage target;
  bool targetRead = false;
  std::string backup;
  struct Difference {
    int offset;
    uint8_t sent;
    uint8_t read;
  };
  std::vector<Difference> differences;
};
extern ProgramRecord LastProgram;

// Says that a backup or the log cannot be written: brief (at most 39 characters, for the
// status cell) and the whole reason; installed by the programs. The log's problem is said once
// a run.
extern void (*RecordProblem)(const char* brief, const std::string& reason);

// The folder of backups: the host setting "backups", else the user's state folder's backups/.
std::string BackupFolder();
// The log file: vantic-log.jsonl in the host setting "log" (a folder, which may be shared by
// several workstations), else in the user's state folder.
std::string OperationsLogFile();

// Saves image (as the pager sent it) and identity as an archive in the backup folder, named
// SERIAL-TIME.ARC (UTC), with a comment line saying what replaces it; then prunes the folder.
// The name in *name; false with the reason in *error (nothing is left half written).
bool SaveBackup(const CodeplugImage& image, const PagerIdentity& identity,
                const std::string& replacedBy, std::string* name, std::string* error);

// How many backups of one serial number are kept: the newest ones; a serial number's newest
// backup is never removed.
constexpr int kBackupsKept = 20;

struct BackupEntry {
  std::string path;
  std::string serial;
  std::string time;  // UTC, as in the name: 20270103T123456789Z
  int sequence = 1;  // the second and later backup of one millisecond: 2, 3, ...
};
// The backups in the folder, oldest first; only those of serial when it is not empty.
std::vector<BackupEntry> ListBackups(const std::string& serial);

// The serial number an image holds (its blanks kept off the ends).
std::string ImageSerialNumber(const CodeplugImage& image);

// One operation as the log keeps it.
struct OperationRecord {
  std::string operation;  // read, program, sequential, tuned-values, corvane-read, restore
  int64_t startedMillis = 0;
  const CodeplugImage* before = nullptr;  // the pager's image before; nullptr: none read
  const CodeplugImage* after = nullptr;   // the image written; nullptr: nothing written
  std::string beforeHash;  // of another pager's memory (the Corvane read), when before is none
  std::string backup;
  int status = 0;
};
// Appends the operation's line to the log, with the port, the pager and its codes from the
// program's data; a log that cannot be written is said once (RecordProblem).
void LogOperation(const OperationRecord& record);
