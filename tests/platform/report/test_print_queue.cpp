// Printing on real print queues: Debian's CUPS scheduler started by the test (print_system.h),
// with the queues of print_system_main.cpp: drivers (Debian's CUPS-PDF printer) that take A4, US
// Letter, or declare margins they cannot print on, a queue that rejects jobs and a stopped one. The
// report goes through Qt's real print dialog, answered as a user does; what the queue received is
// read back from its spool with pdfinfo and pdftotext: the paper, and every page's words where they
// landed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "platform/report/generator.h"
#include "platform/report/output.h"
#include "sample_report.h"
#include "tests/pdf_tools.h"
#include "tests/platform/report/print_system.h"

namespace {

using testing_support::PrintSystem;
using testing_support::printSystem;

// Answers Qt's print dialog once it shows, as `answer` says, and presses Print (or Cancel when
// `answer` returns false). It looks for the dialog until one is up.
void answerPrintDialog(std::function<bool(QPrintDialog&)> answer) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        QPointer<QPrintDialog> dialog =
            qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog.isNull()) return;
        timer->stop();
        timer->deleteLater();
        if (answer(*dialog)) {
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    timer->start();
}

// Picks an entry of the dialog's printer list: a queue, or "Print to File (PDF)".
void pick(QPrintDialog& dialog, const QString& entry) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    const int index = entry.isEmpty() ? printers->count() - 1 : printers->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    printers->setCurrentIndex(index);
}

void pickPages(QPrintDialog& dialog, int from, int to) {
    dialog.findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
    dialog.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(from);
    dialog.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(to);
}

struct Word {
    QRectF box;  // points, from the paper's top-left corner
    QString text;
};

struct SpooledPage {
    QSizeF paper;  // points
    std::vector<Word> words;

    const Word* find(const QString& text) const {
        for (const Word& w : words)
            if (w.text == text) return &w;
        return nullptr;
    }
    QString text() const {
        QStringList all;
        for (const Word& w : words) all << w.text;
        return all.join(' ');
    }
};

// Every page of a PDF with its paper and the box of every word, as pdftotext finds them.
std::vector<SpooledPage> pagesOf(const QString& pdf) {
    EXPECT_EQ(pdf_tools::problems(pdf), "");
    const QString html = pdf_tools::run("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<SpooledPage> pages;
    for (const QString& chunk : html.split("</page>")) {
        const QRegularExpressionMatch p = page.match(chunk);
        if (!p.hasMatch()) continue;
        SpooledPage spooled{QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble()), {}};
        for (auto it = word.globalMatch(chunk); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            spooled.words.push_back(
                {QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                        QPointF(w.captured(3).toDouble(), w.captured(4).toDouble())),
                 w.captured(5)});
        }
        pages.push_back(std::move(spooled));
    }
    return pages;
}

constexpr double kPointsPerMm = 72.0 / 25.4;

int pdfPagesOf(const QString& pdf) {
    EXPECT_EQ(pdf_tools::problems(pdf), "");
    const QRegularExpressionMatch pages =
        QRegularExpression(R"(Pages:\s+(\d+))").match(pdf_tools::info(pdf));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

class PrintQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(printSystem(), nullptr);
        rows = report::testing::sampleRows({3, 6, 20});
        layout = report::testing::sampleReport(*rows);
        layout->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        layout->setTitle("Relação de Caixas");
        layout->setDevice(report::Device::Printer);
        layout->setAllowPrintToFile(true);
        pageCount = static_cast<int>(report::generateAll(*layout).size());
        ASSERT_GE(pageCount, 4);
        for (const PrintSystem::Job& job : printSystem()->jobs({})) firstNewJob = job.id + 1;
    }

    // The jobs a queue got during this test, oldest first.
    std::vector<PrintSystem::Job> newJobs(const QString& queue) const {
        std::vector<PrintSystem::Job> jobs = printSystem()->jobs(queue);
        std::erase_if(jobs, [this](const PrintSystem::Job& job) { return job.id < firstNewJob; });
        return jobs;
    }

    // Prints through the real dialog, picking `queue`; the message when it was not printed.
    // `printed` says what print() returned.
    QString printOn(const QString& queue, report::PrintProgress* progress = nullptr) {
        answerPrintDialog([queue](QPrintDialog& dialog) {
            pick(dialog, queue);
            return true;
        });
        printed = false;
        try {
            printed = report::print(*layout, progress);
            return {};
        } catch (const std::runtime_error& e) {
            return QString::fromStdString(e.what());
        }
    }

    // The program's own temporary files left behind.
    static QStringList leftovers() {
        return QDir(printSystem()->temporaryFolder()).entryList({"palletreport-*"}, QDir::Files);
    }

    bool printed = false;
    int firstNewJob = 0;

    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    int pageCount = 0;
};

