// The read and program commands.
#include "tool/pager_link.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "link/link_state.h"
#include "link/transactions.h"
#include "model/model.h"
#include "ops/download_password.h"
#include "ops/operation_box.h"
#include "ops/pager_operations.h"
#include "ops/pager_record.h"
#include "platform/batch.h"
#include "platform/clock.h"
#include "platform/record_file.h"
#include "platform/serial.h"
#include "settings/program_settings.h"
#include "shell/program_data.h"
#include "tool/config_build.h"
#include "tool/config_checks.h"
#include "tool/config_diff.h"
#include "tool/config_files.h"
#include "tool/config_text.h"
#include "ui/editors.h"
#include "ui/keyboard.h"
#include "ui/messages.h"

namespace {

constexpr const char* kProgram = "vantic-archive";
constexpr int kPasswordWidth = 10;
constexpr int kSerialWidth = 10;

std::string gPassword;  // from the password file; empty: asked at the terminal
const char* gTitle = "";
bool gProgressShown = false;
// The serial port could not be opened or its line failed: an error of the command (exit 2),
// not an answer of the pager.
bool gPortFailed = false;

// True for the messages of a port that cannot be opened or whose line failed.
bool PortFailureMessage(int code) {
  if (code == kMsgComPortFailed) return true;
  for (int status = kSerialGeneralError; status >= kSerialBadStopBits; --status) {
    if (status != kSerialEmpty && SerialErrorMessage(status) == code) return true;
  }
  return false;
}

// True for the messages of a port that failed to open, and of a pager that is not responding:
// the port layer knows why.
bool PortMessage(int code) {
  if (code == kMsgNotResponding || code == kMsgComPortFailed) return true;
  for (int status = kSerialGeneralError; status >= kSerialBadStopBits; --status) {
    if (status != kSerialEmpty && SerialErrorMessage(status) == code) return true;
  }
  return false;
}

// A message of the flows, on standard error, and after a port's message the line that says
// why and what to do; every question is answered "no".
int PrintMessage(int code) {
  const std::string text = MessageText(code);
  if (PortFailureMessage(code)) gPortFailed = true;
  if (text.empty()) return -1;
  if (gProgressShown) fputc('\n', stderr);
  gProgressShown = false;
  fprintf(stderr, "%s: %s\n", kProgram, text.c_str());
  const std::string cause = SerialFaultText(SerialLastFault(0));
  if (PortMessage(code) && !cause.empty()) fprintf(stderr, "%s: %s\n", kProgram, cause.c_str());
  return kKeyEsc;
}

// The exit status of a flow that ended with status: 2 when the port could not be opened or
// its line failed, else 1 (the pager's answer, or its silence, ended it).
int FailedFlowStatus() {
  switch (SerialLastFault(0).cause) {
    case SerialCause::kNone:
    case SerialCause::kNoEcho:
    case SerialCause::kNoAnswer:
      return 1;
    default:
      return 2;
  }
}

void PrintProgress(int bytesDone, int bytesTotal) {
  // The carriage return without a newline makes each count overwrite the one before, as in
  // "Reading pager:  64 of 512 bytes".
  fprintf(stderr, "\r%s: %3d of %d bytes", gTitle, bytesDone, bytesTotal);
  gProgressShown = true;
}

// The password as the pager's entry screen takes it (letters upper-cased), or false.
bool PasswordTaken(const std::string& typed, std::string& password) {
  if (typed.size() > kPasswordWidth) return false;
  password.clear();
  for (unsigned char ch : typed) {
    // strchr also finds the terminating NUL of the set, so a zero byte inside typed needs its own
    // test to be refused.
    if (strchr(kPasswordCharacters, ch) == nullptr || ch == '\0') return false;
    password += static_cast<char>(toupper(ch));
  }
  return true;
}

// The download-password dialog of the link: the password file's, or one asked without echo.
int16_t AskPasswordHere() {
  // The stored text is the line as it stood in the file, so it passes through PasswordTaken again
  // here to be upper-cased, exactly like one typed at the terminal.
  std::string typed = gPassword;
  if (typed.empty() && !BatchReadSecret("Pager download password: ", typed)) {
    fprintf(stderr,
            "%s: the pager asks for its download password, and there is no terminal "
            "to ask it at (give --password-file)\n",
            kProgram);
    return kMsgEscape;
  }
  std::string password;
  if (!PasswordTaken(typed, password)) {
    fprintf(stderr, "%s: a download password is up to 10 letters, digits and blanks\n", kProgram);
    return kMsgEscape;
  }
  TakeDownloadPassword(password.c_str());
  return 0;
}

bool ReadPasswordFile(const std::string& path) {
  FILE* file = fopen(path.c_str(), "r");
  if (file == nullptr) {
    fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), strerror(errno));
    return false;
  }
  char line[256] = "";
  // An empty or unreadable file leaves an empty line, which is refused below together with a blank
  // first line.
  if (fgets(line, sizeof line, file) == nullptr) line[0] = '\0';
  fclose(file);
  // Cuts at the first CR or LF, so a file with either line ending works: "abc123\r\n" becomes
  // "abc123".
  line[strcspn(line, "\r\n")] = '\0';
  std::string password;
  if (line[0] == '\0' || !PasswordTaken(line, password)) {
    fprintf(stderr,
            "%s: %s: the first line must hold the password: up to 10 letters, digits "
            "and blanks\n",
            kProgram, path.c_str());
    return false;
  }
  gPassword = line;
  return true;
}

