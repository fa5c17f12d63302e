// The install record's defaults and the DOS names built from it.
#include "setup/install_record.h"

#include <cstdio>
#include <cstring>

// Fills in the installer's default choices and turns its blank-padded directory fields into DOS
// names. InstallPath relies on DirectoryText to strip a field before it puts the drive in front.
void SetInstallDefaults(InstallRecord* record) {
  record->destinationDrive = 2;
  record->programDirectory.Set("VANTIC");
  record->archiveDirectory.Set("VANTIC\\ARC");
  record->serialPort = 0;
  record->printerPort = 0;
  record->password.Set("          ");
}

void DirectoryText(const char* field, char* out, int size) {
  if (size < 1) return;
  int begin = 0;
  int end = static_cast<int>(strlen(field));
  while (end > 0 && field[end - 1] == ' ') --end;
  while (begin < end && (field[begin] == '\\' || field[begin] == '/')) ++begin;
  while (end > begin && (field[end - 1] == '\\' || field[end - 1] == '/')) --end;
  // The precision limits the copy to the part kept, and a result longer than the buffer is cut. A
  // field of backslashes alone gives "".
  snprintf(out, static_cast<size_t>(size), "%.*s", end - begin, field + begin);
}

void InstallPath(const InstallRecord& record, const char* field, char* out, int size) {
  char directory[kDirectoryWidth + 1];
  DirectoryText(field, directory, sizeof directory);
  // Drive 2 gives 'A' + 2, which is C.
  snprintf(out, static_cast<size_t>(size), "%c:\\%s", 'A' + record.destinationDrive, directory);
}

void PathJoin(const char* directory, const char* name, char* out, int size) {
  // An empty directory still gets the backslash, giving "\name".
  const size_t length = strlen(directory);
  const bool separated = length > 0 && directory[length - 1] == '\\';
  snprintf(out, static_cast<size_t>(size), "%s%s%s", directory, separated ? "" : "\\", name);
}
