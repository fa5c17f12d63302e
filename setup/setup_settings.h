// The first settings file, written from the install record.
#pragma once
#include "setup/install_record.h"

// Writes the 24 lines of the settings file to name (a DOS text file) and makes them durable:
// the archive path, the scrambled password, the serial port, the default communication, modem
// and colour lines, and the printer port. 0, or -1 when any of it could not be written (a
// partly written file is then removed).
int WriteInstallSettings(const InstallRecord& record, const char* name);
