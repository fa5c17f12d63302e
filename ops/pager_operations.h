// The pager operations that the menus, the configuration editor and the screens start: read,
// program, retrieve and save, and the step of a sequential programming run.
#pragma once

constexpr int kOperationRead = 1;      // read the pager in the interface box
constexpr int kOperationProgram = 2;   // program the pager with the configuration
constexpr int kOperationRetrieve = 3;  // retrieve a configuration from an archive file
constexpr int kOperationSave = 4;      // save the configuration to an archive file

// Runs operation kind 1..4; returns 0 or the negative MessageCode that stopped it (already
// shown).
int RunPagerOperation(int kind);
// Programs the next pager of a sequential run and advances the codes and the inventory number;
// returns 0 when the codes did not validate (nothing was programmed), else 1.
int ProgramSequentialStep();
