// The language dispatcher (platform/ui, DESIGN section 5): the language it holds and the switch
// it tells its followers, for every number a session may carry.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/languages.h"

namespace {

TEST(LanguagesTest, TheDispatcherHoldsTheLanguageAndTellsEverySwitch) {
    ui::LanguageDispatcher dispatcher;
    EXPECT_EQ(dispatcher.activeLanguage(), ui::LanguageDispatcher::Portuguese);
    std::vector<int> told;
    QObject::connect(&dispatcher, &ui::LanguageDispatcher::languageChanged,
                     [&told](int language) { told.push_back(language); });
    for (int language : {3, 1, 2, 7}) {
        dispatcher.setActiveLanguage(language);
        EXPECT_EQ(dispatcher.activeLanguage(), language);
    }
    EXPECT_EQ(told, (std::vector<int>{3, 1, 2, 7}));
}

}  // namespace
