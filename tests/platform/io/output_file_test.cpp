// Files written for the user on every kind of target: a regular file replaced whole or left as it
// was, a device or a named pipe written straight into, and the refusals a user meets (a folder, a
// missing folder, a full device, a disk that fills while writing), each with the system's reason.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <future>
#include <stdexcept>

#include "platform/io/output_file.h"

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Writes `bytes` to `path` as the report writer does; the error's text, empty when it worked.
std::string write(const QString& path, const QByteArray& bytes) {
    try {
        io::OutputFile file(path);
        file.open();
        if (file.write(bytes) != bytes.size() && !file.failed()) return "short write unreported";
        file.commit();
        return {};
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

mode_t modeOf(const QString& path) {
    struct stat file {};
    return stat(QFile::encodeName(path).constData(), &file) == 0 ? file.st_mode & 0777 : 0;
}

QStringList leftovers(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class OutputFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString at(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(OutputFileTest, ARegularFileIsReplacedWholeKeepingItsPermissions) {
    const QString path = at("relatorio.pdf");
    put(path, "older report");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QByteArray big(300000, 'x');  // more than the writer's buffer
    EXPECT_EQ(write(path, big), "");
    EXPECT_EQ(contents(path), big);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(leftovers(dir.path()), QStringList{"relatorio.pdf"}) << "no temporary file left";
}

// Root replacing a user's file gives it back to that user; a user replacing a file of one of the
// user's other groups keeps that group.
TEST_F(OutputFileTest, AReplacedFileKeepsItsOwnerAndGroupWhereTheSystemAllows) {
    uid_t owner = geteuid();
    gid_t group = 0;
    if (owner == 0) {
        owner = 65534;
        group = 65534;
    } else {
        gid_t groups[256];
        const int count = getgroups(256, groups);
        for (int i = 0; i < count && group == 0; ++i)
            if (groups[i] != getegid()) group = groups[i];
        if (group == 0) GTEST_SKIP() << "the user belongs to no group but the own one";
    }
    const QString path = at("relatorio.pdf");
    put(path, "older report");
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), owner, group), 0);
    EXPECT_EQ(write(path, "new report"), "");
    struct stat replaced {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &replaced), 0);
    EXPECT_EQ(replaced.st_uid, owner);
    EXPECT_EQ(replaced.st_gid, group);
    EXPECT_EQ(contents(path), "new report");
}

TEST_F(OutputFileTest, ANewFileTakesTheUsualPermissions) {
    const QString path = at("novo.pdf");
    const mode_t mask = umask(022);
    EXPECT_EQ(write(path, "%PDF"), "");
    umask(mask);
    EXPECT_EQ(modeOf(path), 0644u);
}

TEST_F(OutputFileTest, TargetsThatCannotBeWrittenAreRefusedWithTheSystemsReason) {
    struct Case {
        const char* why;
        QString path;
        const char* reason;
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta"));
    for (const Case& c : {
             Case{"a folder", at("pasta"), "Is a directory"},
             Case{"a missing folder", at("nao/existe.pdf"), "No such file or directory"},
             Case{"a device that is always full", QStringLiteral("/dev/full"),
                  "No space left on device"},
         }) {
        const std::string error = write(c.path, QByteArray(100, 'x'));
        EXPECT_NE(error.find("cannot write " + c.path.toStdString() + ": "), std::string::npos)
            << c.why << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.why << ": " << error;
    }
    EXPECT_TRUE(QFileInfo(at("pasta")).isDir());
    struct stat full {};
    ASSERT_EQ(stat("/dev/full", &full), 0);
    EXPECT_TRUE(S_ISCHR(full.st_mode)) << "the device is still a device";
    EXPECT_EQ(leftovers(dir.path()), QStringList());
}

TEST_F(OutputFileTest, ANamedPipeIsWrittenStraightIntoForTheProcessReadingIt) {
    const QString fifo = at("canal");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto reader = std::async(std::launch::async, [&] { return contents(fifo); });
    const QByteArray sent(200000, 'p');
    EXPECT_EQ(write(fifo, sent), "");
    EXPECT_EQ(reader.get(), sent);
    struct stat still {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &still), 0);
    EXPECT_TRUE(S_ISFIFO(still.st_mode));
}

// A disk that fills while the file is written, made by a file-size limit on this process: the
// write fails for real in the kernel, the older file stays as it was and no temporary is left.
TEST_F(OutputFileTest, ADiskFillingUpMidwayLeavesTheOlderFileIntact) {
    const QString path = at("relatorio.pdf");
    put(path, "older report");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = write(path, QByteArray(400000, 'n'));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(contents(path), "older report");
    EXPECT_EQ(leftovers(dir.path()), QStringList{"relatorio.pdf"});
}

// A link to a report is followed: the report is replaced and the link stays a link. A link to
// one of the process's open files (/dev/stdout) is written into, whatever the caller redirected.
TEST_F(OutputFileTest, LinksAreFollowedAndTheProcesssOwnOutputIsWrittenInto) {
    const QString real = at("relatorio.pdf");
    const QString link = at("atalho.pdf");
    put(real, "older report");
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(write(link, "new report"), "");
    EXPECT_EQ(contents(real), "new report");
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    const QString redirected = at("saida.pdf");
    put(redirected, "");
    QFile file(redirected);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString ownFile = QStringLiteral("/dev/fd/%1").arg(file.handle());
    EXPECT_EQ(write(ownFile, "through the descriptor"), "");
    EXPECT_EQ(contents(redirected), "through the descriptor");
    EXPECT_EQ(leftovers(dir.path()), QStringList({"atalho.pdf", "relatorio.pdf", "saida.pdf"}));
}

TEST_F(OutputFileTest, WithoutCommitNothingReplacesTheOlderFile) {
    const QString path = at("relatorio.pdf");
    put(path, "older report");
    {
        io::OutputFile file(path);
        file.open();
        file.write("half a report");
    }
    EXPECT_EQ(contents(path), "older report");
    EXPECT_EQ(leftovers(dir.path()), QStringList{"relatorio.pdf"});
}

}  // namespace
