// A print system of the tests' own (DESIGN section 7): Debian's CUPS scheduler run in the
// foreground by the test, with its configuration, spool and socket in a temporary folder of its
// own, and CUPS_SERVER pointing at that socket, so that Qt and libcups in the test process see
// its queues and nothing else. Its queues hold every job (job-hold-until indefinite): the document
// a program hands a queue stays in the spool exactly as it came, to be read back with pdftotext
// and pdfinfo, and no filter or backend ever runs. It runs as root and as any other user.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace testing_support {

class PrintSystem {
  public:
    // Points this process at the print system in `folder` before anything here speaks to one:
    // CUPS_SERVER, and a home and a temporary folder of the test's own.
    static void pointAt(const QString& folder);

    explicit PrintSystem(QString folder);
    ~PrintSystem();
    PrintSystem(const PrintSystem&) = delete;
    PrintSystem& operator=(const PrintSystem&) = delete;

    // Starts the scheduler and waits (polling briefly) until it answers.
    void start();

    // A driver description: Debian's CUPS-PDF printer with `defaultSize` ("A4", "Letter") as its
    // paper and, when given, the area it can print on A4 and on Letter as PostScript points
    // "left bottom right top".
    QString driver(const QString& name, const QString& defaultSize, const QString& a4Area = {},
                   const QString& letterArea = {}) const;
    // Adds an enabled queue that accepts jobs and holds them.
    void addQueue(const QString& name, const QString& driverFile);
    // Runs one of the print system's administration tools (lpadmin, cupsreject, cupsdisable).
    void admin(const QString& tool, const QStringList& arguments) const;

    struct Job {
        int id = 0;
        QString title;
        QString media;     // the paper the job asked for
        int state = 0;     // IPP's job-state: 4 held, 7 cancelled, ...
        QString document;  // the spooled document
    };
    // The jobs of a queue (of every queue for an empty name), oldest first.
    std::vector<Job> jobs(const QString& queue) const;

    // The folder the program's own temporary files go to.
    QString temporaryFolder() const;

  private:
    QString folder_;
    QProcess scheduler_;
};

// The print system of the running test, with the queues print_system_main.cpp sets up: "A4"
// (the default), "Carta" (US Letter), "Margens" (driver margins wider than a report's), "Estreita"
// (narrower ones), "Recusa" (rejects jobs: "Sem papel na bandeja 2"), "Parada" (stopped: "Tampa
// aberta") and "Tardia" (for a test to change while it prints). Null outside a test.
PrintSystem* printSystem();

}  // namespace testing_support
