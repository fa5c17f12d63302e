// The records the program flows keep, from the command line: the backups of what pagers held,
// and the operations log.
#pragma once
#include "tool/command_table.h"

// backups [--serial S]: the backups, oldest first, one line each.
int ListBackupsCommand(const Arguments& a);
// log [--serial S] [--since DATE] [--json]: the operations log as a table or as JSON.
int ShowLogCommand(const Arguments& a);
