// The installation steps after the form, with their console output.
#include "setup/install_steps.h"

#include <algorithm>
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

// The full DOS name of the directory's level that ends at end ("C:\A" of "A\B" at 1).
std::string Level(const InstallRecord& record, const char* directory, size_t end) {
  char level[kPathSize];
  snprintf(level, sizeof level, "%c:\\%.*s", DriveLetter(record.destinationDrive),
           static_cast<int>(end), directory);
  return level;
}

// The ends of the directory's levels, from the first below the root down to the last.
std::vector<size_t> LevelEnds(const char* directory) {
  std::vector<size_t> ends;
  const size_t length = strlen(directory);
  for (size_t end = 0; end <= length; ++end) {
    if (end < length && directory[end] != '\\' && directory[end] != '/') continue;
    if (end == 0 || directory[end - 1] == '\\' || directory[end - 1] == '/') continue;
    ends.push_back(end);
  }
  return ends;
}

// Creates every missing level of a directory field on the destination drive, from the first
// below the root down to the last, adding each one it creates to made.
int CreateLevels(const InstallRecord& record, const char* field, InstallMade* made) {
  char directory[kDirectoryWidth + 1];
  DirectoryText(field, directory, sizeof directory);
  for (size_t end : LevelEnds(directory)) {
    const std::string level = Level(record, directory, end);
    if (DosDirExists(level.c_str())) continue;
    SetupPrint("Creating directory %s\n", level.c_str());
    if (DosMakeDir(level.c_str()) != 0) {
      SetupPrint("Cannot create directory %s\n", level.c_str());
      return kSetupFailed;
    }
    made->directories.push_back(level);
  }
  return kSetupInstalled;
}

// Asks whether an existing directory may be used. The question names the host folder that the
// DOS name stands for, so that the user sees where the files would go.
int ConfirmDirectory(const InstallRecord& record, const char* field) {
  char directory[kDirectoryWidth + 1];
  DirectoryText(field, directory, sizeof directory);
  if (directory[0] == '\0') return kSetupInstalled;
  char path[kPathSize];
  InstallPath(record, field, path, sizeof path);
  if (!DosDirExists(path)) return kSetupInstalled;
  SetupShowCursor(true);
  SetupPrint("%s is the folder %s\n", path, DosHostPath(path).c_str());
  SetupPrint("Directory %s already exists. Is it OK? [Y:N] %c", path, '\a');
  const int key = SetupGetKey();
  const bool yes = key == 'Y' || key == 'y';
  SetupPrint(yes ? "Y\n" : "\n");
  SetupShowCursor(false);
  return yes ? kSetupInstalled : kSetupStopped;
}

// The deepest level of a directory field that exists, where its missing levels will be made:
// "C:\" when none does.
std::string ExistingLevel(const InstallRecord& record, const char* field) {
  char directory[kDirectoryWidth + 1];
  DirectoryText(field, directory, sizeof directory);
  std::string deepest = Level(record, directory, 0);
  for (size_t end : LevelEnds(directory)) {
    const std::string level = Level(record, directory, end);
    if (!DosDirExists(level.c_str())) break;
    deepest = level;
  }
  return deepest;
}

bool Writable(const std::string& directory) {
  if (DosDirWritable(directory.c_str())) return true;
  SetupPrint("Cannot write in %s (%s)\n", directory.c_str(),
             DosHostPath(directory.c_str()).c_str());
  return false;
}

// The size of a file in bytes, or -1 when it cannot be read.
int64_t FileBytes(const char* name) {
  FILE* f = DosOpen(name, "rb");
  if (f == nullptr) return -1;
  const bool sought = fseek(f, 0, SEEK_END) == 0;
  const long bytes = sought ? ftell(f) : -1;
  fclose(f);
  return bytes;
}

// The distribution's files that the installer copies: all but its template VANTIC.FIL, which
// is for a user who sets up by hand (the installer writes its own).
std::vector<std::string> DistributionFiles(const char* sourceDirectory) {
  char pattern[kPathSize];
  PathJoin(sourceDirectory, "*.*", pattern, sizeof pattern);
  std::vector<std::string> names = DosFindFiles(pattern);
  names.erase(std::remove(names.begin(), names.end(), kSettingsName), names.end());
  return names;
}

