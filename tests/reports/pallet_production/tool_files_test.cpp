// The files pallet-report writes, when things go wrong around them: a run stopped by Ctrl+C,
// kill or a closed terminal leaves no temporary file and the earlier report as it was; a run
// killed outright leaves one, which the next run removes (and nothing else); a write-protected
// report is refused as a shell redirection refuses it; a full temporary folder is named as what
// is full. Real signals on a real run, a real unprivileged user, a real full file system.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>

#include "hostdb/demo_data.h"

namespace {

struct Result {
    int code;
    QString err;
};

QProcessEnvironment headless() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    env.remove("DISPLAY");
    return env;
}

// Runs `program` to its end; an exit by a signal counts as 128 + the signal, as in a shell.
Result run(const QString& program, const QStringList& args,
           const QProcessEnvironment& env = headless()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(120000);
    const int code = p.exitStatus() == QProcess::CrashExit ? 128 + p.exitCode() : p.exitCode();
    return {code, QString::fromUtf8(p.readAllStandardError())};
}

Result tool(const QStringList& args) {
    return run(QStringLiteral(PALLET_REPORT_TOOL), args);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The names in `folder`, sorted, as one line that a failure shows.
std::string listing(const QString& folder) {
    QStringList names = entries(folder);
    names.sort();
    return names.join(u' ').toStdString();
}

std::string listing(QStringList names) {
    names.sort();
    return names.join(u' ').toStdString();
}

// Watches a folder for new files from before a run starts, so none is missed.
class NewFiles {
  public:
    explicit NewFiles(const QString& folder)
        : fd_(inotify_init1(IN_CLOEXEC)),
          watch_(inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE)) {}
    ~NewFiles() { ::close(fd_); }
    NewFiles(const NewFiles&) = delete;
    NewFiles& operator=(const NewFiles&) = delete;

    // Waits for a file whose name begins with `prefix`; its name, or empty after two minutes.
    QString waitFor(const QString& prefix) {
        if (watch_ < 0) return {};
        alignas(inotify_event) char buffer[4096];
        pollfd ready{fd_, POLLIN, 0};
        while (poll(&ready, 1, 120000) > 0) {
            const ssize_t length = read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const QString name = event->len ? QFile::decodeName(event->name) : QString();
                if (name.startsWith(prefix)) return name;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return {};
    }

  private:
    int fd_;
    int watch_;
};

struct Stopped {
    QString made;  // the name of the file or folder the run made
    Result result;
};

// The tool run with `args`, sent `signal` once a file or folder whose name begins with `prefix`
// appears in `folder`. The run starts with the signals' default actions, whatever this test
// inherited, or with `signal` ignored (as nohup starts it).
Stopped stoppedRun(const QStringList& args, const QString& folder, const QString& prefix,
                   int signal, bool ignored = false, const QProcessEnvironment& env = headless()) {
    NewFiles created(folder);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([signal, ignored] {
        for (const int each : {SIGINT, SIGTERM, SIGHUP}) std::signal(each, SIG_DFL);
        if (ignored) std::signal(signal, SIG_IGN);
    });
    p.start(QStringLiteral(PALLET_REPORT_TOOL), args);
    const QString made = created.waitFor(prefix);
    if (!made.isEmpty()) ::kill(static_cast<pid_t>(p.processId()), signal);
    p.waitForFinished(120000);
    const int code = p.exitStatus() == QProcess::CrashExit ? 128 + p.exitCode() : p.exitCode();
    return {made, {code, QString::fromUtf8(p.readAllStandardError())}};
}

// A render of `db` into `target` (an earlier report), sent `signal` once its temporary file
// exists beside the target.
Stopped stoppedRender(const QString& db, const QString& target, int signal, bool ignored = false) {
    const QFileInfo info(target);
    return stoppedRun({"render", "--db", db, "--pdf", target}, info.absolutePath(),
                      "." + info.fileName() + ".", signal, ignored);
}

class ToolFiles : public ::testing::Test {
  protected:
    // A plant large enough that a render writes its PDF for a good second: long after the
    // temporary file appears, when the signal comes.
    static void SetUpTestSuite() {
        plant = new QTemporaryDir;
        db = plant->filePath("planta.sqlite");
        hostdb::DemoOptions options;
        options.caixas = 60000;
        options.stockFraction = 1;
        hostdb::generateDemoDatabase(db.toStdString(), options);
    }
    static void TearDownTestSuite() { delete plant; }

    static QTemporaryDir* plant;
    static QString db;
    QTemporaryDir out;
};

QTemporaryDir* ToolFiles::plant = nullptr;
QString ToolFiles::db;

TEST_F(ToolFiles, AStoppedRenderLeavesNoTemporaryFileAndTheEarlierReportAsItWas) {
    const QString target = out.filePath("relatorio.pdf");
    put(target, "the earlier report");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const auto [temporary, r] = stoppedRender(db, target, signal);
        ASSERT_FALSE(temporary.isEmpty())
            << "the render made no temporary file: " << r.code << " " << r.err.toStdString();
        EXPECT_EQ(r.code, 128 + signal) << "ended as the signal asks " << r.err.toStdString();
        EXPECT_EQ(listing(out.path()), "relatorio.pdf");
        EXPECT_EQ(contents(target), "the earlier report");
    }
}

