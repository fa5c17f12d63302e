// The pager operations that the menus, the configuration editor and the screens start: read,
// program, retrieve and save, and the step of a sequential programming run.
#pragma once
#include <cstdint>

#include "model/pager_config.h"
#include "ui/message_codes.h"

constexpr int kOperationRead = 1;      // read the pager in the interface box
constexpr int kOperationProgram = 2;   // program the pager with the configuration
constexpr int kOperationRetrieve = 3;  // retrieve a configuration from an archive file
constexpr int kOperationSave = 4;      // save the configuration to an archive file

// Besides the link's failures the flows end with kMsgUnprogrammed (read: unprogrammed pager,
// factory values loaded), kMsgEscape (program: Esc in the serial number or the partition) and
// kStatusNotProgrammed. None of them is to be shown again by the caller: the flow has said all
// there is to say.

// Runs operation kind 1..4; returns 0 or the nonzero status that stopped it (already shown).
int RunPagerOperation(int kind);
// Programs the next pager of a sequential run and advances the codes and the inventory number;
// returns 0 when the codes did not validate (nothing was programmed), else 1.
int ProgramSequentialStep();

// Reads the pager in the interface box into Shared.config: 0, kMsgUnprogrammed (factory
// configuration of its type loaded) or the link's failure (PagerType is then 255).
int ReadPagerConfig();
// Programs Shared.config into the pager in the interface box and sets its clock (not on type
// 32): 0 when the pager was written, else the status of the step that stopped it.
int ProgramPagerConfig();

// Puts a stored image back into the pager in the interface box exactly as it is (only the
// program command, the checksum and the clock around it): the pager is read first and backed
// up; an image of another pager type is refused (kStatusOtherType), and one of another serial
// number (kStatusWrongSerial) unless force. The configuration in memory is the image's
// (decoded), for the password rules of the clock that follows. 0 or the status that stopped it.
int RestorePagerImage(const CodeplugImage& image, bool force);

// Checks the codes (CheckCodes) and shows the message of a failure; returns its status.
int ValidateCodes();

// Called by the program flow after it changed the serial number or the memory partition, so
// that the screen that started it can show them again; set by that screen while it programs.
extern void (*ProgramIdentityChanged)();

// Lets the user choose the personal/maildrop memory split of Shared.config.MemoryPartition.
// Returns 0 (chosen with F2), kMsgEscape (cancelled: the partition is as before) or
// kMsgOutOfMemory (no memory to save the screen).
int MemoryPartitionScreen();
// Draws the memory partition screen's frame, captions, labels and hints (no values): also the
// last page of the configuration printout.
void DrawMemoryPartitionLabels();

// 1 once the Download Password was edited on the password screen; a successful programming
// clears it. While set, the clock transaction after a programming asks the pager's access again.
extern int16_t DownloadPasswordEdited;
