// The first settings file, written from the install record.
#pragma once
#include <string>

#include "setup/install_record.h"

// Writes the 24 lines of the settings file to a new DOS text file with a temporary name beside
// the DOS name beside, and makes them durable: the archive path, the scrambled password, the
// serial port, the default communication, modem and colour lines, and the printer port.
// tempName gets the file's DOS name. 0, or -1 when any of it could not be written (a partly
// written file is then removed).
int WriteInstallSettings(const InstallRecord& record, const char* beside, std::string* tempName);