// Copies the distribution's files into the program directory, naming each as it goes; each
// file that was not there before is added to made.
bool CopyDistribution(const char* sourceDirectory, const char* programPath, InstallMade* made) {
  SetupPrint("\nCopying files...\n");
  const std::vector<std::string> names = DistributionFiles(sourceDirectory);
  if (names.empty()) {
    char pattern[kPathSize];
    PathJoin(sourceDirectory, "*.*", pattern, sizeof pattern);
    SetupPrint("Cannot read %s\n", pattern);
    return false;
  }
  int copied = 0;
  for (const std::string& name : names) {
    char from[kPathSize], to[kPathSize];
    PathJoin(sourceDirectory, name.c_str(), from, sizeof from);
    PathJoin(programPath, name.c_str(), to, sizeof to);
    SetupPrint("%s\n", from);
    const bool replacing = DosFileExists(to);
    if (DosCopyFile(from, programPath) != 0) {
      SetupPrint("Cannot copy %s to %s\n", from, programPath);
      return false;
    }
    if (!replacing) made->files.push_back(to);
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

int ConfirmInstallDirectories(const InstallRecord& record) {
  const int program = ConfirmDirectory(record, record.programDirectory.s);
  if (program != kSetupInstalled) return program;
  return ConfirmDirectory(record, record.archiveDirectory.s);
}

int CheckInstallTargets(const InstallRecord& record, const char* sourceDirectory) {
  char programPath[kPathSize];
  InstallPath(record, record.programDirectory.s, programPath, sizeof programPath);
  const std::vector<std::string> names = DistributionFiles(sourceDirectory);
  int64_t bytes = 0;
  for (const std::string& name : names) {
    char from[kPathSize], to[kPathSize];
    PathJoin(sourceDirectory, name.c_str(), from, sizeof from);
    PathJoin(programPath, name.c_str(), to, sizeof to);
    if (DosDirExists(to)) {
      SetupPrint("Cannot copy %s to %s\n", from, programPath);
      SetupPrint("%s is a directory (%s)\n", to, DosHostPath(to).c_str());
      return kSetupFailed;
    }
    const int64_t size = FileBytes(from);
    if (size < 0) {
      SetupPrint("Cannot read %s\n", from);
      return kSetupFailed;
    }
    bytes += size;
  }
  // The settings file is written in the destination's root before it moves to the program
  // directory; the directories are made in their deepest existing level.
  const std::string root = Level(record, "", 0);
  if (!Writable(root) || !Writable(ExistingLevel(record, record.programDirectory.s)) ||
      !Writable(ExistingLevel(record, record.archiveDirectory.s)))
    return kSetupFailed;
  constexpr int64_t kSettingsBytes = 1024;
  const int64_t needed = bytes + kSettingsBytes;
  const int64_t free = DosFreeSpace(record.destinationDrive + 1);
  if (free >= 0 && free < needed) {
    SetupPrint("Drive %c: has %lldK bytes free; the files need %lldK.\n",
               DriveLetter(record.destinationDrive), static_cast<long long>(free / 1024),
               static_cast<long long>((needed + 1023) / 1024));
    return kSetupFailed;
  }
  return kSetupInstalled;
}

int InstallFiles(const InstallRecord& record, const char* sourceDirectory, InstallMade* made) {
  if (CreateLevels(record, record.programDirectory.s, made) != kSetupInstalled ||
      CreateLevels(record, record.archiveDirectory.s, made) != kSetupInstalled)
    return kSetupFailed;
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
  if (!CopyDistribution(sourceDirectory, programPath, made) ||
      !PlaceSettings(temp.c_str(), programPath)) {
    DosDelete(temp.c_str());
    return kSetupFailed;
  }
  return kSetupInstalled;
}

void RemoveMade(const InstallMade& made) {
  for (const std::string& file : made.files) DosDelete(file.c_str());
  for (auto d = made.directories.rbegin(); d != made.directories.rend(); ++d)
    DosRemoveDir(d->c_str());
}
