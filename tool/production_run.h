// The production run: the sequential programming of a run of pagers from the command line, over
// one or more interface boxes at once, each with a worker process of its own (tool/run_worker)
// and one coordinator here that hands out every pager's codes or roster row, keeps the journal
// and shows the progress; and the roster command that writes a run's roster.
#pragma once
#include "tool/command_table.h"

int RunCommand(const Arguments& a);
int RosterCommand(const Arguments& a);
