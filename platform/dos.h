// DOS and BIOS services that are not the screen or keyboard: the machine checks, files and
// drives behind DOS-style names, and the critical-error handler.
//
// Names: "A:\DIR\FILE.EXT" style. A drive letter maps to a host directory (VANTIC_DRIVE_x;
// C is the home directory by default); names resolve case-insensitively; a native absolute
// path also works. Text files (mode without 'b') read CR LF as LF and write LF as CR LF.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

int DosVersion();           // major * 100 + minor (VANTIC_DOS_VERSION, default 622)
int BiosMemoryKB();         // conventional memory (VANTIC_MEMORY_KB, default 640)
int BiosSerialPortCount();  // serial ports installed: those of COM1..4 whose device exists

// The host path of a DOS name (drive mapped, each existing component matched ignoring case).
std::string DosHostPath(const char* name);

// A file opened for reading reads at most kDosReadLimit bytes: a read past them fails (EFBIG),
// so that a reader ends on an endless device or on a file larger than any the program reads.
constexpr int64_t kDosReadLimit = 16 << 20;
FILE* DosOpen(const char* name, const char* mode);
int DosRename(const char* from, const char* to);  // 0 or -1
int DosDelete(const char* name);                  // 0 or -1
int DosMakeDir(const char* name);                 // 0 or -1
int DosRemoveDir(const char* name);               // an empty directory; 0 or -1
// True when files can be made in the directory: the host lets this user write and search it.
bool DosDirWritable(const char* name);
bool DosFileExists(const char* name);
bool DosDirExists(const char* name);  // a listing of the directory can be opened
// Copies a file into a directory under the file's own host name, keeping its permission bits.
// The bytes go to a temporary file in that directory, are made durable, and only then take the
// target's place, so a failed copy leaves no part of a file behind. 0 or -1.
int DosCopyFile(const char* from, const char* toDirectory);
// Names (upper-cased, no directory) of the regular files matching a DOS pattern such as
// "C:\ARCH\*.*" or "*.SAV"; empty when none.
std::vector<std::string> DosFindFiles(const char* pattern);
// Free bytes on the drive (0 = current, 1 = A, ...), or -1 when it cannot be told.
int64_t DosFreeSpace(int drive);
// The free-space service (36h) in full: the drive's clusters, free and in all.
struct DosDiskSpace {
  int64_t sectorsPerCluster = 0;
  int64_t bytesPerSector = 0;
  int64_t freeClusters = 0;
  int64_t totalClusters = 0;
};
// Fills space for the drive (0 = current, 1 = A, ...); 0, or -1 when it cannot be told.
int DosGetDiskFree(int drive, DosDiskSpace* space);
int DosCurrentDrive();        // 0 = A
std::string DosCurrentDir();  // "\DIR\SUB" without the drive, "\" at the root
// True when the drive letter (0 = A) has a host directory (which need not exist yet).
bool DosDriveMapped(int drive);
// The running program's full DOS name ("A:\SETUP"), as DOS hands a program its own name: the
// drive whose directory holds the program file and the path below it, upper-cased; "" when no
// drive's directory holds it.
std::string DosProgramName();
// Maps the drive letter (0 = A) to the host directory that holds the running program, for the
// rest of the run, as VANTIC_DRIVE_x would.
void DosMapDriveToProgram(int drive);
// Writes all of a file's bytes and makes them durable (fflush + fsync); 0 or -1.
int DosCommit(FILE* file);

// The critical-error handler: DOS calls it in the middle of a failing call with the DOS error
// code (0..15, see the critical-error box) and AX (bit 15 set for a device error, AL = drive,
// 0 = A). It answers 0 ignore, 1 retry, 3 fail.
using CriticalErrorHandlerFn = int (*)(int errorCode, int ax);
void DosSetCriticalErrorHandler(CriticalErrorHandlerFn handler);

// Moves a file onto another name in one step, replacing a file of that name if there is one
// (a host rename, unlike DosRename, which never replaces). A target that is a symbolic link is
// followed: the file the link names is replaced and the link stays. 0 or -1.
int DosReplaceFile(const char* from, const char* to);

// ---- Files written beside their target ----
//
// A file is written under a temporary name in its target's directory and takes the target's
// name in one step when it is complete. The temporary names are of their own kind:
// ".vantic-", six random lower-case letters and digits, ".tmp". No DOS name has that form (a
// leading dot, eighteen characters), so no file a user saves or names can have it, and the
// file lists leave such names out.

// Creates a new file with a temporary name in the directory of the DOS name beside, exclusively
// (it never opens a file that is there), for writing in text mode (or, text false, as the bytes
// are). When beside is a symbolic link, the directory is that of the file the link names (the
// one DosReplaceFile replaces). tempName gets its DOS name. nullptr when no file can be created
// there.
FILE* DosCreateTempFile(const char* beside, std::string* tempName, bool text = true);
// Removes the files with temporary names from the directory of beside: what a run that ended in
// the middle of writing a file left behind. Nothing else is touched.
void DosRemoveTempFiles(const char* beside);
// Makes backupName hold the file that name holds, in place of whatever backupName held, without
// taking the file from name: backupName becomes a second name of the file (a hard link) where
// the file system has them, else a copy made durable; either is made under a temporary name and
// renamed onto backupName, so that both names hold a whole file at every moment. 0, or -1 with
// backupName as it was.
int DosKeepBackup(const char* name, const char* backupName);

// For tests: called before each step by which the file services change a disk, with the step
// ("create", "write", "commit", "close", "link", "copy", "rename", "delete", "mkdir",
// "rmdir") and the
// host path it acts on. 0 lets the step go on; an errno value makes it fail with that error,
// as the host would have failed it. An empty function: none.
using DosStepHook = std::function<int(const char* step, const std::string& hostPath)>;
void DosSetStepHook(DosStepHook hook);
