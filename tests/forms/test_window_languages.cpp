// Every window of the forms in Spanish and English, as real widgets offscreen: each one built in a
// language shows no text left as it is in Portuguese (a caption, hint, name for screen readers,
// menu item or list entry), other than the words the catalogues keep the same in both languages
// and names that are not words; a window open while the language switches shows the same texts as
// one built in the new language; and the standard message boxes speak the language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>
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

namespace {

using Texts = std::map<QString, QString>;  // "object path|property" -> text

// What a window shows: every text of its widgets and actions, by the object's path of names.
Texts textsOf(QWidget& window) {
    Texts texts;
    const auto path = [&window](const QObject* object) {
        QString name;
        for (const QObject* o = object; o && o != window.parent(); o = o->parent())
            name.prepend(o->objectName() + QLatin1Char('/'));
        return name;
    };
    const auto add = [&texts](const QString& key, const QString& text) {
        if (!text.isEmpty()) texts[key] = text;
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        const QString at = path(w);
        if (w->isWindow()) add(at + "|windowTitle", w->windowTitle());
        add(at + "|toolTip", w->toolTip());
        add(at + "|accessibleName", w->accessibleName());
        add(at + "|accessibleDescription", w->accessibleDescription());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(at + "|text", b->text());
        if (auto* l = qobject_cast<QLabel*>(w)) add(at + "|text", l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(at + "|title", g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) add(at + "|placeholder", e->placeholderText());
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                add(at + "|item" + QString::number(i), c->itemText(i));
        }
    }
    for (QAction* a : window.findChildren<QAction*>()) {
        add(path(a) + "|action", a->text());
        if (a->toolTip() != a->text().remove(QLatin1Char('&')))
            add(path(a) + "|actionTip", a->toolTip());
    }
    return texts;
}

// The sources the catalogues of a language translate to the same text ("Pallet", "Zoom").
QSet<QString> sameInCatalogues(const QString& language) {
    QSet<QString> same;
    const QDir folder(QStringLiteral(PALLET_SOURCE_DIR "/translations"));
    for (const QString& name : folder.entryList({"*_" + language + ".ts"})) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QXmlStreamReader xml(&file);
        // A line break is written as an element of its own within a text; no such text is a
        // word alone.
        const auto text = [&xml] {
            return xml.readElementText(QXmlStreamReader::IncludeChildElements);
        };
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("source")) source = text();
            if (xml.name() == QLatin1String("translation") && text() == source) same.insert(source);
        }
        EXPECT_FALSE(xml.hasError())
            << name.toStdString() << ": " << xml.errorString().toStdString();
    }
    return same;
}

// Texts that are not words of a language: names of components and formats, numbers.
bool notAWord(const QString& text) {
    static const QSet<QString> names{"F_Consult_Form5", "Excel", "PDF", "..."};
    if (names.contains(text)) return true;
    static const QRegularExpression figures(QStringLiteral("^[0-9%., ]+$"));
    return figures.match(text).hasMatch();
}

// The texts that differ between two showings of a window, one line each; empty when none does.
std::string differences(const Texts& shown, const Texts& expected) {
    std::string lines;
    QSet<QString> keys;
    for (const auto& [key, text] : shown) keys.insert(key);
    for (const auto& [key, text] : expected) keys.insert(key);
    for (const QString& key : keys) {
        const auto a = shown.find(key);
        const auto b = expected.find(key);
        const QString seen = a == shown.end() ? QStringLiteral("(none)") : a->second;
        const QString wanted = b == expected.end() ? QStringLiteral("(none)") : b->second;
        if (seen != wanted)
            lines += (key + ": \"" + seen + "\" instead of \"" + wanted + "\"\n").toStdString();
    }
    return lines;
}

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
        sameInCatalogues(language == ui::LanguageDispatcher::Spanish ? "es" : "en");
    for (const Window& window : windows()) {
        SCOPED_TRACE(window.name);
        switchTo(ui::LanguageDispatcher::Portuguese);
        const Texts portuguese = textsOf(*window.make());
        switchTo(language);
        const Texts translated = textsOf(*window.make());
        EXPECT_EQ(translated.size(), portuguese.size());
        int words = 0;
        for (const auto& [key, text] : translated) {
            const auto before = portuguese.find(key);
            if (before == portuguese.end() || before->second != text) {
                ++words;
                continue;
            }
            EXPECT_TRUE(same.contains(text) || notAWord(text))
                << key.toStdString() << " stays \"" << text.toStdString() << '"';
        }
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
