// The language dispatcher and forms that follow it (platform/ui, DESIGN section 5).
#include <gtest/gtest.h>
#include <QLabel>
#include <QWidget>
#include <memory>

#include "platform/ui/languages.h"

namespace {

// Checks that a form registered with followLanguage takes its texts from the dispatcher's active
// language, at registration and again on each switch. Each entry names a child object, a property
// and its texts for languages 1, 2 and 3. The dispatcher and the form may die in either order as
// far as the tests go: the second one frees the form first and then switches.
TEST(LanguagesTest, AFormShowsItsTextsInTheActiveLanguageAtOnceAndAfterEverySwitch) {
    ui::LanguageDispatcher dispatcher;
    dispatcher.setActiveLanguage(ui::LanguageDispatcher::Spanish);
    QWidget form;
    auto* label = new QLabel(&form);
    label->setObjectName(QStringLiteral("lblTitulo"));
    // An empty object name means the form itself. The "naoExiste" entry matches no child and must
    // be passed over without disturbing the other entries.
    ui::followLanguage(&form, dispatcher,
                       {{"", "windowTitle", "Relatorio", "Reporte", "Report"},
                        {"lblTitulo", "text", "Empresa", "Compañía", "Company"},
                        {"naoExiste", "text", "a", "b", "c"}});
    EXPECT_EQ(form.windowTitle(), "Reporte");
    EXPECT_EQ(label->text(), "Compañía");

    struct Case {
        int language;
        const char* title;
        const char* label;
    };
    // Language 7 has no text of its own: the form falls back to the first one, "Relatorio", while
    // activeLanguage() still answers 7.
    for (const Case& c : {Case{3, "Report", "Company"}, Case{1, "Relatorio", "Empresa"},
                          Case{2, "Reporte", "Compañía"}, Case{7, "Relatorio", "Empresa"}}) {
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(dispatcher.activeLanguage(), c.language);
        EXPECT_EQ(form.windowTitle(), c.title) << c.language;
        EXPECT_EQ(label->text(), c.label) << c.language;
    }
}

TEST(LanguagesTest, AFormFreedBeforeTheDispatcherIsNoLongerFollowed) {
    ui::LanguageDispatcher dispatcher;
    auto form = std::make_unique<QWidget>();
    ui::followLanguage(form.get(), dispatcher,
                       {{"", "windowTitle", "Relatorio", "Reporte", "Report"}});
    // The switch that follows must not reach the freed form.
    form.reset();
    dispatcher.setActiveLanguage(ui::LanguageDispatcher::English);
    EXPECT_EQ(dispatcher.activeLanguage(), 3);
}

}  // namespace
