// The installation itself, after the form: the free space, the directories, the settings file
// and the copy of the distribution, each telling the user on the console what it does.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "setup/install_record.h"

// How a step or the whole run ended.
constexpr int kSetupInstalled = 0;  // the step (or the installation) is done
constexpr int kSetupStopped = 1;    // ended without installing: the user left, or a check said no
constexpr int kSetupFailed = 2;     // a directory, the settings file or a copy could not be made

// The diskette kind of a drive of totalClusters clusters: 2500 to 2847 or 700 to 713 clusters
// hold the whole distribution on one diskette.
int DisketteKindOfClusters(int64_t totalClusters);
// The diskette kind of a drive (0 = A), or kSourceNotReady when the drive cannot be asked.
int DisketteKind(int drive);

// Free kilobytes from the drive's free-space figures, computed without overflow.
int64_t FreeKilobytes(const DosDiskSpace& space);
constexpr int64_t kRequiredKilobytes = 400;
// Stops (after a key) when the destination drive has less than 400 KB free or cannot be asked.
int CheckFreeSpace(const InstallRecord& record);

// What an installation made: the directories it created, in order, and the files it copied
// where there was none of that name.
struct InstallMade {
  std::vector<std::string> directories;
  std::vector<std::string> files;
};

// Asks about each directory that already exists, naming the host folder it stands for.
int ConfirmInstallDirectories(const InstallRecord& record);

// Before anything is written: no directory stands where a file of sourceDirectory must go, the
// destination's root and the places of the directories can be written, and the drive has room
// for the files. Says what is in the way and returns kSetupFailed otherwise.
int CheckInstallTargets(const InstallRecord& record, const char* sourceDirectory);

// Creates the missing levels of the program and archive directories, writes the settings file
// (under a temporary name in the destination's root), copies every file of sourceDirectory
// ("A:" or "A:\DIST") into the program directory, and only then moves the settings file into
// the program directory as VANTIC.FIL (an existing one is kept as VANTIC.BAK). A failure
// removes the temporary file, says what failed, and returns kSetupFailed; nothing is announced
// as installed. What it created is in made.
int InstallFiles(const InstallRecord& record, const char* sourceDirectory, InstallMade* made);
// Takes away what a failed installation made: its files, then its directories, deepest first.
void RemoveMade(const InstallMade& made);
