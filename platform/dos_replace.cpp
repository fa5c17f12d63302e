/*
 * Renames one DOS name to another on the host, returning 0 or -1 on failure.
 */
#include <cstdio>

#include "platform/dos.h"

int DosReplaceFile(const char* from, const char* to) {
  return std::rename(DosHostPath(from).c_str(), DosHostPath(to).c_str()) == 0 ? 0 : -1;
}