// The page model of the same report: where the header's "Pallet" lies on page 1, in points at
// the page's own size.
QPointF palletTitleAt(report::Report& layout) {
    const report::Page first = report::generateAll(layout).front();
    for (const report::TextRun* run : first.texts())
        if (run->text == "Pallet") return run->box.topLeft() * kPointsPerMm;
    return {};
}

// The page number in the footer: "Página:" and the number on its line.
bool numbered(const SpooledPage& page, int number) {
    const Word* label = page.find("Página:");
    const Word* value = page.find(QString::number(number));
    return label != nullptr && value != nullptr &&
           std::abs(label->box.bottom() - value->box.bottom()) < 2 &&
           value->box.left() > label->box.right();
}

TEST_F(PrintQueueTest, EveryPageArrivesWholeOnThePaperOfTheQueueTheUserPicks) {
    struct Case {
        const char* queue;
        QSizeF paper;           // points
        QMarginsF unprintable;  // points, as the driver declares them
        double scale;           // the page on the paper
        const char* why;
    };
    const double letterScale =
        std::min(612 / (210.08 * kPointsPerMm), 792 / (296.86 * kPointsPerMm));
    const double marginsScale =
        std::min((595 - 36) / (210.08 * kPointsPerMm), (842 - 72) / (296.86 * kPointsPerMm));
    const Case cases[] = {
        {"A4", {595, 842}, {}, 1, "the report's own paper: drawn as it is"},
        {"Carta",
         {612, 792},
         {},
         letterScale,
         "the driver's paper is Letter, shorter than A4: scaled to its height, nothing cut"},
        {"Margens",
         {595, 842},
         {18, 36, 18, 36},
         marginsScale,
         "margins wider than the report's: scaled into the printable area"},
        {"Estreita",
         {595, 842},
         {12, 12, 12, 12},
         1,
         "margins inside the report's: drawn as it is, not pushed off by the margins"},
    };
    const QPointF pallet = palletTitleAt(*layout);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        ASSERT_EQ(printOn(c.queue), "") << c.why;
        ASSERT_TRUE(printed);
        const std::vector<PrintSystem::Job> jobs = newJobs(c.queue);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].title, "Relação de Caixas");
        EXPECT_TRUE(
            jobs[0].media.contains(c.paper.width() == 612 ? "letter" : "a4", Qt::CaseInsensitive))
            << jobs[0].media.toStdString();
        const std::vector<SpooledPage> pages = pagesOf(jobs[0].document);
        ASSERT_EQ(static_cast<int>(pages.size()), pageCount);
        const QRectF printable = QRectF(QPointF(0, 0), c.paper)
                                     .marginsRemoved(c.unprintable)
                                     .adjusted(-0.5, -0.5, 0.5, 0.5);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const SpooledPage& page = pages[i];
            SCOPED_TRACE("page " + std::to_string(i + 1));
            EXPECT_NEAR(page.paper.width(), c.paper.width(), 1);
            EXPECT_NEAR(page.paper.height(), c.paper.height(), 1);
            for (const Word& w : page.words)
                EXPECT_TRUE(printable.contains(w.box)) << w.text.toStdString() << c.why;
            EXPECT_TRUE(page.find("Relação") && page.find("Pallet") && page.find("Software"))
                << page.text().toStdString();
            EXPECT_TRUE(numbered(page, static_cast<int>(i + 1))) << page.text().toStdString();
            if (i + 1 == pages.size()) {
                EXPECT_TRUE(page.text().contains("Peso Total Geral:"));
            }
        }
        // The page's proportions are kept: the distance from the header to the footer shrinks
        // by the scale, and an unscaled page keeps its place on the paper.
        const auto span = [](const SpooledPage& page) {
            return page.find("Página:")->box.top() - page.find("Pallet")->box.top();
        };
        const std::vector<SpooledPage> reference = pagesOf(newJobs("A4").front().document);
        EXPECT_NEAR(span(pages.front()), span(reference.front()) * c.scale, 0.5) << c.why;
        if (c.scale == 1) {
            EXPECT_NEAR(pages.front().find("Pallet")->box.left(), pallet.x(), 1.0) << c.why;
        }
    }
}

TEST_F(PrintQueueTest, AQueueThatTakesNoJobNowIsToldWithItsReasonAndGetsNothing) {
    struct Case {
        const char* queue;
        const char* state;
        const char* reason;
    };
    for (const Case& c : {Case{"Recusa", "não está aceitando trabalhos", "Sem papel na bandeja 2"},
                          Case{"Parada", "está parada", "Tampa aberta"}}) {
        SCOPED_TRACE(c.queue);
        const QString message = printOn(c.queue);
        EXPECT_TRUE(message.startsWith("O relatório não foi impresso")) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(c.queue)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(c.state)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        EXPECT_TRUE(newJobs(c.queue).empty());
    }
    EXPECT_EQ(leftovers(), QStringList());
}

