// The subcommands of pallet-report. Each takes the arguments after its name and returns the exit
// code: 0 done (or its usage printed for --help), 1 a database error (its ORA message printed) or
// output that could not be written, 2 bad arguments (usage printed). Each reads its arguments
// through a CommandLine (command_line.h).
#pragma once

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int sqlCommand(const Arguments& args);
int translateCommand(const Arguments& args);
int demoDbCommand(const Arguments& args);
int rolePasswordCommand(const Arguments& args);
int createSchemaCommand(const Arguments& args);
int upgradeSchemaCommand(const Arguments& args);
// The pallet and production report headless: its rows as CSV, or the report as a PDF file.
int rowsCommand(const Arguments& args);
int renderCommand(const Arguments& args);

// Makes std::cout write to descriptor 1 through a buffer that keeps the reason of a refused
// write; main() calls it first.
void useCheckedStandardOutput();
// Flushes standard output; throws std::runtime_error "cannot write standard output: REASON" when
// anything written to it was lost (a full disk, a closed pipe, /dev/full).
void checkStandardOutput();
