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
#include "platform/batch.h"
#include "platform/serial.h"
#include "settings/program_settings.h"
#include "shell/program_data.h"
#include "tool/config_checks.h"
#include "tool/config_files.h"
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
  fprintf(stderr, "\r%s: %3d of %d bytes", gTitle, bytesDone, bytesTotal);
  gProgressShown = true;
}

// The password as the pager's entry screen takes it (letters upper-cased), or false.
bool PasswordTaken(const std::string& typed, std::string& password) {
  if (typed.size() > kPasswordWidth) return false;
  password.clear();
  for (unsigned char ch : typed) {
    if (strchr(kPasswordCharacters, ch) == nullptr || ch == '\0') return false;
    password += static_cast<char>(toupper(ch));
  }
  return true;
}

// The download-password dialog of the link: the password file's, or one asked without echo.
int16_t AskPasswordHere() {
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
  if (fgets(line, sizeof line, file) == nullptr) line[0] = '\0';
  fclose(file);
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

// The settings and hooks the flows need, with the port of the options.
bool StartLink(const LinkOptions& options) {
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
  return true;
}

void EndLink() {
  if (gProgressShown) fputc('\n', stderr);
  gProgressShown = false;
  MessageOutput = nullptr;
  OperationProgressWatcher = nullptr;
}

}  // namespace

int ReadPagerCommand(const LinkOptions& options, const std::string& out) {
  ResetProgramData();
  if (!StartLink(options)) return 2;
  gTitle = "Reading pager";
  const int status = RunPagerOperation(kOperationRead);
  EndLink();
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
  std::string error;
  if (!LoadConfigFile(file, loaded, error)) {
    fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return 2;
  }
  OpenConfiguration(loaded);
  if (!StartLink(options)) return 2;
  // An unprogrammed pager asks for its serial number, then (on most types) its memory
  // partition, which F2 takes as offered.
  if (!options.serial.empty()) {
    BatchPushText(options.serial);
    BatchPushKey(kKeyEnter);
    BatchPushKey(kKeyF2);
  }
  gTitle = "Programming pager";
  const int status = RunPagerOperation(kOperationProgram);
  EndLink();
  if (status == kMsgEscape && Shared.identity.FactoryImage && options.serial.empty()) {
    fprintf(stderr, "%s: the pager is unprogrammed: give its serial number with --serial\n",
            kProgram);
  }
  return status == 0 ? 0 : FailedFlowStatus();
}
