// Settings files that hold passwords (platform/ui/private_settings): values read whole, and files
// refused without being read, or waited on, when they are not the owner's private regular files.
#include "platform/ui/private_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

QString written(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

std::string refusal(const QString& path) {
    try {
        ui::readPrivateSettings(path);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST(PrivateSettingsTest, AValueIsTheWholeRestOfItsLine) {
    struct Case {
        const char* line;
        const char* value;
    };
    const Case cases[] = {
        {"role_password=abc;def", "abc;def"},
        {"role_password = a;b ; c,d ", "a;b ; c,d"},
        {"role_password=\"quoted; with \\\"quotes\\\" and \\\\\"",
         "quoted; with \"quotes\" and \\"},
        {"role_password=#not a comment", "#not a comment"},
        {"role_password=a=b", "a=b"},
        {"role_password=sem\\barra", "sem\\barra"},
        {"role_password=", ""},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString path =
            written(dir, QByteArray("; a comment\n# another\n[connection]\r\n") + c.line + "\n");
        auto settings = ui::readPrivateSettings(path);
        EXPECT_EQ(
            settings->value(QStringLiteral("connection/role_password")).toString().toStdString(),
            c.value);
        settings->beginGroup(QStringLiteral("connection"));
        EXPECT_EQ(settings->value(QStringLiteral("role_password")).toString().toStdString(),
                  c.value);
        EXPECT_FALSE(settings->value(QStringLiteral("password")).isValid());
    }
}

// What Qt's QSettings writes (a value holding ';' or ',' in quotes) reads back as it was.
TEST(PrivateSettingsTest, ReadsWhatQSettingsWrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.ini"));
    const QString password = QStringLiteral("se;nha, \"com\" = tudo\\ çã");
    QSettings(path, QSettings::IniFormat)
        .setValue(QStringLiteral("connection/role_password"), password);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(
        ui::readPrivateSettings(path)->value(QStringLiteral("connection/role_password")).toString(),
        password);
}

// A pipe is refused at once (it would hold the reader until someone wrote to it), so are a
// folder and a device; a file of another user says so, one others may read says how to mend it,
// and a missing file is empty settings.
TEST(PrivateSettingsTest, RefusesWhatIsNotTheOwnersPrivateRegularFile) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString shared = written(dir, "[connection]\nrole_password=x\n");
    QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    struct Case {
        QString path;
        const char* says;
    };
    const Case cases[] = {
        {fifo, "não é um arquivo comum, é um pipe (FIFO)"},
        {dir.path(), "não é um arquivo comum, é uma pasta"},
        {QStringLiteral("/dev/null"), "não é um arquivo comum, é um dispositivo"},
        {shared, "chmod 600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::string message = refusal(c.path);
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find(c.path.toStdString()), std::string::npos) << message;
    }
    EXPECT_FALSE(ui::readPrivateSettings(dir.filePath(QStringLiteral("none.ini")))
                     ->value(QStringLiteral("connection/role_password"))
                     .isValid());
}

TEST(PrivateSettingsTest, AFileOfAnotherUserSaysSo) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    QTemporaryDir dir;
    const QString path = written(dir, "[connection]\nrole_password=x\n");
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    const std::string message = refusal(path);
    EXPECT_NE(message.find("pertence a outro usuário (uid 65534"), std::string::npos) << message;
    EXPECT_EQ(message.find("chmod"), std::string::npos) << message;
}

// The user's file is found where QSettings keeps its INI files, without QSettings opening it (it
// would wait on a pipe).
TEST(PrivateSettingsTest, TheUsersFileIsWhereQSettingsKeepsIt) {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    EXPECT_EQ(ui::privateSettingsPath(QStringLiteral("org"), QStringLiteral("app")),
              QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("org"),
                        QStringLiteral("app"))
                  .fileName());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("org")));
    const QString fifo = dir.filePath(QStringLiteral("org/app.ini"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_THROW(ui::openPrivateSettings(QStringLiteral("org"), QStringLiteral("app")),
                 std::runtime_error);
}

}  // namespace
