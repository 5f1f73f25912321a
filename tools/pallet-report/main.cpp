// pallet-report: the command-line tool of the pallet and production report. Dispatches to the
// subcommand named by the first argument, which reads the rest (`COMMAND --help` its usage).
#include <iostream>
#include <map>

#include "commands.h"
#include "platform/db/postgres/connection.h"
#include "platform/io/termination.h"
#include "version.h"

namespace {

using Command = int (*)(const Arguments&);

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"sql", sqlCommand},
        {"translate", translateCommand},
        {"demo-db", demoDbCommand},
        {"role-password", rolePasswordCommand},
        {"create-schema", createSchemaCommand},
        {"upgrade-schema", upgradeSchemaCommand},
        {"rows", rowsCommand},
        {"render", renderCommand},
    };
    return table;
}

void usage(std::ostream& out) {
    out << "usage: pallet-report COMMAND [ARGUMENTS]\n"
           "       pallet-report COMMAND --help\n"
           "       pallet-report --version\ncommands:";
    for (const auto& [name, _] : commands()) out << " " << name;
    out << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    useCheckedStandardOutput();
    // A statement on a server is cancelled there before the program ends on a signal.
    io::removeTemporariesOnTermination(db::postgres::cancelRunningStatements);
    const Arguments all(argv + 1, argv + argc);
    if (all.size() == 1 && (all[0] == "--help" || all[0] == "-h")) {
        usage(std::cout);
        return 0;
    }
    if (all.size() == 1 && all[0] == "--version") {
        std::cout << "pallet-report " << pallet::kVersion << "\n";
        return 0;
    }
    const auto command = all.empty() ? commands().end() : commands().find(all[0]);
    if (command == commands().end()) {
        usage(std::cerr);
        return 2;
    }
    return command->second(Arguments(all.begin() + 1, all.end()));
}
