// The installer's record of the user's choices, with its defaults and the port names.
#pragma once
#include "ui/fixed_text.h"

constexpr int kDirectoryWidth = 40;
constexpr int kPasswordWidth = 10;

// What the source drive holds: one diskette with the whole distribution, the first of a set,
// or nothing that can be read.
constexpr int kSingleDiskette = 1;
constexpr int kFirstOfSet = 0;
constexpr int kSourceNotReady = -1;

struct InstallRecord {
  int sourceDrive = 0;       // 0 = A; shown for reference only
  int destinationDrive = 2;  // 0 = A
  FixedText<kDirectoryWidth> programDirectory;
  FixedText<kDirectoryWidth> archiveDirectory;
  int serialPort = 0;                  // index into kSerialPortNames
  int printerPort = 0;                 // index into kPrinterPortNames
  FixedText<kPasswordWidth> password;  // clear text, blank-padded; blank means none
  int disketteKind = kSingleDiskette;
};

constexpr int kSerialPortChoices = 4;
constexpr const char* kSerialPortNames[kSerialPortChoices] = {"COM1:", "COM2:", "COM3:", "COM4:"};
constexpr int kPrinterPortChoices = 6;
constexpr const char* kPrinterPortNames[kPrinterPortChoices] = {
    "PRN1:", "PRN2:", "COM1:", "COM2:", "COM3:", "COM4:"};

// The defaults of every choice; the source drive and the diskette kind stay as they are.
void SetInstallDefaults(InstallRecord* record);

// A directory field as a DOS path below the root: trailing blanks and the backslashes at
// either end dropped ("\VANTIC\ " is "VANTIC"); "" for an empty field.
void DirectoryText(const char* field, char* out, int size);
// The full DOS name of a directory field on the destination drive: "C:\VANTIC", or "C:\"
// for an empty field.
void InstallPath(const InstallRecord& record, const char* field, char* out, int size);
// directory + "\" + name, without a second backslash after a root such as "C:\".
void PathJoin(const char* directory, const char* name, char* out, int size);

// Long enough for any DOS name the installer builds.
constexpr int kPathSize = 128;
