// pallet-host: its command line, the session rows it hands the library, and a run of the program
// on a demo database with pictures of its windows (host/, DESIGN section 2).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>

#include "host/host_options.h"
#include "host/host_run.h"
#include "host/host_session.h"
#include "hostdb/demo_data.h"
#include "platform/db/error.h"
#include "platform/ui/scripted_messages.h"
#include "session/database.h"
#include "session/routines.h"
#include "tests/session/host_database.h"

namespace {

TEST(HostOptionsTest, TheCommandLineIsReadOrRefusedWithTheReason) {
    struct Case {
        QStringList arguments;
        bool accepted;
        int language;
        double offset;
        const char* message;
    };
    for (const Case& c :
         {Case{{}, true, 1, 0, ""}, Case{{"--language", "3"}, true, 3, 0, ""},
          Case{{"--server-clock-offset-hours", "-3.5"}, true, 1, -3.5, ""},
          Case{{"--language", "4"}, false, 0, 0, "--language must be 1, 2 or 3"},
          Case{{"--language", "x"}, false, 0, 0, "--language must be 1, 2 or 3"},
          Case{{"--server-clock-offset-hours", "tres"}, false, 0, 0, "--server-clock-offset-hours"},
          Case{{"--nao-existe"}, false, 0, 0, "nao-existe"}}) {
        const auto parsed = host::parseHostOptions(QStringList{"pallet-host"} + c.arguments);
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        ASSERT_EQ(parsed.options.has_value(), c.accepted) << parsed.message.toStdString();
        if (!c.accepted) {
            EXPECT_TRUE(parsed.message.contains(c.message)) << parsed.message.toStdString();
            continue;
        }
        EXPECT_EQ(parsed.options->language, c.language);
        EXPECT_EQ(parsed.options->clockOffsetHours, c.offset);
    }
}

TEST(HostSessionTest, TheRowsTheHostWritesAreTheLinesTheLibraryReads) {
    testing_support::HostDatabase host;
    host::HostOptions options;
    options.language = 2;
    options.user = "OPERADOR";
    const QStringList lines = host::sessionParameters(options, "/dados/host.sqlite");
    host::writeSessionRows(host.session(), lines);
    EXPECT_EQ(host.sessionRowNames(),
              QStringList({"*BDE*LANGUAGE", "*BDE*SERVER NAME", "*BDE*USER NAME"}));

    session::Database database(QStringLiteral("Data_Base"));
    database.adopt(&host.session());
    EXPECT_EQ(session::LeParametrosSessao(),
              "SERVER NAME=/dados/host.sqlite\nUSER NAME=OPERADOR\nLANGUAGE=2\n");
}

// The host enables the role in its own session with the role password of its settings file, as a
// plant's host does before it hands the session over; a wrong password stops it with the server's
// error, and a settings file others may read is not read at all.
TEST(HostSessionTest, TheHostEnablesTheRoleWithThePasswordOfItsSettings) {
    testing_support::HostDatabase host;
    host.setRolePassword("papel-certo");
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    const QString file = settingsDir.filePath(QStringLiteral("pallet-host/pallet-host.ini"));
    const auto writeSettings = [&](const QString& password, QFile::Permissions permissions) {
        QSettings(file, QSettings::IniFormat).setValue("connection/role_password", password);
        QFile::setPermissions(file, permissions);
    };
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    host::HostOptions options;
    options.database = QString::fromStdString(host.path());
    QString database;

    writeSettings(QStringLiteral("papel-certo"), ownerOnly);
    EXPECT_TRUE(host::openHostSession(options, &database)->enabledRoles().contains("MORVA_USER"));

    writeSettings(QStringLiteral("papel-errado"), ownerOnly);
    try {
        host::openHostSession(options, &database);
        ADD_FAILURE() << "a wrong role password was taken";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 1979) << e.what();
        EXPECT_EQ(std::string(e.what()).find("papel-errado"), std::string::npos) << e.what();
    }

    writeSettings(QStringLiteral("papel-certo"), ownerOnly | QFile::ReadGroup);
    try {
        host::openHostSession(options, &database);
        ADD_FAILURE() << "a settings file the group may read was read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("chmod 600"), std::string::npos) << e.what();
    }

    QFile::remove(file);
    EXPECT_TRUE(host::openHostSession(options, &database)->enabledRoles().empty())
        << "without a role password the host enables nothing";
}

