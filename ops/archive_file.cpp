// The file steps of save and retrieve: writing the configuration to an archive file beside the
// old one and moving it into place, and loading an archive file into the configuration.
#include "ops/archive_file.h"

#include <strings.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/model.h"
#include "model/pager_config.h"
#include "platform/dos.h"
#include "settings/program_settings.h"
#include "ui/keyboard.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {

constexpr int64_t kLeastFreeBytes = 2900;  // more than this must be free to save
constexpr int kNameBytes = 320;
// Characters no DOS file name holds: a file saved under such a name could not be opened again.
constexpr const char* kRefusedNameChars = "*?\"<>|";
constexpr int kCommentTop = 11;
constexpr int kCommentLeft = 2;

// The drive of the archive path (1 = A), or the current drive (0) for a path without a letter.
int ArchiveDrive(const char* path) {
  if (isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    return toupper(static_cast<unsigned char>(path[0])) - 64;
  }
  return 0;
}

// True when name can name a DOS file in the archive directory.
bool NameDosTakes(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  for (const char* p = name; *p != '\0'; ++p) {
    if (strchr(kRefusedNameChars, *p) != nullptr || static_cast<unsigned char>(*p) < 0x20) {
      return false;
    }
  }
  return true;
}

// The comment the user typed: the printable characters of each row of the comment area.
void ReadCommentArea(char (*lines)[kArchiveCommentWidth + 1]) {
  for (int row = 0; row < kArchiveCommentLines; ++row) {
    int n = 0;
    for (int col = 0; col < kArchiveCommentWidth; ++col) {
      uint8_t attr = 0;
      const char ch = ReadCell(kCommentTop + row, kCommentLeft + col, &attr);
      if (IsPrintableChar(static_cast<unsigned char>(ch))) lines[row][n++] = ch;
    }
    lines[row][n] = '\0';
  }
}

// Writes the archive to a new file with a temporary name beside fullName and makes it durable.
// 0 with tempName its name, or -1 (nothing is left behind).
int WriteTempFile(const char* fullName, std::string* tempName) {
  char comment[kArchiveCommentLines][kArchiveCommentWidth + 1];
  ReadCommentArea(comment);
  const char* lines[kArchiveCommentLines];
  for (int i = 0; i < kArchiveCommentLines; ++i) lines[i] = comment[i];

  FILE* file = DosCreateTempFile(fullName, tempName);
  if (file == nullptr) return -1;
  bool ok = WriteArchiveRecords(file, lines, Shared.image, Shared.identity) == 0;
  if (DosCommit(file) != 0) ok = false;
  if (fclose(file) != 0) ok = false;
  if (!ok) {
    DosDelete(tempName->c_str());
    return -1;
  }
  return 0;
}

// Shows a failure and returns it.
int Failed(int code) {
  ShowMessage(code);
  return code;
}

}  // namespace

int WriteArchiveFile(const char* name) {
  const char* path = Settings.archivePath.c_str();
  const int64_t freeBytes = DosFreeSpace(ArchiveDrive(path));
  if (freeBytes < 0) return Failed(kMsgDosError);
  if (freeBytes <= kLeastFreeBytes) return Failed(kMsgNoDiskSpace);

  char fullName[kNameBytes];
  ArchiveFullName(path, name, fullName, sizeof fullName);
  if (!NameDosTakes(name)) return Failed(kMsgFileOpenError);
  const bool replacing = DosFileExists(fullName);
  if (replacing && ShowMessage(kMsgFileExists) != kKeyF2) return kMsgEscape;

  Shared.identity.ConfiguredForType = Shared.identity.PagerType;
  EncodeCodeplug();
  if (Shared.SubaddressSpaceExceeded) {
    Shared.SubaddressSpaceExceeded = 0;
    return Failed(kMsgSubaddressOverlap);
  }

  // The new file is complete on disk before the old one is touched; what a save cut short
  // left behind goes first. The name holds the old file until the new one is renamed onto it,
  // and the backup is made without taking the old file from its name.
  DosRemoveTempFiles(fullName);
  std::string tempName;
  if (WriteTempFile(fullName, &tempName) != 0) return Failed(kMsgFileOpenError);

  char backupName[kNameBytes];
  ArchiveBackupName(fullName, backupName, sizeof backupName);
  const bool backup = replacing && strcasecmp(backupName, fullName) != 0;
  if ((backup && DosKeepBackup(fullName, backupName) != 0) ||
      DosReplaceFile(tempName.c_str(), fullName) != 0) {
    DosDelete(tempName.c_str());
    return Failed(kMsgFileOpenError);
  }
  ShowMessage(kMsgSavedSuccessfully);
  return 0;
}

int LoadArchiveFile(const char* name) {
  char fullName[kNameBytes];
  ArchiveFullName(Settings.archivePath.c_str(), name, fullName, sizeof fullName);
  FILE* file = DosOpen(fullName, "r");
  if (file == nullptr) {
    ShowMessage(kMsgFileOpenError);
    return kArchiveLoadAgain;
  }
  const int result = ReadArchiveRecords(file, Shared.image, Shared.identity, Shared.config);
  fclose(file);
  if (result == 0) {
    return ShowMessage(kMsgInvalidArchive) == kKeyF10 ? kMsgInvalidArchive : kArchiveLoadAgain;
  }
  Shared.identity.PagerType = static_cast<uint16_t>(result);
  SetDefaults();
  DecodeCodeplug();
  return 0;
}
