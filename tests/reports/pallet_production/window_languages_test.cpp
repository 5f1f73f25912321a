// The report window's criteria panel in Spanish and English, on the test plant: no text left as
// it is in Portuguese other than data and the words the catalogues keep the same; the window
// open while the language switches shows what one opened in that language does, the
// descriptions of codes given kept; and every caption of the panel is whole in each language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include "platform/ui/languages.h"
#include "reports/pallet_production/description_label.h"
#include "tests/forms/window_texts.h"
#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

using window_texts::textsOf;

class WindowLanguagesTest : public WindowTest {
  protected:
    void switchTo(int language) {
        translation.setLanguage(language);
        QApplication::processEvents();  // an open window retranslates on a posted event
    }

    // The company list's entries but the one of every company are data.
    window_texts::Texts panelTexts(QWidget& shown) {
        window_texts::Texts texts = textsOf(shown);
        auto* empresas = shown.findChild<QComboBox*>(QStringLiteral("dblEmpresa"));
        for (int i = 0; i < empresas->count(); ++i) {
            if (empresas->itemData(i).toDouble() != 0)
                texts.erase(QStringLiteral("F_RPalletProducao/ClientArea/dblEmpresa/|item") +
                            QString::number(i));
        }
        return texts;
    }

    ui::QtTranslation translation;
};

TEST_F(WindowLanguagesTest, TheCriteriaPanelSpeaksTheLanguageAndFollowsASwitch) {
    window->cbPallet->setChecked(true);
    typeInto(window->nedtPallet, QStringLiteral("9"));
    const QString described = window->lblPallet->text();
    ASSERT_FALSE(described.isEmpty());
    const window_texts::Texts portuguese = panelTexts(*window);
    for (const auto& [language, code] : {std::pair{ui::LanguageDispatcher::Spanish, "es"},
                                         std::pair{ui::LanguageDispatcher::English, "en"}}) {
        SCOPED_TRACE(code);
        switchTo(language);
        const window_texts::Texts switched = panelTexts(*window);
        EXPECT_EQ(window_texts::leftInPortuguese(switched, portuguese,
                                                 window_texts::sameInCatalogues(code)),
                  "");
        EXPECT_EQ(window->lblPallet->text(), described) << "a code's description is data";
        // A window opened in the language, with the same pallet given.
        TF_RPalletProducao opened;
        opened.show();
        opened.cbPallet->setChecked(true);
        opened.nedtPallet->setValue(9);
        opened.lblPallet->setText(described);
        EXPECT_EQ(window_texts::differences(switched, panelTexts(opened)), "");
    }
    switchTo(ui::LanguageDispatcher::Portuguese);
    EXPECT_EQ(window_texts::differences(panelTexts(*window), portuguese), "");
}

// The mix and destination rules warn in the user's language: a code that does not exist.
TEST_F(WindowLanguagesTest, TheCodeRulesWarnInTheLanguage) {
    struct Case {
        int language;
        const char* mix;
        const char* destino;
    };
    for (const Case& c : {Case{ui::LanguageDispatcher::Spanish,
                               "¡Mix de Producto no encontrado o no registrado en el sistema!",
                               "¡Destino no encontrado en el sistema!"},
                          Case{ui::LanguageDispatcher::English,
                               "Product mix not found or not registered in the system!",
                               "Destination not found in the system!"},
                          Case{ui::LanguageDispatcher::Portuguese,
                               "Mix de Produto não encontrado ou não cadastrado no sistema!",
                               "Destino não encontrado no Sistema!"}}) {
        SCOPED_TRACE(c.language);
        switchTo(c.language);
        messages.clear();
        check(window->cbMix);
        typeInto(window->edtMixProduto, QStringLiteral("99"));
        check(window->cbMix, false);
        check(window->cbDestinoAbate);
        typeInto(window->edtDestino, QStringLiteral("156"));  // no sales order goes there
        window->edtDestino->setText(QStringLiteral("0"));
        check(window->cbDestinoAbate, false);
        QStringList warned;
        for (const ui::ShownMessage& m : messages.shown())
            if (m.kind == ui::ShownMessage::Kind::Warning) warned << m.text;
        EXPECT_EQ(warned.join(u'\n').toStdString(), std::string(c.mix) + '\n' + c.destino);
    }
}

// The report a run prints after a switch with the window open is in the new language: its
// title, which the layouts carry from their building, as well as the captions a run sets.
TEST_F(WindowLanguagesTest, ARunAfterASwitchPrintsTheReportInTheNewLanguage) {
    PreviewWatcher watcher(*window);
    QStringList lines;
    watcher.during = [&] {
        auto* preview = qobject_cast<TF_Preview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        lines = preview->viewer().page(1).textLines();
    };
    window->cbPallet->setChecked(true);
    typeInto(window->nedtPallet, QStringLiteral("9"));
    switchTo(ui::LanguageDispatcher::English);
    window->B_Visualiza->click();
    QApplication::processEvents();
    ASSERT_EQ(watcher.seen.size(), 1u);
    const QString page = lines.join(u'\n');
    EXPECT_TRUE(page.contains(QStringLiteral("Pallet and Production Report")))
        << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Relação de Pallets"))) << page.toStdString();
    switchTo(ui::LanguageDispatcher::Portuguese);
}

// Every caption of the panel (boxes, labels, options, group titles) is as wide as its text needs
// in each language: none is cut at the edge of its place.
TEST_F(WindowLanguagesTest, EveryCaptionIsWholeInEachLanguage) {
    for (int language : {ui::LanguageDispatcher::Portuguese, ui::LanguageDispatcher::Spanish,
                         ui::LanguageDispatcher::English}) {
        SCOPED_TRACE(language);
        switchTo(language);
        auto* panel = window->findChild<QWidget*>(QStringLiteral("ClientArea"));
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            // A description shows data, cut at the panel's edge when it is long.
            const bool caption = (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)) &&
                                 !qobject_cast<pallet_production::DescriptionLabel*>(w);
            if (!caption || w->isHidden() || w->property("text").toString().isEmpty()) continue;
            EXPECT_LE(w->sizeHint().width(), w->width())
                << w->objectName().toStdString() << " cuts its caption";
        }
        for (auto* group : panel->findChildren<QGroupBox*>()) {
            const int title = group->fontMetrics().horizontalAdvance(group->title());
            EXPECT_LE(title + 16, group->width()) << group->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace pallet_test
