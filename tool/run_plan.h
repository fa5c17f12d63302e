// What a production run gives its pagers: the n-th pager's configuration, either the base with
// its Individual codes and inventory number advanced n times (the rule of a sequential run) or
// the n-th row of a roster built over the base; and the journal that keeps, line by line, what
// was given to which pager and how it ended.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tool/command_table.h"
#include "tool/config_files.h"
#include "tool/config_text.h"

constexpr const char* kRosterSerial = "Code.Serial No.";

struct RosterRow {
  int line = 0;        // in the roster file
  std::string serial;  // the serial number an unprogrammed pager is given; empty: none
  ConfigText settings;
};

struct RunPlan {
  LoadedConfig base;
  int increment = 1;        // the sequential code increment, 1..8
  std::string serialStart;  // the first unprogrammed pager's serial number; empty: none
  std::vector<RosterRow> rows;
  bool roster = false;
  long count = -1;  // pagers in the run; -1: no end
};

// The plan of a run's command line (the base file, --roster, --increment, --count, --serial):
// false with every problem in errors. *rosterName is the roster's path, *baseHash and
// *rosterHash the SHA-256 of the files read (the roster's empty without one).
bool PlanFromArguments(const Arguments& a, RunPlan& plan, std::vector<std::string>& errors,
                       std::string* rosterName, std::string* baseHash, std::string* rosterHash);

// Reads a roster: a header of Screen.Field names, then one row per pager; an empty cell keeps
// the base's value. False with every problem in errors ("FILE: line N: ...").
bool ReadRoster(const std::string& path, const std::string& bytes, std::vector<RosterRow>& rows,
                std::vector<std::string>& errors);

// Checks every pager of the plan (all of them when the run has an end, else the first) as the
// program would before programming it: the roster rows as an import checks a text, the codes as
// the sequential step checks them, and no Individual code or serial number given twice. False
// with every problem in errors.
bool CheckPlan(const RunPlan& plan, const std::string& rosterName,
               std::vector<std::string>& errors);

// Makes the configuration of pager n (from 0) the one in memory; its serial number for an
// unprogrammed pager in *serial. False (errors said) when it cannot be built.
bool OpenPlanPager(const RunPlan& plan, long n, std::string* serial,
                   std::vector<std::string>* errors = nullptr);

// The checks of the sequential step and of the program operation over the codes in memory: 0 or
// the message (no code, no active code, an invalid or a duplicate code).
int CodeProblemInMemory();

// The four codes (blank ones empty) and the inventory number of the configuration in memory.
std::vector<std::string> CodesInMemory();
std::string InventoryInMemory();

// The roster of the advancing rule: count rows from the plan's base, as CSV.
std::string RosterText(const RunPlan& plan, long count);

// ---- The journal: one JSON object a line ----

// A field of a journal line: the text of a string (unescaped), or the word of a number; false
// when the line has no such field.
bool JournalField(const std::string& line, const char* key, std::string* value);
// The strings of an array field.
bool JournalList(const std::string& line, const char* key, std::vector<std::string>* values);
std::string JournalStringList(const std::vector<std::string>& values);

// What a journal says about the pagers of a run: for each pager number handed out, the last
// event ("give": in progress when the run stopped; "programmed", "found": done; "returned":
// free again) and the port it was given on.
struct JournalState {
  std::vector<std::string> args;  // the run's command line, from its first line
  std::string baseHash, rosterHash;
  std::map<long, std::string> last;
  std::map<long, std::string> port;
  std::vector<std::string> programmedSerials;
  bool ended = false;
};
bool ReadJournal(const std::string& path, JournalState& state, std::string& error);
