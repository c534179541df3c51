/*
 * Checks how a format text takes its arguments, and that one that does not fit them is shown as it
 * stands with one message logged. The fixture collects log messages so that a clean fill and a
 * fallback can be told apart. TranslateFormat finds its text through the global language manager,
 * so its test sets one and the fixture takes it away again.
 */
#include "core/language/TextFormat.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/engine/Application.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Language::FormatText;
using Com::Ombrix::Language::TranslateFormat;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class TextFormatTest : public testing::Test {
protected:
    TextFormatTest() {
        logToken = Engine::Application::LogMessageReceived.Add(
            [this](const void*, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });
    }
    ~TextFormatTest() override {
        Engine::Application::LogMessageReceived.Remove(logToken);
        Com::Ombrix::Core::GlobalManager::SetLanguageManager(nullptr);
    }

    std::vector<std::string> logged;
    Base::EventToken logToken;
};

TEST_F(TextFormatTest, ATextThatDoesNotFitItsArgumentsIsShownAsItStandsAndLogged) {
    struct Case {
        std::string format;
        std::string shown;
        bool fits;
    };
    // Every format gets the single argument 2; {0:00} pads it to two digits, hence 02.
    const std::vector<Case> cases{
        {"Round {0}", "Round 2", true},
        {"{0:00} / {0}", "02 / 2", true},
        {"Round {0} of {1}", "Round {0} of {1}", false},  // more placeholders than arguments
        {"Round {0", "Round {0", false},                  // malformed
        {"Round {0:Q}", "Round {0:Q}", false},            // a number format there is none of
        {"Round two", "Round two", true},
    };
    for (const Case& c : cases) {
        // Without this a message from the case before would count against the next one.
        logged.clear();
        EXPECT_EQ(FormatText(c.format, 2), c.shown) << c.format;
        if (c.fits) EXPECT_THAT(logged, IsEmpty()) << c.format;
        else EXPECT_THAT(logged, ElementsAre(HasSubstr("shown unformatted"))) << c.format;
    }
}

TEST_F(TextFormatTest, TranslateFormatFillsTheKeysTranslation) {
    // Parse fills the table directly, so no translation source or Initialize is needed.
    auto language = std::make_shared<Com::Ombrix::Language::LanguageManager>("en_US");
    language->Parse({{"ROUND", std::string("Round {0} of {1}")}});
    Com::Ombrix::Core::GlobalManager::SetLanguageManager(language);
    EXPECT_EQ(TranslateFormat("ROUND", 2, 3), "Round 2 of 3");
    // One argument cannot fill two placeholders, and the fallback is the translated text, not the
    // key.
    EXPECT_EQ(TranslateFormat("ROUND", 2), "Round {0} of {1}");
}

} // namespace
