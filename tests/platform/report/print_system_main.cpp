// The main function of the tests that print on real queues: it points the process at a print
// system of its own before anything speaks to one, and starts it, with its queues, before the
// first test (print_system.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <memory>

#include "tests/platform/report/print_system.h"

namespace testing_support {

namespace {

PrintSystem* running = nullptr;

// The queues, by the paper their drivers take; areas in PostScript points.
class Queues : public ::testing::Environment {
  public:
    explicit Queues(QString folder) : folder_(std::move(folder)) {}

    void SetUp() override {
        system_ = std::make_unique<PrintSystem>(folder_);
        system_->start();
        PrintSystem& s = *system_;
        s.addQueue("A4", s.driver("a4", "A4"));
        s.addQueue("Carta", s.driver("carta", "Letter"));
        // A quarter inch at the sides and half an inch at the top and bottom: more than the
        // report's own top margin.
        s.addQueue("Margens", s.driver("margens", "A4", "18 36 577 806"));
        // A sixth of an inch all round: inside the report's margins.
        s.addQueue("Estreita", s.driver("estreita", "A4", "12 12 583 830"));
        s.addQueue("Recusa", s.driver("recusa", "A4"));
        s.admin("cupsreject", {"-r", "Sem papel na bandeja 2", "Recusa"});
        s.addQueue("Parada", s.driver("parada", "A4"));
        s.admin("cupsdisable", {"-r", "Tampa aberta", "Parada"});
        s.addQueue("Tardia", s.driver("tardia", "A4"));
        s.admin("lpadmin", {"-d", "A4"});
        running = system_.get();
    }
    void TearDown() override {
        running = nullptr;
        system_.reset();
    }

  private:
    QString folder_;
    std::unique_ptr<PrintSystem> system_;
};

}  // namespace

PrintSystem* printSystem() {
    return running;
}

}  // namespace testing_support

int main(int argc, char** argv) {
    QTemporaryDir folder(QDir::tempPath() + "/print-system-XXXXXX");
    testing_support::PrintSystem::pointAt(folder.path());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testing_support::Queues(folder.path()));
    return RUN_ALL_TESTS();
}
