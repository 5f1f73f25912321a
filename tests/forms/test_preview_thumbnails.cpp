// The preview's page thumbnails, offscreen in the modal window: only the rows in view are
// painted, each by the report engine's renderer; rows come as pages are produced; the page shown
// is marked as the viewer moves and a click goes to a page; the panel's switch between outline
// and thumbnails is kept; names for screen readers in the three languages.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <set>

#include "forms/preview_outline.h"
#include "forms/preview_thumbnails.h"
#include "forms/tf_preview.h"
#include "platform/report/renderer.h"
#include "platform/report/viewer.h"
#include "platform/ui/languages.h"
#include "platform/ui/scripted_messages.h"
#include "tests/platform/report/sample_report.h"

namespace {

class PreviewThumbnailsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        rows = report::testing::sampleRows({3, 10, 40});
        layout = report::testing::sampleReport(*rows);
        layout->groups()[0].setOutline("CAMARA");
    }

    void run(TF_Preview& form, const std::function<void()>& script) {
        bool ran = false;
        QTimer::singleShot(0, &form, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.executed(); }, 5000));
            script();
            ran = true;
            if (form.isVisible()) form.close();
        });
        form.Execute(*layout);
        EXPECT_TRUE(ran);
    }

    // Waits until every row in view has its thumbnail.
    static bool viewPainted(const forms::PreviewThumbnails& view) {
        return QTest::qWaitFor(
            [&] {
                const std::vector<int> shown = view.pagesInView();
                return !shown.empty() && std::all_of(shown.begin(), shown.end(), [&](int page) {
                    return view.hasThumbnail(page);
                });
            },
            5000);
    }

    static std::set<int> asSet(const std::vector<int>& pages) {
        return {pages.begin(), pages.end()};
    }

    QTemporaryDir settings;
    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    ui::ScriptedMessages messages;
};

// The thumbnails painted are those in view, first at the top and then where the list is scrolled
// to; the pages between are never painted. A thumbnail is the renderer's picture of its page.
TEST_F(PreviewThumbnailsTest, OnlyTheThumbnailsInViewArePaintedByTheRenderer) {
    TF_Preview form;
    run(form, [&] {
        form.viewer().produceAll();
        form.outline().thumbnailView().click();
        forms::PreviewThumbnails& view = form.outline().thumbnails();
        ASSERT_TRUE(view.isVisible());
        ASSERT_TRUE(viewPainted(view));
        const std::vector<int> top = view.pagesInView();
        ASSERT_LT(top.size() * 3, static_cast<std::size_t>(form.viewer().pageCount()))
            << "the fixture has far more pages than rows in view";
        EXPECT_EQ(asSet(view.paintedPages()), asSet(top));

        view.scrollToBottom();
        ASSERT_TRUE(viewPainted(view));
        const std::vector<int> bottom = view.pagesInView();
        ASSERT_EQ(bottom.back(), form.viewer().pageCount());
        std::set<int> both = asSet(top);
        both.insert(bottom.begin(), bottom.end());
        EXPECT_EQ(asSet(view.paintedPages()), both);
        EXPECT_EQ(view.paintedPages().size(), both.size()) << "each painted once";

        const int page = bottom.back();
        const QImage* thumbnail = view.thumbnail(page);
        ASSERT_NE(thumbnail, nullptr);
        QImage drawn(thumbnail->size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            const report::Page& model = form.viewer().page(page);
            report::renderPage(model, painter, QPointF(0, 0), drawn.width() / model.widthMm);
        }
        const QRect inside = drawn.rect().adjusted(1, 1, -1, -1);
        EXPECT_EQ(thumbnail->copy(inside), drawn.copy(inside));
        QImage blank(inside.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_NE(drawn.copy(inside), blank) << "the page's texts and lines are drawn";
    });
}

// A row for each page produced, as production goes on.
TEST_F(PreviewThumbnailsTest, RowsComeAsPagesAreProduced) {
    TF_Preview form;
    run(form, [&] {
        form.outline().thumbnailView().click();
        const QAbstractItemModel& rows = *form.outline().thumbnails().model();
        ASSERT_FALSE(form.viewer().isComplete());
        EXPECT_EQ(rows.rowCount(), form.viewer().pageCount());
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.viewer().isComplete(); }, 20000));
        EXPECT_GT(rows.rowCount(), 12);
        EXPECT_EQ(rows.rowCount(), form.viewer().pageCount());
    });
}

