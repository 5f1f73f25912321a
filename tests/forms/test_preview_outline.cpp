// The preview's outline panel, offscreen in the modal window: entries come as pages are produced,
// nested as the outline groups are, each with its first page; the entry of the page shown is
// marked; a click goes to its page; the tool-bar button hides and shows the panel and the choice
// is kept for the next preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "forms/preview_outline.h"
#include "forms/tf_preview.h"
#include "platform/report/viewer.h"
#include "platform/ui/languages.h"
#include "platform/ui/scripted_messages.h"
#include "tests/platform/report/sample_report.h"

namespace {

class PreviewOutlineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        rows = report::testing::sampleRows({3, 6, 20});
        layout = report::testing::sampleReport(*rows);
        layout->groups()[0].setOutline("CAMARA");
        layout->groups()[1].setOutline("PALLET", "0", "Pallet ");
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

    // Every entry of the tree in order, as "title p.N" with its depth in leading spaces.
    static QStringList shown(const QTreeWidget& tree) {
        QStringList lines;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            lines.append(QString(depth, u' ') + item->text(0) + " p." + item->text(1));
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i), 0);
        return lines;
    }
    // The outline the pages carry, in the same form.
    static QStringList expected(const report::Viewer& viewer) {
        QStringList lines;
        for (int p = 1; p <= viewer.pageCount(); ++p) {
            for (const report::OutlineMark& m : viewer.page(p).outline)
                lines.append(QString(m.level, u' ') + m.title + " p." + QString::number(p));
        }
        return lines;
    }

    QTemporaryDir settings;
    std::unique_ptr<report::TableRowSource> rows;
    std::unique_ptr<report::Report> layout;
    ui::ScriptedMessages messages;
};

TEST_F(PreviewOutlineTest, EntriesComeAsPagesAreProducedWithTheirPages) {
    TF_Preview form;
    run(form, [&] {
        QTreeWidget& tree = form.outline().tree();
        ASSERT_FALSE(form.viewer().isComplete());
        EXPECT_EQ(shown(tree), expected(form.viewer())) << "only the pages produced so far";
        EXPECT_LT(shown(tree).size(), 21);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.viewer().isComplete(); }, 20000));
        const QStringList all = shown(tree);
        EXPECT_EQ(all, expected(form.viewer()));
        ASSERT_EQ(all.size(), 3 * (1 + 6));
        EXPECT_EQ(all.front(), "Camara A p.1");
        EXPECT_EQ(all[1], " Pallet 101 p.1");
        EXPECT_EQ(tree.topLevelItemCount(), 3);
        EXPECT_EQ(tree.topLevelItem(2)->text(0), "Camara C");
        EXPECT_EQ(tree.topLevelItem(2)->childCount(), 6);
        EXPECT_TRUE(form.outline().isVisible());
    });
}

// The marked entry is the last that begins on or before the page shown; a click on an entry goes
// to its page.
TEST_F(PreviewOutlineTest, TheEntryOfThePageShownIsMarkedAndAClickGoesThere) {
    TF_Preview form;
    run(form, [&] {
        form.viewer().produceAll();
        QTreeWidget& tree = form.outline().tree();
        QTreeWidgetItem* camaraC = tree.topLevelItem(2);
        const int pageC = forms::PreviewOutline::pageOf(*camaraC);
        ASSERT_GT(pageC, 1);
        tree.scrollToItem(camaraC);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                          tree.visualItemRect(camaraC).center());
        EXPECT_EQ(form.viewer().currentPage(), pageC);
        QTreeWidgetItem* marked = form.outline().marked();
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(forms::PreviewOutline::pageOf(*marked), pageC);
        EXPECT_EQ(tree.currentItem(), marked);

        form.viewer().firstPage();
        ASSERT_NE(form.outline().marked(), nullptr);
        EXPECT_EQ(forms::PreviewOutline::pageOf(*form.outline().marked()), 1);
        // The last entry of page 1: the entries after it begin on later pages.
        const QStringList all = shown(tree);
        const qsizetype last = all.lastIndexOf(QRegularExpression(".* p\\.1"));
        ASSERT_GE(last, 0);
        const QString lastOnOne = all[last].trimmed();
        EXPECT_EQ(form.outline().marked()->text(0) + " p.1", lastOnOne);
    });
}

TEST_F(PreviewOutlineTest, TheButtonHidesAndShowsThePanelAndTheChoiceIsKept) {
    {
        TF_Preview form;
        run(form, [&] {
            EXPECT_TRUE(form.outline().isVisible());
            QToolButton& button = form.outline().toggle();
            EXPECT_TRUE(button.isChecked());
            EXPECT_FALSE(button.accessibleName().isEmpty());
            button.click();
            EXPECT_FALSE(form.outline().isVisible());
        });
    }
    TF_Preview next;
    run(next, [&] {
        EXPECT_FALSE(next.outline().toggle().isChecked());
        EXPECT_FALSE(next.outline().isVisible());
        next.outline().toggle().click();
        EXPECT_TRUE(next.outline().isVisible());
        // The button, a child of the tool bar, is named in the language switched to.
        ui::QtTranslation translation;
        translation.setLanguage(ui::LanguageDispatcher::English);
        QApplication::processEvents();
        EXPECT_EQ(next.outline().toggle().accessibleName(), "Outline and thumbnails");
    });
}

// A report without outline levels shows no empty outline: its panel holds the thumbnails.
TEST_F(PreviewOutlineTest, NoOutlineNoEmptyOutline) {
    for (report::Group& g : layout->groups()) g.setOutline(QString());
    TF_Preview form;
    run(form, [&] {
        form.viewer().produceAll();
        EXPECT_EQ(form.outline().tree().topLevelItemCount(), 0);
        EXPECT_FALSE(form.outline().tree().isVisible());
        EXPECT_FALSE(form.outline().showsOutline());
    });
}

}  // namespace
