#include "settings/settings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "settings/program_settings.h"
#include "ui/message_codes.h"
#include "ui/password.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

ProgramSettings Settings;

namespace {

enum class LineKind { kText, kPassword, kYesNo, kColors };

struct SettingsLine {
  char* text;
  int width;
  LineKind kind;
};

constexpr int kFileLines = 24;  // the lines every settings file has
constexpr int kAllLines = 26;   // and the optional default-password lines after them

// The lines of the file in order, with the field each one fills.
void SettingsLines(SettingsLine (&lines)[kAllLines]) {
  ProgramSettings& s = Settings;
  const SettingsLine table[kAllLines] = {
      {s.archivePath.s, 45, LineKind::kText},
      {s.softwarePassword.s, 10, LineKind::kPassword},
      {s.comPort.s, 5, LineKind::kText},
      {s.bitRate.s, 5, LineKind::kText},
      {s.parity.s, 4, LineKind::kText},
      {s.dataBits.s, 1, LineKind::kText},
      {s.stopBits.s, 1, LineKind::kText},
      {s.systemPassword.s, 6, LineKind::kText},
      {s.connectionMode.s, 11, LineKind::kText},
      {s.maxMessageLength.s, 4, LineKind::kText},
      {s.interpageDelay.s, 4, LineKind::kText},
      {s.interpageDisconnect.s, 3, LineKind::kYesNo},
      {s.showPagingComm.s, 3, LineKind::kYesNo},
      {s.phoneNumber.s, 20, LineKind::kText},
      {s.modemEchoCommands.s, 3, LineKind::kYesNo},
      {s.dialPrefix.s, 30, LineKind::kText},
      {s.dialSuffix.s, 30, LineKind::kText},
      {s.hangupCommand.s, 30, LineKind::kText},
      {s.busyString.s, 30, LineKind::kText},
      {s.connectString.s, 30, LineKind::kText},
      {s.disconnectString.s, 30, LineKind::kText},
      {s.carrierWaitTime.s, 5, LineKind::kText},
      {s.printerPort.s, 5, LineKind::kText},
      {s.colors.s, 18, LineKind::kColors},
      {s.defaultDownloadPassword.s, 10, LineKind::kPassword},
      {s.defaultOtaPassword.s, 10, LineKind::kPassword},
  };
  for (int i = 0; i < kAllLines; ++i) lines[i] = table[i];
}

// The shipped default passwords of a factory pager, used when the file has no lines for them.
constexpr const char* kShippedDownloadPassword = "MARIGOLD  ";
constexpr const char* kShippedOtaPassword = "MARIGOLDRF";

// The colour values in the order of the colour line.
uint16_t* ColorLineSlots(int k) {
  ColorScheme& c = Ui.colors;
  uint16_t* const slots[9] = {&c.text,    &c.status,  &c.heading,    &c.help, &c.highlight,
                              &c.warning, &c.outline, &c.background, &c.popup};
  return slots[k];
}

}  // namespace

void ParseColorLine(const char* line) {
  if (strlen(line) != 18) {
    SetDefaultColors();
    return;
  }
  for (int k = 0; k < 9; ++k) {
    *ColorLineSlots(k) =
        static_cast<uint16_t>(HexDigitValue(line[2 * k]) * 16 + HexDigitValue(line[2 * k + 1]));
  }
}

int LoadSettings() {
  FILE* file = DosOpen(kSettingsFileName, "r");
  if (file == nullptr) return kMsgNotInstalled;
  SettingsLine lines[kAllLines];
  SettingsLines(lines);
  char buffer[512];
  bool present[kAllLines] = {};
  for (int i = 0; i < kAllLines; ++i) {
    SettingsLine& line = lines[i];
    // A line that is not there (past the end of the file) leaves its field empty.
    present[i] = !feof(file);
    buffer[0] = '\0';
    if (present[i]) ReadLine(file, buffer, static_cast<int>(sizeof buffer) - 1);
    if (present[i] && buffer[0] == '\0' && feof(file)) present[i] = false;
    // A yes/no line says yes when a "1" stands anywhere in it, however long it is.
    const bool yes = strchr(buffer, '1') != nullptr;
    buffer[line.width] = '\0';
    switch (line.kind) {
      case LineKind::kPassword:
        // Only the characters of the password alphabet are ever scrambled; anything else in
        // a damaged line passes through unchanged.
        UnscramblePassword(buffer, line.text);
        line.text[line.width] = '\0';
        break;
      case LineKind::kYesNo:
        strcpy(line.text, yes ? "Yes" : "No ");
        break;
      case LineKind::kText:
      case LineKind::kColors:
        memcpy(line.text, buffer, strlen(buffer) + 1);
        break;
    }
  }
  fclose(file);
  if (!present[kFileLines]) Settings.defaultDownloadPassword.Set(kShippedDownloadPassword);
  if (!present[kFileLines + 1]) Settings.defaultOtaPassword.Set(kShippedOtaPassword);
  for (SettingsLine& line : lines) {
    if (line.kind == LineKind::kText || line.kind == LineKind::kPassword) {
      PadRight(line.text, line.width);
    }
  }
  ParseColorLine(Settings.colors.s);
  return 0;
}

int SaveSettings() {
  // The new file is written beside the old one under a temporary name and renamed over it only
  // when it is complete, so a failure at any step leaves the old file as it was. What a save
  // cut short left behind goes first.
  DosRemoveTempFiles(kSettingsFileName);
  std::string tempName;
  FILE* file = DosCreateTempFile(kSettingsFileName, &tempName);
  if (file == nullptr) return kMsgFileOpenError;
  SettingsLine lines[kAllLines];
  SettingsLines(lines);
  bool ok = true;
  for (SettingsLine& line : lines) {
    char out[64];
    switch (line.kind) {
      case LineKind::kPassword: {
        char clear[16];
        snprintf(clear, sizeof clear, "%s", line.text);
        PadRight(clear, 10);
        clear[10] = '\0';
        ScramblePassword(clear, out);
        out[10] = '\0';
        break;
      }
      case LineKind::kYesNo:
        strcpy(out, strstr(line.text, "Yes") != nullptr ? "1" : "0");
        break;
      case LineKind::kColors: {
        int n = 0;
        for (int k = 0; k < 9; ++k) {
          n += snprintf(out + n, sizeof out - n, "%02X", *ColorLineSlots(k) & 0xFF);
        }
        break;
      }
      case LineKind::kText:
        TrimRight(line.text);
        snprintf(out, sizeof out, "%s", line.text);
        break;
    }
    if (fprintf(file, "%s\n", out) < 0) ok = false;
  }
  if (DosCommit(file) != 0) ok = false;
  if (fclose(file) != 0) ok = false;
  if (!ok || DosReplaceFile(tempName.c_str(), kSettingsFileName) != 0) {
    DosDelete(tempName.c_str());
    return kMsgFileOpenError;
  }
  return 0;
}

int CheckArchivePath() {
  char path[decltype(Settings.archivePath)::Width() + 1];
  snprintf(path, sizeof path, "%s", Settings.archivePath.c_str());
  TrimRight(path);
  if (path[0] == '\0' || !DosDirExists(path)) return kMsgInvalidArchivePath;
  return 0;
}