TEST_F(PreviewThumbnailsTest, ThePageShownIsMarkedAndAClickGoesThere) {
    TF_Preview form;
    run(form, [&] {
        form.viewer().produceAll();
        form.outline().thumbnailView().click();
        forms::PreviewThumbnails& view = form.outline().thumbnails();
        EXPECT_EQ(view.currentIndex().row(), 0);
        form.viewer().gotoPage(9);
        EXPECT_EQ(view.currentIndex().row(), 8);
        const std::vector<int> shown = view.pagesInView();
        EXPECT_NE(std::find(shown.begin(), shown.end(), 9), shown.end()) << "scrolled into view";
        form.viewer().lastPage();
        EXPECT_EQ(view.currentIndex().row(), form.viewer().pageCount() - 1);

        form.viewer().firstPage();
        const QModelIndex third = view.model()->index(2, 0);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(third).center());
        EXPECT_EQ(form.viewer().currentPage(), 3);
        EXPECT_EQ(view.currentIndex().row(), 2);
    });
}

// The view picked in the panel's switch is kept for the next preview; a report without an
// outline shows its thumbnails, with no switch to an empty outline.
TEST_F(PreviewThumbnailsTest, TheSwitchIsKeptAndAReportWithoutOutlineShowsThumbnails) {
    {
        TF_Preview form;
        run(form, [&] {
            EXPECT_TRUE(form.outline().showsOutline());
            EXPECT_TRUE(form.outline().tree().isVisible());
            EXPECT_TRUE(form.outline().outlineView().isChecked());
            form.outline().thumbnailView().click();
            EXPECT_FALSE(form.outline().showsOutline());
            EXPECT_TRUE(form.outline().thumbnails().isVisible());
            EXPECT_FALSE(form.outline().tree().isVisible());
            EXPECT_TRUE(form.outline().thumbnailView().isChecked());
            EXPECT_FALSE(form.outline().outlineView().isChecked());
            form.outline().thumbnailView().click();
            EXPECT_TRUE(form.outline().thumbnailView().isChecked()) << "the view shown stays down";
            // A screen reader toggles the button without a click.
            form.outline().outlineView().toggle();
            EXPECT_TRUE(form.outline().showsOutline());
            form.outline().thumbnailView().toggle();
            EXPECT_FALSE(form.outline().showsOutline());
            EXPECT_FALSE(form.outline().outlineView().isChecked());
        });
    }
    {
        TF_Preview next;
        run(next, [&] {
            EXPECT_TRUE(next.outline().thumbnails().isVisible());
            next.outline().outlineView().click();
        });
    }
    for (report::Group& g : layout->groups()) g.setOutline(QString());
    TF_Preview bare;
    run(bare, [&] {
        bare.viewer().produceAll();
        EXPECT_TRUE(bare.outline().isVisible());
        EXPECT_TRUE(bare.outline().thumbnails().isVisible());
        EXPECT_FALSE(bare.outline().outlineView().isVisible());
        EXPECT_FALSE(bare.outline().thumbnailView().isVisible());
    });
}

// Every new control has a name for screen readers, and a row reads as its page, in the language
// of the preview's texts.
TEST_F(PreviewThumbnailsTest, NamesForScreenReadersInThreeLanguages) {
    TF_Preview form;
    run(form, [&] {
        form.viewer().produceAll();
        form.outline().thumbnailView().click();
        forms::PreviewThumbnails& view = form.outline().thumbnails();
        EXPECT_EQ(view.accessibleName(), "Miniaturas das páginas");
        EXPECT_EQ(view.model()->index(2, 0).data(Qt::AccessibleTextRole), "Página 3");
        EXPECT_EQ(form.outline().thumbnailView().text(), "Miniaturas");
        EXPECT_FALSE(form.outline().thumbnailView().accessibleName().isEmpty());
        EXPECT_FALSE(form.outline().outlineView().accessibleName().isEmpty());
        ui::QtTranslation translation;
        translation.setLanguage(ui::LanguageDispatcher::English);
        QApplication::processEvents();  // an open window retranslates on a posted event
        EXPECT_EQ(view.accessibleName(), "Page thumbnails");
        EXPECT_EQ(view.model()->index(2, 0).data(Qt::AccessibleTextRole), "Page 3");
        EXPECT_EQ(form.outline().thumbnailView().text(), "Thumbnails");
        translation.setLanguage(ui::LanguageDispatcher::Spanish);
        QApplication::processEvents();
        EXPECT_EQ(view.accessibleName(), "Miniaturas de las páginas");
        EXPECT_EQ(view.model()->index(2, 0).data(Qt::AccessibleTextRole), "Página 3");
    });
}

}  // namespace
