// One command's command line of pallet-report (DESIGN section 2, tools/).
#include "command_line.h"

#include <QStringList>
#include <algorithm>
#include <iostream>

namespace {

// Puts one list of options to two uses, parsing a command line and printing its usage. add() gives
// each option to the Qt parser and to options_, which usage() walks. read() parses, then prints
// the usage, refuses the line through refuse() or lets the command go on; the getters answer from
// that parse, so they belong after read(). Text comes in as local 8-bit bytes, is QString inside
// the parser, and leaves through bytes() in the same encoding.
std::string bytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// "-p, --db FILE": the names as they are typed, then the value's name.
std::string spelling(const QCommandLineOption& option) {
    QStringList names;
    // One letter takes one dash, a longer name two: h and help give "-h, --help".
    for (const QString& name : option.names()) names << (name.size() == 1 ? "-" : "--") + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) text += u' ' + option.valueName();
    return bytes(text);
}

// `text` in lines of at most kWidth characters, each after `indent` spaces but the first.
std::string wrapped(const std::string& text, std::size_t indent) {
    constexpr std::size_t kWidth = 100;
    std::string lines;
    std::size_t column = indent;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // column starts at indent because the caller has already filled the line that far. A word
        // too long for any line stays whole: at column == indent neither branch runs, so no empty
        // line is made before it.
        if (column > indent && column + 1 + word.size() > kWidth) {
            lines += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            lines += ' ';
            ++column;
        }
        lines += word;
        column += word.size();
        start = end + 1;
    }
    return lines;
}

}  // namespace

CommandLine::CommandLine(std::string name, std::string synopsis, std::string notes)
    : name_(std::move(name)),
      synopsis_(std::move(synopsis)),
      notes_(std::move(notes)),
      help_(QStringList{QStringLiteral("h"), QStringLiteral("help")},
            QStringLiteral("prints this usage")),
      parser_(std::make_unique<QCommandLineParser>()) {
    // Makes "-db" mean --db; by default Qt would read it as the bundled letters d and b.
    parser_->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    add(help_);
}

void CommandLine::add(const QCommandLineOption& option) {
    parser_->addOption(option);
    options_.push_back(option);
}

std::optional<int> CommandLine::read(const Arguments& args) {
    // The parser skips the first element as the program's name; without it the first real argument
    // would be lost.
    QStringList arguments{QString::fromStdString("pallet-report " + name_)};
    for (const std::string& arg : args) arguments << QString::fromLocal8Bit(arg);
    const bool parsed = parser_->parse(arguments);
    // Asked before the parse result is looked at, so --help beside a bad option still prints the
    // usage and returns 0.
    if (parser_->isSet(help_)) {
        std::cout << usage();
        return 0;
    }
    if (!parsed) return refuse(bytes(parser_->errorText()));
    return std::nullopt;
}

bool CommandLine::isSet(const QCommandLineOption& option) const {
    return parser_->isSet(option);
}

std::string CommandLine::value(const QCommandLineOption& option) const {
    return bytes(parser_->value(option));
}

std::vector<std::string> CommandLine::values(const QCommandLineOption& option) const {
    std::vector<std::string> all;
    for (const QString& value : parser_->values(option)) all.push_back(bytes(value));
    return all;
}

std::vector<std::string> CommandLine::positionalArguments() const {
    std::vector<std::string> all;
    for (const QString& argument : parser_->positionalArguments()) all.push_back(bytes(argument));
    return all;
}

std::string CommandLine::usage() const {
    std::string text = "usage: pallet-report " + name_ + " " + synopsis_ + "\n";
    std::size_t width = 0;
    for (const QCommandLineOption& option : options_)
        width = std::max(width, spelling(option).size());
    for (const QCommandLineOption& option : options_) {
        const std::string names = spelling(option);
        // With a widest spelling of 20, "-h, --help" (10) gets 12 spaces, and its description
        // starts at column 24, the indent given to wrapped().
        text += "  " + names + std::string(width - names.size() + 2, ' ') +
                wrapped(bytes(option.description()), width + 4) + "\n";
    }
    return text + notes_;
}

int CommandLine::refuse(const std::string& message) const {
    std::cerr << "pallet-report " << name_ << ": " << message << "\n" << usage();
    return 2;
}