// The rows as a workbook: assembled in a work folder under TMPDIR while the rows stream in, then
// copied beside the target. A signal meanwhile leaves neither, and the earlier workbook intact.
TEST_F(ToolFiles, AStoppedExportLeavesNoWorkFilesAndTheEarlierWorkbookAsItWas) {
    QTemporaryDir work;
    QProcessEnvironment env = headless();
    env.insert("TMPDIR", work.path());
    const QString target = out.filePath("linhas.xlsx");
    put(target, "the earlier workbook");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const auto [folder, r] = stoppedRun({"rows", "--db", db, "--xlsx", target}, work.path(),
                                            "pallet-work.", signal, false, env);
        ASSERT_FALSE(folder.isEmpty())
            << "the export made no work folder: " << r.code << " " << r.err.toStdString();
        EXPECT_EQ(r.code, 128 + signal) << r.err.toStdString();
        EXPECT_EQ(listing(work.path()), "");
        EXPECT_EQ(listing(out.path()), "linhas.xlsx");
        EXPECT_EQ(contents(target), "the earlier workbook");
    }
}

// nohup's promise holds: a render told to ignore the closed terminal goes on to the end.
TEST_F(ToolFiles, AnIgnoredHangupLetsTheRenderFinish) {
    const QString target = out.filePath("relatorio.pdf");
    put(target, "the earlier report");
    const auto [temporary, r] = stoppedRender(db, target, SIGHUP, true);
    ASSERT_FALSE(temporary.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(listing(out.path()), "relatorio.pdf");
    EXPECT_TRUE(contents(target).startsWith("%PDF-"));
}

// A writer killed outright cannot clean up: the next write to the same report removes what it
// left, and only that: not a temporary file whose writer still works (it holds its lock), not
// another report's, not a name of another pattern.
TEST_F(ToolFiles, TheNextWriteRemovesTheTemporaryFileOfAKilledRunAndNothingElse) {
    const QString target = out.filePath("relatorio.pdf");
    put(target, "the earlier report");
    const auto [killed, r] = stoppedRender(db, target, SIGKILL);
    ASSERT_FALSE(killed.isEmpty()) << r.err.toStdString();
    ASSERT_EQ(r.code, 128 + SIGKILL);
    ASSERT_EQ(listing(out.path()), listing({killed, "relatorio.pdf"}))
        << "a killed run leaves its temporary file";

    const QStringList kept{".outro.pdf.AbC123", ".relatorio.pdf.AbC12", ".relatorio.pdf.Vivo01",
                           "relatorio.pdf.AbC123"};
    for (const QString& name : kept) put(out.filePath(name), "someone else's");
    QFile live(out.filePath(".relatorio.pdf.Vivo01"));
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    ASSERT_EQ(flock(live.handle(), LOCK_EX | LOCK_NB), 0) << "a writer at work";

    const Result next = tool({"render", "--db", db, "--pallet", "999999", "--pdf", target});
    ASSERT_EQ(next.code, 0) << next.err.toStdString();
    EXPECT_EQ(listing(out.path()), listing(kept + QStringList{"relatorio.pdf"}));
    EXPECT_TRUE(contents(target).startsWith("%PDF-"));
}

// The user may not write the file in place, so neither may the tool replace it: the refusal a
// shell gives to `> file`. Root may write any file; run as root, the tool runs without the
// capabilities that let it (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), so that the permissions hold
// for it as for any other user, and it still reaches the build tree wherever root keeps it.
TEST_F(ToolFiles, AWriteProtectedReportIsRefusedAsARedirectionRefusesIt) {
    QStringList asUser;
    if (geteuid() == 0) {
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            GTEST_SKIP() << "run as root, and no setpriv to drop the capability to write any file";
        asUser = {"setpriv", "--bounding-set=-dac_override,-dac_read_search"};
    }
    QTemporaryDir home;
    const QString small = home.filePath("pequena.sqlite");
    hostdb::DemoOptions options;
    options.caixas = 500;
    hostdb::generateDemoDatabase(small.toStdString(), options);
    const QString target = home.filePath("relatorio.pdf");
    put(target, "the earlier report");
    ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0444), 0);
    QProcessEnvironment env = headless();
    env.insert("HOME", home.path());
    const auto as = [&](const QStringList& command) {
        QStringList line = asUser + command;
        const QString program = line.takeFirst();
        return run(program, line, env);
    };

    const Result shell = as({"sh", "-c", ": > \"$0\"", target});
    ASSERT_NE(shell.code, 0) << "the user may write the file: the case does not arise";
    ASSERT_TRUE(shell.err.contains("Permission denied")) << shell.err.toStdString();

    const Result r = as({PALLET_REPORT_TOOL, "render", "--db", small, "--pdf", target});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("cannot write " + target + ": Permission denied"))
        << r.err.toStdString();
    EXPECT_EQ(contents(target), "the earlier report");
    EXPECT_EQ(listing(home.path()).find(".relatorio.pdf."), std::string::npos);
}

