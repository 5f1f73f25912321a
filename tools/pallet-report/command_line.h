// One command's command line (DESIGN section 2, tools/): its options declared once, for the
// QCommandLineParser that reads them and for the usage that `--help` prints and that follows
// every error. Each command of pallet-report reads its arguments through one of these, so all of
// them answer `--help`, refuse an unknown option or a missing value, and print their usage alike.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"

// A bad command line; the message names the option or the value (exit code 2).
struct UsageError {
    std::string message;
};

class CommandLine {
  public:
    // The usage begins "usage: pallet-report NAME SYNOPSIS"; `notes` follow the options' list.
    CommandLine(std::string name, std::string synopsis, std::string notes = {});

    // Options are listed in the usage in the order they are added.
    void add(const QCommandLineOption& option);
    // Reads the arguments after the command's name. Returns the exit code when the command ends
    // here: 0 when the usage was asked for (printed on standard output), 2 for a bad command line
    // (refused as refuse() does); nothing when the command goes on.
    std::optional<int> read(const Arguments& args);

    bool isSet(const QCommandLineOption& option) const;
    // The value given last, as the bytes it was given in; empty when the option is absent.
    std::string value(const QCommandLineOption& option) const;
    // Every value given, in their order.
    std::vector<std::string> values(const QCommandLineOption& option) const;
    std::vector<std::string> positionalArguments() const;

    std::string usage() const;
    // Prints "pallet-report NAME: MESSAGE" and the usage on standard error; returns 2.
    int refuse(const std::string& message) const;

  private:
    std::string name_;
    std::string synopsis_;
    std::string notes_;
    std::vector<QCommandLineOption> options_;
    QCommandLineOption help_;
    std::unique_ptr<QCommandLineParser> parser_;  // a parser cannot move; a command line can
};
