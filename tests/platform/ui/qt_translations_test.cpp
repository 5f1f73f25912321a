// Qt's own texts in the library's language and the translation file's entries on real widgets
// (platform/ui, DESIGN section 5): standard buttons and the context menu of an edit field, as a
// user sees them after each switch.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/languages.h"
#include "platform/ui/localizer.h"

namespace {

// Drives real Qt widgets through language switches and compares the texts a user would read. The
// two helpers fetch those texts: one from a standard button once pending events have run, the
// other from a context menu built on request. The first tests exercise ui::QtTranslation alone,
// including what is left after its destruction; the fixture's tests add a ui::Localizer loaded
// from a small file and check whose text wins. Translations act on the whole application, so one
// left behind by a test would change the built-in texts that the next test expects.
QString buttonText(QDialogButtonBox& box, QDialogButtonBox::StandardButton which) {
    QApplication::processEvents();  // widgets already shown retranslate on a posted event
    return box.button(which)->text();
}

// The entries of the edit field's context menu as it builds them when asked, short-cuts left out.
QStringList menuEntries(QLineEdit& edit) {
    // The caller owns the menu that createStandardContextMenu returns, so it is deleted here on
    // return, after its texts have been copied out.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList entries;
    // The short-cut follows a tab in the action's text: "&Copy\tCtrl+C" becomes "&Copy". The
    // ampersand stays, so expected texts must contain it.
    for (QAction* action : menu->actions()) entries << action->text().section(u'\t', 0, 0);
    return entries;
}

// One box lives through all the switches and another is made after each, so both the retranslation
// of live widgets and the texts of new ones are checked.
TEST(QtTranslationTest, QtsTextsFollowEachSwitchAndEnglishRemovesTheTranslation) {
    QDialogButtonBox existing(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    existing.show();
    ui::QtTranslation translation;
    struct Case {
        int language;
        const char* cancel;
        const char* close;
        const char* copy;
    };
    // "Cancelar" is both Spanish and Portuguese; the Close button tells them apart, "Cerrar"
    // against "Fechar". The number 9 names no language and must give the Portuguese texts, and the
    // final English row checks removal once more after that fallback.
    for (const Case& c : {Case{ui::LanguageDispatcher::Spanish, "Cancelar", "Cerrar", "&Copiar"},
                          Case{ui::LanguageDispatcher::English, "Cancel", "Close", "&Copy"},
                          Case{ui::LanguageDispatcher::Portuguese, "Cancelar", "Fechar", "&Copiar"},
                          Case{9, "Cancelar", "Fechar", "&Copiar"},
                          Case{ui::LanguageDispatcher::English, "Cancel", "Close", "&Copy"}}) {
        translation.setLanguage(c.language);
        QDialogButtonBox fresh(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        QLineEdit edit;
        EXPECT_EQ(buttonText(fresh, QDialogButtonBox::Cancel), c.cancel) << c.language;
        EXPECT_EQ(buttonText(fresh, QDialogButtonBox::Close), c.close) << c.language;
        EXPECT_EQ(buttonText(existing, QDialogButtonBox::Cancel), c.cancel) << c.language;
        EXPECT_TRUE(menuEntries(edit).contains(c.copy)) << c.language;
    }
}

TEST(QtTranslationTest, DestructionGivesQtItsEnglishTextsBack) {
    {
        ui::QtTranslation translation;
        translation.setLanguage(ui::LanguageDispatcher::Spanish);
    }
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttonText(box, QDialogButtonBox::Cancel), "Cancel");
}

// The library's own texts, Portuguese in the code, from the catalogues the build embeds: each
// switch shows the language's text, Portuguese and a number outside 1 to 3 the source, and
// destruction gives the source back.
TEST(QtTranslationTest, TheLibrarysOwnTextsFollowEachSwitchFromTheEmbeddedCatalogues) {
    // The lookup runs again at each call, so it shows the translation installed at that moment;
    // with no matching entry, translate returns the source text itself.
    const auto title = [] {
        return QCoreApplication::translate("ReportLayouts", "Relação de Pallets e Produção");
    };
    {
        ui::QtTranslation translation;
        // The order makes stale texts visible: 9 follows English, so keeping the previous language
        // would fail, and the list ends on Spanish so that the check after destruction starts from
        // a text other than the source.
        for (const auto& [language, expected] :
             std::vector<std::pair<int, QString>>{{2, "Relación de Pallets y Producción"},
                                                  {3, "Pallet and Production Report"},
                                                  {1, "Relação de Pallets e Produção"},
                                                  {3, "Pallet and Production Report"},
                                                  {9, "Relação de Pallets e Produção"},
                                                  {2, "Relación de Pallets y Producción"}}) {
            translation.setLanguage(language);
            EXPECT_EQ(title(), expected) << language;
        }
    }
    EXPECT_EQ(title(), "Relação de Pallets e Produção");
}

// Loads a small translation file and selects language 1, but leaves the localizer inactive; each
// test switches it on when it needs it.
class LocalizerOnWidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // "Desistir" is neither Qt's "Cancel" nor its "Cancelar", so it can come only from this
        // file. OK and Close have no entry, which lets the tests see the fallback.
        file.write("[English]\nCancel=Cancel\n[Portugues]\nCancel=Desistir\n&Copy=Co&piar texto\n");
        file.close();
        localizer.load(path);
        localizer.selectLanguage(1);
    }

    QTemporaryDir dir;
    ui::Localizer localizer;
};

TEST_F(LocalizerOnWidgetsTest, AnEntryReplacesTheBuiltInTextOfRealWidgetsWhileActive) {
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    box.show();
    QLineEdit edit;
    localizer.setActive(true);
    EXPECT_EQ(buttonText(box, QDialogButtonBox::Cancel), "Desistir");
    EXPECT_EQ(buttonText(box, QDialogButtonBox::Ok), "OK") << "no entry: the built-in text";
    EXPECT_TRUE(menuEntries(edit).contains("Co&piar texto"));

    localizer.setActive(false);
    EXPECT_EQ(buttonText(box, QDialogButtonBox::Cancel), "Cancel");
    EXPECT_TRUE(menuEntries(edit).contains("&Copy"));
}

// Qt asks the translator installed last first, so the Spanish one would answer "Cancelar".
// keepInFront therefore has to come after setLanguage.
TEST_F(LocalizerOnWidgetsTest, TheEntriesStayBeforeQtsTranslationInstalledAfterThem) {
    localizer.setActive(true);
    ui::QtTranslation translation;
    translation.setLanguage(ui::LanguageDispatcher::Spanish);
    localizer.keepInFront();
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(buttonText(box, QDialogButtonBox::Cancel), "Desistir");
    EXPECT_EQ(buttonText(box, QDialogButtonBox::Close), "Cerrar") << "no entry: Qt's Spanish";
}

}  // namespace
