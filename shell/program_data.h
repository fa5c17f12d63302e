// The program-wide data area: the records that live for the whole run, each owned by its
// folder (Ui: ui/ui_state.h, Settings: settings/program_settings.h, Shared:
// model/pager_config.h, Link: link/link_state.h, TriesLeft: ui/messages.h).
#pragma once

#include "link/link_state.h"
#include "model/pager_config.h"
#include "settings/program_settings.h"
#include "ui/messages.h"
#include "ui/ui_state.h"

// Puts every record back to its value at program start, with the hooks installed.
void ResetProgramData();
// Installs the dialogs that lower folders ask for through hooks: the pager's download
// password (asked by the link) and the messages of the source rules (model).
void InstallProgramHooks();
