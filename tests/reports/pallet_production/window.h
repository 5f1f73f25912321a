// The report window of the tests, shown offscreen on the test plant and active, with helpers to
// type into a field and leave it as a user does, and a watcher of the preview windows that
// records what each one showed and closes it once its first page is produced.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "forms/tf_preview.h"
#include "forms/tnum_edit.h"
#include "platform/report/viewer.h"
#include "platform/ui/regional_format.h"
#include "platform/ui/scripted_messages.h"
#include "reports/pallet_production/f_rpallet_producao.h"
#include "tests/reports/pallet_production/plant.h"

namespace pallet_test {

struct SeenPreview {
    QString reportName;      // the report's name
    bool queryOpen = false;  // Q_Relatorio was open while the preview showed
};

class PreviewWatcher : public QObject {
  public:
    explicit PreviewWatcher(TF_RPalletProducao& window) : window_(window) {
        qApp->installEventFilter(this);
    }
    std::vector<SeenPreview> seen;
    // Runs inside the preview, before it is closed.
    std::function<void()> during;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched->objectName() != "F_Preview") return false;
        auto* preview = qobject_cast<TF_Preview*>(watched);
        if (!preview) return false;
        QPointer<TF_Preview> alive(preview);
        QTimer::singleShot(0, preview, [this, alive] {
            const bool paged =
                QTest::qWaitFor([&] { return alive && alive->viewer().pageCount() > 0; }, 10000);
            if (!alive) return;
            if (!paged) ADD_FAILURE() << "the preview showed no page within 10 s";
            report::Viewer& v = alive->viewer();
            seen.push_back({v.report()->name(), window_.queries().Q_Relatorio.active()});
            if (during) during();
            alive->reject();
        });
        return false;
    }

  private:
    TF_RPalletProducao& window_;
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ui::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
        window = std::make_unique<TF_RPalletProducao>();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        window.reset();
        QLocale::setDefault(QLocale::c());
    }

    // Gives the field the focus, types the text over what it held, and tabs out of it.
    void typeInto(QWidget* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->selectAll();
            edit->del();
            QTest::keyClicks(edit, text);
        }
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Checks a criterion's box as a click does.
    void check(QCheckBox* box, bool on = true) {
        if (box->isChecked() != on) box->click();
        QApplication::processEvents();
    }

    Plant plant;
    ui::ScriptedMessages messages;
    std::unique_ptr<TF_RPalletProducao> window;
};

}  // namespace pallet_test
