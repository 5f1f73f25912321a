// The preview's search, offscreen in the modal window as users get it: a hit on a page not yet
// produced when the search starts, accents and case, a pallet number and a box label, a number
// typed without separators, nothing found, next and previous round the report, Esc, the mark on
// the page model, and the names and languages of the new controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <tuple>

#include "forms/preview_search.h"
#include "forms/tf_preview.h"
#include "forms/tnum_edit.h"
#include "platform/report/viewer.h"
#include "platform/ui/languages.h"
#include "platform/ui/scripted_messages.h"
#include "tests/platform/report/sample_report.h"

namespace {

class PreviewSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // About sixty pages; the last rows are a chamber of their own with a box label, a weight
        // of seven digits and a pallet number found nowhere else.
        rows = report::testing::sampleRows({3, 40, 30});
        rows->addRow({QString::fromUtf8("Câmara Túnel"), 9999.0, QStringLiteral("Produto Z"),
                      1234.567, 1.0, QDateTime(QDate(2024, 6, 1), QTime(8, 0)),
                      QStringLiteral("CX-778899")});
        layout = report::testing::sampleReport(*rows);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    forms::PreviewSearch& search() { return form.search(); }
    report::Viewer& viewer() { return form.viewer(); }
    QString count() { return search().countShown(); }

    // Runs `script` in the shown window once the report has begun (page 1 only, the rest still
    // to come from the event loop).
    void run(const std::function<void()>& script) {
        bool ran = false;
        QTimer::singleShot(0, &form, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.executed(); }, 5000))
                << form.isActiveWindow() << " visible " << form.isVisible() << " focus "
                << (QApplication::focusWidget()
                        ? QApplication::focusWidget()->objectName().toStdString()
                        : "none");
            script();
            ran = true;
            if (form.isVisible()) form.close();
        });
        form.Execute(*layout);
        EXPECT_TRUE(ran);
    }

    // Ctrl+F from wherever the focus is, then the text typed.
    void type(const QString& text) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(search().field().hasFocus());
        QTest::keyClicks(&search().field(), text);
    }
    bool waitFinished() {
        return QTest::qWaitFor([&] { return search().finished(); }, 20000);
    }
    // The text of the hit shown.
    QString shownText() {
        const int at = search().currentHit();
        if (at < 0) return {};
        const report::SearchHit& hit = search().hits()[static_cast<std::size_t>(at)];
        const auto& run = std::get<report::TextRun>(viewer().page(hit.page).items[hit.item]);
        return run.text.mid(hit.start, hit.length);
    }

    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    ui::ScriptedMessages messages;
    TF_Preview form;
};

// The pallet's page does not exist when the search starts: it shows when it is produced, marked,
// and the count is complete once every page has been searched.
TEST_F(PreviewSearchTest, FindsAPalletOnAPageNotYetProducedWhenTheSearchStarts) {
    run([&] {
        const int pagesAtStart = viewer().pageCount();
        ASSERT_FALSE(viewer().isComplete());
        type("9999");
        EXPECT_EQ(search().currentHit(), -1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return search().currentHit() >= 0; }, 20000));
        const report::SearchHit hit = search().hits().front();
        EXPECT_GT(hit.page, pagesAtStart);
        EXPECT_EQ(viewer().currentPage(), hit.page);
        EXPECT_EQ(form.findChild<TNumEdit*>("NumEdit1")->Value(), hit.page);
        EXPECT_EQ(shownText(), "9999");
        ASSERT_TRUE(waitFinished());
        EXPECT_EQ(count(), "1 de 1");
        // The mark is the hit's rectangle on the page model, on the page shown.
        report::TextMetrics metrics;
        EXPECT_EQ(viewer().highlightPage(), hit.page);
        EXPECT_EQ(viewer().highlight(), report::hitRect(viewer().page(hit.page), hit, metrics));
        EXPECT_FALSE(viewer().highlight().isEmpty());
    });
}