// SQLite's large sorts and temporary tables go to SQLITE_TMPDIR (or TMPDIR), a workbook is
// assembled in TMPDIR: when that folder is full, the message says so, and not that the database
// or its disk is full, nor a zip error. The full folder is a small tmpfs in a private mount
// namespace, where the system allows an unprivileged one.
TEST_F(ToolFiles, AFullTemporaryFolderIsNamedAsTheFolderThatIsFull) {
    if (QStandardPaths::findExecutable("unshare").isEmpty()) GTEST_SKIP() << "no unshare(1)";
    QTemporaryDir full;
    const QString mount = QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$0\"");
    const Result probe = run("unshare", {"-rm", "sh", "-c", mount, full.path()});
    if (probe.code != 0) {
        GTEST_SKIP() << "no private mount namespace here for a small full file system: "
                     << probe.err.toStdString();
    }
    struct Case {
        QStringList command;
        const char* folderVariable;  // the one pointed at the full folder
        QString message;
    };
    const QString ora01652 = "ORA-01652: unable to extend temp segment: the temporary folder " +
                             full.path() + " is full";
    for (const Case& c : {
             Case{{"rows", "--db", db}, "SQLITE_TMPDIR", ora01652},
             Case{
                 {"render", "--db", db, "--pdf", out.filePath("r.pdf")}, "SQLITE_TMPDIR", ora01652},
             Case{{"rows", "--db", db, "--xlsx", out.filePath("r.xlsx")},
                  "TMPDIR",
                  "cannot write " + out.filePath("r.xlsx") + ": the temporary folder " +
                      full.path() + " is full (No space left on device)"},
         }) {
        SCOPED_TRACE(c.command.join(' ').toStdString());
        QProcessEnvironment env = headless();
        env.insert("SQLITE_TMPDIR", out.path());
        env.insert(c.folderVariable, full.path());
        const Result r = run("unshare",
                             QStringList{"-rm", "sh", "-c", mount + " && exec \"$@\"", full.path(),
                                         PALLET_REPORT_TOOL} +
                                 c.command,
                             env);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("the database or its disk is full")) << r.err.toStdString();
    }
    EXPECT_EQ(listing(out.path()), "") << "no report, no temporary file";
}

}  // namespace
