// Inside the DOS services: DOS names resolved to host paths, and the critical-error routing.
#pragma once
#include <string>

// A DOS name resolved on the host.
struct DosName {
  std::string host;         // the host path (empty when the drive is not mapped)
  int drive = -1;           // 0 = A
  bool driveMapped = true;  // the drive letter has a host directory
  bool driveReady = true;   // ...and that directory exists
};

DosName ResolveDosName(const char* name);
// The host directory of a drive (0 = A), "" when the letter is not mapped.
std::string DriveDirectory(int drive);

// What a failing call was doing, for the error code and AH given to the handler.
enum class DosAccess { kOther, kRead, kWrite };

// The critical-error code for an errno of a failing host call, or -1 when DOS would report the
// failure to the program without the handler (a full disk, a missing file, no permission).
int CriticalCodeOfErrno(int err, DosAccess access);

// Calls the registered handler (disk error on drive) and returns its answer: 0 ignore, 1 retry,
// 3 fail. Without a handler, or when called from inside the handler, the answer is fail.
int RaiseCriticalError(int code, int drive, DosAccess access);

constexpr int kCriticalIgnore = 0, kCriticalRetry = 1, kCriticalFail = 3;
constexpr int kCriticalDriveNotReady = 2;

// The host path that a file written to host replaces: a symbolic link is followed, link after
// link, so that the file it names is replaced and the link stays. False (ELOOP) for links that
// never end in a path.
bool HostWriteTarget(const std::string& host, std::string* target);
