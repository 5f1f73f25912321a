// A print system of the tests' own (DESIGN section 7).
#include "tests/platform/report/print_system.h"

#include <cups/cups.h>
#include <sys/prctl.h>

#include <csignal>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <stdexcept>

namespace testing_support {

namespace {

const QString kDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

void write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString serverSocket(const QString& folder) {
    return folder + QStringLiteral("/cups.sock");
}

// The scheduler's own settings: everything under `folder`, no authentication, job files kept.
void configure(const QString& folder) {
    for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log"})
        QDir(folder).mkpath(QString::fromLatin1(sub));
    write(folder + QStringLiteral("/etc/cupsd.conf"),
          QStringLiteral("Listen %1\n"
                         "LogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                         "PreserveJobFiles Yes\n"
                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                         "  </Limit>\n</Policy>\n")
              .arg(serverSocket(folder)));
    write(folder + QStringLiteral("/etc/cups-files.conf"),
          QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                         "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                         "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nFileDevice Yes\n")
              .arg(folder));
}

struct JobAttributes {
    QString media;
    int state = 0;
};

JobAttributes attributesOf(int id) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    const char* media = ippGetString(ippFindAttribute(response, "media", IPP_TAG_ZERO), 0, nullptr);
    JobAttributes result{media != nullptr ? QString::fromUtf8(media) : QString(),
                         ippGetInteger(ippFindAttribute(response, "job-state", IPP_TAG_ENUM), 0)};
    ippDelete(response);
    return result;
}

}  // namespace

void PrintSystem::pointAt(const QString& folder) {
    qputenv("CUPS_SERVER", QFile::encodeName(serverSocket(folder)));
    QDir(folder).mkpath(QStringLiteral("home/Documents"));
    QDir(folder).mkpath(QStringLiteral("tmp"));
    qputenv("HOME", QFile::encodeName(folder + QStringLiteral("/home")));
    qputenv("TMPDIR", QFile::encodeName(folder + QStringLiteral("/tmp")));
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

PrintSystem::PrintSystem(QString folder) : folder_(std::move(folder)) {}

PrintSystem::~PrintSystem() {
    if (scheduler_.state() == QProcess::NotRunning) return;
    scheduler_.terminate();
    if (!scheduler_.waitForFinished(5000)) scheduler_.kill();
    scheduler_.waitForFinished(5000);
}

void PrintSystem::start() {
    configure(folder_);
    // Its output goes to a log of its own, and it ends with the test process, also when that
    // one crashes: nothing of it outlives the test or holds the test's output open.
    scheduler_.setStandardOutputFile(folder_ + "/log/cupsd.out");
    scheduler_.setStandardErrorFile(folder_ + "/log/cupsd.out", QIODevice::Append);
    scheduler_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    scheduler_.start(QStringLiteral("/usr/sbin/cupsd"),
                     {QStringLiteral("-f"), QStringLiteral("-c"), folder_ + "/etc/cupsd.conf",
                      QStringLiteral("-s"), folder_ + "/etc/cups-files.conf"});
    if (!scheduler_.waitForStarted(10000))
        throw std::runtime_error("cannot start cupsd: " + scheduler_.errorString().toStdString());
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_NEVER, 1, 200, nullptr);
        if (http != nullptr) {
            httpClose(http);
            return;
        }
        if (scheduler_.state() == QProcess::NotRunning) break;
        QThread::msleep(20);
    }
    throw std::runtime_error("cupsd does not answer on " + serverSocket(folder_).toStdString());
}

QString PrintSystem::driver(const QString& name, const QString& defaultSize, const QString& a4Area,
                            const QString& letterArea) const {
    QFile base(kDriver);
    if (!base.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing " + kDriver.toStdString());
    QStringList lines = QString::fromLatin1(base.readAll()).split('\n');
    for (QString& line : lines) {
        for (const char* option : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension"}) {
            const QString key = QStringLiteral("*Default%1:").arg(QLatin1String(option));
            if (line.startsWith(key)) line = key + ' ' + defaultSize;
        }
        if (!a4Area.isEmpty() && line.startsWith("*ImageableArea A4/"))
            line = QStringLiteral("*ImageableArea A4/A4: \"%1\"").arg(a4Area);
        if (!letterArea.isEmpty() && line.startsWith("*ImageableArea Letter/"))
            line = QStringLiteral("*ImageableArea Letter/US Letter: \"%1\"").arg(letterArea);
    }
    const QString path = folder_ + QStringLiteral("/%1.ppd").arg(name);
    write(path, lines.join('\n'));
    return path;
}

void PrintSystem::addQueue(const QString& name, const QString& driverFile) {
    admin(QStringLiteral("lpadmin"), {"-p", name, "-E", "-v", "file:///dev/null", "-P", driverFile,
                                      "-o", "job-hold-until-default=indefinite"});
}

void PrintSystem::admin(const QString& tool, const QStringList& arguments) const {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error(QStringLiteral("%1 %2 failed: %3")
                                     .arg(tool, arguments.join(' '),
                                          QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    }
}

std::vector<PrintSystem::Job> PrintSystem::jobs(const QString& queue) const {
    cups_job_t* found = nullptr;
    const QByteArray name = queue.toUtf8();
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &found, queue.isEmpty() ? nullptr : name.constData(), 0,
                     CUPS_WHICHJOBS_ALL);
    std::vector<Job> result;
    for (int i = 0; i < count; ++i) {
        const int id = found[i].id;
        const JobAttributes attributes = attributesOf(id);
        result.push_back({id, QString::fromUtf8(found[i].title), attributes.media, attributes.state,
                          folder_ + QStringLiteral("/spool/d%1-001").arg(id, 5, 10, QChar('0'))});
    }
    cupsFreeJobs(count, found);
    std::sort(result.begin(), result.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return result;
}

QString PrintSystem::temporaryFolder() const {
    return folder_ + QStringLiteral("/tmp");
}

}  // namespace testing_support
