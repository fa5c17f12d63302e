// The settings file as the installer writes it first: the user's choices and the defaults.
#include "setup/setup_settings.h"

#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "ui/password.h"

namespace {

// Lines 4 to 22: the bit rate, parity, data and stop bits, the system password (empty) and
// the modem and paging-terminal lines.
constexpr const char* kDefaultLines[] = {
    "4800", "None",    "8",          "1",   "",
    "Dial", "80",      "600",        "1",   "1",
    "2150", "0",       "ATL1X4DT",   "$0D", "\\150+++\\150ATH0$0D\\150$0D",
    "BUSY", "CONNECT", "NO CARRIER", "30",
};
static_assert(sizeof kDefaultLines / sizeof kDefaultLines[0] == 19);

constexpr const char* kDefaultColors = "0A0A0A0A0F0F0A0106";

}  // namespace

int WriteInstallSettings(const InstallRecord& record, const char* beside, std::string* tempName) {
  FILE* file = DosCreateTempFile(beside, tempName);
  if (file == nullptr) return -1;

  char archivePath[kPathSize];
  InstallPath(record, record.archiveDirectory.s, archivePath, sizeof archivePath);
  // The password is always written as 10 scrambled characters, blanks included.
  char clear[kPasswordWidth + 1];
  snprintf(clear, sizeof clear, "%-10s", record.password.s);
  char scrambled[kPasswordWidth + 1];
  ScramblePassword(clear, scrambled);

  bool ok = fprintf(file, "%s\n%s\n%s\n", archivePath, scrambled,
                    kSerialPortNames[record.serialPort]) >= 0;
  for (const char* line : kDefaultLines) ok = ok && fprintf(file, "%s\n", line) >= 0;
  ok = ok && fprintf(file, "%s\n%s\n", kPrinterPortNames[record.printerPort], kDefaultColors) >= 0;
  ok = DosCommit(file) == 0 && ok;
  ok = fclose(file) == 0 && ok;
  if (!ok) DosDelete(tempName->c_str());
  return ok ? 0 : -1;
}