// The role password of the host's settings file, written as a person writes it.
void writeRolePassword(const QString& configFolder, const QByteArray& password) {
    QDir(configFolder).mkpath(QStringLiteral("pallet-host"));
    const QString path = configFolder + QStringLiteral("/pallet-host/pallet-host.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[connection]\nrole_password=" + password + "\n");
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A wrong role password stops the start-up with its message in a window and one line on
// standard error, saying where the password came from and never what it was; a password holding
// ';' is read whole.
TEST(HostStartupTest, AWrongRolePasswordIsShownInAWindowAndOnStandardError) {
    testing_support::HostDatabase host;
    host.setRolePassword("papel;certo");
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    host::HostOptions options;
    options.database = QString::fromStdString(host.path());

    writeRolePassword(settingsDir.path(), "papel;certo");
    QString database;
    EXPECT_TRUE(host::openHostSession(options, &database)->enabledRoles().contains("MORVA_USER"));

    writeRolePassword(settingsDir.path(), "papel;errado");
    ui::ScriptedMessages messages;
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::runHost(options), 1);
    const std::string standardError = testing::internal::GetCapturedStderr();
    ASSERT_EQ(messages.shown().size(), 1u);
    const ui::ShownMessage& shown = messages.shown().front();
    EXPECT_EQ(shown.kind, ui::ShownMessage::Kind::Error);
    for (const QString& text : {shown.text, QString::fromStdString(standardError)}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(
            "ORA-01979: missing or invalid password for role 'MORVA_USER' (role_password de "
            "[connection] em " +
            settingsDir.path() + "/pallet-host/pallet-host.ini)"));
        EXPECT_FALSE(text.contains(QStringLiteral("errado")));
    }
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("O pallet-host não pôde iniciar.")));
    EXPECT_EQ(standardError.rfind("pallet-host: ORA-01979", 0), 0u) << standardError;
    EXPECT_EQ(std::count(standardError.begin(), standardError.end(), '\n'), 1);
}

TEST(HostSessionTest, AServerIsStoredWithoutItsPassword) {
    struct Case {
        const char* given;
        const char* stored;
    };
    const Case cases[] = {
        {"/dados/host.sqlite", "/dados/host.sqlite"},
        {"postgresql://operador:s3gr'edo@planta:5433/morva",
         "user='operador' host='planta' port='5433' dbname='morva'"},
        {"host=planta dbname=morva password=segredo", "host='planta' dbname='morva'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        host::HostOptions options;
        const QStringList lines = host::sessionParameters(options, QString::fromUtf8(c.given));
        // libpq's keywords come in its own order: compared as a set.
        QStringList stored = lines.front().mid(QStringLiteral("SERVER NAME=").size()).split(' ');
        QStringList expected = QString::fromUtf8(c.stored).split(' ');
        stored.sort();
        expected.sort();
        EXPECT_EQ(stored.join(' ').toStdString(), expected.join(' ').toStdString());
        EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("gr")));
    }
}

TEST(HostProgramTest, RunsOnADemoDatabaseAndShowsTheReportWindow) {
    QTemporaryDir dir;
    const QString database = dir.filePath("demo.sqlite");
    hostdb::DemoOptions demo;
    demo.caixas = 200;
    hostdb::generateDemoDatabase(database.toStdString(), demo);

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(PALLET_HOST_PROGRAM, {"--db", database, "--language", "3", "--snapshot-dir",
                                        dir.filePath("pictures")});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const QImage mainWindow(dir.filePath("pictures/host.png"));
    const QImage report(dir.filePath("pictures/report.png"));
    EXPECT_FALSE(mainWindow.isNull());
    EXPECT_FALSE(report.isNull());
}

// The program itself, unattended (--snapshot-dir): the start-up failure's window is there to be
// seen (saved as a picture, then closed), and the exit code says the host did not start.
TEST(HostProgramTest, AStartupFailureShowsItsWindow) {
    testing_support::HostDatabase host;
    host.setRolePassword("papel-certo");
    QTemporaryDir dir;
    writeRolePassword(dir.filePath(QStringLiteral("config")), "papel-errado");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(PALLET_HOST_PROGRAM, {"--db", QString::fromStdString(host.path()),
                                        "--snapshot-dir", dir.filePath(QStringLiteral("p"))});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 1);
    const QString standardError = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(standardError.startsWith(QStringLiteral("pallet-host: ORA-01979")))
        << standardError.toStdString();
    const QImage window(dir.filePath(QStringLiteral("p/startup-error.png")));
    EXPECT_FALSE(window.isNull()) << "no window showed the failure";
    EXPECT_GT(window.width(), 200);
}

// Without a display, and without the runtime folder a desktop session gives: --help is answered
// on standard output, and a headless run prints no warning of Qt's.
TEST(HostProgramTest, HelpNeedsNoDisplayAndAHeadlessRunWarnsOfNothing) {
    QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        headless.remove(name);
    QProcess help;
    help.setProcessEnvironment(headless);
    help.start(PALLET_HOST_PROGRAM, {"--help"});
    ASSERT_TRUE(help.waitForFinished(60000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(help.readAllStandardOutput().contains("--db"));
    EXPECT_EQ(help.readAllStandardError(), "");

    QTemporaryDir dir;
    const QString database = dir.filePath("demo.sqlite");
    hostdb::DemoOptions demo;
    demo.caixas = 50;
    hostdb::generateDemoDatabase(database.toStdString(), demo);
    headless.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(headless);
    program.start(PALLET_HOST_PROGRAM, {"--db", database, "--snapshot-dir", dir.filePath("p")});
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(program.readAllStandardError().contains("XDG_RUNTIME_DIR"));
}

}  // namespace
