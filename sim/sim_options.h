// The command line of pagersim, turned into a simulator configuration and serving options.
#pragma once
#include <string>

#include "sim/pager_sim.h"

struct SimOptions {
  SimConfig config;
  std::string image;        // image file; empty: the image lives in memory only
  std::string log;          // exchange log file; "-": standard error; empty: none
  std::string link;         // symlink to make to the pseudo-terminal
  std::string corvaneData;  // file with the Corvane pager's 258-byte memory
  bool exitOnEof = false;
  bool help = false;
  bool version = false;
};

// Parses argv[1..]. False with the reason in *error on a bad option or value.
bool ParseSimOptions(int argc, const char* const* argv, SimOptions* options, std::string* error);

// The --help text.
const char* SimUsage();