// A progress that runs `onPage` once, at page `at`, and counts the pages it sees.
class Progress final : public report::PrintProgress {
  public:
    Progress(int at, std::function<void()> onPage) : at_(at), onPage_(std::move(onPage)) {}
    void produced(int) override {}
    void choosing() override { ++choosings; }
    void printing(int page, int) override {
        ++pages;
        if (page == at_) onPage_();
    }
    int pages = 0;
    int choosings = 0;

  private:
    int at_;
    std::function<void()> onPage_;
};

// The queue changes while the pages are drawn: it is the print system's answer to the job, not
// the state seen before, that decides what the user is told.
TEST_F(PrintQueueTest, AJobRefusedOrLeftOnAStoppedQueueIsToldAndNothingPrintsLater) {
    struct Case {
        const char* tool;
        const char* reason;
        const char* told;
        int jobsLeft;  // a job on a stopped queue is cancelled, not left to print later
    };
    for (const Case& c : {Case{"cupsreject", "Bandeja removida", "recusou o trabalho", 0},
                          Case{"cupsdisable", "Papel preso", "está parada (Papel preso)", 1}}) {
        SCOPED_TRACE(c.tool);
        printSystem()->admin("cupsenable", {"Tardia"});
        printSystem()->admin("cupsaccept", {"Tardia"});
        Progress progress(2, [&] { printSystem()->admin(c.tool, {"-r", c.reason, "Tardia"}); });
        const QString message = printOn("Tardia", &progress);
        EXPECT_TRUE(message.startsWith("O relatório não foi impresso")) << message.toStdString();
        EXPECT_TRUE(message.contains(c.told)) << message.toStdString();
        const std::vector<PrintSystem::Job> jobs = newJobs("Tardia");
        ASSERT_EQ(jobs.size(), static_cast<std::size_t>(c.jobsLeft));
        if (c.jobsLeft > 0) {
            EXPECT_EQ(jobs.back().state, 7) << "cancelled";
        }
    }
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(PrintQueueTest, PagesChosenInTheDialogArePrintedAndARangePastTheEndSaysSo) {
    answerPrintDialog([](QPrintDialog& dialog) {
        pick(dialog, "A4");
        pickPages(dialog, 2, 3);
        return true;
    });
    ASSERT_TRUE(report::print(*layout));
    const std::vector<SpooledPage> pages = pagesOf(newJobs("A4").front().document);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(numbered(pages[0], 2));
    EXPECT_TRUE(numbered(pages[1], 3));

    answerPrintDialog([this](QPrintDialog& dialog) {
        pick(dialog, "A4");
        pickPages(dialog, pageCount + 5, pageCount + 9);
        return true;
    });
    try {
        report::print(*layout);
        FAIL() << "a range past the last page printed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Nada foi impresso: o relatório tem %1 página(s) e nenhuma está "
                                 "nas páginas pedidas (%2-%3).")
                      .arg(pageCount)
                      .arg(pageCount + 5)
                      .arg(pageCount + 9));
    }
    EXPECT_EQ(newJobs("A4").size(), 1u);
}

TEST_F(PrintQueueTest, TheDialogOpensOnThePrinterAndOffersReportPdfInTheDocumentsFolder) {
    const QString suggested = QDir::homePath() + "/Documents/Report.pdf";
    QString opensOn;
    QString offered;
    answerPrintDialog([&](QPrintDialog& dialog) {
        opensOn = dialog.findChild<QComboBox*>("printers")->currentText();
        pick(dialog, {});
        offered = dialog.findChild<QLineEdit*>("filename")->text();
        return true;
    });
    ASSERT_TRUE(report::print(*layout));
    EXPECT_EQ(opensOn, "A4");
    EXPECT_EQ(offered, suggested);
    EXPECT_EQ(pdfPagesOf(suggested), pageCount);
    EXPECT_TRUE(newJobs("A4").empty());
}

TEST_F(PrintQueueTest, APrintCancelledOnItsWayLeavesNoJobAndNoFile) {
    Progress progress(2, [] { throw report::PrintCancelled{}; });
    EXPECT_EQ(printOn("A4", &progress), "");
    EXPECT_FALSE(printed);
    EXPECT_EQ(progress.pages, 2);
    EXPECT_EQ(progress.choosings, 1);
    EXPECT_TRUE(newJobs("A4").empty());
    EXPECT_EQ(leftovers(), QStringList());
}

}  // namespace
