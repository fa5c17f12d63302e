// The archive tool's commands as one table: each command's name, its file arguments, its
// options and its handler. The usage text, `--help` of the tool and of each command, and the
// checks of a command line are all made from the same rows.
#pragma once
#include <map>
#include <string>
#include <vector>

// An option any command may take: its name, the name of its value (nullptr for a flag) and the
// line that --help prints for it.
struct ToolOption {
  const char* name;
  const char* value;
  const char* text;
};

// One option of a command: required ones are shown bare in the usage line, the others in
// brackets; a repeated one may be given more than once.
struct CommandOption {
  const char* name;
  bool required = false;
  bool repeated = false;
};

// The options and files of one command line, checked against the command's row.
struct Arguments {
  std::map<std::string, std::vector<std::string>> options;  // name -> every value given
  std::vector<std::string> files;

  bool Has(const std::string& option) const { return options.count(option) != 0; }
  // The value of an option given once; empty when it was not given.
  std::string Value(const std::string& option) const;
  const std::vector<std::string>& Values(const std::string& option) const;
};

struct ToolCommand {
  const char* name;
  std::vector<CommandOption> options;
  const char* arguments;  // the files in the usage line: "FILE", "A B", "FILE [TEXT]"
  int minFiles;
  int maxFiles;           // -1: any number
  const char* filesText;  // what the command is told when the files are wrong: "takes one file"
  const char* summary;    // the line --help prints for it
  int (*run)(const Arguments&);
};

// The tool: its name, the texts around its lists, its option rows and its command rows
// (tool/main.cpp holds the one table).
struct ToolTable {
  const char* program;
  const char* heading;  // the first lines of --help
  const char* footer;   // its last lines
  std::vector<ToolOption> options;
  std::vector<ToolCommand> commands;
};

// The --help text of the tool: every command's usage and summary, then every option's text.
std::string ToolHelp(const ToolTable& tool);

// The --help text of one command: its usage, its summary and the options it takes.
std::string CommandHelp(const ToolTable& tool, const ToolCommand& command);

// Parses argv[first..] against the command's row; on a wrong option or value, or a wrong
// number of files, problem says what is wrong and false is returned.
bool ParseCommandLine(const ToolTable& tool, const ToolCommand& command, int argc, char** argv,
                      int first, Arguments& arguments, std::string& problem);

// The command row of a name, or nullptr.
const ToolCommand* FindToolCommand(const ToolTable& tool, const std::string& name);

// The table of the running program, set by its main: for the commands that start the program
// again (a production run's workers) and read their own command lines.
extern const ToolTable* RunningTool;
