// The critical-error route: host failures that DOS would raise through INT 24h go to the
// program's handler, which answers ignore, retry or fail.
#include <cerrno>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace {
CriticalErrorHandlerFn gHandler = nullptr;
bool gInHandler = false;
}  // namespace

void DosSetCriticalErrorHandler(CriticalErrorHandlerFn handler) {
  gHandler = handler;
}

int CriticalCodeOfErrno(int err, DosAccess access) {
  switch (err) {
    case EROFS:
      return 0;  // Write Protected Disk
    case ENOMEDIUM:
    case ENXIO:
      return kCriticalDriveNotReady;
    case EIO:
      if (access == DosAccess::kRead) return 11;   // Read Fault
      if (access == DosAccess::kWrite) return 10;  // Write Fault
      return 12;                                   // General Failure
    default:
      return -1;
  }
}

int RaiseCriticalError(int code, int drive, DosAccess access) {
  if (gHandler == nullptr || gInHandler) return kCriticalFail;
  int ax = (access == DosAccess::kWrite ? 0x0100 : 0) | (drive & 0xFF);
  int saved = errno;
  gInHandler = true;
  int answer = gHandler(code, ax);
  gInHandler = false;
  errno = saved;
  if (answer == kCriticalIgnore || answer == kCriticalRetry) return answer;
  return kCriticalFail;
}
