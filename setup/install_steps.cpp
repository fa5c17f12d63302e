// The installation steps after the form, with their console output.
#include "setup/install_steps.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "setup/setup_screen.h"
#include "setup/setup_settings.h"

namespace {

constexpr const char* kSettingsName = "VANTIC.FIL";
constexpr const char* kSettingsBackupName = "VANTIC.BAK";

char DriveLetter(int drive) {
  return static_cast<char>('A' + drive);
}

void WaitForKey() {
  SetupPrint("Press any key to continue.\n");
  SetupGetKey();
}

// Creates every missing level of a directory field on the destination drive, from the first
// below the root down to the last.
int CreateLevels(const InstallRecord& record, const char* directory) {
  const size_t length = strlen(directory);
  for (size_t end = 0; end <= length; ++end) {
    if (end < length && directory[end] != '\\' && directory[end] != '/') continue;
    if (end == 0 || directory[end - 1] == '\\' || directory[end - 1] == '/') continue;
    char level[kPathSize];
    snprintf(level, sizeof level, "%c:\\%.*s", DriveLetter(record.destinationDrive),
             static_cast<int>(end), directory);
    if (DosDirExists(level)) continue;
    SetupPrint("Creating directory %s\n", level);
    if (DosMakeDir(level) != 0) {
      SetupPrint("Cannot create directory %s\n", level);
      return kSetupFailed;
    }
  }
  return kSetupInstalled;
}

// Asks whether an existing directory may be used, or creates it.
int PrepareDirectory(const InstallRecord& record, const char* field) {
  char directory[kDirectoryWidth + 1];
  DirectoryText(field, directory, sizeof directory);
  if (directory[0] == '\0') return kSetupInstalled;
  char path[kPathSize];
  InstallPath(record, field, path, sizeof path);
  if (!DosDirExists(path)) return CreateLevels(record, directory);
  SetupShowCursor(true);
  SetupPrint("Directory %s already exists. Is it OK? [Y:N] %c", path, '\a');
  const int key = SetupGetKey();
  const bool yes = key == 'Y' || key == 'y';
  SetupPrint(yes ? "Y\n" : "\n");
  SetupShowCursor(false);
  return yes ? kSetupInstalled : kSetupStopped;
}

// Copies every file of the distribution into the program directory, naming each as it goes.
// The distribution's VANTIC.FIL is a template for a user who sets up by hand: the installer
// writes its own.
bool CopyDistribution(const char* sourceDirectory, const char* programPath) {
  SetupPrint("\nCopying files...\n");
  char pattern[kPathSize];
  PathJoin(sourceDirectory, "*.*", pattern, sizeof pattern);
  const std::vector<std::string> names = DosFindFiles(pattern);
  if (names.empty()) {
    SetupPrint("Cannot read %s\n", pattern);
    return false;
  }
  int copied = 0;
  for (const std::string& name : names) {
    if (name == kSettingsName) continue;
    char from[kPathSize];
    PathJoin(sourceDirectory, name.c_str(), from, sizeof from);
    SetupPrint("%s\n", from);
    if (DosCopyFile(from, programPath) != 0) {
      SetupPrint("Cannot copy %s to %s\n", from, programPath);
      return false;
    }
    ++copied;
  }
  SetupPrint("%9d file(s) copied\n", copied);
  return true;
}

// Moves the finished settings file into the program directory, keeping an existing one as its
// backup; the old file keeps its name until the new one takes it.
bool PlaceSettings(const char* temp, const char* programPath) {
  char target[kPathSize], backup[kPathSize];
  PathJoin(programPath, kSettingsName, target, sizeof target);
  PathJoin(programPath, kSettingsBackupName, backup, sizeof backup);
  const bool replacing = DosFileExists(target);
  if (replacing && DosKeepBackup(target, backup) != 0) {
    SetupPrint("Cannot keep the old %s as %s\n", target, backup);
    return false;
  }
  if ((replacing ? DosReplaceFile(temp, target) : DosRename(temp, target)) != 0) {
    SetupPrint("Cannot move the settings file to %s\n", target);
    return false;
  }
  if (replacing) SetupPrint("The old settings file is kept as %s\n", backup);
  return true;
}

}  // namespace

int DisketteKindOfClusters(int64_t totalClusters) {
  const bool highDensity = totalClusters >= 2500 && totalClusters <= 2847;
  const bool doubleDensity = totalClusters >= 700 && totalClusters <= 713;
  return highDensity || doubleDensity ? kSingleDiskette : kFirstOfSet;
}

int DisketteKind(int drive) {
  DosDiskSpace space;
  if (DosGetDiskFree(drive + 1, &space) != 0) return kSourceNotReady;
  return DisketteKindOfClusters(space.totalClusters);
}

int64_t FreeKilobytes(const DosDiskSpace& space) {
  return space.freeClusters * space.sectorsPerCluster * space.bytesPerSector / 1024;
}

int CheckFreeSpace(const InstallRecord& record) {
  DosDiskSpace space;
  if (DosGetDiskFree(record.destinationDrive + 1, &space) != 0) {
    SetupPrint("\n\nDrive %c: cannot be read.\n\n", DriveLetter(record.destinationDrive));
    WaitForKey();
    return kSetupStopped;
  }
  const int64_t kilobytes = FreeKilobytes(space);
  if (kilobytes >= kRequiredKilobytes) return kSetupInstalled;
  SetupPrint("\n\nYou only have %lldK bytes available in your disk\n",
             static_cast<long long>(kilobytes));
  SetupPrint("This programming software needs more than 400K to install.\n\n");
  WaitForKey();
  return kSetupStopped;
}

int MakeInstallDirectories(const InstallRecord& record) {
  const int program = PrepareDirectory(record, record.programDirectory.s);
  if (program != kSetupInstalled) return program;
  return PrepareDirectory(record, record.archiveDirectory.s);
}

int InstallFiles(const InstallRecord& record, const char* sourceDirectory) {
  // The settings file is written in the destination's root under a temporary name; what an
  // installation cut short left there, and in the program directory, goes first.
  char rootSettings[kPathSize];
  snprintf(rootSettings, sizeof rootSettings, "%c:\\%s", DriveLetter(record.destinationDrive),
           kSettingsName);
  char programPath[kPathSize];
  InstallPath(record, record.programDirectory.s, programPath, sizeof programPath);
  char programSettings[kPathSize];
  PathJoin(programPath, kSettingsName, programSettings, sizeof programSettings);
  DosRemoveTempFiles(rootSettings);
  DosRemoveTempFiles(programSettings);
  std::string temp;
  if (WriteInstallSettings(record, rootSettings, &temp) != 0) {
    SetupPrint("Cannot write the settings file in %c:\\\n", DriveLetter(record.destinationDrive));
    return kSetupFailed;
  }
  if (!CopyDistribution(sourceDirectory, programPath) ||
      !PlaceSettings(temp.c_str(), programPath)) {
    DosDelete(temp.c_str());
    return kSetupFailed;
  }
  return kSetupInstalled;
}
