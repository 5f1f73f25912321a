// How rows, render and sql open the host database (DESIGN sections 3 and 8): on a server, with
// the timeouts of the library's settings file and the role MORVA_USER enabled with its password,
// which comes from that owner-only file ([connection] role_password) or from a file named by
// --role-password-file, never from the command line itself, which `ps` shows to every user.
#pragma once

#include <QCommandLineOption>
#include <memory>
#include <string>

#include "platform/db/session.h"

class CommandLine;

// --role-password-file FILE.
const QCommandLineOption& rolePasswordFileOption();

struct HostLogin {
    std::string db;                // --db: a database file or a server's name
    std::string user = "MORVA";    // --user: the session's user on a file
    std::string rolePasswordFile;  // --role-password-file, or empty
    bool readOnly = false;         // a command that only reads: a file is left as it was

    // Reads --db, --user and --role-password-file of `line`.
    static HostLogin of(const CommandLine& line, const QCommandLineOption& db,
                        const QCommandLineOption& user);
};

// Opens the session and enables the role when a password for it is given. On a file the role
// gates nothing (its permissions are the whole of its security), so only a password file given
// by option is used there. Throws db::Error, or std::runtime_error for a settings or password
// file that cannot be used (named in the message, its content never shown).
std::unique_ptr<db::Session> openHostLogin(const HostLogin& login);

// The message of a failure, with what the user must do when the server refused a statement for
// want of the role, no password having been given for it.
std::string explained(const std::exception& failure, const HostLogin& login);