// The trace of --trace: a line for each run of bytes one way, with the seconds since the link
// started and PC> (to the box) or BX> (from it).
FILE* gTrace = nullptr;
int64_t gTraceStart = 0;
int gTraceDirection = -1;
int gTraceCount = 0;

void TraceByte(bool sent, uint8_t byte) {
  constexpr int kBytesPerLine = 32;
  if (gTrace == nullptr) return;
  if (gTraceDirection != (sent ? 1 : 0) || gTraceCount == kBytesPerLine) {
    const int64_t micros = PlatformMicros() - gTraceStart;
    fprintf(gTrace, "%s%10.6f %s", gTraceDirection < 0 ? "" : "\n", micros / 1e6,
            sent ? "PC>" : "BX>");
    gTraceDirection = sent ? 1 : 0;
    gTraceCount = 0;
  }
  fprintf(gTrace, " %02X", byte);
  ++gTraceCount;
}

bool StartTrace(const std::string& path) {
  if (path.empty()) return true;
  gTrace = fopen(path.c_str(), "w");
  if (gTrace == nullptr) {
    fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), strerror(errno));
    return false;
  }
  gTraceStart = PlatformMicros();
  gTraceDirection = -1;
  SerialTraceHook = TraceByte;
  return true;
}

void EndTrace() {
  SerialTraceHook = nullptr;
  if (gTrace == nullptr) return;
  if (gTraceDirection >= 0) fputc('\n', gTrace);
  if (fclose(gTrace) != 0) fprintf(stderr, "%s: the trace cannot be written\n", kProgram);
  gTrace = nullptr;
}

// A backup or the log that cannot be written, on standard error.
void PrintRecordProblem(const char* brief, const std::string& reason) {
  if (gProgressShown) fputc('\n', stderr);
  gProgressShown = false;
  fprintf(stderr, "%s: %s: %s\n", kProgram, brief, reason.c_str());
}

}  // namespace

bool StartPagerLink(const LinkOptions& options) {
  if (options.port.empty()) {
    fprintf(stderr, "%s: --port names the serial device of the interface box\n", kProgram);
    return false;
  }
  const std::string rate = options.rate.empty() ? "4800" : options.rate;
  for (char ch : rate) {
    if (!isdigit(static_cast<unsigned char>(ch)) || rate.size() > 5) {
      fprintf(stderr, "%s: --rate is a bit rate such as 4800\n", kProgram);
      return false;
    }
  }
  gPassword.clear();
  gPortFailed = false;
  if (!options.passwordFile.empty() && !ReadPasswordFile(options.passwordFile)) return false;
  Settings.comPort.Set("COM1:");
  Settings.bitRate.Set(rate.c_str());
  Settings.parity.Set("None");
  Settings.dataBits.Set("8");
  Settings.stopBits.Set("1");
  SerialNameDevice(0, options.port);
  MessageOutput = PrintMessage;
  DownloadPasswordDialog = AskPasswordHere;
  OperationProgressWatcher = BatchErrorIsTerminal() ? PrintProgress : nullptr;
  Recording.program = kProgram;
  RecordProblem = PrintRecordProblem;
  Guards = ProgramGuards();
  Guards.verify = options.verify;
  Guards.expectSerial = options.expectSerial;
  Guards.dryRun = options.dryRun;
  Guards.keepTuned = options.keepTuned;
  return StartTrace(options.trace);
}

void EndPagerLink() {
  if (gProgressShown) fputc('\n', stderr);
  gProgressShown = false;
  MessageOutput = nullptr;
  OperationProgressWatcher = nullptr;
  EndTrace();
}

void AnswerUnprogrammedPager(const std::string& serial) {
  BatchClearKeys();
  if (serial.empty()) return;
  BatchPushText(serial);
  BatchPushKey(kKeyEnter);
  BatchPushKey(kKeyF2);
}

