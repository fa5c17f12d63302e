// The install form: destination drive, program and archive directories, serial and printer
// ports and the software password.
#pragma once
#include "setup/install_record.h"

// Runs the form over the record on the framed screen; returns Esc (the run ends without
// installing) or F10 (accepted, with a destination drive that exists).
int RunInstallForm(InstallRecord* record);
