// pallet-report: the command-line tool of the pallet and production report. Dispatches to the
// subcommand named by the first argument.
#include <iostream>
#include <map>

#include "commands.h"

namespace {

const std::map<std::string, int (*)(const Arguments&)> kCommands = {
    {"sql", sqlCommand},
    {"translate", translateCommand},
    {"demo-db", demoDbCommand},
    {"role-password", rolePasswordCommand},
    {"rows", rowsCommand},
    {"render", renderCommand},
};

int usage() {
    std::cerr << "usage: pallet-report COMMAND [ARGUMENTS]\ncommands:";
    for (const auto& [name, _] : kCommands) std::cerr << " " << name;
    std::cerr << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    auto it = kCommands.find(argv[1]);
    if (it == kCommands.end()) return usage();
    return it->second(Arguments(argv + 2, argv + argc));
}