TEST_F(PreviewSearchTest, FindsWhatAReaderSees) {
    struct Case {
        const char* why;
        const char* typed;
        const char* shown;  // the text of the first hit
        const char* count;  // once every page is searched
    };
    const std::vector<Case> cases = {
        {"accents and case ignored", "CAMARA tunel", "Câmara Túnel", "1 de 1"},
        {"plain text finds the accented", "camara a", "Camara A", nullptr},
        {"a box label", "cx-778899", "CX-778899", "1 de 1"},
        // The row, its pallet's total and its chamber's total print the same weight.
        {"a number typed without separators", "1234567", "1.234,567", "1 de 3"},
        {"a number as printed", "1.234,567", "1.234,567", "1 de 3"},
        {"nothing found", "zzzz", "", "Nada encontrado"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        run([&] {
            type(QString::fromUtf8(c.typed));
            ASSERT_TRUE(waitFinished());
            EXPECT_EQ(shownText(), QString::fromUtf8(c.shown));
            if (c.count != nullptr) {
                EXPECT_EQ(count(), QString::fromUtf8(c.count));
            }
        });
    }
}

// Enter and F3 step forwards, Shift+Enter and Shift+F3 backwards, round the report both ways.
TEST_F(PreviewSearchTest, NextAndPreviousGoRoundTheReport) {
    run([&] {
        // A search begins at the page shown: here the report's last chamber.
        type("camara tunel");
        ASSERT_TRUE(waitFinished());
        const int shown = viewer().currentPage();
        search().field().clear();
        QTest::keyClicks(&search().field(), "peso do pallet");
        ASSERT_TRUE(waitFinished());
        const int total = static_cast<int>(search().hits().size());
        ASSERT_GE(total, 2);
        const int first = search().currentHit();
        EXPECT_GE(search().hits()[static_cast<std::size_t>(first)].page, shown);
        EXPECT_LT(search().hits()[static_cast<std::size_t>(first) - 1].page, shown);

        viewer().firstPage();
        search().field().selectAll();
        QTest::keyClicks(&search().field(), "peso do pallet");
        ASSERT_TRUE(waitFinished());
        EXPECT_EQ(search().currentHit(), 0);
        EXPECT_EQ(count(), QStringLiteral("1 de %1").arg(total));
        QTest::keyClick(&search().field(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(search().currentHit(), total - 1) << "backwards from the first is the last";
        EXPECT_EQ(count(), QStringLiteral("%1 de %1").arg(total));
        EXPECT_EQ(viewer().currentPage(), search().hits().back().page);
        QTest::keyClick(&search().field(), Qt::Key_Return);
        EXPECT_EQ(search().currentHit(), 0) << "forwards from the last is the first";
        QTest::keyClick(&search().field(), Qt::Key_F3);
        EXPECT_EQ(search().currentHit(), 1);
        QTest::keyClick(&search().field(), Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(search().currentHit(), 0);
        EXPECT_EQ(viewer().highlightPage(), viewer().currentPage());
    });
}

// Esc ends the search (the window stays open), the mark leaves the page and the page field has
// the focus again; Ctrl+F brings the search back where it was.
TEST_F(PreviewSearchTest, EscGivesTheFocusBackToThePageField) {
    bool openAfterEsc = false;
    run([&] {
        type("Camara B");
        ASSERT_TRUE(QTest::qWaitFor([&] { return search().currentHit() >= 0; }, 20000));
        QTest::keyClick(&search().field(), Qt::Key_Escape);
        openAfterEsc = form.isVisible();
        EXPECT_TRUE(form.findChild<TNumEdit*>("NumEdit1")->hasFocus());
        EXPECT_TRUE(viewer().highlight().isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(search().field().hasFocus());
        EXPECT_EQ(search().field().selectedText(), "Camara B");
        EXPECT_FALSE(viewer().highlight().isEmpty());
    });
    EXPECT_TRUE(openAfterEsc);
}

// Every new control is named for screen readers, in each of the preview's languages, and the
// names follow a switch of the language while the preview is open.
TEST_F(PreviewSearchTest, NewControlsAreNamedInEveryLanguage) {
    for (const char* name :
         {"edtPesquisa", "SpeedButtonPesquisaAnterior", "SpeedButtonPesquisaProxima"}) {
        const auto* control = form.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
    }
    EXPECT_EQ(form.findChild<QLabel*>("Label5")->buddy(), &search().field());
    ui::QtTranslation translation;
    for (const auto& [language, name, previous] :
         {std::tuple{ui::LanguageDispatcher::Spanish, "Buscar en el informe", "Resultado anterior"},
          std::tuple{ui::LanguageDispatcher::English, "Search the report", "Previous match"},
          std::tuple{ui::LanguageDispatcher::Portuguese, "Pesquisar no relatório",
                     "Ocorrência anterior"}}) {
        translation.setLanguage(language);
        QApplication::processEvents();  // an open window retranslates on a posted event
        EXPECT_EQ(search().field().accessibleName(), QString::fromUtf8(name));
        EXPECT_EQ(form.findChild<QWidget*>("SpeedButtonPesquisaAnterior")->accessibleName(),
                  QString::fromUtf8(previous));
    }
}

// The field's hint shows whole in each language, in the field as the window lays it out: the
// field paints what fits between its text margins, 2 pixels in, and elides the rest.
TEST_F(PreviewSearchTest, TheSearchHintIsWholeInEveryLanguage) {
    ui::QtTranslation translation;
    QLineEdit& field = search().field();
    form.show();
    for (int language : {ui::LanguageDispatcher::English, ui::LanguageDispatcher::Spanish,
                         ui::LanguageDispatcher::Portuguese}) {
        SCOPED_TRACE(language);
        translation.setLanguage(language);
        // An open window retranslates on a posted event, then lays itself out again, a level of
        // its layouts on each pass of the event loop.
        for (int pass = 0; pass < 10; ++pass) QApplication::processEvents();
        const QString hint = field.placeholderText();
        ASSERT_FALSE(hint.isEmpty());
        QStyleOptionFrame option;
        option.initFrom(&field);
        option.lineWidth =
            field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
        const QRect room = field.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                               .marginsRemoved(field.textMargins())
                               .adjusted(2, 0, -2, 0);
        EXPECT_EQ(field.fontMetrics().elidedText(hint, Qt::ElideRight, room.width()), hint);
        if (const QString png = qEnvironmentVariable("PREVIEW_SEARCH_PNG"); !png.isEmpty())
            search().grab().save(png + QString::number(language) + QStringLiteral(".png"));
    }
    form.hide();
}

}  // namespace
