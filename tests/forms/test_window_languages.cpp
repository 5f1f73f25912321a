// Every window of the forms in Spanish and English, as real widgets offscreen: each one built in a
// language shows no text left as it is in Portuguese (a caption, hint, name for screen readers,
// menu item or list entry), other than the words the catalogues keep the same in both languages
// and names that are not words; a window open while the language switches shows the same texts as
// one built in the new language; and the standard message boxes speak the language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/mail_dialog.h"
#include "forms/tf_consult_form5.h"
#include "forms/tf_global_form5.h"
#include "forms/tf_preview.h"
#include "forms/tf_print_form5.h"
#include "forms/tf_relatorio_exportar.h"
#include "forms/tf_single_form5.h"
#include "platform/ui/languages.h"
#include "platform/ui/messages.h"
#include "platform/ui/scripted_messages.h"
#include "tests/forms/window_texts.h"

namespace {

using window_texts::differences;
using window_texts::Texts;
using window_texts::textsOf;

struct Window {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

const std::vector<Window>& windows() {
    static const std::vector<Window> all{
        {"TF_Global_Form5", [] { return std::make_unique<TF_Global_Form5>(); }},
        {"TF_Single_Form5", [] { return std::make_unique<TF_Single_Form5>(); }},
        {"TF_Consult_Form5", [] { return std::make_unique<TF_Consult_Form5>(); }},
        {"TF_Print_Form5", [] { return std::make_unique<TF_Print_Form5>(); }},
        {"TF_Preview", [] { return std::make_unique<TF_Preview>(); }},
        {"TF_RelatorioExportar", [] { return std::make_unique<TF_RelatorioExportar>(); }},
        {"MailDialog",
         [] { return std::make_unique<forms::MailDialog>("Relatório", "Segue em anexo."); }},
    };
    return all;
}

class WindowLanguagesTest : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void switchTo(int language) {
        translation.setLanguage(language);
        QApplication::processEvents();  // an open window retranslates on a posted event
    }

    ui::QtTranslation translation;
};

TEST_P(WindowLanguagesTest, NoTextIsLeftInPortuguese) {
    const int language = GetParam();
    const QSet<QString> same =
        window_texts::sameInCatalogues(language == ui::LanguageDispatcher::Spanish ? "es" : "en");
    for (const Window& window : windows()) {
        SCOPED_TRACE(window.name);
        switchTo(ui::LanguageDispatcher::Portuguese);
        const Texts portuguese = textsOf(*window.make());
        switchTo(language);
        const Texts translated = textsOf(*window.make());
        EXPECT_EQ(translated.size(), portuguese.size());
        EXPECT_EQ(window_texts::leftInPortuguese(translated, portuguese, same), "");
        int words = 0;
        for (const auto& [key, text] : translated) words += portuguese.at(key) != text;
        EXPECT_GT(words, 0);
    }
}

TEST_P(WindowLanguagesTest, AnOpenWindowFollowsTheSwitch) {
    for (const Window& window : windows()) {
        SCOPED_TRACE(window.name);
        switchTo(GetParam());
        const Texts built = textsOf(*window.make());
        switchTo(ui::LanguageDispatcher::Portuguese);
        const std::unique_ptr<QWidget> open = window.make();
        open->show();
        const Texts portuguese = textsOf(*open);
        switchTo(GetParam());
        EXPECT_EQ(differences(textsOf(*open), built), "");
        switchTo(ui::LanguageDispatcher::Portuguese);
        EXPECT_EQ(differences(textsOf(*open), portuguese), "");
    }
}

// A label shows its mnemonic as an underline only when it has a field to give the focus to;
// without one the "&" of the caption shows as it is.
TEST_P(WindowLanguagesTest, EveryCaptionWithAMnemonicHasItsField) {
    switchTo(GetParam());
    for (const Window& window : windows()) {
        SCOPED_TRACE(window.name);
        const std::unique_ptr<QWidget> shown = window.make();
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            if (label->text().remove(QStringLiteral("&&")).contains(QLatin1Char('&'))) {
                EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            }
        }
    }
}

// The letter of a caption's mnemonic ("&Sair": s), or none.
QChar mnemonicOf(QString caption) {
    caption.remove(QStringLiteral("&&"));
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
}

// In each language no two captions a window shows share a mnemonic: Alt and the letter reach one
// control only.
TEST_P(WindowLanguagesTest, NoTwoCaptionsOfAWindowShareAMnemonic) {
    switchTo(GetParam());
    for (const Window& window : windows()) {
        SCOPED_TRACE(window.name);
        const std::unique_ptr<QWidget> shown = window.make();
        shown->show();
        std::map<QChar, QString> taken;
        for (QWidget* w : shown->findChildren<QWidget*>()) {
            QString caption;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
            if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) caption = l->text();
            const QChar letter = mnemonicOf(caption);
            if (letter.isNull() || !w->isVisibleTo(shown.get())) continue;
            const auto [at, added] = taken.emplace(letter, caption);
            EXPECT_TRUE(added) << caption.toStdString() << " and " << at->second.toStdString();
        }
    }
}

// A message a window shows from the layers below it speaks the language too: the mail dialog
// refusing what is not an address.
TEST_P(WindowLanguagesTest, TheMailDialogRefusesABadAddressInTheLanguage) {
    switchTo(GetParam());
    ui::ScriptedMessages messages;
    forms::MailDialog dialog("Relatório", "Segue em anexo.");
    dialog.recipientsField()->setEditText(QStringLiteral("caixa"));
    dialog.sendButton()->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, GetParam() == ui::LanguageDispatcher::Spanish
                                            ? "\"caixa\" no es una dirección de correo válida."
                                            : "\"caixa\" is not a valid e-mail address.");
}

TEST_P(WindowLanguagesTest, TheMessageBoxesSpeakTheLanguage) {
    switchTo(GetParam());
    const ui::DialogWords words = ui::dialogWords();
    const bool spanish = GetParam() == ui::LanguageDispatcher::Spanish;
    EXPECT_EQ(words.warning, spanish ? "Advertencia" : "Warning");
    EXPECT_EQ(words.information, spanish ? "Información" : "Information");
    EXPECT_EQ(words.buttons.at(QMessageBox::Yes), spanish ? "&Sí" : "&Yes");
    EXPECT_EQ(words.buttons.at(QMessageBox::Cancel), spanish ? "Cancelar" : "Cancel");
}

INSTANTIATE_TEST_SUITE_P(SpanishAndEnglish, WindowLanguagesTest,
                         ::testing::Values(ui::LanguageDispatcher::Spanish,
                                           ui::LanguageDispatcher::English),
                         [](const auto& info) {
                             return info.param == ui::LanguageDispatcher::Spanish ? "Spanish"
                                                                                  : "English";
                         });

}  // namespace
