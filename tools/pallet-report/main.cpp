// pallet-report: the command-line tool of the pallet and production report. Dispatches to the
// subcommand named by the first argument.
#include <algorithm>
#include <iostream>
#include <map>

#include "commands.h"

namespace {

struct Command {
    int (*run)(const Arguments&);
    const char* usage;
};

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"sql", {sqlCommand, kSqlUsage}},
        {"translate", {translateCommand, kTranslateUsage}},
        {"demo-db", {demoDbCommand, kDemoDbUsage}},
        {"role-password", {rolePasswordCommand, kRolePasswordUsage}},
        {"create-schema", {createSchemaCommand, kCreateSchemaUsage}},
        {"rows", {rowsCommand, kRowsUsage.c_str()}},
        {"render", {renderCommand, kRenderUsage.c_str()}},
    };
    return table;
}

void usage(std::ostream& out) {
    out << "usage: pallet-report COMMAND [ARGUMENTS]\n"
           "       pallet-report COMMAND --help\ncommands:";
    for (const auto& [name, _] : commands()) out << " " << name;
    out << "\n";
}

bool asksForHelp(const Arguments& args) {
    return std::find_if(args.begin(), args.end(), [](const std::string& a) {
               return a == "--help" || a == "-h";
           }) != args.end();
}

}  // namespace

int main(int argc, char** argv) {
    useCheckedStandardOutput();
    const Arguments all(argv + 1, argv + argc);
    if (all.size() == 1 && (all[0] == "--help" || all[0] == "-h")) {
        usage(std::cout);
        return 0;
    }
    const auto command = all.empty() ? commands().end() : commands().find(all[0]);
    if (command == commands().end()) {
        usage(std::cerr);
        return 2;
    }
    const Arguments args(all.begin() + 1, all.end());
    if (asksForHelp(args)) {
        std::cout << command->second.usage;
        return 0;
    }
    return command->second.run(args);
}