namespace {

// What the program flow's own statuses mean on the command line: the exit status, after the
// message (the link's messages have been printed by the flow).
int ProgramVerdict(int status, const LoadedConfig& wanted) {
  if (!LastProgram.backup.empty()) {
    fprintf(stderr, "%s: what the pager held is kept in %s\n", kProgram,
            LastProgram.backup.c_str());
  }
  switch (status) {
    case 0:
      return 0;
    case kStatusDryRun: {
      LoadedConfig target = {LastProgram.target, Shared.identity, {}};
      const ConfigText before = ConfigurationText(target);
      const ConfigText after = ConfigurationText(wanted);
      const int differ = PrintDifferences(before, after, false);
      fprintf(stderr, "%s: dry run: %d setting%s would change; nothing written\n", kProgram, differ,
              differ == 1 ? "" : "s");
      return 0;
    }
    case kStatusWrongSerial:
      fprintf(stderr, "%s: the pager's serial number is \"%s\"; nothing written\n", kProgram,
              ImageSerialNumber(LastProgram.target).c_str());
      return 1;
    case kStatusOtherType:
      fprintf(stderr, "%s: the image is of type %d, the pager of type %d; nothing written\n",
              kProgram, wanted.image.bytes[1], Shared.identity.PagerType);
      return 1;
    case kStatusVerifyFailed:
      for (const ProgramRecord::Difference& d : LastProgram.differences) {
        fprintf(stderr, "%s: verify: byte %d sent %02X, read back %02X\n", kProgram, d.offset,
                d.sent, d.read);
      }
      return 1;
    case kStatusBackupFailed:
      return 2;
    default:
      return FailedFlowStatus();
  }
}

// The configuration of file in memory and the link started for the flow that writes it.
bool StartLinkWith(const LinkOptions& options, const std::string& file, const char* title,
                   LoadedConfig& loaded) {
  std::string error;
  if (!LoadConfigFile(file, loaded, error)) {
    fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return false;
  }
  OpenConfiguration(loaded);
  if (!StartPagerLink(options)) return false;
  gTitle = title;
  Recording.source = file;
  return true;
}

}  // namespace

int ReadPagerCommand(const LinkOptions& options, const std::string& out) {
  ResetProgramData();
  if (!StartPagerLink(options)) return 2;
  gTitle = "Reading pager";
  Recording.source = "";
  const int status = RunPagerOperation(kOperationRead);
  EndPagerLink();
  if (gPortFailed) return 2;
  if (status != 0) {
    if (status == kMsgUnprogrammed) {
      fprintf(stderr, "%s: the pager holds no configuration of its own; nothing written\n",
              kProgram);
    }
    return FailedFlowStatus();
  }
  // Saved as the program saves what it read: the configuration encoded over the image.
  Shared.identity.ConfiguredForType = Shared.identity.PagerType;
  EncodeCodeplug();
  if (Shared.SubaddressSpaceExceeded) {
    fprintf(stderr, "%s: %s\n", kProgram, MessageText(kMsgSubaddressOverlap).c_str());
    return 1;
  }
  std::string error;
  if (!WriteArchive(out, std::vector<std::string>(), error)) {
    fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return 2;
  }
  return 0;
}

int ProgramPagerCommand(const LinkOptions& options, const std::string& file) {
  if (options.serial.size() > kSerialWidth) {
    fprintf(stderr, "%s: --serial is up to 10 characters\n", kProgram);
    return 2;
  }
  LoadedConfig loaded;
  if (!StartLinkWith(options, file, "Programming pager", loaded)) return 2;
  AnswerUnprogrammedPager(options.serial);
  const int status = RunPagerOperation(kOperationProgram);
  EndPagerLink();
  if (gPortFailed) return 2;
  if (status == kMsgEscape && Shared.identity.FactoryImage && options.serial.empty()) {
    fprintf(stderr, "%s: the pager is unprogrammed: give its serial number with --serial\n",
            kProgram);
  }
  return ProgramVerdict(status, loaded);
}

int RestorePagerCommand(const LinkOptions& options, const std::string& file) {
  LoadedConfig loaded;
  if (!StartLinkWith(options, file, "Restoring pager", loaded)) return 2;
  const int status = RestorePagerImage(loaded.image, options.force);
  EndPagerLink();
  if (gPortFailed) return 2;
  if (status == kStatusWrongSerial) {
    fprintf(stderr, "%s: the backup is of pager \"%s\" (--force puts it into this one)\n", kProgram,
            ImageSerialNumber(loaded.image).c_str());
  }
  return ProgramVerdict(status, loaded);
}
