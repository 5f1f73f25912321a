// One queue of the print system (CUPS, through libcups) (DESIGN section 6, layer 4).
#include "platform/report/print_queue.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace report {

namespace {

struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

// Owns the option array that cupsAddOption allocates and grows. The count and the pointer describe
// the same array and must change together, because the destructor passes both to cupsFreeOptions;
// a copy would free the array twice. The destructor also covers the exits by exception in print().
struct OptionsFree {
    int count = 0;
    cups_option_t* options = nullptr;
    OptionsFree() = default;
    OptionsFree(const OptionsFree&) = delete;
    OptionsFree& operator=(const OptionsFree&) = delete;
    ~OptionsFree() { cupsFreeOptions(count, options); }
};

// What the print system said of its last request on this thread.
QString lastError() {
    return QString::fromUtf8(cupsLastErrorString());
}

// Judges the latest request on this thread, so it has to be called before another one is sent.
// Statuses up to the bound are the successful ones, including those where the server ignored or
// replaced some attributes.
bool failed() {
    return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
}

// `what` is an already translated phrase that completes the sentence after the queue's name. The
// three values go into one arg() call, which fills the places in a single pass: a "%2" inside a
// queue name stays as text.
[[noreturn]] void notPrinted(const QString& queue, const QString& what, const QString& reason) {
    const QString message =
        QCoreApplication::translate("report::PrintQueue",
                                    "O relatório não foi impresso: a impressora \"%1\" %2 (%3).")
            .arg(queue, what, reason);
    throw std::runtime_error(message.toStdString());
}

Ipp request(ipp_op_t operation, const char* uriName, const QByteArray& uri,
            const std::vector<const char*>& attributes) {
    ipp_t* ipp = ippNewRequest(operation);
    ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.constData());
    ippAddString(ipp, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddStrings(ipp, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(attributes.size()), nullptr, attributes.data());
    // cupsDoRequest frees the request itself, so only the response gets an owner here. It is null
    // when no response came back, which callers test before reading attributes.
    return Ipp(cupsDoRequest(CUPS_HTTP_DEFAULT, ipp, "/"));
}

QByteArray printerUri(const QString& queue) {
    char uri[HTTP_MAX_URI];
    // The coding flag percent-encodes the path after the name is put in: a queue called "Sala 2"
    // gives "/printers/Sala%202".
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.toUtf8().constData());
    return QByteArray(uri);
}

QByteArray jobUri(int id) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/jobs/%d", id);
    return QByteArray(uri);
}

// An absent attribute reads as 0, which is no printer or job state (both count from 3), so it
// never matches a state the callers compare with.
int integerOf(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_ZERO);
    return attribute != nullptr ? ippGetInteger(attribute, 0) : 0;
}

// The reason a printer or a job gives for its state: its message, else its reasons other than
// "none".
QString reasonOf(ipp_t* response, const char* messageName, const char* reasonsName) {
    const char* message =
        ippGetString(ippFindAttribute(response, messageName, IPP_TAG_ZERO), 0, nullptr);
    if (message != nullptr && message[0] != '\0') return QString::fromUtf8(message);
    QStringList reasons;
    ipp_attribute_t* keywords = ippFindAttribute(response, reasonsName, IPP_TAG_ZERO);
    // An absent attribute has a count of 0 and skips the loop. The keywords "media-empty" and
    // "toner-low" become "media-empty, toner-low"; "none" alone leaves the list empty and gives
    // the fallback text.
    for (int i = 0; i < ippGetCount(keywords); ++i) {
        const QString reason = QString::fromUtf8(ippGetString(keywords, i, nullptr));
        if (reason != QLatin1String("none")) reasons << reason;
    }
    return reasons.isEmpty() ? QStringLiteral("sem motivo informado") : reasons.join(", ");
}

// The two flags are independent: a stopped queue can still accept jobs, which then wait in it.
struct QueueState {
    bool accepting = false;
    bool stopped = false;
    QString reason;
};

QueueState stateOf(const QString& queue) {
    const Ipp printer = request(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", printerUri(queue),
                                {"printer-state", "printer-state-message", "printer-state-reasons",
                                 "printer-is-accepting-jobs"});
    if (!printer || failed())
        notPrinted(queue,
                   QCoreApplication::translate("report::PrintQueue", "não pôde ser consultada"),
                   lastError());
    // A response without this attribute counts as not accepting, so checkReady() refuses the
    // queue.
    ipp_attribute_t* accepting =
        ippFindAttribute(printer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    return {accepting != nullptr && ippGetBoolean(accepting, 0) != 0,
            integerOf(printer.get(), "printer-state") == IPP_PSTATE_STOPPED,
            reasonOf(printer.get(), "printer-state-message", "printer-state-reasons")};
}

// The job's state now; a job the print system has already given up (cancelled, aborted) throws.
// A job no longer known is done and forgotten: it printed.
ipp_jstate_t checkJob(const QString& queue, int id) {
    const Ipp job = request(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", jobUri(id),
                            {"job-state", "job-state-message", "job-state-reasons"});
    if (!job || failed()) return IPP_JSTATE_COMPLETED;
    const auto state = static_cast<ipp_jstate_t>(integerOf(job.get(), "job-state"));
    if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED) {
        notPrinted(
            queue,
            QCoreApplication::translate("report::PrintQueue", "interrompeu o trabalho %1").arg(id),
            reasonOf(job.get(), "job-state-message", "job-state-reasons"));
    }
    return state;
}

}  // namespace

// Keeps what precedes the first slash: "laser/draft" becomes "laser", and a name without a slash
// stays whole. The printer URI addresses the queue, not an instance.
PrintQueue::PrintQueue(const QString& printer) : name_(printer.section(QLatin1Char('/'), 0, 0)) {}

void PrintQueue::checkReady() const {
    const QueueState state = stateOf(name_);
    if (!state.accepting)
        notPrinted(
            name_,
            QCoreApplication::translate("report::PrintQueue", "não está aceitando trabalhos"),
            state.reason);
    if (state.stopped)
        notPrinted(name_, QCoreApplication::translate("report::PrintQueue", "está parada"),
                   state.reason);
}

int PrintQueue::print(const QString& pdfFile, const QString& title,
                      const std::vector<JobOption>& options) const {
    OptionsFree job;
    job.count = cupsAddOption("document-format", "application/pdf", job.count, &job.options);
    // Adding a name already present replaces its value, so the last entry wins: "copies" 2
    // followed by "copies" 3 sends 3. The returned count must be stored each time, along with the
    // pointer, which may move as the array grows.
    for (const JobOption& option : options) {
        job.count = cupsAddOption(option.first.constData(), option.second.constData(), job.count,
                                  &job.options);
    }
    const QByteArray queue = name_.toUtf8();
    const int id =
        cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), pdfFile.toLocal8Bit().constData(),
                       title.toUtf8().constData(), job.count, job.options);
    if (id == 0)
        notPrinted(name_, QCoreApplication::translate("report::PrintQueue", "recusou o trabalho"),
                   lastError());
    const ipp_jstate_t state = checkJob(name_, id);
    // Only a job still waiting can be stuck behind a stopped queue; one already processing or
    // completed returns without the second query.
    if (state != IPP_JSTATE_PENDING && state != IPP_JSTATE_HELD) return id;
    const QueueState queueState = stateOf(name_);
    if (queueState.stopped) {
        // The cancel comes first because notPrinted() throws. The reason shown was read before it,
        // so the cancel request cannot change the message.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), id, 0);
        notPrinted(name_, QCoreApplication::translate("report::PrintQueue", "está parada"),
                   queueState.reason);
    }
    return id;
}

}  // namespace report
