// The subcommands of pallet-report. Each takes the arguments after its name and returns the exit
// code: 0 done, 1 a database error (its ORA message printed), 2 bad arguments (usage printed).
#pragma once

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int sqlCommand(const Arguments& args);
int translateCommand(const Arguments& args);
int demoDbCommand(const Arguments& args);
int rolePasswordCommand(const Arguments& args);
// The pallet and production report headless: its rows as CSV, or the report as a PDF file.
int rowsCommand(const Arguments& args);
int renderCommand(const Arguments& args);
